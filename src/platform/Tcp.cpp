/*
 * Connects, accepts and runs blocking TCP sockets on top of the POSIX calls. A socket comes from
 * TcpSocket::connect, which tries the resolved addresses in turn, or from TcpListener::accept.
 * Each object shares two atomics between threads: the descriptor and a flag that is set once.
 * Shutting down sets the flag and wakes waiting threads, which test it again after their system
 * call returns; the number itself is released only in the destructor, so the other threads must be
 * finished by then.
 */
#include "platform/Tcp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform {

namespace {
void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

bool setNonBlocking(int fd, bool on) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0) return false;
    return ::fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) == 0;
}

// Returns what poll returns: above 0 when something happened, 0 on time-out, below 0 with errno
// set. poll also reports errors and hang-ups that were not asked for, so a positive result does
// not promise success; the next call on the descriptor tells.
int pollOne(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    while (true) {
        const int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR) continue;
        return r;
    }
}

// Non-blocking connect of one address, waited for with poll, then back to blocking.
int connectOne(const addrinfo* ai, int timeoutMs, std::string* error) {
    const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) {
        setError(error, std::string("socket: ") + std::strerror(errno));
        return -1;
    }
    // The text is built from errno before the lambda body runs, so the close in it cannot change
    // the reason reported.
    auto fail = [&](const std::string& text) {
        setError(error, text);
        ::close(fd);
        return -1;
    };
    if (!setNonBlocking(fd, true)) return fail(std::string("fcntl: ") + std::strerror(errno));
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) != 0) {
        // EINPROGRESS is the normal answer of a non-blocking connect that is still under way;
        // other codes are final.
        if (errno != EINPROGRESS) return fail(std::strerror(errno));
        const int r = pollOne(fd, POLLOUT, timeoutMs);
        if (r == 0) return fail("connection timed out");
        if (r < 0) return fail(std::string("poll: ") + std::strerror(errno));
        // Writable means only that the attempt has ended. SO_ERROR tells how: 0 for a connection,
        // otherwise the code of the failure, such as ECONNREFUSED.
        int soError = 0;
        socklen_t len = sizeof soError;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) return fail(std::strerror(errno));
        if (soError != 0) return fail(std::strerror(soError));
    }
    // Reads and writes rely on a blocking descriptor: left non-blocking, a plain read with nothing
    // to fetch would return -1 and a full send buffer would make writeAll fail.
    if (!setNonBlocking(fd, false)) return fail(std::string("fcntl: ") + std::strerror(errno));
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // frames go out whole and at once
    return fd;
}
}  // namespace

std::unique_ptr<TcpSocket> TcpSocket::connect(const std::string& host, int port, int timeoutMs, std::string* error) {
    if (port <= 0 || port > 65535) {
        setError(error, "bad port " + std::to_string(port));
        return nullptr;
    }
    if (host.empty()) {
        setError(error, "no host");
        return nullptr;
    }
    addrinfo hints{};
    // Both IPv4 and IPv6 results are wanted; AI_ADDRCONFIG leaves out a family for which this
    // machine has no address configured.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list); rc != 0) {
        setError(error, std::string("unknown host (") + ::gai_strerror(rc) + ")");
        return nullptr;
    }
    // The time-out covers every address tried; it is the operating system's time, not the game's.
    using SteadyClock = std::chrono::steady_clock;
    // The clock starts after the name lookup. With 5000 ms, a first address that is refused after
    // 3000 ms leaves 2000 ms for the next.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    int fd = -1;
    // Holds the reason of the latest attempt, since connectOne overwrites it; this first text
    // survives only if the list has no entry to try.
    std::string why = "no address for " + host;
    for (const addrinfo* ai = list; ai && fd < 0; ai = ai->ai_next) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        if (left <= 0) {
            why = "connection timed out";
            break;
        }
        fd = connectOne(ai, static_cast<int>(left), &why);
    }
    ::freeaddrinfo(list);
    if (fd < 0) {
        setError(error, why);  // the caller names the address
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    return std::unique_ptr<TcpSocket>(new TcpSocket(fd));
}

