// The game screen's per-frame update on the fixture world with the manual clock, and its camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Mob.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/mGraphics.h"
#include "support/GameScrFixture.h"
#include "support/TileMapBuilder.h"
#include "support/WorldFixture.h"
#include "ui/RegisterScr.h"
#include "world/DataSkillEff.h"
#include "world/ItemMap.h"

namespace {

// Puts the game screen on a small built world and drives it step by step with tick(). The update
// reads much static state, so a test sets the values it depends on and TearDown resets them.
class GameScrUpdateTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        WorldFixture::build();
        // Read again once the world is built, so that the tests hold the character that belongs to
        // it.
        me = Char::myChar();
        // A floor at row 4 over a map of 100 x 8 cells; the world's characters stand on it.
        std::vector<std::string> rows(4, std::string(100, '.'));
        // Rows 0 to 3 are open and 4 to 7 solid. With cells of 24 pixels the floor's top is at y =
        // 96, the height used for standing characters and items below.
        rows.insert(rows.end(), 4, std::string(100, '#'));
        buildTileMap(rows);
        GameScr::setupLayout(false);
        GameCanvas::gameTick = 0;
        // Forgets what building the world and the layout may have sent, so the tests count just
        // the requests of their own updates.
        capture->sent.clear();
    }

    void TearDown() override {
        // These are static switches, so one left on would make the updates of a later test attack,
        // pick things up or quit.
        GameScr::autoAttack = GameScr::farPickup = GameScr::keepLevel = false;
        GameScr::lastAutoAttackTime = GameScr::lastFarPickupTime = 0;
        GameScr::shakeOn = GameScr::shakeTicks = 0;
        GameScr::cameraFracX = GameScr::cameraFracY = 0;
        // The minimap's scroll follows the own character through the updates.
        TileMap::miniX = TileMap::miniY = TileMap::miniTargetX = TileMap::miniTargetY = 0;
        TileMap::miniFracX = TileMap::miniFracY = TileMap::miniStepX = TileMap::miniStepY = 0;
        GameCanvas::isGPRS = true;
        GameCanvas::showRegisterScr = false;
        GameCanvas::registerScr = nullptr;
        GameCanvas::gameTick = 0;
        Char::isListFocus = false;
        mGraphics::zoomLevel = 1;
        Main::a = 1;
        // The world goes before the base fixture, in the opposite order to SetUp.
        WorldFixture::clear();
        GameScrFixture::TearDown();
    }

    // One fixed step: the clock on by ms, the tick counter up by one, then the update.
    void tick(int ms = 20) {
        // The time and the tick counter move before the update, so the update already sees the new
        // values. Starting from gameTick 19, for example, one call runs the work due on tick 20.
        clock.advance(ms);
        ++GameCanvas::gameTick;
        screen->update();
    }

    // Payloads of the requests of that command sent since the last clear.
    std::vector<std::string> sent(sbyte command) const {
        // Each payload as hex text, in the order sent. The requests stay in the capture, so a test
        // clears it itself before counting anew.
        std::vector<std::string> out;
        for (const auto& m : capture->sent)
            if (m->command == command) out.push_back(hex(m->getData()));
        return out;
    }

    std::shared_ptr<Char> other(int i) const { return GameScr::charsInMap.get(i); }

    // A learnt attack skill of that cool-down and reach.
    static std::shared_ptr<Skill> attackSkill(int coolDown, int reach) {
        // The reach is the same on both axes, so a test has one number to reason with. The
        // automatic attack turns it into a limit of one and a half times that.
        auto s = std::make_shared<Skill>();
        s->template_ = std::make_shared<SkillTemplate>();
        s->template_->type = SkillTemplate::TYPE_ATTACK;
        s->coolDown = coolDown;
        s->dx = s->dy = reach;
        return s;
    }

    // A monster of the fixture's first template that never moves, the only one of the map.
    static std::shared_ptr<Mob> onlyMob(int x, int y) {
        // Removing the other monsters leaves the update nothing else to focus on, so an attack can
        // only mean this one.
        GameScr::mobs.clear();
        auto m = std::make_shared<Mob>(7, false, true, false, false, false, 0, 0, 100, 5, 100, static_cast<short>(x),
                                       static_cast<short>(y), Mob::STATUS_STAND, 0, false, false);
        GameScr::mobs.add(m);
        return m;
    }
};

