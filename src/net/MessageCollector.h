#pragma once
#include <memory>

class Message;
class Session_ME;
class SessionLink;

// The receive loop of one connection: reads frames, takes the key reply, hands every other
// message to the main thread.
class MessageCollector {
public:
    // Long frames longer than this end the connection as a read failure.
    static constexpr int MAX_FRAME_LENGTH = 16 * 1024 * 1024;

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
