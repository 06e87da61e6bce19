/*
 * Feeds monster combat messages to the dispatcher and checks what they leave in the world: hp,
 * mana, focus, flying texts, effects and ground items. An attack message only stores its damage on
 * the monster; the target loses hp later, when the monster's update ends the attack, which
 * landAttack forces in one call. If that monster already has a blow waiting, a further one is
 * applied at once. Messages that must have no effect are checked by comparing world snapshots, and
 * the guard lines show whether a handler broke off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/ServerEffect.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/WorldEffects.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/ItemMap.h"

namespace {

// The fixture's monsters 0, 1 (templates 0, 1) at x 60 and 100, and the boss 2 at x 140, all at
// y 120; the own character stands at (120, 96) with 500 hp.
class MobCombatTest : public DispatchFixture {
protected:
    // The base fixture must come first: it builds the world in which the own character and monster
    // 0 are looked up.
    void SetUp() override {
        DispatchFixture::SetUp();
        me = Char::myChar();
        mob = Mob::findMobById(0);
        // Seen for a frame: no attack of its own under way.
        for (const auto& m : GameScr::mobs) m->damagePending = false;
        // Only monster 0 gets the no-skill value here. Tests that expect -1 on monster 1 set it
        // themselves beforehand.
        mob->skillEffectId = -1;
        WorldEffects::fillEffectTable();
    }
    void TearDown() override {
        // The table is static and would outlive the test, so what SetUp put there is removed.
        GameScr::effectTable.clear();
        DispatchFixture::TearDown();
    }

    using FlyingText = WorldEffects::FlyingText;
    static std::vector<FlyingText> flyingTexts() { return WorldEffects::flyingTexts(); }
    // Other kinds of effect in the shared list are skipped. Each server effect found must have its
    // eff set, since the id is read through it.
    static std::vector<std::pair<int, int>> serverEffects() {  // effect id and loops
        std::vector<std::pair<int, int>> out;
        for (const auto& e : Effect2::effectList)
            if (const auto s = std::dynamic_pointer_cast<ServerEffect>(e)) out.emplace_back(s->eff->id, s->loopCount);
        return out;
    }
    // The monster's attack plays to its end: the damage is handed over.
    void landAttack(Mob& m) {
        auto t = m.getTemplate();
        // The update needs pictures to run. They are held by the template, so other monsters of
        // the same template get them too.
        t->imgs->assign(4, Image::createImage(20, 24));
        // Taking the monster out of its attack status while damage is pending makes the single
        // update below deliver it, without stepping through the attack's frames.
        m.status = Mob::STATUS_STAND;
        m.update();
    }

    // Both pointers are fetched in SetUp, so a test that rebuilds the world has to look up again
    // whichever it uses.
    std::shared_ptr<Char> me;
    std::shared_ptr<Mob> mob;
};

// -3: byte monster, int hp damage, int mp damage, short effect, byte sequence, byte count.
TEST_F(MobCombatTest, ASecondAttackBeforeTheFirstLandsIsAppliedAtOnce) {
    me->mp = 100;
    // Numbers are sent high byte first: monster 0, hp 0,0,0,30 = 30, mana 0,0,0,5 = 5, effect 0,7
    // = 7, sequence 1. The last byte, 2, ends up in skillEffectKind.
    receive(Cmd::In::MOB_ATTACKS_ME, {0, 0, 0, 0, 30, 0, 0, 0, 5, 0, 7, 1, 2});
    EXPECT_EQ(mob->status, Mob::STATUS_ATTACK);
    EXPECT_EQ(mob->cFocus.lock(), me);
    EXPECT_EQ(mob->damageHp, 30);
    EXPECT_EQ(mob->damageMp, 5);
    EXPECT_EQ(mob->skillEffectId, 7);
    EXPECT_EQ(mob->skillSequence, 1);
    EXPECT_EQ(mob->skillEffectKind, 2);
    EXPECT_EQ(me->hp, 500);

    // The monster holds one pending blow, so this one goes straight to the character: 500 - 12 =
    // 488 hp and 100 - 3 = 97 mana.
    receive(MessageBuilder(Cmd::In::MOB_ATTACKS_ME).byte(0).i32(12).i32(3).i16(8).byte(0).byte(0).message());
    EXPECT_EQ(me->hp, 488);
    EXPECT_EQ(me->mp, 97);
    EXPECT_EQ(flyingTexts(), (std::vector<FlyingText>{{"-12", me->x, me->y - me->ch, 0}}));
    EXPECT_EQ(mob->damageHp, 30);  // the first attack's damage still waits

    // Now the stored blow is taken from what the second one left: 488 - 30 = 458 hp and 97 - 5 =
    // 92 mana.
    landAttack(*mob);
    EXPECT_EQ(me->hp, 458);
    EXPECT_EQ(me->mp, 92);
    EXPECT_FALSE(mob->damagePending);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(MobCombatTest, AnAttackEndingAfterTheHpDamageTakesNoManaAndNoSkill) {
    me->mp = 100;
    receive(Cmd::In::MOB_ATTACKS_ME, {0, 0, 0, 0, 30});
    EXPECT_EQ(mob->damageHp, 30);
    EXPECT_EQ(mob->damageMp, 0);
    EXPECT_EQ(mob->skillEffectId, -1);
    EXPECT_EQ(mob->status, Mob::STATUS_ATTACK);
    // Cut inside the mana damage: the same.
    Mob::findMobById(1)->skillEffectId = -1;
    // Only two of the four mana bytes are present. The incomplete number counts as absent, and the
    // hp damage before it stands.
    receive(Cmd::In::MOB_ATTACKS_ME, {1, 0, 0, 0, 9, 0, 0});
    EXPECT_EQ(Mob::findMobById(1)->damageMp, 0);
    EXPECT_EQ(Mob::findMobById(1)->skillEffectId, -1);
    landAttack(*mob);
    EXPECT_EQ(me->mp, 100);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(MobCombatTest, AnAttackOfAnUnknownMonsterReadsOnlyItsId) {
    const std::string before = WorldFixture::snapshot();
    // The payload ends with the id, so the empty guard log shows that the handler stops once the
    // lookup fails.
    receive(Cmd::In::MOB_ATTACKS_ME, {static_cast<sbyte>(200)});  // unsigned: monster 200
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

// -2: byte monster, int character, int new hp, int new mp, short effect, byte sequence, byte count.
TEST_F(MobCombatTest, AnAttackOnAnotherCharacter) {
    const auto ari = GameScr::findCharById(WorldFixture::kOtherIds[0]);
    ari->mp = 40;
    // This message carries the new hp, not the damage. The difference, 300 - 250 = 50, becomes the
    // pending damage.
    receive(MessageBuilder(Cmd::In::MOB_ATTACKS_CHAR).byte(1).i32(ari->charId).i32(250).i32(35).i16(4).byte(1).byte(1).message());
    const auto wolf = Mob::findMobById(1);
    EXPECT_EQ(ari->hpFromServer, 250);
    EXPECT_EQ(ari->mp, 35);
    EXPECT_EQ(ari->hp, 300);  // until the blow lands
    EXPECT_EQ(wolf->cFocus.lock(), ari);
    EXPECT_EQ(wolf->damageHp, 50);
    // Mana was already set to 35 on arrival, so nothing is left for the landing to take; otherwise
    // it would be charged twice.
    EXPECT_EQ(wolf->damageMp, 0);
    EXPECT_EQ(wolf->skillEffectId, 4);
    landAttack(*wolf);
    EXPECT_EQ(ari->hp, 250);
    EXPECT_EQ(ari->mp, 35);
    EXPECT_EQ(flyingTexts(), (std::vector<FlyingText>{{"-50", ari->x, ari->y - ari->ch, 0}}));
}

TEST_F(MobCombatTest, AnAttackOnAnotherCharacterEndingAfterItsHpKeepsItsManaAndSkill) {
    const auto ari = GameScr::findCharById(WorldFixture::kOtherIds[0]);
    ari->mp = 40;
    const auto wolf = Mob::findMobById(1);
    wolf->skillEffectId = -1;
    receive(MessageBuilder(Cmd::In::MOB_ATTACKS_CHAR).byte(1).i32(ari->charId).i32(280).message());
    EXPECT_EQ(ari->mp, 40);
    EXPECT_EQ(wolf->damageHp, 20);
    EXPECT_EQ(wolf->skillEffectId, -1);
    EXPECT_TRUE(guardLines().empty());
}

// A monster already attacking the own character hits another at once: the own blow still lands
// with its own damage.
TEST_F(MobCombatTest, ABlowOnAnotherCharacterLeavesTheDamageOfTheAttackUnderWay) {
    receive(MessageBuilder(Cmd::In::MOB_ATTACKS_ME).byte(0).i32(30).i32(5).i16(0).byte(0).byte(0).message());
    const auto ari = GameScr::findCharById(WorldFixture::kOtherIds[0]);
    // The new hp of 200 is applied immediately. Storing this blow on the monster would overwrite
    // the 30 and 5 still meant for the own character.
    receive(MessageBuilder(Cmd::In::MOB_ATTACKS_CHAR).byte(0).i32(ari->charId).i32(200).i32(10).i16(0).byte(0).byte(0).message());
    EXPECT_EQ(ari->hp, 200);
    EXPECT_EQ(mob->damageHp, 30);
    EXPECT_EQ(mob->damageMp, 5);
    landAttack(*mob);
    EXPECT_EQ(me->hp, 470);
}

TEST_F(MobCombatTest, AnAttackOnAMissingCharacterOrByAMissingMonsterReadsTheTwoInts) {
    const std::string before = WorldFixture::snapshot();
    receive(MessageBuilder(Cmd::In::MOB_ATTACKS_CHAR).byte(0).i32(777).i32(10).message());
    receive(MessageBuilder(Cmd::In::MOB_ATTACKS_CHAR).byte(99).i32(WorldFixture::kOtherIds[0]).i32(10).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
    // Shorter than the two ints: dropped.
    receive(MessageBuilder(Cmd::In::MOB_ATTACKS_CHAR).byte(99).i32(WorldFixture::kOtherIds[0]).message());
    // The two complete messages logged nothing, so the one line comes from the message that lacks
    // the hp number.
    EXPECT_EQ(guardLines().size(), 1u);
}

// -1: byte monster, int new hp, int damage, bool critical, then perhaps byte boss level, int max hp.
TEST_F(MobCombatTest, AHitShowsTheDamageOverTheMonster) {
    mob->h = 30;
    mob->levelBoss = 2;
    mob->maxHp = 100;
    // Negative damage is shown as 32767 plus its size: -100 gives 32867, and the smallest int
    // gives 2147483648 + 32767 = 2147516415, which no longer fits an int. Font 3 marks a critical
    // hit, 5 a normal one.
    const struct {
        const char* name;
        std::vector<sbyte> tail;  // after the monster id and new hp
        std::string text;
        int font;
        int levelBoss, maxHp;
    } cases[] = {
        {"normal, no trailing bytes", {0, 0, 0, 25, 0}, "-25", 5, 2, 100},
        {"critical", {0, 0, 0, 25, 1}, "-25", 3, 2, 100},
        {"negative: a large hit", {-1, -1, -1, -100, 0}, "-32867", 5, 2, 100},
        {"the smallest int", {-128, 0, 0, 0, 0}, "-2147516415", 5, 2, 100},
        {"boss level only", {0, 0, 0, 1, 0, 3}, "-1", 5, 3, 100},
        {"boss level and max hp", {0, 0, 0, 1, 0, 1, 0, 0, 0x01, 0x2C}, "-1", 5, 1, 300},
    };
    // The same monster serves all the cases, so boss level and max hp carry over. Cases without
    // trailing bytes come first, while the preset 2 and 100 still hold.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous round's text, so that exactly one is expected; it appears at the
        // monster's y less its height, 120 - 30 = 90.
        GameScr::flyTextState.fill(-1);
        std::vector<sbyte> payload = {0, 0, 0, 0, 60};
        payload.insert(payload.end(), c.tail.begin(), c.tail.end());
        receive(Cmd::In::MOB_HIT, payload);
        EXPECT_EQ(mob->hp, 60);
        EXPECT_EQ(flyingTexts(), (std::vector<FlyingText>{{c.text, 60, 90, c.font}}));
        EXPECT_EQ(mob->levelBoss, c.levelBoss);
        EXPECT_EQ(mob->maxHp, c.maxHp);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(MobCombatTest, TheDeathOfAGoneMonsterReadsNothingMore) {
    mob->status = Mob::STATUS_GONE;
    const std::string before = WorldFixture::snapshot();
    // The payload has no damage or item fields: a monster already gone is treated like an unknown
    // one, and neither drops anything.
    receive(Cmd::In::MOB_DIES, {0});
    receive(Cmd::In::MOB_DIES, {50});  // no such monster
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

// -4: byte monster, int damage, bool critical, short item id, short template, short x, short y.
TEST_F(MobCombatTest, ADyingMonsterDropsItsItemAndANearDropTakesTheFocus) {
    const struct {
        const char* name;
        int dx;
        bool focusCleared;
    } cases[] = {{"20 px left", -20, true}, {"23 px right", 23, true}, {"30 px left", -30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per round removes the earlier death, drop and text. The own character must
        // then be fetched again.
        WorldFixture::build();
        me = Char::myChar();
        const auto m = Mob::findMobById(1);
        // With no difference in height, the horizontal distance alone decides whether the focus is
        // cleared.
        m->y = me->y;  // at the own character's height
        m->h = 24;
        me->charFocus = GameScr::charsInMap.get(0);
        receive(MessageBuilder(Cmd::In::MOB_DIES).byte(1).i32(-1).boolean(true).i16(90).i16(2).i16(me->x + c.dx).i16(130).message());
        EXPECT_EQ(m->hp, 0);
        EXPECT_EQ(m->status, Mob::STATUS_DYING);
        EXPECT_EQ(flyingTexts(), (std::vector<FlyingText>{{"-32768", m->x, m->y - 24, 3}}));
        const auto drop = GameScr::itemsOnGround.last();
        EXPECT_EQ(drop->itemMapID, 90);
        EXPECT_EQ(drop->x, me->x + c.dx);
        // The item starts at the dead monster's height, while the y from the message is where its
        // fall ends.
        EXPECT_EQ(drop->y, m->y);
        EXPECT_EQ(drop->yEnd, 130);
        EXPECT_EQ(me->charFocus.lock() == nullptr, c.focusCleared);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(MobCombatTest, ADropFarAboveTheOwnCharacterKeepsTheFocus) {
    const auto m = Mob::findMobById(1);
    // The drop lies at the character's own x, so the 24 px of height alone keep the focus.
    m->y = me->y - 24;
    me->charFocus = GameScr::charsInMap.get(0);
    receive(MessageBuilder(Cmd::In::MOB_DIES).byte(1).i32(5).boolean(false).i16(90).i16(2).i16(me->x).i16(130).message());
    EXPECT_EQ(me->charFocus.lock(), GameScr::charsInMap.get(0));
}

// -5: byte monster, byte element, byte boss level, int hp.
TEST_F(MobCombatTest, ARespawnPutsTheMonsterBackWithItsEffect) {
    const struct {
        const char* name;
        int templateId;
        std::pair<int, int> effect;
    } cases[] = {{"egg monster", Mob::EGG_TEMPLATE, {148, 0}}, {"other", 1, {60, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorldFixture::build();
        const auto m = Mob::findMobById(1);
        m->templateId = c.templateId;
        // Killing the monster and moving it away makes the reset visible: status, death request
        // and position must all be restored by the message.
        m->startDie();
        m->x = 300;
        m->y = 10;
        // The hp bytes 0,0,4,0 make 4 * 256 = 1024. This single number sets both hp and max hp.
        receive(Cmd::In::MOB_RESPAWN, {1, 2, 3, 0, 0, 0x04, 0});
        EXPECT_EQ(m->element, 2);
        EXPECT_EQ(m->levelBoss, 3);
        EXPECT_EQ(m->status, Mob::STATUS_MOVE);
        EXPECT_EQ(m->x, m->xFirst);
        EXPECT_EQ(m->y, m->yFirst);
        EXPECT_FALSE(m->dieRequested);
        EXPECT_EQ(m->hp, 1024);
        EXPECT_EQ(m->maxHp, 1024);
        EXPECT_EQ(serverEffects(), (std::vector<std::pair<int, int>>{c.effect}));
        const auto e = std::dynamic_pointer_cast<ServerEffect>(Effect2::effectList.last());
        EXPECT_EQ(e->x, m->xFirst);
        EXPECT_EQ(e->y, m->yFirst);
    }
    const std::string before = WorldFixture::snapshot();
    receive(Cmd::In::MOB_RESPAWN, {99, 2, 3, 0, 0, 0x04, 0});
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

}  // namespace
