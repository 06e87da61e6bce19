/*
 * Checks how Net::update hands a finished HTTP request to its listener, using a small real server
 * on loopback. The request and the listener are statics: a test sets both, waits until the request
 * is done and calls update, which delivers the text once and drops the request. A failed request
 * is delivered as well, as an empty text.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/Net.h"

namespace {

// A TCP socket bound to a free loopback port.
int boundLoopbackSocket(int* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system pick a free one; getsockname then reads back which
    // it was. The caller owns the returned socket.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return fd;
}

// A one-shot HTTP server on loopback: answers the first request with the given response,
// once `release` is set.
class OneShotServer {
public:
    explicit OneShotServer(std::string response, bool holdUntilReleased = false)
        : response_(std::move(response)), release_(!holdUntilReleased) {
        // The socket is already listening when the constructor returns, so a client may connect at
        // once, even before the thread reaches accept.
        fd_ = boundLoopbackSocket(&port_);
        ::listen(fd_, 1);
        thread_ = std::thread([this] { serve(); });
    }
    ~OneShotServer() {
        // Order matters: the release ends a held answer and the shutdown ends a waiting accept,
        // since the join would otherwise block. The socket is closed only after the thread has
        // stopped using it.
        release_ = true;
        ::shutdown(fd_, SHUT_RDWR);  // wakes an accept that never got a connection
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/list.txt"; }
    void release() { release_ = true; }

private:
    void serve() {
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        std::string req;
        // The request may arrive in pieces, so reading goes on until the blank line that ends the
        // headers, or until the client is gone.
        while (req.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
        }
        while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::send(c, response_.data(), response_.size(), MSG_NOSIGNAL);
        ::close(c);
    }
    std::string response_;
    std::atomic<bool> release_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

std::string httpResponse(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Counts deliveries and keeps the last text. The listener holds a pointer to this object, so the
// object must live as long as the listener may be called.
struct Received {
    int calls = 0;
    std::string text;
    Net::Listener listener() {
        return [this](const std::string& t) {
            ++calls;
            text = t;
        };
    }
};

// Waits without calling Net::update, so the test decides when the result is delivered.
// Net::request must be set.
void waitDone() {
    while (!Net::request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace

TEST(NetTest, NothingPendingDoesNothing) {
    Received r;
    Net::listener = r.listener();
    Net::update();
    EXPECT_EQ(r.calls, 0);
}

TEST(NetTest, FinishedRequestHandsTheTextOverOnce) {
    // The held answer guarantees that the first update meets a request still in progress, however
    // fast the machine is.
    OneShotServer server(httpResponse(200, "a:h:14444:0:0"), true);
    Received r;
    Net::request = std::make_unique<platform::HttpRequest>(server.url());
    Net::listener = r.listener();
    Net::update();  // still running
    EXPECT_EQ(r.calls, 0);
    EXPECT_TRUE(Net::request);

    server.release();
    waitDone();
    Net::update();
    // The second call finds the request gone, so the listener is not called again.
    Net::update();
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.text, "a:h:14444:0:0");
    EXPECT_FALSE(Net::request);
}

TEST(NetTest, FailedRequestHandsOverTheEmptyText) {
    {
        OneShotServer server(httpResponse(404, "not here"));
        Received r;
        Net::request = std::make_unique<platform::HttpRequest>(server.url());
        Net::listener = r.listener();
        waitDone();
        Net::update();
        EXPECT_EQ(r.calls, 1);
        // The body of the 404 answer is not passed on.
        EXPECT_EQ(r.text, "");
    }
    // Nothing listens on the port any more: the connection is refused.
    int port = 0;
    ::close(boundLoopbackSocket(&port));
    Received r;
    Net::request = std::make_unique<platform::HttpRequest>("http://127.0.0.1:" + std::to_string(port) + "/");
    Net::listener = r.listener();
    waitDone();
    Net::update();
    // The text starts out empty anyway, so it is this count that proves the failure was reported.
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.text, "");
    EXPECT_FALSE(Net::request);
}
