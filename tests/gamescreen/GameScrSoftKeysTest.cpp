// The open panel's left and centre soft keys, and the focused item of each list kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/mSystem.h"
#include "support/GameScrFixture.h"
#include "ui/Command.h"
#include "ui/TField.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

using S = GameScr;
// Stands for "no key": id() returns it for a null command, so NONE in a table row means that soft
// key must be absent.
constexpr int NONE = -1;

// Each call builds its own template, so two items with the same id are still distinct objects, and
// the tests can tell them apart by pointer.
std::shared_ptr<Item> item(short templateId, sbyte type = 0, int quantity = 1, int upgrade = 0) {
    auto it = std::make_shared<Item>();
    it->template_ = std::make_shared<ItemTemplate>(templateId, type);
    it->quantity = quantity;
    it->upgrade = upgrade;
    return it;
}

// A negative id makes a null entry, which is an empty cell. Ids below 100 get template type 26 and
// the rest type 0, so {10, -1, 300} gives a stone, an empty cell and an ordinary item.
std::vector<std::shared_ptr<Item>> items(const std::vector<short>& templateIds) {
    std::vector<std::shared_ptr<Item>> out;
    for (short id : templateIds) out.push_back(id < 0 ? nullptr : item(id, id < 100 ? 26 : 0));
    return out;
}

class GameScrSoftKeysTest : public GameScrFixture {
protected:
    // The base set-up runs first because the next line already uses me. The bag gets 30 null
    // slots, so any bag index from 0 to 29 is a valid, empty slot until a test fills it.
    void SetUp() override {
        GameScrFixture::SetUp();
        me->arrItemBag.assign(30, nullptr);
        clearLists();
    }
    void TearDown() override {
        clearLists();
        GameScrFixture::TearDown();
    }
    // The panel state lives in static members of GameScr and would carry over from one test to the
    // next, so this runs before and after each of them. It doesn't touch gloveShopItems,
    // shirtShopItems, refineSlots, tradeOwnItems, workSlots or stallItem; a test that fills one of
    // those has to deal with it itself.
    static void clearLists() {
        for (auto* list : {&S::hatShopItems, &S::weaponShopItems, &S::medicineShopItems, &S::shopItems14,
                           &S::shopItems15, &S::shopItems32, &S::treasureShopItems})
            list->reset();
        S::convertSlots.clear();
        S::serverPanelTitle.clear();
        S::serverTakeOutCaption.clear();
        S::panelTab = S::focusArea = S::equipPageOffset = 0;
        // Index 0 puts the cursor on the first cell, which is what a case gets unless its setup
        // moves it.
        S::selectedIndex = 0;
        S::viewedChar = nullptr;
    }
    static int id(const std::shared_ptr<Command>& c) { return c ? c->actionId : NONE; }
};

struct KeysCase {
    const char* name;
    std::function<void(GameScr&, Char&)> setup;  // opens the panel and fills what it shows
    // Copied to GameCanvas::isLargeScreen before setup runs.
    bool large;
    // Expected action ids after setPanelSoftKeys, or NONE for a key that must be null.
    int left, center;
};

