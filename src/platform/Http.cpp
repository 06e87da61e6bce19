/*
 * Performs HTTP GET requests through libcurl, which is loaded at run time by the first request
 * that passes the address checks. Both the blocking httpGet and the HttpRequest worker thread go
 * through get, which checks the address, sets up one transfer, runs it and turns the outcome into
 * an HttpResult. A Transfer on the stack of get links the libcurl callbacks to that call: it
 * collects the body, enforces the size limit and carries the cancel flag.
 */
#include "platform/Http.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/SharedLibrary.h"
#include "platform/Text.h"

namespace platform {

namespace {
constexpr size_t kMaxBody = 4 * 1024 * 1024;
constexpr long kMaxRedirects = 3;

// libcurl, opened by the first request.
struct Curl {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) init;
    decltype(&curl_easy_setopt) setopt;
    decltype(&curl_easy_perform) perform;
    decltype(&curl_easy_getinfo) getinfo;
    decltype(&curl_easy_cleanup) cleanup;
    decltype(&curl_easy_strerror) strerror;
};

// Opens and starts libcurl once; nullptr when it cannot be loaded.
const Curl* curl() {
    static const Curl* loaded = []() -> const Curl* {
        static Curl c;
        const std::optional<SharedLibrary> lib = SharedLibrary::open("libcurl.so.4");
        if (!lib || !lib->bind(c.globalInit, "curl_global_init") || !lib->bind(c.init, "curl_easy_init") ||
            !lib->bind(c.setopt, "curl_easy_setopt") || !lib->bind(c.perform, "curl_easy_perform") ||
            !lib->bind(c.getinfo, "curl_easy_getinfo") || !lib->bind(c.cleanup, "curl_easy_cleanup") ||
            !lib->bind(c.strerror, "curl_easy_strerror") || c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return nullptr;
        return &c;
    }();
    return loaded;
}

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// Returning less than it was given makes libcurl stop with a write error, so tooLarge records the
// real reason. A body of exactly 4 MiB still passes.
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

// A non-zero return aborts the transfer, so a cancel takes effect at libcurl's next progress call.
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
    const Curl* api = curl();
    if (!api) {
        r.error = "cannot load libcurl";
        return r;
    }
    CURL* c = api->init();
    if (!c) {
        r.error = "cannot start the request";
        return r;
    }
    Transfer t;
    t.cancel = cancel;
    char errbuf[CURL_ERROR_SIZE] = {};
    const char* allowed = (https || options.httpsOnly) ? "https" : "http,https";
    // setopt is variadic, so numbers must be passed as exactly long or curl_off_t; a plain int
    // would be read wrongly.
    api->setopt(c, CURLOPT_URL, url.c_str());
    api->setopt(c, CURLOPT_PROTOCOLS_STR, allowed);
    // A redirect never leaves https for http.
    api->setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, allowed);
    api->setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    api->setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    api->setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    api->setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutMs));
    api->setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    api->setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) api->setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
    // Keeps libcurl from using signals for timeouts, which matters because requests run on worker
    // threads.
    api->setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Refuses a size announced up front; onData counts the bytes that really arrive.
    api->setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBody));
    api->setopt(c, CURLOPT_WRITEFUNCTION, onData);
    api->setopt(c, CURLOPT_WRITEDATA, &t);
    api->setopt(c, CURLOPT_NOPROGRESS, 0L);
    api->setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    api->setopt(c, CURLOPT_XFERINFODATA, &t);
    api->setopt(c, CURLOPT_ERRORBUFFER, errbuf);

    const CURLcode rc = api->perform(c);
    long status = 0;
    api->getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    api->cleanup(c);

    r.status = static_cast<int>(status);
    if (rc != CURLE_OK) {
        // tooLarge is tested first because the code for a transfer stopped by onData is only a
        // general write error.
        if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) r.error = "response larger than the limit";
        else if (rc == CURLE_ABORTED_BY_CALLBACK) r.error = "cancelled";
        else r.error = errbuf[0] ? errbuf : api->strerror(rc);
        return r;
    }
    r.body = std::move(t.body);
    // The body has already been moved into the result, so the text of an error page is kept.
    if (status < 200 || status > 299) {
        r.error = "HTTP status " + std::to_string(status);
        return r;
    }
    r.ok = true;
    return r;
}
}  // namespace

HttpResult httpGet(const std::string& url, const HttpOptions& options) { return get(url, options, nullptr); }

// worker_ is the last member declared, so the flags, mutex and result exist before the thread
// starts to use them.
HttpRequest::HttpRequest(std::string url, HttpOptions options)
    : worker_([this, url = std::move(url), options = std::move(options)] {
          HttpResult r = get(url, options, &cancel_);
          {
              std::lock_guard lock(m_);
              result_ = std::move(r);
          }
          // Set only after the result is stored, so a caller that sees isDone() gets the finished
          // result.
          done_.store(true);
      }) {}

HttpRequest::~HttpRequest() {
    // The worker uses this object's members, so it must have ended before they are destroyed.
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

HttpResult HttpRequest::result() const {
    std::lock_guard lock(m_);
    return result_;
}

}  // namespace platform