TEST_F(GameScrUpdateTest, KeepLevelQuitsPastNinetySevenPercentOfTheLevel) {
    Main::isPC = false;  // a phone marks the quit in Main::a instead of leaving
    GameScr::keepLevel = true;
    struct Case {
        const char* name;
        std::vector<int64_t> table;
        int level;
        int64_t exp;
        bool quits;
    };
    // The level is the index into the table: level 1 needs 200, so 194 is 97 % and stays, while
    // 196 is 98 % and quits. Level 2 is past the end, an empty table has no entry, and an entry of
    // 0 cannot be divided by. Such levels never quit.
    const std::vector<Case> cases = {
        {"97 %", {100, 200}, 1, 194, false},
        {"98 %", {100, 200}, 1, 196, true},
        {"the table's last level", {100, 200}, 2, 500, false},
        {"before the table arrives", {}, 1, 500, false},
        {"an entry of 0", {100, 0}, 1, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::expTable = c.table;
        me->level = c.level;
        me->exp = c.exp;
        // A phone's quit is seen as 0 here, so the mark is set back before each case and the tick
        // has to write it again.
        Main::a = 1;
        tick();
        EXPECT_EQ(Main::a, c.quits ? 0 : 1);
    }
    // While it lasts, every update quits again.
    GameScr::expTable = {100, 200};
    me->exp = 196;
    for (int i = 0; i < 3; ++i) {
        Main::a = 1;
        tick();
        EXPECT_EQ(Main::a, 0);
    }
}

TEST_F(GameScrUpdateTest, AutoAttackWaitsTheCoolDownAndAHundredMsOnMultiplesOfTwentyTicks) {
    GameScr::autoAttack = true;
    // A cool-down of 500 ms makes a wait of 600 with the extra hundred. The monster at 60 pixels
    // is well inside the limit of 90, so only the timing decides.
    me->mySkill = attackSkill(500, 60);
    me->mobFocus = onlyMob(me->x + 60, me->y);
    Char::isListFocus = true;  // the focus stays while the monster is in view
    std::vector<int> fired;
    for (int i = 0; i < 2000; ++i) {
        // Cleared before every step, so an attack found afterwards belongs to the current tick.
        capture->sent.clear();
        tick(1);
        if (!sent(Cmd::ATTACK_MOB).empty()) fired.push_back(GameCanvas::gameTick);
    }
    // One tick is 1 ms: 20, then the first multiple of 20 more than 600 ms later, and so on.
    EXPECT_EQ(fired, (std::vector<int>{20, 640, 1260, 1880}));
}

TEST_F(GameScrUpdateTest, AutoAttackNeedsTheTargetCloserThanOneAndAHalfRanges) {
    GameScr::autoAttack = true;
    Char::isListFocus = true;
    struct Case {
        const char* name;
        bool withSkill;
        int dx;
        size_t attacks;
    };
    // With a reach of 60 the limit is 90, and the distance has to be below it: 90 fails and 89
    // attacks. It is taken without its sign, so -89 attacks too.
    const std::vector<Case> cases = {
        {"exactly 1.5 ranges away", true, 90, 0},
        {"a pixel closer", true, 89, 1},
        {"to the left", true, -89, 1},
        {"no current skill", false, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        me->mySkill = c.withSkill ? attackSkill(500, 60) : nullptr;
        me->mobFocus = onlyMob(me->x + c.dx, me->y);
        // With the last attack at 0 and the counter at 19, the next tick is a multiple of 20 and
        // the wait is long over. The distance and the skill are then all that can hold the attack
        // back.
        GameScr::lastAutoAttackTime = 0;
        GameCanvas::gameTick = 19;
        capture->sent.clear();
        tick();
        EXPECT_EQ(sent(Cmd::ATTACK_MOB).size(), c.attacks);
    }
}

TEST_F(GameScrUpdateTest, FarPickupAsksForEveryGroundItemOnceASecond) {
    GameScr::itemsOnGround.clear();
    // The items lie from x = 700 to 1100, well apart from each other, yet one update asks for all
    // five. Each request carries just the item's id in two bytes.
    for (int id = 1; id <= 5; ++id) GameScr::itemsOnGround.add(std::make_shared<ItemMap>(id, 0, 600 + 100 * id, 96));
    GameScr::farPickup = true;
    tick();
    EXPECT_EQ(sent(Cmd::ITEM_PICK), (std::vector<std::string>{"00 01", "00 02", "00 03", "00 04", "00 05"}));
    capture->sent.clear();
    // Fifty ticks of 20 ms bring the clock to exactly 1000 ms after the requests, which is not yet
    // enough. One more millisecond is.
    for (int t = 20; t <= 1000; t += 20) tick();
    EXPECT_TRUE(sent(Cmd::ITEM_PICK).empty());
    tick(1);
    EXPECT_EQ(sent(Cmd::ITEM_PICK).size(), 5u);
}

TEST_F(GameScrUpdateTest, CharactersBackInViewAreAskedForInBatchesAtMostEveryTenSeconds) {
    const auto a = other(0), b = other(1);
    a->x = b->x = 1500;  // both out of view
    // Notes the start time for both characters while they are out of view. Time without news is
    // counted from the last update that saw them outside.
    tick(0);
    a->x = 300;
    tick(5000);  // b is stamped while it stays out
    b->x = 350;
    tick(5000);
    EXPECT_TRUE(sent(Cmd::CHARS_IN_VIEW).empty()) << "10 s of no news is not enough";
    // The first character was last seen outside 10.5 s ago, the second 5.5 s ago, so just one is
    // due. The request is a count byte and a four-byte id, 07 D1 being 2001.
    tick(500);
    EXPECT_EQ(sent(Cmd::CHARS_IN_VIEW), (std::vector<std::string>{"01 00 00 07 D1"}));
    capture->sent.clear();
    tick(5100);  // b has had no news for 10.6 s, but the last request was 5.1 s ago
    EXPECT_TRUE(sent(Cmd::CHARS_IN_VIEW).empty());
    tick(4900);
    EXPECT_TRUE(sent(Cmd::CHARS_IN_VIEW).empty()) << "10 s since the last request is not enough";
    tick(1);
    EXPECT_EQ(sent(Cmd::CHARS_IN_VIEW), (std::vector<std::string>{"01 00 00 07 D2"}));
    capture->sent.clear();
    tick(20000);
    EXPECT_TRUE(sent(Cmd::CHARS_IN_VIEW).empty()) << "each is asked for once";

    // Leaving and coming back would make the first character due again after 20 s, so the silence
    // that follows is due to this flag.
    GameCanvas::isGPRS = false;  // then nobody is asked for
    a->x = 1500;
    tick();
    a->x = 300;
    tick(20000);
    EXPECT_TRUE(sent(Cmd::CHARS_IN_VIEW).empty());
}

TEST_F(GameScrUpdateTest, APendingFocusWaitsForItsCharacterToBeVisible) {
    const auto a = other(0), b = other(1);
    // A focus set beforehand shows that dropping an unknown pending id clears the character focus
    // as well.
    me->charFocus = b;
    screen->pendingFocusCharId = 4242;
    tick();
    EXPECT_EQ(screen->pendingFocusCharId, -1) << "no such character: dropped at once";
    EXPECT_FALSE(me->charFocus.lock());

    // The character exists but is out of view, so the request is kept for a later update instead
    // of being dropped.
    a->x = 1500;
    screen->pendingFocusCharId = a->charId;
    tick();
    EXPECT_EQ(screen->pendingFocusCharId, a->charId) << "off camera: still pending";
    EXPECT_NE(me->charFocus.lock(), a);

    a->x = 300;
    // A monster in focus beforehand, so the test can see that focusing the character releases it.
    me->mobFocus = GameScr::mobs.get(0);
    tick();
    EXPECT_EQ(me->charFocus.lock(), a);
    EXPECT_FALSE(me->mobFocus);
    EXPECT_TRUE(Char::isListFocus);
    EXPECT_EQ(screen->pendingFocusCharId, a->charId) << "renewed while it stays visible";

    // Once the character has left the map the pending id is reset to -1, as for an id that was
    // never there.
    GameScr::charsInMap.clear();
    tick();
    EXPECT_EQ(screen->pendingFocusCharId, -1);
}

TEST_F(GameScrUpdateTest, TheRegistrationFlagMakesTheRegistrationScreenCurrent) {
    GameCanvas::registerScr = std::make_shared<RegisterScr>();
    // A first update without the flag shows that the mere existence of the registration screen
    // does not switch to it.
    tick();
    EXPECT_NE(GameCanvas::currentScreen, GameCanvas::registerScr);
    GameCanvas::showRegisterScr = true;
    tick();
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::registerScr);
}

TEST_F(GameScrUpdateTest, UnusedEffectDataGoOnMultiplesOfTwoHundredTicks) {
    Char::effDataCache.put("5", std::make_shared<DataSkillEff>(5, 0, 0, false));  // last used long ago
    // The first tick makes 199 and leaves the entry, the second makes 200 and removes it. The
    // entry is long out of date by then, so the tick number alone decides.
    GameCanvas::gameTick = 198;
    tick();
    EXPECT_TRUE(Char::effDataCache.containsKey("5"));
    tick();
    EXPECT_FALSE(Char::effDataCache.containsKey("5"));
}

// The height is set anew by each update, so closing the ranking brings the ordinary 28 back
// without any further call.
TEST_F(GameScrUpdateTest, TheRowHeightFollowsTheChallengeRanking) {
    GameScr::isChallengeRankingOpen = true;
    tick();
    EXPECT_EQ(GameScr::listRowHeight, 40);
    GameScr::isChallengeRankingOpen = false;
    tick();
    EXPECT_EQ(GameScr::listRowHeight, 28);
}

// ---- the camera step alone

class CameraTest : public GameScrUpdateTest {
protected:
    // Replaces the limits that came from the map with round numbers. The tests call updateCamera()
    // themselves, so no character moves the target in between.
    void SetUp() override {
        GameScrUpdateTest::SetUp();
        GameScr::cameraMaxX = 1000;
        GameScr::cameraMaxY = 100;
    }
    // The camera's x moves of n steps toward a fixed target.
    static std::vector<int> movesX(int n) {
        // Records the change of each step and not just the final position, which makes the carried
        // fractions visible as steps of 0 and 1.
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            const int before = GameScr::cameraX;
            GameScr::updateCamera();
            out.push_back(GameScr::cameraX - before);
        }
        return out;
    }
};

