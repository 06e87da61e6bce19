/*
 * Connects TcpListener and TcpSocket over loopback and checks reads, error texts, timeouts and the
 * waking of blocked threads. The listeners ask for port 0, so the system picks a free port and the
 * tests read it from port(). The kernel completes a connection before accept is called, which lets
 * one thread connect first and accept afterwards.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <vector>

#include "platform/Tcp.h"
#include "platform/Threads.h"

using namespace platform;

namespace {
// Both ends of one connection and the listener it came through; all three are null if listening
// failed, so tests check the ends before use.
struct Pair {
    std::unique_ptr<TcpListener> listener;
    std::unique_ptr<TcpSocket> client, server;
};

Pair connectedPair(const std::string& host = "127.0.0.1") {
    Pair p;
    p.listener = TcpListener::listen(host == "localhost" ? "127.0.0.1" : host, 0);
    if (!p.listener) return p;
    std::string error;
    p.client = TcpSocket::connect(host, p.listener->port(), 2000, &error);
    EXPECT_TRUE(p.client) << error;
    p.server = p.listener->accept(2000);
    EXPECT_TRUE(p.server);
    return p;
}

bool writeText(TcpSocket& s, const std::string& t) {
    return s.writeAll(reinterpret_cast<const uint8_t*>(t.data()), t.size());
}
}  // namespace

TEST(Tcp, ExchangesBytesWithPartialAndExactReads) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        Pair p = connectedPair(host);
        ASSERT_TRUE(p.client && p.server) << host;
        p.client->setReceiveBufferSize(128000);
        ASSERT_TRUE(writeText(*p.server, "abc"));
        uint8_t buf[100];
        const long n = p.client->read(buf, sizeof buf);  // returns what has come, not 100
        ASSERT_GT(n, 0);
        EXPECT_LE(n, 3);
        size_t got = static_cast<size_t>(n);
        // TCP keeps no message bounds, so the three bytes may come in parts: if read gave 1,
        // readFully waits for the other 2.
        if (got < 3) {
            ASSERT_TRUE(p.client->readFully(buf + got, 3 - got));
        }
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 3), "abc");

        ASSERT_TRUE(writeText(*p.client, "\xE5"));
        // The length is given outright because a "\0\0" literal would convert to an empty string.
        // The server gets E5 00 00 from two writes in one exact read.
        ASSERT_TRUE(writeText(*p.client, std::string(2, '\0')));
        uint8_t key[3];
        ASSERT_TRUE(p.server->readFully(key, 3));
        EXPECT_EQ(key[0], 0xE5);
        EXPECT_EQ(key[2], 0);

        // End of stream: read gives 0, readFully fails.
        p.server.reset();
        EXPECT_EQ(p.client->read(buf, sizeof buf), 0);
        EXPECT_FALSE(p.client->readFully(buf, 1));
    }
}

TEST(Tcp, WorksOverIpv6Loopback) {
    auto listener = TcpListener::listen("::1", 0);
    if (!listener) GTEST_SKIP() << "no IPv6 loopback here";
    auto client = TcpSocket::connect("::1", listener->port(), 2000);
    ASSERT_TRUE(client);
    auto server = listener->accept(2000);
    ASSERT_TRUE(server);
    ASSERT_TRUE(writeText(*server, "v6"));
    uint8_t buf[2];
    ASSERT_TRUE(client->readFully(buf, 2));
}

TEST(Tcp, ConnectFailuresSayWhy) {
    // The inner scope closes the listener again, which leaves a port number with nobody listening
    // on it, so the connect is refused.
    int port;
    {
        auto listener = TcpListener::listen("127.0.0.1", 0);
        ASSERT_TRUE(listener);
        port = listener->port();
    }
    std::string error;
    EXPECT_FALSE(TcpSocket::connect("127.0.0.1", port, 2000, &error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    // The .invalid ending is reserved and never resolves.
    EXPECT_FALSE(TcpSocket::connect("no-such-host.invalid", 14444, 2000, &error));
    EXPECT_NE(error.find("unknown host"), std::string::npos) << error;
    EXPECT_FALSE(TcpSocket::connect("127.0.0.1", 0, 2000, &error));
    // 70000 does not fit in 16 bits; it must be rejected, not cut down to 70000 - 65536 = 4464.
    EXPECT_FALSE(TcpSocket::connect("127.0.0.1", 70000, 2000, &error));
}

// A listener whose accept queue is full drops new handshakes, so the connect can only time out.
TEST(Tcp, ConnectTimesOutWhenNobodyAnswers) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Plain system calls are used to ask for a backlog of 0, and nothing here ever accepts.
    ASSERT_EQ(::listen(fd, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);

    // Connections that get through stay open to keep the queue filled. The kernel may admit some
    // even with backlog 0, hence up to eight tries.
    std::vector<std::unique_ptr<TcpSocket>> queued;
    std::string error;
    bool timedOut = false;
    for (int i = 0; i < 8 && !timedOut; ++i) {
        auto s = TcpSocket::connect("127.0.0.1", port, 300, &error);
        if (s) queued.push_back(std::move(s));
        else timedOut = error.find("timed out") != std::string::npos;
    }
    ::close(fd);
    EXPECT_TRUE(timedOut) << error;
}

TEST(Tcp, ShutdownFromAnotherThreadWakesABlockedReader) {
    Pair p = connectedPair();
    ASSERT_TRUE(p.client && p.server);
    std::atomic<bool> reading{false};
    // Starts at a value the test does not expect, so -1 has to come from read; 0 would mean the
    // peer had ended the stream.
    long result = 1;
    Thread reader("collector", [&](std::stop_token) {
        uint8_t buf[16];
        reading = true;
        result = p.client->read(buf, sizeof buf);  // nothing ever arrives
    });
    while (!reading) std::this_thread::yield();
    // The flag is set just before read, so shutdown may arrive before or during the call, and read
    // must give -1 either way.
    p.client->shutdown();
    // result is not atomic; joining first makes the reader's write visible here.
    reader.join();
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(p.client->isOpen());
    uint8_t b = 0;
    EXPECT_FALSE(p.client->writeAll(&b, 1));
    EXPECT_FALSE(p.client->readFully(&b, 1));
}

TEST(Tcp, ListenerAcceptTimesOutAndCloseWakesIt) {
    auto listener = TcpListener::listen("127.0.0.1", 0);
    ASSERT_TRUE(listener);
    EXPECT_FALSE(listener->accept(10));
    std::atomic<bool> waiting{false};
    bool got = true;
    Thread acceptor("acceptor", [&](std::stop_token) {
        waiting = true;
        // The wait is far too long to run out during the test, so it is close that has to end it.
        got = listener->accept(600000) != nullptr;
    });
    while (!waiting) std::this_thread::yield();
    listener->close();
    acceptor.join();
    EXPECT_FALSE(got);
    EXPECT_FALSE(listener->accept(0));
}
