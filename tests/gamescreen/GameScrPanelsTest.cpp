// The panel model: opening by type, closing everything with the work slots given back and a
// running trade cancelled, and the two panel queries.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "support/GameScrFixture.h"
#include "ui/Command.h"

namespace {

// Opens panels by their type number, fills their work slots by hand and closes them, checking
// which flags, slots, soft keys and requests result. The main rule under test is that closePanels
// returns each held item to the bag cell in its listIndex, or to the first empty cell if that one
// is taken or outside the bag, and empties the slot. The slots are static and openPanel makes them
// anew, so tests fill them only after opening. The later tests check the popup's placement and the
// queries telling whether a panel is open.
class GameScrPanelsTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        // Ten empty cells, so an item with a home cell from 0 to 9 can go straight back there.
        me->arrItemBag.assign(10, nullptr);
        // Alive and standing, so closing a panel does not put the dead key in the centre unless a
        // test changes this.
        me->hp = 100;
        me->status = Char::STATUS_STAND;
        // The view's size is static and the popup tests overwrite it, so it is kept here and put
        // back in TearDown.
        savedView_ = {GameScr::viewWidth, GameScr::halfViewWidth, GameScr::halfViewHeight};
    }
    void TearDown() override {
        GameScr::viewWidth = savedView_[0];
        GameScr::halfViewWidth = savedView_[1];
        GameScr::halfViewHeight = savedView_[2];
        GameScrFixture::TearDown();
    }

private:
    std::array<int, 3> savedView_{};
};

}  // namespace

TEST_F(GameScrPanelsTest, ClosingAPreparedUpgradePutsEveryItemBackAtItsOwnSlot) {
    screen->openPanel(10);
    ASSERT_TRUE(GameScr::isUpgradeOpen);
    ASSERT_EQ(GameScr::materialSlots.size(), 18u);
    // bagItem only makes an item that remembers its home cell; it does not place it in the bag.
    // Cells 3, 5 and 8 are therefore empty until the panel closes.
    const auto equipment = bagItem(3), stoneA = bagItem(5), stoneB = bagItem(8);
    GameScr::upgradeSlotItem = equipment;
    GameScr::materialSlots[0] = stoneA;
    GameScr::materialSlots[4] = stoneB;

    screen->closePanels();
    EXPECT_FALSE(GameScr::isUpgradeOpen);
    EXPECT_EQ(me->arrItemBag[3], equipment);
    EXPECT_EQ(me->arrItemBag[5], stoneA);
    EXPECT_EQ(me->arrItemBag[8], stoneB);
    EXPECT_EQ(GameScr::upgradeSlotItem, nullptr);
    EXPECT_EQ(GameScr::materialSlots[0], nullptr);
    // Giving the items back happens on the client alone, without a message.
    EXPECT_TRUE(capture->sent.empty());
}

