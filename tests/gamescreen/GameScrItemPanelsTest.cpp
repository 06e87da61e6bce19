// The item panels' and list popups' input: the openers, the grid and tab keys, the soft keys
// they build, the touch steps and the list selection.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Party.h"
#include "actors/Ranked.h"
#include "framework/Key.h"
#include "support/DesktopFixture.h"
#include "support/PanelFixture.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InfoItem.h"
#include "ui/InfoMe.h"
#include "ui/Menu.h"
#include "world/DunItem.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/ItemStands.h"

namespace {

// Drives the panels without a game loop. A test puts the GameScr statics into a state, sends a key
// through key() or a tap through tapAt(), then reads back the focus, the selection, the soft keys
// and the packets held in capture. Nearly all of that state is static and survives a test, so
// whatever a new test depends on must be reset in SetUp or set by the test itself.
class GameScrItemPanelsTest : public PanelFixture {
protected:
    void SetUp() override {
        watched->runsInfoKeys = true;  // the item panels' keys are under test
        PanelFixture::SetUp();
        // Thirty empty cells: the bag's size is what getMaxIndex gives for a bag tab, and tests
        // write straight into single slots.
        me->arrItemBag.assign(30, nullptr);
        GameScr::gridColumns = 6;
        GameScr::listScroll.clear();
        GameScr::listScroll.itemSize = 0;
        GameScr::priceStands.reset();
        GameScr::weaponShopItems.reset();
        GameScr::shopItems32.reset();
        GameScr::enemies.clear();
        GameScr::arenaList.clear();
        GameScr::rankingList.clear();
        GameScr::partyFinderList.clear();
        GameScr::accountProtectionState = 0;
        GameScr::lineCount = 0;
        // The settings test steps down from this 70 and expects 60 first.
        Char::aFoodValue = 70;
        Char::isAHP = false;
        // The locked account test expects exactly one notice in the queue, so notices of earlier
        // tests must be gone.
        InfoMe::queue.clear();
        InfoMe::current.reset();
    }
    // One key through the item panels' key step.
    void key(int k) {
        press(k);
        screen->handleInfoWindowKeys();
    }
    // Makes n items from bag slots 0 to n - 1, for tests in which just the length of a list
    // matters.
    static std::vector<std::shared_ptr<Item>> items(int n) {
        std::vector<std::shared_ptr<Item>> v;
        for (int i = 0; i < n; ++i) v.push_back(bagItem(i));
        return v;
    }
    // A tap (press, then release at the same point) as the canvas reports it.
    static void tapAt(int x, int y, const std::function<void()>& step) {
        GameCanvas::pointerX = GameCanvas::pointerPressX = x;
        GameCanvas::pointerY = GameCanvas::pointerPressY = y;
        // The step runs twice, once with the pointer down and once just released, and
        // isPointerClick stays true for both. The flags are cleared afterwards so that the next
        // tap or key starts with no touch pending.
        GameCanvas::isPointerDown = GameCanvas::isPointerClick = true;
        GameCanvas::isPointerJustReleased = false;
        step();
        GameCanvas::isPointerDown = false;
        GameCanvas::isPointerJustReleased = true;
        step();
        GameCanvas::isPointerJustReleased = GameCanvas::isPointerClick = false;
    }
    // A missing key gives -1, which lets the case tables expect "no key" as a plain number and
    // spares each test a null check.
    static int leftId() { return GameScr::instance->left ? GameScr::instance->left->actionId : -1; }
    static int centerId() { return GameScr::instance->center ? GameScr::instance->center->actionId : -1; }
    static std::shared_ptr<Char> other(int id) {
        auto c = std::make_shared<Char>();
        c->charId = id;
        return c;
    }
    static std::shared_ptr<Party> member(int id, const std::string& name) {
        auto p = std::make_shared<Party>();
        p->charId = id;
        p->name = name;
        return p;
    }
};

}  // namespace

// ---- openers

TEST_F(GameScrItemPanelsTest, TextInfoIsShorterBy60AndHidesTheNoticeBoxFirst) {
    GameCanvas::w = 480;
    GameCanvas::h = 320;
    InfoDlg::isShow = true;
    GameScr::panelTab = 4;
    // The notice box is showing when the popup opens, and the opener has to take it down.
    screen->openTextInfo("T", "a b c", true);
    EXPECT_FALSE(InfoDlg::isShow);
    EXPECT_EQ(GameScr::popupWidth, 200);
    EXPECT_EQ(GameScr::popupHeight, 140);
    EXPECT_TRUE(GameScr::isTextInfoOpen);
    EXPECT_TRUE(screen->isPopupShown);
    ASSERT_TRUE(screen->right);
    EXPECT_EQ(screen->right->actionId, GameScr::kTextInfoCloseAction);
    EXPECT_EQ(screen->left, nullptr);
    EXPECT_EQ(screen->textTitle, "T");

    // Both the tab and the last argument differ from the first opening; the height goes from 140
    // to 176 while the width stays 200.
    GameScr::panelTab = 2;
    screen->openTextInfo("T", "x", false);
    EXPECT_EQ(GameScr::popupWidth, 200);
    EXPECT_EQ(GameScr::popupHeight, 176);
}

TEST_F(GameScrItemPanelsTest, PlayerListSelectsThePendingCharacterOrTheFirstEntry) {
    GameScr::charsInMap.add(other(11));
    GameScr::charsInMap.add(other(12));
    // Id 12 is the second character added, so row 1 must be selected.
    screen->pendingFocusCharId = 12;
    screen->openPlayerList();
    EXPECT_EQ(GameScr::listSelected, 1);
    EXPECT_TRUE(GameScr::isPlayerListOpen);
    EXPECT_EQ(screen->right, screen->cmdClose);

    // An id that is not in the map selects no row, and does not fall back to the first one.
    screen->pendingFocusCharId = 99;  // has left the map
    screen->openPlayerList();
    EXPECT_EQ(GameScr::listSelected, -1);

    // A pending id of 0 stands for no choice: the first row is selected and the id becomes -1.
    screen->pendingFocusCharId = 0;
    screen->openPlayerList();
    EXPECT_EQ(GameScr::listSelected, 0);
    EXPECT_EQ(screen->pendingFocusCharId, -1);
}

