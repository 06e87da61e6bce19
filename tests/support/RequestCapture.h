#pragma once
// Shared by the request tests: a session that keeps what it is given, installed as the request
// sender's session, and a table runner that checks each request's command and payload bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/ISession.h"
#include "net/Message.h"
#include "net/Service.h"
#include "world/Item.h"

class CapturingSession : public ISession {
public:
    std::vector<std::shared_ptr<Message>> sent;
    bool connected = true;  // false: a session that has no connection but still keeps messages
    int closes = 0;

    bool isConnected() override { return connected; }
    void setHandler(std::shared_ptr<IMessageHandler>) override {}
    void connect(const std::string&, int) override {}
    void sendMessage(std::shared_ptr<Message> message) override { sent.push_back(std::move(message)); }
    void close() override { ++closes; }

    // The commands of the messages sent so far, in order.
    std::vector<int> commands() const {
        std::vector<int> out;
        for (const auto& m : sent) out.push_back(m->command);
        return out;
    }
};

// The bytes as upper-case hex pairs separated by blanks ("" for none).
inline std::string hex(const std::vector<sbyte>& bytes) {
    std::string out;
    for (sbyte b : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(static_cast<byte>(b)));
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

// "command: payload" of every request sent, in order, joined by " | ".
inline std::string requests(const CapturingSession& capture) {
    std::string out;
    for (const auto& m : capture.sent) {
        if (!out.empty()) out += " | ";
        out += std::to_string(m->command) + ":";
        const auto bytes = m->getData();
        if (!bytes.empty()) out += " " + hex(bytes);
    }
    return out;
}

// A bag item at a slot, as the requests that carry items write it.
inline ItemPtr bagItem(int slot) {
    auto it = std::make_shared<Item>();
    it->listIndex = slot;
    return it;
}

// One request of a table: what to call, and the command and payload it must send. NOTHING as
// the command means the request must send no message at all.
struct RequestCase {
    static constexpr int NOTHING = 1000;
    const char* name;
    std::function<void()> send;
    int command;
    const char* payload;
};

class RequestTest : public ::testing::Test {
protected:
    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    Service& service = Service::getInstance();

    // A new connection: no move point of an earlier test to drop a repeat of.
    void SetUp() override {
        service.session = capture;
        service.onConnectionOpened();
    }

    void expectSent(int command, const std::string& payload) {
        ASSERT_EQ(capture->sent.size(), 1u);
        EXPECT_EQ(capture->sent[0]->command, static_cast<sbyte>(command));
        EXPECT_EQ(hex(capture->sent[0]->getData()), payload);
    }

    void run(const std::vector<RequestCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            capture->sent.clear();
            c.send();
            if (c.command == RequestCase::NOTHING)
                EXPECT_TRUE(capture->sent.empty());
            else
                expectSent(c.command, c.payload);
        }
    }
};
