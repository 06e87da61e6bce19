// The shops and the storage box: the goods grid's rows, the waiting spinner, titles and money
// lines; buying one piece or a typed quantity; the box's coin inputs; a goods list that arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/DispatchFixture.h"
#include "support/IconRecorder.h"
#include "support/ItemFixture.h"
#include "support/MessageBuilder.h"
#include "support/PanelFixture.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

using S = GameScr;
using Op = RecordingRenderer::Op;
// Picture ids registered with the recorder, so that tests can count and locate their draws; kIcon
// is also the icon of the stocked goods.
constexpr int kEmptyCell = 154, kTabArrow = 989, kIcon = 700;

// Fixture that records what the shop painters draw and which requests the buy and coin commands
// send. Tests set the static GameScr state, run paint() or performAction(), then look at the
// recorded calls, the current dialog and the captured messages. Statics that TearDown does not
// restore are put back by the test that changed them.
class GameScrShopTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        setUpDesktop(1, &renderer);
        recorder = std::make_unique<IconRecorder>(renderer);
        for (int id : {kEmptyCell, kTabArrow, kIcon}) recorder->icon(id);
        // The shared input dialog is swapped for a new one, so text typed here stays out of the
        // old dialog, which TearDown puts back.
        saved_ = GameCanvas::inputDlg;
        GameCanvas::inputDlg = std::make_shared<InputDlg>();
        screen->buildCommands();
        // The expected numbers below rest on this geometry: six columns of 28 pixel cells, so five
        // rows are 140 high.
        S::listRowHeight = 28;
        S::gridColumns = 6;
        S::viewWidth = 480;
        S::halfViewWidth = 240;
        S::halfViewHeight = 160;
        S::centerPopup(175, 200);
        S::listScroll.clear();
        S::focusArea = 1;
        S::selectedIndex = 0;
        GameCanvas::gameTick = 0;
        goods = addTemplate(9, 1);
        goods->iconId = kIcon;
        me->arrItemBag.assign(30, nullptr);
    }
    void TearDown() override {
        // reset() leaves a list without a value, meaning not arrived. Clearing the vector instead
        // would leave an arrived empty list, and the next test would see no spinner.
        for (S::ShopItems* list : {&S::weaponShopItems, &S::shopItems14, &S::shopItems15, &S::shopItems32,
                                   &S::trouserShopItems, &S::trouserShop2Items, &S::hatShopItems})
            list->reset();
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        GameCanvas::inputDlg = saved_;
        GameCanvas::spinnerImage = nullptr;
        recorder.reset();
        // The renderer is a member of this fixture, so the static pointer to it must go before the
        // fixture does.
        mGraphics::setRenderer(nullptr);
        mResources::setLanguage(mResources::ENGLISH, false);
        PanelFixture::TearDown();
    }

    // n goods of the list kind at their own cells.
    std::vector<std::shared_ptr<Item>> stock(int n, int kind = 2) {
        std::vector<std::shared_ptr<Item>> out;
        for (int i = 0; i < n; ++i) out.push_back(makeItem(goods, kind, i));
        return out;
    }
    // Every shop painter, in the frame's order; each paints only while its shop is open.
    void paint() {
        // Clearing first means that counts and texts belong to the latest paint alone.
        renderer.clear();
        // The braces need one common type, so a painter joins this list only if its signature
        // matches the others.
        for (auto painter : {&S::paintShop, &S::paintHatShop, &S::paintHatShop2, &S::paintShirtShop,
                             &S::paintShirtShop2, &S::paintGloveShop, &S::paintGloveShop2, &S::paintTrouserShop,
                             &S::paintTrouserShop2, &S::paintShoeShop, &S::paintShoeShop2, &S::paintNecklaceShop,
                             &S::paintRingShop, &S::paintPendantShop, &S::paintAmuletShop, &S::paintWeaponShop,
                             &S::paintTreasureShop, &S::paintMedicineShop2, &S::paintMedicineShop, &S::paintFoodShop,
                             &S::paintFoodShop2, &S::paintBoxPanel})
            ((*screen).*painter)(g);
    }
    // Keeps the order of drawing, so a test can match the first and second result to particular
    // cells.
    std::vector<IconRecorder::Drawn> drawnOf(int id) const {
        std::vector<IconRecorder::Drawn> out;
        for (const auto& d : recorder->drawn())
            if (d.id == id) out.push_back(d);
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) out.push_back(c.text);
        return out;
    }
    // Compares whole strings: a title or money line drawn with anything extra in the same call
    // does not count.
    bool drew(const std::string& t) const {
        const auto all = texts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    int drawnCount(int id) const {
        const auto all = recorder->drawnIds();
        return static_cast<int>(std::count(all.begin(), all.end(), id));
    }
    std::vector<int> menuIds() const {
        std::vector<int> ids;
        // A null entry becomes -1, so a gap in the menu shows up as a wrong id in the comparison.
        for (const auto& c : GameCanvas::menu->commands) ids.push_back(c ? c->actionId : -1);
        return ids;
    }
    // Runs the command at that position directly, 0 being the first, with no key press in between.
    // Check menuIds() first, since the position means nothing if the menu differs.
    static void choose(int entry) { GameCanvas::menu->commands.get(entry)->execute(); }
    static void type(const std::string& text) { GameCanvas::inputDlg->tfInput->setText(text); }
    // Confirms through the centre command, so the action under test is the one the dialog was
    // opened with.
    static void ok() { GameCanvas::inputDlg->center->execute(); }

    RecordingRenderer renderer{480, 320};
    std::unique_ptr<IconRecorder> recorder;
    std::shared_ptr<InputDlg> saved_;
    std::shared_ptr<ItemTemplate> goods;
    mGraphics g;
};