TEST_F(GameScrItemPanelsTest, FindPartyOffersSelectOnlyForAnotherPartyInsideTheList) {
    struct Case {
        const char* name;
        std::vector<std::string> leaders;
        int selected;
        int center;
    };
    // The own party is told by its leader's name, "me". Selections of -1 and of 1 in a list of one
    // entry lie outside the list and must give no centre key, while the menu on the left key is
    // there in every case.
    const Case cases[] = {
        {"own party", {"me", "bob"}, 0, -1},
        {"empty list", {}, 0, -1},
        {"selection past the end", {"bob"}, 1, -1},
        {"no selection", {"bob"}, -1, -1},
        {"another party", {"me", "bob"}, 1, GameScr::kFindPartySelectAction},
    };
    GameScr::isFindPartyOpen = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::partyFinderList.clear();
        // All entries share the id 1, so nothing but the name can tell the own party from another.
        for (const auto& n : c.leaders) GameScr::partyFinderList.add(member(1, n));
        GameScr::listSelected = c.selected;
        screen->setFindPartySoftKeys();
        EXPECT_EQ(leftId(), GameScr::kFindPartyMenuAction);
        EXPECT_EQ(centerId(), c.center);
    }
    // With the panel closed the builder must leave the soft keys alone. The left key is emptied
    // first because the cases above have set it.
    GameScr::isFindPartyOpen = false;
    screen->left = nullptr;
    screen->setFindPartySoftKeys();
    EXPECT_EQ(screen->left, nullptr);
}

TEST_F(GameScrItemPanelsTest, CancellingTheChatClosesTheMessageListOnPhonesOnly) {
    const auto chat = ChatTextField::getInstance();
    for (bool pc : {false, true}) {
        SCOPED_TRACE(pc ? "desktop" : "phone");
        Main::isPC = pc;
        GameScr::isChatListOpen = true;
        chat->center = std::make_shared<Command>("x", 1);
        screen->cancelChat();
        // The list stays open exactly when isPC is true, but the chat's centre key is dropped on
        // both.
        EXPECT_EQ(GameScr::isChatListOpen, pc);
        EXPECT_EQ(chat->center, nullptr);
    }
    // With no message list open, cancelling does not touch the chat's centre key.
    GameScr::isChatListOpen = false;
    chat->center = std::make_shared<Command>("x", 1);
    screen->cancelChat();
    EXPECT_NE(chat->center, nullptr);
}

TEST_F(GameScrItemPanelsTest, StallAndGemPanelsOpenWithAnEmptySlot) {
    // The input field of the stall comes out 22 high for this item height of 20.
    mScreen::itemHeight = 20;
    GameScr::mainSlotItem = bagItem(1);
    screen->openPanel(36);
    EXPECT_TRUE(GameScr::isStallOpen);
    ASSERT_TRUE(screen->inputField);
    EXPECT_EQ(screen->inputField->maxLength, 9);
    EXPECT_EQ(screen->inputField->inputType, TField::INPUT_TYPE_NUMERIC);
    EXPECT_EQ(screen->inputField->width, 100);
    EXPECT_EQ(screen->inputField->height, 22);
    screen->openPanel(49);
    EXPECT_TRUE(GameScr::isGemCutOpen);
    EXPECT_EQ(GameScr::mainSlotItem, nullptr);
    // The slot is filled again so that the second gem panel has something to clear; left null by
    // the first, it would prove nothing.
    GameScr::mainSlotItem = bagItem(1);
    screen->openPanel(50);
    EXPECT_TRUE(GameScr::isGemRemoveOpen);
    EXPECT_EQ(GameScr::mainSlotItem, nullptr);
}

// ---- item panels

TEST_F(GameScrItemPanelsTest, MaxIndexRoundsUpToWholeRowsWithAMinimumOf30) {
    GameScr::isWeaponShopOpen = true;
    // With six columns, 31 items need 6 rows and give 36 cells. 13 items would need 18 and are
    // raised to 30, as is an empty list, while 42 fills 7 rows exactly and gains no spare row.
    for (auto [n, cells] : {std::pair{31, 36}, {13, 30}, {0, 30}, {42, 42}}) {
        GameScr::weaponShopItems = items(n);
        EXPECT_EQ(GameScr::getMaxIndex(), cells) << n;
    }
    GameScr::isWeaponShopOpen = false;
    // The work grids have fixed sizes, 18 cells for the upgrade and 24 for the stone refining. Tab
    // 1 of the upgrade shows the bag instead, so its size counts there.
    GameScr::isUpgradeOpen = true;
    EXPECT_EQ(GameScr::getMaxIndex(), 18);
    GameScr::panelTab = 1;  // the bag of 30
    EXPECT_EQ(GameScr::getMaxIndex(), 30);
    GameScr::isUpgradeOpen = false;
    GameScr::isStoneRefineOpen = true;
    GameScr::panelTab = 0;
    EXPECT_EQ(GameScr::getMaxIndex(), 24);
    GameScr::gridColumns = 0;  // the fallback of a failed rounding
    GameScr::isStoneRefineOpen = false;
    GameScr::isWeaponShopOpen = true;
    // With no columns to round by, the plain item count of 31 comes back, without the filling up
    // to 36.
    GameScr::weaponShopItems = items(31);
    EXPECT_EQ(GameScr::getMaxIndex(), 31);
}