// Every work panel gives back what its cells hold when it closes; the stone split's cells show
// only the split it would make, and hold nothing of the bag.
TEST_F(GameScrPanelsTest, ClosingEachWorkPanelGivesItsItemsBack) {
    using Slots = std::vector<std::shared_ptr<Item>*>;
    struct Row {
        const char* name;
        int type;
        // A function rather than a ready list, because openPanel replaces the slot vectors:
        // pointers taken before would dangle or point past the end.
        std::function<Slots()> cells;  // the cells the panel fills, after it opened
    };
    // Several rows use the last cell of a slot vector, such as 23 of 24 or 17 of 18, to show that
    // the close walks through all of it.
    const std::vector<Row> rows = {
        {"gem inlay", 47, [] { return Slots{&GameScr::mainSlotItem, &GameScr::upgradeSlotItem, &GameScr::materialSlots[4]}; }},
        {"gem cut", 49, [] { return Slots{&GameScr::mainSlotItem}; }},
        {"gem removal", 50, [] { return Slots{&GameScr::mainSlotItem}; }},
        {"conversion", 33, [] { return Slots{&GameScr::convertSlots[0], &GameScr::convertSlots[1], &GameScr::convertSlots[2]}; }},
        {"upgrade", 10, [] { return Slots{&GameScr::upgradeSlotItem, &GameScr::materialSlots[0]}; }},
        {"stone refine", 12, [] { return Slots{&GameScr::refineSlots[0], &GameScr::refineSlots[23]}; }},
        {"crystal refine", 43, [] { return Slots{&GameScr::refineSlots[12], &GameScr::refineSlots[1]}; }},
        {"stone split", 13, [] { return Slots{&GameScr::mainSlotItem}; }},
        {"enhance", 44, [] { return Slots{&GameScr::mainSlotItem, &GameScr::workSlots[2]}; }},
        {"transfer", 45, [] { return Slots{&GameScr::mainSlotItem, &GameScr::workSlots[19]}; }},
        {"gem refine", 46, [] { return Slots{&GameScr::mainSlotItem, &GameScr::workSlots[0]}; }},
        {"stall", 36, [] { return Slots{&GameScr::stallItem}; }},
        {"delivery", 48, [] { return Slots{&GameScr::workSlots[0], &GameScr::workSlots[17]}; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The bag is emptied for each row; an item left from the row before would hold a home cell
        // and send the new one elsewhere.
        me->arrItemBag.assign(10, nullptr);
        screen->openPanel(row.type);
        const Slots cells = row.cells();
        std::vector<std::shared_ptr<Item>> items;
        for (size_t i = 0; i < cells.size(); ++i) {
            // Home cells are 2, 5 and 8 for up to three items: distinct, all inside the ten-cell
            // bag, and never equal to the slot's position in the list.
            items.push_back(bagItem(static_cast<int>(2 + 3 * i)));
            *cells[i] = items.back();
        }
        screen->closePanels();
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(me->arrItemBag[2 + 3 * i], items[i]) << "cell " << i;
            EXPECT_EQ(*cells[i], nullptr) << "cell " << i;
        }
    }
    // The split's preview cells go with the panel.
    me->arrItemBag.assign(10, nullptr);
    screen->openPanel(13);
    // For the stone split, only the main slot holds something from the bag. The item put in this
    // preview cell must vanish on closing and not turn up in bag cell 4.
    GameScr::workSlots[0] = bagItem(4);
    screen->closePanels();
    EXPECT_EQ(GameScr::workSlots[0], nullptr);
    EXPECT_EQ(me->arrItemBag[4], nullptr);
}

TEST_F(GameScrPanelsTest, AnItemWhoseSlotLiesOutsideTheBagGoesToTheFirstEmptyCell) {
    me->arrItemBag[0] = bagItem(0);
    screen->openPanel(13);
    // Index 42 is past the ten-cell bag, so the home cell cannot be used. Cell 0 is taken, which
    // leaves cell 1 as the first empty one.
    const auto stray = bagItem(42);
    GameScr::mainSlotItem = stray;
    screen->closePanels();
    EXPECT_EQ(me->arrItemBag[1], stray);
    // The item's own index has to follow it to the new cell, or the next return would again aim at
    // 42.
    EXPECT_EQ(stray->listIndex, 1);
    EXPECT_EQ(GameScr::mainSlotItem, nullptr);
}

TEST_F(GameScrPanelsTest, AnItemNeverGoesBackOverAnotherOne) {
    // The own cell taken: the first empty cell; a full bag: only dropped from the slot.
    const auto keeper = bagItem(3);
    me->arrItemBag[0] = bagItem(0);
    me->arrItemBag[3] = keeper;
    screen->openPanel(10);
    // Its home, cell 3, holds the keeper and cell 0 is taken too, so it has to land in cell 1 and
    // have its index changed from 3 to 1.
    const auto moved = bagItem(3);
    GameScr::upgradeSlotItem = moved;
    screen->closePanels();
    EXPECT_EQ(me->arrItemBag[3], keeper);
    EXPECT_EQ(me->arrItemBag[1], moved);
    EXPECT_EQ(moved->listIndex, 1);

    // A bag of two cells with both taken leaves no place to go. The close must still empty the
    // slot, and may not overwrite either item.
    me->arrItemBag.assign(2, nullptr);
    const auto a = bagItem(0), b = bagItem(1);
    me->arrItemBag[0] = a;
    me->arrItemBag[1] = b;
    screen->openPanel(10);
    GameScr::materialSlots[0] = bagItem(0);
    screen->closePanels();
    EXPECT_EQ(me->arrItemBag[0], a);
    EXPECT_EQ(me->arrItemBag[1], b);
    EXPECT_EQ(GameScr::materialSlots[0], nullptr);
}

TEST_F(GameScrPanelsTest, AnUpgradeThenADeliveryClosedLeaveTheBagAsItWas) {
    // The slots of a closed panel are not given back a second time by the next one's close.
    const auto equipment = bagItem(3), stone = bagItem(5);
    screen->openPanel(10);
    GameScr::upgradeSlotItem = equipment;
    GameScr::materialSlots[2] = stone;
    screen->closePanels();
    // A copy of the vector of pointers: comparing it later checks that the very same items lie in
    // the same cells.
    const auto bag = me->arrItemBag;

    screen->openPanel(48);
    ASSERT_TRUE(GameScr::isDeliveryOpen);
    // The delivery gets 18 new work slots, and closing it unused must find nothing to give back,
    // neither in these nor in the upgrade's slots.
    ASSERT_EQ(GameScr::workSlots.size(), 18u);
    screen->closePanels();
    EXPECT_EQ(me->arrItemBag, bag);
    EXPECT_EQ(me->arrItemBag[3], equipment);
    EXPECT_EQ(me->arrItemBag[5], stone);
    EXPECT_EQ(equipment->listIndex, 3);
    EXPECT_EQ(stone->listIndex, 5);
}

TEST_F(GameScrPanelsTest, ClosingDuringATradeSendsOneCancelAndReturnsTheOffer) {
    GameScr::isTradeOpen = true;
    // Offered coins have already left the purse, so cancelling adds them back: 1000 + 300 = 1300.
    screen->tradeCoins = 300;
    me->xu = 1000;
    const auto offered = bagItem(2);
    GameScr::tradeOwnItems = {offered, nullptr};
    // The partner's items are only shown here; on closing their cells are emptied.
    GameScr::tradePartnerItems = {bagItem(0)};

    screen->closePanels();
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, 57);
    // The cancel message is the bare command 57 with no data.
    EXPECT_TRUE(capture->sent[0]->getData().empty());
    EXPECT_EQ(me->xu, 1300);
    EXPECT_EQ(me->arrItemBag[2], offered);
    EXPECT_EQ(GameScr::tradeOwnItems[0], nullptr);
    EXPECT_EQ(GameScr::tradePartnerItems[0], nullptr);
    EXPECT_FALSE(GameScr::isTradeOpen);

    // A second close finds no running trade, so the number of messages stays at one.
    screen->closePanels();
    EXPECT_EQ(capture->sent.size(), 1u);
}