// ---- the grid

TEST_F(GameScrShopTest, RowsAreFiveUpToThirtyItemsThenAsManyAsTheItemsFill) {
    S::isWeaponShopOpen = true;
    // With six columns, 31 items spill into a sixth row and 37 into a seventh, while anything up
    // to 30 keeps five. For 37 the scroll limit is (7 - 5) * 28 = 56.
    for (const auto& [n, rows] : {std::pair{0, 5}, {30, 5}, {31, 6}, {36, 6}, {37, 7}}) {
        SCOPED_TRACE(n);
        S::weaponShopItems = stock(n);
        paint();
        EXPECT_EQ(S::gridRows, rows);
        // The scroll reaches every row: five fit the view, the rest scroll in.
        EXPECT_EQ(S::listScroll.itemCount, rows);
        EXPECT_EQ(S::listScroll.cmyLim, (rows - 5) * S::listRowHeight);
        // In the view: a frame picture a cell, and again under each unlocked item.
        EXPECT_EQ(drawnCount(kEmptyCell), 30 + std::min(n, 30));
        EXPECT_EQ(drawnCount(kIcon), std::min(n, 30));
    }
}

TEST_F(GameScrShopTest, AListNotArrivedSpinsAndAnArrivedEmptyOneShowsTheEmptyGrid) {
    // The sheet is 16 by 48, so one spinner frame is a 16 by 16 piece of it.
    GameCanvas::spinnerImage = Image::createImage(16, 48);
    const auto spinners = [&] {
        int n = 0;
        // Adding 8, half a frame, turns the drawn corner into the centre, which must sit at 90, 75
        // inside the popup. Other textures of another size or place are not counted.
        for (const auto& c : renderer.callsOf(Op::DrawTexture))
            if (c.src.w == 16 && c.src.h == 16 && c.rect.x + 8 == S::popupX + 90 && c.rect.y + 8 == S::popupY + 75) ++n;
        return n;
    };
    // Runs once for each shop, because the general shop picks its list by tab while the weapon
    // shop has a single one.
    for (bool* open : {&S::isWeaponShopOpen, &S::isShopOpen}) {
        *open = true;
        S::panelTab = 0;
        paint();
        EXPECT_EQ(spinners(), 1);
        EXPECT_TRUE(drew(mResources::pleaseWait));
        EXPECT_EQ(drawnCount(kEmptyCell), 0);
        (open == &S::isShopOpen ? S::shopItems14 : S::weaponShopItems) = std::vector<std::shared_ptr<Item>>{};
        // The list now has a value with zero items, so the wait ends and all 30 cells are drawn as
        // bare frames.
        paint();
        EXPECT_EQ(spinners(), 0);
        EXPECT_FALSE(drew(mResources::pleaseWait));
        EXPECT_EQ(drawnCount(kEmptyCell), 30);
        *open = false;
    }
}