TcpSocket::~TcpSocket() {
    // exchange takes the number out of the object before it is closed, and the flag avoids a
    // second shutdown when shutdown() was already called.
    const int fd = fd_.exchange(-1);
    if (fd >= 0) {
        if (!shut_.exchange(true)) ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

long TcpSocket::read(uint8_t* buf, size_t n) { return receive(buf, n, 0); }

long TcpSocket::readWaiting(uint8_t* buf, size_t n) { return receive(buf, n, MSG_DONTWAIT); }

// Shared body of read and readWaiting, which differ only in MSG_DONTWAIT. The flag is tested
// before recv to refuse late calls and again after it, because a recv woken by shutdown returns 0
// and would pass for the peer's end of stream.
long TcpSocket::receive(uint8_t* buf, size_t n, int flags) {
    const int fd = fd_.load();
    if (fd < 0 || shut_.load()) return -1;
    // A request for no bytes returns 0 as well, so callers that take 0 for the end of the stream
    // must not ask for none.
    if (n == 0) return 0;
    ssize_t r;
    do {
        r = ::recv(fd, buf, n, flags);
    } while (r < 0 && errno == EINTR);
    if (shut_.load()) return -1;  // woken by shutdown: not an ordinary end of stream
    // An empty queue is an answer of its own only for the call that does not wait; for the
    // blocking one the same errno is a failure.
    if (r < 0) return (flags & MSG_DONTWAIT) && (errno == EAGAIN || errno == EWOULDBLOCK) ? NOTHING_WAITING : -1;
    return static_cast<long>(r);
}

int TcpSocket::waitReadable(int timeoutMs) {
    const int fd = fd_.load();
    if (fd < 0 || shut_.load()) return -1;
    // poll takes a negative time-out as no limit, so it is cut to 0, a mere look.
    const int r = pollOne(fd, POLLIN, timeoutMs < 0 ? 0 : timeoutMs);
    if (shut_.load() || r < 0) return -1;
    return r > 0 ? 1 : 0;
}

// TCP keeps no message borders, so one read may bring only part of the n bytes. On false the
// buffer may already hold the first of them, and they are gone from the stream.
bool TcpSocket::readFully(uint8_t* buf, size_t n) {
    size_t got = 0;
    while (got < n) {
        const long r = read(buf + got, n - got);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

bool TcpSocket::writeAll(const uint8_t* buf, size_t n) {
    const int fd = fd_.load();
    if (fd < 0 || shut_.load()) return false;
    size_t sent = 0;
    while (sent < n) {
        // send may accept fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a write to
        // a closed connection into an error return in place of SIGPIPE, which would end the
        // process by default.
        const ssize_t w = ::send(fd, buf + sent, n - sent, MSG_NOSIGNAL);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sent += static_cast<size_t>(w);
    }
    return true;
}

void TcpSocket::setReceiveBufferSize(int bytes) {
    const int fd = fd_.load();
    if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

long TcpSocket::unacknowledged() const {
    const int fd = fd_.load();
    int n = 0;
    // A failed query also gives 0, the same as nothing outstanding.
    if (fd < 0 || ::ioctl(fd, TIOCOUTQ, &n) != 0) return 0;
    return n;
}

void TcpSocket::shutdown() {
    // The descriptor stays open until the destructor, so a reader on another thread never
    // touches a number that has been closed and perhaps reused.
    const int fd = fd_.load();
    if (fd >= 0 && !shut_.exchange(true)) ::shutdown(fd, SHUT_RDWR);
}

std::unique_ptr<TcpListener> TcpListener::listen(const std::string& host, int port, std::string* error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    if (const int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list); rc != 0) {
        if (error) *error = ::gai_strerror(rc);
        return nullptr;
    }
    int fd = -1;
    std::string why = "no address to listen on";
    // The first address that can be both bound and listened on wins; a failed one is closed and fd
    // reset to -1 so that the loop goes on.
    for (const addrinfo* ai = list; ai && fd < 0; ai = ai->ai_next) {
        fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) {
            why = std::strerror(errno);
            continue;
        }
        // Lets a restarted listener bind a port whose old connections still linger in TIME_WAIT.
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(fd, ai->ai_addr, ai->ai_addrlen) != 0 || ::listen(fd, 16) != 0) {
            why = std::strerror(errno);
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(list);
    if (fd < 0) {
        if (error) *error = why;
        return nullptr;
    }
    // With port 0 the system picks the port, so the number is read back from the socket; the
    // address family decides which structure holds it.
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int bound = addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                                  : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    return std::unique_ptr<TcpListener>(new TcpListener(fd, bound));
}

TcpListener::~TcpListener() {
    close();
    const int fd = fd_.exchange(-1);
    if (fd >= 0) ::close(fd);
}

std::unique_ptr<TcpSocket> TcpListener::accept(int timeoutMs) {
    const int fd = fd_.load();
    if (fd < 0 || closed_.load()) return nullptr;
    // The wait happens in poll so that it can time out. close() wakes it too, and the second look
    // at closed_ then tells that apart from a client.
    const int r = pollOne(fd, POLLIN, timeoutMs);
    if (r <= 0 || closed_.load()) return nullptr;
    const int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return nullptr;
    const int one = 1;
    ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return std::unique_ptr<TcpSocket>(new TcpSocket(c));
}

void TcpListener::close() {
    // Shutting a listening socket down wakes a thread waiting in accept; the descriptor itself
    // is closed by the destructor.
    const int fd = fd_.load();
    if (fd >= 0 && !closed_.exchange(true)) ::shutdown(fd, SHUT_RDWR);
}

}  // namespace platform
