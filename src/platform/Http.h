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

// Blocking GET with certificate checks.
HttpResult httpGet(const std::string& url, const HttpOptions& options = {});

// A polled GET on a worker thread of its own.
class HttpRequest {
public:
    HttpRequest(std::string url, HttpOptions options = {});
    ~HttpRequest();   // waits for the worker
    bool isDone() const { return done_.load(); }
    HttpResult result() const;  // valid once isDone()
private:
    std::atomic<bool> done_{false};
    mutable std::mutex m_;
    HttpResult result_;
    std::thread worker_;
};

}  // namespace platform
