// The auto-fight zone: which monster the own character jumps to and what the jump does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "framework/mSystem.h"
#include "net/Cmd.h"
#include "world/ItemMap.h"
#include "support/GameScrFixture.h"

namespace {

// Runs GameScr::computeZoneDistances() against monsters placed by hand and reads the outcome from
// the character's focus and position, the zone statics and the captured requests. SetUp leaves the
// character able to jump, so a test changes only the condition it is about. Monsters come from
// spawnAt, in list order, before the step is called. The zone state and the monster list are
// static and outlive a test, which is why TearDown puts them back.
class GameScrZoneTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        Mob::arrMobTemplate.push_back(std::make_shared<MobTemplate>());
        Mob::arrMobTemplate.push_back(std::make_shared<MobTemplate>());
        me->x = 1000;
        me->y = 1000;
        me->mp = 10;
        me->status = Char::STATUS_STAND;
        GameScr::zoneOn = true;
        GameScr::zoneWholeMap = true;
        GameScr::autoFireState = 1;
        GameScr::zoneLastIndex = -1;  // no monster chosen before
    }
    void TearDown() override {
        GameScr::mobs.clear();
        Mob::arrMobTemplate.clear();
        GameScr::zoneOn = GameScr::zoneWholeMap = false;
        GameScr::zoneRange = GameScr::zoneAnchorX = GameScr::zoneAnchorY = 0;
        GameScr::zoneLastIndex = 0;
        GameScr::zoneLastTime = 0;
        GameScr::zoneDistX.clear();
        GameScr::zoneDistY.clear();
        GameScr::autoFireState = 0;
        GameScrFixture::TearDown();
    }

    // A monster whose spawn point is (x, y); it has walked away from it. What its constructor
    // asks of the server is dropped.
    std::shared_ptr<Mob> spawnAt(short id, int x, int y, int status = Mob::STATUS_STAND, int boss = 0) {
        auto m = std::make_shared<Mob>(id, false, false, false, false, false, 1, 0, 100, 1, 100, static_cast<short>(x),
                                       static_cast<short>(y), static_cast<sbyte>(status), static_cast<sbyte>(boss),
                                       false, false);
        // The spawn point and the current position differ by 50 px in x, so a test can tell which
        // one the step uses. With a spawn point 699 px to the right the monster stands 749 px away
        // and must still be chosen.
        m->xFirst = x;
        m->yFirst = y;
        m->x = x + 50;
        m->y = y;
        m->status = status;
        m->levelBoss = static_cast<short>(boss);
        GameScr::mobs.add(m);
        // This also drops requests captured earlier in the test, so place the monsters before the
        // step whose requests are checked.
        capture->sent.clear();
        return m;
    }
};

TEST_F(GameScrZoneTest, TheWholeMapModeChoosesASpawnPointUnder700PxAwayOnBothAxes) {
    struct Case {
        int dx, dy;
        // The bound is strict and applies to each axis alone: 699 is in, 700 on one axis is out.
        // The area is a square, as (699, 699) is about 988 px away in a straight line and still
        // chosen.
        bool chosen;
    } cases[] = {{699, 699, true}, {-699, -699, true}, {700, 0, false}, {0, 700, false}, {700, 700, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + ", " + std::to_string(k.dy));
        GameScr::mobs.clear();
        GameScr::zoneLastIndex = -1;
        me->mobFocus = nullptr;
        // A jump moves the character, so the position is reset for each case. Without this the
        // second case would measure from (1699, 1699), 1398 px from its monster.
        me->x = me->y = 1000;
        const auto m = spawnAt(4, 1000 + k.dx, 1000 + k.dy);
        GameScr::computeZoneDistances();
        EXPECT_EQ(GameScr::zoneRange, GameScr::kZoneWholeMapRange);
        EXPECT_EQ(me->mobFocus == m, k.chosen);
    }
}

TEST_F(GameScrZoneTest, AnAnchoredZoneMeasuresFromTheAnchor) {
    GameScr::zoneWholeMap = false;
    GameScr::zoneRange = 100;
    GameScr::zoneAnchorX = 200;
    GameScr::zoneAnchorY = 300;
    // First in the list, so it would win if distances were taken from the character. From the
    // anchor it is 800 and 700 px away, outside the range of 100.
    spawnAt(1, 1000, 1000);                 // beside the own character, far from the anchor
    const auto near = spawnAt(2, 299, 399);  // 99 px from the anchor on both axes
    GameScr::computeZoneDistances();
    EXPECT_EQ(me->mobFocus, near);
    EXPECT_EQ(GameScr::zoneRange, 100);
}

