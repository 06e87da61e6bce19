/*
 * Tests how items move between bag, box, body and mounts, and what follows from a move: looks,
 * potion counters, set options, riding flags and refreshed panels. Some calls act at once, such as
 * useItem() and the sorting; others are handlers that read a server answer built with
 * MessageBuilder. An item records where it lies in listKind and listIndex, with kind 3 for the
 * bag, 4 for the box, 5 for the body and 41 for the mounts, and this record has to agree with the
 * array that holds it. The handlers report to a watching screen that counts refreshes, and
 * requests end up in a capturing session instead of the network.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ItemFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBuilder.h"
#include "support/RequestCapture.h"
#include "support/WatchingScr.h"
#include "actors/Char.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "ui/Command.h"
#include "ui/InfoItem.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/EffectCharPaint.h"
#include "world/Task.h"

namespace {

// The stats leading the take-off answers: speed 7, maxHp 900, maxMp 400, hpRegen 11, mpRegen 12.
MessageBuilder withStats(sbyte command) {
    // These five values take 1 + 4 + 4 + 2 + 2 = 13 bytes, which matters for the tests that cut a
    // message short. Slots and further fields are appended by the caller.
    MessageBuilder b(command);
    b.byte(7).i32(900).i32(400).i16(11).i16(12);
    return b;
}

class CharInventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLogThreshold(platform::LogLevel::Info);  // the default, which painting tests raise
        // The refining notices are compared as Vietnamese text, so the language must be fixed.
        mResources::setLanguage(mResources::VIETNAMESE, false);
        ItemTemplates::templates.clear();
        // Pairs with equal halves let the tests name an option by its type; option 0 serves as the
        // plain one.
        addOptionTemplates(20, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}});
        GameScr::instance = scr;
        // Requests go to the capture, where tests read them back from its sent list.
        Service::getInstance().session = capture;
        // The sizes are part of the tests: 10 is the first slot outside the bag, and 40 lies
        // outside the body.
        me->arrItemBag = ItemArray(10);
        me->arrItemBox = ItemArray(10);
        me->arrItemBody = ItemArray(32);
        GameScr::hpPotionCount = GameScr::mpPotionCount = 0;
        GameScr::workSlots.clear();
        GameScr::refineSlots.clear();
        InfoMe::queue.clear();
        InfoMe::current.reset();
    }
    // The character, the screen, the NPCs and the effect table are static and would otherwise
    // reach into the next test.
    void TearDown() override {
        Char::clearMyChar();
        GameScr::clearInstance();
        GameScr::npcs.clear();
        GameScr::effectTable.clear();
    }

    std::shared_ptr<WatchingScr> scr = std::make_shared<WatchingScr>();
    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    std::shared_ptr<Char> me = Char::myChar();
};

TEST_F(CharInventoryTest, UsingAWeaponSwapsItWithTheWornOne) {
    // The numbers after the template are the list kind and the index, so this weapon starts in
    // body slot 1 and the other one in bag slot 3. The template's type 1 is also the body slot it
    // is worn in.
    const auto oldWeapon = makeItem(addTemplate(1, 1), 5, 1);
    const auto newWeapon = makeItem(addTemplate(2, 1), 3, 3);
    me->arrItemBody[1] = oldWeapon;
    me->arrItemBody[2] = makeItem(addTemplate(3, 2), 5, 2);
    me->arrItemBody[6] = makeItem(addTemplate(4, 6), 5, 6);
    me->arrItemBag[3] = newWeapon;
    me->useItem(3);
    EXPECT_EQ(me->arrItemBody[1], newWeapon);
    // Putting an item on locks it, while the one that comes off keeps its unlocked state.
    EXPECT_TRUE(newWeapon->locked);
    EXPECT_EQ(newWeapon->listKind, 5);
    EXPECT_EQ(newWeapon->listIndex, 1);
    EXPECT_EQ(me->arrItemBag[3], oldWeapon);
    EXPECT_EQ(oldWeapon->listKind, 3);
    EXPECT_EQ(oldWeapon->listIndex, 3);
    EXPECT_FALSE(oldWeapon->locked);
    // The look follows the worn items.
    EXPECT_EQ(me->weapon, 202);
    EXPECT_EQ(me->body, 203);
    EXPECT_EQ(me->leg, 204);

    // Into an empty body slot the bag slot empties.
    const auto hat = makeItem(addTemplate(5, 0), 3, 4);
    me->arrItemBag[4] = hat;
    me->useItem(4);
    EXPECT_EQ(me->arrItemBody[0], hat);
    EXPECT_EQ(me->arrItemBag[4], nullptr);
}

TEST_F(CharInventoryTest, UsingAMountRidesItAndOtherItemsStayPut) {
    // A mount of type 33 sits in mount slot 4, yet its listIndex is the type 33 and not the slot.
    // The bag side uses the plain slot number.
    const auto oldMount = makeItem(addTemplate(1, 33), 41, 33);
    const auto mount = makeItem(addTemplate(2, 33), 3, 5);
    me->arrItemMounts[4] = oldMount;
    me->arrItemBag[5] = mount;
    me->useItem(5);
    EXPECT_EQ(me->arrItemMounts[4], mount);
    EXPECT_EQ(mount->listKind, 41);
    EXPECT_EQ(mount->listIndex, 33);
    EXPECT_TRUE(mount->locked);
    EXPECT_EQ(me->arrItemBag[5], oldMount);
    EXPECT_EQ(oldMount->listKind, 3);
    EXPECT_EQ(oldMount->listIndex, 5);

    // Using a potion changes nothing in the bag here: the slot still holds the same item.
    const auto potion = makeItem(addTemplate(3, 16), 3, 6, 4);
    me->arrItemBag[6] = potion;
    me->useItem(6);
    EXPECT_EQ(me->arrItemBag[6], potion);
    me->useItem(7);  // an empty slot: nothing
    EXPECT_EQ(me->arrItemBag[7], nullptr);
}

TEST_F(CharInventoryTest, TakingOffRestoresTheDefaultParts) {
    // Each row names the field to watch by a pointer to member, so one loop covers weapon, body
    // and legs. For body and legs the default depends on the gender: the body falls back to 1 for
    // gender 1 and to 10 for gender 0.
    const struct {
        int type, gender;
        short Char::*part;
        short expected;
    } cases[] = {
        {1, 1, &Char::weapon, 15}, {2, 1, &Char::body, 1}, {2, 0, &Char::body, 10},
        {6, 1, &Char::leg, 0},     {6, 0, &Char::leg, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " gender " + std::to_string(c.gender));
        me->gender = c.gender;
        (*me).*c.part = 555;
        // The item's type doubles as the body slot it is taken from. The part was just set to 555,
        // a value no row expects, so a part left unchanged is noticed.
        const auto item = makeItem(addTemplate(static_cast<short>(10 + c.type), static_cast<sbyte>(c.type)), 5,
                                   c.type);
        me->arrItemBody[static_cast<size_t>(c.type)] = item;
        scr->giveKeys();
        scr->statusKeys = 0;
        // After the stats come the body slot, the target bag slot 8 and the new head 33.
        me->itemBodyToBag(*withStats(Cmd::ITEM_BODY_TO_BAG).byte(c.type).byte(8).i16(33).message());
        EXPECT_EQ((*me).*c.part, c.expected);
        EXPECT_EQ(me->arrItemBody[static_cast<size_t>(c.type)], nullptr);
        EXPECT_EQ(me->arrItemBag[8], item);
        EXPECT_EQ(item->listKind, 3);
        EXPECT_EQ(item->listIndex, 8);
        EXPECT_EQ(me->head, 33);
        EXPECT_EQ(me->speed, 7);
        EXPECT_EQ(me->maxHp, 900);
        EXPECT_EQ(me->maxMp, 400);
        EXPECT_EQ(me->hpRegen, 11);
        EXPECT_EQ(me->mpRegen, 12);
        EXPECT_TRUE(scr->keysCleared());
        EXPECT_EQ(scr->statusKeys, 1);
    }
}

TEST_F(CharInventoryTest, PotionsIntoAnOccupiedBoxSlotMergeAndLeaveTheCounter) {
    // The last argument makes the template stack, which merging needs; type 16 feeds the hit point
    // counter.
    const auto hp = addTemplate(1, 16, 1, true);
    GameScr::hpPotionCount = 12;
    const auto moved = makeItem(hp, 3, 2, 5);
    const auto kept = makeItem(hp, 4, 6, 3);
    me->arrItemBag[2] = moved;
    me->arrItemBox[6] = kept;
    scr->giveKeys();
    // The first byte is the bag slot left, the second the box slot entered. The counter follows
    // the bag only, so 12 - 5 = 7 remain, while the box stack grows to 3 + 5 = 8. The moved item
    // object disappears and the one in the box stays.
    me->itemBagToBox(*MessageBuilder(Cmd::ITEM_BAG_TO_BOX).byte(2).byte(6).message());
    EXPECT_EQ(me->arrItemBag[2], nullptr);
    EXPECT_EQ(me->arrItemBox[6], kept);
    EXPECT_EQ(kept->quantity, 8);
    EXPECT_EQ(GameScr::hpPotionCount, 7);
    EXPECT_TRUE(scr->keysCleared());
    EXPECT_EQ(scr->infoKeys, 1);
}

TEST_F(CharInventoryTest, FromTheBoxIntoAnEmptyBagSlotCountsThePotions) {
    // Type 17 belongs to the mana counter. Its four pieces are counted on entering the bag and
    // taken off again on leaving it.
    const auto mp = makeItem(addTemplate(1, 17), 4, 9, 4);
    me->arrItemBox[9] = mp;
    me->itemBoxToBag(*MessageBuilder(Cmd::ITEM_BOX_TO_BAG).byte(9).byte(1).message());
    EXPECT_EQ(me->arrItemBox[9], nullptr);
    EXPECT_EQ(me->arrItemBag[1], mp);
    EXPECT_EQ(mp->listKind, 3);
    EXPECT_EQ(mp->listIndex, 1);
    EXPECT_EQ(GameScr::mpPotionCount, 4);
    EXPECT_EQ(GameScr::hpPotionCount, 0);
    EXPECT_EQ(scr->infoKeys, 1);

    // Back into the box: listed there, the counter back at 0.
    me->itemBagToBox(*MessageBuilder(Cmd::ITEM_BAG_TO_BOX).byte(1).byte(0).message());
    EXPECT_EQ(me->arrItemBox[0], mp);
    EXPECT_EQ(mp->listKind, 4);
    EXPECT_EQ(mp->listIndex, 0);
    EXPECT_EQ(GameScr::mpPotionCount, 0);
}

TEST_F(CharInventoryTest, SortingMergesStacksAndClosesTheGaps) {
    const auto a = addTemplate(1, 20, 1, true);
    const auto b = addTemplate(2, 20, 1, true);
    auto& bag = me->arrItemBag;
    bag = ItemArray(5);
    bag[0] = makeItem(a, 3, 0, 2);
    bag[2] = makeItem(b, 3, 2, 1);
    bag[3] = makeItem(a, 3, 3, 3);
    bag[4] = makeItem(a, 3, 4, 1);
    bag[4]->locked = true;
    // The pointers are kept beforehand because sorting rearranges the array, and the checks follow
    // the objects rather than the slots.
    const auto first = bag[0], second = bag[2], locked = bag[4];
    me->bagSort();
    // The unlocked stacks of the first template join: 2 + 3 = 5. The locked stack of the same
    // template stays apart with its one piece, and the empty slots gather at the end.
    EXPECT_EQ(bag, (ItemArray{first, second, locked, nullptr, nullptr}));
    EXPECT_EQ(first->quantity, 5);
    EXPECT_EQ(locked->quantity, 1);
    // Every item left must carry its new position, or later moves would name the wrong slot.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bag[static_cast<size_t>(i)]->listIndex, i);
}

TEST_F(CharInventoryTest, SortingNeverMergesWhatExpiresOrDoesNotStack) {
    const auto a = addTemplate(1, 20, 1, true);
    const auto plain = addTemplate(2, 20, 1, false);
    auto& box = me->arrItemBox;
    box = ItemArray(6);
    box[1] = makeItem(a, 4, 1, 2);
    // This stack shares its template with the one in slot 3; only the expiry keeps 2 and 4 from
    // becoming 6.
    box[1]->expires = true;
    box[2] = makeItem(plain, 4, 2, 1);
    box[3] = makeItem(a, 4, 3, 4);
    box[4] = makeItem(plain, 4, 4, 1);
    box[5] = std::make_shared<Item>();  // without template: moves up, never merges
    const auto expiring = box[1], p1 = box[2], stack = box[3], p2 = box[4], unknown = box[5];
    me->boxSort();
    // Slot 0 was empty, so everything moves up by one and keeps its order.
    EXPECT_EQ(box, (ItemArray{expiring, p1, stack, p2, unknown, nullptr}));
    EXPECT_EQ(expiring->quantity, 2);
    EXPECT_EQ(stack->quantity, 4);
    EXPECT_EQ(expiring->listIndex, 0);
    EXPECT_EQ(unknown->listIndex, 4);
}

TEST_F(CharInventoryTest, SetOptionsCountTheWornItemsOfEachSet) {
    const auto hat = makeItem(addTemplate(1, 0), 5, 0);
    // Four options with the types 2, plain, 2 and 3. The two of type 2 wait for set pieces,
    // whereas type 3 depends on the upgrade, and level 4 set below is just enough for it.
    setOptions(*hat, {{2, 1}, {0, 1}, {2, 1}, {3, 1}});
    hat->upgrade = 4;
    hat->options->raw()[1].isActive = 1;  // a plain option is reset to inactive
    const auto ring = makeItem(addTemplate(2, 5), 5, 5);
    setOptions(*ring, {{2, 1}, {2, 1}});
    const auto shirt = makeItem(addTemplate(3, 2), 5, 2);
    setOptions(*shirt, {{2, 1}});
    me->arrItemBody[0] = hat;
    me->arrItemBody[5] = ring;
    me->arrItemBody[2] = shirt;
    me->updateEquipSetOptions();
    const auto active = [](const ItemPtr& item) {
        std::vector<int> flags;
        for (const auto& o : *item->options) flags.push_back(o.isActive);
        return flags;
    };
    // The count leaves out the item itself, so the hat with the ring gives 1 and only its first
    // option of type 2 becomes active. The last option is active through the upgrade.
    EXPECT_EQ(active(hat), (std::vector<int>{1, 0, 0, 1}));  // hat and ring, no pants: count 1
    EXPECT_EQ(active(ring), (std::vector<int>{1, 0}));
    EXPECT_EQ(active(shirt), (std::vector<int>{0}));  // alone in its set: count 0

    me->arrItemBody[6] = makeItem(addTemplate(4, 6), 5, 6);  // pants complete the set
    me->updateEquipSetOptions();
    // With the pants worn the count is 2, which activates the second option of type 2 on both the
    // hat and the ring.
    EXPECT_EQ(active(hat), (std::vector<int>{1, 0, 1, 1}));
    EXPECT_EQ(active(ring), (std::vector<int>{1, 1}));

    me->arrItemBody.clear();  // not sent yet: nothing to do
    EXPECT_NO_THROW(me->updateEquipSetOptions());
}

TEST_F(CharInventoryTest, UpgradeOptionsCountFromTheirLevel) {
    // Type and lowest upgrade at which the option counts. Each pair is tried one level below and
    // exactly at the threshold, for example 11 and 12 for type 5.
    const struct {
        int type, threshold;
    } cases[] = {{3, 4}, {4, 8}, {5, 12}, {6, 14}, {7, 16}};
    for (auto c : cases) {
        const auto item = makeItem(addTemplate(1, 0), 5, 0);
        setOptions(*item, {{c.type, 1}});
        item->upgrade = c.threshold - 1;
        // The second argument is the same in both calls, so only the upgrade can change the
        // result.
        Char::activateItemOptions(item, 3);
        EXPECT_EQ(item->options->get(0).isActive, 0) << c.type;
        item->upgrade = c.threshold;
        Char::activateItemOptions(item, 3);
        EXPECT_EQ(item->options->get(0).isActive, 1) << c.type;
    }
    EXPECT_NO_THROW(Char::activateItemOptions(nullptr, 1));
}

TEST_F(CharInventoryTest, TheWeaponsClassOptionsCountForItsClassGroup) {
    // The weapon's extraLevel has to match the group of the class: in these rows the classes 1 and
    // 2 match 1, class 3 matches 2, class 6 matches 3 and class 0 matches 0. Class 4 does not
    // match 1, and class 5 does not match 2.
    const struct {
        int classId, extraLevel;
        bool active;
    } cases[] = {{1, 1, true}, {2, 1, true}, {3, 2, true}, {4, 1, false}, {6, 3, true}, {5, 2, false}, {0, 0, true}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.classId) + " " + std::to_string(c.extraLevel));
        me->nClass = std::make_shared<NClass>();
        me->nClass->classId = c.classId;
        const auto weapon = makeItem(addTemplate(1, 1), 5, 1);
        weapon->extraLevel = c.extraLevel;
        setOptions(*weapon, {{2, 1}, {0, 1}, {2, 1}});
        // The plain option of a hat is reset to inactive, but the weapon takes another path that
        // touches only its options of type 2.
        weapon->options->raw()[1].isActive = 1;  // left as it is
        me->arrItemBody[1] = weapon;
        me->updateEquipSetOptions();
        const sbyte a = c.active ? 1 : 0;
        // Both options of type 2 switch together, although no other piece is worn: on a weapon the
        // class decides, not a count.
        EXPECT_EQ(weapon->options->get(0).isActive, a);
        EXPECT_EQ(weapon->options->get(1).isActive, 1);
        EXPECT_EQ(weapon->options->get(2).isActive, a);
    }
}

TEST_F(CharInventoryTest, TakingOffTheRiddenMountEndsEveryRidingMode) {
    for (int slot : {3, 4}) {
        SCOPED_TRACE(slot);
        // Slot and type are 29 apart, which gives type 32 for slot 3 and type 33 for slot 4.
        const auto mount = makeItem(addTemplate(1, static_cast<sbyte>(29 + slot)), 41, 29 + slot);
        me->arrItemMounts[static_cast<size_t>(slot)] = mount;
        me->isRidingAOff = me->isRidingA = me->isRidingB = me->isRidingC = true;
        GameScr::isItemInfoOpen = true;
        scr->statusKeys = 0;
        me->itemMonToBag(*withStats(Cmd::ITEM_MON_TO_BAG).byte(slot).byte(7).message());
        EXPECT_EQ(me->arrItemMounts[static_cast<size_t>(slot)], nullptr);
        EXPECT_EQ(me->arrItemBag[7], mount);
        EXPECT_EQ(mount->listKind, 3);
        EXPECT_EQ(mount->listIndex, 7);
        // Only slot 4 holds the animal being ridden; taking an item from slot 3 leaves the four
        // riding flags as they were. Closing the item info and refreshing the status panel happen
        // in both cases.
        const bool riding = slot != 4;
        EXPECT_EQ(me->isRidingAOff, riding);
        EXPECT_EQ(me->isRidingA, riding);
        EXPECT_EQ(me->isRidingB, riding);
        EXPECT_EQ(me->isRidingC, riding);
        EXPECT_FALSE(GameScr::isItemInfoOpen);
        EXPECT_EQ(scr->statusKeys, 1);
        EXPECT_EQ(me->hpRegen, 11);
    }
}

TEST_F(CharInventoryTest, RefiningPutsTheStoneIntoTheFirstRefineSlot) {
    // Two neighbouring templates are needed because a failure names both: the stone received, T20,
    // and the next one, T21, which was being made.
    addTemplate(20, 26);
    addTemplate(21, 26);
    // Entry 53 is the only one filled, so the result effect can have come from nowhere else.
    GameScr::effectTable = MyVector<std::shared_ptr<EffectCharPaint>>(
        std::vector<std::shared_ptr<EffectCharPaint>>(60, nullptr));
    const auto effect53 = std::make_shared<EffectCharPaint>();
    GameScr::effectTable.set(effect53, 53);
    // The numbers sent depend on the command: with one coin the single number is the new xu, with
    // any coin the yen comes first and the xu may follow. When it does not, xu keeps its old
    // value, shown as -1.
    const struct {
        const char* name;
        int command;
        int result;
        std::vector<int> ints;
        int xu, yen;
        const char* notice;
    } cases[] = {
        {"one coin", Cmd::REFINE_STONES, 1, {500}, 500, 0, "Luyện đá thành công, bạn nhận được T20"},
        {"any coin with xu", Cmd::REFINE_STONES_ANY_COIN, 0, {300, 40}, 40, 300,
         "Luyện T21 thất bại, bạn nhận được T20"},
        {"any coin without xu", Cmd::REFINE_STONES_ANY_COIN, 1, {300}, -1, 300,
         "Luyện đá thành công, bạn nhận được T20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A value no message sends, so an untouched xu can be told from one that was set.
        me->xu = -1;
        me->yen = 0;
        // The slots start filled to prove that the handler empties the other 23.
        GameScr::refineSlots = std::vector<ItemPtr>(24, std::make_shared<Item>());
        GameScr::resultEffect.reset();
        GameScr::resultEffectFrame = 9;
        InfoMe::queue.clear();
        scr->giveKeys();
        scr->panelKeys = 0;
        MessageBuilder b(static_cast<sbyte>(c.command));
        // The order is result, bag slot, template, locked and expires; the money follows. The two
        // flags differ here, so reading them in the wrong order would show.
        b.byte(c.result).byte(6).i16(20).boolean(true).boolean(false);  // bag slot 6, template 20
        for (int v : c.ints) b.i32(v);
        // The second argument says whether the answer belongs to the one-coin command, which
        // decides how the numbers at the end are read.
        me->combineItems(*b.message(), c.command == Cmd::REFINE_STONES);
        ASSERT_EQ(GameScr::refineSlots.size(), 24u);
        const auto item = GameScr::refineSlots[0];
        ASSERT_TRUE(item);
        EXPECT_EQ(item->template_->id, 20);
        EXPECT_EQ(item->listKind, 3);
        EXPECT_EQ(item->listIndex, 6);
        EXPECT_TRUE(item->locked);
        EXPECT_FALSE(item->expires);
        EXPECT_EQ(item->quantity, 1);
        for (size_t i = 1; i < 24; ++i) EXPECT_EQ(GameScr::refineSlots[i], nullptr) << i;
        EXPECT_EQ(me->xu, c.xu);
        EXPECT_EQ(me->yen, c.yen);
        EXPECT_EQ(GameScr::resultEffect, effect53);
        EXPECT_EQ(GameScr::resultEffectFrame, 0);
        EXPECT_TRUE(scr->keysCleared());
        EXPECT_EQ(scr->panelKeys, 1);
        ASSERT_EQ(InfoMe::queue.size(), 1);
        EXPECT_EQ(InfoMe::queue.get(0)->text, c.notice);
    }
    // Without refine slots the 24 cells are made.
    GameScr::refineSlots.clear();
    // The flags are the other way round this time, so the expiry is tested as well.
    MessageBuilder expiring(Cmd::REFINE_STONES);
    expiring.byte(1).byte(0).i16(20).boolean(false).boolean(true).i32(1);
    me->combineItems(*expiring.message(), true);
    ASSERT_EQ(GameScr::refineSlots.size(), 24u);
    EXPECT_TRUE(GameScr::refineSlots[0]->expires);
}

TEST_F(CharInventoryTest, AnEmptySourceSlotMovesNothingButRefreshesTheKeys) {
    // The counter is a pointer to member, since taking off an item or a mount refreshes the status
    // panel and the box moves refresh the info panel.
    const struct {
        const char* name;
        std::function<void()> handle;
        int WatchingScr::*counter;
    } cases[] = {
        {"take off", [&] { me->itemBodyToBag(*withStats(Cmd::ITEM_BODY_TO_BAG).byte(1).byte(0).i16(3).message()); },
         &WatchingScr::statusKeys},
        {"box to bag", [&] { me->itemBoxToBag(*MessageBuilder(Cmd::ITEM_BOX_TO_BAG).byte(1).byte(0).message()); },
         &WatchingScr::infoKeys},
        {"bag to box", [&] { me->itemBagToBox(*MessageBuilder(Cmd::ITEM_BAG_TO_BOX).byte(1).byte(0).message()); },
         &WatchingScr::infoKeys},
        {"mount to bag", [&] { me->itemMonToBag(*withStats(Cmd::ITEM_MON_TO_BAG).byte(4).byte(0).message()); },
         &WatchingScr::statusKeys},
    };
    // Three of the handlers aim at bag slot 0, where this item lies. With nothing to move it must
    // be neither overwritten nor counted, and the potion counter stays 0 although the item is of
    // type 16.
    const auto kept = makeItem(addTemplate(1, 16), 3, 0, 2);
    // Mount slot 4 is empty here, so even the handler for that slot must leave the riding flag on.
    me->isRidingA = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        me->arrItemBag[0] = kept;
        me->arrItemBox[0] = nullptr;
        scr->statusKeys = scr->infoKeys = 0;
        c.handle();
        EXPECT_EQ((*scr).*c.counter, 1);
        EXPECT_EQ(me->arrItemBag[0], kept);
        EXPECT_EQ(kept->quantity, 2);
    }
    EXPECT_TRUE(me->isRidingA);
    EXPECT_EQ(GameScr::hpPotionCount, 0);
}

TEST_F(CharInventoryTest, TruncatedPayloadsAndSlotsOutsideTheArraysEndTheHandler) {
    const auto worn = makeItem(addTemplate(1, 1), 5, 1);
    const auto bagged = makeItem(addTemplate(2, 16), 3, 2, 5);
    const auto boxed = makeItem(addTemplate(3, 17), 4, 3, 5);
    const auto mount = makeItem(addTemplate(4, 33), 41, 33);
    // Each message either names a slot outside an array or ends too early. The 13 bytes of stats
    // and two slot bytes make 15, so cutTo(15) loses exactly the head, while cutTo(3) and cutTo(4)
    // end inside maxHp. For refining, cutTo(4) keeps the result, the slot and the template id.
    const struct {
        const char* name;
        std::shared_ptr<Message> m;
    } cases[] = {
        {"take off into a bag slot outside", withStats(Cmd::ITEM_BODY_TO_BAG).byte(1).byte(200).i16(3).message()},
        {"take off from a body slot outside", withStats(Cmd::ITEM_BODY_TO_BAG).byte(40).byte(0).i16(3).message()},
        {"take off without the head", withStats(Cmd::ITEM_BODY_TO_BAG).byte(1).byte(0).i16(3).cutTo(15)},
        {"take off cut in the stats", withStats(Cmd::ITEM_BODY_TO_BAG).byte(1).byte(0).i16(3).cutTo(3)},
        {"box slot outside", MessageBuilder(Cmd::ITEM_BOX_TO_BAG).byte(250).byte(0).message()},
        {"into a bag slot outside", MessageBuilder(Cmd::ITEM_BOX_TO_BAG).byte(3).byte(10).message()},
        {"into a box slot outside", MessageBuilder(Cmd::ITEM_BAG_TO_BOX).byte(2).byte(255).message()},
        {"mount slot outside", withStats(Cmd::ITEM_MON_TO_BAG).byte(5).byte(0).message()},
        {"mount into a bag slot outside", withStats(Cmd::ITEM_MON_TO_BAG).byte(4).byte(99).message()},
        {"mount cut", withStats(Cmd::ITEM_MON_TO_BAG).byte(4).byte(0).cutTo(4)},
        {"refining cut before the money", MessageBuilder(Cmd::REFINE_STONES).byte(1).byte(0).i16(2).i32(5).cutTo(4)},
    };
    // The capture has to exist before the first handler runs, as it is searched for their log
    // lines at the end.
    LogCapture log("inventory");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        me->arrItemBody[1] = worn;
        // Builds the whole state again for every case, so a change made by one message cannot hide
        // or cause a failure in the next.
        me->arrItemBag = ItemArray(10);
        me->arrItemBag[2] = bagged;
        me->arrItemBox[3] = boxed;
        me->arrItemMounts[4] = mount;
        me->isRidingA = true;
        GameScr::refineSlots = std::vector<ItemPtr>(24);
        GameScr::hpPotionCount = 5;
        GameScr::mpPotionCount = 0;
        scr->statusKeys = scr->panelKeys = scr->infoKeys = 0;
        Message& m = *c.m;
        // Sends each message to the handler of its command; what is left for the default branch is
        // the refining answer.
        switch (m.command) {
            case Cmd::ITEM_BODY_TO_BAG:
                me->itemBodyToBag(m);
                break;
            case Cmd::ITEM_BOX_TO_BAG:
                me->itemBoxToBag(m);
                break;
            case Cmd::ITEM_BAG_TO_BOX:
                me->itemBagToBox(m);
                break;
            case Cmd::ITEM_MON_TO_BAG:
                // This handler lets the exception through to its caller, whereas the others end it
                // themselves.
                EXPECT_THROW(me->itemMonToBag(m), std::runtime_error);
                break;
            default:
                me->combineItems(m, true);
                break;
        }
        // Nothing may have moved, not even when only the last field is missing. A handler
        // therefore has to read its fields and check both slots before it changes an array, a
        // riding flag or a counter, and the panels are not refreshed either.
        EXPECT_EQ(me->arrItemBody[1], worn);
        EXPECT_EQ(me->arrItemBag, (ItemArray{nullptr, nullptr, bagged, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr}));
        EXPECT_EQ(me->arrItemBox[3], boxed);
        EXPECT_EQ(me->arrItemMounts[4], mount);
        EXPECT_TRUE(me->isRidingA);
        EXPECT_EQ(GameScr::refineSlots[0], nullptr);
        EXPECT_EQ(GameScr::hpPotionCount, 5);
        EXPECT_EQ(GameScr::mpPotionCount, 0);
        EXPECT_EQ(scr->refreshes(), 0);
    }
    // Each handler but the mount's, which throws, logs its failure under its tag (refining under
    // the storage tag).
    for (const char* tag : {"Char.itemBodyToBag() ", "Char.itemBoxToBag() ", "Char.itemBagToBox() "})
        EXPECT_TRUE(log.contains(tag)) << tag;
}

TEST_F(CharInventoryTest, UseItemChecksItsSlots) {
    EXPECT_THROW(me->useItem(10), std::out_of_range);
    EXPECT_THROW(me->useItem(-1), std::out_of_range);
    const auto weapon = makeItem(addTemplate(1, 1), 3, 0);
    me->arrItemBag[0] = weapon;
    me->arrItemBody.clear();  // the body not sent yet
    // The weapon must still be in the bag with its old list kind, so the missing body slot has to
    // be noticed before anything is written.
    EXPECT_THROW(me->useItem(0), std::out_of_range);
    EXPECT_EQ(me->arrItemBag[0], weapon);
    EXPECT_EQ(weapon->listKind, 3);
    me->arrItemBag[1] = std::make_shared<Item>();  // no template
    // std::out_of_range derives from std::logic_error, so this check would accept either of them.
    EXPECT_THROW(me->useItem(1), std::logic_error);
}

TEST_F(CharInventoryTest, UseItemOfTypeAsksForTheFirstItemTheLevelAllows) {
    me->level = 20;
    // The third template argument is the level required. At level 20 the item in slot 1 needs 50
    // and is passed over, slot 3 has no template, and slot 4 needs exactly 20, which is enough.
    // Slot 6 would be allowed too but comes later.
    me->arrItemBag[1] = makeItem(addTemplate(1, 16, 50), 3, 1);
    me->arrItemBag[3] = std::make_shared<Item>();
    me->arrItemBag[4] = makeItem(addTemplate(2, 16, 20), 3, 4);
    me->arrItemBag[6] = makeItem(addTemplate(3, 16, 1), 3, 6);
    EXPECT_TRUE(me->useItemOfType(16));
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, Cmd::ITEM_USE);
    // The request carries the bag slot as its only byte.
    EXPECT_EQ(hex(capture->sent[0]->getData()), "04");
    capture->sent.clear();
    // With no item of that type the call answers false and sends nothing.
    EXPECT_FALSE(me->useItemOfType(17));
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(CharInventoryTest, FinishingATaskDropsTheQuestItemsAndTheMarks) {
    GameScr::effectTable = MyVector<std::shared_ptr<EffectCharPaint>>(
        std::vector<std::shared_ptr<EffectCharPaint>>(30, nullptr));
    const auto effect21 = std::make_shared<EffectCharPaint>();
    // The only filled entry of the table, which finishing the task has to show on the character
    // from frame 0.
    GameScr::effectTable.set(effect21, 21);
    auto npc = std::make_shared<Npc>();
    // Gives the NPC a mark in mid-animation, so that both the effect and its frame can be seen to
    // be cleared; the frame goes back to -1, not to 0.
    npc->effectPaint2 = std::make_shared<EffectCharPaint>();
    npc->effectPaint2Frame = 4;
    GameScr::npcs.add(npc);
    me->taskMaint = std::make_shared<Task>();
    me->effectPaint2Frame = 7;
    // Puts the types 22 to 26 into the slots 0 to 4. The types 23, 24 and 25 are the quest items
    // that go, and the neighbours on either side show where the range ends.
    for (int type = 22; type <= 26; ++type)
        me->arrItemBag[static_cast<size_t>(type - 22)] =
            makeItem(addTemplate(static_cast<short>(type), static_cast<sbyte>(type)), 3, type - 22);
    // A copy of the array holding the same pointers, needed to tell whether the surviving slots
    // still hold their own items.
    const auto before = me->arrItemBag;
    me->finishTask();
    EXPECT_EQ(me->effectPaint2, effect21);
    EXPECT_EQ(me->effectPaint2Frame, 0);
    EXPECT_EQ(me->taskMaint, nullptr);
    EXPECT_EQ(me->arrItemBag[0], before[0]);
    for (size_t i = 1; i <= 3; ++i) EXPECT_EQ(me->arrItemBag[i], nullptr) << i;
    EXPECT_EQ(me->arrItemBag[4], before[4]);
    EXPECT_EQ(npc->effectPaint2, nullptr);
    EXPECT_EQ(npc->effectPaint2Frame, -1);
}

}  // namespace