TEST_F(GameScrSoftKeysTest, OpenPanelAndCursorGiveTheKeys) {
    // Fills the list with two items, so cursor indexes 0 and 1 are on an item and 2 is the first
    // one past the end. The cursor itself isn't moved here; rows that need another index set it
    // after the call.
    const auto shop = [](bool& flag, S::ShopItems& list, int tab) {
        flag = true;
        list = items({200, 201});
        S::panelTab = tab;
    };
    // Uses slot 0 because that is where the cursor stands after clearLists().
    const auto bag = [](Char& me, int quantity) { me.arrItemBag[0] = item(300, 0, quantity); };
    // acceptIn is in seconds from now: 0 makes the accept time already reached, 1 leaves it still
    // ahead. One item is offered, so index 0 is a filled cell and index 1 an empty one.
    const auto trade = [](GameScr& s, int state, int partnerState, int acceptIn) {
        S::isTradeOpen = true;
        S::focusArea = 1;
        S::tradeOwnItems = items({300});
        s.tradeState = state;
        s.tradePartnerState = partnerState;
        s.tradeAcceptTime = static_cast<int>(mSystem::millisSinceEpoch() / 1000) + acceptIn;
    };
    // Takes the cursor index as an argument because the result depends both on how many stones the
    // grid holds and on whether the focused cell is one of them.
    const auto stoneRefine = [](const std::vector<short>& grid, int selected) {
        S::isStoneRefineOpen = true;
        S::refineSlots = items(grid);
        S::selectedIndex = selected;
    };
    // Rows come in near pairs that differ in one condition. An empty bag slot gives the sort key
    // in the medicine shop but nothing in the hat shop. One stone can only be taken out, while two
    // give the select key, or the start key when the cursor is on an empty cell. A server title
    // removes the sort key from an empty box cell. The large-screen rows keep the left key and
    // lose the centre one.
    const std::vector<KeysCase> cases = {
        {"no selection in a shop", [&](GameScr&, Char&) { shop(S::isHatShopOpen, S::hatShopItems, 0); S::selectedIndex = -1; }, false, NONE, NONE},
        {"no selection in the box", [](GameScr&, Char& me) { S::isBoxOpen = true; me.arrItemBox = items({300}); S::selectedIndex = -1; }, false, NONE, NONE},
        {"no selection in a trade", [&](GameScr& s, Char&) { trade(s, 0, 0, 0); S::selectedIndex = -1; }, false, NONE, NONE},
        {"hat shop item", [&](GameScr&, Char&) { shop(S::isHatShopOpen, S::hatShopItems, 0); }, false, S::kBuyHatAction, S::kViewHatAction},
        {"hat shop past its list", [&](GameScr&, Char&) { shop(S::isHatShopOpen, S::hatShopItems, 0); S::selectedIndex = 2; }, false, NONE, NONE},
        {"weapon shop item", [&](GameScr&, Char&) { shop(S::isWeaponShopOpen, S::weaponShopItems, 0); }, false, S::kItemBuyMenuAction, S::kViewWeaponAction},
        {"hat shop on a large screen", [&](GameScr&, Char&) { shop(S::isHatShopOpen, S::hatShopItems, 0); }, true, S::kBuyHatAction, NONE},
        {"general shop tab 0", [&](GameScr&, Char&) { shop(S::isShopOpen, S::shopItems14, 0); }, false, S::kBuyShopList14Action, S::kViewShopList14Action},
        {"general shop tab 1", [&](GameScr&, Char&) { shop(S::isShopOpen, S::shopItems15, 1); }, false, S::kBuyShopList15Action, S::kViewShopList15Action},
        {"general shop tab 52", [&](GameScr&, Char&) { shop(S::isShopOpen, S::shopItems32, 52); }, false, S::kBuyShopList32Action, S::kViewShopList32Action},
        {"bag stack of 1 in a shop", [&](GameScr&, Char& me) { shop(S::isHatShopOpen, S::hatShopItems, 1); bag(me, 1); }, false, S::kSellOneAction, S::kViewBoxBagItemAction},
        {"bag stack of 2 in a shop", [&](GameScr&, Char& me) { shop(S::isHatShopOpen, S::hatShopItems, 1); bag(me, 2); }, false, S::kSellManyAction, S::kViewBoxBagItemAction},
        {"bag item in a shop, large", [&](GameScr&, Char& me) { shop(S::isHatShopOpen, S::hatShopItems, 1); bag(me, 2); }, true, S::kSellManyAction, NONE},
        {"empty bag slot in the medicine shop", [&](GameScr&, Char&) { shop(S::isMedicineShopOpen, S::medicineShopItems, 1); }, false, S::kSortAction, NONE},
        {"empty bag slot in the hat shop", [&](GameScr&, Char&) { shop(S::isHatShopOpen, S::hatShopItems, 1); }, false, NONE, NONE},
        {"stone refine, one stone", [&](GameScr&, Char&) { stoneRefine({10}, 0); }, false, S::kRefineStoneGetOutAction, S::kViewBagCellAction},
        {"stone refine, two stones", [&](GameScr&, Char&) { stoneRefine({10, 11}, 0); }, false, S::kStoneRefineSelectAction, S::kViewBagCellAction},
        {"stone refine, empty cell, two stones", [&](GameScr&, Char&) { stoneRefine({10, 11, -1}, 2); }, false, S::kStoneRefineStartAction, NONE},
        {"stone refine, empty cell, one stone", [&](GameScr&, Char&) { stoneRefine({10, -1}, 1); }, false, NONE, NONE},
        {"box item", [](GameScr&, Char& me) { S::isBoxOpen = true; me.arrItemBox = items({300}); }, false, S::kBoxGetOutAction, S::kViewBoxItemAction},
        {"empty box cell", [](GameScr&, Char&) { S::isBoxOpen = true; }, false, S::kBoxSortKeyAction, NONE},
        {"empty box cell, server title", [](GameScr&, Char&) { S::isBoxOpen = true; S::serverPanelTitle = "Chest"; }, false, NONE, NONE},
        {"box bag item", [&](GameScr&, Char& me) { S::isBoxOpen = true; S::panelTab = 1; bag(me, 1); }, false, S::kBoxStoreAction, S::kViewBoxBagItemAction},
        {"box empty bag slot", [](GameScr&, Char&) { S::isBoxOpen = true; S::panelTab = 1; }, false, S::kSortAction, NONE},
        {"trade choosing", [&](GameScr& s, Char&) { trade(s, 0, 0, 0); }, false, S::kTradeSelectAction, S::kViewTradeItemAction},
        {"trade locked, partner not", [&](GameScr& s, Char&) { trade(s, 1, 0, 0); }, false, NONE, S::kViewTradeItemAction},
        {"trade locked, time not come", [&](GameScr& s, Char&) { trade(s, 1, 1, 1); }, false, NONE, S::kViewTradeItemAction},
        {"trade locked, time come", [&](GameScr& s, Char&) { trade(s, 1, 1, 0); }, false, S::kTradeAcceptAction, S::kViewTradeItemAction},
        {"trade empty cell", [&](GameScr& s, Char&) { trade(s, 0, 0, 0); S::selectedIndex = 1; }, false, S::kTradeLockAction, NONE},
        {"trade bag tab", [&](GameScr& s, Char& me) { trade(s, 0, 0, 0); S::panelTab = 1; bag(me, 1); }, false, S::kTradeSelectCoinsAction, S::kViewBoxBagItemAction},
        {"trade bag tab, empty slot", [&](GameScr& s, Char&) { trade(s, 0, 0, 0); S::panelTab = 1; }, false, S::kTradeCoinsAction, NONE},
        {"treasure shop", [&](GameScr&, Char&) { shop(S::isTreasureShopOpen, S::treasureShopItems, 0); }, false, S::kBuyTreasureAction, S::kViewTreasureAction},
        {"crafting bag tab", [&](GameScr&, Char& me) { S::isEnhanceOpen = true; S::panelTab = 1; bag(me, 1); }, false, S::kSplitEnhanceBagSelectAction, S::kViewBoxBagItemAction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A setup only raises its own open flag, so the panel of the previous case has to be
        // closed first or two would be open at once.
        screen->closePanels();
        // Also brings the cursor back to 0 after rows that set it to -1 or 2, so it must come
        // before setup.
        clearLists();
        me->arrItemBag.assign(30, nullptr);
        me->arrItemBox.clear();
        S::refineSlots.clear();
        S::tradeOwnItems.clear();
        // On a large screen setPanelSoftKeys can open the item information, which would otherwise
        // stay open for the following cases.
        S::isItemInfoOpen = false;
        GameCanvas::isLargeScreen = c.large;
        c.setup(*screen, *me);
        // Both keys start on a placeholder command, so a key left over from the previous case
        // can't satisfy this one.
        screen->left = screen->center = std::make_shared<Command>();
        screen->setPanelSoftKeys();
        EXPECT_EQ(id(screen->left), c.left);
        EXPECT_EQ(id(screen->center), c.center);
    }
}

// The title alone decides which caption is used: once it is cleared the standard caption returns,
// although serverTakeOutCaption still holds "Take it".
TEST_F(GameScrSoftKeysTest, BoxWithServerTitleShowsTheServerCaption) {
    S::isBoxOpen = true;
    me->arrItemBox = items({300});
    S::serverPanelTitle = "Chest";
    S::serverTakeOutCaption = "Take it";
    screen->setPanelSoftKeys();
    // A fatal check, because the next line dereferences the command.
    ASSERT_TRUE(screen->left);
    EXPECT_EQ(screen->left->caption, "Take it");
    S::serverPanelTitle.clear();
    screen->setPanelSoftKeys();
    EXPECT_EQ(screen->left->caption, mResources::takeOut);
}

TEST_F(GameScrSoftKeysTest, LargeScreenShopCursorOpensTheInformationAtEachMove) {
    GameCanvas::isLargeScreen = true;
    S::isGloveShopOpen = true;
    S::gloveShopItems = items({200, 201});
    for (int i : {0, 1}) {
        S::selectedIndex = i;
        // Lowered before each call, so the expectation below shows that this very call opened the
        // information and not the one for the previous index.
        S::isItemInfoOpen = false;
        screen->setPanelSoftKeys();
        EXPECT_TRUE(S::isItemInfoOpen);
        EXPECT_EQ(screen->infoItem, (*S::gloveShopItems)[static_cast<size_t>(i)]);
        EXPECT_FALSE(screen->center);
    }
    // clearLists() leaves this list alone, so it is released here.
    S::gloveShopItems.reset();
}

// Checks the exact boundary: 2999 ms after the start there is no key, and one millisecond later
// there is. This needs a clock that starts on a whole second, since the accept time is built from
// truncated seconds. From 10000 ms it becomes 13 and is reached after 3000 ms; from 10500 ms it
// would also be 13 but be reached after 2500 ms.
TEST_F(GameScrSoftKeysTest, TradeAcceptComesWhenTheClockReachesTheAcceptTime) {
    S::isTradeOpen = true;
    S::focusArea = 1;
    screen->tradeState = screen->tradePartnerState = 1;
    screen->tradeAcceptTime = static_cast<int>(mSystem::millisSinceEpoch() / 1000) + 3;
    screen->setPanelSoftKeys();
    EXPECT_FALSE(screen->left);
    clock.advance(2999);
    screen->setPanelSoftKeys();
    EXPECT_FALSE(screen->left);
    clock.advance(1);
    screen->setPanelSoftKeys();
    EXPECT_EQ(id(screen->left), S::kTradeAcceptAction);
}

// Templates 456 and 455 are the two essences; 10 and 11 the stones (template type 26).
struct CrystalCase {
    const char* name;
    // Template ids in cell order, turned into items by items().
    std::vector<short> grid;
    int focusedLeft;  // left key with the first cell focused
    int emptyLeft;    // left key with the cell past the grid focused
};

// The two left keys follow different conditions, so each grid is tried with the cursor on a filled
// cell and on an empty one. Stone 10 with three rare essences can be started from the empty cell,
// yet its focused cell only offers to take the item out; with stone 11 the focused cell offers the
// select key as well.
TEST_F(GameScrSoftKeysTest, CrystalRefineGridDecidesSelectGetOutAndStart) {
    // The parentheses matter: they build nine copies of id, whereas braces would build a
    // two-element list of 9 and id.
    const auto nine = [](short id) { return std::vector<short>(9, id); };
    const short r = 456, c = 455;
    const std::vector<CrystalCase> cases = {
        {"one essence", {r}, S::kRefineStoneGetOutAction, NONE},
        {"eight rare", {r, r, r, r, r, r, r, r}, S::kRefineStoneGetOutAction, NONE},
        {"nine rare", nine(r), S::kCrystalRefineSelectAction, S::kCrystalRefineStartAction},
        {"nine common", nine(c), S::kCrystalRefineSelectAction, S::kCrystalRefineStartAction},
        {"stone 10 and three common", {10, c, c, c}, S::kCrystalRefineSelectAction, S::kCrystalRefineStartAction},
        {"stone 10 and two common", {10, c, c}, S::kRefineStoneGetOutAction, NONE},
        {"stone 10 and three rare", {10, r, r, r}, S::kRefineStoneGetOutAction, S::kCrystalRefineStartAction},
        {"stone 11 and three rare", {11, r, r, r}, S::kCrystalRefineSelectAction, S::kCrystalRefineStartAction},
        {"stone 9 and three rare", {9, r, r, r}, S::kRefineStoneGetOutAction, NONE},
        {"two stones and three common", {10, 10, c, c, c}, S::kRefineStoneGetOutAction, S::kCrystalRefineStartAction},
    };
    S::isCrystalRefineOpen = true;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        S::refineSlots = items(k.grid);
        S::selectedIndex = 0;
        screen->setPanelSoftKeys();
        EXPECT_EQ(id(screen->left), k.focusedLeft);
        EXPECT_EQ(id(screen->center), S::kCrystalRefineViewAction);
        // Adds an empty cell at the end and moves the cursor to it: nine essences become ten cells
        // with index 9 selected. The contents that decide the start key stay the same.
        S::refineSlots.push_back(nullptr);
        S::selectedIndex = static_cast<int>(S::refineSlots.size()) - 1;
        screen->setPanelSoftKeys();
        EXPECT_EQ(id(screen->left), k.emptyLeft);
        EXPECT_FALSE(screen->center);
    }
}

