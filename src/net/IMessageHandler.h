#pragma once
#include <memory>

class Message;

// The receiver of the session's messages and connection events (the message dispatcher).
class IMessageHandler {
public:
    virtual ~IMessageHandler() = default;
    virtual void handleMessage(std::shared_ptr<Message> message) = 0;  // on the main thread
    virtual void connectionFailed() = 0;  // on the connect or the collector thread
    virtual void connectionLost() = 0;    // on the collector thread
    virtual void connectionOpened() = 0;  // on the connect thread
};
