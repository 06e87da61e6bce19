#pragma once
// A session that drops every request: with no server, the real session's send queue would keep
// every request of every input until the run runs out of memory.
#include <memory>
#include <string>

#include "net/ISession.h"

class NullSession : public ISession {
public:
    bool isConnected() override { return true; }
    void setHandler(std::shared_ptr<IMessageHandler>) override {}
    void connect(const std::string&, int) override {}
    void sendMessage(std::shared_ptr<Message>) override {}
    void close() override {}
};
