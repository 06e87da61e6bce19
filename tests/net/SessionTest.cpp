#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/Cmd.h"
#include "net/Message.h"
#include "net/MessageCollector.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"

namespace {

using Frame = TestServer::Frame;

// Polls pred in real time (a safety limit, not a measurement).
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class RecordingHandler : public IMessageHandler {
public:
    void handleMessage(std::shared_ptr<Message> m) override {
        std::lock_guard lock(mutex_);
        messages_.push_back(std::move(m));
    }
    void connectionFailed() override { add("failed"); }
    void connectionLost() override { add("lost"); }
    void connectionOpened() override { add("opened"); }

    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<std::shared_ptr<Message>> messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    bool waitFor(const std::string& event) {
        return waitUntil([&] {
            const auto e = events();
            return std::find(e.begin(), e.end(), event) != e.end();
        });
    }

private:
    void add(const std::string& e) {
        std::lock_guard lock(mutex_);
        events_.push_back(e);
    }
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::shared_ptr<Message>> messages_;
};

std::shared_ptr<Message> message(sbyte command, const std::vector<sbyte>& payload) {
    auto m = std::make_shared<Message>(command);
    for (sbyte b : payload) m->writer().writeByte(b);
    return m;
}

std::vector<sbyte> pattern(size_t n) {
    std::vector<sbyte> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<sbyte>(i * 7 + i / 251);
    return v;
}

class SessionTest : public ::testing::Test {
protected:
    void start(std::vector<sbyte> keyMaterial = {0x5A, 0x13, 0x7E, 0x01, 0x42}, bool autoKeyReply = true) {
        server = std::make_unique<TestServer>(std::move(keyMaterial));
        server->autoKeyReply = autoKeyReply;
        session = std::make_unique<Session_ME>();
        session->setHandler(handler);
    }
    void useManualClock() {
        clock = std::make_unique<platform::ManualClock>();
        platform::setClock(clock.get());
    }
    void connect() { session->connect("127.0.0.1", server->port()); }
    bool waitForKey() {
        return waitUntil([&] { return session->keyReady(); });
    }
    // Runs the main-thread pump until the handler has n messages.
    bool pumpUntilMessages(size_t n) {
        return waitUntil([&] {
            session->pumpInbox();
            return handler->messages().size() >= n;
        });
    }
    // Ends the session with all its threads; what the handler heard is final afterwards.
    void endSession() { session.reset(); }
    void TearDown() override {
        session.reset();
        server.reset();
        if (clock) platform::setClock(nullptr);
    }