TEST_F(GameScrPanelsTest, ClosingRestoresTheStandardSoftKeysOrTheDeadKey) {
    struct Case {
        const char* name;
        int hp;
        sbyte status;
        bool small;
        bool dead;
    };
    // Having no hit points or being in the dying or dead state is enough by itself to get the dead
    // key. The small screen changes only its caption, which is then blank.
    for (const auto& c : std::vector<Case>{{"alive", 100, Char::STATUS_STAND, false, false},
                                           {"no hit points", 0, Char::STATUS_STAND, false, true},
                                           {"dying", 100, Char::STATUS_DYING, false, true},
                                           {"dead", 100, Char::STATUS_DEAD, false, true},
                                           {"dead, small screen", 0, Char::STATUS_DEAD, true, true}}) {
        SCOPED_TRACE(c.name);
        me->hp = c.hp;
        me->status = c.status;
        GameCanvas::isSmallScreen = c.small;
        screen->openPanel(4);
        // A leftover select command and old list positions are set, so the checks prove that
        // closing resets them rather than finding them right by chance.
        screen->center = screen->cmdSelect;
        GameScr::listSelected = 3;
        GameScr::selectedIndex = 5;
        screen->closePanels();
        EXPECT_EQ(screen->left, screen->cmdMenu);
        EXPECT_EQ(screen->right, screen->cmdBlank);
        EXPECT_EQ(GameScr::listSelected, -1);
        EXPECT_EQ(GameScr::selectedIndex, 0);
        if (!c.dead) {
            EXPECT_EQ(screen->center, nullptr);
            continue;
        }
        ASSERT_TRUE(screen->center);
        EXPECT_EQ(screen->center->actionId, GameScr::kDeadAction);
        EXPECT_EQ(screen->center->caption, c.small ? "" : "Exhausted");
    }
}