TEST_F(CameraTest, ItCoversAQuarterOfTheWayAndCarriesSixteenths) {
    GameScr::cameraX = 200;
    GameScr::cameraTargetX = 300;
    GameScr::cameraY = GameScr::cameraTargetY = 50;
    EXPECT_EQ(movesX(1), std::vector<int>{25});
    EXPECT_EQ(GameScr::cameraY, 50);

    GameScr::cameraX = 200;
    GameScr::cameraFracX = 0;
    GameScr::cameraTargetX = 203;
    // A quarter of the way in sixteenths is four times the distance. From 3 pixels away: 12 gives
    // no move, 24 moves 1 and keeps 8, then 8 + 8 moves 1 more. The last pixel adds 4 a step and
    // needs four steps. Without the carry the camera would stop at 200.
    EXPECT_EQ(movesX(8), (std::vector<int>{0, 1, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(GameScr::cameraX, 203);

    GameScr::cameraX = 300;
    GameScr::cameraFracX = 0;
    GameScr::cameraTargetX = 200;
    EXPECT_EQ(movesX(1), std::vector<int>{-25});
}

TEST_F(CameraTest, ItStaysWithinItsBounds) {
    struct Case {
        const char* name;
        int x, y, targetX, targetY, wantX, wantY;
    };
    // The least x is 24, one cell in from the map's edge, while the least y is 0. On the right a
    // quarter of 210 would lead from 990 past 1000, so the camera stops there.
    const std::vector<Case> cases = {
        {"left edge", 30, 50, 0, 50, 24, 50},
        {"right edge", 990, 50, 1200, 50, 1000, 50},
        {"top", 200, 10, 200, -100, 200, 0},
        {"bottom", 200, 95, 200, 300, 200, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::cameraX = c.x;
        GameScr::cameraY = c.y;
        GameScr::cameraTargetX = c.targetX;
        GameScr::cameraTargetY = c.targetY;
        GameScr::cameraFracX = GameScr::cameraFracY = 0;
        GameScr::updateCamera();
        EXPECT_EQ(GameScr::cameraX, c.wantX);
        EXPECT_EQ(GameScr::cameraY, c.wantY);
    }
}

// A step that lands on a bound, one past it or one inside it: only the first two are moved.
// From frac 0 a target 4 d away moves the camera exactly d.
TEST_F(CameraTest, ItStopsOnItsBoundsExactly) {
    struct Case { const char* name; bool xAxis; int from, lands, want; };
    const std::vector<Case> cases = {
        {"one left of the least x", true, 40, 23, 24},
        {"on the least x", true, 40, 24, 24},
        {"one right of the least x", true, 40, 25, 25},
        {"one past the greatest x", true, 980, 1001, 1000},
        {"on the greatest x", true, 980, 1000, 1000},
        {"one inside the greatest x", true, 980, 999, 999},
        {"one above the top", false, 20, -1, 0},
        {"on the top", false, 20, 0, 0},
        {"one past the bottom", false, 80, 101, 100},
        {"on the bottom", false, 80, 100, 100},
        {"one inside the bottom", false, 80, 99, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both axes start at rest on their targets, and then one of them is moved. The other has
        // no distance to cover, so any change in it would be an error.
        GameScr::cameraX = GameScr::cameraTargetX = 500;
        GameScr::cameraY = GameScr::cameraTargetY = 50;
        GameScr::cameraFracX = GameScr::cameraFracY = 0;
        // References to the static fields, so the same lines drive and check either axis.
        int& pos = c.xAxis ? GameScr::cameraX : GameScr::cameraY;
        int& target = c.xAxis ? GameScr::cameraTargetX : GameScr::cameraTargetY;
        pos = c.from;
        // For a step from 40 to 23 the target is 40 + 4 * (-17) = -28. A quarter of those -68
        // pixels is exactly -17, and the limit then brings 23 back to 24.
        target = c.from + 4 * (c.lands - c.from);
        GameScr::updateCamera();
        EXPECT_EQ(pos, c.want);
        EXPECT_EQ(c.xAxis ? GameScr::cameraY : GameScr::cameraX, c.xAxis ? 50 : 500) << "the other axis stays";
    }
}

// Following the own character to either end of the map, the camera comes to rest on the
// map's edge and stays there.
TEST_F(GameScrUpdateTest, TheFollowingCameraRestsOnTheMapsEdge) {
    // The map is 100 cells wide and the view may reach the end of the 99th, so the rightmost
    // column stays out of sight. The right end's expected value rests on this.
    ASSERT_EQ(GameScr::cameraMaxX, 24 * 99 - GameScr::viewWidth);
    struct Case { const char* name; int x, dir, wantX; };
    const Case cases[] = {
        {"left end", 10, -1, 24},
        {"right end", 2390, 1, 24 * 99 - GameScr::viewWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        me->x = c.x;
        me->y = 96;
        me->dir = c.dir;
        me->status = Char::STATUS_STAND;
        GameScr::cameraX = GameScr::cameraTargetX = 1000;
        std::vector<int> last;
        // Sixty updates give the camera time to arrive from the middle of the map. The last three
        // positions must be equal, which rules out one that still creeps or swings around the
        // edge.
        for (int i = 0; i < 60; ++i) {
            tick();
            if (i >= 57) last.push_back(GameScr::cameraX);
        }
        EXPECT_EQ(last, std::vector<int>(3, c.wantX));
        EXPECT_NE(GameScr::cameraTargetX, c.wantX) << "the target lies beyond the edge";
    }
}

TEST_F(CameraTest, AShakeLastsTwentyOneTicksAndDoesNotApproachTheTarget) {
    // The shake works only above zoom 1, as the end of the test shows.
    mGraphics::zoomLevel = 2;
    GameScr::cameraX = 500;
    // The target is 400 pixels ahead, so ordinary smoothing would move 100 in the first step.
    // Moves that stay between -7 and 6 prove that it is suspended during the shake.
    GameScr::cameraTargetX = 900;
    GameScr::shakeOn = 1;
    int shaken = 0;
    // The upper limit of 100 keeps the test from running forever if the shake did not end by
    // itself.
    while (GameScr::shakeOn != 0 && shaken < 100) {
        const int before = GameScr::cameraX;
        GameScr::updateCamera();
        EXPECT_GE(GameScr::cameraX - before, -7);
        EXPECT_LE(GameScr::cameraX - before, 6);
        ++shaken;
    }
    EXPECT_EQ(shaken, 21);
    EXPECT_EQ(GameScr::shakeTicks, 0);
    const int before = GameScr::cameraX;
    GameScr::updateCamera();
    EXPECT_GT(GameScr::cameraX, before) << "then the smoothing takes over";

    // Zoom 1 never shakes.
    mGraphics::zoomLevel = 1;
    GameScr::shakeOn = 1;
    GameScr::updateCamera();
    EXPECT_EQ(GameScr::shakeTicks, 0);
}

TEST_F(CameraTest, TheVisibleCellsAndTheMinimapWindowFollow) {
    GameScr::cameraX = GameScr::cameraTargetX = 240;
    GameScr::cameraY = GameScr::cameraTargetY = 60;
    GameScr::visibleTileCols = 22;
    GameScr::visibleTileRows = 13;
    GameScr::miniMapCols = 50;
    GameScr::miniMapRows = 6;
    GameScr::viewWidth = 480;
    GameScr::viewHeight = 264;
    me->x = 2300;
    me->y = 96;
    GameScr::updateCamera();
    // 240 / 24 is column 10, and the range starts one before it at 9 and ends 22 further at 31.
    // The rows start at 60 / 24 = 2, and 2 + 13 = 15 is cut to 7 because the map has eight rows.
    EXPECT_EQ(GameScr::viewTileX0, 9);
    EXPECT_EQ(GameScr::viewTileX1, 31);
    EXPECT_EQ(GameScr::viewTileY0, 2);
    EXPECT_EQ(GameScr::viewTileY1, 7) << "at most the last row";
    // Near the right edge the window ends at the map's width.
    EXPECT_EQ(GameScr::miniMapX1, 100);
    // The window is placed by the own character and not by the camera: x = 2300 is column 95, and
    // 50 columns around it would run past column 100. It is moved back to 50 to 100 and keeps its
    // full width.
    EXPECT_EQ(GameScr::miniMapX0, 50);
    EXPECT_EQ(GameScr::miniMapY0, 0);
    EXPECT_EQ(GameScr::miniMapY1, 6);
}

}  // namespace
