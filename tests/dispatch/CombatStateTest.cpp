#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/WorldEffects.h"
#include "world/BuNhin.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"

namespace {

using WorldEffects::FlyingText;
using WorldEffects::flyingTexts;
using WorldEffects::Played;
using WorldEffects::serverEffects;

// The fixture's own character 1001 at (120, 96); characters 2001 at x 200 and 2002 at x 248;
// monsters 0, 1 and 2 at x 60, 100 and 140, y 120.
class CombatStateTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        WorldEffects::fillEffectTable();
        me = Char::myChar();
        ari = GameScr::findCharById(2001);
        bo = GameScr::findCharById(2002);
    }
    void TearDown() override {
        GameScr::effectTable.clear();
        DispatchFixture::TearDown();
    }

    std::shared_ptr<Char> me, ari, bo;
};

// 62: int char id, int hp, int damage A, int mp, int damage B.
TEST_F(CombatStateTest, HitPointsAndManaWithTheTotalDamageAsText) {
    struct Case {
        int id, a, b;
        std::string text;
        int style;
    };
    const Case cases[] = {
        {2001, 30, -30, "", 4},   {1001, 0, 12, "-12", 0},  {1001, -20, 5, "-15", 8}, {1001, 3, -3, "", 7},
        {2002, 40, 2, "-42", 5},  {2002, -9, 0, "-9", 3},
        // The total wraps in 32 bits.
        {1001, 0x7FFFFFFF, 1, "-2147483648", 8},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        WorldFixture::build();
        receive(MessageBuilder(Cmd::In::HP_MP).i32(k.id).i32(250).i32(k.a).i32(40).i32(k.b).message());
        const auto c = Controller::ownOrMapChar(k.id);
        EXPECT_EQ(c->hp, 250);
        EXPECT_EQ(c->mp, 40);
        EXPECT_EQ(flyingTexts(), (std::vector<FlyingText>{{k.text, c->x, c->y - c->ch, k.style}}));
    }
    // A character that is not there: the rest is not read.
    WorldFixture::build();
    const auto before = WorldFixture::snapshot();
    receive(Cmd::In::HP_MP, {0, 0, 0, 9});
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(flyingTexts().empty());
    EXPECT_TRUE(guardLines().empty());
}

