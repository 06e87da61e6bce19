/*
 * Drives the game screen's handling of the own character on a hand-moved clock and compares what
 * it leaves behind: notices, sent messages, the current skill and the trade panel's flag. Each
 * test prepares the shared static state, calls one GameScr method and reads the result through the
 * fixture's notice list or its captured messages. The table tests reset their state at the top of
 * each round, so a case cannot pass on what the one before it left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "support/MovementFixture.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

class GameScrOwnCharTest : public MovementTest {
protected:
    void TearDown() override {
        // The templates are static and would outlive the test.
        Effect::templates.clear();
        MovementTest::TearDown();
    }
    // Template id and type are the same number; level 99 is there for the level check to refuse.
    static ItemPtr potion(int type) {
        auto i = std::make_shared<Item>();
        i->template_ = std::make_shared<ItemTemplate>(static_cast<short>(type), static_cast<sbyte>(type));
        i->template_->level = 99;
        return i;
    }
};

TEST_F(GameScrOwnCharTest, HpPotionWaitsWhileAPotionWorksThenTellsWhyNoneWasUsed) {
    auto t = std::make_shared<EffectTemplate>();
    t->id = 21;
    // Effects find their template by index, so id 21 needs 22 entries.
    Effect::templates.resize(22);
    Effect::templates[21] = t;
    auto me = Char::myChar();
    const int nowSecond = static_cast<int>(clock.wallMs() / 1000);
    struct Case { const char* name; int secondsLeft; bool potionInBag; int autoFire; std::vector<std::string> notice; };
    const std::vector<Case> cases = {
        {"a potion works for 2 s more", 2, false, 0, {}},
        {"1 s left: none in the bag", 1, false, 0, {mResources::outOfHp}},
        {"none in the bag while auto-fire runs", 1, false, 1, {}},
        {"one the level does not allow", 1, true, 1, {mResources::levelTooLowForItem}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        InfoMe::queue.clear();
        me->vEff.clear();
        me->vEff.add(std::make_shared<Effect>(21, nowSecond, k.secondsLeft * 1000, 0));
        // The type 16 potion lies behind an empty slot, which the search must pass; a type 17
        // potion must count as none.
        me->arrItemBag = k.potionInBag ? ItemArray{nullptr, potion(16)} : ItemArray{potion(17)};
        GameScr::autoFireState = k.autoFire;
        GameScr::checkType16ItemNotice();
        EXPECT_EQ(notices(), k.notice);
    }
}

// Sent at 0 ms, dropped at 0 and 499, sent at 500. A dropped request neither queues nor restarts
// the wait, or id 8 would be lost too. The id follows the first byte as four bytes, high byte
// first.
TEST_F(GameScrOwnCharTest, TheCharacterRequestWaitsHalfASecond) {
    GameScr::requestCharThrottled(5);
    GameScr::requestCharThrottled(6);
    clock.advance(499);
    GameScr::requestCharThrottled(7);
    clock.advance(1);
    GameScr::requestCharThrottled(8);
    ASSERT_EQ(capture->sent.size(), 2u);
    EXPECT_EQ(hex(capture->sent[0]->getData()), "B1 00 00 00 05");
    EXPECT_EQ(hex(capture->sent[1]->getData()), "B1 00 00 00 08");
}

TEST_F(GameScrOwnCharTest, SelectSkillMakesItCurrentAndClosesThePanelsForAllButBuffs) {
    auto screen = GameScr::getInstance();
    auto me = Char::myChar();
    struct Case { int type; bool send; bool closes; std::vector<int> commands; };
    const Case cases[] = {
        {SkillTemplate::TYPE_ATTACK, true, true, {Cmd::SKILL_SELECT, Cmd::TRADE_CANCEL}},
        {SkillTemplate::TYPE_BUFF, true, false, {Cmd::SKILL_SELECT}},
        {SkillTemplate::TYPE_BUFF, false, false, {}},
    };
    for (const auto& k : cases) {
        capture->sent.clear();
        GameScr::isTradeOpen = true;
        screen->selectedSkillSlot = 2;
        auto s = std::make_shared<Skill>();
        s->template_ = std::make_shared<SkillTemplate>();
        s->template_->id = 9;
        s->template_->type = k.type;
        screen->selectSkill(s, true, k.send);
        // A fresh skill each round, so equality here means this very object, even when nothing was
        // sent.
        EXPECT_EQ(me->mySkill, s);
        EXPECT_EQ(screen->selectedSkillSlot, -1);
        EXPECT_EQ(GameScr::isTradeOpen, !k.closes) << k.type;
        EXPECT_EQ(capture->commands(), k.commands) << k.type;
    }
}

}  // namespace
