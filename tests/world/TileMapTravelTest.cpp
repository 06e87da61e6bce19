// The route search over the map graph, the packing of route entries, the exit approach points and
// the staging heights of long maps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Mob.h"
#include "support/LogCapture.h"
#include "support/MovementFixture.h"
#include "world/TaskOrder.h"
#include "world/Waypoint.h"

namespace {

class TileMapTravelTest : public MovementTest {
protected:
    static void mob(int x, int y) { mapMob(1, x, y); }
};

constexpr int npc(int map, int npcId, int menu, int option) { return TileMap::routeEntry(map, npcId, menu, option); }

struct RouteCase {
    const char* name;
    int from, to, level;
    bool infoFlag1;
    int taskMap;  // the map of task order 0; -1 for none
    std::vector<int> route;
};

TEST_F(TileMapTravelTest, RoutesFollowTheGraphTheLevelRulesAndTheTransfers) {
    const std::vector<RouteCase> cases = {
        {"the current map", 2, 2, 1, false, -1, {2}},
        {"a plain exit", 2, 6, 1, false, -1, {2, 6}},
        {"village to village by NPC 8", 1, 27, 9, false, -1, {npc(1, 8, 1, 0), 27}},
        {"below level 9 the villages walk", 1, 27, 8, false, -1, {1, 2, 6, 21, 22, 23, 25, 26, 27}},
        {"level 5 with the flag cannot enter a village", 1, 27, 5, true, -1, {}},
        {"level 16 with the flag cannot enter 10", 9, 10, 16, true, -1, {}},
        {"level 20 ends with the NPC-7 transfer", 0, 10, 20, true, -1, {0, 27, 26, 25, 23, npc(22, 7, 1, 0), 10}},
        {"transfer village to 139", 10, 139, 1, false, -1, {npc(10, 5, 2, 0), 139}},
        {"main village to its NPC-0 maps", 72, 114, 1, false, -1, {npc(72, 0, 2, 4), 114}},
        {"main village to 98 through NPC 25", 27, 98, 1, false, -1, {npc(27, 25, 3, 0), 98}},
        {"main village to the task map", 1, 50, 1, false, 50, {npc(1, 25, 1, 3), 50}},
        {"a task map outside the graph is ignored", 1, 3, 1, false, 300, {1, 3}},
        {"a map no list names", 1, 74, 99, false, -1, {}},
        {"a map outside the graph", 1, 160, 99, false, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto me = Char::myChar();
        me->level = c.level;
        me->infoFlag1 = c.infoFlag1;
        me->vTaskOrder.clear();
        if (c.taskMap != -1) me->vTaskOrder.add(std::make_shared<TaskOrder>(0, 0, 1, "", "", 0, c.taskMap));
        TileMap::mapID = static_cast<short>(c.from);
        EXPECT_EQ(TileMap::findRoute(c.to), c.route);
    }
}

TEST_F(TileMapTravelTest, RouteEntriesPackTheNpcStep) {
    const int e = TileMap::routeEntry(27, 8, 1, 0);
    EXPECT_EQ(static_cast<unsigned>(e), 0x88100000u | 27u);
    EXPECT_EQ(TileMap::routeMap(e), 27);
    EXPECT_EQ(TileMap::routeNpc(e), 8);
    EXPECT_EQ(TileMap::routeMenu(e), 1);
    EXPECT_EQ(TileMap::routeOption(e), 0);
    const int full = TileMap::routeEntry(159, 127, 15, 15);
    EXPECT_EQ(static_cast<unsigned>(full), 0xFFFF0000u | 159u);
    EXPECT_EQ(TileMap::routeNpc(full), 127);
    EXPECT_EQ(TileMap::routeMenu(full), 15);
    EXPECT_EQ(TileMap::routeOption(full), 15);
}

TEST_F(TileMapTravelTest, TheCurrentMapIsReachedAtOnceWithoutMoving) {
    buildTileMap({"..........", "##########"});
    me(100, 24);
    TileMap::mapID = 2;
    EXPECT_TRUE(TileMap::travelToMap(2));
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_FALSE(TileMap::isTravelling);
    EXPECT_EQ(TileMap::travelTarget, 2);
}

TEST_F(TileMapTravelTest, AnUnreachableMapIsNoticed) {
    mResources::setLanguage(mResources::VIETNAMESE, false);
    me(100, 24);
    for (int target : {74, 79, -1, 160}) {
        SCOPED_TRACE(target);
        InfoMe::queue.clear();
        TileMap::mapID = 1;
        EXPECT_FALSE(TileMap::travelToMap(target));
        EXPECT_EQ(notices(), std::vector<std::string>{"Không thể chuyển map!"});
        EXPECT_EQ(TileMap::travelTarget, target);
    }
    // A map with no exits of its own.
    InfoMe::queue.clear();
    TileMap::mapID = 74;
    EXPECT_FALSE(TileMap::travelToMap(1));
    EXPECT_EQ(notices(), std::vector<std::string>{"Không thể chuyển map!"});
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(TileMapTravelTest, AnErrorEndsTheWalkInTheLog) {
    LogCapture log("travel-error");
    buildTileMap({"..........", "##########"});
    me(100, 24);
    TileMap::mapID = 2;
    TileMap::waypoints.clear();  // the map's contents named no exits
    EXPECT_FALSE(TileMap::travelToMap(6));
    EXPECT_FALSE(TileMap::isTravelling);
    EXPECT_TRUE(log.contains("TileMap.travelToMap: no exit 0")) << log.text();
    EXPECT_TRUE(capture->sent.empty());
}

struct ApproachCase {
    const char* name;
    int cellsWide, cellsHigh;
    Waypoint exit;
    int x, y;
};

TEST_F(TileMapTravelTest, ExitApproachPoints) {
    const std::vector<ApproachCase> cases = {
        // 960 x 240: a side exit ends above 216.
        {"left side", 40, 10, {0, 120, 24, 200}, 36, 200},
        {"right side", 40, 10, {936, 120, 960, 200}, 924, 200},
        {"top", 40, 10, {400, 0, 448, 24}, 424, 48},
        {"bottom", 40, 10, {400, 216, 448, 240}, 448, 192},
        {"side exit reaching the floor is a bottom exit", 40, 10, {936, 120, 960, 216}, 972, 168},
        // In the right half the test is minX against half the height (120 here), not the width.
        {"right half of a wide map", 40, 10, {130, 120, 600, 200}, 118, 200},
        // 240 x 960: the right-side test compares minX with half the height, so this one stays.
        {"right half, left of half the height", 10, 40, {130, 300, 150, 400}, 130, 300},
        {"right half, past half the height", 10, 40, {500, 300, 520, 400}, 488, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buildTileMap(std::vector<std::string>(static_cast<size_t>(c.cellsHigh), std::string(static_cast<size_t>(c.cellsWide), '.')));
        TileMap::waypoints.clear();
        TileMap::waypoints.add(std::make_shared<Waypoint>(c.exit));
        EXPECT_EQ(TileMap::waypointApproachPoint(0), (std::array<int, 2>{c.x, c.y}));
    }
    EXPECT_THROW(TileMap::waypointApproachPoint(1), std::out_of_range);
}

TEST_F(TileMapTravelTest, StagingHeights) {
    // Rows 0..9; a ledge at row 5 and the floor at row 9.
    buildTileMap({"..........", "..........", "..........", "..........", "..........",
                  "##########", "..........", "..........", "..........", "##########"});
    const int x = TileMapCells::x(4);
    TileMap::mapID = 2;
    // From row 8 (y0 192) upward in 17-px steps: 175, 158, 141 lies in row 5.
    EXPECT_EQ(TileMap::findStagingY(x, 200), 139);
    // A monster near the ledge: the search turns downward, 192 + 17 * 2 = 226 lies in the floor.
    mob(x + 80, 141 - 120);
    EXPECT_EQ(TileMap::findStagingY(x, 200), 224);
    // On map 7 the downward steps are 2 px: the first is 216, the floor's top.
    TileMap::mapID = 7;
    EXPECT_EQ(TileMap::findStagingY(x, 200), 214);
    GameScr::mobs.clear();
    mob(x - 81, 141);  // just out of reach horizontally
    TileMap::mapID = 2;
    EXPECT_EQ(TileMap::findStagingY(x, 200), 139);

    // No surface at all: the first free cell upward, which is y0 itself unless a monster is near.
    buildTileMap({"..........", "..........", "..........", "..........", ".........."});
    GameScr::mobs.clear();
    EXPECT_EQ(TileMap::findStagingY(x, 100), 96);
    mob(x, 96 + 120);  // just near enough to 96, not to 96 - 17
    EXPECT_EQ(TileMap::findStagingY(x, 100), 79);
}

TEST_F(TileMapTravelTest, MonstersNearAndAhead) {
    buildTileMap({"..........", "##########"});
    me(100, 24);
    EXPECT_TRUE(TileMap::isClearOfMonsters(100, 24));
    EXPECT_FALSE(TileMap::isMonsterNearAhead());
    mob(180, 144);  // 80 and 120 away: still near
    EXPECT_FALSE(TileMap::isClearOfMonsters(100, 24));
    EXPECT_TRUE(TileMap::isClearOfMonsters(99, 24));
    EXPECT_TRUE(TileMap::isClearOfMonsters(100, 23));
    GameScr::mobs.clear();
    mob(199, 24);  // 99 px away at the same height
    EXPECT_TRUE(TileMap::isMonsterNearAhead());
    GameScr::mobs.clear();
    mob(200, 24);
    EXPECT_FALSE(TileMap::isMonsterNearAhead());
    GameScr::mobs.clear();
    mob(150, 23);  // above the character
    EXPECT_FALSE(TileMap::isMonsterNearAhead());
}

}  // namespace
