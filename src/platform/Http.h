#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

struct HttpResult {
    bool ok = false;      // a response with status 200..299 arrived
    int status = 0;       // HTTP status, 0 when none
    std::string body;
    std::string error;    // why it failed
};

struct HttpOptions {
    int connectTimeoutMs = 10000;
    int totalTimeoutMs = 30000;
    bool httpsOnly = false;      // refuse http:// addresses
    std::string caFile;          // extra CA bundle (tests); empty: the system's
};

// Blocking GET of an http or https address with certificate checks. At most three redirects are
// followed, never from https to http; a body over 4 MiB fails. On a status other than 2xx, ok is
// false, error names the status and body holds what the server sent.
HttpResult httpGet(const std::string& url, const HttpOptions& options = {});

// A polled GET on a worker thread of its own.
class HttpRequest {
public:
    HttpRequest(std::string url, HttpOptions options = {});
    ~HttpRequest();   // cancels a transfer still running and waits for the worker
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    bool isDone() const { return done_.load(); }
    HttpResult result() const;  // valid once isDone()
private:
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    mutable std::mutex m_;
    HttpResult result_;
    std::thread worker_;
};

}  // namespace platform
