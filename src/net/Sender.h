#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class Message;
class Session_ME;
class SessionLink;

// The session's send queue: first in, first out, filled from any thread, emptied by the one
// sender thread of the current connection. It lives across connections.
class Sender {
public:
    void addMessage(std::shared_ptr<Message> m);  // wakes the sender
    // Messages queued, and the one taken by the sender loop until its write is done.
    int size() const;
    // Wakes the sender to look again at its link (the key arrived, the link was stopped).
    void wake();
    // The sender loop of one connection: once the key is in force, sends the whole queue, then
    // waits for a message, the key or the end; ends when the connection is reset.
    void run(Session_ME& session, const std::shared_ptr<SessionLink>& link);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Message>> queue_;
    bool writing_ = false;  // the sender loop holds a taken message
};