TEST_F(GameScrShopTest, TheSecondTrouserShopIsPantsAndTheOtherClothesShopsTheCostumeShop) {
    // The expected titles are Vietnamese literals; TearDown switches back to English.
    mResources::setLanguage(mResources::VIETNAMESE, false);
    bool* const costume[] = {&S::isHatShopOpen,   &S::isHatShop2Open,  &S::isShirtShopOpen,   &S::isShirtShop2Open,
                             &S::isGloveShopOpen, &S::isGloveShop2Open, &S::isTrouserShopOpen, &S::isShoeShopOpen,
                             &S::isShoeShop2Open};
    // One flag at a time, because paint() calls every painter and a second open shop would add its
    // own title.
    for (bool* open : costume) {
        *open = true;
        paint();
        EXPECT_TRUE(drew("Tiệm Y Phục"));
        EXPECT_FALSE(drew("Quần"));
        *open = false;
    }
    S::isTrouserShop2Open = true;
    paint();
    EXPECT_TRUE(drew("Quần"));
    EXPECT_FALSE(drew("Tiệm Y Phục"));
}

TEST_F(GameScrShopTest, TheFashionTitleHasArrowsWhenLongerThanOneCharacter) {
    S::isShopOpen = true;
    S::panelTab = 52;
    S::focusArea = 0;  // the arrows show while the title has the focus
    S::shopItems32 = stock(2, 32);
    // "Đ" is one character but two bytes in UTF-8, the same byte length as "AB". Only a count of
    // characters gives no arrows for the first and two for the second.
    for (const auto& [title, arrows] : {std::pair{"A", false}, {"Đ", false}, {"AB", true}, {"Shop Online", true}}) {
        SCOPED_TRACE(title);
        S::shopTitle = title;
        paint();
        EXPECT_TRUE(drew(title));
        EXPECT_EQ(drawnCount(kTabArrow), arrows ? 2 : 0);
    }
    // TearDown leaves shopTitle alone, so it is put back here.
    S::shopTitle = "Shop Online";
}

TEST_F(GameScrShopTest, WhileTradingTheBlinkingHintReplacesTheGoldLine) {
    me->luong = 35;
    const std::string gold = mResources::goldBar + ": 35";
    S::shopItems32 = stock(1, 32);
    S::isShopOpen = true;
    for (int tab : {0, 52}) {
        SCOPED_TRACE(tab);
        S::panelTab = tab;
        S::isTradeOpen = false;
        paint();
        EXPECT_TRUE(drew(gold));
        S::isTradeOpen = true;
        // The hint shows in the second half of a ten-tick cycle: off at 4, on from 5 to 9, off
        // again at 10.
        for (const auto& [tick, hint] : {std::pair{4, false}, {5, true}, {9, true}, {10, false}}) {
            GameCanvas::gameTick = tick;
            // The painters are called directly here, so the clearing that paint() does has to be
            // done by hand.
            renderer.clear();
            tab == 52 ? screen->paintShop(g) : screen->paintShopGrid(g, mResources::shopNames, S::shopItems14);
            EXPECT_EQ(drew(mResources::chooseItemAndCoins), hint) << tick;
            // The gold line stays away on the ticks when the hint is off too, so the two never
            // alternate.
            EXPECT_FALSE(drew(gold)) << tick;
        }
    }
    S::isTradeOpen = false;
}