TEST_F(GameScrZoneTest, ADyingMonsterOrABossOfRankThreeIsNeverChosen) {
    // All three stand on the character's own spot, so distance cannot be what rules them out.
    spawnAt(1, 1000, 1000, Mob::STATUS_DYING);
    spawnAt(2, 1000, 1000, Mob::STATUS_GONE);
    spawnAt(3, 1000, 1000, Mob::STATUS_STAND, 3);
    GameScr::computeZoneDistances();
    EXPECT_EQ(me->mobFocus, nullptr);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(GameScrZoneTest, TheFirstQualifyingInListOrderThenTheSecondOnceTheFocusIsDropped) {
    // 500 px away against 100 px for the second: list order decides, not nearness.
    const auto first = spawnAt(1, 1500, 1000);
    const auto second = spawnAt(2, 1100, 1000);  // nearer
    GameScr::computeZoneDistances();
    EXPECT_EQ(me->mobFocus, first);
    EXPECT_EQ(GameScr::zoneLastIndex, 0);
    EXPECT_EQ(capture->sent.size(), 1u);

    GameScr::computeZoneDistances();  // still focused: no jump
    EXPECT_EQ(capture->sent.size(), 1u);

    me->mobFocus = nullptr;
    // The character now stands at x 1500, so the second monster is 400 px away and still within
    // reach.
    GameScr::computeZoneDistances();
    EXPECT_EQ(me->mobFocus, second);
    EXPECT_EQ(GameScr::zoneLastIndex, 1);

    me->mobFocus = nullptr;  // the last one is skipped: back to the first
    GameScr::computeZoneDistances();
    EXPECT_EQ(me->mobFocus, first);
}

TEST_F(GameScrZoneTest, TheMonsterChosenLastInTheOldMapSkipsNoneOfTheNewOne) {
    spawnAt(1, 1500, 1000);
    spawnAt(2, 1100, 1000);
    GameScr::zoneLastIndex = 1;  // the old map's second monster was chosen last

    // The index has to be forgotten along with the list. If 1 were kept, the new monster at index
    // 1 would be passed over as the last choice, and the other is 2000 px away.
    GameScr::clearMapObjects();  // a new map, whose second monster is another one
    spawnAt(4, 3000, 1000);      // out of reach
    const auto fresh = spawnAt(5, 1100, 1000);
    GameScr::computeZoneDistances();
    EXPECT_EQ(me->mobFocus, fresh);
    EXPECT_EQ(GameScr::zoneLastIndex, 1);
}

TEST_F(GameScrZoneTest, NothingHappensWithoutManaOrAutoFireOrWithAFocus) {
    spawnAt(1, 1000, 1000);
    struct Case {
        const char* name;
        int mp, autoFire, status;
        bool itemFocus;
    } cases[] = {
        {"mana 0", 0, 1, Char::STATUS_STAND, false},
        {"auto-fire still counting", 10, 5, Char::STATUS_STAND, false},
        {"dead", 10, 1, Char::STATUS_DEAD, false},
        {"an item in focus", 10, 1, Char::STATUS_STAND, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case sets all four conditions again, so the blocker of the previous case cannot
        // hide a failure in this one.
        me->mp = k.mp;
        GameScr::autoFireState = k.autoFire;
        me->status = k.status;
        me->itemFocus = k.itemFocus ? std::make_shared<ItemMap>() : nullptr;
        GameScr::computeZoneDistances();
        EXPECT_EQ(me->mobFocus, nullptr);
        EXPECT_TRUE(capture->sent.empty());
    }
}

TEST_F(GameScrZoneTest, TheJumpMovesOntoTheSpawnPointAndSends119WithTheMonsterId) {
    clock.advance(5000);
    const auto m = spawnAt(0x2A, 1200, 900);
    GameScr::computeZoneDistances();
    EXPECT_EQ(me->mobFocus, m);
    // The target is the spawn point at x 1200, not the monster's current x of 1250.
    EXPECT_EQ(me->x, 1200);
    EXPECT_EQ(me->y, 900);
    EXPECT_EQ(me->cxSend, 1200);
    EXPECT_EQ(me->cySend, 900);
    EXPECT_EQ(me->status, Char::STATUS_FALL);
    EXPECT_EQ(GameScr::zoneLastTime, mSystem::currentTimeMs());
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, Cmd::AUTO_TARGET);
    // The whole payload is one byte holding the monster's id.
    EXPECT_EQ(hex(capture->sent[0]->getData()), "2A");
}

TEST_F(GameScrZoneTest, AJumpIsNotDelayedButAClockSetBackHoldsTheStep) {
    const auto m = spawnAt(1, 1000, 1000);
    GameScr::zoneLastTime = mSystem::currentTimeMs() + 2001;  // the clock stands before the last jump
    GameScr::computeZoneDistances();
    EXPECT_EQ(me->mobFocus, nullptr);
    // Exactly 2000 ms ahead no longer holds the step; 2001 did.
    GameScr::zoneLastTime = mSystem::currentTimeMs() + 2000;
    GameScr::computeZoneDistances();
    EXPECT_EQ(me->mobFocus, m);  // right after the last jump: no spacing
}

}  // namespace
