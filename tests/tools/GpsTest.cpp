/*
 * Drives the location reader through scripted service states on a hand-moved clock and checks the
 * two coordinate texts and the phase it ends in. The reader is static state, so the fixture resets
 * it around each test, and start() resets it once more before each run. A run installs a script,
 * rewinds the clock and calls GPS::onStart; after that nothing changes until the clock moves and a
 * tick follows. Two tests go further out: one asks for the position through the dispatcher, the
 * other ticks through Main::onFixedStep.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dispatch/Controller.h"
#include "framework/Main.h"
#include "net/Cmd.h"
#include "net/Service.h"
#include "platform/Clock.h"
#include "support/FakeLocation.h"
#include "support/MessageBuilder.h"
#include "support/RequestCapture.h"
#include "tools/GPS.h"

namespace {

using Status = platform::LocationStatus;
constexpr int64_t kPollMs = 5000;  // between two readings of a running service

class GpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setClock(&clock);
        GPS::reset();
    }
    void TearDown() override {
        GPS::reset();
        // The clock is a member of the fixture and is destroyed after TearDown, so the global
        // pointer to it has to go first.
        platform::setClock(nullptr);
    }
    // Runs the fixed steps of ms on the clock (20 ms each), ticking the reader after each move.
    void runFor(int64_t ms) {
        // The clock moves before the tick, so the last tick sees the full time: runFor(4980) from
        // 0 ticks at 20, 40 and so on up to 4980.
        for (int64_t t = 0; t < ms; t += 20) {
            clock.advance(20);
            GPS::tick();
        }
    }
    // Starts the reader afresh at time 0.
    void start(std::vector<std::pair<int64_t, Status>> script) {
        GPS::reset();
        // Script times count from 0, so the clock goes back before onStart looks at the service. A
        // case that follows a 60 s run would otherwise begin late in its script.
        clock.set(0);
        fake.starts = 0;
        fake.script = std::move(script);
        GPS::onStart();
    }
    // The fake's reading as text when a test has not set another one.
    static bool hasPosition() { return GPS::Latitude == "21.0285" && GPS::Longitude == "105.8542"; }

    platform::ManualClock clock;
    FakeLocation fake;
};

TEST_F(GpsTest, DisabledServiceEndsAtOnceAndTheServerGetsTwoEmptyTexts) {
    fake.allowed = false;
    start({{0, Status::Running}});
    EXPECT_EQ(GPS::phase(), GPS::Phase::Ended);
    EXPECT_EQ(fake.starts, 0);
    // Well past the twenty seconds a starting service is given, so a late position would have
    // shown up.
    runFor(30000);
    EXPECT_EQ(GPS::Latitude, "");
    EXPECT_EQ(GPS::Longitude, "");

    auto capture = std::make_shared<CapturingSession>();
    Service::getInstance().session = capture;
    Controller::getInstance()->handleMessage(MessageBuilder(Cmd::GENERAL_SUB, Cmd::GeneralSub::LOCATION).message());
    // The service object is shared by the whole process, so the capture is taken out again.
    Service::getInstance().session = nullptr;
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, Cmd::GENERAL_SUB);
    // The sub-command, then two texts of length 0, and nothing more.
    EXPECT_EQ(hex(capture->sent[0]->getData()), "C5 00 00 00 00");
}

TEST_F(GpsTest, ServiceRunningAtOnceGivesAPositionAndIsReadAgainEveryFiveSeconds) {
    start({{0, Status::Running}});
    EXPECT_EQ(fake.starts, 1);
    EXPECT_EQ(fake.accuracy, 1.0f);
    EXPECT_EQ(fake.distance, 1.0f);
    EXPECT_TRUE(hasPosition());
    EXPECT_EQ(GPS::phase(), GPS::Phase::Polling);

    // The new reading must stay unseen until 5000 ms after the first one: the run stops at 4980,
    // then one more step reaches the limit.
    fake.reading = {-33.5, 151.25};
    runFor(kPollMs - 20);
    EXPECT_TRUE(hasPosition()) << "read again before 5 s";
    runFor(20);
    EXPECT_EQ(GPS::Latitude, "-33.5");
    EXPECT_EQ(GPS::Longitude, "151.25");
    fake.reading = {10.75, 0.5};
    runFor(kPollMs - 20);
    EXPECT_EQ(GPS::Latitude, "-33.5");
    runFor(20);
    EXPECT_EQ(GPS::Latitude, "10.75");
    EXPECT_EQ(GPS::Longitude, "0.5");
    // A service that stopped keeps the last position.
    fake.script = {{0, Status::Stopped}};
    // The clock is not rewound here. The Stopped entry counts from 0 and so holds at once, and a
    // reading taken anyway would show up as "1".
    fake.reading = {1, 2};
    runFor(kPollMs);
    EXPECT_EQ(GPS::Latitude, "10.75");
}

TEST_F(GpsTest, StartingServiceGivesAPositionOnlyWhenRunningByTheTwentiethSecond) {
    struct Case {
        const char* name;
        std::vector<std::pair<int64_t, Status>> script;
        int64_t positionAtMs;  // when the first position appears; -1 for never
    };
    // The limit is inclusive: running at 20000 ms still gives a position, one step later at 20020
    // it does not. A failure is final, so the service that fails at 4000 gets nothing from running
    // at 6000.
    const Case cases[] = {
        {"running after 3 s", {{0, Status::Initializing}, {3000, Status::Running}}, 3000},
        {"running on the twentieth second", {{0, Status::Initializing}, {20000, Status::Running}}, 20000},
        {"still initialising on the twentieth second", {{0, Status::Initializing}, {20020, Status::Running}}, -1},
        {"failed at once", {{0, Status::Failed}}, -1},
        {"failed while initialising", {{0, Status::Initializing}, {4000, Status::Failed}, {6000, Status::Running}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.script);
        EXPECT_EQ(fake.starts, 1);
        if (c.positionAtMs < 0) {
            runFor(60000);
            EXPECT_EQ(GPS::Latitude, "");
            EXPECT_EQ(GPS::Longitude, "");
            EXPECT_EQ(GPS::phase(), GPS::Phase::Ended);
            continue;
        }
        // Stops one step early, at 2980 for the case of 3000, to show that the position does not
        // come before its time.
        runFor(c.positionAtMs - 20);
        EXPECT_EQ(GPS::Latitude, "") << "a position before the service ran";
        runFor(20);
        EXPECT_TRUE(hasPosition());
        EXPECT_EQ(GPS::phase(), GPS::Phase::Polling);
    }
}

TEST_F(GpsTest, TheClientResumesTheReaderEveryFixedStep) {
    start({{0, Status::Running}});
    fake.reading = {48.5, 2.25};
    Main app;
    // One jump instead of many ticks: the reader goes by the clock, not by the number of ticks, so
    // a single fixed step at 5000 ms is enough to read again.
    clock.advance(kPollMs - 20);
    app.onFixedStep();
    EXPECT_TRUE(hasPosition());
    clock.advance(20);
    app.onFixedStep();
    EXPECT_EQ(GPS::Latitude, "48.5");
    EXPECT_EQ(GPS::Longitude, "2.25");
}

}  // namespace