TEST_F(GameScrSoftKeysTest, ItemFocusChecksEveryIndex) {
    // Kept in a local so that the focused item can be compared by pointer with the one put in the
    // list.
    const auto shirt = items({200, 201});
    S::shirtShopItems = shirt;
    me->arrItemBox = items({300});
    S::workSlots = items({300});
    S::viewedChar = me;
    me->arrItemBody.assign(32, nullptr);
    // Slot 17 is reached below as cursor 1 plus page offset 16.
    me->arrItemBody[17] = item(400);
    me->arrItemBag[2] = item(300);

    // No selection must give null for each of these kinds, even where the list behind it has
    // items; a check against the upper bound alone would let -1 through.
    S::selectedIndex = -1;
    for (int kind : {2, 3, 4, 5, 6, 10, 11, 14, 15, 20, 22, 32, 35, 43, 44, 47, 48, 52})
        EXPECT_FALSE(S::getItemFocus(kind)) << kind;

    S::selectedIndex = 2;
    EXPECT_FALSE(S::getItemFocus(22));  // the list's length
    S::selectedIndex = 1;
    EXPECT_EQ(S::getItemFocus(22), shirt[1]);
    S::equipPageOffset = 16;
    EXPECT_EQ(S::getItemFocus(5), me->arrItemBody[17]);
    // 30 equals the bag's size, so it is the first index past it, and it is also beyond the
    // one-item box and work slots.
    S::selectedIndex = 30;
    EXPECT_FALSE(S::getItemFocus(3));
    EXPECT_FALSE(S::getItemFocus(4));
    EXPECT_FALSE(S::getItemFocus(44));
    EXPECT_FALSE(S::getItemFocus(5));  // 30 + 16 is past the body
    S::shirtShopItems.reset();
    S::workSlots.clear();
}

