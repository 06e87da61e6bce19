/*
 * Turns one connection's byte stream into messages until the stream fails, a frame or key reply is
 * unacceptable, or the link stops. Frames are read one at a time: a key reply is consumed here and
 * changes how later frames are decoded, while other messages go to the session. The link carries
 * the state shared with the rest of the session: the key, the read deadline and the intake phase.
 */
#include "net/MessageCollector.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "net/Cmd.h"
#include "net/Message.h"
#include "net/SessionLink.h"
#include "net/Session_ME.h"
#include "net/myReader.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
// Payload bytes are read in slices of this size, so memory follows the bytes that arrive
// rather than the length a frame claims.
constexpr size_t READ_SLICE = 64 * 1024;
}  // namespace

std::shared_ptr<Message> MessageCollector::readMessage() {
    SessionLink& link = *link_;
    int first = 200;
    try {
        // Sampled once, so header and payload of a frame are treated alike; a key taken from a
        // reply applies from the next frame on.
        const bool transform = link.keyReady();
        auto next = [&]() -> sbyte {
            uint8_t b;
            if (!link.in().readFully(&b, 1)) throw ReadFailure("end of stream");
            const sbyte s = static_cast<sbyte>(b);
            return transform ? link.decode(s) : s;
        };
        sbyte command = next();
        first = command;
        // Armed only after the first byte has arrived, so a silent connection does not time out
        // between frames. Both the success and the failure path set it back to 0.
        link.setReadDeadline(platform::nowMs() + FRAME_TIME_LIMIT_MS);
        long length;
        if (command == Cmd::LONG_MESSAGE) {
            command = next();
            const int b1 = next();
            const int b2 = static_cast<byte>(next());
            const int b3 = static_cast<byte>(next());
            const int b4 = static_cast<byte>(next());
            // The first byte keeps its sign, so a set top bit gives a negative length, refused
            // below. Bytes 0, 1, 0, 0 give 65536.
            length = static_cast<int>(static_cast<unsigned>(b1) << 24 | b2 << 16 | b3 << 8 | b4);
            if (length < 0 || length > MAX_FRAME_LENGTH) throw ReadFailure("bad frame length " + std::to_string(length));
        } else {
            const int b1 = static_cast<byte>(next());
            const int b2 = static_cast<byte>(next());
            // Both bytes are taken without sign: 1 and 2 give 1 * 256 + 2 = 258.
            length = b1 << 8 | b2;
        }
        std::vector<sbyte> payload;
        const size_t n = static_cast<size_t>(length);
        while (payload.size() < n) {
            const size_t have = payload.size();
            const size_t slice = std::min(READ_SLICE, n - have);
            payload.resize(have + slice);
            if (!link.in().readFully(reinterpret_cast<uint8_t*>(payload.data() + have), slice))
                throw ReadFailure("end of stream");
        }
        link.setReadDeadline(0);
        session_.countReceived(static_cast<int>(length) + 5);
        if (transform) link.decode(payload.data(), payload.size());
        return std::make_shared<Message>(command, std::move(payload));
    } catch (const std::exception& e) {
        link.setReadDeadline(0);
        // The end of the stream after the client's own close is expected.
        if (!link.stopped()) platform::logError(std::to_string(first) + "-----------------:" + e.what());
        return nullptr;
    }
}

bool MessageCollector::receiveStreamKey(Message& m) {
    myReader& r = m.reader();
    const int count = r.readByte();
    if (count < 1 || r.available() < count) {
        platform::logError("-27-----------------:bad key reply");
        return false;
    }
    std::vector<sbyte> key(static_cast<size_t>(count));
    for (auto& b : key) b = r.readByte();
    // Each byte is XORed with its already restored predecessor, so the order must be ascending: 5,
    // 3, 1 becomes 5, 6, 7.
    for (size_t i = 1; i < key.size(); ++i) key[i] = static_cast<sbyte>(key[i] ^ key[i - 1]);
    link_->setKey(std::move(key));
    session_.keyArrived(*link_);
    return true;
}

void MessageCollector::run() {
    link_->setIntake(SessionLink::Intake::Reading);
    while (!link_->stopped()) {
        auto m = readMessage();
        if (!m) break;
        if (m->command == Cmd::GET_SESSION_KEY) {
            if (!receiveStreamKey(*m)) break;
        } else {
            // A throw while handing over one message is swallowed, so reading goes on with the
            // next frame.
            try {
                session_.deliverFrom(*link_, std::move(m));
            } catch (const std::exception&) {
            }
        }
        if (!link_->bytesWaiting()) {
            const int64_t until = platform::nowMs() + IDLE_PAUSE_MS;
            link_->setIntake(SessionLink::Intake::Pausing, until);
            if (!link_->pauseUntil(until)) break;
            link_->setIntake(SessionLink::Intake::Reading);
        }
    }
    link_->setIntake(SessionLink::Intake::Ended);
    session_.collectorEnded(link_);
}
