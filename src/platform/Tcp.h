#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A blocking TCP client socket (IPv4 or IPv6). read and write may run on two threads at once;
// shutdown may be called from any thread and wakes a blocked read. The descriptor is closed by
// the destructor: destroy the socket only once no other thread uses it (shutdown first).
class TcpSocket {
public:
    // Connects within timeoutMs (host name or address); nullptr on failure (*error says why).
    static std::unique_ptr<TcpSocket> connect(const std::string& host, int port, int timeoutMs,
                                              std::string* error = nullptr);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Reads up to n bytes; returns the count, 0 at end of stream, -1 on error or after shutdown.
    long read(uint8_t* buf, size_t n);
    // Reads what has arrived, up to n bytes, without waiting: the count, 0 at end of stream,
    // -1 on error or after shutdown, NOTHING_WAITING when no byte has arrived.
    static constexpr long NOTHING_WAITING = -2;
    long readWaiting(uint8_t* buf, size_t n);
    // Waits up to timeoutMs for a byte (or the end of the stream) to read: 1 when there is one,
    // 0 on time-out, -1 on error or after shutdown.
    int waitReadable(int timeoutMs);
    // Reads exactly n bytes; false on end, error or shutdown.
    bool readFully(uint8_t* buf, size_t n);
    bool writeAll(const uint8_t* buf, size_t n);
    void setReceiveBufferSize(int bytes);
    // Bytes written that the peer has not yet acknowledged, so not yet in its receive queue.
    long unacknowledged() const;
    void shutdown();  // both directions; wakes a blocked reader; later reads and writes fail
    bool isOpen() const { return fd_.load() >= 0 && !shut_.load(); }

private:
    friend class TcpListener;
    explicit TcpSocket(int fd) : fd_(fd) {}
    long receive(uint8_t* buf, size_t n, int flags);
    std::atomic<int> fd_;
    std::atomic<bool> shut_{false};
};

// A loopback listener for tests and the local test server.
class TcpListener {
public:
    // Port 0: any. On failure nullptr, with *error (when given) the operating system's reason.
    static std::unique_ptr<TcpListener> listen(const std::string& host, int port, std::string* error = nullptr);
    ~TcpListener();
    int port() const { return port_; }
    // Waits up to timeoutMs for a client; nullptr on time-out or after close.
    std::unique_ptr<TcpSocket> accept(int timeoutMs);
    void close();  // from any thread; wakes a waiting accept
private:
    TcpListener(int fd, int port) : fd_(fd), port_(port) {}
    std::atomic<int> fd_;
    std::atomic<bool> closed_{false};
    int port_;
};

}  // namespace platform
