// The automation worker: its period, failing and overrunning steps, how it is stopped, and the
// per-character settings it loads.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "automation/Auto.h"
#include "framework/Main.h"
#include "platform/Files.h"
#include "platform/KeyValueStore.h"
#include "support/MovementFixture.h"
#include "support/TempDir.h"

namespace {

// A task whose step is given by the test; it notes the clock at the start of every step.
// A memory store that notes the keys written, in order.
class WriteLog : public platform::KeyValueStore {
public:
    explicit WriteLog(std::vector<std::string>* keys) : keys_(keys) {}
    std::optional<std::string> get(const std::string& k) override { return inner_->get(k); }
    bool set(const std::string& k, const std::string& v) override {
        keys_->push_back(k);
        return inner_->set(k, v);
    }
    bool remove(const std::string& k) override { return inner_->remove(k); }
    bool contains(const std::string& k) override { return inner_->contains(k); }
    std::vector<std::string> keys() override { return inner_->keys(); }

private:
    std::unique_ptr<platform::KeyValueStore> inner_ = platform::makeMemoryStore();
    std::vector<std::string>* keys_;
};

struct ProbeTask : Auto {
    std::function<void()> step;
    std::vector<int64_t> starts;  // under the world lock
    void execute() override {
        starts.push_back(platform::nowMs());
        if (step) step();
    }
};

class CodeWorkerTest : public MovementTest {
protected:
    TempDir dir;
    std::shared_ptr<ProbeTask> probe = std::make_shared<ProbeTask>();

    void SetUp() override {
        MovementTest::SetUp();
        platform::setStore(platform::makeMemoryStore());
        platform::setDataDir(dir.path());
        me(100, 24)->charId = 7;
    }

    void TearDown() override {
        Code::stopThreads();
        Code::isRunning = false;
        Code::charId = 0;
        Char::isAHP = Char::isAMP = Char::isAFood = Char::isABuff = false;
        Char::aHpValue = Char::aMpValue = 20;
        Char::aFoodValue = 70;
        platform::setDataDir("");
        MovementTest::TearDown();
    }

    void startWithProbe() {
        platform::WorldGuard world;
        Code::currentTask = probe;
        Code::startAuto();
    }