TEST_F(GameScrItemPanelsTest, GridKeysWrapSidewaysAndStopAtTheLastRow) {
    GameScr::isWeaponShopOpen = true;
    GameScr::weaponShopItems = items(31);  // 36 cells
    GameScr::focusArea = 1;
    // One row down from 31 would be 37, past the last cell 35, so the selection stays. From 27 the
    // same move reaches 33, a cell without an item: the keys walk over cells, not items.
    GameScr::selectedIndex = 31;
    key(Key::NUM8);
    EXPECT_EQ(GameScr::selectedIndex, 31);
    GameScr::selectedIndex = 27;
    // Keys 22 to 25 act as a second set of arrows: 25 goes down, 24 up, 22 right and 23 left, like
    // 8, 2, 6 and 4.
    key(25);
    EXPECT_EQ(GameScr::selectedIndex, 33);
    key(Key::NUM6);
    EXPECT_EQ(GameScr::selectedIndex, 34);
    // Sideways moves treat the grid as one ring of 36: right from 35 gives 0, and left from 0
    // gives 35 again.
    GameScr::selectedIndex = 35;
    key(22);
    EXPECT_EQ(GameScr::selectedIndex, 0);
    key(23);
    EXPECT_EQ(GameScr::selectedIndex, 35);
    key(Key::NUM2);
    EXPECT_EQ(GameScr::selectedIndex, 29);
    // Cell 3 is in the top row, so going up leaves the grid for the tab bar and puts the selection
    // back to 0.
    GameScr::selectedIndex = 3;
    key(24);
    EXPECT_EQ(GameScr::selectedIndex, 0);
    EXPECT_EQ(GameScr::focusArea, 0);
    EXPECT_EQ(watched->panelKeys, 7);  // every move but the last, made on focus row 1
    EXPECT_FALSE(GameCanvas::keysPressed[24]);
}

TEST_F(GameScrItemPanelsTest, SettingsValuesStepByTen) {
    screen->openPanel(40);
    GameScr::listSelected = 2;
    std::vector<int> food;
    // Eight presses, one more than needed to reach the bottom, show that the value stays at 1 and
    // neither reaches 0 nor wraps.
    for (int i = 0; i < 8; ++i) {
        key(Key::NUM4);
        food.push_back(Char::aFoodValue);
    }
    EXPECT_EQ(food, (std::vector<int>{60, 50, 40, 30, 20, 10, 1, 1}));
    // Steps land on multiples of ten instead of adding ten: 1 goes up to 10 and not 11, 65 goes up
    // to 70, and below 15 goes down to 10.
    key(Key::NUM6);
    EXPECT_EQ(Char::aFoodValue, 10);
    Char::aFoodValue = 65;
    key(Key::NUM6);
    EXPECT_EQ(Char::aFoodValue, 70);

    GameScr::listSelected = 0;
    Char::aHpValue = 15;
    key(Key::NUM4);
    EXPECT_EQ(Char::aHpValue, 10);
    Char::aHpValue = 85;
    key(Key::NUM6);
    EXPECT_EQ(Char::aHpValue, 90);
    // The selection wraps over eight rows, 0 to 7, unlike the values, which stop at their lower
    // end.
    key(Key::NUM2);
    EXPECT_EQ(GameScr::listSelected, 7);
    key(Key::NUM8);
    EXPECT_EQ(GameScr::listSelected, 0);
}

TEST_F(GameScrItemPanelsTest, StonePriceTabsWrapAndAskForTheirCategory) {
    screen->openPanel(37);
    GameScr::panelTab = GameScr::kStoneCategoryCount - 1;
    // An empty but present list, so that the tab change can be seen to drop it. The prices belong
    // to one category and must not stay on show under another.
    GameScr::priceStands.emplace();
    key(Key::NUM6);
    EXPECT_EQ(GameScr::panelTab, 0);
    EXPECT_FALSE(GameScr::priceStands);
    EXPECT_EQ(GameScr::selectedIndex, -1);
    // One packet in all, so opening the panel has sent none; the request comes from the tab
    // change.
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, Cmd::NPC_MENU_ACTION);
    EXPECT_EQ(hex(capture->sent[0]->getData()), "00 1C 00 00");
    key(Key::NUM4);
    EXPECT_EQ(GameScr::panelTab, GameScr::kStoneCategoryCount - 1);
    // The last byte follows the tab: 00 for the first one, and 0B, which is eleven, for the last.
    EXPECT_EQ(hex(capture->sent[1]->getData()), "00 1C 00 0B");
}

TEST_F(GameScrItemPanelsTest, StonePriceListMovesByFiveAndLeavesUpwardsToTheTabBar) {
    screen->openPanel(37);
    GameScr::priceStands.emplace(7, std::make_shared<ItemStands>());
    GameScr::focusArea = 1;
    GameScr::selectedIndex = 2;
    // A step of five that overshoots lands on the end of the list and does not wrap by remainder:
    // 2 - 5 is below 0 and gives the last row, 6, then 6 + 5 = 11 is past the end and gives row 0.
    key(Key::NUM4);
    EXPECT_EQ(GameScr::selectedIndex, 6);
    key(Key::NUM6);
    EXPECT_EQ(GameScr::selectedIndex, 0);
    key(Key::NUM8);
    EXPECT_EQ(GameScr::selectedIndex, 1);
    GameScr::selectedIndex = 0;
    key(Key::NUM2);
    EXPECT_EQ(GameScr::focusArea, 0);
    // Without a list there is no row to move to, and the index must stay as it was.
    GameScr::priceStands.reset();
    GameScr::focusArea = 1;
    GameScr::selectedIndex = 3;
    key(Key::NUM4);
    EXPECT_EQ(GameScr::selectedIndex, 3);
}

