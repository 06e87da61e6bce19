#pragma once
#include <cstdint>
#include <memory>

class Message;
class Session_ME;
class SessionLink;

// The receive loop of one connection: reads frames, takes the key reply, hands every other
// message to the main thread. It reads on while bytes are waiting and pauses only when none are,
// so messages go over one at a time, in order, at the rate they arrive.
class MessageCollector {
public:
    // Long frames longer than this end the connection as a read failure.
    static constexpr int MAX_FRAME_LENGTH = 16 * 1024 * 1024;
    // A frame not complete this long after its first byte ends the connection as a read failure;
    // between frames the connection may stay silent for any time.
    static constexpr int64_t FRAME_TIME_LIMIT_MS = 30000;
    // The pause when no byte is waiting after a message.
    static constexpr int64_t IDLE_PAUSE_MS = 5;

    MessageCollector(Session_ME& session, std::shared_ptr<SessionLink> link)
        : session_(session), link_(std::move(link)) {}

    void run();
    // The next frame as an incoming message; null when the stream failed or the frame is not
    // acceptable.
    std::shared_ptr<Message> readMessage();
    // Takes the key from a key reply and puts it in force; false when the reply cannot be read
    // (its count is outside 1..127 or its key bytes are missing).
    bool receiveStreamKey(Message& m);

private:
    Session_ME& session_;
    std::shared_ptr<SessionLink> link_;
};