TEST_F(GameScrShopTest, AnItemBeyondTheRowsTakesItsCellFromItsIndexAndIsClipped) {
    S::isWeaponShopOpen = true;
    S::weaponShopItems = stock(3);
    (*S::weaponShopItems)[1]->listIndex = 29;  // the last cell of the view
    (*S::weaponShopItems)[2]->listIndex = 40;  // row 6 of a grid of 5
    paint();
    EXPECT_EQ(S::gridRows, 5);
    const int r = S::listRowHeight;
    const auto clips = renderer.callsOf(Op::SetClip);
    // Searches from the end, because the clip that matters is the last one set at the grid's left
    // edge. The ASSERT that follows keeps a missing clip from being dereferenced.
    const auto view = std::find_if(clips.rbegin(), clips.rend(), [](const auto& c) { return c.rect.x == S::gridX; });
    ASSERT_NE(view, clips.rend());
    EXPECT_EQ(view->rect.y, S::gridY);
    // Five rows of 28 plus 2 make a view 142 high, so a cell in row 6 starts well below it.
    EXPECT_EQ(view->rect.h, 5 * r + 2);
    // The cells by index: 0 and 29 show, 40 lies below the view and is clipped away.
    const auto icons = drawnOf(kIcon);
    // Must be an ASSERT, as the lines below index both entries.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].centreX(), S::gridX + r / 2);
    EXPECT_EQ(icons[0].centreY(), S::gridY + r / 2);
    // Index 29 is 4 * 6 + 5, so column 5 and row 4, counted from zero. Its centre is 5 * 28 + 14 =
    // 154 right of the grid's corner and 4 * 28 + 14 = 126 below it.
    EXPECT_EQ(icons[1].centreX(), S::gridX + 5 * r + r / 2);
    EXPECT_EQ(icons[1].centreY(), S::gridY + 4 * r + r / 2);
}

// ---- buying

TEST_F(GameScrShopTest, OnePieceSendsKindAndIndexAndMoreAddTheQuantity) {
    S::isWeaponShopOpen = true;
    S::weaponShopItems = stock(5);
    // The fifth piece, so that the index byte in the request, 04, differs from the kind byte, 02.
    S::selectedIndex = 4;
    const auto item = S::getItemFocus(2);
    screen->performAction(S::kItemBuyMenuAction, item);
    ASSERT_EQ(menuIds(), (std::vector<int>{S::kItemBuyOneAction, S::kItemBuyMoreAction}));
    choose(0);
    EXPECT_EQ(requests(*capture), "13: 02 04");
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);  // the wait dialog
    // One piece sends the short form even when typed as a quantity. More append two bytes, high
    // byte first: 300 is 0x012C, so 01 2C. Blanks around the number are ignored. 32767 is the
    // largest value a signed 16-bit field holds, and 32768 sends nothing.
    for (const auto& [typed, sent] : {std::pair{"1", "13: 02 04"}, {" 2 ", "13: 02 04 00 02"},
                                      {"300", "13: 02 04 01 2C"}, {"32767", "13: 02 04 7F FF"}, {"32768", ""}}) {
        SCOPED_TRACE(typed);
        // Each row starts without the previous request and its dialog; the menu's commands are
        // kept, so choose(1) works again without reopening it.
        capture->sent.clear();
        GameCanvas::closeDialog();
        choose(1);
        ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::inputDlg);
        ASSERT_EQ(GameCanvas::inputDlg->center->actionId, S::kBuyQuantityInputAction);
        type(typed);
        ok();
        EXPECT_EQ(requests(*capture), sent);
        // Holds for the refused 32768 as well: the input never stays open after it is confirmed.
        EXPECT_NE(GameCanvas::currentDialog, GameCanvas::inputDlg);
    }
}

