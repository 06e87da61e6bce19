/*
 * Sends the messages that change the own character's bag, worn items, box and yen, and checks the
 * slots, the potion counters, the ticker and the panels that follow. A WatchingScr stands in as
 * GameScr::instance, so the tests can see which key refreshes a message causes and whether keys
 * and dialog were cleared. Potion counters are kept apart from the stacks: a message moves them by
 * its own rule, and filling a slot directly does not touch them. Much of this state is static, so
 * SetUp and TearDown have to reset it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/ItemFixture.h"
#include "support/MessageBuilder.h"
#include "support/WatchingScr.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

// Templates beside the fixture's 0..2: potions, a weapon, an upgradable type-34 item, a silent
// gift, a quest note and the card ticket, each named "T<id>".
constexpr int kHpPotion = 10, kMpPotion = 11, kSword = 12, kCloak = 13, kGift = 14, kNote = 15, kTicket = 340;

class InventoryUpdatesTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH, false);
        addTemplates();
        // Installed after the base SetUp, so that the messages reach the watching screen.
        GameScr::instance = scr;
        me = Char::myChar();
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
    }
    // Kept apart from SetUp because a test that rebuilds the world has to add the templates again.
    static void addTemplates() {
        addTemplate(kHpPotion, 16);
        addTemplate(kMpPotion, 17);
        addTemplate(kSword, 1);
        addTemplate(kCloak, 34);
        addTemplate(kGift, 20);
        addTemplate(kNote, 24);
        addTemplate(kTicket, 26);
    }
    void TearDown() override {
        // These flags are static and would stay open for the next test, where they change how a
        // message is handled: an open trade, for one, sends names away from the ticker.
        GameScr::isTradeOpen = GameScr::charPanelOpen = GameScr::isBoxOpen = GameScr::partyPanelOpen = false;
        InfoDlg::hide();
        InfoMe::queue.clear();
        GameScr::clearInstance();
        DispatchFixture::TearDown();
    }

    // An item of the template in a bag slot that knows its slot.
    ItemPtr& putInBag(int slot, int templateId, int quantity) {
        auto& place = me->arrItemBag[static_cast<size_t>(slot)];
        // 3 is the list kind of the bag; the tests use 4 for the box and 5 for worn items. The old
        // content of the slot is replaced and no potion counter changes.
        place = makeItem(ItemTemplates::get(static_cast<short>(templateId)), 3, slot, quantity);
        return place;
    }

    std::shared_ptr<WatchingScr> scr = std::make_shared<WatchingScr>();
    std::shared_ptr<Char> me;
};

TEST_F(InventoryUpdatesTest, ANewBagItemReadsTheUpgradeOnlyForEquipmentAndCountsWhatArrived) {
    // The template's type decides whether an upgrade byte is read. For the sword, 1, 7, 1, 0, 2
    // means locked, upgrade 7, expires, quantity 2; for the potion, 0, 1, 0, 3 means not locked,
    // expires, quantity 3. A missing quantity counts as 1. The ticket's id is sent as 1, 84, which
    // is 256 + 84 = 340.
    const struct {
        const char* name;
        std::vector<sbyte> payload;
        int templateId, upgrade, quantity;
        bool locked, expires;
        int hp, mp, flips;
        std::vector<std::string> ticker;
    } cases[] = {
        // slot 3, template, locked, [upgrade], expires, quantity
        {"equipment", {3, 0, kSword, 1, 7, 1, 0, 2}, kSword, 7, 2, true, true, 0, 0, 0, {"You got T12"}},
        {"type 34", {3, 0, kCloak, 0, 4, 0, 0, 1}, kCloak, 4, 1, false, false, 0, 0, 0, {"You got T13"}},
        // with an upgrade byte read, expires would be 0 and the quantity missing
        {"potion", {3, 0, kHpPotion, 0, 1, 0, 3}, kHpPotion, 0, 3, false, true, 3, 0, 0, {"You got T10"}},
        {"potion without the quantity", {3, 0, kHpPotion, 1, 0}, kHpPotion, 0, 1, true, false, 1, 0, 0,
         {"You got T10"}},
        // the quantity is unsigned: 0x9C40 is 40000
        {"mana potion", {3, 0, kMpPotion, 0, 0, -100, 0x40}, kMpPotion, 0, 40000, false, false, 0, 40000, 0,
         {"You got T11"}},
        {"card ticket", {3, 1, 84, 0, 0, 0, 5}, kTicket, 0, 5, false, false, 0, 0, 5, {"You got T340"}},
        {"silent gift", {3, 0, kGift, 0, 0, 0, 2}, kGift, 0, 2, false, false, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected counters and ticker are those of a single message, not running totals, so
        // each case starts from a new world. Templates and the own character have to be fetched
        // again after it.
        WorldFixture::build();
        addTemplates();
        me = Char::myChar();
        // The flips belong to the screen, not to the world, so they are reset by hand. A card
        // ticket raises them by its quantity.
        scr->flipsLeft = 0;
        receive(Cmd::In::BAG_ITEM_ADDED, c.payload);
        const auto& item = me->arrItemBag[3];
        ASSERT_TRUE(item);
        EXPECT_EQ(item->template_->id, c.templateId);
        EXPECT_EQ(item->listKind, 3);
        EXPECT_EQ(item->listIndex, 3);
        EXPECT_EQ(item->upgrade, c.upgrade);
        EXPECT_EQ(item->quantity, c.quantity);
        EXPECT_EQ(item->locked, c.locked);
        EXPECT_EQ(item->expires, c.expires);
        EXPECT_EQ(GameScr::hpPotionCount, c.hp);
        EXPECT_EQ(GameScr::mpPotionCount, c.mp);
        EXPECT_EQ(scr->flipsLeft, c.flips);
        EXPECT_EQ(ownTicker(), c.ticker);
        EXPECT_TRUE(guardLines().empty());
    }
}

TEST_F(InventoryUpdatesTest, WhileATradeIsOpenTheNamesReceivedAreCollectedInsteadOfShown) {
    GameScr::isTradeOpen = true;
    putInBag(4, kHpPotion, 2);
    receive(Cmd::In::BAG_STACK_GROWN, {4});  // the first name has no ", "
    EXPECT_EQ(scr->tradeReceivedNames, "T10");
    // The quantity is left out in both messages. The sword has an upgrade byte before its expiry
    // byte, the gift has not.
    receive(Cmd::In::BAG_ITEM_ADDED, {3, 0, kSword, 0, 0, 0});
    receive(Cmd::In::BAG_ITEM_ADDED, {2, 0, kGift, 0, 0});  // a silent type is collected too
    EXPECT_EQ(scr->tradeReceivedNames, "T10, T12, T14");
    EXPECT_TRUE(InfoMe::queue.empty());
    // Only the one potion that arrived by message is counted; the two put into the slot by hand
    // never were.
    EXPECT_EQ(GameScr::hpPotionCount, 1);
}

TEST_F(InventoryUpdatesTest, AStackGrowsByTheAmountAndTheDialogCloses) {
    // The stack of 2 does not enter the counter, so after a growth of 5 the quantity is 7 but the
    // counter is 5.
    putInBag(4, kHpPotion, 2);
    GameCanvas::currentDialog = GameCanvas::msgDlg;
    receive(Cmd::In::BAG_STACK_GROWN, {4, 0, 5});
    EXPECT_EQ(me->arrItemBag[4]->quantity, 7);
    EXPECT_EQ(GameScr::hpPotionCount, 5);
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    EXPECT_EQ(ownTicker(), (std::vector<std::string>{"You got T10"}));
    receive(Cmd::In::BAG_STACK_GROWN, {4});  // the amount left out: 1
    EXPECT_EQ(me->arrItemBag[4]->quantity, 8);
    EXPECT_EQ(GameScr::hpPotionCount, 6);

    // For the ticket the growth goes to the card flips: 2 for the amount sent, not 3 for the new
    // stack.
    putInBag(5, kTicket, 1);
    receive(Cmd::In::BAG_STACK_GROWN, {5, 0, 2});
    EXPECT_EQ(scr->flipsLeft, 2);

    // The count replaces the quantity, 8 becoming 3, and is not added to it.
    receive(Cmd::In::BAG_STACK_COUNT, {4, 0, 3});
    EXPECT_EQ(me->arrItemBag[4]->quantity, 3);
    EXPECT_EQ(GameScr::hpPotionCount, 6);  // a count set from outside leaves the counters
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(InventoryUpdatesTest, ASoldStackShrinksAndAnEmptiedOneLeavesItsSlot) {
    const struct {
        const char* name;
        int quantity;
        std::vector<sbyte> amount;
        int left;  // -1: the slot is empty
    } cases[] = {
        {"two of five", 5, {0, 2}, 3},
        {"all five", 5, {0, 5}, -1},
        {"more than there are", 5, {0, 9}, -1},
        {"the amount left out", 1, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back for each case, because the previous sale has lowered it.
        GameScr::hpPotionCount = 10;
        putInBag(4, kHpPotion, c.quantity);
        // Puts keys and a dialog in place, so that their removal by the message can be seen.
        scr->giveKeysAndDialog();
        scr->panelKeys = 0;
        // Slot, then the yen as four bytes, then the optional two-byte amount.
        std::vector<sbyte> payload = {4, 0, 0, 0x01, 0x00};  // yen 256
        payload.insert(payload.end(), c.amount.begin(), c.amount.end());
        receive(Cmd::ITEM_SELL, payload);
        // The yen are 256 after every case, so the field is the new total and is not added to the
        // old one.
        EXPECT_EQ(me->yen, 256);
        if (c.left < 0) {
            EXPECT_EQ(me->arrItemBag[4], nullptr);
        } else {
            ASSERT_TRUE(me->arrItemBag[4]);
            EXPECT_EQ(me->arrItemBag[4]->quantity, c.left);
        }
        // The counter falls by the amount sent, not by what the stack held: 9 sold from a stack of
        // 5 leaves 10 - 9 = 1. A missing amount counts as 1.
        EXPECT_EQ(GameScr::hpPotionCount, 10 - (c.amount.empty() ? 1 : c.amount[1]));
        EXPECT_TRUE(scr->keysCleared());
        EXPECT_EQ(scr->panelKeys, 1);
        EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(InventoryUpdatesTest, ASaleFromAnEmptySlotKeepsTheYenItAlreadySet) {
    scr->giveKeysAndDialog();
    // The yen field stands behind the slot and is applied before the slot is found empty. The rest
    // is then dropped, so keys, dialog and panel stay as they were.
    receive(Cmd::ITEM_SELL, {3, 0, 0, 0, 77, 0, 1});
    EXPECT_EQ(me->yen, 77);
    EXPECT_FALSE(scr->keysCleared());
    EXPECT_EQ(scr->panelKeys, 0);
    EXPECT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
    EXPECT_EQ(guardLines().size(), 1u);
}

TEST_F(InventoryUpdatesTest, AUsedStackLowersThePotionCounterByOneWhateverTheAmount) {
    // The stack and the counter follow different rules: 5 used of 6 leaves a stack of 1, but the
    // counter goes from 10 to 9. A weapon changes neither counter.
    const struct {
        const char* name;
        int templateId, quantity, amount, left;  // left -1: empty
        bool charPanel;
        int hp, mp;
    } cases[] = {
        {"five of five", kHpPotion, 5, 5, -1, false, 9, 10},
        {"five of six", kHpPotion, 6, 5, 1, false, 9, 10},
        {"mana, five of six", kMpPotion, 6, 5, 1, true, 10, 9},
        {"a weapon", kSword, 2, 1, 1, true, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::hpPotionCount = GameScr::mpPotionCount = 10;
        // The status keys are refreshed only while the character panel is open, so the cases try
        // it both ways.
        GameScr::charPanelOpen = c.charPanel;
        scr->statusKeys = 0;
        putInBag(4, c.templateId, c.quantity);
        receive(Cmd::In::BAG_STACK_USED, {4, 0, static_cast<sbyte>(c.amount)});
        if (c.left < 0) {
            EXPECT_EQ(me->arrItemBag[4], nullptr);
        } else {
            ASSERT_TRUE(me->arrItemBag[4]);
            EXPECT_EQ(me->arrItemBag[4]->quantity, c.left);
        }
        EXPECT_EQ(GameScr::hpPotionCount, c.hp);
        EXPECT_EQ(GameScr::mpPotionCount, c.mp);
        EXPECT_EQ(scr->statusKeys, c.charPanel ? 1 : 0);
    }
    // A quest note hides the notice box; the amount left out is 1.
    InfoDlg::show(std::string("note"), std::nullopt, 50);
    // The note type is what closes the box shown just before; 2 - 1 leaves one note in the slot.
    putInBag(4, kNote, 2);
    receive(Cmd::In::BAG_STACK_USED, {4});
    EXPECT_FALSE(InfoDlg::isShow);
    EXPECT_EQ(me->arrItemBag[4]->quantity, 1);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(InventoryUpdatesTest, AnItemLeavingTheBagClosesThePanelsUnlessAShopBagOrTradePanelIsOpen) {
    putInBag(4, kHpPotion, 3);
    GameScr::hpPotionCount = 5;
    GameScr::charPanelOpen = GameScr::partyPanelOpen = true;
    scr->giveKeysAndDialog();
    receive(Cmd::In::BAG_ITEM_GONE, {4});
    EXPECT_EQ(me->arrItemBag[4], nullptr);
    // 5 - 3 = 2: here the counter loses the full quantity, unlike the use of a stack, which costs
    // it one.
    EXPECT_EQ(GameScr::hpPotionCount, 2);  // by the whole stack
    EXPECT_FALSE(GameScr::charPanelOpen);
    EXPECT_FALSE(GameScr::partyPanelOpen);

    putInBag(4, kMpPotion, 2);
    GameScr::mpPotionCount = 2;
    // With the box open the message clears the keys but must not close the panel.
    GameScr::isBoxOpen = true;
    scr->giveKeysAndDialog();
    // A marker: finding the very same command afterwards shows that the right key was left alone.
    const auto right = scr->right = std::make_shared<Command>();
    receive(Cmd::In::BAG_ITEM_GONE, {4});
    EXPECT_EQ(me->arrItemBag[4], nullptr);
    EXPECT_EQ(GameScr::mpPotionCount, 0);
    EXPECT_TRUE(GameScr::isBoxOpen);
    EXPECT_TRUE(scr->keysCleared());
    EXPECT_EQ(scr->right, right);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(InventoryUpdatesTest, APotionStackDroppedToTheGroundLeavesTheCounters) {
    putInBag(4, kHpPotion, 3);
    putInBag(5, kMpPotion, 2);
    GameScr::hpPotionCount = 5;
    GameScr::mpPotionCount = 2;
    // The message names no amount. The whole stack goes to the ground, so the counter drops by 3,
    // from 5 to 2.
    receive(Cmd::In::ITEM_DROPPED, {4, 0, 77, 0, 10, 0, 90});  // new ground id 77 at (10, 90)
    EXPECT_EQ(me->arrItemBag[4], nullptr);
    EXPECT_EQ(GameScr::hpPotionCount, 2);
    receive(Cmd::In::ITEM_DROPPED, {5, 0, 78, 0, 10, 0, 90});
    EXPECT_EQ(GameScr::mpPotionCount, 0);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(InventoryUpdatesTest, AnItemUsedOrWornMovesAndTheStatsFollow) {
    putInBag(4, kSword, 1);
    // The sword has type 1 and so belongs in body slot 1. With that slot already filled, wearing
    // it has to swap the two and not lose the old piece.
    const auto worn = me->arrItemBody[1] = makeItem(ItemTemplates::get(1), 5, 1);
    InfoDlg::show(std::string("kept"), std::nullopt, 50);
    // slot 4, speed 6, max hp 900, max mp 300, hp regen 11, mp regen 12
    receive(MessageBuilder(Cmd::ITEM_USE).byte(4).byte(6).i32(900).i32(300).i16(11).i16(12).message());
    ASSERT_TRUE(me->arrItemBody[1]);
    EXPECT_EQ(me->arrItemBody[1]->template_->id, kSword);
    EXPECT_EQ(me->arrItemBag[4], worn);  // the two swap places
    EXPECT_EQ(me->weapon, 212);
    EXPECT_EQ(me->speed, 6);
    EXPECT_EQ(me->maxHp, 900);
    EXPECT_EQ(me->maxMp, 300);
    EXPECT_EQ(me->hpRegen, 11);
    EXPECT_EQ(me->mpRegen, 12);
    EXPECT_EQ(scr->statusKeys, 1);
    // Using the sword leaves the notice box open; only the quest note below hides it.
    EXPECT_TRUE(InfoDlg::isShow);

    putInBag(6, kNote, 1);  // a quest note hides the notice box first
    // The stats are taken over even though the note stays in its slot, as the new hp regen of 1
    // shows.
    receive(MessageBuilder(Cmd::ITEM_USE).byte(6).byte(6).i32(900).i32(300).i16(1).i16(2).message());
    EXPECT_FALSE(InfoDlg::isShow);
    EXPECT_NE(me->arrItemBag[6], nullptr);  // nothing else moves
    EXPECT_EQ(me->hpRegen, 1);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(InventoryUpdatesTest, TakingOffGivesBackTheDefaultPartOfBodyPositionsOneTwoAndSix) {
    // The member pointer lets one table check three different fields. For position 1 both genders
    // get the same part, while for positions 2 and 6 the default depends on the gender.
    const struct {
        int position, gender;
        short Char::*part;
        short value;
    } cases[] = {
        {1, 0, &Char::weapon, 15}, {1, 1, &Char::weapon, 15}, {2, 0, &Char::body, 10},
        {2, 1, &Char::body, 1},    {6, 0, &Char::leg, 9},     {6, 1, &Char::leg, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " gender " + std::to_string(c.gender));
        me->gender = c.gender;
        // 77 differs from all the expected values, so a part that was not reset is noticed.
        me->weapon = me->body = me->leg = 77;
        // Template 20 is registered again for each case, with the body position as its type.
        const auto piece = makeItem(addTemplate(20, static_cast<sbyte>(c.position)), 5, c.position);
        me->arrItemBody[static_cast<size_t>(c.position)] = piece;
        // The previous case put its piece here, and this case needs the slot empty.
        me->arrItemBag[7] = nullptr;
        scr->statusKeys = 0;
        scr->giveKeysAndDialog();
        // speed, max hp, max mp, regen, body slot, bag slot 7, head 33
        receive(MessageBuilder(Cmd::ITEM_BODY_TO_BAG)
                    .byte(6).i32(900).i32(300).i16(11).i16(12).byte(c.position).byte(7).i16(33).message());
        EXPECT_EQ(me->arrItemBody[static_cast<size_t>(c.position)], nullptr);
        EXPECT_EQ(me->arrItemBag[7], piece);
        EXPECT_EQ(piece->listKind, 3);
        EXPECT_EQ(piece->listIndex, 7);
        // Reads the field named by the case: for position 6 and gender 0 that is leg, which must
        // be 9.
        EXPECT_EQ((*me).*c.part, c.value);
        EXPECT_EQ(me->head, 33);
        EXPECT_EQ(me->hpRegen, 11);
        EXPECT_TRUE(scr->keysCleared());
        EXPECT_EQ(scr->statusKeys, 1);
    }
}

TEST_F(InventoryUpdatesTest, MovesBetweenBoxAndBagMergeOntoAnOccupiedSlot) {
    // Matches the 4 potions in the bag; the 3 in the box are not counted until they move over.
    GameScr::hpPotionCount = 4;
    me->arrItemBox[2] = makeItem(ItemTemplates::get(kHpPotion), 4, 2, 3);
    putInBag(4, kHpPotion, 4);
    scr->giveKeysAndDialog();
    // Box slot first, then bag slot. The stacks merge to 3 + 4 = 7, and the counter rises by the 3
    // that entered the bag.
    receive(Cmd::ITEM_BOX_TO_BAG, {2, 4});
    EXPECT_EQ(me->arrItemBox[2], nullptr);
    EXPECT_EQ(me->arrItemBag[4]->quantity, 7);
    EXPECT_EQ(GameScr::hpPotionCount, 7);
    EXPECT_TRUE(scr->keysCleared());
    EXPECT_EQ(scr->infoKeys, 1);

    // back into an empty box slot; the slots are unsigned bytes: 0xC8 is 200
    me->arrItemBox.resize(201);
    // Kept to show that the same object moves and only has its list kind and index rewritten.
    const auto moved = me->arrItemBag[4];
    scr->giveKeysAndDialog();
    // Here the bag slot comes first. All 7 potions leave the bag, so the counter returns to 0.
    receive(Cmd::ITEM_BAG_TO_BOX, {4, -56});
    EXPECT_EQ(me->arrItemBag[4], nullptr);
    EXPECT_EQ(me->arrItemBox[200], moved);
    EXPECT_EQ(moved->listKind, 4);
    EXPECT_EQ(moved->listIndex, 200);
    EXPECT_EQ(GameScr::hpPotionCount, 0);
    EXPECT_TRUE(scr->keysCleared());
    // The refreshes add up over the test: one for each of the two moves.
    EXPECT_EQ(scr->infoKeys, 2);
}

// A slot outside the bag or an empty one drops the message with one line and changes nothing
// (slot 1 is empty, 12 lies past the bag's 12 slots).
TEST_F(InventoryUpdatesTest, ASlotOutsideTheBagOrAnEmptyOneDropsTheMessage) {
    // Both kinds of bad slot are tried, along with an unknown template and fields that end too
    // early. The sale without yen has only two bytes where four are needed, so unlike a sale from
    // an empty slot it stops before the yen are set.
    const struct {
        const char* name;
        std::shared_ptr<Message> m;
    } cases[] = {
        {"new item outside", MessageBuilder(Cmd::In::BAG_ITEM_ADDED).byte(12).i16(kHpPotion).byte(0).byte(0).message()},
        {"new item at -1", MessageBuilder(Cmd::In::BAG_ITEM_ADDED).byte(-1).i16(kHpPotion).byte(0).byte(0).message()},
        {"new item of an unknown template", MessageBuilder(Cmd::In::BAG_ITEM_ADDED).byte(3).i16(99).byte(0).message()},
        {"grows, outside", MessageBuilder(Cmd::In::BAG_STACK_GROWN).byte(12).i16(1).message()},
        {"grows, empty", MessageBuilder(Cmd::In::BAG_STACK_GROWN).byte(1).i16(1).message()},
        {"count, outside", MessageBuilder(Cmd::In::BAG_STACK_COUNT).byte(-3).i16(1).message()},
        {"count, empty", MessageBuilder(Cmd::In::BAG_STACK_COUNT).byte(1).i16(1).message()},
        {"count, cut", MessageBuilder(Cmd::In::BAG_STACK_COUNT).byte(0).i16(1).cutTo(2)},
        {"used, outside", MessageBuilder(Cmd::In::BAG_STACK_USED).byte(12).i16(1).message()},
        {"used, empty", MessageBuilder(Cmd::In::BAG_STACK_USED).byte(1).i16(1).message()},
        {"gone, outside", MessageBuilder(Cmd::In::BAG_ITEM_GONE).byte(12).message()},
        {"gone, empty", MessageBuilder(Cmd::In::BAG_ITEM_GONE).byte(1).message()},
        {"used or worn, empty", MessageBuilder(Cmd::ITEM_USE).byte(1).byte(6).i32(9).i32(9).i16(1).i16(1).message()},
        {"used or worn, outside", MessageBuilder(Cmd::ITEM_USE).byte(40).byte(6).i32(9).i32(9).i16(1).i16(1).message()},
        {"sold, no yen", MessageBuilder(Cmd::ITEM_SELL).byte(0).i16(1).message()},
    };
    // Opened on purpose, so that a wrongly handled message could close the panel or refresh its
    // keys and be noticed.
    GameScr::charPanelOpen = true;
    const std::string before = WorldFixture::snapshot();
    size_t lines = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        receive(c.m);
        EXPECT_EQ(WorldFixture::snapshot(), before);
        // Each message must add exactly one line, so the expected number rises with every case.
        EXPECT_EQ(guardLines().size(), ++lines);
        EXPECT_NE(guardLines().back().find("command " + std::to_string(c.m->command)), std::string::npos);
    }
    EXPECT_TRUE(GameScr::charPanelOpen);
    EXPECT_EQ(scr->refreshes(), 0);
    EXPECT_TRUE(InfoMe::queue.empty());

    // The moves between body, box and bag log under their own tags and move nothing.
    me->arrItemBox[0] = makeItem(ItemTemplates::get(2), 4, 0);
    // Each source slot is filled and only the target is bad: bag slot 12, or the first box slot
    // past the end. A move has to check its target before it takes the item out, or the item would
    // be lost.
    me->arrItemBody[1] = makeItem(ItemTemplates::get(1), 5, 1);
    receive(MessageBuilder(Cmd::ITEM_BOX_TO_BAG).byte(0).byte(12).message());
    receive(MessageBuilder(Cmd::ITEM_BAG_TO_BOX).byte(WorldFixture::kBagSlot).byte(WorldFixture::kBoxSlots).message());
    receive(MessageBuilder(Cmd::ITEM_BODY_TO_BAG).byte(6).i32(900).i32(300).i16(11).i16(12).byte(1).byte(12).i16(3).message());
    EXPECT_TRUE(log.contains("Char.itemBoxToBag()"));
    EXPECT_TRUE(log.contains("Char.itemBagToBox()"));
    EXPECT_TRUE(log.contains("Char.itemBodyToBag()"));
    EXPECT_NE(me->arrItemBox[0], nullptr);
    EXPECT_NE(me->arrItemBag[WorldFixture::kBagSlot], nullptr);
    EXPECT_NE(me->arrItemBody[1], nullptr);

    // The mount's move is dropped by the guard, which names the command.
    receive(MessageBuilder(Cmd::In::MOUNT_TO_BAG).byte(6).i32(900).i32(300).i16(11).i16(12).byte(5).byte(0).message());
    // One line more than after the table, so the three moves above added none of their own here.
    ASSERT_EQ(guardLines().size(), lines + 1);
    EXPECT_EQ(guardLines().back(), "Controller.handleMessage: command 108: Char.itemMonToBag() mount slot 5");
}

// Given nothing after the command: those that begin with a wider field, or whose slot 0 holds
// nothing to act on, are dropped with one line; the others run with zeros.
TEST_F(InventoryUpdatesTest, AnEmptyPayloadIsDroppedOrAppliedWithZeros) {
    // The cases run on one slot in order: 3 grows to 4, one use makes it 3, and then the item
    // goes. The second BAG_ITEM_GONE and the ITEM_USE are dropped only because the slot is empty
    // by then.
    me->arrItemBag[WorldFixture::kBagSlot]->quantity = 3;
    // A missing slot byte reads as 0 and a missing amount as 1, so such messages still act on slot
    // 0. A missing template id, quantity or yen value ends the message instead.
    const struct {
        sbyte command;
        bool dropped;
    } cases[] = {
        {Cmd::In::BAG_ITEM_ADDED, true},   // the template id
        {Cmd::In::BAG_STACK_GROWN, false},  // slot 0 grows by 1
        {Cmd::In::BAG_STACK_COUNT, true},  // the quantity
        {Cmd::ITEM_SELL, true},            // the yen
        {Cmd::In::BAG_STACK_USED, false},  // one of slot 0 used
        {Cmd::In::BAG_ITEM_GONE, false},   // slot 0 empties
        {Cmd::In::BAG_ITEM_GONE, true},    // and now holds nothing
        {Cmd::ITEM_USE, true},             // nothing to use
    };
    size_t lines = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.command));
        receive(c.command, {});
        // The guard lines are never cleared between cases, so the expected number is a running
        // total that stays put for an accepted message.
        lines += c.dropped ? 1 : 0;
        EXPECT_EQ(guardLines().size(), lines);
    }
    EXPECT_EQ(me->arrItemBag[WorldFixture::kBagSlot], nullptr);
}

}  // namespace
