/*
 * Puts a character on a small map, switches on one automatic action (potion, food, buff or
 * revive), runs its update and checks the commands captured, the notices queued and the
 * character's own fields. The switches and thresholds are statics of Char, GameScr, GameCanvas and
 * Code, so they outlast a character and a case; the table tests therefore set them anew or reset
 * them after use. Time moves through clock.advance and not through run, which lets the tests pin
 * the pauses to the millisecond. The last test covers effects that change hp and mp.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "automation/Auto.h"
#include "support/MovementFixture.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

// A task that does nothing: what matters is that one is running.
struct IdleTask : Auto {
    void execute() override {}
};

class CharAutomationTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        buildTileMap({"............", "............", "############"});
        Effect::templates.clear();
    }
    void TearDown() override {
        Effect::templates.clear();
        // The thresholds are statics, so the 55 that one food case sets would otherwise reach the
        // tests that follow.
        Char::aHpValue = Char::aMpValue = 20;
        Char::aFoodValue = 70;
        MovementTest::TearDown();
    }

    // An active effect of a template of its own with that type and icon.
    static std::shared_ptr<Effect> effect(int type, int iconId = 0, short param = 0) {
        auto t = std::make_shared<EffectTemplate>();
        // The id is the index the template is about to take in the list, so it is read before the
        // push: 0 for the first call after SetUp, then 1. As an sbyte it can count up to 127.
        t->id = static_cast<sbyte>(Effect::templates.size());
        t->type = static_cast<sbyte>(type);
        t->iconId = iconId;
        Effect::templates.push_back(t);
        return std::make_shared<Effect>(t->id, 0, 0, param);
    }

    static ItemPtr item(int type, int level) {
        auto i = std::make_shared<Item>();
        // The template id follows from the type alone: two items of type 18 both get id 118,
        // whatever their levels.
        i->template_ = std::make_shared<ItemTemplate>(static_cast<short>(100 + type), static_cast<sbyte>(type));
        i->template_->level = static_cast<sbyte>(level);
        return i;
    }

    static std::shared_ptr<Skill> skill(int templateId, int type, int iconId = 0) {
        auto s = std::make_shared<Skill>();
        s->template_ = std::make_shared<SkillTemplate>();
        s->template_->id = static_cast<sbyte>(templateId);
        s->template_->type = type;
        s->template_->iconId = iconId;
        return s;
    }

    // Opens the gates of the potion action together: hp 40 is under the threshold of 50, and the
    // last use lies 301 ms back, one more than the pause that still blocks. A case then has to
    // close just one gate.
    std::shared_ptr<Char> wounded() {
        auto c = me(60, 48);
        c->hp = 40;
        Char::isAHP = true;
        Char::aHpValue = 50;
        c->lastAutoHpTime = clock.wallMs() - 301;
        return c;
    }
};

TEST_F(CharAutomationTest, HpPotionGates) {
    struct Case { const char* name; std::function<void(Char&)> change; bool runs; };
    const Case cases[] = {
        {"no effects: the potion action runs", [](Char&) {}, true},
        {"an effect of another type", [](Char& c) { c.vEff.add(effect(4)); }, true},
        {"an effect of type 17 holds the potion", [](Char& c) { c.vEff.add(effect(17)); }, false},
        {"hp at the percentage", [](Char& c) { c.hp = 50; }, false},
        {"300 ms since the last", [&](Char& c) { c.lastAutoHpTime = clock.wallMs() - 300; }, false},
        {"dying", [](Char& c) { c.status = Char::STATUS_DYING; }, false},
        {"dead", [](Char& c) { c.status = Char::STATUS_DEAD; }, false},
        {"no hp", [](Char& c) { c.hp = 0; }, false},
        {"an automation task runs", [](Char&) { Code::currentTask = std::make_shared<IdleTask>(); }, false},
        {"switched off", [](Char&) { Char::isAHP = false; }, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The outOfHp notice is the evidence that the action ran, so one left by the case before
        // would be counted for this one.
        InfoMe::queue.clear();
        auto c = wounded();
        k.change(*c);
        // Read after the change, because the 300 ms case moves the stamp itself.
        const int64_t stamp = c->lastAutoHpTime;
        run(*c);
        EXPECT_EQ(c->lastAutoHpTime, k.runs ? clock.wallMs() : stamp);
        EXPECT_EQ(notices(), k.runs ? std::vector<std::string>{mResources::outOfHp} : std::vector<std::string>{});
        // A task left running would also hold the potion in the next case, and "switched off"
        // would then pass whatever its switch did.
        Code::currentTask = nullptr;
        Char::clearMyChar();
    }
}

TEST_F(CharAutomationTest, FoodOfTheChosenLevelOnEveryTenthTick) {
    struct Case { const char* name; std::function<void(Char&)> change; int tick; bool eats; };
    const Case cases[] = {
        {"tenth tick", [](Char&) {}, 10, true},
        {"other tick", [](Char&) {}, 11, false},
        {"settings panel open", [](Char&) { GameScr::isAutoSettingsOpen = true; }, 10, false},
        {"an effect of type 0", [](Char& c) { c.vEff.add(effect(0)); }, 10, false},
        {"an effect of another type", [](Char& c) { c.vEff.add(effect(3)); }, 10, true},
        {"an automation task runs", [](Char&) { Code::currentTask = std::make_shared<IdleTask>(); }, 10, false},
        {"dead", [](Char& c) { c.status = Char::STATUS_DEAD; }, 10, false},
        {"no food of the level", [](Char&) { Char::aFoodValue = 55; }, 10, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        capture->sent.clear();
        auto c = me(60, 48);
        Char::isAFood = true;
        Char::aFoodValue = 70;
        // Slot 0 is empty, slot 1 has the wrong level and slot 2 the wrong type, so slot 3 is the
        // first match and gives the payload 03. Slot 4 matches too, which shows that the first one
        // wins.
        c->arrItemBag = {nullptr, item(18, 60), item(17, 70), item(18, 70), item(18, 70)};
        // Comes after the defaults so that a case can override them, as the one that asks for
        // level 55 does.
        k.change(*c);
        // One short of the wanted tick, as the run moves the counter on before the food check: 9
        // becomes 10.
        GameCanvas::gameTick = k.tick - 1;
        run(*c);
        if (k.eats) {
            ASSERT_EQ(capture->commands(), (std::vector<int>{Cmd::ITEM_USE}));
            EXPECT_EQ(hex(capture->sent[0]->getData()), "03");
        } else {
            EXPECT_TRUE(capture->sent.empty());
        }
        Code::currentTask = nullptr;
        GameScr::isAutoSettingsOpen = false;
        Char::clearMyChar();
    }
}

TEST_F(CharAutomationTest, BuffCastsTheFirstReadyBuffWithoutItsEffect) {
    auto c = me(60, 48);
    Char::isABuff = true;
    auto cooling = skill(10, SkillTemplate::TYPE_BUFF, 5);
    cooling->coolDown = 1000;
    // Used at this very moment with a cooldown of 1000 ms, so it is not ready in the first run.
    cooling->lastTimeUse = clock.wallMs();
    auto active = skill(11, SkillTemplate::TYPE_BUFF, 7);
    auto chosen = skill(12, SkillTemplate::TYPE_BUFF, 8);
    // The order of the list matters: skill 1 fails by type, 68 by id, 10 by cooldown and 11 by its
    // running effect, which leaves 12 as the first that fits. Skill 13 would fit as well but comes
    // later.
    c->vSkill.add(skill(1, SkillTemplate::TYPE_ATTACK, 1));
    c->vSkill.add(skill(68, SkillTemplate::TYPE_BUFF, 2));  // 67 to 72 are never cast
    c->vSkill.add(cooling);
    c->vSkill.add(active);
    c->vSkill.add(chosen);
    c->vSkill.add(skill(13, SkillTemplate::TYPE_BUFF, 9));
    // The icon is the link between effect and skill: this effect has icon 7, as skill 11 does,
    // though its type and template id have nothing in common with that skill.
    c->vEff.add(effect(3, 7));
    c->lastAutoBuffTime = clock.wallMs() - 501;
    run(*c);
    EXPECT_EQ(c->mySkill, chosen);
    EXPECT_EQ(capture->commands(), (std::vector<int>{Cmd::SELF_SKILL}));  // selected without a select request
    EXPECT_EQ(hex(capture->sent[0]->getData()), "01");
    EXPECT_EQ(c->lastAutoBuffTime, clock.wallMs());
    capture->sent.clear();
    // Exactly 500 ms is still too soon; the one more added below makes 501, the same distance the
    // first cast started from.
    clock.advance(500);
    run(*c);
    EXPECT_TRUE(capture->sent.empty());  // not more than once every 500 ms
    clock.advance(1);
    run(*c);
    // The switch-back after the cast selects the skill the first cast remembered.
    EXPECT_EQ(capture->commands(), (std::vector<int>{Cmd::SELF_SKILL, Cmd::SKILL_SELECT}));
}

TEST_F(CharAutomationTest, MpPotionOnEveryFourthTickWithItsNotices) {
    struct Case { const char* name; int autoFire; bool potionInBag; std::vector<std::string> notice; };
    const Case cases[] = {
        {"no potion", 0, false, {mResources::outOfMp}},
        {"no potion while auto-fire runs", 1, false, {}},
        {"a potion the level does not allow", 1, true, {mResources::levelTooLowForItem}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = me(60, 48);
        c->mp = 10;
        Char::isAMP = true;
        Char::aMpValue = 50;
        GameScr::autoFireState = k.autoFire;
        // Level 90 is more than the character may use, so the potion is found but refused. That
        // notice appears with auto-fire on, while the one for a missing potion is held back.
        if (k.potionInBag) c->arrItemBag = {item(17, 90)};
        GameCanvas::gameTick = 0;
        std::vector<int> ticks;
        // The first run takes the counter from 0 to 1, so the eight runs see ticks 1 to 8 and a
        // notice is due on 4 and 8.
        for (int i = 0; i < 8; ++i) {
            InfoMe::queue.clear();
            run(*c);
            const auto shown = notices();
            EXPECT_EQ(shown, GameCanvas::gameTick % 4 == 0 ? k.notice : std::vector<std::string>{})
                << GameCanvas::gameTick;
        }
        Char::clearMyChar();
    }
    GameScr::autoFireState = 0;
}

TEST_F(CharAutomationTest, PartyReviveWithinTheSkillsReachAndTheFarNotice) {
    auto c = me(60, 48);
    c->nClass = std::make_shared<NClass>();
    c->nClass->classId = 6;
    Char::isAReviveParty = true;
    Char::reviveCharId = 77;
    auto reviveSkill = skill(20, SkillTemplate::TYPE_REVIVE);
    // The friend at x 100 is 40 px away, inside this 60. Moved to x 120 it is exactly 60 away and
    // already too far, so the bound itself is excluded.
    reviveSkill->dx = 60;
    reviveSkill->dy = 30;
    // Put ahead of the revive skill to show that the choice goes by type and not by position.
    c->vSkill.add(skill(21, SkillTemplate::TYPE_BUFF));
    c->vSkill.add(reviveSkill);
    auto friendChar = other(100, 48, Char::STATUS_DEAD);
    friendChar->charId = 77;
    friendChar->hp = 0;
    GameScr::charsInMap.add(friendChar);

    run(*c);
    EXPECT_EQ(c->mySkill, reviveSkill);
    ASSERT_EQ(capture->commands(), (std::vector<int>{-30}));
    // The last four bytes are the character id, high byte first: 4D is 77.
    EXPECT_EQ(hex(capture->sent[0]->getData()), "B1 00 00 00 4D");
    run(*c);
    clock.advance(499);
    run(*c);
    EXPECT_EQ(capture->sent.size(), 1u);  // at most once every 500 ms
    // Here 500 ms is enough, unlike the buff, which needs 501.
    clock.advance(1);
    run(*c);
    EXPECT_EQ(capture->sent.size(), 2u);

    capture->sent.clear();
    friendChar->x = 120;  // 60 px away: out of reach
    // Well past the pause, so the distance alone explains why no command goes out.
    clock.advance(1000);
    run(*c);
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_EQ(notices(), (std::vector<std::string>{mResources::healTooFar}));

    InfoMe::queue.clear();
    friendChar->x = 100;
    friendChar->hp = 50;
    friendChar->status = Char::STATUS_STAND;  // alive: nothing to do
    run(*c);
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_TRUE(notices().empty());

    friendChar->status = Char::STATUS_DYING;  // dying counts as dead
    c->nClass->classId = 5;                   // but only class 6 revives
    run(*c);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(CharAutomationTest, ThePaidReviveIsTheOwnAndPausesTwoSeconds) {
    GameScr::autoReviveMode = true;
    auto c = me(60, 48, Char::STATUS_DEAD);
    c->hp = 0;
    c->luong = 2;
    auto o = other(100, 48);
    run(*o);
    EXPECT_TRUE(capture->sent.empty());  // another character's update asks nothing
    run(*c);
    EXPECT_EQ(capture->commands(), (std::vector<int>{Cmd::REVIVE_HERE}));
    // Five more updates at the same moment and one at 1999 ms add nothing; the request comes back
    // at 2000.
    run(*c, 5);
    clock.advance(1999);
    run(*c);
    run(*o);
    EXPECT_EQ(capture->sent.size(), 1u);
    clock.advance(1);
    run(*c);
    EXPECT_EQ(capture->commands(), (std::vector<int>{Cmd::REVIVE_HERE, Cmd::REVIVE_HERE}));

    capture->sent.clear();
    // Takes the pause out of play, so the silence below comes first from having 1 luong instead of
    // 2, then from the mode being off.
    clock.advance(5000);
    c->luong = 1;
    run(*c);
    c->luong = 2;
    GameScr::autoReviveMode = false;
    run(*c);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(CharAutomationTest, EffectsHealAndPoisonOnThe780msTick) {
    struct Case { int type; int param; bool tick; int hp, mp; bool effect7; };
    // A param of 5 adds 5 hp for types 0, 12, 4 and 17, and 5 mp as well for 0 and 12. Type 13
    // takes 3 hp although its param is 0. Type 7 sets its flag and counts one tick even when the
    // 780 ms tick is off, while type 0 then does nothing.
    const Case cases[] = {
        {0, 5, true, 55, 25, false},  {12, 5, true, 55, 25, false}, {4, 5, true, 55, 20, false},
        {17, 5, true, 55, 20, false}, {13, 0, true, 47, 20, false}, {0, 5, false, 50, 20, false},
        {7, 0, false, 50, 20, true},
    };
    for (const auto& k : cases) {
        auto c = other(60, 48);
        c->maxMp = 100;
        c->hp = 50;
        c->mp = 20;
        c->vEff.add(effect(k.type, 0, static_cast<short>(k.param)));
        GameCanvas::isTick780ms = k.tick;
        run(*c);
        EXPECT_EQ(c->hp, k.hp) << k.type;
        EXPECT_EQ(c->mp, k.mp) << k.type;
        EXPECT_EQ(c->effect7Active, k.effect7) << k.type;
        EXPECT_EQ(c->effect7Ticks, k.effect7 ? 1 : 0) << k.type;
    }
    GameCanvas::isTick780ms = true;
    auto poisoned = other(60, 48);
    // A loss of 3, as in the table, would give -1; the result stops at 1 instead.
    poisoned->hp = 2;
    poisoned->vEff.add(effect(13));
    run(*poisoned);
    EXPECT_EQ(poisoned->hp, 1);  // poison leaves 1 hp
}

}  // namespace