TEST_F(GameScrItemPanelsTest, TradeGridsJoinSideBySide) {
    GameScr::isTradeOpen = true;
    struct Case {
        int area, cell, key, area2, cell2;
    };
    // Each side has 12 cells in rows of three, whatever gridColumns says. Right from cell 5, the
    // end of row 1 on the left side, enters the other side at cell 3, the start of the same row;
    // left from cell 6 there comes back to cell 8. At the outer edges the move stays on its own
    // side and wraps, 11 to 0 and 0 to 11. Down stops in the last row, and up from the top row
    // leads to the tab bar.
    const Case cases[] = {
        {1, 5, Key::NUM6, 2, 3}, {2, 6, Key::NUM4, 1, 8}, {2, 11, Key::NUM6, 2, 0}, {1, 0, Key::NUM4, 1, 11},
        {1, 4, Key::NUM6, 1, 5}, {2, 4, Key::NUM4, 2, 3}, {1, 8, Key::NUM8, 1, 11}, {1, 9, Key::NUM8, 1, 9},
        {2, 7, Key::NUM2, 2, 4}, {2, 2, Key::NUM2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + "/" + std::to_string(c.cell) + " key " + std::to_string(c.key));
        GameScr::focusArea = c.area;
        GameScr::selectedIndex = c.cell;
        key(c.key);
        EXPECT_EQ(GameScr::focusArea, c.area2);
        EXPECT_EQ(GameScr::selectedIndex, c.cell2);
    }
}

TEST_F(GameScrItemPanelsTest, UpgradeSlotRowSitsBetweenTheTabBarAndTheSecondGrid) {
    screen->openPanel(10);
    // Area 1 is the row of two slots, where right from slot 1 wraps to slot 0. Area 2 is the
    // material grid below it.
    GameScr::focusArea = 1;
    GameScr::selectedIndex = 1;
    key(Key::NUM6);
    EXPECT_EQ(GameScr::selectedIndex, 0);
    key(Key::NUM8);
    EXPECT_EQ(GameScr::focusArea, 2);
    // Cell 4 is in the grid's top row, so going up enters the slot row, at slot 0 and not at the
    // column left behind.
    GameScr::selectedIndex = 4;
    key(Key::NUM2);
    EXPECT_EQ(GameScr::focusArea, 1);
    EXPECT_EQ(GameScr::selectedIndex, 0);
    key(Key::NUM2);
    EXPECT_EQ(GameScr::focusArea, 0);
}

TEST_F(GameScrItemPanelsTest, TabKeysAndArrowsOfTheGeneralShopBothReachTab3) {
    screen->openPanel(32);
    ASSERT_EQ(GameScr::panelTab, 2);
    // Packets sent by opening the shop are dropped so that the counts below cover the tab changes
    // alone.
    capture->sent.clear();
    key(Key::NUM6);
    EXPECT_EQ(GameScr::panelTab, 3);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(hex(capture->sent[0]->getData()), "99 22");
    // Tab 3 is the last of four: right from it wraps to 0 and left from 0 returns to it, with a
    // new list request each time.
    key(Key::NUM6);
    EXPECT_EQ(GameScr::panelTab, 0);
    ASSERT_EQ(capture->sent.size(), 2u);
    EXPECT_EQ(hex(capture->sent[1]->getData()), "99 0E");
    key(Key::NUM4);
    EXPECT_EQ(GameScr::panelTab, 3);
    EXPECT_EQ(hex(capture->sent[2]->getData()), "99 22");

    GameCanvas::isTouch = true;
    GameCanvas::w = 480;
    GameScr::halfViewWidth = 240;
    GameScr::popupX = 150;
    GameScr::popupY = 60;
    GameScr::popupWidth = 175;
    GameScr::panelTab = 2;
    capture->sent.clear();
    // The point is (270, 80), to the right of the middle of the tab bar. Tapped twice it goes from
    // tab 2 to 3 and then to 0, so it acts as a "next" arrow and does not stand for one fixed tab.
    tapAt(GameScr::halfViewWidth + 30, GameScr::popupY + 20, [&] { screen->handleItemPanelPointer(); });
    EXPECT_EQ(GameScr::panelTab, 3);
    EXPECT_EQ(GameScr::selectedIndex, 0);
    ASSERT_FALSE(capture->sent.empty());
    EXPECT_EQ(hex(capture->sent.back()->getData()), "99 22");
    tapAt(GameScr::halfViewWidth + 30, GameScr::popupY + 20, [&] { screen->handleItemPanelPointer(); });
    EXPECT_EQ(GameScr::panelTab, 0);
}

TEST_F(GameScrItemPanelsTest, ALockedAccountKeepsThePotionSwitchOff) {
    GameCanvas::isTouch = true;
    screen->openPanel(40);
    // Rows 35 high from y = 100, so the taps at y = 110 fall into row 0, the potion switch.
    GameScr::listScroll.configure(7, 35, 100, 100, 175, 140, true, 1);
    GameScr::accountProtectionState = 1;
    // With state 1 the tap changes nothing but leaves a notice; the same tap with state 2 turns
    // the switch on.
    tapAt(100 + 20, 100 + 10, [&] { screen->handleItemPanelPointer(); });
    EXPECT_FALSE(Char::isAHP);
    ASSERT_EQ(InfoMe::queue.size(), 1);
    EXPECT_EQ(InfoMe::queue.get(0)->text, mResources::accountLocked);

    GameScr::accountProtectionState = 2;
    tapAt(100 + 20, 100 + 10, [&] { screen->handleItemPanelPointer(); });
    EXPECT_TRUE(Char::isAHP);
    // The pick-up filters exclude each other.
    Char::isAPickYen = true;
    tapAt(100 + 20, 100 + 5 + 30 * 6 + 4, [&] { screen->handleItemPanelPointer(); });
    EXPECT_TRUE(Char::isAPickYenHpMpMaterial);
    EXPECT_FALSE(Char::isAPickYen);
    // SetUp above does not reset the pick-up filters, so the test turns off the one it left on.
    Char::isAPickYenHpMpMaterial = false;
    Char::isAHP = false;
}