    std::unique_ptr<platform::ManualClock> clock;
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::unique_ptr<TestServer> server;
    std::unique_ptr<Session_ME> session;
};

// The bytes a frame takes on the wire under key, positions continuing from pos.
void appendEncoded(std::vector<uint8_t>& out, const std::vector<int>& key, size_t& pos, sbyte command,
                   const std::vector<sbyte>& payload) {
    std::vector<int> plain = {command, static_cast<int>(payload.size() >> 8), static_cast<int>(payload.size() & 0xFF)};
    for (sbyte b : payload) plain.push_back(b);
    for (int b : plain) {
        out.push_back(static_cast<uint8_t>((b ^ key[pos]) & 0xFF));
        pos = (pos + 1) % key.size();
    }
}

struct KeyCase {
    std::vector<sbyte> material;
    std::vector<int> key;  // de-chained by hand: byte i is the XOR of the first i + 1
};

TEST_F(SessionTest, KeyIsDechainedAndEveryFrameGoesThroughIt) {
    const KeyCase cases[] = {
        {{0x5A}, {0x5A}},
        {{0x01, 0x02, 0x04, 0x08, 0x10}, {0x01, 0x03, 0x07, 0x0F, 0x1F}},
        {{0x70, 0x0F, 0x33, 0x55, -1}, {0x70, 0x7F, 0x4C, 0x19, 0xE6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.size());
        start(c.material);
        // Queued before the connection: they go out in order once the key is in force.
        const Frame frames[] = {{5, {-86, -69}}, {6, {}}, {7, {0x11}}};
        for (const auto& f : frames) session->sendMessage(message(f.command, f.payload));
        connect();
        ASSERT_TRUE(server->waitForFrames(4));

        std::vector<uint8_t> expected = {0xE5, 0x00, 0x00};  // the key request, untransformed
        size_t pos = 0;
        for (const auto& f : frames) appendEncoded(expected, c.key, pos, f.command, f.payload);
        EXPECT_EQ(server->rawBytes(), expected);
        const auto got = server->frames();
        EXPECT_EQ(got[1], frames[0]);
        EXPECT_EQ(got[2], frames[1]);
        EXPECT_EQ(got[3], frames[2]);
        endSession();
        server.reset();
    }
}

TEST_F(SessionTest, FiveByteKeyFramingExample) {
    start({0x01, 0x02, 0x04, 0x08, 0x10});
    connect();
    ASSERT_TRUE(waitForKey());
    session->sendMessage(message(0x21, {0x30, 0x31}));
    session->sendMessage(message(0x22, {}));
    session->sendMessage(message(0x23, {0x40}));
    ASSERT_TRUE(server->waitForBytes(3 + 5 + 3 + 4));
    const std::vector<uint8_t> wire = server->rawBytes();
    // Key 01 03 07 0F 1F: command, length high, length low, then the payload, one key byte each.
    const std::vector<uint8_t> expected = {0xE5, 0x00, 0x00,
                                           0x21 ^ 0x01, 0x00 ^ 0x03, 0x02 ^ 0x07, 0x30 ^ 0x0F, 0x31 ^ 0x1F,
                                           0x22 ^ 0x01, 0x00 ^ 0x03, 0x00 ^ 0x07,  // the next frame starts at byte 0
                                           0x23 ^ 0x0F, 0x00 ^ 0x1F, 0x01 ^ 0x01, 0x40 ^ 0x03};  // after 3, at byte 3
    EXPECT_EQ(wire, expected);
}

TEST_F(SessionTest, RequestsQueuedWhileClosedGoOutFirstOnTheNextConnection) {
    start();
    connect();
    ASSERT_TRUE(waitForKey());
    session->close();
    EXPECT_FALSE(session->isConnected());
    ASSERT_TRUE(server->waitForDisconnect());
    session->sendMessage(message(10, {1}));
    connect();
    ASSERT_TRUE(waitUntil([&] { return server->frames().size() >= 2; }));
    session->sendMessage(message(11, {2}));
    ASSERT_TRUE(server->waitForFrames(4));
    const auto got = server->frames();
    EXPECT_EQ(got[1].command, Cmd::GET_SESSION_KEY);
    EXPECT_EQ(got[2], (Frame{10, {1}}));
    EXPECT_EQ(got[3], (Frame{11, {2}}));
    EXPECT_EQ(server->connections(), 2);
}

TEST_F(SessionTest, LongAndShortFramesCarryTheirWholeLength) {
    start();
    connect();
    ASSERT_TRUE(waitForKey());
    const Frame longFrame{7, pattern(65536)};
    const Frame shortFrame{8, pattern(65535)};
    server->sendLong(longFrame);
    server->send(shortFrame);
    server->send(9, {});
    ASSERT_TRUE(pumpUntilMessages(3));
    const auto got = handler->messages();
    EXPECT_EQ(got[0]->command, 7);
    EXPECT_EQ(got[0]->reader().buffer, longFrame.payload);
    EXPECT_EQ(got[1]->command, 8);
    EXPECT_EQ(got[1]->reader().buffer, shortFrame.payload);
    EXPECT_EQ(got[2]->command, 9);
    EXPECT_EQ(got[2]->reader().available(), 0);
}

TEST_F(SessionTest, ConnectWhileConnectingIsIgnored) {
    start();
    connect();
    EXPECT_TRUE(session->isConnected());  // already during the blocking connect
    connect();
    ASSERT_TRUE(waitForKey());
    endSession();
    EXPECT_EQ(handler->events(), std::vector<std::string>{"opened"});
    EXPECT_EQ(server->connections(), 1);
}

TEST_F(SessionTest, TrafficTextCountsBothDirections) {
    EXPECT_EQ(Session_ME::trafficTextFor(1536), "1.5Kb");
    EXPECT_EQ(Session_ME::trafficTextFor(1023), "0.10Kb");
    EXPECT_EQ(Session_ME::trafficTextFor(0), "0.0Kb");
    // The tenths are the remainder over 102, where over 100 would show one more.
    EXPECT_EQ(Session_ME::trafficTextFor(1024 + 100), "1.0Kb");
    EXPECT_EQ(Session_ME::trafficTextFor(2048 + 200), "2.1Kb");

    start({0x33});
    EXPECT_EQ(session->trafficText(), "");  // no frame read yet
    connect();
    ASSERT_TRUE(waitForKey());
    // Sent: the key request (0 + 5). Received: the key reply (2 + 5) and 1519 + 5.
    server->send(9, pattern(1519));
    ASSERT_TRUE(pumpUntilMessages(1));
    EXPECT_EQ(session->sentBytes() + session->receivedBytes(), 1536);
    EXPECT_EQ(session->trafficText(), "1.5Kb");
    // The text is the total as of the last frame read: a send alone does not move it.
    session->sendMessage(message(12, std::vector<sbyte>(600, 1)));
    ASSERT_TRUE(server->waitForFrames(2));
    ASSERT_TRUE(waitUntil([&] { return session->sentBytes() == 5 + 605; }));
    EXPECT_EQ(session->trafficText(), "1.5Kb");
    server->send(9, {});
    ASSERT_TRUE(pumpUntilMessages(2));
    EXPECT_EQ(session->trafficText(), "2.0Kb");  // 1536 + 605 + 5 = 2146
}

TEST_F(SessionTest, ConnectFailureIsReported) {
    start();
    const int port = server->port();
    server.reset();  // nothing listens there any more
    LogCapture log("connect-failure");
    platform::setLogThreshold(platform::LogLevel::Info);
    session->connect("127.0.0.1", port);
    ASSERT_TRUE(handler->waitFor("failed"));
    ASSERT_TRUE(waitUntil([&] { return !session->isConnected(); }));
    EXPECT_EQ(handler->events(), std::vector<std::string>{"failed"});
    // One plain line naming the address and the reason.
    EXPECT_NE(log.text().find("ERROR"), std::string::npos) << log.text();
    EXPECT_TRUE(log.contains("Cannot connect to 127.0.0.1:" + std::to_string(port) + ": ")) << log.text();
    EXPECT_FALSE(log.contains(">>")) << log.text();
}

struct DropCase {
    int64_t afterMs;
    const char* event;
};

TEST_F(SessionTest, ADropWithin500msIsAFailedConnectAndLaterALostConnection) {
    for (const DropCase c : {DropCase{400, "failed"}, DropCase{500, "failed"}, DropCase{600, "lost"}}) {
        SCOPED_TRACE(c.afterMs);
        useManualClock();
        start({0x01}, false);  // no key reply: the collector waits in its first read, not in a pause
        connect();
        ASSERT_TRUE(server->waitForFrames(1));
        clock->advance(c.afterMs);
        server->drop();
        ASSERT_TRUE(handler->waitFor(c.event));
        ASSERT_TRUE(waitUntil([&] { return !session->isConnected(); }));
        endSession();
        EXPECT_EQ(handler->events(), (std::vector<std::string>{"opened", c.event}));
        TearDown();
        clock.reset();
        handler = std::make_shared<RecordingHandler>();
    }
}

TEST_F(SessionTest, TheClientsOwnCloseReportsNothing) {
    useManualClock();
    start();
    connect();
    ASSERT_TRUE(waitForKey());
    clock->advance(600);
    session->close();
    ASSERT_TRUE(server->waitForDisconnect());
    endSession();
    EXPECT_EQ(handler->events(), std::vector<std::string>{"opened"});
}

// The quit sequence: once closeAndJoin returns, no thread of the session is left, so the clock
// its sender slept on may go at once (with a plain close the waking sender reads a freed clock).
TEST_F(SessionTest, CloseAndJoinLeavesNoThreadBehind) {
    useManualClock();
    start();
    connect();
    ASSERT_TRUE(waitForKey());
    session->closeAndJoin();
    platform::setClock(nullptr);
    clock.reset();
    EXPECT_FALSE(session->isConnected());
    ASSERT_TRUE(server->waitForDisconnect());
}

struct BadInputCase {
    const char* name;
    bool afterKey;               // sent as a frame once the key is in force, else as the key reply
    std::vector<uint8_t> bytes;  // plain bytes (transformed when afterKey)
};

TEST_F(SessionTest, BadLengthsAndKeyCountsEndTheConnectionAsAReadFailure) {
    const BadInputCase cases[] = {
        {"long frame of negative length", true, {0xE0, 5, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"long frame above 16 MiB", true, {0xE0, 5, 0x01, 0x00, 0x00, 0x01}},
        {"key count 0", false, {0xE5, 0, 1, 0}},
        {"key count -1", false, {0xE5, 0, 2, 0xFF, 7}},
        {"key count 5 with 2 key bytes", false, {0xE5, 0, 3, 5, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A bad key reply is the first frame: on a clock standing still it is a failed connect.
        // A bad frame follows the collector's pause after the key, so it runs on real time and
        // may fall either side of 500 ms.
        if (!c.afterKey) useManualClock();
        start({0x11, 0x22}, c.afterKey);
        if (!c.afterKey) server->on(Cmd::GET_SESSION_KEY, [&](TestServer& s, const Frame&) { s.sendRaw(c.bytes); });
        connect();
        if (c.afterKey) {
            ASSERT_TRUE(waitForKey());
            server->sendEncoded(c.bytes);
        }
        ASSERT_TRUE(waitUntil([&] { return handler->events().size() == 2; }));
        ASSERT_TRUE(waitUntil([&] { return !session->isConnected(); }));
        const std::string ending = handler->events()[1];
        if (c.afterKey)
            EXPECT_TRUE(ending == "failed" || ending == "lost") << ending;
        else
            EXPECT_EQ(ending, "failed");
        EXPECT_EQ(session->keyReady(), c.afterKey);
        EXPECT_TRUE(handler->messages().empty());
        TearDown();
        clock.reset();
        handler = std::make_shared<RecordingHandler>();
    }
}

// On the standing clock of a headless run, one frame (a fixed step, then the pump) hands over
// every message that has arrived, in order; the collector pauses only when nothing is waiting.
TEST_F(SessionTest, AThousandQueuedMessagesAreAllHandledInOneHeadlessFrame) {
    useManualClock();
    start();
    connect();
    ASSERT_TRUE(waitForKey());
    session->pumpInbox();  // the collector settles into its pause after the key before the clock moves
    constexpr int kCount = 1000;
    for (int i = 0; i < kCount; ++i) server->send(static_cast<sbyte>(i % 100), {static_cast<sbyte>(i), static_cast<sbyte>(i >> 8)});
    // Sent is not yet arrived: a loaded machine may still have segments on their way.
    ASSERT_TRUE(server->waitUntilReceived());
    clock->advance(20);
    session->pumpInbox();
    const auto got = handler->messages();
    ASSERT_EQ(got.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(got[i]->command, static_cast<sbyte>(i % 100)) << i;
        ASSERT_EQ(got[i]->reader().buffer, (std::vector<sbyte>{static_cast<sbyte>(i), static_cast<sbyte>(i >> 8)})) << i;
    }
}

// A message that reaches a collector blocked waiting for bytes is handed over in the next frame
// on a standing clock, not one frame later: the frame does not take the waiting collector for an
// idle one before it has woken.
TEST_F(SessionTest, AMessageArrivingWhileTheCollectorWaitsReachesTheNextFrame) {
    useManualClock();
    start();
    connect();
    ASSERT_TRUE(waitForKey());
    session->pumpInbox();  // the collector settles into its pause after the key before the clock moves
    clock->advance(20);
    session->pumpInbox();  // the pause after the key ends; the collector then waits for bytes
    for (int i = 0; i < 50; ++i) {
        server->send(static_cast<sbyte>(i), {});
        ASSERT_TRUE(server->waitUntilReceived());
        session->pumpInbox();
        ASSERT_EQ(handler->messages().size(), static_cast<size_t>(i + 1)) << i;
        clock->advance(20);  // the collector's pause after the message ends
        session->pumpInbox();
    }
}

// The sender waits for work, not for the clock: on a clock standing still a message queued
// after the key goes out at once.
TEST_F(SessionTest, AQueuedMessageWakesTheSenderOnAStandingClock) {
    useManualClock();
    start();
    connect();
    ASSERT_TRUE(waitForKey());
    session->sendMessage(message(12, {3}));
    ASSERT_TRUE(server->waitForFrames(2));
    EXPECT_EQ(server->frames()[1], (Frame{12, {3}}));
}

struct StallCase {
    const char* name;
    std::vector<uint8_t> bytes;  // plain bytes of a frame that stops short
};

// A frame that stops part-way ends the connection 30 s after its first byte, as a read failure;
// silence between frames keeps the connection.
TEST_F(SessionTest, AFrameStalledPartWayEndsTheConnectionAndSilenceBetweenFramesDoesNot) {
    const StallCase cases[] = {
        {"half a header", {9, 0}},
        {"half a payload", {9, 0, 4, 1, 2}},
        {"half a long header", {0xE0, 9, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log("stall");
        useManualClock();
        start();
        connect();
        ASSERT_TRUE(waitForKey());
        // The collector settles into its pause after the key first; a pause begun after the
        // advance would end only at the next one.
        session->pumpInbox();
        clock->advance(10 * 60 * 1000);  // ten silent minutes between frames
        server->send(5, {1});
        ASSERT_TRUE(pumpUntilMessages(1));
        EXPECT_TRUE(session->isConnected());
        // Sent while the collector pauses after the message on the standing clock: it reads the
        // frame's first byte at once or in the next frame, never later.
        server->sendEncoded(c.bytes);
        clock->advance(20);
        session->pumpInbox();  // the collector has read what came of the frame and waits for the rest
        clock->advance(MessageCollector::FRAME_TIME_LIMIT_MS - 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(session->isConnected());
        clock->advance(1000);
        ASSERT_TRUE(handler->waitFor("lost"));
        ASSERT_TRUE(waitUntil([&] { return !session->isConnected(); }));
        endSession();
        EXPECT_EQ(handler->events(), (std::vector<std::string>{"opened", "lost"}));
        EXPECT_TRUE(log.contains(std::to_string(static_cast<sbyte>(c.bytes[0])) +
                                 "-----------------:frame not complete in time"))
            << log.text();
        TearDown();
        clock.reset();
        handler = std::make_shared<RecordingHandler>();
    }
}

// A close while the collector drains a flood of frames, and one while the sender waits for
// work, end both threads of the connection.
TEST_F(SessionTest, ACloseDuringADrainOrWhileTheSenderWaitsEndsBothThreads) {
    for (const bool flood : {true, false}) {
        SCOPED_TRACE(flood ? "during a drain" : "while the sender waits");
        useManualClock();
        start();
        connect();
        ASSERT_TRUE(waitForKey());
        std::jthread sending;
        if (flood) {
            session->pumpInbox();  // the collector settles into its pause after the key before the clock moves
            sending = std::jthread([&] {
                std::vector<uint8_t> bytes;
                for (int i = 0; i < 200000; ++i) bytes.insert(bytes.end(), {7, 0, 2, 1, 2});
                server->sendEncoded(bytes);
            });
            clock->advance(20);  // the collector's pause after the key ends; then it drains
            ASSERT_TRUE(waitUntil([&] { return session->receivedBytes() > 5000; }));
        }
        session->closeAndJoin();  // returns once the connect, sender and collector threads have ended
        EXPECT_FALSE(session->isConnected());
        if (sending.joinable()) sending.join();
        ASSERT_TRUE(server->waitForDisconnect());
        session->pumpInbox();
        EXPECT_TRUE(handler->messages().empty());
        EXPECT_EQ(handler->events(), std::vector<std::string>{"opened"});
        TearDown();
        clock.reset();
        handler = std::make_shared<RecordingHandler>();
    }
}

}  // namespace
