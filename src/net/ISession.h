#pragma once
#include <memory>
#include <string>

class IMessageHandler;
class Message;

// The session interface the request sender writes to.
class ISession {
public:
    virtual ~ISession() = default;
    virtual bool isConnected() = 0;
    virtual void setHandler(std::shared_ptr<IMessageHandler> handler) = 0;
    virtual void connect(const std::string& host, int port) = 0;
    // Queues the message; it goes out once the connection's stream key is in force. Never
    // blocks and never fails; safe to call from any thread.
    virtual void sendMessage(std::shared_ptr<Message> message) = 0;
    virtual void close() = 0;
};