// The stone split, enhance, transfer and gem refine panels: a tap on the item slot or on a cell
// of the work grid, where the panel's painter drew them, focuses it.
TEST_F(GameScrItemPanelsTest, ATapOnAOneItemPanelsSlotOrCellFocusesWhatItsPainterDrewThere) {
    RecordingRenderer renderer{480, 320};
    setUpDesktop(1, &renderer);
    GameScr::listRowHeight = 28;
    GameScr::viewWidth = 480;
    const int r = GameScr::listRowHeight;
    for (const int type : {13, 44, 45, 46}) {
        SCOPED_TRACE(type);
        screen->openPanel(type);
        renderer.clear();
        // All four painters run for each type, which spares the test a table of which painter
        // belongs to which panel.
        mGraphics g;
        screen->paintStoneSplitPanel(g);
        screen->paintRefinePanel(g);
        screen->paintTransferPanel(g);
        screen->paintGemRefinePanel(g);
        // The grounds of the empty item slot (one pixel round the cell) and of the grid.
        std::optional<platform::Rect> slot, grid;
        for (const auto& c : renderer.callsOf(RecordingRenderer::Op::FillRect)) {
            // The panels' rectangles are found by colour and size, not by repeating their layout
            // sums here. With rows of 28 the slot's ground is 31 x 31 and the grid's 171 x 115,
            // and the first match of each is kept. A change to this colour or to the borders in
            // the painters must be followed here.
            if (c.color.r != 0 || c.color.g != 0x19 || c.color.b != 0x19) continue;
            if (c.rect.w == r + 3 && c.rect.h == r + 3 && !slot) slot = c.rect;
            if (c.rect.w == 6 * r + 3 && c.rect.h == 4 * r + 3 && !grid) grid = c.rect;
        }
        ASSERT_TRUE(slot && grid);
        // Focus and index start at values the tap must change, so a tap that hits nothing cannot
        // pass.
        GameScr::focusArea = 0;
        GameScr::selectedIndex = 5;
        tapAt(slot->x + 1 + r / 2, slot->y + 1 + r / 2, [&] { screen->handleItemPanelPointer(); });
        EXPECT_EQ(GameScr::focusArea, 1);
        EXPECT_EQ(GameScr::selectedIndex, 0);
        // Two pixels inside a cell's top left corner and inside its bottom right one.
        for (const int cell : {0, 7, 23})
            for (const int in : {2, r - 2}) {
                SCOPED_TRACE("cell " + std::to_string(cell) + " at " + std::to_string(in));
                GameScr::focusArea = 0;
                // The 1 skips the border round the cells. Cell 7 is column 1, row 1, so with an
                // inset of 2 the tap lies 1 + 28 + 2 = 31 right of and below the ground's corner.
                tapAt(grid->x + 1 + cell % 6 * r + in, grid->y + 1 + cell / 6 * r + in,
                      [&] { screen->handleItemPanelPointer(); });
                EXPECT_EQ(GameScr::focusArea, 2);
                EXPECT_EQ(GameScr::selectedIndex, cell);
            }
        // Closed before the next round, so that one panel at a time can answer the painters and
        // the taps.
        screen->closePanels();
    }
    // The renderer is a local of this test, so the graphics class must let go of its pointer
    // before the test returns.
    mGraphics::setRenderer(nullptr);
}

