/*
 * Exercises the threading helpers with real threads: names, monitor waits, the world lock and
 * sleeps on an installed clock. Most tests start a thread that waits, let the main thread pulse,
 * stop it or move the manual clock, then join and check what the thread recorded. Results held in
 * plain variables are read only after the thread has ended, while flags polled during the run are
 * atomic. Waits meant to end early get very long timeouts, so that a timeout cannot pass for the
 * expected wake-up.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Clock.h"
#include "platform/Threads.h"

using namespace platform;

namespace {
// Installs a manual clock for one test.
class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override { setClock(&manual); }
    // The clock is taken out here because the fixture that owns it is destroyed right after.
    void TearDown() override { setClock(nullptr); }
    // Moves time on in small steps until done is set (the other thread may not be waiting yet).
    void advanceUntil(const std::atomic<bool>& done) {
        while (!done.load()) {
            // One big jump could come before the other thread has read its start time, and its
            // wait would then never fall due. Small repeated steps end it whenever it begins, but
            // may overshoot, so the tests compare with >=.
            manual.advance(10);
            std::this_thread::yield();
        }
    }
    ManualClock manual;
};
}  // namespace

TEST(Threads, NamesAndTheMainThread) {
    markMainThread();
    EXPECT_TRUE(isMainThread());
    std::string seen;
    bool mainThere = true;
    {
        // The inner block destroys the Thread before seen and mainThere are read, so its
        // destructor has to wait for the body to end.
        Thread t("AutoFightWorkerThread-1", [&](std::stop_token) {
            seen = currentThreadName();
            mainThere = isMainThread();
        });
    }
    EXPECT_EQ(seen, "AutoFightWorkerThread-1");  // longer than the kernel keeps
    EXPECT_FALSE(mainThere);
    setCurrentThreadName("Main");
    EXPECT_EQ(currentThreadName(), "Main");
}

TEST(Threads, MonitorWakesOnPulseAndTimesOut) {
    Monitor mon;
    bool ready = false;
    bool pulsed = false;
    Thread waiter("waiter", [&](std::stop_token) {
        std::unique_lock lock(mon.mutex());
        // The flag is tested under the mutex before waiting, so a pulse sent before this thread
        // gets here is not lost: ready is already true and no wait starts.
        while (!ready)
            if (!mon.wait(lock, 60000)) break;
        pulsed = ready;
    });
    {
        std::lock_guard lock(mon.mutex());
        ready = true;
        mon.pulseAll();
    }
    waiter.join();
    EXPECT_TRUE(pulsed);

    std::unique_lock lock(mon.mutex());
    // Nobody pulses now, so both waits must report false, the one of 0 ms included.
    EXPECT_FALSE(mon.wait(lock, 5));
    EXPECT_FALSE(mon.wait(lock, 0));
}

TEST(Threads, MonitorWaitEndsWhenStopped) {
    Monitor mon;
    std::atomic<bool> waiting{false};
    bool result = true;
    Thread waiter("waiter", [&](std::stop_token st) {
        std::unique_lock lock(mon.mutex());
        waiting = true;
        result = mon.wait(lock, 600000, st);
    });
    while (!waiting) std::this_thread::yield();
    // The stop may arrive just before the wait begins or during it. Either way the wait has to
    // return false.
    waiter.requestStop();
    waiter.join();
    EXPECT_FALSE(result);
}

TEST(Threads, WaitReleasingWorldLetsOthersInAndRestoresTheDepth) {
    std::atomic<bool> waiting{false};
    bool result = true, heldInner = false, heldOuter = false, heldAfter = true;
    Thread worker("worker", [&](std::stop_token st) {
        {
            WorldGuard outer;
            {
                WorldGuard inner;
                waiting = true;
                // The wait must give up both levels of the lock, or the main thread could never
                // enter. It takes both back before returning, so the world is still held after
                // inner is gone and free only after outer.
                result = waitReleasingWorld(600000, st);
                heldInner = holdsWorldLock();
            }
            heldOuter = holdsWorldLock();
        }
        heldAfter = holdsWorldLock();
    });
    while (!waiting) std::this_thread::yield();
    {
        WorldGuard main;  // only possible while the worker has let go
        EXPECT_TRUE(holdsWorldLock());
        // Asked while this thread holds the world, so the worker cannot return from its wait until
        // the block ends. The join comes after the block, since joining inside it would deadlock.
        worker.requestStop();
    }
    worker.join();
    EXPECT_FALSE(result);
    EXPECT_TRUE(heldInner);
    EXPECT_TRUE(heldOuter);
    EXPECT_FALSE(heldAfter);
    EXPECT_FALSE(holdsWorldLock());
}

TEST_F(ManualClockTest, SleepEndsWhenTimeIsAdvancedPastIt) {
    std::atomic<bool> done{false};
    int64_t start = 0, woke = 0;
    Thread sleeper("sleeper", [&](std::stop_token) {
        start = nowMs();
        sleepMs(100);
        woke = nowMs();
        done = true;
    });
    advanceUntil(done);
    sleeper.join();
    EXPECT_GE(woke - start, 100);
    // The manual wall clock keeps a fixed distance from the monotonic one, even after time has
    // been advanced.
    EXPECT_EQ(wallClockMs() - nowMs(), 1767225600000LL);
}

TEST_F(ManualClockTest, MonitorTimesOutOnManualTimeAndStillWakesOnPulse) {
    Monitor mon;
    std::atomic<bool> done{false};
    bool result = true;
    int64_t start = 0, woke = 0;
    Thread waiter("waiter", [&](std::stop_token) {
        std::unique_lock lock(mon.mutex());
        start = nowMs();
        result = mon.wait(lock, 500);
        woke = nowMs();
        done = true;
    });
    advanceUntil(done);
    waiter.join();
    EXPECT_FALSE(result);
    EXPECT_GE(woke - start, 500);

    // Time stands still: only the pulse can end this wait.
    std::atomic<bool> waiting{false};
    bool ready = false, pulsed = false;
    Thread second("waiter", [&](std::stop_token) {
        std::unique_lock lock(mon.mutex());
        waiting = true;
        while (!ready)
            if (!mon.wait(lock, 1000)) break;
        pulsed = ready;
    });
    while (!waiting) std::this_thread::yield();
    {
        std::lock_guard lock(mon.mutex());
        ready = true;
        mon.pulse();
    }
    second.join();
    EXPECT_TRUE(pulsed);
}

TEST_F(ManualClockTest, WaitReleasingWorldSleepsOnTheInstalledClock) {
    std::atomic<bool> done{false};
    bool result = false, held = false;
    Thread worker("worker", [&](std::stop_token st) {
        WorldGuard g;
        result = waitReleasingWorld(300, st);
        held = holdsWorldLock();
        done = true;
    });
    advanceUntil(done);
    worker.join();
    // True means the full time passed. A wait ended by a stop request gives false.
    EXPECT_TRUE(result);
    EXPECT_TRUE(held);
}

TEST(Threads, MonitorWaitReleasingWorldCanBePulsedByTheWorldsHolder) {
    Monitor mon;
    std::atomic<bool> waiting{false};
    bool ready = false, pulsed = false, held = false;
    Thread worker("travel", [&](std::stop_token st) {
        WorldGuard g;
        // World first, then the monitor: both threads take the locks in this order. The wait has
        // to release both, or the main thread would block on one of them and never pulse.
        std::unique_lock lock(mon.mutex());
        waiting = true;
        while (!ready)
            if (!waitReleasingWorld(mon, lock, 600000, st)) break;
        pulsed = ready;
        held = holdsWorldLock() && lock.owns_lock();
    });
    while (!waiting) std::this_thread::yield();
    {
        WorldGuard main;  // as the dispatcher on the main thread would
        std::lock_guard lock(mon.mutex());
        ready = true;
        mon.pulseAll();
    }
    worker.join();
    EXPECT_TRUE(pulsed);
    EXPECT_TRUE(held);
}

// A harness may run the manual clock ahead while it holds the world and set it back before it
// lets go: a world thread's wait that woke in that stretch waits on until its own time, both a
// plain wait and a monitor wait that times out.
TEST_F(ManualClockTest, AWaitWokenByAClockSetBackWaitsOnUntilItsTime) {
    for (const bool onMonitor : {false, true}) {
        SCOPED_TRACE(onMonitor ? "monitor wait" : "plain wait");
        Monitor mon;
        std::atomic<bool> done{false};
        const int64_t t0 = manual.monotonicMs();
        Thread worker(
            "worker",
            [&](std::stop_token st) {
                WorldGuard g;
                if (onMonitor) {
                    std::unique_lock lock(mon.mutex());
                    waitReleasingWorld(mon, lock, 100, st);
                } else {
                    waitReleasingWorld(100, st);
                }
                done = true;
            },
            Thread::Kind::World);
        ASSERT_TRUE(awaitWorldThreadsParked(5000));
        {
            WorldGuard harness;
            // The wait is due at t0 + 100, so this makes it look overdue while the harness still
            // holds the world and keeps the worker from returning.
            manual.set(t0 + 200);
            // A real sleep, since the worker needs actual time to wake and the manual clock stands
            // still.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the wait wakes meanwhile
            manual.set(t0);
        }
        ASSERT_TRUE(awaitWorldThreadsParked(5000));
        // Back at t0 the wait has 100 ms to go again, so the worker must have parked anew instead
        // of finishing.
        EXPECT_FALSE(done.load());
        // Exactly the due time is enough to end the wait.
        manual.set(t0 + 100);
        worker.join();
        EXPECT_TRUE(done.load());
    }
}