// Area 2 is the price field, which takes the focus and puts its own clear command on the right
// key. Leaving it must undo both, so the right key and isFocus are checked again for each price.
TEST_F(GameScrSoftKeysTest, StallPriceFieldTakesTheRightKeyInItsArea) {
    S::isStallOpen = true;
    // An input field the screen already has is kept; one is made only when there is none.
    if (!screen->inputField) screen->inputField = std::make_shared<TField>();
    const auto field = screen->inputField;
    S::stallItem = item(300);
    me->xu = 5000;
    S::focusArea = 2;
    screen->setPanelSoftKeys();
    EXPECT_EQ(screen->right, field->clearCommand);
    EXPECT_TRUE(field->isFocus);
    // Outside the field: "Close", and "Sell" once a price above 0 is typed.
    S::focusArea = 0;
    // Empty text, letters and zero give no sell key, while " 12 " does, so surrounding spaces are
    // accepted.
    for (const auto& [price, left] : std::vector<std::pair<std::string, int>>{
             {"", NONE}, {"abc", NONE}, {"0", NONE}, {" 12 ", S::kStallSellAction}}) {
        SCOPED_TRACE(price);
        field->setText(price);
        screen->setPanelSoftKeys();
        EXPECT_EQ(id(screen->left), left);
        EXPECT_EQ(screen->right, screen->cmdClose);
        EXPECT_FALSE(field->isFocus);
    }
    // The field still holds " 12 " from the last row, so the missing key comes from the money
    // alone: 5000 was enough and 4999 is not.
    me->xu = 4999;
    screen->setPanelSoftKeys();
    EXPECT_FALSE(screen->left);
    // On the item itself the select and view keys appear even with 4999, so the money limit
    // applies to selling and not to these.
    S::focusArea = 1;
    screen->setPanelSoftKeys();
    EXPECT_EQ(id(screen->left), S::kStallSelectAction);
    EXPECT_EQ(id(screen->center), S::kStallViewAction);
    // stallItem is static and not covered by clearLists(), so the test drops it itself.
    S::stallItem = nullptr;
}

}  // namespace