TEST_F(GameScrItemPanelsTest, TabBarSoftKeysByPanelAndState) {
    constexpr int kClose = GameScr::kCloseAction;  // the right key stays Close
    // Each case sets its own panel flags and slots on top of the cleared state; left and right
    // hold the expected action ids, with -1 for no key.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int left, right;
    };
    // Puts a real entry into the bag that the loop has just emptied, since the bag tabs build
    // their key from the cell under the cursor.
    const auto bag = [&](int slot, int quantity) {
        auto it = bagItem(slot);
        it->quantity = quantity;
        me->arrItemBag[static_cast<size_t>(slot)] = it;
    };
    const Case cases[] = {
        {"box with no text, tab 0", [] { GameScr::isBoxOpen = true; }, GameScr::kBoxMenuAction, kClose},
        {"box with no text, tab 1", [] { GameScr::isBoxOpen = true; GameScr::panelTab = 1; }, GameScr::kBoxMenuBagAction, kClose},
        {"box with a text", [] { GameScr::isBoxOpen = true; GameScr::boxText = "x"; }, -1, kClose},
        {"trade bag, own step 0", [] { GameScr::isTradeOpen = true; GameScr::panelTab = 1; }, GameScr::kTradeCoinsAction, kClose},
        {"shop bag", [] { GameScr::isHatShopOpen = true; GameScr::panelTab = 1; }, GameScr::kSortAction, kClose},
        {"general shop bag", [] { GameScr::isShopOpen = true; GameScr::panelTab = 1; }, -1, kClose},
        {"enhance slot row with a piece", [] { GameScr::isEnhanceOpen = true; GameScr::focusArea = 1; GameScr::mainSlotItem = bagItem(1); },
         GameScr::kSlotSelectAction, kClose},
        {"transfer slot row with a low piece", [] { GameScr::isTransferOpen = true; GameScr::focusArea = 1; GameScr::mainSlotItem = bagItem(1); },
         GameScr::kGetOut2Action, kClose},
        {"transfer second grid with a high piece",
         [] {
             GameScr::isTransferOpen = true;
             GameScr::focusArea = 2;
             GameScr::mainSlotItem = bagItem(1);
             GameScr::mainSlotItem->upgrade = 14;
         },
         GameScr::kWorkSlotSelectAction, kClose},
        {"enhance second grid, an entry, no piece",
         [] { GameScr::isEnhanceOpen = true; GameScr::focusArea = 2; GameScr::workSlots = {bagItem(2)}; GameScr::selectedIndex = 0; },
         GameScr::kWorkSlotGetOutAction, kClose},
        {"transfer bag", [&] { GameScr::isTransferOpen = true; GameScr::panelTab = 1; bag(0, 1); }, GameScr::kTransferBagSelectAction, kClose},
        {"enhance bag", [&] { GameScr::isEnhanceOpen = true; GameScr::panelTab = 1; bag(0, 1); }, GameScr::kSplitEnhanceBagSelectAction, kClose},
        {"stone refine with two stones", [] { GameScr::isStoneRefineOpen = true; GameScr::refineSlots = {bagItem(1), nullptr, bagItem(2)}; },
         GameScr::kStoneRefineStartAction, kClose},
        {"stone refine with one stone", [] { GameScr::isStoneRefineOpen = true; GameScr::refineSlots = {bagItem(1)}; }, -1, kClose},
        {"upgrade ready",
         [] { GameScr::isUpgradeOpen = true; GameScr::upgradeSlotItem = bagItem(1); GameScr::materialSlots = {nullptr, bagItem(2)}; },
         GameScr::kUpgradeStartAction, GameScr::kUpgradeStartAction},
        {"upgrade without material",
         [] { GameScr::isUpgradeOpen = true; GameScr::upgradeSlotItem = bagItem(1); GameScr::materialSlots.assign(18, nullptr); }, -1, kClose},
        {"gem inlay ready",
         [] {
             // Ready needs the piece, the gem slot and at least one material. Here, as in the
             // ready upgrade, the start action sits on the right key as well, in place of Close.
             GameScr::isGemInlayOpen = true;
             GameScr::upgradeSlotItem = bagItem(1);
             GameScr::mainSlotItem = bagItem(2);
             GameScr::materialSlots = {bagItem(3)};
         },
         GameScr::kGemInlayStartAction, GameScr::kGemInlayStartAction},
        {"stall with a priced item",
         [&] {
             // The panel has to be opened through openPanel, not by its flag, because that creates
             // the input field the price is typed into.
             screen->openPanel(36);
             GameScr::stallItem = bagItem(1);
             screen->inputField->setText("100");
             me->xu = 5000;
         },
         GameScr::kStallSellAction, kClose},
        {"stall without money",
         [&] {
             screen->openPanel(36);
             GameScr::stallItem = bagItem(1);
             screen->inputField->setText("100");
             // One xu less than in the case before: at a price of 100, 5000 is enough to offer the
             // sale and 4999 is not.
             me->xu = 4999;
         },
         -1, kClose},
        {"gem cut with the money",
         [&] {
             GameScr::isGemCutOpen = true;
             GameScr::mainSlotItem = bagItem(1);
             GameScr::mainSlotItem->upgrade = 1;
             me->xu = 5000;
         },
         GameScr::kGemCutStartAction, kClose},
        {"conversion with every slot", [] { GameScr::isConvertOpen = true; GameScr::convertSlots = {bagItem(1), bagItem(2), bagItem(3)}; },
         GameScr::kConvertStartAction, kClose},
        {"conversion with an empty slot", [] { GameScr::isConvertOpen = true; GameScr::convertSlots = {bagItem(1), nullptr, bagItem(3)}; },
         -1, kClose},
        {"stone split of an upgraded piece",
         [] { GameScr::isStoneSplitOpen = true; GameScr::mainSlotItem = bagItem(1); GameScr::mainSlotItem->upgrade = 1; },
         GameScr::kStoneSplitStartAction, kClose},
        {"stone split of a plain piece", [] { GameScr::isStoneSplitOpen = true; GameScr::mainSlotItem = bagItem(1); }, -1, kClose},
        {"trade, own step 0", [] { GameScr::isTradeOpen = true; }, GameScr::kTradeLockAction, kClose},
        {"trade, both locked, time come",
         [&] { GameScr::isTradeOpen = true; screen->tradeState = 1; screen->tradePartnerState = 1; screen->tradeAcceptTime = 0; },
         GameScr::kTradeAcceptAction, kClose},
        {"trade, both locked, waiting",
         [&] { GameScr::isTradeOpen = true; screen->tradeState = 1; screen->tradePartnerState = 1; screen->tradeAcceptTime = 2000000000; },
         -1, kClose},
        {"card flip", [] { GameScr::isCardFlipOpen = true; }, -1, kClose},
    };
    // The cases share one screen, so their order counts. The loop itself does not put tradeState
    // back, which is why the cases that expect step 0 stand before those that set it to 1. The
    // material and conversion slots are not cleared either, so a case that depends on them must
    // fill them itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::isTradeOpen = false;
        screen->closePanels();
        GameScr::boxText.clear();
        GameScr::workSlots.clear();
        GameScr::refineSlots.clear();
        GameScr::mainSlotItem = GameScr::upgradeSlotItem = GameScr::stallItem = nullptr;
        me->arrItemBag.assign(30, nullptr);
        // Starting from null also shows that the builder puts Close back, as most cases expect it.
        screen->right = nullptr;  // a touch on a list dropped it
        c.setUp();
        screen->setItemPanelSoftKeys();
        EXPECT_EQ(leftId(), c.left);
        EXPECT_EQ(screen->right ? screen->right->actionId : -1, c.right);
    }
    GameScr::isTradeOpen = false;
}