// 61: int caster, byte skill paint, int target ids to the end.
TEST_F(CombatStateTest, ACastAtCharactersTakesUpToTenTargetsAndFacesTheFirst) {
    ari->isRidingB = true;
    ari->mountOption66 = 500;
    ari->isRidingA = true;
    receive(MessageBuilder(Cmd::In::SKILL_ON_CHARS).i32(2001).byte(2).i32(1001).i32(2002).i32(77).message());
    EXPECT_EQ(ari->skillPaint, GameScr::skillPaints.get(2));
    EXPECT_EQ(ari->skillPaintVariant, 1);  // no ground under it
    EXPECT_EQ(charTargets(*ari), (std::vector<std::shared_ptr<Char>>{me, bo, nullptr}));
    EXPECT_EQ(ari->charFocus.lock(), me);
    EXPECT_EQ(ari->dir, -1);  // the own character stands to its left
    EXPECT_FALSE(ari->isRidingB);
    EXPECT_FALSE(ari->isRidingA);
    EXPECT_TRUE(ari->isRidingAOff);
    EXPECT_EQ(ari->lastStandTime, mSystem::currentTimeMs());
    EXPECT_EQ(serverEffects(), (std::vector<Played>{{60, 1, 0, 0, ari}, {60, 1, 0, 0, ari}}));

    MessageBuilder twelve(Cmd::In::SKILL_ON_CHARS);
    twelve.i32(2002).byte(0);
    for (int i = 0; i < 12; ++i) twelve.i32(i < 10 ? 2001 : 1001);
    receive(twelve.message());
    EXPECT_EQ(charTargets(*bo), std::vector<std::shared_ptr<Char>>(10, ari));
    EXPECT_EQ(bo->dir, -1);
    // A cut id ends the list; no target leaves the targets alone.
    receive(MessageBuilder(Cmd::In::SKILL_ON_CHARS).i32(2002).byte(1).i16(0).message());
    EXPECT_EQ(bo->attackChars.size(), 10u);
    EXPECT_TRUE(guardLines().empty());

    // A skill paint outside the table, or a caster not in the map, abandons the cast.
    receive(MessageBuilder(Cmd::In::SKILL_ON_CHARS).i32(2001).byte(5).i32(1001).message());
    receive(MessageBuilder(Cmd::In::SKILL_ON_CHARS).i32(2001).byte(-1).i32(1001).message());
    EXPECT_EQ(guardLines().size(), 2u);
    EXPECT_EQ(ari->skillPaint, GameScr::skillPaints.get(2));
    const auto before = WorldFixture::snapshot();
    receive(MessageBuilder(Cmd::In::SKILL_ON_CHARS).i32(1001).byte(1).i32(2001).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_FALSE(me->skillPaint);
}

// 60: int caster, byte skill paint, unsigned byte monster ids while bytes remain.
TEST_F(CombatStateTest, ACastAtMonstersTakesUpToTenAndFocusesTheFirst) {
    receive(MessageBuilder(Cmd::In::SKILL_ON_MOBS).i32(2001).byte(3).byte(1).byte(0).byte(200).message());
    EXPECT_EQ(ari->skillPaint, GameScr::skillPaints.get(3));
    const auto m0 = Mob::findMobById(0), m1 = Mob::findMobById(1);
    EXPECT_EQ(ari->attackMobs, (std::vector<std::shared_ptr<Mob>>{m1, m0, nullptr}));
    EXPECT_EQ(ari->mobFocus, m1);
    EXPECT_EQ(ari->dir, -1);

    MessageBuilder twelve(Cmd::In::SKILL_ON_MOBS);
    twelve.i32(1001 + 1001).byte(0);  // 2002, at x 248
    for (int i = 0; i < 12; ++i) twelve.byte(i < 10 ? 2 : 0);
    receive(twelve.message());
    EXPECT_EQ(bo->attackMobs, std::vector<std::shared_ptr<Mob>>(10, Mob::findMobById(2)));
    EXPECT_EQ(bo->mobFocus, Mob::findMobById(2));
    EXPECT_EQ(bo->dir, -1);
    // No id: the animation only.
    ari->mobFocus = nullptr;
    receive(MessageBuilder(Cmd::In::SKILL_ON_MOBS).i32(2001).byte(4).message());
    EXPECT_EQ(ari->skillPaint, GameScr::skillPaints.get(4));
    EXPECT_FALSE(ari->mobFocus);
    EXPECT_TRUE(guardLines().empty());
}

// 95: int coins.
TEST_F(CombatStateTest, CoinsAddToTheOwnXuWithTheirText) {
    struct Case {
        int v;
        std::string text;
    };
    for (const auto& k : {Case{-50, "-50"}, Case{0, "0"}, Case{5, "+5"}}) {
        WorldFixture::build();
        me = Char::myChar();
        receive(MessageBuilder(Cmd::In::COINS).i32(k.v).message());
        EXPECT_EQ(me->xu, 1000 + k.v);
        EXPECT_EQ(flyingTexts(), (std::vector<FlyingText>{{k.text, 120, 96 - me->ch - 10, 1}}));
    }
}

// 119: unsigned byte k; 0: int char id, short x, short y; 255: int range.
TEST_F(CombatStateTest, TheAutoFightZoneAndAJump) {
    receive(MessageBuilder(Cmd::In::JUMP_OR_ZONE).byte(255).i32(360).message());
    EXPECT_TRUE(GameScr::zoneOn);
    EXPECT_EQ(GameScr::zoneRange, 360);
    EXPECT_FALSE(GameScr::zoneWholeMap);
    EXPECT_EQ(GameScr::zoneAnchorX, 120);
    EXPECT_EQ(GameScr::zoneAnchorY, 96);

    me->x = 500;
    receive(MessageBuilder(Cmd::In::JUMP_OR_ZONE).byte(255).i32(361).message());
    EXPECT_TRUE(GameScr::zoneWholeMap);
    EXPECT_EQ(GameScr::zoneRange, 361);
    EXPECT_EQ(GameScr::zoneAnchorX, 120);  // kept

    GameScr::autoFireState = 1;
    receive(MessageBuilder(Cmd::In::JUMP_OR_ZONE).byte(7).message());
    EXPECT_FALSE(GameScr::zoneOn);
    EXPECT_EQ(GameScr::autoFireState, 0);

    // The jump: the effect where it stands, twice; the update puts it at the point.
    receive(MessageBuilder(Cmd::In::JUMP_OR_ZONE).byte(0).i32(2001).i16(400).i16(72).message());
    EXPECT_EQ(serverEffects(), (std::vector<Played>{{141, 2, 200, 96, nullptr}, {141, 2, 200, 96, nullptr}}));
    EXPECT_EQ(ari->serverX, 400);
    EXPECT_EQ(ari->serverY, 72);
    ari->status = Char::STATUS_STAND;
    ari->update();
    EXPECT_EQ(ari->x, 400);
    EXPECT_EQ(ari->y, 72);
    // Not in the map (the own character is not looked for): nothing.
    receive(MessageBuilder(Cmd::In::JUMP_OR_ZONE).byte(0).i32(1001).i16(1).i16(1).message());
    EXPECT_EQ(serverEffects().size(), 2u);
    EXPECT_EQ(me->serverX, 0);
    EXPECT_TRUE(guardLines().empty());
}

// 78: unsigned byte monster, short item id, short template, short x, short y.
TEST_F(CombatStateTest, AMonsterDropDiesOnceAndPutsTheItemDown) {
    const auto mob = Mob::findMobById(1);
    mob->status = Mob::STATUS_GONE;
    auto before = WorldFixture::snapshot();
    receive(MessageBuilder(Cmd::In::MOB_DROP).byte(1).i16(40).i16(2).i16(110).i16(100).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(serverEffects().empty());

    mob->status = Mob::STATUS_MOVE;
    me->y = 110;  // the item starts at the monster's feet, y 120
    me->charFocus = ari;
    receive(MessageBuilder(Cmd::In::MOB_DROP).byte(1).i16(40).i16(2).i16(110).i16(100).message());
    EXPECT_EQ(mob->status, Mob::STATUS_GONE);
    EXPECT_EQ(serverEffects(), (std::vector<Played>{{60, 1, 100, 120, nullptr}}));
    const auto item = GameScr::itemsOnGround.last();
    EXPECT_EQ(item->itemMapID, 40);
    EXPECT_EQ(item->template_->id, 2);
    EXPECT_EQ(item->x, 110);
    EXPECT_EQ(me->charFocus.lock(), nullptr);  // it lands within 23 px of the own feet
    // An unknown monster reads nothing more.
    before = WorldFixture::snapshot();
    receive(MessageBuilder(Cmd::In::MOB_DROP).byte(9).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

// 75: utf name, short x, short y; 77: short index; 76: unsigned byte monster, short dummy index,
// short effect, byte sequence, byte count.
TEST_F(CombatStateTest, DummiesArePlacedAttackedAndRemoved) {
    receive(MessageBuilder(Cmd::In::DUMMY_PLACED).utf("Straw").i16(300).i16(90).message());
    ASSERT_EQ(GameScr::dummies.size(), 1);
    const auto dummy = GameScr::dummies.get(0);
    EXPECT_EQ(dummy->name, "Straw");
    EXPECT_EQ(dummy->x, 300);
    EXPECT_EQ(serverEffects(), (std::vector<Played>{{60, 1, 300, 90, nullptr}}));

    const auto mob = Mob::findMobById(0);
    mob->skillEffectId = -1;
    auto before = WorldFixture::snapshot();
    receive(MessageBuilder(Cmd::In::MOB_ATTACKS_DUMMY).byte(0).i16(1).i16(7).byte(1).byte(2).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_EQ(mob->skillEffectId, -1);
    receive(MessageBuilder(Cmd::In::MOB_ATTACKS_DUMMY).byte(0).i16(0).i16(7).byte(1).byte(2).message());
    EXPECT_EQ(mob->dummyFocus.lock(), dummy);
    EXPECT_EQ(mob->skillEffectId, 7);

    for (int index : {1, -1, 300}) receive(MessageBuilder(Cmd::In::DUMMY_REMOVED).i16(index).message());
    EXPECT_EQ(GameScr::dummies.size(), 1);
    EXPECT_EQ(serverEffects().size(), 1u);
    receive(MessageBuilder(Cmd::In::DUMMY_REMOVED).i16(0).message());
    EXPECT_TRUE(GameScr::dummies.empty());
    EXPECT_EQ(serverEffects().back(), (Played{60, 1, 300, 90, nullptr}));
    EXPECT_TRUE(guardLines().empty());
}

// 87: int char id, unsigned byte monster, short effect, byte sequence, byte count, byte kind,
// int target id only for kind 1.
TEST_F(CombatStateTest, APetAttacksAMonsterACharacterOrNothing) {
    const auto pet = std::make_shared<Mob>(-1, false, false, false, false, false, 0, 0, 10, 1, 10, 0, 0, 5, 0, false,
                                           false);
    me->mobMe = pet;
    receive(MessageBuilder(Cmd::In::PET_ATTACK).i32(1001).byte(2).i16(9).byte(1).byte(3).byte(0).message());
    EXPECT_EQ(pet->mobTarget.lock(), Mob::findMobById(2));
    EXPECT_EQ(pet->skillEffectId, 9);
    EXPECT_EQ(pet->skillSequence, 1);
    EXPECT_EQ(pet->skillEffectKind, 3);

    receive(MessageBuilder(Cmd::In::PET_ATTACK).i32(1001).byte(2).i16(8).byte(0).byte(0).byte(1).i32(2002).message());
    EXPECT_EQ(pet->cFocus.lock(), bo);
    EXPECT_EQ(pet->skillEffectId, 8);

    receive(MessageBuilder(Cmd::In::PET_ATTACK).i32(1001).byte(2).i16(6).byte(0).byte(0).byte(5).i32(2002).message());
    EXPECT_FALSE(pet->cFocus.lock());
    EXPECT_EQ(pet->skillEffectId, 6);

    // A character without a pet reads nothing more.
    const auto before = WorldFixture::snapshot();
    receive(MessageBuilder(Cmd::In::PET_ATTACK).i32(2001).byte(2).i16(6).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

// 85, 86, 89, 90, 91: unsigned byte monster, bool flag.
TEST_F(CombatStateTest, MonsterFlagsAndTheIceBreaking) {
    const auto mob = Mob::findMobById(1);
    struct Case {
        sbyte command;
        bool Mob::*flag;
    };
    for (const auto& k : {Case{Cmd::In::MOB_DISABLE, &Mob::isDisable}, Case{Cmd::In::MOB_DONT_MOVE, &Mob::isDontMove},
                          Case{Cmd::In::MOB_FIRE, &Mob::isFire}, Case{Cmd::In::MOB_ICE, &Mob::isIce},
                          Case{Cmd::In::MOB_WIND, &Mob::isWind}}) {
        receive(k.command, {1, 1});
        EXPECT_TRUE((*mob).*k.flag) << int(k.command);
    }
    EXPECT_TRUE(serverEffects().empty());
    receive(Cmd::In::MOB_ICE, {1, 0});
    EXPECT_FALSE(mob->isIce);
    EXPECT_EQ(serverEffects(), (std::vector<Played>{{77, 1, 100, 111, nullptr}}));
    receive(Cmd::In::MOB_FIRE, {1, 0});
    EXPECT_EQ(serverEffects().size(), 1u);
    receive(Cmd::In::MOB_ICE, {9});  // no such monster
    EXPECT_TRUE(guardLines().empty());
}

// 51, 52, 64, 71, 72, 88, 114: the character and monster numbers.
TEST_F(CombatStateTest, PositionsTeleportsExperienceDeathAndRevival) {
    const auto mob = Mob::findMobById(0);
    mob->h = 30;
    receive(MessageBuilder(Cmd::In::MOB_HP).byte(0).i32(42).message());
    EXPECT_EQ(mob->hp, 42);
    EXPECT_EQ(flyingTexts(), (std::vector<FlyingText>{{"", 60, 90, 4}}));

    Char::isChangingMap = Char::isWaitMapChange = true;
    receive(MessageBuilder(Cmd::In::OWN_POSITION).i16(333).i16(44).message());
    EXPECT_FALSE(Char::isChangingMap || Char::isWaitMapChange);
    EXPECT_EQ(std::vector<int>({me->x, me->y, me->cxSend, me->cySend}), std::vector<int>({333, 44, 333, 44}));

    receive(MessageBuilder(Cmd::In::TELEPORT).i32(2001).i16(10).i16(20).i32(1001).message());
    EXPECT_EQ(ari->teleport, (std::array<short, 3>{0, 10, 20}));
    EXPECT_EQ(me->x, 10);
    EXPECT_EQ(me->y, 20);

    me->expExtra = 100;
    receive(MessageBuilder(Cmd::In::EXP_EXTRA_SPENT).i64(30).message());
    EXPECT_EQ(me->expExtra, 70);
    EXPECT_EQ(flyingTexts().back(), (FlyingText{"+30", 10, 20 - me->ch, 2}));

    GameScr::expTable = {100, 200, 300};
    me->level = 2;
    receive(MessageBuilder(Cmd::In::OWN_DEATH).byte(3).i16(50).i16(60).i64(9).message());
    EXPECT_EQ(me->pkPoint, 3);
    EXPECT_EQ(me->dieX, 50);
    EXPECT_EQ(me->dieY, 60);
    EXPECT_EQ(me->expExtra, 9);
    EXPECT_EQ(me->level, 2);  // the experience of level 0 and 1 is a whole level 2
    EXPECT_EQ(me->exp, 0);
    GameScr::expTable.clear();

    bo->maxHp = 90;
    bo->maxMp = 30;
    receive(MessageBuilder(Cmd::In::CHAR_REVIVAL).i32(2002).i16(7).i16(8).message());
    EXPECT_EQ(std::vector<int>({bo->hp, bo->mp, bo->x, bo->y}), std::vector<int>({90, 30, 7, 8}));

    receive(Cmd::In::UNUSED_BYTE, {5});
    EXPECT_TRUE(guardLines().empty());
}

}  // namespace
