#pragma once
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Tcp.h"
#include "platform/Threads.h"

// A plain-HTTP server on loopback that answers GET requests from a table of routes.
class HttpTestServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        int delayMs = 0;          // wait this long before answering
        std::string location;     // sent as a Location header when set
    };

    HttpTestServer();
    ~HttpTestServer();

    int port() const;
    std::string url(const std::string& path) const;  // "http://127.0.0.1:<port><path>"
    void route(const std::string& path, Route r);
    std::vector<std::string> requestedPaths() const;

private:
    void serve(std::stop_token st);
    void answer(platform::TcpSocket& client, const std::stop_token& st);
    bool waitStoppable(int ms, const std::stop_token& st);

    std::unique_ptr<platform::TcpListener> listener_;
    mutable std::mutex m_;
    std::condition_variable_any cv_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requested_;
    platform::Thread thread_;
};
