#include "platform/Http.h"

#include <curl/curl.h>

#include "platform/Text.h"

namespace platform {

namespace {
constexpr size_t kMaxBody = 4 * 1024 * 1024;
constexpr long kMaxRedirects = 3;

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > kMaxBody) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->cancel && t->cancel->load() ? 1 : 0;
}

HttpResult get(const std::string& url, const HttpOptions& options, const std::atomic<bool>* cancel) {
    HttpResult r;
    const std::string lower = toLowerAscii(url.substr(0, 8));
    const bool https = lower.rfind("https://", 0) == 0;
    if (!https && lower.rfind("http://", 0) != 0) {
        r.error = "not an http or https address";
        return r;
    }
    if (options.httpsOnly && !https) {
        r.error = "refused: only https addresses are allowed";
        return r;
    }
    globalInit();
    CURL* c = curl_easy_init();
    if (!c) {
        r.error = "cannot start the request";
        return r;
    }
    Transfer t;
    t.cancel = cancel;
    char errbuf[CURL_ERROR_SIZE] = {};
    const char* allowed = (https || options.httpsOnly) ? "https" : "http,https";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, allowed);
    // A redirect never leaves https for http.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, allowed);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutMs));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBody));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);

    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(c);

    r.status = static_cast<int>(status);
    if (rc != CURLE_OK) {
        if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) r.error = "response larger than the limit";
        else if (rc == CURLE_ABORTED_BY_CALLBACK) r.error = "cancelled";
        else r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        return r;
    }
    r.body = std::move(t.body);
    if (status < 200 || status > 299) {
        r.error = "HTTP status " + std::to_string(status);
        return r;
    }
    r.ok = true;
    return r;
}
}  // namespace

HttpResult httpGet(const std::string& url, const HttpOptions& options) { return get(url, options, nullptr); }

HttpRequest::HttpRequest(std::string url, HttpOptions options)
    : worker_([this, url = std::move(url), options = std::move(options)] {
          HttpResult r = get(url, options, &cancel_);
          {
              std::lock_guard lock(m_);
              result_ = std::move(r);
          }
          done_.store(true);
      }) {}

HttpRequest::~HttpRequest() {
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

HttpResult HttpRequest::result() const {
    std::lock_guard lock(m_);
    return result_;
}

}  // namespace platform