TEST_F(GameScrItemPanelsTest, DownFromTheTabBarEntersTheGrid) {
    screen->openPanel(2);
    // Leftovers of an earlier selection: entering the grid must start at cell 0 and clear the list
    // row, not resume at 5 and 3.
    GameScr::selectedIndex = 5;
    GameScr::listSelected = 3;
    key(Key::NUM8);
    EXPECT_EQ(GameScr::focusArea, 1);
    EXPECT_EQ(GameScr::selectedIndex, 0);
    EXPECT_EQ(GameScr::listSelected, -1);
    EXPECT_EQ(watched->panelKeys, 1);
    EXPECT_FALSE(GameCanvas::keysPressed[Key::NUM8]);
}

// ---- list panels

TEST_F(GameScrItemPanelsTest, PartyStopsAtItsEndAndFriendsWrap) {
    GameScr::partyPanelOpen = true;
    GameScr::partyMembers.add(member(1, "a"));
    GameScr::partyMembers.add(member(2, "b"));
    // Row 1 is the last of two. The party selection stays there, yet the key is used up, so no
    // later step reacts to it.
    GameScr::listSelected = 1;
    press(Key::NUM8);
    screen->handleListPanelKeys();
    EXPECT_EQ(GameScr::listSelected, 1);
    EXPECT_FALSE(GameCanvas::keysPressed[Key::NUM8]);

    GameScr::partyPanelOpen = false;
    GameScr::isFriendListOpen = true;
    GameScr::friends.add(std::make_shared<Friend>("f", 0));
    GameScr::friends.add(std::make_shared<Friend>("g", 0));
    // Nothing is painted in this test, so the number of rows has to be set by hand.
    GameScr::lineCount = 2;
    GameScr::listSelected = 1;
    press(25);
    screen->handleListPanelKeys();
    EXPECT_EQ(GameScr::listSelected, 0);
    press(24);
    screen->handleListPanelKeys();
    EXPECT_EQ(GameScr::listSelected, 1);
    EXPECT_EQ(centerId(), GameScr::kFriendSelectAction);
}

TEST_F(GameScrItemPanelsTest, AnEmptyPartyLeavesTheKeysForTheRest) {
    GameScr::partyPanelOpen = true;
    GameScr::listSelected = 0;
    press(Key::NUM8);
    screen->handleListPanelKeys();
    // With no members the step does not even consume the key, unlike at the end of a filled list,
    // so another handler can still use it.
    EXPECT_TRUE(GameCanvas::keysPressed[Key::NUM8]);
    EXPECT_EQ(GameScr::listSelected, 0);
}

TEST_F(GameScrItemPanelsTest, TheChallengeRankingMovesOnlyBy2And8) {
    GameScr::isChallengeRankingOpen = true;
    for (int i = 0; i < 3; ++i) GameScr::rankingList.add(std::make_shared<Ranked>());
    GameScr::lineCount = 3;
    GameScr::listSelected = 1;
    // Keys 24 and 25 scroll the friend list but have no effect here. The same call still builds
    // the soft keys for the selected row.
    press(24);
    press(25);
    screen->handleListPanelKeys();
    EXPECT_EQ(GameScr::listSelected, 1);
    EXPECT_EQ(centerId(), GameScr::kChallengeAction);
    EXPECT_EQ(leftId(), GameScr::kChallengeInfoAction);
    press(Key::NUM8);
    screen->handleListPanelKeys();
    EXPECT_EQ(GameScr::listSelected, 2);
    press(Key::NUM2);
    screen->handleListPanelKeys();
    EXPECT_EQ(GameScr::listSelected, 1);
}

TEST_F(GameScrItemPanelsTest, ATapBelowTheEnemyListSelectsNothing) {
    GameCanvas::isTouch = true;
    GameScr::isEnemyListOpen = true;
    GameScr::enemies.add(std::make_shared<Friend>("e", 0));
    GameScr::enemies.add(std::make_shared<Friend>("f", 0));
    GameScr::lineCount = 2;
    GameScr::listScroll.configure(2, 28, 100, 50, 175, 200, true, 1);
    // Rows are 28 high from y = 50. This tap is 33 below the top and hits row 1; the next one is
    // 89 below, which would be row 3 of a list of two. That point is still inside the scroll area,
    // so it clears the selection and the centre key instead of being ignored.
    tapAt(120, 50 + 28 + 5, [&] { screen->handleListPanelKeys(); });
    EXPECT_EQ(GameScr::listSelected, 1);
    EXPECT_EQ(centerId(), GameScr::kEnemySelectAction);
    tapAt(120, 50 + 3 * 28 + 5, [&] { screen->handleListPanelKeys(); });
    EXPECT_EQ(GameScr::listSelected, -1);
    EXPECT_EQ(screen->center, nullptr);
}

