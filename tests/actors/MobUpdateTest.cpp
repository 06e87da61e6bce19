/*
 * Steps monsters through Mob's update on a flat tile floor and checks what attacks, deaths, hurt
 * poses, walking and missing pictures leave behind. Attack tests place a character or a dummy,
 * give the order, call run, and then read hp, mp, status, GameScr::mobs and Effect2::effectList.
 * An order keeps damagePending set until the blow, shot or return home uses it up; a plain shot
 * passes its damage to a MonsterDart, which has to be updated by itself. The effect list and the
 * shake fields are shared statics, so loops that count on them clear them before each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/MonsterDart.h"
#include "framework/Res.h"
#include "support/MobFixture.h"
#include "world/BuNhin.h"

namespace {

using Rows = std::vector<std::string>;

// 30 cells wide (720 px), ground at y 96.
const Rows kFloor = {
    "..............................", "..............................", "..............................",
    "..............................", "##############################",
};
// The upper edge of the solid row: four empty rows of 24 px lie above it, 4 * 24 = 96. It has to
// change together with kFloor.
constexpr int kGround = 96;

// Fixture that puts each test on the same floor, so a monster or character placed at kGround
// stands on it at once.
class MobUpdateTest : public MobTestBase {
protected:
    void SetUp() override {
        MobTestBase::SetUp();
        buildTileMap(kFloor);
    }

    // Picks the darts out of the shared effect list by their dynamic type. Other effects fail the
    // cast and are skipped, so an empty result does not mean an empty list. The copies of the
    // shared pointers keep a dart usable after it has left the list.
    static std::vector<std::shared_ptr<MonsterDart>> darts() {
        std::vector<std::shared_ptr<MonsterDart>> out;
        for (const auto& e : Effect2::effectList)
            if (auto d = std::dynamic_pointer_cast<MonsterDart>(e)) out.push_back(d);
        return out;
    }

    // An attack order as the dispatcher gives it: damage, the attack, then the skill values.
    static void attack(Mob& m, const std::shared_ptr<Char>& c, int damage, int effectId = -1, int sequence = 0) {
        // The amounts are written before the target is set. damageMp goes back to 0 here, so a
        // test that wants an mp loss has to set it after this call.
        m.damageHp = damage;
        m.damageMp = 0;
        m.setAttack(c);
        m.setSkillAttack(effectId, sequence, 0);
    }
};

// In these three cases the damage is held back while the attack is shown. The loop ends with the
// first update that changes hp, and that update must have begun outside STATUS_ATTACK and left the
// monster within 4 px of xFirst.
TEST_F(MobUpdateTest, SkillAndBigBossDamageArrivesOnlyBackAtTheSpawnPointAndOutOfStatus3) {
    struct Case { const char* name; int templateId; bool boss; int startX; int effectId; };
    const Case cases[] = {
        {"skill attack out of range", 10, false, 240, 50},
        {"boss skill sequence", 150, true, 100, 50},
        {"big boss", 211, true, 100, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GameScr::mobs.clear();
        tmpl(k.templateId).attack = {{1, 2, 3}, {4, 5}};
        tmpl(k.templateId).move = {0, 1};
        auto c = me(110, kGround);
        auto m = mob(k.templateId, 100, kGround, Mob::STATUS_STAND, k.boss);
        // The monster is made at x 100 and moved afterwards, so the first case starts 140 px away
        // and has to come back before it may deal its damage.
        m->x = k.startX;
        attack(*m, c, 7, k.effectId);
        int updates = 0;
        // The limit of 100 updates turns damage that never arrives into a failed hp check below
        // instead of an endless loop.
        while (c->hp == 100 && updates < 100) {
            // Read before the update, because the update that deals the damage may change the
            // status itself.
            const int statusBefore = m->status;
            run(*m);
            ++updates;
            if (c->hp != 100) {
                EXPECT_NE(statusBefore, Mob::STATUS_ATTACK);
                EXPECT_LE(Res::abs(m->x - m->xFirst), 4);
            }
        }
        EXPECT_EQ(c->hp, 93);
        // More than one update is required: damage dealt on the very update that takes up the
        // order would still give hp 93.
        EXPECT_GT(updates, 1);
        EXPECT_FALSE(m->damagePending);
    }
}

// The character stands 100 px off, out of melee reach. Twelve updates leave the damage pending;
// the thirteenth clears it and puts a single dart with the same 9 points into the effect list.
TEST_F(MobUpdateTest, AFarAttackLandsOnItsThirteenthStepAsADartThatCarriesTheDamage) {
    auto c = me(400, kGround);
    auto m = mob(10, 300, kGround, Mob::STATUS_STAND);
    attack(*m, c, 9);
    run(*m, 12);
    EXPECT_TRUE(darts().empty());
    EXPECT_TRUE(m->damagePending);
    run(*m);
    auto d = darts();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_FALSE(m->damagePending);
    EXPECT_EQ(d[0]->c, c);
    EXPECT_EQ(d[0]->damageHp, 9);
    EXPECT_EQ(c->hp, 100);  // the dart deals it, not the monster
    // The dart is stepped directly, apart from the monster. kMaxLife bounds the loop, so a dart
    // that never hits leaves hp at 100 and fails the next check; a hit gives 100 - 9 = 91.
    for (int i = 0; i < MonsterDart::kMaxLife && c->hp == 100; ++i) d[0]->update();
    EXPECT_EQ(c->hp, 91);
    // Back home and out of status 3 the monster hands over nothing more.
    for (int i = 0; i < 40 && m->status == Mob::STATUS_ATTACK; ++i) run(*m);
    run(*m, 3);
    EXPECT_EQ(c->hp, 91);
}

// At 10 px the blow lands on the first update without a dart. The second half gives the same
// monster a dummy as its target, once in reach and once at 80 px.
TEST_F(MobUpdateTest, AMeleeBlowDamagesTheCharacterAndADummyIsHitOrShotAt) {
    auto c = me(110, kGround);
    auto m = mob(10, 100, kGround, Mob::STATUS_STAND);
    attack(*m, c, 9);
    run(*m);
    EXPECT_EQ(c->hp, 91);
    EXPECT_FALSE(m->damagePending);

    for (int dx : {10, 80}) {
        SCOPED_TRACE(dx);
        Effect2::effectList.clear();
        auto dummy = std::make_shared<BuNhin>("d", static_cast<short>(100 + dx), static_cast<short>(kGround));
        auto n = mob(10, 100, kGround, Mob::STATUS_STAND);
        n->setAttack(dummy);
        n->setSkillAttack(-1, 0, 0);
        // Ends at the first update that gives the monster a vy, so it is not stepped on past its
        // blow or shot. The limit of 13 is the step on which the far attack in the test above
        // lands.
        for (int i = 0; i < 13 && n->vy == 0; ++i) run(*n);
        // Only the near dummy is hit. At 80 px the dart exists but has not been updated, so that
        // dummy is still untouched.
        EXPECT_EQ(dummy->isHit, dx == 10);
        EXPECT_EQ(darts().size(), dx == 10 ? 0u : 1u);
    }
}

// Which effects a boss's blow (near) or shot (far) starts and whether it deals the damage.
TEST_F(MobUpdateTest, TheBossBlowAndShotTables) {
    // dx is the character's offset from the monster at x 300, negative to its left: template 116
    // starts effect 86 towards the right and 88 towards the left. effects keeps the order and the
    // repeats, so three equal ids stand for three separate effects.
    struct Case { int templateId; int dx; std::vector<int> effects; bool damage; bool dart; bool shake; };
    // The character's own hit effect of template 114 (32) and 115 (85) comes with its damage.
    const Case cases[] = {
        {210, 30, {142}, true, false, false},
        {209, 30, {108}, true, false, false},
        {114, 30, {32, 79}, true, false, false},
        {115, 30, {85, 81, 81, 81}, true, false, true},
        {116, 30, {86, 87, 87, 87}, true, false, true},
        {116, -30, {88, 87, 87, 87}, true, false, true},
        {138, 30, {89, 90}, true, false, false},
        {140, 30, {112, 109, 109, 109, 109}, true, false, true},
        {141, 30, {108, 122, 91}, true, false, false},
        {160, 30, {123, 91}, true, false, false},
        {164, 30, {125, 90}, true, false, false},
        {203, 30, {159, 156}, true, false, false},
        {100, 30, {}, true, false, false},
        {210, 100, {178}, false, false, false},
        {209, 100, {179}, false, false, false},
        {114, 100, {}, false, true, false},
        {139, 100, {}, false, true, false},
        {116, 100, {84}, true, false, false},
        {138, 100, {83}, true, false, true},
        {140, 100, {110, 104, 104}, true, false, true},
        {141, 100, {121}, true, false, true},
        {166, 100, {92, 92, 92}, true, false, false},
        {201, 100, {108, 108, 108}, true, false, false},
        {203, 100, {149, 149, 149, 156}, true, false, false},
        {204, 100, {153, 153, 153, 173}, true, false, false},
        {100, 100, {}, false, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.templateId) + " at " + std::to_string(k.dx));
        Effect2::effectList.clear();
        // The shake flag and the effect list outlive a case; what the case before left there would
        // be counted for this one.
        GameScr::shakeOn = 0;
        auto c = me(300 + k.dx, kGround);
        c->mp = 100;
        auto m = mob(k.templateId, 300, kGround, Mob::STATUS_STAND, true);
        attack(*m, c, 0);
        // attack has just set damageMp to 0, so the 4 must come after it. With an hp damage of 0
        // the mp tells whether the blow landed: 100 - 4 = 96, or 100 if nothing was dealt.
        m->damageMp = 4;
        m->vx = 12;  // the next step lands whatever the distance
        run(*m);
        EXPECT_EQ(serverEffects(), k.effects);
        EXPECT_EQ(c->mp, k.damage ? 96 : 100);
        EXPECT_EQ(darts().size(), k.dart ? 1u : 0u);
        EXPECT_EQ(GameScr::shakeOn, k.shake ? 1 : 0);
        // The order is used up in each case, even where neither damage nor a dart came of it, as
        // for template 100 at 100 px.
        EXPECT_FALSE(m->damagePending);
    }
}

TEST_F(MobUpdateTest, ABoss210BeyondMeleeShowsEffect178AtTheCharacterAndDealsNothing) {
    auto c = me(400, kGround);
    auto m = mob(210, 300, kGround, Mob::STATUS_STAND, true);
    attack(*m, c, 9);
    for (int i = 0; i < 13 && m->vy == 0; ++i) run(*m);
    // Looked at right after the shot, with no further update in between that could move the effect
    // on or end it.
    ASSERT_EQ(Effect2::effectList.size(), 1);
    auto e = std::dynamic_pointer_cast<ServerEffect>(Effect2::effectList.get(0));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->eff->id, 178);
    EXPECT_EQ(e->x, 400);
    EXPECT_EQ(e->y, kGround);
    EXPECT_EQ(e->dir, 1);
    // Forty more updates show that the 9 points are dropped and not merely late.
    for (int i = 0; i < 40; ++i) run(*m);
    EXPECT_EQ(c->hp, 100);
}

// The one who is hit is another character, not the player's own. In the table above the same blow
// at the own character sets shakeOn to 1; here it ends as 0, yet shakeTicks still goes from 5 back
// to 0.
TEST_F(MobUpdateTest, TheBlowOfTemplate115RestartsTheShakeCountForAnyCharacter) {
    me(0, kGround);
    auto c = other(320, kGround);
    auto m = mob(115, 300, kGround, Mob::STATUS_STAND, true);
    GameScr::shakeTicks = 5;
    attack(*m, c, 1);
    run(*m);
    EXPECT_EQ(GameScr::shakeOn, 0);
    EXPECT_EQ(GameScr::shakeTicks, 0);
}

// Calls playHitEffect directly, without an order or an update. Templates 164 and 166 tie the
// effect to the monster's focus, the other listed ones to the player's own character, and template
// 100 starts none.
TEST_F(MobUpdateTest, PlayHitEffectByTemplate) {
    struct Case { int templateId; int effect; int loops; bool onFocus; };
    const Case cases[] = {
        {115, 81, 1, false}, {116, 84, 1, false}, {138, 90, 1, false}, {139, 91, 1, false},
        {140, 110, 2, false}, {161, 110, 2, false}, {141, 121, 1, false}, {163, 121, 1, false},
        {160, 124, 1, false}, {164, 126, 1, true}, {166, 103, 1, true}, {100, -1, 0, false},
    };
    // Two different characters, so the pointer comparison at the end can tell the focus from the
    // own character.
    auto mine = me(10, kGround);
    auto c = other(200, kGround);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.templateId);
        Effect2::effectList.clear();
        auto m = mob(k.templateId, 100, kGround);
        m->cFocus = c;
        m->playHitEffect();
        if (k.effect < 0) {
            EXPECT_TRUE(Effect2::effectList.empty());
            continue;
        }
        ASSERT_EQ(Effect2::effectList.size(), 1);
        auto e = std::dynamic_pointer_cast<ServerEffect>(Effect2::effectList.get(0));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->eff->id, k.effect);
        EXPECT_EQ(e->loopCount, k.loops);
        EXPECT_EQ(e->c, k.onFocus ? c : mine);
    }
}

TEST_F(MobUpdateTest, DirZeroAfterASkillAttackStopsTheWalk) {
    auto c = me(50, kGround);
    auto m = mob(10, 100, kGround, Mob::STATUS_STAND);
    attack(*m, c, 1, 40);
    run(*m);
    EXPECT_EQ(m->dir, 0);
    // Puts the monster into the walk by hand, with no vertical speed, while dir is still the 0
    // that the skill attack left.
    m->status = Mob::STATUS_MOVE;
    m->vy = 0;
    const int x = m->x;
    // Stops early if the monster leaves the walk by itself; x is expected to be unchanged either
    // way.
    for (int i = 0; i < 6 && m->status == Mob::STATUS_MOVE; ++i) run(*m);
    EXPECT_EQ(m->x, x);
}

TEST_F(MobUpdateTest, ADyingFallLeavingTheVisibleTilesResetsTheMonsterAndKeepsItInTheList) {
    GameScr::viewTileY1 = 5;  // the bottom of the view at y 120
    tmpl(10).hp = 321;
    // Made with 0 hp in mid-air, above the ground at 96. The first update already has to turn the
    // walk into STATUS_DYING, since the loop accepts no other status before STATUS_GONE.
    auto m = mob(10, 200, 60, Mob::STATUS_MOVE, false, 0, 100);
    int updates = 0;
    while (m->status != Mob::STATUS_GONE && updates < 200) {
        run(*m);
        ++updates;
        if (m->status != Mob::STATUS_GONE) {
            EXPECT_EQ(m->status, Mob::STATUS_DYING);
        }
    }
    EXPECT_EQ(m->status, Mob::STATUS_GONE);
    EXPECT_EQ(m->x, 0);
    EXPECT_EQ(m->y, 0);
    // The hp comes from the template, 321, and not from the 100 given when the monster was made.
    EXPECT_EQ(m->hp, 321);
    EXPECT_EQ(m->vx, 0);
    EXPECT_EQ(m->vy, 0);
    EXPECT_TRUE(GameScr::mobs.contains(m));
}

TEST_F(MobUpdateTest, AFallOutOfViewAtOnceResetsAMapMonsterButRemovesOneMadeToBeRemoved) {
    GameScr::viewTileY1 = 5;  // the bottom of the view at y 120
    tmpl(10).hp = 321;
    for (const bool removeWhenDead : {false, true}) {
        SCOPED_TRACE(removeWhenDead);
        // y 130 is already below the view's end at 120, so a single update takes the monster from
        // the walk to STATUS_GONE. The local pointer keeps the removed one readable; its hp stays
        // 0 because it is not reset.
        auto m = mob(10, 200, 130, Mob::STATUS_MOVE, false, 0, 100, removeWhenDead);
        run(*m);
        EXPECT_EQ(m->status, Mob::STATUS_GONE);
        EXPECT_EQ(m->hp, removeWhenDead ? 0 : 321);
        EXPECT_EQ(GameScr::mobs.contains(m), !removeWhenDead);
    }
}

TEST_F(MobUpdateTest, Templates98And99ReachStatus0After1200Ms) {
    for (int id : {98, 99}) {
        SCOPED_TRACE(id);
        auto m = mob(id, 200, kGround);
        m->startDie();
        EXPECT_EQ(m->status, Mob::STATUS_DYING);
        // The limit itself still counts as dying: at 1200 ms the status holds, and one millisecond
        // more ends it.
        clock.advance(1200);
        run(*m);
        EXPECT_EQ(m->status, Mob::STATUS_DYING);
        EXPECT_EQ(m->y, kGround);  // they do not fall
        clock.advance(1);
        run(*m);
        EXPECT_EQ(m->status, Mob::STATUS_GONE);
        EXPECT_TRUE(GameScr::mobs.contains(m));
    }
}

TEST_F(MobUpdateTest, AWalkerOfSpeed1MovesOnEvenTicksAndKeepsItsFrameOnOddOnes) {
    tmpl(10).speed = 1;
    // Twelve updates at one pixel on every other tick move the monster about 6 px, far less than
    // this range, so it has no reason to turn back.
    tmpl(10).rangeMove = 127;
    // The walk can stop at random. A fixed seed makes the run repeatable, and the status check in
    // the loop reports when the seed no longer gives an unbroken walk.
    Res::seedRandom(7);
    auto m = mob(10, 200, kGround);
    GameCanvas::gameTick = 1;
    for (int i = 0; i < 12; ++i) {
        const int x = m->x, frame = m->frame;
        run(*m);
        ASSERT_EQ(m->status, Mob::STATUS_MOVE) << "a random stop; choose another seed";
        if (GameCanvas::gameTick % 2 == 0) {
            EXPECT_EQ(m->x, x + 1);
            // The frame alternates between even ticks: tick 4 gives 4 % 4 = 0 and frame 1, tick 6
            // gives 2 and frame 0.
            EXPECT_EQ(m->frame, GameCanvas::gameTick % 4 < 2 ? 1 : 0);
        } else {
            EXPECT_EQ(m->x, x);
            EXPECT_EQ(m->frame, frame);
        }
    }
}

// Both monsters stand on the ground and differ only in hp, so the removal comes from the missing
// hp and not from a fall.
TEST_F(MobUpdateTest, AMonsterMadeToBeRemovedLeavesTheListAtItsFirstUpdateWithoutHp) {
    auto m = mob(10, 200, kGround, Mob::STATUS_MOVE, false, 0, 100, true);
    run(*m);
    EXPECT_FALSE(GameScr::mobs.contains(m));
    auto alive = mob(10, 200, kGround, Mob::STATUS_MOVE, false, 5, 100, true);
    run(*alive);
    EXPECT_TRUE(GameScr::mobs.contains(alive));
}

// The pose lasts three updates and ends on the fourth. A hitter 50 px away then leaves the monster
// walking, one 10 px away leaves it standing, and a death started meanwhile begins its fall only
// now.
TEST_F(MobUpdateTest, TheHurtPoseEndsFacingTheHitterOrFalls) {
    struct Case { int hp; bool die; int hitterX; int status; };
    const Case cases[] = {
        {50, false, 150, Mob::STATUS_MOVE},
        {50, false, 110, Mob::STATUS_STAND},
        {50, true, 150, Mob::STATUS_DYING},
    };
    for (const auto& k : cases) {
        auto c = other(k.hitterX, kGround);
        c->dir = 1;
        auto m = mob(10, 100, kGround, Mob::STATUS_MOVE, false, k.hp);
        m->setHurt();
        m->hitBy = c;
        if (k.die) m->startDie();
        EXPECT_EQ(m->status, Mob::STATUS_HURT);
        m->hp = k.hp;  // the fall comes from the hurt step, not from the hp
        run(*m, 3);
        EXPECT_EQ(m->status, Mob::STATUS_HURT);
        EXPECT_EQ(m->frame, 2);
        run(*m);
        EXPECT_EQ(m->status, k.status);
        // hitBy is a weak pointer and c still owns the character, so an empty lock means the
        // monster let go of it and not that the character has expired.
        EXPECT_FALSE(m->hitBy.lock());
        if (k.die) {
            EXPECT_EQ(m->vx, 8);
        } else {
            // The hitter has dir 1 and the monster ends with -1, the opposite, although the hitter
            // stands to its right in these cases.
            EXPECT_EQ(m->dir, -1);
        }
    }
}

TEST_F(MobUpdateTest, AMissingSequenceKeepsTheFrame) {
    auto c = me(110, kGround);
    auto m = mob(211, 100, kGround, Mob::STATUS_STAND, true);
    // 5 is not a frame that the update would choose here, so any write to frame would show.
    m->frame = 5;
    run(*m, 4);  // the big-boss stand without a move sequence does nothing
    EXPECT_EQ(m->frame, 5);
    EXPECT_EQ(m->status, Mob::STATUS_STAND);
    auto n = mob(150, 100, kGround, Mob::STATUS_STAND, true);
    n->frame = 5;
    attack(*n, c, 3, 20, 4);  // no attack row 4
    run(*n);
    EXPECT_EQ(n->frame, 5);
    EXPECT_EQ(n->status, Mob::STATUS_STAND);
    // The first update drops the attack for want of frames and goes back to standing; the second
    // still hands over the damage, 100 - 3 = 97.
    run(*n);
    EXPECT_EQ(c->hp, 97);
}

TEST_F(MobUpdateTest, WithoutImagesNothingHappens) {
    // The monster is in order apart from its pictures, so an x that stays at 100 for four updates
    // shows that the update does not walk it without them.
    tmpl(10).imgs->clear();
    auto m = mob(10, 100, kGround);
    run(*m, 4);
    EXPECT_EQ(m->x, 100);
    EXPECT_FALSE(m->isReady());
    EXPECT_FALSE(m->isInCamera());
}

}  // namespace
