#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

#include "framework/Types.h"
#include "net/ByteChannel.h"

namespace platform {
class TcpSocket;
}

// One connection of the session: its byte stream, the stream key and the next key index of
// each direction. The collector thread alone reads and decodes; frames are written under
// writeMutex. A reset stops the link (its threads end) and shuts its socket down; the socket
// is closed when the last thread lets go of the link.
class SessionLink {
public:
    explicit SessionLink(std::unique_ptr<platform::TcpSocket> socket);
    SessionLink(IByteSource& in, IByteSink& out);  // over memory
    ~SessionLink();
    SessionLink(const SessionLink&) = delete;
    SessionLink& operator=(const SessionLink&) = delete;

    IByteSource& in() { return *in_; }
    IByteSink& out() { return *out_; }

    // Puts the key in force; called by the collector thread.
    void setKey(std::vector<sbyte> key);
    bool keyReady() const { return keyReady_.load(std::memory_order_acquire); }
    const std::vector<sbyte>& key() const { return key_; }

    // The transform: b XOR key[pos], pos moving on and wrapping at the key's length.
    // encode uses the send position (under writeMutex), decode the receive position.
    sbyte encode(sbyte b) { return transform(b, writePos_); }
    sbyte decode(sbyte b) { return transform(b, readPos_); }
    void encode(sbyte* p, size_t n) { transform(p, n, writePos_); }
    void decode(sbyte* p, size_t n) { transform(p, n, readPos_); }
    int readPos() const { return readPos_; }
    int writePos() const { return writePos_; }

    void stop();  // ends the link's threads and wakes a blocked read
    bool stopped() const { return stop_.stop_requested(); }
    std::stop_token stopToken() const { return stop_.get_token(); }
    // Pauses until the installed clock reads clockMs; false when the link was stopped meanwhile.
    bool pauseUntil(int64_t clockMs);

    // Collector thread: true when a byte can be read at once (or the stream has ended, so that a
    // read fails at once); a socket's arrived bytes are taken into the buffer without waiting.
    // Always false over memory.
    bool bytesWaiting();
    // Collector thread: the clock time by which the frame being read must be complete (0: none).
    // A read still waiting then fails with a read failure.
    void setReadDeadline(int64_t clockMs) { deadlineMs_ = clockMs; }

    // What the collector is doing, so that a caller on a clock that stands still between frames
    // can wait until every frame that has arrived is in the inbox.
    enum class Intake { Reading, Pausing, Waiting, Ended };
    void setIntake(Intake state, int64_t pauseUntilMs = 0);
    // Returns once the collector waits for bytes that have not arrived, pauses until a time still
    // to come, or has ended (or the link was stopped); after 2 s of real time at the latest.
    void awaitIntakeSettled();

    std::mutex writeMutex;

private:
    sbyte transform(sbyte b, int& pos) {
        const sbyte r = static_cast<sbyte>(b ^ key_[static_cast<size_t>(pos)]);
        if (++pos >= static_cast<int>(key_.size())) pos = 0;
        return r;
    }
    void transform(sbyte* p, size_t n, int& pos) {
        const sbyte* k = key_.data();
        const size_t size = key_.size();
        size_t at = static_cast<size_t>(pos);
        for (size_t i = 0; i < n; ++i) {
            p[i] = static_cast<sbyte>(p[i] ^ k[at]);
            if (++at == size) at = 0;
        }
        pos = static_cast<int>(at);
    }

    class SocketChannel;
    std::unique_ptr<SocketChannel> channel_;
    IByteSource* in_;
    IByteSink* out_;
    std::vector<sbyte> key_;
    std::atomic<bool> keyReady_{false};
    int readPos_ = 0;
    int writePos_ = 0;
    int64_t deadlineMs_ = 0;
    std::stop_source stop_;

    std::mutex intakeMutex_;
    std::condition_variable_any intakeChanged_;
    std::atomic<Intake> intake_{Intake::Waiting};
    int64_t pauseUntilMs_ = 0;
};