TEST_F(GameScrShopTest, BuyMoreClosesOnNoPositiveNumberAndAnEmptyTextOnlyExplains) {
    S::isWeaponShopOpen = true;
    S::weaponShopItems = stock(1);
    const auto item = S::getItemFocus(2);
    // "2x" is refused whole and not read as 2.
    for (const char* bad : {"0", "-5", "abc", "2x"}) {
        SCOPED_TRACE(bad);
        screen->askBuyQuantityFor(item);
        type(bad);
        ok();
        EXPECT_FALSE(GameCanvas::currentDialog);
    }
    screen->askBuyQuantityFor(item);
    // Blanks alone count as empty text. That brings up a message whose only checked way out is the
    // centre close command, whereas a bad number just closes the input.
    type("  ");
    ok();
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    ASSERT_TRUE(GameCanvas::msgDlg->center);
    EXPECT_EQ(GameCanvas::msgDlg->center->actionId, S::kCloseDialogAction);
    EXPECT_FALSE(GameCanvas::msgDlg->left);
    // Nothing clears the capture in this test, so this covers the four bad texts and the blank one
    // together.
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(GameScrShopTest, TheGeneralShopsTabsBuyFromTheirOwnKinds) {
    S::isShopOpen = true;
    S::shopItems14 = stock(2, 14);
    S::shopItems15 = stock(2, 15);
    S::selectedIndex = 1;
    const struct {
        int key, one, more;
        const char* sent;
    } cases[] = {
        {S::kBuyShopList15Action, S::kBuyOneShopList15Action, S::kBuyMoreShopList15Action, "13: 0F 01"},
        {S::kBuyShopList14Action, S::kBuyOneShopList14Action, S::kBuyMoreShopList14Action, "13: 0E 01"},
    };
    // Both rows run with the same selected index and neither sets a tab, so the kind byte, 0F for
    // 15 or 0E for 14, has to follow from the action.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        capture->sent.clear();
        GameCanvas::closeDialog();
        GameCanvas::menu->isShowing = false;
        screen->performAction(c.key, {});
        ASSERT_EQ(menuIds(), (std::vector<int>{c.one, c.more}));
        EXPECT_EQ(GameCanvas::menu->commands.get(0)->caption, mResources::buy);
        EXPECT_EQ(GameCanvas::menu->commands.get(1)->caption, mResources::buyMany);
        choose(0);
        EXPECT_EQ(requests(*capture), c.sent);
    }
}

// ---- the storage box

TEST_F(GameScrShopTest, CoinsMoveUpToTheWholePurseAndOnlyTheServerChangesThePurses) {
    // The two purses differ, so checking an amount against the wrong one would show: 301 is too
    // much to store but could be withdrawn.
    me->xu = 300;
    me->xuInBox = 500;
    // The amount goes out as four bytes, high byte first: 500 is 0x1F4, so 00 00 01 F4, and 300 is
    // 0x12C, so 00 00 01 2C.
    const struct {
        int ask;
        int purse;
        const std::string* tooMuch;
        const char* sent;
    } ways[] = {
        {S::kWithdrawCoinsAction, 500, &mResources::notEnoughCoinsToWithdraw, "-30: 98 00 00 01 F4"},
        {S::kStoreCoinsAction, 300, &mResources::notEnoughCoinsToStore, "-30: 97 00 00 01 2C"},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.ask);
        // A failed ASSERT inside a lambda leaves only the lambda, and the test body carries on
        // after it.
        const auto ask = [&] {
            screen->performAction(w.ask, {});
            ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::inputDlg);
        };
        ask();
        // One coin over the purse, 501 or 301, is the smallest amount that must be refused.
        type(std::to_string(w.purse + 1));
        ok();
        EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
        EXPECT_TRUE(capture->sent.empty());
        EXPECT_EQ(GameCanvas::inputDlg->tfInput->text, std::to_string(w.purse + 1));  // still behind it
        GameCanvas::closeDialog();
        // Empty text closes this input without a word, unlike the quantity input, which explains
        // itself.
        for (const char* bad : {"0", "-5", ""}) {
            SCOPED_TRACE(bad);
            ask();
            type(bad);
            ok();
            EXPECT_FALSE(GameCanvas::currentDialog);
        }
        EXPECT_TRUE(capture->sent.empty());
        ask();
        // The whole purse is still allowed, so the limit is inclusive.
        type(std::to_string(w.purse));
        ok();
        EXPECT_EQ(requests(*capture), w.sent);
        // No wait dialog follows a coin request, whereas buying one piece opens one.
        EXPECT_FALSE(GameCanvas::currentDialog);
        capture->sent.clear();
    }
    // Sending leaves both numbers as they were, even after the two successful requests.
    EXPECT_EQ(me->xu, 300);
    EXPECT_EQ(me->xuInBox, 500);
}