    std::vector<int64_t> starts() {
        platform::WorldGuard world;
        return probe->starts;
    }
};

TEST_F(CodeWorkerTest, WithNoTaskTheWorkerStillWakesOnItsHundredMillisecondBeat) {
    {
        platform::WorldGuard world;
        Code::startAuto();
    }
    runThreads(250);
    {
        platform::WorldGuard world;
        Code::currentTask = probe;  // between two beats
    }
    runThreads(150);
    EXPECT_EQ(starts(), (std::vector<int64_t>{300, 400}));
}

TEST_F(CodeWorkerTest, AThrowingStepLeavesTheWorkerRunningAndRunsAgainNextTick) {
    const std::vector<std::function<void()>> throws = {
        [] { throw std::runtime_error("step failed"); },
        [] { throw 5; },  // not a std::exception
    };
    for (size_t i = 0; i < throws.size(); ++i) {
        SCOPED_TRACE(i);
        probe->starts.clear();
        probe->step = throws[i];
        clock.set(0);
        startWithProbe();
        runThreads(250);
        EXPECT_EQ(starts(), (std::vector<int64_t>{0, 100, 200}));
        Code::stopThreads();
    }
}

TEST_F(CodeWorkerTest, AnOverrunningStepIsFollowedAtOnce) {
    probe->step = [this] {
        if (probe->starts.size() == 1) Code::sleep(150);
    };
    startWithProbe();
    runThreads(400);
    EXPECT_EQ(starts(), (std::vector<int64_t>{0, 150, 250, 350}));
}

TEST_F(CodeWorkerTest, StopAutoThenTheGameScreenGivesAFreshWorkerWithTheSameTask) {
    startWithProbe();
    runThreads(150);
    {
        platform::WorldGuard world;
        Code::stopAuto();
    }
    runThreads(300);  // the stopped worker has ended and steps no more
    EXPECT_EQ(platform::worldThreadCount(), 0);
    EXPECT_EQ(starts(), (std::vector<int64_t>{0, 100}));
    {
        platform::WorldGuard world;
        GameScr::getInstance()->showScreen();
        EXPECT_EQ(Code::currentTask, probe);
    }
    runThreads(150);
    EXPECT_EQ(starts(), (std::vector<int64_t>{0, 100, 450, 550}));
}

struct StopCase {
    const char* name;
    std::function<void()> wait;  // a long wait inside a step, given no token
};

TEST_F(CodeWorkerTest, EndAutoEndsAWorkerInALongWaitWithoutTheClockMovingAndNothingIsSentAfter) {
    const std::vector<StopCase> cases = {
        {"a 5 s sleep", [] { Code::sleep(5000); }},
        {"a map change wait", [] { TileMap::waitMapChange(5000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        capture->sent.clear();
        std::atomic<bool> unwound{false};
        probe->step = [&] {
            struct Unwind {
                std::atomic<bool>& flag;
                ~Unwind() { flag = true; }
            } unwind{unwound};
            c.wait();
            Code::sleep(300);  // what a step does after a map change
            Service::getInstance().sendChatPublic("after the wait");
        };
        startWithProbe();
        runThreads(10);  // the step sits in its wait
        {
            platform::WorldGuard world;
            Code::endAuto();
            EXPECT_EQ(Code::currentTask, nullptr);
        }
        // The clock stands still: only the stop can end the wait.
        ASSERT_TRUE(platform::awaitWorldThreadsParked(10000));
        EXPECT_TRUE(unwound);
        EXPECT_EQ(platform::worldThreadCount(), 1);  // the new worker
        EXPECT_TRUE(capture->sent.empty());
        runThreads(500);
        EXPECT_TRUE(capture->sent.empty());
        EXPECT_EQ(starts().size(), 1u);
        Code::stopThreads();
        probe->starts.clear();
    }
}

TEST_F(CodeWorkerTest, QuitWhileAWorkerIsInsideAStepSavesTheSettingsUnderTheWorldLock) {
    // The step keeps writing the food settings, as the quest task's preparation does, letting go
    // of the world lock between two writes; the quit's save reads them.
    std::atomic<bool> inStep{false};
    probe->step = [&] {
        for (int value = 0;; value = (value + 1) % 100) {
            Char::isAFood = value % 2 == 0;
            Char::aFoodValue = value;
            inStep = true;
            Code::sleep(0);
        }
    };
    // Whether the step writes between the quit's first hold of the world lock and the save is up
    // to the scheduler: a few quits make the race, if any, all but certain to be seen.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        inStep = false;
        startWithProbe();
        while (!inStep) std::this_thread::yield();
        Main app;
        Main::main = &app;
        app.onQuit();
        Main::main = nullptr;
        GameCanvas::isRunning = true;
        EXPECT_FALSE(Code::isRunning);
        EXPECT_EQ(platform::worldThreadCount(), 0);  // the quit ended the worker
        const int saved = RMS::loadInt("-7-aFoodValue");
        EXPECT_GE(saved, 0);
        EXPECT_LT(saved, 100);
        EXPECT_EQ(RMS::loadBool("-7-isAFood"), saved % 2 == 0);  // both from one moment of the step
    }
}

TEST_F(CodeWorkerTest, StopEndAndStartInOneHoldOfTheWorldLockGiveOneFreshWorker) {
    // endAuto's worker, started after stopAuto, waits for the world lock when startAuto replaces
    // it: replacing it must not wait for it in turn.
    startWithProbe();
    runThreads(50);
    {
        platform::WorldGuard world;
        Code::stopAuto();
        Code::endAuto();
        Code::startAuto();
        Code::currentTask = probe;
        probe->starts.clear();
    }
    runThreads(250);
    EXPECT_EQ(platform::worldThreadCount(), 1);
    EXPECT_EQ(starts(), (std::vector<int64_t>{50, 150, 250}));
}

TEST_F(CodeWorkerTest, SettingsAreSavedAsOneByteRecordsUnderTheCharacterAndResetTheBuffFiles) {
    std::vector<std::string> written;
    platform::setStore(std::make_unique<WriteLog>(&written));
    for (const char* f : {"buffmap", "buffzone"}) ASSERT_TRUE(platform::writeFileText(dir.file(f), "115"));
    Char::isAHP = true;
    Char::aHpValue = 300;
    Char::isAMP = false;
    Code::lastZoneChangeTime = 777;
    Code::saveAutoSettings(1234);
    EXPECT_EQ(written, (std::vector<std::string>{"-1234-isAHP", "-1234-aHpValue", "-1234-isAMP", "-1234-aMpValue",
                                                 "-1234-isAFood", "-1234-aFoodValue", "-1234-isABuff"}));
    EXPECT_EQ(RMS::loadData("-1234-aHpValue"), RMS::Bytes{44});
    EXPECT_EQ(RMS::loadData("-1234-isAHP"), RMS::Bytes{0});  // true
    EXPECT_EQ(RMS::loadData("-1234-isAMP"), RMS::Bytes{1});
    for (const char* f : {"buffmap", "buffzone"}) EXPECT_EQ(platform::readFileText(dir.file(f)), "-2") << f;
    EXPECT_EQ(Code::lastZoneChangeTime, 0);
}

TEST_F(CodeWorkerTest, EachCharacterKeepsItsOwnSettings) {
    const auto showFor = [](int id) {
        platform::WorldGuard world;
        Char::myChar()->charId = id;
        Code::startAuto();
    };
    showFor(1);
    Char::isAHP = true;
    Char::aHpValue = 50;
    Char::isABuff = true;
    Char::aFoodValue = 40;
    showFor(2);  // a character with no records yet
    EXPECT_FALSE(Char::isAHP);
    EXPECT_EQ(Char::aHpValue, 20);
    EXPECT_EQ(Char::aMpValue, 20);
    EXPECT_EQ(Char::aFoodValue, 70);
    EXPECT_FALSE(Char::isABuff);
    EXPECT_EQ(RMS::loadInt("-1-aHpValue"), 50);
    showFor(1);
    EXPECT_TRUE(Char::isAHP);
    EXPECT_EQ(Char::aHpValue, 50);
    EXPECT_EQ(Char::aFoodValue, 40);
    EXPECT_TRUE(Char::isABuff);
}

}  // namespace
