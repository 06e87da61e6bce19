/*
 * Checks what the per-update logic of characters leaves behind: movement, death, riding, exits,
 * pets, pressed grass, teleports and mount frames. A typical test draws a map from strings with
 * buildTileMap, places a character with me or other, sets a few fields, calls run and compares
 * positions, statuses, sent commands or spawned effects. The map, the own character, GameScr, the
 * tick and the settings are static and shared, so the map is built before the character, and loops
 * that run several cases reset what the previous one left. Expected numbers are exact pixels, so a
 * change to a speed, an order of steps or a limit in the update shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/MovePoint.h"
#include "actors/Mob.h"
#include "actors/NClass.h"
#include "actors/SkillPaint.h"
#include "framework/GameCanvas.h"
#include "support/MovementFixture.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/Waypoint.h"

namespace {

using Rows = std::vector<std::string>;

// A string is one row of 24 px cells, so row 2 starts at y 48 and a character standing on this
// floor has y 48. '#' is ground, '^' a ceiling, ']' and '[' walls, '~' water, 'x' a deadly cell
// and ',' grass; '.' is air.
const Rows kFloor = {"......", "......", "######"};
const Rows kLedge = {"......", "......", "##....", "######"};
const Rows kCeiling = {"......", "..^...", "......", "......", "######"};
const Rows kWalls = {".]....[.", ".]....[.", ".]....[.", "########"};
const Rows kPool = {"......", "......", "~~~~~~", "~~~~~~", "######"};
const Rows kDeadlyPool = {"......", "~~~~~~", "xxxxxx", "######"};
const Rows kBottomless = {"......", "~~~~~~", "~~~~~~"};
const Rows kTallAir = {"......", "......", "......", "......", "......", "......",
                       "......", "......", "......", "......", "######"};

class CharUpdateTest : public MovementTest {};

// Each scenario builds its map, makes its character, runs its updates and checks the result.
TEST_F(CharUpdateTest, MovementScenarios) {
    // make runs after the map is built, and check receives the character once the given number of
    // updates has passed. With updates at 0 the check drives the character itself, which suits
    // scenarios that wait for a status instead of a fixed count.
    struct Scenario {
        const char* name;
        Rows rows;
        std::function<std::shared_ptr<Char>()> make;
        int updates;
        std::function<void(Char&)> check;
    };
    const Scenario scenarios[] = {
        {"a fall onto a tile boundary: the own character stands", kFloor,
         [] { return me(60, 48, Char::STATUS_FALL); }, 1,
         [](Char& c) {
             EXPECT_EQ(c.status, Char::STATUS_STAND);
             EXPECT_EQ(c.y, 48);
         }},
        {"a fall onto a tile boundary: another character idles in pose 0", kFloor,
         [] { return other(60, 48, Char::STATUS_FALL); }, 1,
         [](Char& c) {
             EXPECT_EQ(c.status, Char::STATUS_IDLE);
             EXPECT_EQ(c.pose, 0);
             EXPECT_EQ(c.y, 48);
         }},
        {"a fall from the air lands on the ground below", kFloor,
         [] { return me(60, 10, Char::STATUS_FALL); }, 9,
         [](Char& c) {
             EXPECT_EQ(c.status, Char::STATUS_STAND);
             EXPECT_EQ(c.y, 48);
             EXPECT_EQ(c.vy, 0);
         }},
        {"the own character running off a ledge falls", kLedge,
         [] {
             auto c = me(40, 48, Char::STATUS_RUN);
             c->vx = 5;
             return c;
         },
         2,
         [](Char& c) {
             EXPECT_EQ(c.status, Char::STATUS_FALL);
             // The speed drops by one per update: 40 + 5 + 4 = 49, with 3 left. The upper ground
             // covers columns 0 and 1, x 0 to 47, so 49 is the first position without ground under
             // it.
             EXPECT_EQ(c.x, 49);
             EXPECT_EQ(c.vx, 3);
             EXPECT_EQ(c.pose, 7);
         }},
        {"a jump under a ceiling cell falls back before its top", kCeiling,
         [] {
             auto c = me(60, 96, Char::STATUS_JUMP);
             c->vy = -10;
             return c;
         },
         2,
         [](Char& c) {
             EXPECT_EQ(c.status, Char::STATUS_FALL);
             // The two upward moves are 10 and 9 px: 96 - 10 - 9 = 77. The jump would otherwise go
             // on rising, so the fall at this height with vy 1 comes from the ceiling cell and not
             // from a spent jump.
             EXPECT_EQ(c.y, 77);
             EXPECT_EQ(c.vy, 1);
             EXPECT_GT(runUntilStatus(c, {Char::STATUS_STAND}), 0);
             EXPECT_EQ(c.y, 96);
         }},
        {"another character's jump under a ceiling cell idles", kCeiling,
         [] {
             auto c = other(60, 96, Char::STATUS_JUMP);
             c->vy = -10;
             return c;
         },
         2, [](Char& c) { EXPECT_EQ(c.status, Char::STATUS_IDLE); }},
        {"a fall facing left within 12 px of a wall's column is pushed out", kWalls,
         [] {
             // The wall is felt 12 px ahead of the character. Here 40 - 12 = 28 lies in the wall's
             // column, x 24 to 47, and the character ends at 59, 11 px right of the column's edge
             // at 48.
             auto c = other(40, 29, Char::STATUS_FALL);
             c->dir = -1;
             return c;
         },
         1, [](Char& c) { EXPECT_EQ(c.x, 59); }},
        {"a fall facing left at the wall column's edge stays", kWalls,
         [] {
             // One step past the limit: 35 - 12 = 23 falls in column 0, which is air, so nothing
             // is pushed even though x 35 itself is inside the wall's column.
             auto c = other(35, 29, Char::STATUS_FALL);
             c->dir = -1;
             return c;
         },
         1, [](Char& c) { EXPECT_EQ(c.x, 35); }},
        {"a fall facing right into a wall is pushed back", kWalls,
         [] { return other(140, 29, Char::STATUS_FALL); }, 1,
         [](Char& c) {
             // The mirror of the push to the right: the wall's column starts at x 144, and 133 is
             // 11 px left of it. The sideways speed is cleared as well.
             EXPECT_EQ(c.x, 133);
             EXPECT_EQ(c.vx, 0);
         }},
        {"a fast fall into water swims", kPool,
         [] {
             auto c = me(60, 40, Char::STATUS_FALL);
             c->vy = 7;
             return c;
         },
         3,
         [](Char& c) {
             EXPECT_EQ(c.status, Char::STATUS_SWIM);
             EXPECT_EQ(c.y, 60);
             EXPECT_EQ(c.vx, 2);
             EXPECT_EQ(c.vy, 2);
         }},
        {"the swim slows to a sink, which lands on the bottom", kPool,
         [] {
             auto c = me(60, 40, Char::STATUS_FALL);
             c->vy = 7;
             // The flag is static, so it is lowered here; otherwise a value left from earlier
             // could make the check for no position report fail.
             Char::sendPosNeeded = false;
             return c;
         },
         5,
         [this](Char& c) {
             EXPECT_EQ(c.status, Char::STATUS_SINK);
             // The swim begins with vx 2 and slows by one per update: 60 + 2 + 1 = 63. With no
             // sideways speed left the swim turns into a sink.
             EXPECT_EQ(c.x, 63);
             EXPECT_FALSE(Char::sendPosNeeded);  // less than 250 ms since the last warp
             EXPECT_GT(runUntilStatus(c, {Char::STATUS_STAND}), 0);
             EXPECT_EQ(c.y, 96);
             c.status = Char::STATUS_SWIM;  // a second swim, 250 ms after the warp
             c.y = 60;
             // A speed of 1 is used up by a single update, so the one run below is enough to end
             // this swim, and y 60 puts the character back in the water, which covers y 48 to 95.
             c.vx = 1;
             clock.advance(250);
             run(c);
             EXPECT_EQ(c.status, Char::STATUS_SINK);
             EXPECT_TRUE(Char::sendPosNeeded);
         }},
        {"a sink into a deadly cell dies; the flight lies at the death point and closes the panels", kDeadlyPool,
         [] {
             auto c = me(60, 40, Char::STATUS_SINK);
             c->vy = 1;
             // The death point is set by hand because the sink kills the character without a
             // startDie call that would supply one. The flight then has to end at exactly this
             // point.
             c->dieTargetX = 100;
             c->dieTargetY = 30;
             GameScr::getInstance();
             GameScr::isTradeOpen = true;
             return c;
         },
         0,
         [this](Char& c) {
             EXPECT_GT(runUntilStatus(c, {Char::STATUS_DYING}), 0);
             EXPECT_EQ(c.hp, 0);
             // The panel stays open while the character is still flying. Closing it and sending
             // the cancel command belong to the end of the flight, as the checks after the DEAD
             // status show.
             EXPECT_TRUE(GameScr::isTradeOpen);
             EXPECT_GT(runUntilStatus(c, {Char::STATUS_DEAD}), 0);
             EXPECT_EQ(c.x, 100);
             EXPECT_EQ(c.y, 30);
             // ASSERT returns from this lambda alone, so a null paint skips the checks below it
             // while the scenario loop still goes on to reset the shared state.
             ASSERT_NE(c.effectPaint1, nullptr);
             EXPECT_EQ(c.effectPaint1->id, 60);
             EXPECT_FALSE(GameScr::isTradeOpen);
             EXPECT_EQ(capture->commands(), (std::vector<int>{Cmd::TRADE_CANCEL}));
         }},
        {"a sink below the map dies", kBottomless,
         [] {
             auto c = me(60, 50, Char::STATUS_SINK);
             c->vy = 5;
             return c;
         },
         0,
         [](Char& c) {
             EXPECT_GT(runUntilStatus(c, {Char::STATUS_DYING}), 0);
             EXPECT_EQ(c.hp, 0);
             // The map has three rows, so its lower edge is at 3 * 24 = 72. There is no ground to
             // land on, and the character dies once it has sunk past that edge.
             EXPECT_GE(c.y, 72);
         }},
        {"another character's flight ends lying without closing the own panels", kFloor,
         [] {
             auto c = other(60, 48, Char::STATUS_STAND);
             c->startDie(90, 48);
             GameScr::getInstance();
             // The trade flag belongs to the own player's screen. It is raised here to show that
             // someone else's death leaves it alone, unlike the own death in the deadly pool.
             GameScr::isTradeOpen = true;
             return c;
         },
         0,
         [](Char& c) {
             EXPECT_GT(runUntilStatus(c, {Char::STATUS_DEAD}), 0);
             EXPECT_EQ(c.x, 90);
             EXPECT_TRUE(GameScr::isTradeOpen);
         }},
        {"a glide keeps its fall speed capped at 3", kTallAir,
         [] {
             auto c = me(60, 10, Char::STATUS_GLIDE);
             c->vy = 25;
             return c;
         },
         0,
         [](Char& c) {
             run(c);
             // The first update still moves by the full starting speed, 10 + 25 = 35; the cap
             // applies to the speed kept for later updates.
             EXPECT_EQ(c.y, 35);
             // The bound of 200 keeps a glide that does not land from looping forever. From y 35
             // to the ground at 240 takes about 205 / 3, or 69 updates, so there is ample room.
             for (int i = 0; i < 200 && c.vy != 0; ++i) {
                 const int before = c.y;
                 run(c);
                 EXPECT_LE(c.vy, 3) << "update " << i;
                 if (c.vy != 0) {
                     EXPECT_LE(c.y - before, 3) << "update " << i;  // the landing snaps onto the cell
                 }
             }
             EXPECT_EQ(c.vy, 0);
             EXPECT_EQ(c.y, 240);
             // Landing clears the speed but does not end the glide, unlike a fall, which changes
             // to standing.
             EXPECT_EQ(c.status, Char::STATUS_GLIDE);
         }},
    };
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s.name);
        buildTileMap(s.rows);
        // Commands gathered by an earlier scenario would otherwise be counted in the exact
        // comparison of this one.
        capture->sent.clear();
        auto c = s.make();
        run(*c, s.updates);
        s.check(*c);
        // The scenarios share a single test body, so no fixture setup runs between them. The own
        // character, the screen instance and the trade flag are static and have to be reset here,
        // or the next scenario would start with them.
        Char::clearMyChar();
        GameScr::clearInstance();
        GameScr::isTradeOpen = false;
    }
}

TEST_F(CharUpdateTest, WaterHalvesTheRunSpeed) {
    for (bool wet : {false, true}) {
        // The water sits in row 1, y 24 to 47, directly above the ground the character stands on
        // at y 48. The run speed of 6 then moves it 3 px, from 40 to 43, instead of 6.
        buildTileMap({"......", wet ? "~~~~~~" : "......", "######"});
        auto c = other(40, 48, Char::STATUS_RUN);
        c->vx = 6;
        c->status = Char::STATUS_RUN;
        run(*c);
        EXPECT_EQ(c->x, wet ? 43 : 46) << wet;
    }
}

TEST_F(CharUpdateTest, TheDyingFlightRisesNineToThreePixelsFirst) {
    buildTileMap(kFloor);
    auto c = other(20, 48);
    c->startDie(130, 48);
    // startDie takes effect at once: health and status change before any update has run. queueDie,
    // tested next, waits for the following update.
    EXPECT_EQ(c->hp, 0);
    EXPECT_EQ(c->status, Char::STATUS_DYING);
    std::vector<int> rises;
    for (int i = 0; i < 7; ++i) {
        const int before = c->y;
        run(*c);
        rises.push_back(before - c->y);
    }
    EXPECT_EQ(rises, (std::vector<int>{9, 8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(c->pose, 21);
    const int before = c->y;
    run(*c);
    // The seven rises add up to 42, so the flight is at y 6 by now. The next update covers a
    // quarter of the way down, (48 - 6) / 4 = 10 in whole pixels.
    EXPECT_EQ(c->y - before, (48 - before) / 4);  // then it closes in on the death point
}

TEST_F(CharUpdateTest, AQueuedDeathStartsTheFlightOnTheNextUpdate) {
    buildTileMap(kFloor);
    auto c = me(60, 48);
    auto partner = other(30, 48);
    // The partner has to be in charsInMap for the update to find it. When the own flight starts,
    // its testCharId2 goes from 7 to -9999.
    partner->testCharId2 = 7;
    GameScr::charsInMap.add(partner);
    c->queueDie(100, 48);
    EXPECT_EQ(c->status, Char::STATUS_STAND);
    run(*c);
    EXPECT_EQ(c->status, Char::STATUS_DYING);
    EXPECT_EQ(c->dieTargetX, 100);
    // The queued point is copied to the flight's target and then cleared to 0, so the same death
    // is not started again by a later update.
    EXPECT_EQ(c->dieX, 0);
    EXPECT_EQ(c->dieY, 0);
    EXPECT_TRUE(Char::isWaitMapChange);
    EXPECT_EQ(partner->testCharId2, -9999);
}

TEST_F(CharUpdateTest, DuelResultMarksCountDownOnEvenTicks) {
    buildTileMap(kFloor);
    // The start values fall in three separate bands, and a countdown jumps to 0 at the end of its
    // own band instead of running on into the next: 89 has 61 as its last value, 59 has 31 and 29
    // has 1.
    struct Case { sbyte start; int lastBeforeZero; };
    for (const Case& k : {Case{89, 61}, Case{59, 31}, Case{29, 1}}) {
        auto c = other(60, 48);
        c->duelResultMark = k.start;
        int previous = k.start;
        for (int i = 0; i < 200 && c->duelResultMark != 0; ++i) {
            // Stored before the update, so when the loop ends it holds the last value other than
            // 0. It also serves as the expected value on odd ticks, when the mark must not move.
            previous = c->duelResultMark;
            run(*c);
            if (GameCanvas::gameTick % 2 != 0) {
                EXPECT_EQ(c->duelResultMark, previous) << "odd tick";
            }
        }
        EXPECT_EQ(c->duelResultMark, 0) << int(k.start);
        EXPECT_EQ(previous, k.lastBeforeZero) << int(k.start);
    }
}

class RidingTest : public MovementTest {
protected:
    // Builds a mount item that carries a single option with template id 66. The update reads that
    // option's param into mountOption66, and 500 is the value that lets a kind B mount be ridden.
    // The options list has to be assigned before anything is added to it.
    static ItemPtr mount(short templateId, int option66) {
        auto item = std::make_shared<Item>();
        item->template_ = std::make_shared<ItemTemplate>(templateId, static_cast<sbyte>(33));
        ItemOption option;
        option.template_ = std::make_shared<ItemOptionTemplate>();
        option.template_->id = 66;
        option.param = option66;
        item->options = MyVector<ItemOption>();
        item->options->add(option);
        return item;
    }
};

TEST_F(RidingTest, StandingStillSevenSecondsStartsRidingBAndParksRidingA) {
    buildTileMap(kFloor);
    // The two limits are tested from both sides. Standing for 7001 ms is enough and 7000 is not,
    // so the comparison is strict; an option of 500 is enough and 499 is not, so that one is
    // inclusive. Once the time is up, riding A gives way to isRidingAOff, while riding B starts
    // with effect 60.
    struct Case { const char* name; bool own; short mount; int option; int64_t stoodMs; bool ridingA; bool wantB;
                  bool wantA, wantAOff; };
    const Case cases[] = {
        {"own, kind B, 500", true, 443, 500, 7001, false, true, false, false},
        {"other, kind B, 500", false, 523, 500, 7001, false, true, false, false},
        {"own, kind B, 499", true, 443, 499, 7001, false, false, false, false},
        {"own, kind B, only 7000 ms", true, 443, 500, 7000, false, false, false, false},
        {"own, kind A riding", true, 485, 0, 7001, true, false, false, true},
        {"other, kind A riding", false, 524, 0, 7001, true, false, false, true},
        {"own, kind A, only 7000 ms", true, 485, 0, 7000, true, false, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The effect list is shared by the cases, and the check below compares it as a whole, so
        // effects from the previous case must go first.
        Effect2::effectList.clear();
        auto c = k.own ? me(60, 48) : other(60, 48);
        c->arrItemMounts[4] = mount(k.mount, k.option);
        c->isRidingA = k.ridingA;
        c->lastStandTime = clock.wallMs() - k.stoodMs;
        run(*c);
        EXPECT_EQ(c->isRidingB, k.wantB);
        EXPECT_EQ(c->isRidingA, k.wantA);
        EXPECT_EQ(c->isRidingAOff, k.wantAOff);
        EXPECT_EQ(c->mountOption66, k.option);
        EXPECT_EQ(serverEffects(), k.wantB ? std::vector<int>{60} : std::vector<int>{});
        Char::clearMyChar();
    }
}

TEST_F(RidingTest, RidingBEndsWhenTheMountLosesItsOption) {
    buildTileMap(kFloor);
    auto c = other(60, 48);
    // An option of 100 is below the 500 that riding B needs. The ride ends on the very next
    // update, with no standing time involved.
    c->arrItemMounts[4] = mount(443, 100);
    c->isRidingB = true;
    run(*c);
    EXPECT_FALSE(c->isRidingB);
}

TEST_F(CharUpdateTest, TheOwnCharacterLeavesThroughAnExitOnce) {
    buildTileMap(kFloor);
    TileMap::waypoints.add(std::make_shared<Waypoint>(100, 0, 130, 48));
    // The character starts on the waypoint's corner, x 100 and y 48, which counts as inside, so
    // the exit applies on the first update.
    auto c = me(100, 48, Char::STATUS_RUN);
    c->vx = 5;
    // All keys are held down beforehand so that the counts of 0 below prove the exit released
    // them; a key still held would carry over into the next map.
    GameCanvas::keysHeld.fill(true);
    GameCanvas::keysPressed.fill(true);
    run(*c);
    EXPECT_EQ(capture->commands(), (std::vector<int>{Cmd::MAP_CHANGE}));
    EXPECT_TRUE(Char::isChangingMap && Char::isWaitMapChange && Char::sendPosNeeded);
    EXPECT_EQ(std::count(GameCanvas::keysHeld.begin(), GameCanvas::keysHeld.end(), true), 0);
    EXPECT_EQ(std::count(GameCanvas::keysPressed.begin(), GameCanvas::keysPressed.end(), true), 0);
    EXPECT_EQ(c->x, 100);  // the update ended before the run step
    // The character is still inside the waypoint during these updates. The lack of a second
    // MAP_CHANGE shows that the exit is not taken again while a map change is pending.
    run(*c, 3);
    // The exit asked for a position report, which the next update sends.
    EXPECT_EQ(capture->commands(), (std::vector<int>{Cmd::MAP_CHANGE, Cmd::PLAYER_MOVE}));
}

TEST_F(CharUpdateTest, WaypointEdgesAreInside) {
    buildTileMap(kFloor);
    TileMap::waypoints.add(std::make_shared<Waypoint>(10, 20, 30, 40));
    // An empty entry must be skipped, not read. The points outside the first waypoint reach it,
    // since the search goes on past the first entry.
    TileMap::waypoints.add(nullptr);
    Char c;
    const std::pair<std::pair<int, int>, bool> cases[] = {
        {{10, 20}, true}, {{30, 40}, true}, {{20, 30}, true}, {{9, 30}, false}, {{31, 30}, false},
        {{20, 19}, false}, {{20, 41}, false},
    };
    for (const auto& [point, inside] : cases) {
        c.x = point.first;
        c.y = point.second;
        EXPECT_EQ(c.isInWaypoint(), inside) << point.first << "," << point.second;
    }
}

TEST_F(CharUpdateTest, TheOwnCharacterWalksToAPointAndStopsWithinTenPixels) {
    buildTileMap({"............", "............", "############"});
    auto c = me(40, 48);
    c->speed = 4;
    c->currentMovePoint = std::make_shared<MovePoint>(100, 48);
    run(*c);
    EXPECT_EQ(c->status, Char::STATUS_RUN);
    EXPECT_EQ(c->dir, 1);
    // Steps of 4 from x 40 give 88, still 12 px away, and then 92, which is within 10 px. The
    // bound of 40 updates stops the loop if the walk does not end.
    for (int i = 0; i < 40 && c->currentMovePoint; ++i) run(*c);
    EXPECT_EQ(c->currentMovePoint, nullptr);
    EXPECT_GE(c->x, 90);
    EXPECT_LE(c->x, 100);
}

// Each update of a walk moves the own character by its whole speed, whichever way it goes;
// the walk ends once it is 10 px from the point (202 - 4 * 23 lands on that bound).
TEST_F(CharUpdateTest, TheOwnWalkMovesByTheSpeedEachUpdateBothWays) {
    struct Case { const char* name; bool ridingA; int fakeSpeed; int step; };
    const Case cases[] = {
        {"its own speed", false, 0, 4},
        {"riding A: two more", true, 0, 6},
        {"the automation's fixed speed", false, 9, 9},
    };
    for (const auto& k : cases) {
        for (int dir : {-1, 1}) {
            SCOPED_TRACE(std::string(k.name) + (dir < 0 ? ", left" : ", right"));
            buildTileMap({"............", "............", "############"});
            // Both directions cover 102 px and stay clear of the borders of the 288 px wide map,
            // so the same number of steps is expected each way.
            const int start = dir < 0 ? 202 : 86, target = dir < 0 ? 100 : 188;
            auto c = me(start, 48);
            c->speed = 4;
            // The character starts out facing away from the point, so the update has to turn it
            // before it walks.
            c->dir = -dir;
            c->isRidingA = k.ridingA;
            Code::fakeSpeedOn = k.fakeSpeed != 0;
            Code::fakeSpeed = k.fakeSpeed;
            c->currentMovePoint = std::make_shared<MovePoint>(target, 48);
            std::vector<int> want, got;
            // Multiplying by dir gives a positive distance in both directions. For a step of 4 the
            // distance is 10 after 23 steps, which ends the walk; a step of 6 ends at 6 px after
            // 16 steps, and a step of 9 at 3 px after 11.
            for (int x = start; dir * (target - x) > 10; x += dir * k.step) want.push_back(x + dir * k.step);
            while (c->currentMovePoint && got.size() < 60) {
                run(*c);
                if (c->currentMovePoint) {
                    EXPECT_EQ(c->dir, dir);
                    EXPECT_EQ(c->status, Char::STATUS_RUN);
                }
                got.push_back(c->x);
            }
            got.pop_back();  // the update that ends the walk coasts on
            EXPECT_EQ(got, want);
            if (k.step == 4) {
                EXPECT_EQ(want.back(), target - dir * 10);
            }
            // The automation's speed is static and would override the speed of the following cases
            // and tests.
            Code::fakeSpeedOn = false;
            Char::clearMyChar();
        }
    }
}

// A jump or a fall ends still: the update that lands moves x by vx once more, then puts the
// character on the ground row with no speed left.
TEST_F(CharUpdateTest, ALandingLeavesNoSpeed) {
    struct Case { const char* name; bool own; int status, y, vx, vy; int wantStatus; };
    const Case cases[] = {
        {"the own side jump", true, Char::STATUS_JUMP, 48, 4, -10, Char::STATUS_STAND},
        {"the own jump to the left", true, Char::STATUS_JUMP, 48, -4, -8, Char::STATUS_STAND},
        {"the own fall from the air", true, Char::STATUS_FALL, 10, 3, 0, Char::STATUS_STAND},
        {"another character's fall", false, Char::STATUS_FALL, 10, 3, 0, Char::STATUS_IDLE},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        buildTileMap({"............", "............", "############"});
        auto c = k.own ? me(140, k.y, k.status) : other(140, k.y, k.status);
        c->dir = k.vx > 0 ? 1 : -1;
        c->vx = k.vx;
        c->vy = k.vy;
        int updates = 0, xBefore = c->x;
        // A jump passes through a fall before it lands, so both statuses keep the loop going.
        // xBefore is renewed before each update and therefore ends as the position just before the
        // landing one.
        while ((c->status == Char::STATUS_JUMP || c->status == Char::STATUS_FALL) && ++updates <= 100) {
            xBefore = c->x;
            run(*c);
        }
        EXPECT_EQ(c->status, k.wantStatus);
        EXPECT_EQ(c->x, xBefore + k.vx) << "after " << updates << " updates";
        EXPECT_EQ(c->y, 48);
        EXPECT_EQ(c->vx, 0);
        EXPECT_EQ(c->vy, 0);
        EXPECT_EQ(c->frameCount, 0);
        // The jump's roll is kept in dieTargetX, the same field that holds the death point during
        // a dying flight, so a landing has to leave it at 0.
        EXPECT_EQ(c->dieTargetX, 0) << "no roll left";
        EXPECT_EQ(c->jumpTopY, 0);
        Char::clearMyChar();
    }
}

TEST_F(CharUpdateTest, OwnXStaysInsideTheMap) {
    buildTileMap(kFloor);  // 144 px wide
    auto c = me(5, 48);
    c->vx = -3;
    c->status = Char::STATUS_IDLE;
    run(*c);
    // The own x is held 10 px inside both borders: 5 is raised to 10, and 140 is cut to 144 - 10 =
    // 134. Running into the border also clears the speed.
    EXPECT_EQ(c->x, 10);
    EXPECT_EQ(c->vx, 0);
    c->x = 140;
    run(*c);
    EXPECT_EQ(c->x, 134);
}

TEST_F(CharUpdateTest, RegenerationAndTheCameraTarget) {
    buildTileMap(kFloor);
    auto c = other(60, 48);
    c->hp = 50;
    c->mp = 10;
    c->maxMp = 100;
    c->hpRegen = 30;
    c->mpRegen = 200;
    GameCanvas::isTick7800ms = true;
    run(*c);
    EXPECT_EQ(c->hp, 80);
    EXPECT_EQ(c->mp, 100);  // cut to maxMp
    c->hp = 0;
    run(*c);
    EXPECT_EQ(c->hp, 0);  // the dead do not regenerate
    GameScr::halfViewWidth = 100;
    GameScr::cameraLeadX = 30;
    GameScr::cameraAnchorY = 40;
    c->camFollow = true;
    // The camera leads in the direction the character faces, so facing left subtracts the 30 px
    // lead: 60 - 30 - 100 = -70. The target may be negative at this point.
    c->dir = -1;
    run(*c);
    EXPECT_EQ(GameScr::cameraTargetX, 60 - 30 - 100);
    EXPECT_EQ(GameScr::cameraTargetY, 48 - 40);
}

}  // namespace

namespace {

class PetTest : public MovementTest {
protected:
    static std::shared_ptr<Mob> pet(int templateId, int x, int y, int status = Mob::STATUS_STAND) {
        return std::make_shared<Mob>(-1, false, false, false, false, false, templateId, 0, 10, 1, 10,
                                     static_cast<short>(x), static_cast<short>(y), static_cast<sbyte>(status), 0,
                                     false, false);
    }
};

TEST_F(PetTest, PetsWalkBehindOrHoverBesideTheirOwner) {
    buildTileMap(kFloor);
    struct Case { const char* name; int templateId; int x, y, status; int wantX, wantY; };
    // The owner stands at 100, 48. A walking pet aims for 80, 28, and from far away covers a tenth
    // of the way in x, 300 + (80 - 300) / 10 = 278, while its y is set at once. A hovering pet
    // aims for 118, -12 and moves by tenths in both directions: 400 - 28 = 372 and 300 - 31 = 269.
    const Case cases[] = {
        {"walking, near: beside the target", 5, 90, 0, Mob::STATUS_STAND, 80, 28},
        {"walking, far: a tenth of the way", 5, 300, 0, Mob::STATUS_STAND, 278, 28},
        {"attacking: left alone", 5, 300, 0, Mob::STATUS_ATTACK, 300, 0},
        {"hovering, far: a tenth of the way", 70, 400, 300, Mob::STATUS_STAND, 400 + (118 - 400) / 10,
         300 + (-12 - 300) / 10},
        {"hovering, near: stays", 122, 110, 0, Mob::STATUS_STAND, 110, 0},
        {"from template 236: hovering or not, no tenth moves", 240, 300, 0, Mob::STATUS_STAND, 278, 28},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto owner = other(100, 48);
        owner->mobMe = pet(k.templateId, k.x, k.y, k.status);
        // The hover target shifts with the tick, and run advances the tick, so it is set again for
        // each case to keep the expected numbers the same.
        GameCanvas::gameTick = 5;  // the update runs at tick 6: the hover target is x + 18
        run(*owner);
        EXPECT_EQ(owner->mobMe->x, k.wantX);
        EXPECT_EQ(owner->mobMe->y, k.wantY);
    }
}

TEST_F(PetTest, TheSecondPetKnowsItsOwnerAndAPetWithoutItsItemGoes) {
    buildTileMap(kFloor);
    auto owner = other(100, 48);
    owner->mobMe2 = pet(5, 300, 0);
    run(*owner);
    // The update itself fills in the pet's owner; the test does not set it. The link is weak, so
    // owner and pet do not keep each other alive.
    EXPECT_EQ(owner->mobMe2->owner.lock(), owner);
    EXPECT_EQ(owner->mobMe2->x, 278);
    owner->mobMe = pet(5, 90, 0);
    // The pet cases above leave arrItemBody as it was made and the pet stays. Here the array is
    // long enough to have a slot 10, and that slot being empty is what removes the pet.
    owner->arrItemBody = ItemArray(32);  // slot 10 empty
    run(*owner);
    EXPECT_EQ(owner->mobMe, nullptr);
}

}  // namespace

namespace {

class GrassTest : public MovementTest {};

TEST_F(GrassTest, StandingOnGrassPressesItAndTheNeighbourSpringsBack) {
    buildTileMap({"......", "......", ",,,,,,"});
    // Pressed grass marks two cells of the column: y 49 reads the grass cell itself and y 46 the
    // cell above it. Both must carry the flag.
    const auto pressed = [](int column) {
        return TileMap::tileTypeAt(TileMapCells::x(column), 49, TileMap::T_FLAG512) &&
               TileMap::tileTypeAt(TileMapCells::x(column), 46, TileMap::T_FLAG512);
    };
    auto c = other(TileMapCells::x(2), 48, Char::STATUS_STAND);
    run(*c);
    EXPECT_FALSE(pressed(2));  // zoom level 1 draws no pressed grass
    mGraphics::zoomLevel = 2;
    run(*c);
    EXPECT_TRUE(pressed(2));
    c->x = TileMapCells::x(3);
    run(*c);
    EXPECT_TRUE(pressed(3));
    EXPECT_FALSE(pressed(2));
    // With low graphics the update neither presses the new cell nor releases the old one, so
    // column 3 stays pressed after the character has moved on to column 4.
    GameCanvas::lowGraphics = true;
    c->x = TileMapCells::x(4);
    run(*c);
    GameCanvas::lowGraphics = false;
    EXPECT_FALSE(pressed(4));
    EXPECT_TRUE(pressed(3));
    // x 5 lies in column 0, so the neighbour to release would be column -1, outside the map's
    // data.
    c->x = 5;  // the column left of the map is not read
    EXPECT_NO_THROW(run(*c));
}

// The server may place a character beside or below the map's cells: it stands there and the
// update goes on, with no cell of the map read or marked for it.
TEST_F(GrassTest, ACharacterOutsideTheMapsCellsStandsThereAndLeavesTheMapAlone) {
    buildTileMap({"......", "......", ",,,,,,"});
    mGraphics::zoomLevel = 2;
    // Taken before any update and compared after the four placements, so a mark made for one of
    // them would show as a difference.
    const auto types = TileMap::tileTypes;
    const struct {
        const char* where;
        int x, y;
    } cases[] = {{"below", TileMapCells::x(2), 200}, {"right", TileMapCells::x(8), 48}, {"left", -30, 48},
                 {"above", TileMapCells::x(2), -10}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.where);
        auto c = other(k.x, k.y, Char::STATUS_STAND);
        EXPECT_NO_THROW(run(*c, 3));
        EXPECT_EQ(c->x, k.x);
        EXPECT_EQ(c->y, k.y);
        EXPECT_EQ(c->groundSnapCount, 0);
    }
    EXPECT_EQ(TileMap::tileTypes, types);
}

}  // namespace

namespace {

class TeleportAndArcTest : public MovementTest {};

TEST_F(TeleportAndArcTest, ATeleportWaitsTenUpdatesThenMovesWithTheSkillPaint) {
    buildTileMap(kFloor);
    for (int i = 0; i < 40; ++i) {
        auto p = std::make_shared<SkillPaint>();
        // The id equals the position in the list, so finding id 38 below means that entry 38 was
        // used. The list must be longer than 38 for that entry to exist.
        p->id = i;
        GameScr::skillPaints.add(p);
    }
    auto c = me(60, 48);
    c->teleport = std::array<short, 3>{0, 100, 20};
    // The ten waiting updates show effect 60 once at the old place. The eleventh moves the
    // character to 100, 20 and shows it a second time.
    run(*c, 10);
    EXPECT_EQ(c->x, 60);
    EXPECT_EQ(serverEffects(), (std::vector<int>{60}));
    run(*c);
    EXPECT_EQ(c->x, 100);
    EXPECT_EQ(c->y, 20);
    EXPECT_FALSE(c->teleport.has_value());
    EXPECT_EQ(c->status, Char::STATUS_FALL);  // no ground at the new point
    ASSERT_NE(c->skillPaint, nullptr);
    EXPECT_EQ(c->skillPaint->id, 38);
    EXPECT_EQ(c->skillPaintVariant, 1);  // the in-air frames
    EXPECT_EQ(serverEffects(), (std::vector<int>{60, 60}));
}

TEST_F(TeleportAndArcTest, TheArcRollsAndEndsIdleTurningTheNextStepIntoAFall) {
    buildTileMap(kFloor);
    auto c = other(60, 30, Char::STATUS_ARC);
    // The rise loses one pixel per update: 3 + 2 + 1 lifts y from 30 to 24, while x gains 2 each
    // time, from 60 to 66. When the rise is used up the arc ends.
    c->arcDy = -3;
    c->vx = 2;
    c->vMovePoints.add(std::make_shared<MovePoint>(90, 40, 2, 1));
    std::vector<int> poses;
    for (int i = 0; i < 3; ++i) {
        run(*c);
        poses.push_back(c->pose);
    }
    EXPECT_EQ(poses, (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(c->x, 66);
    EXPECT_EQ(c->y, 24);
    EXPECT_EQ(c->status, Char::STATUS_IDLE);
    // The waiting step is changed in place, not removed, so the next update takes it from the
    // queue as a fall. The character is still in the air at y 24, above the ground at 48.
    EXPECT_EQ(c->vMovePoints.first()->type, 4);
    run(*c);
    EXPECT_EQ(c->status, Char::STATUS_FALL);
}

}  // namespace

namespace {

class MountFramesTest : public MovementTest {};

TEST_F(MountFramesTest, ThePlainMountsRowAndFrameFollowTheStatus) {
    struct Case { const char* name; int status; bool parked; int tick; int index0; int row, index, lift; };
    // Running has frames 0 to 5, so stepping on from 5 wraps to 0. The lift is still 2 in that
    // case, so it is not chosen from the wrapped index. The parked case stands like the third one
    // but gets row 5, which shows that isRidingAOff wins over the status.
    const Case cases[] = {
        {"parked", Char::STATUS_STAND, true, 0, 0, 5, 1, 0},
        {"idle, late in the 20 ticks", Char::STATUS_IDLE, false, 13, 0, 0, 1, 1},
        {"standing, early", Char::STATUS_STAND, false, 5, 0, 0, 0, 0},
        {"running, last third", Char::STATUS_RUN, false, 0, 3, 1, 4, 2},
        {"running, middle third", Char::STATUS_SWIM, false, 0, 1, 1, 2, 1},
        {"running past the row's end", Char::STATUS_RUN, false, 0, 5, 1, 0, 2},
        {"jumping", Char::STATUS_JUMP, false, 0, 0, 2, 0, 0},
        {"falling", Char::STATUS_FALL, false, 0, 0, 3, 0, 0},
        {"dead", Char::STATUS_DEAD, false, 0, 0, 4, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Char c;
        c.isRidingC = true;
        c.isRidingAOff = k.parked;
        c.status = k.status;
        c.mountFrameIndex = k.index0;
        GameCanvas::gameTick = k.tick;
        // Called directly instead of through run, so the tick set above is the one the frames are
        // chosen by.
        c.stepMountFrames();
        EXPECT_EQ(c.mountFrameRow, k.row);
        EXPECT_EQ(c.mountFrameIndex, k.index);
        EXPECT_EQ(c.rideCLift, k.lift);
    }
    Char walking;  // not on a plain mount: nothing moves
    walking.mountFrameIndex = 3;
    walking.stepMountFrames();
    EXPECT_EQ(walking.mountFrameIndex, 3);
}

TEST_F(MountFramesTest, AFineKindBMountSparklesEveryEighthTickByClassGroup) {
    auto c = other(60, 48);
    c->nClass = std::make_shared<NClass>();
    c->nClass->classId = 3;
    c->arrItemMounts[4] = std::make_shared<Item>();
    c->arrItemMounts[4]->extraLevel = 4;
    c->isRidingB = true;
    // Tick 7 gives nothing while 8 and 16 give one sparkle each. The tick then stays at 16, so the
    // two calls further down are silent because of the item's level of 3 and the class id of 0,
    // not because of the tick.
    for (int tick : {7, 8, 16}) {
        GameCanvas::gameTick = tick;
        c->spawnRideSparkle(10, 20);
    }
    EXPECT_EQ(serverEffects(), (std::vector<int>{117, 117}));
    Effect2::effectList.clear();
    c->arrItemMounts[4]->extraLevel = 3;
    c->spawnRideSparkle(10, 20);
    c->arrItemMounts[4]->extraLevel = 4;
    c->nClass->classId = 0;
    c->spawnRideSparkle(10, 20);
    EXPECT_TRUE(serverEffects().empty());
}

}  // namespace
