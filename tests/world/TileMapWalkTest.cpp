// The walks of map travel on a scripted world: the walk runs on a travel thread while this thread
// plays the dispatcher, answering each map-changing request with the next map of a script and
// waking the walk, and moves the manual clock on.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mSystem.h"
#include "net/Cmd.h"
#include "platform/Threads.h"
#include "support/MovementFixture.h"
#include "world/Waypoint.h"

namespace {

constexpr int kRefuse = -1;  // a script entry: the server does not change the map
constexpr int kGiveUpMs = 600000;  // simulated time after which a walk counts as stuck

class TileMapWalkTest : public MovementTest {
protected:
    struct Answer {
        int map = kRefuse;
        bool secondWalkFirst = false;  // another walk starts and ends before the map arrives
    };
    std::vector<Answer> script;
    size_t answered = 0, seen = 0;
    std::vector<std::string> requests;  // every request, in order
    std::vector<int> pauses;            // the own x each time the walk let go of the world
    int lastX = 0;
    bool secondWalkDue = false;
    // The walk was seen waiting for a map that had already arrived: the wake-up was lost.
    int missedArrivals = 0;
    bool lastChangeArrived = false;

    void SetUp() override {
        MovementTest::SetUp();
        Char::myChar()->level = 9;
    }

    // Map id as the server sends it: a 40 x 10 map with a floor in its last row; exit 0 on the
    // left side, exit 1 on the right side, the others at the top; an NPC in the villages and on the
    // NPC-exit maps; the own character in the middle.
    static void enterMap(int id, int cellsWide = 40) {
        TileMap::mapID = static_cast<short>(id);
        std::vector<std::string> rows(9, std::string(static_cast<size_t>(cellsWide), '.'));
        rows.emplace_back(static_cast<size_t>(cellsWide), '#');
        buildTileMap(rows);
        const short W = static_cast<short>(TileMap::pixelWidth);
        TileMap::waypoints.clear();
        for (size_t k = 0; k < TileMap::mapGraph[static_cast<size_t>(id)].size(); ++k) {
            const short x = static_cast<short>(60 * k);
            TileMap::waypoints.add(k == 0   ? std::make_shared<Waypoint>(0, 120, 24, 200)
                                   : k == 1 ? std::make_shared<Waypoint>(W - 24, 120, W, 200)
                                            : std::make_shared<Waypoint>(x, 0, x + 24, 24));
        }
        GameScr::npcs.clear();
        if (TileMap::isMainVillage(id)) GameScr::npcs.add(npc(8, 600));
        if (id == 0 || id == 56 || id == 73) GameScr::npcs.add(npc(3, 300));
        me(TileMap::pixelWidth / 2, 216);
    }

    static std::shared_ptr<Npc> npc(int templateId, int x) {
        auto n = std::make_shared<Npc>();
        n->template_ = std::make_shared<NpcTemplate>();
        n->template_->npcTemplateId = templateId;
        n->x = x;
        n->y = 216;
        return n;
    }

    static std::string describe(const Message& m) {
        const auto data = m.getData();
        switch (m.command) {
            case Cmd::PLAYER_MOVE:
                return "move " + std::to_string(static_cast<short>((data.at(0) & 0xFF) << 8 | (data.at(1) & 0xFF))) +
                       "," + std::to_string(static_cast<short>((data.at(2) & 0xFF) << 8 | (data.at(3) & 0xFF)));
            case Cmd::MAP_CHANGE: return "change-map";
            case Cmd::NPC_MENU_ACTION: return "npc-action " + hex(data);
            case Cmd::NPC_MENU_CONFIRM: return "npc-confirm " + hex(data);
            case Cmd::CHAR_SUB: return "sub " + hex(data);
            default: return "command " + std::to_string(m.command);
        }
    }

    // The requests with each run of moves cut to its last point.
    std::vector<std::string> steps() const {
        std::vector<std::string> out;
        for (const auto& r : requests) {
            if (!out.empty() && r.rfind("move", 0) == 0 && out.back().rfind("move", 0) == 0)
                out.back() = r;
            else
                out.push_back(r);
        }
        return out;
    }

    // The dispatcher's part, under the world lock: reads the new requests and answers a
    // map-changing one with the script's next map.
    void serve() {
        const auto me = Char::myChar();
        if (me->x != lastX) pauses.push_back(lastX = me->x);
        for (; seen < capture->sent.size(); ++seen) {
            const auto& m = *capture->sent[seen];
            requests.push_back(describe(m));
            const bool npcExitMap = TileMap::mapID == 0 || TileMap::mapID == 56 || TileMap::mapID == 73;
            const bool changes = m.command == Cmd::MAP_CHANGE || m.command == Cmd::NPC_MENU_CONFIRM ||
                                 (m.command == Cmd::NPC_MENU_ACTION && !npcExitMap);
            if (!changes) continue;
            lastChangeArrived = false;
            if (answered >= script.size()) continue;
            const Answer a = script[answered++];
            if (a.secondWalkFirst) secondWalkDue = true;
            if (a.map == kRefuse) continue;
            if (secondWalkDue) {
                pending = a.map;
                continue;
            }
            arrive(a.map);
        }
        if (TileMap::isWaitingMapChange && lastChangeArrived) ++missedArrivals;
    }
    int pending = kRefuse;

