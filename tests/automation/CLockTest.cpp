// The wait slots: which request ids pause, for how long on the installed clock, and a stop.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "automation/CLock.h"
#include "platform/Clock.h"
#include "platform/Threads.h"

namespace {

// Runs one wait at a time on a thread of its own against a hand-moved clock, so a test can tell at
// which millisecond the wait ends. start launches the waiter, which holds the world lock around
// the wait; settle blocks until the world threads are parked, and only after that are the flags
// worth reading; advance moves the clock and settles again. done and stopped tell the two ways out
// of a wait apart. TearDown stops and joins the waiter before the clock is taken away.
class CLockTest : public ::testing::Test {
protected:
    platform::ManualClock clock;
    std::atomic<bool> done{false}, stopped{false};
    platform::Thread waiter;

    void SetUp() override { platform::setClock(&clock); }
    void TearDown() override {
        waiter.requestStop();
        waiter.join();
        platform::setClock(nullptr);
    }

    // A world thread that holds the world lock around the wait, as the worker does.
    void start(std::function<void()> wait) {
        done = stopped = false;
        // The wait is captured by value because start may return before the thread has called it.
        waiter = platform::Thread(
            "waiter",
            [this, wait](std::stop_token) {
                platform::WorldGuard world;
                try {
                    wait();
                } catch (const platform::Stopped&) {
                    stopped = true;
                    // Passed on after it is noted, so the stop still unwinds the thread and does
                    // not end here as a normal return.
                    throw;
                }
                done = true;
            },
            platform::Thread::Kind::World);
    }
    void settle() { ASSERT_TRUE(platform::awaitWorldThreadsParked(10000)); }
    void advance(int ms) {
        clock.advance(ms);
        settle();
    }
};

TEST_F(CLockTest, OnlyTheKeyedIdsPauseAndThenForTheirFullTime) {
    struct Case {
        int id;
        bool waits;
    };
    const std::vector<Case> cases = {{2, true},   {3, false},  {4, true},   {5, false},  {13, false}, {14, true},
                                     {29, true},  {30, false}, {33, false}, {35, true},  {36, false}, {51, true},
                                     {52, false}, {0, false},  {-2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        start([id = c.id] { CLock::waitFor(id, 5000); });
        settle();
        // An id that does not pause must be done with the clock unmoved; one that does is still
        // waiting at 4999 ms and done at 5000.
        if (c.waits) {
            EXPECT_FALSE(done);
            advance(4999);
            EXPECT_FALSE(done);
            advance(1);
        }
        EXPECT_TRUE(done);
        waiter.requestStop();  // ends a wait that should not have begun
        waiter.join();
    }
}

TEST_F(CLockTest, TheGeneralSlotWaitsItsTimeWithTheWorldLockLetGo) {
    start([] { CLock::waitGeneral(4000); });
    settle();
    {
        // Can be taken only if waitGeneral gave the lock up, since the waiter's own guard spans
        // the whole wait.
        platform::WorldGuard world;  // taken while the waiter holds it around its wait
        EXPECT_FALSE(done);
    }
    advance(3999);
    EXPECT_FALSE(done);
    advance(1);
    EXPECT_TRUE(done);
}

TEST_F(CLockTest, AStopEndsTheWaitAndTheThreadWithoutTheClockMoving) {
    const std::vector<std::function<void()>> waits = {[] { CLock::waitFor(2, 5000); },
                                                      [] { CLock::waitGeneral(5000); }};
    for (size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE(i);
        start(waits[i]);
        settle();
        waiter.requestStop();
        settle();
        EXPECT_TRUE(stopped);
        EXPECT_FALSE(done);
        EXPECT_EQ(platform::worldThreadCount(), 0);
        waiter.join();
    }
    EXPECT_EQ(clock.monotonicMs(), 0);
}

}  // namespace