TEST_F(GameScrShopTest, AnEmptyPurseRefusesEveryAmount) {
    me->xuInBox = 0;
    screen->performAction(S::kWithdrawCoinsAction, {});
    // With nothing in the box even the smallest positive amount is over the purse, so it gets the
    // message and not a silent close.
    type("1");
    ok();
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(GameScrShopTest, TheBoxShowsItsCoinsOnceItArrivedAndItsBagAtTabOne) {
    GameCanvas::spinnerImage = Image::createImage(16, 48);
    me->xuInBox = 1234567;
    S::isBoxOpen = true;
    S::panelTab = 0;
    // Thousands are grouped with dots in the drawn amount.
    const std::string coins = mResources::coinsSending + ": 1.234.567";
    paint();
    EXPECT_TRUE(drew(mResources::pleaseWait));
    EXPECT_FALSE(drew(coins));
    me->arrItemBox = stock(2, 4);
    // Pads the two items with null cells to 30, so the painter also has to pass over empty cells;
    // the icon count stays 2.
    me->arrItemBox.resize(30);
    paint();
    EXPECT_FALSE(drew(mResources::pleaseWait));
    EXPECT_TRUE(drew(coins));
    EXPECT_EQ(drawnCount(kIcon), 2);
    // The box frame has no money lines.
    for (const auto& t : texts()) EXPECT_EQ(t.find(mResources::goldBar + ":"), std::string::npos) << t;
    // Tab one shows the bag, where the money lines return and the box's coins disappear.
    S::panelTab = 1;
    paint();
    EXPECT_FALSE(drew(coins));
    EXPECT_TRUE(drew(mResources::goldBar + ": 0"));
    // The box is emptied by hand, since this fixture's TearDown resets the shop lists only.
    me->arrItemBox.clear();
}

// ---- a goods list fed through the dispatcher

class GameScrShopListTest : public DispatchFixture {};

TEST_F(GameScrShopListTest, AnEmptyListStopsTheSpinnerAndIsNotAskedForAgain) {
    auto screen = GameScr::getInstance();
    // Opening panel 2 without a list sends a request for kind 2, and the list stays without a
    // value until the reply.
    screen->openPanel(2);
    EXPECT_EQ(requests(*capture), "-30: 99 02");
    EXPECT_FALSE(GameScr::weaponShopItems);
    // The reply names kind 2 and a count of zero, so no item data follows.
    receive(MessageBuilder(Cmd::In::LIST_CONTENTS).byte(2).byte(0).message());
    ASSERT_TRUE(GameScr::weaponShopItems);
    EXPECT_TRUE(GameScr::weaponShopItems->empty());
    RecordingRenderer renderer{480, 320};
    mGraphics::setRenderer(&renderer);
    mGraphics g;
    screen->paintWeaponShop(g);
    for (const auto& c : renderer.callsOf(RecordingRenderer::Op::DrawText)) EXPECT_NE(c.text, mResources::pleaseWait);
    // The renderer is local to this test, so the static pointer must be cleared before it goes out
    // of scope.
    mGraphics::setRenderer(nullptr);
    screen->closePanels();
    // Drops the first request, so whatever is captured below comes from the second opening.
    capture->sent.clear();
    screen->openPanel(2);
    // Closing the panels kept the empty list. Its having a value, not its size, is what stops a
    // new request; otherwise a shop with no goods would ask at each opening.
    EXPECT_TRUE(capture->sent.empty());
}

}  // namespace
