/*
 * Sends the own character's sub-commands of command -30 through the dispatcher and checks the
 * resulting numbers, items and skills. A test prepares the static game state, builds a payload
 * with the fixture's helpers, passes it to receive() and then looks at the character, the ticker
 * and the messages sent. guardLines() tells how a handler ended: it stays empty when the message
 * was handled and gains a line when it was dropped, in which case changes made before the failure
 * remain. The skill and effect tables are static, so the fixture fills them before a test and
 * clears them after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "actors/Skills.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/WorldFixture.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

using Sub = Cmd::CharSub;

// Skill templates: 1 "Slash" (attack, no points), 3 "Revive" (revive, up to 5 points), 7 "Calm"
// (passive) and 0 "Strike" (attack), the template the own character remembers. Skills by id: 10
// and 11 are Slash at points 1 and 2, 30 and 31 Revive at 0 and 1, 70 Calm, 5 Strike.
constexpr int kSlash1 = 10, kSlash2 = 11, kRevive0 = 30, kRevive1 = 31, kCalm = 70, kStrike = 5,
              kUnknownSkill = 99;

// Adds known skills, an effect table and a closed character panel to the fixture's world. The
// block helpers write fixed values, which the checks repeat as literals, so the two must be
// changed together.
class OwnNumbersTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        // The ticker texts are compared literally, so the language has to be fixed before a
        // message is announced.
        mResources::setLanguage(mResources::ENGLISH, false);
        me = Char::myChar();
        GameScr::effectTable.clear();
        // Index and id agree, and 70 entries are enough for effect 61, which the class reset looks
        // up.
        for (int i = 0; i < 70; ++i) {
            auto e = std::make_shared<EffectCharPaint>();
            e->id = i;
            GameScr::effectTable.add(e);
        }
        const auto slash = skillTemplate(1, "Slash", SkillTemplate::TYPE_ATTACK, 0);
        // The type and the maximum decide what can be cast. A revive with a maximum of 5 is
        // castable at point 1 but not at 0, and a passive skill never joins the fight list in
        // these tests.
        const auto revive = skillTemplate(3, "Revive", SkillTemplate::TYPE_REVIVE, 5);
        const auto calm = skillTemplate(7, "Calm", SkillTemplate::TYPE_PASSIVE, 0);
        addSkill(kSlash1, slash, 1);
        addSkill(kSlash2, slash, 2);
        addSkill(kRevive0, revive, 0);
        addSkill(kRevive1, revive, 1);
        addSkill(kCalm, calm, 1);
        addSkill(kStrike, skillTemplate(0, "Strike", SkillTemplate::TYPE_ATTACK, 0), 1);
        GameScr::charPanelOpen = false;
        GameScr::selectedIndex = 0;
    }
    void TearDown() override {
        Skills::table.clear();
        GameScr::effectTable.clear();
        GameScr::charPanelOpen = false;
        GameScr::selectedIndex = 0;
        DispatchFixture::TearDown();
    }

    static std::shared_ptr<SkillTemplate> skillTemplate(int id, const std::string& name, int type, int maxPoint) {
        auto t = std::make_shared<SkillTemplate>();
        t->id = static_cast<sbyte>(id);
        t->name = name;
        t->type = type;
        t->maxPoint = maxPoint;
        return t;
    }
    // Skills 10 and 11 share one template object and differ only in point, which is what lets a
    // skill list move the current skill from one to the other.
    static void addSkill(int id, const std::shared_ptr<SkillTemplate>& t, int point) {
        auto s = std::make_shared<Skill>();
        s->skillId = static_cast<short>(id);
        s->template_ = t;
        s->point = point;
        Skills::add(s);
    }
    static MessageBuilder sub(Sub s) { return MessageBuilder(Cmd::CHAR_SUB, s); }
    // The speed block: speed, max hp, max mp.
    static MessageBuilder& speedBlock(MessageBuilder& b) { return b.byte(4).i32(900).i32(700); }
    // Two shorts and two ints, 12 bytes in all; the negative second value shows that the short is
    // read signed. Both block helpers take and return a reference, so the caller needs a named
    // builder to start from.
    static MessageBuilder& potentialBlock(MessageBuilder& b) { return b.i16(11).i16(-12).i32(130).i32(140); }
    // Entries are dereferenced unchecked, so the list must hold no null.
    static std::vector<int> ids(const MyVector<std::shared_ptr<Skill>>& list) {
        std::vector<int> out;
        for (const auto& s : list) out.push_back(s->skillId);
        return out;
    }
    void expectPotentials() const {
        EXPECT_EQ(me->potentials, (std::array<int, 4>{11, -12, 130, 140}));
    }

    std::shared_ptr<Char> me;
};

TEST_F(OwnNumbersTest, ClassResetSetsTheNumbersAndClassAndClearsTheSkills) {
    // Both lists and the current skill are filled first, so that finding them empty afterwards
    // proves the reset.
    me->vSkill.add(Skills::get(kSlash1));
    me->vSkillFight.add(Skills::get(kSlash1));
    me->mySkill = Skills::get(kSlash1);
    auto b = sub(Sub::ME_CLASS_RESET);
    // Class 2, then 5 skill points and 6 potential points. The size check below catches a helper
    // whose layout drifts from the message's.
    potentialBlock(speedBlock(b)).byte(2).i16(5).i16(6);
    // Sub-command, speed block (9 bytes), potential block (12), class, two shorts.
    EXPECT_EQ(b.payload().size(), 1u + 9 + 12 + 1 + 4);
    receive(b.message());
    EXPECT_EQ(me->speed, 4);
    EXPECT_EQ(me->maxHp, 900);
    EXPECT_EQ(me->maxMp, 700);
    expectPotentials();
    EXPECT_EQ(me->effectPaint2, GameScr::effectTable.get(61));
    EXPECT_EQ(me->nClass, GameScr::classes.get(2));
    EXPECT_EQ(me->skillPoints, 5);
    EXPECT_EQ(me->potentialPoints, 6);
    EXPECT_TRUE(me->vSkill.empty());
    EXPECT_TRUE(me->vSkillFight.empty());
    EXPECT_EQ(me->mySkill, nullptr);
    EXPECT_TRUE(guardLines().empty());
}

// The handler applies fields as it reads them and does not roll back. The blocks and the effect
// come before the class, so they stay; the points and the clearing of the skills come after it and
// never happen.
TEST_F(OwnNumbersTest, AClassPastTheTableEndsAfterThePotentialsAndTheEffect) {
    const auto cls = GameScr::classes.get(0);
    me->nClass = cls;
    me->mySkill = Skills::get(kSlash1);
    auto b = sub(Sub::ME_CLASS_RESET);
    // kClasses equals the number of classes, so it is the first index outside the table.
    potentialBlock(speedBlock(b)).byte(WorldFixture::kClasses).i16(5).i16(6);
    receive(b.message());
    expectPotentials();
    EXPECT_EQ(me->effectPaint2, GameScr::effectTable.get(61));
    EXPECT_EQ(me->nClass, cls);
    EXPECT_EQ(me->skillPoints, 0);
    EXPECT_EQ(me->mySkill, Skills::get(kSlash1));
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command -30/-126"), std::string::npos);
}

TEST_F(OwnNumbersTest, ExperienceAndPointsSetTheLevelAndPotentials) {
    auto b = sub(Sub::ME_EXP_POINTS);
    // Here the experience and both point counts stand between the speed block and the potentials,
    // unlike in the class reset, where the potentials come directly after the speed block.
    speedBlock(b).i64(0).i16(3).i16(4);
    potentialBlock(b);
    receive(b.message());
    EXPECT_EQ(me->exp, 0);
    EXPECT_EQ(me->skillPoints, 3);
    EXPECT_EQ(me->potentialPoints, 4);
    expectPotentials();
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnNumbersTest, MoneyHpMpAndTheMarkFlag) {
    const auto screen = GameScr::getInstance();
    // The order on the wire is xu, yen, luong, hp, mp, then the flag. A flag of 1 turns the marks
    // on and leaves all six icon slots at -1.
    receive(sub(Sub::ME_MONEY_HP_MP).i32(1).i32(2).i32(3).i32(40).i32(50).byte(1).message());
    EXPECT_EQ((std::vector<int>{me->xu, me->yen, me->luong, me->hp, me->mp}), (std::vector<int>{1, 2, 3, 40, 50}));
    EXPECT_TRUE(me->markMode);
    EXPECT_EQ(screen->charMarks, (std::array<sbyte, 6>{-1, -1, -1, -1, -1, -1}));
    screen->charMarks[5] = 2;  // a mark pushed meanwhile
    // Flag 0: the marks stop, the icons stay.
    receive(sub(Sub::ME_MONEY_HP_MP).i32(1).i32(2).i32(3).i32(40).i32(50).byte(0).message());
    EXPECT_FALSE(me->markMode);
    // Switching off touches only the mode, so an icon pushed in the meantime survives.
    EXPECT_EQ(screen->charMarks[5], 2);
    // Any other flag is off too, and a missing one reads 0.
    me->markMode = true;
    receive(sub(Sub::ME_MONEY_HP_MP).i32(1).i32(2).i32(3).i32(40).i32(50).message());
    EXPECT_FALSE(me->markMode);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnNumbersTest, HpMpLuongAndPkPoint) {
    struct Case {
        Sub code;
        int value;
        // A pointer to member lets one loop check three commands that each write a different int
        // of the character.
        int Char::*field;
    };
    for (const Case& c : {Case{Sub::ME_HP, 77, &Char::hp}, Case{Sub::ME_MP, 66, &Char::mp},
                          Case{Sub::ME_LUONG, -5, &Char::luong}}) {
        SCOPED_TRACE(static_cast<int>(c.code));
        receive(sub(c.code).i32(c.value).message());
        EXPECT_EQ((*me).*c.field, c.value);
    }
    // -81 drops the focus whatever the value.
    for (int pk : {0, 3, -1}) {
        // Set again on every round, because the previous message has just dropped it. The pk value
        // itself is signed: -1 arrives as -1.
        me->charFocus = GameScr::charsInMap.get(0);
        receive(sub(Sub::ME_PK_POINT).byte(pk).message());
        EXPECT_EQ(me->pkPoint, pk);
        EXPECT_EQ(me->charFocus.lock(), nullptr);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnNumbersTest, AddingPointsRestoresHpAndMpUnlessDead) {
    struct Case {
        int status;
        int hp, mp;
    };
    // The standing character is refilled to the new maxima of 900 and 700. The dead and the dying
    // keep 10 and 20, though their points and potentials are still updated.
    for (const Case& c : {Case{Char::STATUS_STAND, 900, 700}, Case{Char::STATUS_DEAD, 10, 20},
                          Case{Char::STATUS_DYING, 10, 20}}) {
        SCOPED_TRACE(c.status);
        me->status = c.status;
        me->hp = 10;
        me->mp = 20;
        // Emptied on every round, or the values from the round before would satisfy the check.
        me->potentials = {};
        auto b = sub(Sub::ADD_POINT);
        speedBlock(b).i16(9);
        potentialBlock(b);
        receive(b.message());
        EXPECT_EQ(me->hp, c.hp);
        EXPECT_EQ(me->mp, c.mp);
        EXPECT_EQ(me->potentialPoints, 9);
        expectPotentials();
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnNumbersTest, CoinsStoredThenWithdrawnComeBack) {
    me->xu = 1000;
    me->xuInBox = 30;
    // Storing moves the amount from hand to box: 1000 - 400 = 600 and 30 + 400 = 430. Withdrawing
    // the same amount restores both.
    receive(sub(Sub::STORE_COINS).i32(400).message());
    EXPECT_EQ(me->xu, 600);
    EXPECT_EQ(me->xuInBox, 430);
    receive(sub(Sub::WITHDRAW_COINS).i32(400).message());
    EXPECT_EQ(me->xu, 1000);
    EXPECT_EQ(me->xuInBox, 30);
    // Unchecked: a negative result is stored.
    receive(sub(Sub::STORE_COINS).i32(1500).message());
    EXPECT_EQ(me->xu, -500);
    // Exact bytes of 0x00010000.
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::WITHDRAW_COINS), 0, 1, 0, 0});
    // The four bytes 0, 1, 0, 0 are 65536, so the balance goes from -500 to 65036. A handler that
    // read the bytes in another order would miss this.
    EXPECT_EQ(me->xu, -500 + 65536);
    EXPECT_TRUE(guardLines().empty());
}

// Each sort merges the stacks of one template and lock into the first of them and moves every
// item up into the first free slot, in the order of first appearance; the other list stays.
TEST_F(OwnNumbersTest, BagAndBoxSortKeepTheirItems) {
    const auto stackable = [](short id) {
        auto t = std::make_shared<ItemTemplate>(id, static_cast<sbyte>(20));
        t->isStackable = true;
        return t;
    };
    const auto a = stackable(50), b = stackable(51);
    const auto item = [](const std::shared_ptr<ItemTemplate>& t, int kind, int slot, int quantity) {
        auto it = std::make_shared<Item>();
        it->template_ = t;
        it->listKind = kind;
        it->listIndex = slot;
        it->quantity = quantity;
        return it;
    };
    // Members are named through pointers so that the same steps run once with the bag as the
    // sorted list and the box as the bystander, and once the other way round.
    struct Case { const char* name; Sub sub; ItemArray Char::*list, Char::*other; int kind; };
    const Case cases[] = {
        {"the bag", Sub::BAG_SORT, &Char::arrItemBag, &Char::arrItemBox, 3},
        {"the box", Sub::BOX_SORT, &Char::arrItemBox, &Char::arrItemBag, 4},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto& list = (*me).*k.list;
        list = ItemArray(7);
        // [A x2, -, B, A x3, A x1 locked, A x4 expiring, -]
        list[0] = item(a, k.kind, 0, 2);
        list[2] = item(b, k.kind, 2, 1);
        list[3] = item(a, k.kind, 3, 3);
        list[4] = item(a, k.kind, 4, 1);
        // Same template as the first stack, but locked, so it has to remain a stack of its own.
        list[4]->locked = true;
        list[5] = item(a, k.kind, 5, 4);
        // Unlocked and of the same template, yet an expiring item is not merged either. Losing
        // this distinction would blend its quantity into the permanent stack.
        list[5]->expires = true;
        // Kept to check identity: sorting must move the existing items, not replace them with
        // copies.
        const auto first = list[0], second = list[2], locked = list[4], expiring = list[5];
        auto& other = (*me).*k.other;
        other = ItemArray(3);
        // The kinds are 3 for the bag and 4 for the box, so 7 minus one gives the other.
        other[1] = item(a, 7 - k.kind, 1, 6);
        const auto untouched = other[1];
        receive(sub(k.sub).message());
        // The text includes listIndex, so an item that moved to a new slot without having its own
        // index updated would fail the comparison.
        const auto describe = [&](const ItemArray& items) {
            std::vector<std::string> out;
            for (const auto& it : items) {
                if (!it) {
                    out.emplace_back("-");
                    continue;
                }
                out.push_back(std::string(it->template_ == a ? "A" : "B") + " x" + std::to_string(it->quantity) +
                              (it->locked ? " locked" : "") + (it->expires ? " expiring" : "") + " at " +
                              std::to_string(it->listIndex));
            }
            return out;
        };
        // The stacks of 2 and 3 become 5 in slot 0. B moves from slot 2 to 1, the locked item from
        // 4 to 2 and the expiring one from 5 to 3, leaving three free slots at the end.
        EXPECT_EQ(describe(list), (std::vector<std::string>{"A x5 at 0", "B x1 at 1", "A x1 locked at 2",
                                                             "A x4 expiring at 3", "-", "-", "-"}));
        EXPECT_EQ(list[0], first) << "merged into the first stack";
        EXPECT_EQ(list[1], second);
        EXPECT_EQ(list[2], locked);
        EXPECT_EQ(list[3], expiring);
        EXPECT_EQ(describe(other), (std::vector<std::string>{"-", "A x6 at 1", "-"}));
        EXPECT_EQ(other[1], untouched);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnNumbersTest, TheBagGrowsCopiedWithTheUsedSlotEmptied) {
    // These two pointers hold the items alive while the world is rebuilt, so the same objects can
    // be put back for every case.
    const auto first = me->arrItemBag[WorldFixture::kBagSlot];
    const auto second = me->arrItemBag[WorldFixture::kSecondBagSlot];
    struct Case {
        int size, slot;
        size_t bagSize;
        bool firstKept, secondKept;
        std::vector<std::string> ticker;
        size_t lines;
    };
    // The cases show the order of the steps: the size is checked first, then the bag is replaced,
    // then the slot is emptied, and the announcement comes last. A bad slot therefore leaves a
    // grown bag but no text.
    const std::vector<Case> cases = {
        // The same size: copied unchanged, the slot emptied, the size shown.
        {12, WorldFixture::kSecondBagSlot, 12, true, false, {"Inventory was expanded 12 ô"}, 0},
        // A smaller size: the bag stays and nothing is shown.
        {8, WorldFixture::kBagSlot, 12, true, true, {}, 1},
        // A bad slot: the bag grows, nothing is cleared, nothing shown.
        {20, 20, 20, true, true, {}, 1},
        // Sizes are unsigned: 200 slots.
        {200, WorldFixture::kBagSlot, 200, false, true, {"Inventory was expanded 200 ô"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // A case may have enlarged the bag, so the next one starts from a fresh world. That is
        // also why the character is fetched again and the ticker emptied.
        WorldFixture::build();
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
        me = Char::myChar();
        me->arrItemBag[WorldFixture::kBagSlot] = first;
        me->arrItemBag[WorldFixture::kSecondBagSlot] = second;
        // Logged lines pile up across the cases, so only the difference is compared.
        const size_t before = guardLines().size();
        // The cast turns 200 into the byte 0xC8, which is -56 as an sbyte. The bag still gets 200
        // slots, so the handler must read it as unsigned.
        receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::BAG_EXPANDED), static_cast<sbyte>(c.size),
                                static_cast<sbyte>(c.slot)});
        EXPECT_EQ(me->arrItemBag.size(), c.bagSize);
        EXPECT_EQ(me->arrItemBag[WorldFixture::kBagSlot] == first, c.firstKept);
        EXPECT_EQ(me->arrItemBag[WorldFixture::kSecondBagSlot] == second, c.secondKept);
        EXPECT_EQ(ownTicker(), c.ticker);
        EXPECT_EQ(guardLines().size(), before + c.lines);
    }
}

TEST_F(OwnNumbersTest, BodyAndBoxSlotsAreEmptiedAndABadSlotClearsNothing) {
    const auto item = std::make_shared<Item>();
    me->arrItemBody[3] = item;
    me->arrItemBox[29] = item;
    receive(sub(Sub::BODY_SLOT_EMPTIED).byte(3).message());
    receive(sub(Sub::BOX_SLOT_EMPTIED).byte(29).message());
    EXPECT_EQ(me->arrItemBody[3], nullptr);
    EXPECT_EQ(me->arrItemBox[29], nullptr);
    EXPECT_TRUE(guardLines().empty());
    // Both slots are filled again, so that a wrong write by the next two messages would show.
    me->arrItemBody[3] = me->arrItemBox[29] = item;
    // The body gets the first index past its end and the box a negative one, covering both sides
    // of the range. Each failure logs one line.
    receive(sub(Sub::BODY_SLOT_EMPTIED).byte(WorldFixture::kBodySlots).message());
    receive(sub(Sub::BOX_SLOT_EMPTIED).byte(-1).message());
    EXPECT_EQ(me->arrItemBody[3], item);
    EXPECT_EQ(me->arrItemBox[29], item);
    EXPECT_EQ(guardLines().size(), 2u);
}

TEST_F(OwnNumbersTest, LuongReceivedFliesAboveTheHeadAndIsAnnounced) {
    me->luong = 10;
    me->x = 120;
    me->y = 96;
    receive(sub(Sub::LUONG_RECEIVED).i32(25).message());
    // The amount is added, 10 + 25 = 35, whereas ME_LUONG overwrites the total.
    EXPECT_EQ(me->luong, 35);
    ASSERT_EQ(GameScr::flyTextState[0], 0);
    EXPECT_EQ(GameScr::flyTextStrings[0], "+25");
    EXPECT_EQ(GameScr::flyTextX[0], 120);
    // The text starts 10 above the character's top, its y less its height. The negative dy then
    // carries it upwards, since y grows downwards.
    EXPECT_EQ(GameScr::flyTextY[0], 96 - me->ch - 10);
    EXPECT_EQ(GameScr::flyTextDx[0], 0);
    EXPECT_EQ(GameScr::flyTextDy[0], -2);
    EXPECT_EQ(GameScr::flyTextStyle[0], 6);
    EXPECT_EQ(ownTicker(), std::vector<std::string>{"You got 25 Gold bar"});
}

// ---------------------------------------------------------------- own skills

TEST_F(OwnNumbersTest, TheSkillListReplacesBothListsAndFollowsTheCurrentSkill) {
    // Neither dead nor dying, so the new list also refills hp and mp to the maxima in the speed
    // block.
    me->status = Char::STATUS_STAND;
    me->vSkill.add(Skills::get(kCalm));
    me->mySkill = Skills::get(kSlash1);
    auto b = sub(Sub::ME_LOAD_SKILL);
    // Five ids follow the count, deliberately out of template order and with an unknown one in the
    // middle, so that skipping it must not shift the ids behind it.
    speedBlock(b).i16(7).byte(5).i16(kRevive0).i16(kSlash2).i16(kUnknownSkill).i16(kRevive1).i16(kCalm);
    receive(b.message());
    EXPECT_EQ(me->hp, 900);
    EXPECT_EQ(me->mp, 700);
    EXPECT_EQ(me->skillPoints, 7);
    // The unknown id is passed over; the revive at point 0 is learnt but not castable; the list
    // ends sorted by template.
    EXPECT_EQ(ids(me->vSkill), (std::vector<int>{kSlash2, kRevive0, kRevive1, kCalm}));
    // Calm is missing because it is passive, and the first revive because its point is 0.
    EXPECT_EQ(ids(me->vSkillFight), (std::vector<int>{kSlash2, kRevive1}));
    // The current skill moves to the higher point of its template.
    EXPECT_EQ(me->mySkill, Skills::get(kSlash2));
    // No list entry belongs to template 0, the remembered one, so no selection is sent to the
    // server.
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnNumbersTest, AnEmptySkillListKeepsTheCurrentSkillAndTheDeadStayDead) {
    me->vSkill.add(Skills::get(kSlash1));
    me->vSkillFight.add(Skills::get(kSlash1));
    me->mySkill = Skills::get(kSlash1);
    me->status = Char::STATUS_DEAD;
    me->hp = 0;
    me->mp = 3;
    // A negative count behaves like zero: both lists are emptied and no id is read.
    for (int n : {0, -3}) {
        auto b = sub(Sub::ME_LOAD_SKILL);
        speedBlock(b).i16(1).byte(n);
        receive(b.message());
        EXPECT_TRUE(me->vSkill.empty());
        EXPECT_TRUE(me->vSkillFight.empty());
        EXPECT_EQ(me->mySkill, Skills::get(kSlash1));
        // The speed block offers 900 and 700, but a dead character must not be given them, or the
        // list would bring it back to life.
        EXPECT_EQ(me->hp, 0);
        EXPECT_EQ(me->mp, 3);
    }
    // Without a current skill the first one becomes it.
    me->mySkill = nullptr;
    auto b = sub(Sub::ME_LOAD_SKILL);
    speedBlock(b).i16(1).byte(2).i16(kCalm).i16(kSlash1);
    receive(b.message());
    // Calm came first in the message, although sorting by template puts Slash ahead of it. The
    // current skill is therefore the first one received, not the first of the sorted list.
    EXPECT_EQ(me->mySkill, Skills::get(kCalm));
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnNumbersTest, TheSkillListResetsTheOpenCharacterPanelsSelection) {
    GameScr::charPanelOpen = true;
    GameScr::selectedIndex = 4;
    auto b = sub(Sub::ME_LOAD_SKILL);
    speedBlock(b).i16(1).byte(0);
    receive(b.message());
    // The old index could point past the replaced list, so an open panel loses its selection. With
    // the panel closed the index is left as it was.
    EXPECT_EQ(GameScr::selectedIndex, -1);
    GameScr::charPanelOpen = false;
    GameScr::selectedIndex = 4;
    receive(b.message());
    EXPECT_EQ(GameScr::selectedIndex, 4);
}

// The remembered template id is 0 unless something sets it: a castable skill of it is selected.
TEST_F(OwnNumbersTest, ACastableSkillOfTheRememberedTemplateIsSelected) {
    auto b = sub(Sub::ME_LOAD_SKILL);
    // Strike is the only skill here of template 0, the remembered one, and it can be cast.
    speedBlock(b).i16(1).byte(2).i16(kSlash1).i16(kStrike);
    receive(b.message());
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, Cmd::SKILL_SELECT);
    // The two zero bytes carry the template id. Strike's own skill id would have been 5.
    EXPECT_EQ(capture->sent[0]->getData(), (std::vector<sbyte>{0, 0}));
}

TEST_F(OwnNumbersTest, ASkillBookEmptiesItsSlotAndTeachesTheSkill) {
    me->mySkill = Skills::get(kSlash1);
    receive(sub(Sub::SKILL_LEARNT).byte(WorldFixture::kSecondBagSlot).i16(kRevive1).message());
    EXPECT_EQ(me->arrItemBag[WorldFixture::kSecondBagSlot], nullptr);
    EXPECT_EQ(ids(me->vSkill), std::vector<int>{kRevive1});
    EXPECT_EQ(ids(me->vSkillFight), std::vector<int>{kRevive1});
    // Learning a skill does not switch to it, even though the new one is castable.
    EXPECT_EQ(me->mySkill, Skills::get(kSlash1));
    // The table's text ends with a space and one more comes before the name.
    EXPECT_EQ(ownTicker(), std::vector<std::string>{"You have learned  Revive"});

    // A revive of point 0 is learnt and not castable.
    receive(sub(Sub::SKILL_LEARNT).byte(WorldFixture::kBagSlot).i16(kRevive0).message());
    // The lower point is appended after the higher one: learning neither replaces a skill of the
    // same template nor reorders the list.
    EXPECT_EQ(ids(me->vSkill), (std::vector<int>{kRevive1, kRevive0}));
    EXPECT_EQ(ids(me->vSkillFight), std::vector<int>{kRevive1});
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnNumbersTest, ASkillBookOfABadSlotOrAnUnknownSkillTeachesNothing) {
    // The bag has 12 slots, so 12 is the first bad index. The slot is dealt with before the skill,
    // so nothing is learnt.
    receive(sub(Sub::SKILL_LEARNT).byte(12).i16(kSlash1).message());
    EXPECT_TRUE(me->vSkill.empty());
    EXPECT_EQ(guardLines().size(), 1u);
    receive(sub(Sub::SKILL_LEARNT).byte(WorldFixture::kBagSlot).i16(kUnknownSkill).message());
    // The slot is emptied before the skill is looked up, which is why an unknown id still costs
    // the item.
    EXPECT_EQ(me->arrItemBag[WorldFixture::kBagSlot], nullptr);  // the book is used up
    EXPECT_TRUE(me->vSkill.empty());
    EXPECT_TRUE(ownTicker().empty());
}

TEST_F(OwnNumbersTest, AShortcutRecordIsReadWholeAndALengthPastThePayloadDropsIt) {
    const std::string before = WorldFixture::snapshot();
    for (const char* key : {"KSkill", "OSkill", "CSkill", "Other"}) {
        SCOPED_TRACE(key);
        // The length counts only the three bytes that follow it; one more byte closes a record
        // that is not empty.
        receive(sub(Sub::LOAD_RECORD).utf(key).i32(3).bytes({0, 1, -1}).byte(0).message());
        receive(sub(Sub::LOAD_RECORD).utf(key).i32(0).message());  // no bytes, no last byte
    }
    EXPECT_TRUE(guardLines().empty());
    // Four bytes are announced, but only three remain. A negative length and the largest int are
    // refused in the same way, with one line for each.
    receive(sub(Sub::LOAD_RECORD).utf("KSkill").i32(4).bytes({0, 1, -1}).message());
    receive(sub(Sub::LOAD_RECORD).utf("KSkill").i32(-1).message());
    receive(sub(Sub::LOAD_RECORD).utf("KSkill").i32(0x7FFFFFFF).message());
    ASSERT_EQ(guardLines().size(), 3u);
    EXPECT_NE(guardLines()[0].find("command -30/-65"), std::string::npos);
    // The character and the map are unchanged after the complete records as well as after the
    // dropped ones.
    EXPECT_EQ(WorldFixture::snapshot(), before);
}

TEST_F(OwnNumbersTest, TheKeySkillRecordReachesTheSkillKeys) {
    // This local hides the fixture's member of the same name; both refer to the own character.
    const auto me = Char::myChar();
    const auto slash = Skills::get(kSlash2);
    ASSERT_TRUE(slash && slash->template_);
    me->vSkill.add(slash);
    GameScr::keySkills = {};
    // The record stores template ids, so Slash at point 2 is written as 1 and not as its skill id
    // 11. A byte of -1 leaves its key empty.
    receive(sub(Sub::LOAD_RECORD).utf("KSkill").i32(3).bytes({static_cast<sbyte>(slash->template_->id), -1, -1}).byte(0)
                .message());
    EXPECT_EQ(GameScr::keySkills[0], slash);
    EXPECT_EQ(GameScr::keySkills[1], nullptr);
    // The keys are static and the fixture's TearDown above does not reset them, so the test does
    // it itself.
    GameScr::keySkills = {};
}

}  // namespace
