// The automation threads in a whole headless client, through the loopback test server into the
// play script's test map: a worker that sleeps and walks replays frame for frame, and a quit in
// the middle of a travel ends every world thread.
#include "support/WayToTheMap.h"
#include "support/FreshProcess.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "automation/Auto.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "platform/Files.h"
#include "platform/Texture.h"
#include "platform/Threads.h"
#include "support/PlayScript.h"
#include "world/TileMap.h"

namespace {

// From a first start to the own character standing on the test map; `entered` runs (on the main
// thread, under the world lock) in the gate of the step that first sees the map. Returns that
// step.
int wayToTheTestMap(WayIn& w, PlayScript& play, std::function<void()> entered) {
    return wayToTheMap(w, play, "game screen on the test map", [entered = std::move(entered)] {
        const auto mob = Mob::findMobById(PlayScript::kMobId);
        const bool in = TileMap::mapID == PlayScript::kMapId && mob && mob->isReady() &&
                        GameScr::findCharById(PlayScript::kLanId);
        if (in) entered();
        return in;
    });
}

// Each step sleeps, then walks the own character a little to the right, a few times.
struct SleepAndWalk : Auto {
    static constexpr int kWalks = 4, kStride = 30, kNapMs = 130;
    int walks = 0;  // under the world lock
    void execute() override {
        if (walks >= kWalks) return;
        Code::sleep(kNapMs);
        const auto me = Char::myChar();
        Char::moveTo(me->x + kStride, me->y);
        ++walks;
    }
};

uint64_t fnv1a(const std::vector<uint32_t>& pixels) {
    uint64_t h = 1469598103934665603ull;
    for (const uint32_t p : pixels)
        for (int b = 0; b < 4; ++b) {
            h ^= (p >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    return h;
}

// One run of the walking worker, in a process of its own: every frame from the map entry on (as
// a pixel hash) and every request the server received, written to `record`.
void walkingRun(const std::string& record) {
    PlayScript play;  // outlives the server, whose thread runs its answers
    WayIn w;
    RMS::saveString("random", "123456789012");  // the install's random id, part of the login
    const auto task = std::make_shared<SleepAndWalk>();
    const int in = wayToTheTestMap(w, play, [&task] { Code::currentTask = task; });
    constexpr int kWalkSteps = 60;  // 1.2 s: every walk and a rest after them
    for (int k = in; k <= in + kWalkSteps; ++k) w.shoot(k, std::to_string(k));
    ASSERT_TRUE(w.run(in + kWalkSteps + 1));
    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    EXPECT_EQ(task->walks, SleepAndWalk::kWalks);
    ASSERT_FALSE(play.moves().empty());
    EXPECT_EQ(play.moves().back()[0], PlayScript::kOwnX + SleepAndWalk::kWalks * SleepAndWalk::kStride);

    std::ostringstream out;
    for (int k = in; k <= in + kWalkSteps; ++k) {
        const auto it = w.shots.find(std::to_string(k));
        ASSERT_NE(it, w.shots.end()) << "no frame after step " << k;
        out << "frame " << k - in << ' ' << std::hex << fnv1a(it->second->pixels()) << std::dec << '\n';
    }
    for (const auto& f : w.server.frames()) {
        out << "request " << int(f.command);
        for (const sbyte b : f.payload) out << ' ' << int(b);
        out << '\n';
    }
    ASSERT_TRUE(platform::writeFileText(record, out.str()));
}

TEST(HeadlessAutomation, AWorkerThatSleepsAndWalksGivesTheSameFramesAndRequestsTwiceInARow) {
    inTwoFreshProcesses("HEADLESS_AUTOMATION_RECORDS", walkingRun, [](const std::string& first, const std::string& second) {
        const auto a = platform::readFileText(first), b = platform::readFileText(second);
        ASSERT_TRUE(a && b);
        EXPECT_NE(a->find("request 1 "), std::string::npos) << "no move reached the server";
        EXPECT_EQ(*a, *b);
    });
}

// The quit comes while a travel thread is in its walk to the map's left exit (settling before it
// asks to change map): the run returns with no world thread left, and none asks for anything.
FIRST_START_TEST(HeadlessAutomation, AQuitDuringATravelEndsEveryThread) {
    PlayScript play;
    WayIn w;
    const int in = wayToTheTestMap(w, play, [] { Code::travelToWaypoint(0); });
    std::atomic<int> threadsInTheWalk{-1};
    std::atomic<int> xInTheWalk{-1};
    w.gate(in + 2, "the travel in its walk", [&] {
        threadsInTheWalk = platform::worldThreadCount();
        xInTheWalk = Char::myChar()->x;
        return true;
    });
    ASSERT_TRUE(w.run(in + 3));  // the quit, 60 ms into the travel's 200 ms settle
    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    EXPECT_GT(threadsInTheWalk, 0);
    EXPECT_LT(xInTheWalk, PlayScript::kOwnX);  // walked towards the left exit
    EXPECT_EQ(platform::worldThreadCount(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // time for a left-over walk to ask
    EXPECT_EQ(platform::worldThreadCount(), 0);
    EXPECT_TRUE(play.mapChanges().empty());
}

}  // namespace
