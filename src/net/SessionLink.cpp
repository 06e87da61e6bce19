#include "net/SessionLink.h"

#include "platform/Clock.h"
#include "platform/Tcp.h"

// The socket as a buffered byte stream.
class SessionLink::SocketChannel final : public IByteSource, public IByteSink {
public:
    explicit SocketChannel(std::unique_ptr<platform::TcpSocket> s) : socket(std::move(s)), buf_(16384) {}

    bool readFully(uint8_t* dst, size_t n) override {
        while (n > 0) {
            if (pos_ == len_) {
                const long got = socket->read(buf_.data(), buf_.size());
                if (got <= 0) return false;
                pos_ = 0;
                len_ = static_cast<size_t>(got);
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

    std::unique_ptr<platform::TcpSocket> socket;

private:
    std::vector<uint8_t> buf_;
    size_t pos_ = 0;
    size_t len_ = 0;
};

SessionLink::SessionLink(std::unique_ptr<platform::TcpSocket> socket)
    : channel_(std::make_unique<SocketChannel>(std::move(socket))), in_(channel_.get()), out_(channel_.get()) {}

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
    stop_.request_stop();
    if (channel_) channel_->socket->shutdown();
}

bool SessionLink::pause(int64_t ms) { return platform::clock().sleepFor(ms, stop_.get_token()); }