TEST_F(GameScrItemPanelsTest, PartyCentreKeyByLeadership) {
    GameScr::partyPanelOpen = true;
    struct Case {
        const char* name;
        int leader;
        int selected;
        int center;
    };
    // The own character has the id 7, so a leader of 7 means leading the party and 3 means being a
    // plain member. The leader gets a different action for the others, and the own entry offers
    // none.
    const Case cases[] = {
        {"own entry", 7, 0, -1},
        {"leader chooses a member", 7, 1, GameScr::kPartyLeaderSelectAction},
        {"member chooses another", 3, 1, GameScr::kPlayerSelectAction},
        {"member chooses the leader", 3, 0, GameScr::kPlayerSelectAction},
        {"none selected", 7, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::partyMembers.clear();
        GameScr::partyMembers.add(member(c.leader, "lead"));
        GameScr::partyMembers.add(member(c.leader == 7 ? 5 : 7, c.leader == 7 ? "bob" : "me"));
        // The second entry is replaced under a foreign leader, so row 1 is "bob" with the id 5 in
        // every case and the cases differ just in the leader's id and the selected row.
        if (c.leader != 7) GameScr::partyMembers.set(member(5, "bob"), 1);
        GameScr::listSelected = c.selected;
        screen->handleListPanelKeys();
        EXPECT_EQ(centerId(), c.center);
        if (screen->center) {
            // The command carries the name of the chosen member, so the key must be rebuilt
            // whenever the selection moves.
            EXPECT_EQ(screen->center->p.text(), c.selected == 0 ? "lead" : "bob");
        }
    }
}

TEST_F(GameScrItemPanelsTest, PlayersInTheMapOfferUncheckOnThePendingCharacter) {
    GameScr::isPlayerListOpen = true;
    GameScr::charsInMap.add(other(11));
    GameScr::charsInMap.add(other(12));
    // Row 1 is the character already pending, so the left key offers to undo the choice and there
    // is no centre key.
    screen->pendingFocusCharId = 12;
    GameScr::listSelected = 1;
    screen->center = nullptr;
    screen->handleListPanelKeys();
    ASSERT_TRUE(screen->left);
    EXPECT_EQ(screen->left->actionId, GameScr::kCharsInMapUncheckAction);
    EXPECT_EQ(screen->left->caption, mResources::unselect);
    EXPECT_EQ(screen->center, nullptr);
    // Any other row offers the choice itself on both keys; the centre one has no caption.
    GameScr::listSelected = 0;
    screen->handleListPanelKeys();
    EXPECT_EQ(leftId(), GameScr::kCharsInMapSelectAction);
    ASSERT_TRUE(screen->center);
    EXPECT_EQ(screen->center->actionId, GameScr::kCharsInMapSelectAction);
    EXPECT_EQ(screen->center->caption, "");
    // Without a selected row both keys set by the step before must go away again.
    GameScr::listSelected = -1;
    screen->handleListPanelKeys();
    EXPECT_EQ(screen->left, nullptr);
    EXPECT_EQ(screen->center, nullptr);
}

TEST_F(GameScrItemPanelsTest, ItemPanelBuildersPickTheirKeys) {
    // Selling by stack size.
    for (auto [quantity, id] : {std::pair{1, GameScr::kSellOneAction}, {2, GameScr::kSellManyAction}}) {
        auto it = bagItem(3);
        it->quantity = quantity;
        me->arrItemBag[3] = it;
        GameScr::selectedIndex = 3;
        // Emptied in each round, so that the id read below comes from this call and not from the
        // round before.
        screen->left = nullptr;
        screen->setSellSoftKey();
        EXPECT_EQ(leftId(), id);
    }
    // Gem inlay, second grid without a material under the cursor and none put in.
    GameScr::isGemInlayOpen = true;
    GameScr::panelTab = 0;
    GameScr::focusArea = 2;
    GameScr::upgradeSlotItem = bagItem(1);
    GameScr::mainSlotItem = bagItem(2);
    GameScr::materialSlots.assign(18, nullptr);
    GameScr::selectedIndex = 0;
    screen->setEquipSoftKeys();
    EXPECT_EQ(screen->left, nullptr);
    // One material in any cell makes the inlay ready. With the cursor on an empty cell the left
    // key starts it; on the material's own cell the key acts on that material instead, and the
    // centre key shows it.
    GameScr::materialSlots[4] = bagItem(4);
    screen->setEquipSoftKeys();
    EXPECT_EQ(leftId(), GameScr::kGemInlayStartAction);
    GameScr::selectedIndex = 4;
    screen->setEquipSoftKeys();
    EXPECT_EQ(leftId(), GameScr::kGemInlayMaterialSelectAction);
    EXPECT_EQ(centerId(), GameScr::kViewListItemAction);
    // Delivery with items put in and nothing under the cursor.
    GameScr::isGemInlayOpen = false;
    GameScr::workSlots = {bagItem(1)};
    // One item is put in and the cursor is past it, so the key is for the whole delivery and not
    // for a single item.
    GameScr::selectedIndex = 3;
    screen->left = nullptr;
    screen->setDeliverySoftKeys();
    EXPECT_EQ(leftId(), GameScr::kDeliverAction);
    // Gem cut: the piece's view key carries it.
    GameScr::mainSlotItem = bagItem(9);
    screen->setSlotPanelSoftKeys();
    EXPECT_EQ(leftId(), GameScr::kSlotSelectAction);
    ASSERT_TRUE(screen->center);
    EXPECT_EQ(screen->center->actionId, GameScr::kSlotViewAction);
    // Compared by pointer: the command must hold the very piece in the slot, not a copy.
    EXPECT_EQ(screen->center->p.object<Item>(), GameScr::mainSlotItem);
}

TEST_F(GameScrItemPanelsTest, ShopTabListsAndThePointMenu) {
    // Tabs 2 and 52 ask for the same list, and tab 4 below has none to ask for, so nothing may be
    // sent.
    const std::pair<int, const char*> cases[] = {{0, "99 0E"}, {1, "99 0F"}, {2, "99 20"}, {52, "99 20"}, {3, "99 22"}};
    for (const auto& [tab, bytes] : cases) {
        capture->sent.clear();
        GameScr::panelTab = tab;
        GameScr::requestPanelList();
        ASSERT_EQ(capture->sent.size(), 1u);
        EXPECT_EQ(capture->sent[0]->command, Cmd::CHAR_SUB);
        EXPECT_EQ(hex(capture->sent[0]->getData()), bytes);
    }
    capture->sent.clear();
    GameScr::panelTab = 4;
    GameScr::requestPanelList();
    EXPECT_TRUE(capture->sent.empty());

    // A fresh menu, so that the count of two covers just the entries this call adds.
    GameCanvas::menu = std::make_shared<Menu>();
    screen->openPotentialPlusMenu();
    ASSERT_EQ(GameCanvas::menu->commands.size(), 2);
    EXPECT_EQ(GameCanvas::menu->commands.get(0)->actionId, GameScr::kPlusOneAction);
    EXPECT_EQ(GameCanvas::menu->commands.get(1)->actionId, GameScr::kPlusManyAction);
}