TEST_F(GameScrPanelsTest, EveryPanelTypeOpensItsPanelAndAsksForAListOnlyWhileItIsEmpty) {
    using Slots = std::vector<std::shared_ptr<Item>>;
    struct Case {
        int type;
        bool* flag;
        int tab;        // -1: kept as it was
        Slots* slots;   // made anew with `size` empty slots
        size_t size;
        int listKind;   // the list asked for while empty; 0: none
    };
    const int kept = -1;
    // Types 14, 15, 32, 34 and 52 share one shop flag and differ by tab. Type 52 opens tab 52 but
    // asks for list 32. Types 10 and 31, and likewise 11 and 12, share flag and slots, and are
    // told apart by the mode flags checked after the loop.
    const std::vector<Case> cases = {
        {2, &GameScr::isWeaponShopOpen, 0, nullptr, 0, 2},
        {4, &GameScr::isBoxOpen, 0, nullptr, 0, 4},
        {6, &GameScr::isMedicineShop2Open, 0, nullptr, 0, 6},
        {7, &GameScr::isMedicineShopOpen, 0, nullptr, 0, 7},
        {8, &GameScr::isFoodShopOpen, 0, nullptr, 0, 8},
        {9, &GameScr::isFoodShop2Open, 0, nullptr, 0, 9},
        {10, &GameScr::isUpgradeOpen, 0, &GameScr::materialSlots, 18, 0},
        {11, &GameScr::isStoneRefineOpen, 0, &GameScr::refineSlots, 24, 0},
        {12, &GameScr::isStoneRefineOpen, 0, &GameScr::refineSlots, 24, 0},
        {13, &GameScr::isStoneSplitOpen, 0, &GameScr::workSlots, 24, 0},
        {14, &GameScr::isShopOpen, 0, nullptr, 0, 14},
        {15, &GameScr::isShopOpen, 1, nullptr, 0, 15},
        {32, &GameScr::isShopOpen, 2, nullptr, 0, 32},
        {34, &GameScr::isShopOpen, 3, nullptr, 0, 34},
        {52, &GameScr::isShopOpen, 52, nullptr, 0, 32},
        {16, &GameScr::isNecklaceShopOpen, 0, nullptr, 0, 16},
        {17, &GameScr::isRingShopOpen, 0, nullptr, 0, 17},
        {18, &GameScr::isPendantShopOpen, 0, nullptr, 0, 18},
        {19, &GameScr::isAmuletShopOpen, 0, nullptr, 0, 19},
        {20, &GameScr::isHatShopOpen, 0, nullptr, 0, 20},
        {21, &GameScr::isHatShop2Open, 0, nullptr, 0, 21},
        {22, &GameScr::isShirtShopOpen, 0, nullptr, 0, 22},
        {23, &GameScr::isShirtShop2Open, 0, nullptr, 0, 23},
        {24, &GameScr::isGloveShopOpen, 0, nullptr, 0, 24},
        {25, &GameScr::isGloveShop2Open, 0, nullptr, 0, 25},
        {26, &GameScr::isTrouserShopOpen, 0, nullptr, 0, 26},
        {27, &GameScr::isTrouserShop2Open, 0, nullptr, 0, 27},
        {28, &GameScr::isShoeShopOpen, 0, nullptr, 0, 28},
        {29, &GameScr::isShoeShop2Open, 0, nullptr, 0, 29},
        {31, &GameScr::isUpgradeOpen, 0, &GameScr::materialSlots, 18, 0},
        {33, &GameScr::isConvertOpen, 0, &GameScr::convertSlots, 3, 0},
        {35, &GameScr::isTreasureShopOpen, 0, nullptr, 0, 35},
        {37, &GameScr::isMarketOpen, kept, nullptr, 0, 0},
        {38, &GameScr::isCardFlipOpen, kept, nullptr, 0, 0},
        {40, &GameScr::isAutoSettingsOpen, kept, nullptr, 0, 0},
        {43, &GameScr::isCrystalRefineOpen, 0, &GameScr::refineSlots, 24, 0},
        {44, &GameScr::isEnhanceOpen, 0, &GameScr::workSlots, 24, 0},
        {45, &GameScr::isTransferOpen, 0, &GameScr::workSlots, 24, 0},
        {46, &GameScr::isGemRefineOpen, 0, &GameScr::workSlots, 24, 0},
        {47, &GameScr::isGemInlayOpen, 0, &GameScr::materialSlots, 18, 0},
        {48, &GameScr::isDeliveryOpen, 0, &GameScr::workSlots, 18, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        for (const bool loaded : {false, true}) {
            SCOPED_TRACE(loaded ? "list arrived" : "list not arrived");
            // A shop list that arrived empty is not asked for again; the box is asked while empty.
            auto* list = c.type == 4 ? nullptr : GameScr::shopList(c.listKind);
            if (c.type == 4) me->arrItemBox.assign(loaded ? 1 : 0, std::make_shared<Item>());
            // An unset optional means the list has not arrived, while a set but empty one means it
            // came without items.
            if (list) *list = loaded ? GameScr::ShopItems(ItemArray{}) : std::nullopt;
            // Two old items go in first. Merely resizing the vector would keep them, so the later
            // comparison with empty slots shows that it was really made anew.
            if (c.slots) c.slots->assign(2, bagItem(0));
            // No panel in the table uses tab 77, so a changed tab and a kept one cannot be mixed
            // up. Focus 2 does the same for the focus check, where 0 or 1 is expected.
            GameScr::panelTab = 77;
            GameScr::focusArea = 2;
            capture->sent.clear();

            screen->openPanel(c.type);
            EXPECT_TRUE(*c.flag);
            EXPECT_TRUE(GameScr::isAnyPanelOpen());
            EXPECT_EQ(GameScr::panelTab, c.tab == kept ? 77 : c.tab);
            EXPECT_EQ(GameScr::focusArea, c.type == 38 || c.type == 40 ? 1 : 0);
            EXPECT_EQ(screen->right, screen->cmdClose);
            EXPECT_EQ(GameScr::popupWidth, 175);
            EXPECT_EQ(GameScr::popupHeight, 200);
            if (c.slots) {
                // Slots(n) is a vector of n null pointers, so size and emptiness are compared at
                // once.
                EXPECT_EQ(*c.slots, Slots(c.size));
            }
            if (c.listKind && !loaded) {
                ASSERT_EQ(capture->sent.size(), 1u);
                // The request is the byte 99 followed by the list's kind. Type 52, for example,
                // asks for kind 32 and sends "99 20".
                EXPECT_EQ(hex(capture->sent[0]->getData()), "99 " + hex({static_cast<sbyte>(c.listKind)}));
            } else {
                EXPECT_TRUE(capture->sent.empty());
            }
            // The vectors are cleared before the close, so closePanels also has to cope with slot
            // vectors of size 0.
            GameScr::materialSlots.clear();
            GameScr::refineSlots.clear();
            GameScr::workSlots.clear();
            GameScr::convertSlots.clear();
            screen->closePanels();
            // Back to not arrived, so that this list does not count as loaded in a later test.
            if (list) list->reset();
            me->arrItemBox.clear();
        }
    }
    EXPECT_EQ(GameScr::isStoneRefineUp, false);  // type 12 came last of the two
    // Type 11 sets the same panel flag as 12 but turns the upward mode on, where 12 leaves it off.
    screen->openPanel(11);
    EXPECT_TRUE(GameScr::isStoneRefineUp);
    screen->openPanel(31);
    EXPECT_TRUE(GameScr::isUpgradeGoldMode);
}

TEST_F(GameScrPanelsTest, ThePopupIsCentredOnTheViewAndItsTopClamped) {
    struct Case {
        const char* name;
        // The top is halfViewH - h / 2, less a 10 px lift on the heights 160, 208 and 240. For 208
        // that is 115 - 100 - 10 = 5, raised to the lower limit of 10. The limit is 0 for 240 and
        // -10 for 160; at 300 there is no lift, so 101 - 100 = 1 stays.
        int screenH, halfViewH, h;
        int top;
    };
    // Tops before the clamps: 5 at 208 (after the 10 px lift), -4 at 240, -30 at 160.
    for (const auto& c : std::vector<Case>{{"208: 5 becomes 10", 208, 115, 200, 10},
                                           {"208: 10 stays", 208, 120, 200, 10},
                                           {"208: 11 stays", 208, 121, 200, 11},
                                           {"240: -4 becomes 0", 240, 106, 200, 0},
                                           {"240: 3 stays", 240, 113, 200, 3},
                                           {"160: -30 becomes -10", 160, 80, 200, -10},
                                           {"160: -8 stays", 160, 102, 200, -8},
                                           {"300: 1 stays", 300, 101, 200, 1}}) {
        SCOPED_TRACE(c.name);
        GameCanvas::h = c.screenH;
        GameScr::halfViewHeight = c.halfViewH;
        GameScr::halfViewWidth = 150;
        GameScr::centerPopup(175, c.h);
        EXPECT_EQ(GameScr::popupY, c.top);
        // Half of 175 is 87 in whole numbers, so the left edge is at 63.
        EXPECT_EQ(GameScr::popupX, 150 - 87);
        EXPECT_EQ(GameScr::popupWidth, 175);
    }
}

TEST_F(GameScrPanelsTest, TouchLayoutsWidenThePopupOnTheGameScreenOnly) {
    GameCanvas::h = 320;
    GameScr::viewWidth = 480;
    GameScr::halfViewWidth = 240;
    GameScr::halfViewHeight = 150;
    struct Case {
        const char* name;
        bool touch, small, current, wide;
        int width, x;
    };
    // Widening needs touch, a normal-sized screen, the game screen as the current one, and no
    // panel that is wide already; each later row breaks one of these. The x is 240 less half the
    // width: 240 - 155 = 85 when widened to 310, and 240 - 87 = 153 for 175.
    for (const auto& c : std::vector<Case>{{"touch", true, false, true, false, 310, 85},
                                           {"no touch", false, false, true, false, 175, 153},
                                           {"small screen", true, true, true, false, 175, 153},
                                           {"another screen", true, false, false, false, 175, 153},
                                           {"wide panel", true, false, true, true, 175, 153}}) {
        SCOPED_TRACE(c.name);
        GameCanvas::isTouch = c.touch;
        GameCanvas::isSmallScreen = c.small;
        GameCanvas::currentScreen = c.current ? std::static_pointer_cast<mScreen>(screen) : nullptr;
        GameScr::isFriendListOpen = c.wide;
        GameScr::centerPopup(175, 200);
        EXPECT_EQ(GameScr::popupWidth, c.width);
        EXPECT_EQ(GameScr::popupX, c.x);
        // No lift at a height of 320: 150 - 100 = 50, whether widened or not.
        EXPECT_EQ(GameScr::popupY, 50);
    }
    GameScr::isFriendListOpen = false;
    // The static pointer shares ownership of the screen, so it is released before the fixture is
    // torn down.
    GameCanvas::currentScreen = nullptr;
}

TEST_F(GameScrPanelsTest, TheFriendListIsAPanelButNotAnItemPanel) {
    EXPECT_FALSE(GameScr::isAnyPanelOpen());
    GameScr::isFriendListOpen = true;
    EXPECT_TRUE(GameScr::isAnyPanelOpen());
    // The two queries differ here: the friend list counts as an open panel, but only the box makes
    // the item query true as well.
    EXPECT_FALSE(GameScr::isItemPanelOpen());
    GameScr::isBoxOpen = true;
    EXPECT_TRUE(GameScr::isItemPanelOpen());
    screen->closePanels();
    EXPECT_FALSE(GameScr::isAnyPanelOpen());
    // Not panels: the clan window's fresh mark and the upgrade mode.
    GameScr::isClanInfoFresh = true;
    EXPECT_FALSE(GameScr::isAnyPanelOpen());
    screen->closePanels();
    // Closing the panels must leave this mark alone, so the test has to clear it by hand.
    EXPECT_TRUE(GameScr::isClanInfoFresh);
    GameScr::isClanInfoFresh = false;
}
