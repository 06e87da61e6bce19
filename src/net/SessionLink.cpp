#include "net/SessionLink.h"

#include <algorithm>
#include <chrono>

#include "net/myReader.h"
#include "platform/Clock.h"
#include "platform/Tcp.h"

namespace {
// On a clock that does not run by itself, a read with a deadline looks at the clock this often.
constexpr int MANUAL_CLOCK_SLICE_MS = 10;
// Reads at least this long bypass the channel's buffer.
constexpr size_t DIRECT_READ = 4096;
}  // namespace

// The socket as a buffered byte stream. A read first takes what has arrived without waiting;
// only when nothing has, the collector is marked waiting and the read blocks (up to the link's
// deadline while a frame is being read).
class SessionLink::SocketChannel final : public IByteSource, public IByteSink {
public:
    SocketChannel(SessionLink& link, std::unique_ptr<platform::TcpSocket> s)
        : socket(std::move(s)), link_(link), buf_(64 * 1024) {}

    bool readFully(uint8_t* dst, size_t n) override {
        while (n > 0) {
            if (pos_ == len_) {
                // A long read goes straight into its destination, a short one through the buffer.
                const bool direct = n >= DIRECT_READ;
                const long got = receive(direct ? dst : buf_.data(), direct ? n : buf_.size());
                if (got <= 0) return false;
                if (direct) {
                    dst += got;
                    n -= static_cast<size_t>(got);
                    continue;
                }
                take(got);
            }
            const size_t k = std::min(n, len_ - pos_);
            std::memcpy(dst, buf_.data() + pos_, k);
            pos_ += k;
            dst += k;
            n -= k;
        }
        return true;
    }

    bool writeAll(const uint8_t* src, size_t n) override { return socket->writeAll(src, n); }

    bool bytesWaiting() {
        if (pos_ < len_) return true;
        const long got = socket->readWaiting(buf_.data(), buf_.size());
        if (got == platform::TcpSocket::NOTHING_WAITING) return false;
        if (got > 0) take(got);
        return true;
    }

    // Main thread: bytes have arrived that the collector has not taken.
    bool arrived() { return socket->waitReadable(0) > 0; }

    std::unique_ptr<platform::TcpSocket> socket;

private:
    void take(long got) {
        pos_ = 0;
        len_ = static_cast<size_t>(got);
    }

    // What has arrived, up to cap bytes; when nothing has, waits for it (until the link's deadline
    // when one is set). The count, or 0 or less at the end of the stream or on failure.
    // While the collector is marked waiting, what arrives stays in the socket: it is marked
    // reading before it takes anything, so waiting with nothing readable means nothing arrived.
    long receive(uint8_t* into, size_t cap) {
        long got = socket->readWaiting(into, cap);
        if (got != platform::TcpSocket::NOTHING_WAITING) return got;
        link_.setIntake(Intake::Waiting);
        platform::Clock& clock = platform::clock();
        for (;;) {
            int wait = 1 << 30;
            if (link_.deadlineMs_ != 0) {
                const int64_t left = link_.deadlineMs_ - clock.monotonicMs();
                if (left <= 0) throw ReadFailure("frame not complete in time");
                wait = clock.realTime() ? static_cast<int>(std::min<int64_t>(left, wait)) : MANUAL_CLOCK_SLICE_MS;
            }
            const int r = socket->waitReadable(wait);
            if (r < 0) {
                link_.setIntake(Intake::Reading);
                return -1;
            }
            if (r == 0) continue;
            link_.setIntake(Intake::Reading);
            got = socket->readWaiting(into, cap);
            if (got != platform::TcpSocket::NOTHING_WAITING) return got;
            link_.setIntake(Intake::Waiting);
        }
    }

    SessionLink& link_;
    std::vector<uint8_t> buf_;
    size_t pos_ = 0;
    size_t len_ = 0;
};

SessionLink::SessionLink(std::unique_ptr<platform::TcpSocket> socket)
    : channel_(std::make_unique<SocketChannel>(*this, std::move(socket))), in_(channel_.get()), out_(channel_.get()) {}

SessionLink::SessionLink(IByteSource& in, IByteSink& out) : in_(&in), out_(&out) {}

SessionLink::~SessionLink() = default;

void SessionLink::setKey(std::vector<sbyte> key) {
    if (key.empty()) return;
    // A later key reply replaces the key under the sender's lock; the positions stay unless the
    // new key is too short for them.
    std::lock_guard lock(writeMutex);
    key_ = std::move(key);
    readPos_ %= static_cast<int>(key_.size());
    writePos_ %= static_cast<int>(key_.size());
    keyReady_.store(true, std::memory_order_release);
}

void SessionLink::stop() {
    {
        // Under the lock, so that a waiter that has just found the link running is already
        // waiting when it is woken.
        std::lock_guard lock(intakeMutex_);
        stop_.request_stop();
    }
    intakeChanged_.notify_all();
    if (channel_) channel_->socket->shutdown();
}

bool SessionLink::pauseUntil(int64_t clockMs) { return platform::clock().sleepUntil(clockMs, stop_.get_token()); }

bool SessionLink::bytesWaiting() { return channel_ && channel_->bytesWaiting(); }

void SessionLink::setIntake(Intake state, int64_t pauseUntilMs) {
    if (state != Intake::Pausing && intake_.load(std::memory_order_relaxed) == state) return;
    {
        std::lock_guard lock(intakeMutex_);
        intake_.store(state, std::memory_order_relaxed);
        pauseUntilMs_ = pauseUntilMs;
    }
    intakeChanged_.notify_all();
}

void SessionLink::awaitIntakeSettled() {
    std::unique_lock lock(intakeMutex_);
    // Bounded in real time: a collector pausing on a clock that is no longer installed would
    // otherwise hold the main thread for good.
    intakeChanged_.wait_for(lock, stop_.get_token(), std::chrono::seconds(2), [&] {
        const Intake s = intake_.load(std::memory_order_relaxed);
        return (s == Intake::Waiting && !(channel_ && channel_->arrived())) || s == Intake::Ended ||
               (s == Intake::Pausing && pauseUntilMs_ > platform::nowMs());
    });
}
