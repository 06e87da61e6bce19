/*
 * Drives a character through hits, death and revival and checks the numbers, poses and effects
 * these leave behind. A hit changes the character's own fields and also writes to static state:
 * the five floating text slots of GameScr, the screen shake and the effect list. Because that
 * state is shared, loops that hit several times empty it first, or the checks would see the
 * previous round. Dying and reviving are tested as separate calls, since a hit by itself leaves at
 * least 1 hit point to a living character.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "support/MovementFixture.h"
#include "ui/Command.h"

namespace {

class CharDamageTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        buildTileMap({"......", "......", "######"});
    }
    // The slot of the first floating text, or -1.
    static int firstText() {
        // A slot state of -1 means free, so the scan returns the lowest slot in use.
        for (int i = 0; i < 5; ++i)
            if (GameScr::flyTextState[static_cast<size_t>(i)] != -1) return i;
        return -1;
    }
};

TEST_F(CharDamageTest, AHitShowsTheDamageAndTheHurtPose) {
    auto c = me(60, 48);
    // Starting from 100 hit points and 100 mana, the first two arguments are taken off: 100 - 30 =
    // 70 and 100 - 5 = 95. The -1 stands for no monster kind, which selects effect paint 49.
    c->takeDamage(30, 5, false, -1);
    EXPECT_EQ(c->hp, 70);
    EXPECT_EQ(c->mp, 95);
    EXPECT_EQ(c->hurtTicks, 4);
    ASSERT_EQ(firstText(), 0);
    EXPECT_EQ(GameScr::flyTextStrings[0], "-30");
    // The text starts 32 px above the character's y, with a sideways speed of 0 and an upward
    // speed of 2.
    EXPECT_EQ((std::vector<int>{GameScr::flyTextX[0], GameScr::flyTextY[0], GameScr::flyTextDx[0],
                                GameScr::flyTextDy[0], GameScr::flyTextStyle[0]}),
              (std::vector<int>{60, 48 - 32, 0, -2, 0}));
    ASSERT_NE(c->effectPaint1, nullptr);
    EXPECT_EQ(c->effectPaint1->id, 49);
    // The hurt pose holds four updates and no status step runs meanwhile.
    c->status = Char::STATUS_RUN;
    // The speed is set while the pose still holds, so x stays at 60 for four updates and the fifth
    // moves it to 60 + 5 = 65.
    c->vx = 5;
    for (int i = 0; i < 4; ++i) {
        run(*c);
        EXPECT_EQ(c->pose, 21);
        EXPECT_EQ(c->x, 60);
    }
    run(*c);
    EXPECT_EQ(c->x, 65);
}

TEST_F(CharDamageTest, AHitOfZeroShowsTheDodgeText) {
    for (bool own : {true, false}) {
        // Frees the slots, or the second round's text would land in slot 1 while firstText() still
        // found the first round's in slot 0.
        GameScr::flyTextState.fill(-1);
        auto c = own ? me(60, 48) : other(60, 48);
        // Needed for the other character, whose hit points come from this field and not from a
        // subtraction.
        c->hpFromServer = 100;
        c->takeDamage(0, 0, false, -1);
        EXPECT_EQ(c->hp, 100);
        EXPECT_EQ(c->hurtTicks, 0);
        ASSERT_EQ(firstText(), 0);
        EXPECT_EQ(GameScr::flyTextStrings[0], "");
        EXPECT_EQ(GameScr::flyTextStyle[0], own ? 7 : 4);
    }
}

TEST_F(CharDamageTest, DamageAloneNeverKills) {
    struct Case { int status; int hp; };
    for (const Case& k : {Case{Char::STATUS_STAND, 1}, Case{Char::STATUS_RUN, 1}, Case{Char::STATUS_DYING, 0},
                          Case{Char::STATUS_DEAD, 0}}) {
        auto c = me(60, 48, k.status);
        // 40 - 500 is far below zero: a standing or running character stops at 1, while a dying or
        // dead one goes to 0.
        c->hp = 40;
        c->takeDamage(500, 0, false, -1);
        EXPECT_EQ(c->hp, k.hp) << k.status;
        Char::clearMyChar();
    }
    // Another character takes the hit points the server sent.
    auto o = other(60, 48);
    o->hpFromServer = 33;
    o->takeDamage(10, 0, false, -1);
    EXPECT_EQ(o->hp, 33);
    // Even a 0 from the server is raised to 1.
    o->hpFromServer = 0;
    o->takeDamage(10, 0, false, -1);
    EXPECT_EQ(o->hp, 1);
}

TEST_F(CharDamageTest, AMonsterKindChoosesTheHitEffect) {
    struct Case { int kind; std::vector<int> effects; int shake; bool paint49; };
    const Case cases[] = {
        {114, {32}, 0, false}, {115, {85}, 0, false}, {139, {91}, 1, false}, {144, {91}, 0, false},
        {7, {}, 0, false},
    };
    for (const auto& k : cases) {
        Effect2::effectList.clear();
        GameScr::shakeOn = 0;
        // A non-zero start shows that kind 139 restarts the shake counter; the other kinds leave
        // the shake off.
        GameScr::shakeTicks = 5;
        auto c = other(60, 48);
        c->takeDamage(3, 0, true, k.kind);
        EXPECT_EQ(serverEffects(), k.effects) << k.kind;
        EXPECT_EQ(GameScr::shakeOn, k.shake) << k.kind;
        if (k.shake) {
            EXPECT_EQ(GameScr::shakeTicks, 0);
        }
        EXPECT_EQ(c->effectPaint1, nullptr) << k.kind;
        if (!Effect2::effectList.empty()) {
            const auto* e = dynamic_cast<const ServerEffect*>(Effect2::effectList.get(0).get());
            ASSERT_NE(e, nullptr);
            // Kind 114 leaves its effect free in the map, 16 px above the character's y, while 139
            // and 144 tie theirs to the character.
            if (k.kind == 114) {
                EXPECT_EQ(e->c, nullptr);
                EXPECT_EQ(e->y, 48 - 16);
            }
            if (k.kind == 139 || k.kind == 144) {
                EXPECT_EQ(e->c, c);
                EXPECT_EQ(e->loopCount, k.kind == 139 ? 2 : 1);
            }
        }
    }
}

TEST_F(CharDamageTest, FiveFloatingTextsAtOnceAndTheSixthIsDropped) {
    for (int i = 0; i < 6; ++i) GameScr::addFlyingText(std::to_string(i), i, 0, 0, -2, 0);
    EXPECT_EQ(GameScr::flyTextStrings, (std::array<std::string, 5>{"0", "1", "2", "3", "4"}));
    // Freeing the middle slot shows that a new text takes the first free slot, not the one after
    // the last used.
    GameScr::flyTextState[2] = -1;
    GameScr::addFlyingText("again", 9, 9, 0, -2, 3);
    EXPECT_EQ(GameScr::flyTextStrings[2], "again");
    EXPECT_EQ(GameScr::flyTextStyle[2], 3);
}

TEST_F(CharDamageTest, ReviveRestoresAndDropsTheCentreCommand) {
    auto screen = GameScr::getInstance();
    screen->center = std::make_shared<Command>("x");
    auto c = other(60, 48, Char::STATUS_DEAD);
    c->hp = 0;
    c->maxMp = 50;
    // Non-zero values here and below make the resets to 0 visible.
    c->dieTargetX = 70;
    c->frameCount = 9;
    c->rideRunTicks = 4;
    c->revive();
    EXPECT_EQ(c->status, Char::STATUS_STAND);
    EXPECT_EQ(c->hp, 100);
    EXPECT_EQ(c->mp, 50);
    EXPECT_EQ(c->dieTargetX, 0);
    EXPECT_EQ(c->frameCount, 0);
    EXPECT_EQ(c->rideRunTicks, 0);
    EXPECT_EQ(c->lastStandTime, clock.wallMs());
    EXPECT_EQ(screen->center, nullptr);
    EXPECT_EQ(serverEffects(), (std::vector<int>{20}));
}

TEST_F(CharDamageTest, StartDieSetsTheFlight) {
    auto c = other(60, 48);
    c->testCharId = 5;
    c->startDie(10, 20);
    EXPECT_EQ((std::vector<int>{c->hp, c->dieTargetX, c->dieTargetY, c->status, c->frameCount, c->testCharId,
                                c->testCharId2}),
              (std::vector<int>{0, 10, 20, Char::STATUS_DYING, 0, -9999, -9999}));
    EXPECT_FALSE(Char::isWaitMapChange);  // only the own death waits for the map
}

TEST_F(CharDamageTest, EffectPaintSlotsTakeTheTableEntry) {
    Char c;
    // Both frames start at 4 to show that setting an effect restarts its animation at 0.
    c.effectPaint1Frame = c.effectPaint2Frame = 4;
    c.setEffectPaint(21);
    c.setEffectPaint2(22);
    ASSERT_NE(c.effectPaint1, nullptr);
    ASSERT_NE(c.effectPaint2, nullptr);
    EXPECT_EQ(c.effectPaint1->id, 21);
    EXPECT_EQ(c.effectPaint2->id, 22);
    EXPECT_EQ(c.effectPaint1Frame, 0);
    EXPECT_EQ(c.effectPaint2Frame, 0);
    c.setEffectPaint(500);  // beyond the table: the slot is empty
    c.setEffectPaint2(-1);
    EXPECT_EQ(c.effectPaint1, nullptr);
    EXPECT_EQ(c.effectPaint2, nullptr);
}

TEST_F(CharDamageTest, DistanceIsTheIntegerRoot) {
    EXPECT_EQ(Char::distance(0, 0, 3, 4), 5);
    EXPECT_EQ(Char::distance(5, 5, 5, 5), 0);
    EXPECT_EQ(Char::distance(0, 0, 10, 0), 10);
}

}  // namespace