    void arrive(int map) {
        enterMap(map);
        lastChangeArrived = true;
        lastX = Char::myChar()->x;
        TileMap::notifyMapChanged();
    }

    // Runs the walk on a travel thread until it ends, playing the dispatcher meanwhile.
    void runWalk(const std::function<void(std::stop_token)>& walk) {
        lastX = Char::myChar()->x;
        std::atomic<bool> done{false};
        platform::Thread travel("Travel", [&](std::stop_token st) {
            walk(st);
            done = true;
        });
        while (!done) {
            {
                platform::WorldGuard world;
                serve();
            }
            if (secondWalkDue) {
                // The second walk starts on the current map and ends at once.
                secondWalkDue = false;
                platform::Thread second("Travel2", [](std::stop_token st) { TileMap::travelToMap(TileMap::mapID, st); });
                second.join();
                platform::WorldGuard world;
                if (pending != kRefuse) arrive(pending);
                pending = kRefuse;
            }
            if (clock.monotonicMs() > kGiveUpMs) {
                ADD_FAILURE() << "the walk did not end";
                travel.requestStop();
                break;
            }
            clock.advance(10);
            std::this_thread::yield();
        }
        travel.join();
        platform::WorldGuard world;
        serve();
    }

    bool travel(int target) {
        bool result = false;
        runWalk([&](std::stop_token st) { result = TileMap::travelToMap(target, st); });
        return result;
    }
};

struct WalkCase {
    const char* name;
    int from, to;
    std::vector<int> script;
    bool result;
    int endMap;
    std::vector<std::string> steps;
};

TEST_F(TileMapWalkTest, RoutesAreWalkedStepByStepWaitingForEachMap) {
    const std::vector<WalkCase> cases = {
        {"a plain exit", 2, 6, {6}, true, 6, {"move 36,200", "change-map"}},
        {"an exit, then the village NPC", 2, 27, {1, 27}, true, 27,
         {"move 924,200", "change-map", "move 600,216", "npc-action 00 08 01 00"}},
        {"the first NPC of map 0", 0, 27, {27}, true, 27,
         {"move 300,216", "sub 99 03", "npc-action 00 03 00 00", "npc-confirm 03 00 00"}},
        {"a refused change stops the walk", 2, 27, {kRefuse}, false, 2, {"move 924,200", "change-map"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        capture->sent.clear();
        seen = answered = 0;
        requests.clear();
        script.clear();
        for (int m : c.script) script.push_back({m});
        clock.set(0);
        enterMap(c.from);
        EXPECT_EQ(travel(c.to), c.result);
        EXPECT_EQ(TileMap::mapID, c.endMap);
        EXPECT_EQ(steps(), c.steps);
        EXPECT_FALSE(TileMap::isTravelling);
        EXPECT_FALSE(TileMap::isWaitingMapChange);
        EXPECT_EQ(missedArrivals, 0);
        if (!c.result) {
            EXPECT_GE(clock.monotonicMs(), TileMap::kMapChangeWaitMs);
        }
    }
}

TEST_F(TileMapWalkTest, AWalkStopsWhenAnOverlappingOneEnds) {
    enterMap(2);
    script = {{1, true}, {27}};
    EXPECT_FALSE(travel(27));
    EXPECT_EQ(TileMap::mapID, 1);
    EXPECT_EQ(steps(), (std::vector<std::string>{"move 924,200", "change-map"}));
    EXPECT_FALSE(TileMap::isTravelling);
}

TEST_F(TileMapWalkTest, AStopRequestEndsTheWaitAndTheWalk) {
    enterMap(2);
    script = {{kRefuse}};
    std::atomic<bool> result{true};
    platform::Thread walk("Travel", [&](std::stop_token st) {
        try {
            result = TileMap::travelToMap(27, st);
        } catch (const Code::Stopped&) {  // the pause after the wait unwinds the walk
            result = false;
        }
    });
    while (!TileMap::isWaitingMapChange) {
        clock.advance(10);
        std::this_thread::yield();
    }
    walk.requestStop();
    walk.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(TileMap::isTravelling);
    EXPECT_FALSE(TileMap::isWaitingMapChange);
    platform::WorldGuard world;
    serve();
    EXPECT_EQ(steps(), (std::vector<std::string>{"move 924,200", "change-map"}));
}

// Quitting while a walk waits for the server ends the walk before the host (and its clock) goes.
TEST_F(TileMapWalkTest, QuittingTheGameEndsAWalkInProgress) {
    enterMap(2);
    script = {{kRefuse}};
    Code::travelToMap(27);
    while (!TileMap::isWaitingMapChange) {
        clock.advance(10);
        std::this_thread::yield();
    }
    const bool wasRunning = GameCanvas::isRunning;
    {
        Main app;
        app.onQuit();
    }
    GameCanvas::isRunning = wasRunning;
    EXPECT_FALSE(TileMap::isTravelling);
    EXPECT_FALSE(TileMap::isWaitingMapChange);
}

struct ExitCase {
    const char* name;
    int map, exit;
    int x, y;  // where the own character ends
};

TEST_F(TileMapWalkTest, ExitWalksFollowTheRulesOfTheMap) {
    const std::vector<ExitCase> cases = {
        {"a left exit", 2, 0, 36, 200},
        {"map 6, exit 0 is reached 12 px short", 6, 0, 24, 200},
        {"map 6, exit 2 at its point", 6, 2, 132, 48},
        {"map 23, every exit 12 px short", 23, 1, 912, 200},
        {"map 115 walks in steps", 115, 1, 924, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        capture->sent.clear();
        seen = 0;
        requests.clear();
        enterMap(c.map);
        runWalk([&](std::stop_token st) { TileMap::walkToWaypoint(c.exit, st); });
        EXPECT_EQ(Char::myChar()->x, c.x);
        EXPECT_EQ(Char::myChar()->y, c.y);
        ASSERT_GE(requests.size(), 2u);
        EXPECT_EQ(requests[requests.size() - 2], "move " + std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(requests.back(), "change-map");
    }
}

struct StopCase {
    const char* name;
    int cellsWide, fromX, exit;
    std::vector<int> pauses;  // the own x at each pause: the stops, then the exit's point
};

TEST_F(TileMapWalkTest, LongMapsAreCrossedWithStops) {
    const std::vector<StopCase> cases = {
        {"3600 px, 3000 px to the left", 150, 3300, 0, {2400, 1200, 36}},
        {"3600 px, 3000 px to the right", 150, 300, 1, {1200, 2400, 3564}},
        {"3600 px, 1500 px to the left", 150, 1536, 0, {1200, 36}},
        {"3600 px, a third of the width", 150, 1236, 0, {36}},
        {"2400 px, half of it", 100, 1236, 0, {36}},
        {"2400 px, past half of it", 100, 1300, 0, {1235, 36}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        capture->sent.clear();
        seen = 0;
        requests.clear();
        pauses.clear();
        enterMap(2, c.cellsWide);
        Char::myChar()->x = c.fromX;
        runWalk([&](std::stop_token st) { TileMap::travelToWaypoint(c.exit, st); });
        EXPECT_EQ(pauses, c.pauses);
        EXPECT_EQ(requests.back(), "change-map");
    }
    // The last stop stands on the surface found below the middle of the map.
    EXPECT_TRUE(std::find(requests.begin(), requests.end(), "move 1235,224") != requests.end());
}

TEST_F(TileMapWalkTest, SteppedWalksOfMaps114To116) {
    struct Case {
        const char* name;
        int fromX, fromY, x, y;
        std::vector<std::string> moves;
    };
    const std::vector<Case> cases = {
        {"near in height: up 60 first, then three steps", 100, 216, 300, 200,
         {"move 100,140", "move 150,140", "move 200,140", "move 250,140", "move 300,140", "move 300,130",
          "move 300,120", "move 300,110", "move 300,200"}},
        {"far in height: a step per 10 px", 100, 216, 120, 150,
         {"move 120,216", "move 120,206", "move 120,196", "move 120,186", "move 120,176", "move 120,166",
          "move 120,156", "move 120,150"}},
        {"below the target: the steps go down", 400, 100, 330, 140,
         {"move 350,100", "move 330,100", "move 330,110", "move 330,120", "move 330,130", "move 330,140"}},
    };
    enterMap(114);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        capture->sent.clear();
        seen = 0;
        requests.clear();
        const auto me = MovementTest::me(c.fromX, c.fromY);
        clock.advance(1000);
        const int64_t started = mSystem::currentTimeMs();
        me->lastStandTime = 0;
        runWalk([&](std::stop_token st) {
            platform::WorldGuard world;
            TileMap::stepWalkTo(c.x, c.y, st);
        });
        EXPECT_EQ(requests, c.moves);
        EXPECT_EQ(me->x, c.x);
        EXPECT_EQ(me->y, c.y);
        EXPECT_EQ(me->cxSend, c.x);
        EXPECT_EQ(me->cySend, c.y);
        EXPECT_GE(me->lastStandTime, started);
    }
}

}  // namespace
