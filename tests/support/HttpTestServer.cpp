/*
 * One background thread accepts a connection, answers it and only then takes the next, so a
 * delayed route also holds up later clients. The test's thread fills routes_ and reads requested_
 * while that thread uses both, which is why m_ guards them.
 */
#include "HttpTestServer.h"

#include <chrono>
#include <stdexcept>

// Port 0 lets the system pick a free port, which port() then reports. The thread starts last
// because serve() uses the listener at once.
HttpTestServer::HttpTestServer() : listener_(platform::TcpListener::listen("127.0.0.1", 0)) {
    if (!listener_) throw std::runtime_error("HttpTestServer: cannot listen");
    thread_ = platform::Thread("HttpTestServer", [this](std::stop_token st) { serve(st); });
}

HttpTestServer::~HttpTestServer() {
    // The stop request comes before the join because it also cuts short a route's delay.
    thread_.requestStop();
    listener_->close();
    thread_.join();
}

int HttpTestServer::port() const { return listener_->port(); }

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
}

void HttpTestServer::route(const std::string& path, Route r) {
    std::lock_guard lock(m_);
    routes_[path] = std::move(r);
}

std::vector<std::string> HttpTestServer::requestedPaths() const {
    std::lock_guard lock(m_);
    return requested_;
}

bool HttpTestServer::waitStoppable(int ms, const std::stop_token& st) {
    std::unique_lock lock(m_);
    // The predicate stays false, so only the timeout or a stop request ends the wait; m_ is
    // released meanwhile.
    cv_.wait_for(lock, st, std::chrono::milliseconds(ms), [] { return false; });
    return !st.stop_requested();
}

void HttpTestServer::serve(std::stop_token st) {
    while (!st.stop_requested()) {
        auto client = listener_->accept(100);
        if (client) answer(*client, st);
    }
}

void HttpTestServer::answer(platform::TcpSocket& client, const std::stop_token& st) {
    std::string request;
    uint8_t buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const long n = client.read(buf, sizeof buf);
        if (n <= 0) return;
        request.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
        if (request.size() >= 4 && request.compare(0, 4, "GET ") != 0) return;  // not HTTP (a TLS hello)
    }
    // "GET /path HTTP/1.1"
    const size_t sp1 = request.find(' ');
    const size_t sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) return;
    const std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);

    Route r{404, "not found", 0, {}};
    {
        // The route is copied under the lock, so the delay and the write run without it. Unknown
        // paths are recorded too and get the 404.
        std::lock_guard lock(m_);
        requested_.push_back(path);
        if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
    }
    if (r.delayMs > 0 && !waitStoppable(r.delayMs, st)) return;

    std::string reply = "HTTP/1.1 " + std::to_string(r.status) + " X\r\n";
    reply += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    reply += "Content-Type: text/plain; charset=utf-8\r\nConnection: close\r\n";
    if (!r.location.empty()) reply += "Location: " + r.location + "\r\n";
    reply += "\r\n" + r.body;
    client.writeAll(reinterpret_cast<const uint8_t*>(reply.data()), reply.size());
}
