// The trade between two players: the own side's items, coins, menus and lock, and the partner's
// side fed as messages on the manual clock (countdown, accept, the partner's offer, closing).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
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
#include "world/ItemTemplates.h"

namespace {

using S = GameScr;

// The action ids of the menu in display order, with -1 for an empty entry so that it still counts
// in a comparison. It reads the command list and not isShowing, so it also works on a menu that
// was just hidden.
std::vector<int> menuIds() {
    std::vector<int> ids;
    for (const auto& c : GameCanvas::menu->commands) ids.push_back(c ? c->actionId : -1);
    return ids;
}

// Joins the wrapped lines of the message with nothing between them. Where a line was broken the
// space may be gone, so compare the result through letters().
std::string dialogText() {
    std::string out;
    for (const auto& l : GameCanvas::msgDlg->lines) out += l;
    return out;
}

// Removes every space. Applied to both the shown and the expected text, it makes the comparison
// independent of where the dialog wrapped its lines.
std::string letters(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The own side's trade on a bag of 14 items. The trade state, the menu and the dialogs are static,
// so the fixture sets them on the way in and puts them back on the way out.
class GameScrTradeActionsTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The input dialog is shared by the whole canvas. A new one is put in for each test, so no
        // typed text carries over, and TearDown restores the old one.
        saved_ = GameCanvas::inputDlg;
        GameCanvas::inputDlg = std::make_shared<InputDlg>();
        screen->buildCommands();
        sword = addTemplate(9, 1);
        // Slots 0 to 13 hold items and 14 to 29 are free. That is enough for twelve offers and a
        // refused thirteenth, and makes 14 the first free slot of a full front part.
        me->arrItemBag.assign(30, nullptr);
        for (int i = 0; i < 14; ++i) me->arrItemBag[static_cast<size_t>(i)] = makeItem(sword, 3, i);
        screen->openUITrade();
        // On tab 1 selectedIndex means a bag slot, which offer() relies on. The test that takes
        // items back switches to tab 0, where it means a slot of the own offer.
        S::panelTab = 1;
        S::focusArea = 1;
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
    }
    void TearDown() override {
        S::isTradeOpen = false;
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        GameCanvas::inputDlg = saved_;
        PanelFixture::TearDown();
    }
    // Offers the bag item of that slot.
    void offer(int slot) {
        // The action takes no argument and works on the selected slot, so the selection has to be
        // set first.
        S::selectedIndex = slot;
        screen->performAction(S::kTradeMenuSelectAction, {});
    }
    // Counts the filled slots and not the size, because an item taken back leaves a hole: slot 1
    // can be empty while slot 0 is still filled.
    int offered() const {
        return static_cast<int>(std::count_if(S::tradeOwnItems.begin(), S::tradeOwnItems.end(),
                                              [](const auto& it) { return it != nullptr; }));
    }
    static void type(const std::string& text) { GameCanvas::inputDlg->tfInput->setText(text); }
    // Runs the centre command that the dialog currently holds, as confirming it would. The dialog
    // must have been opened for coins before this is called.
    static void ok() { GameCanvas::inputDlg->center->execute(); }

    std::shared_ptr<InputDlg> saved_;
    std::shared_ptr<ItemTemplate> sword;
};

TEST_F(GameScrTradeActionsTest, TheThirteenthItemIsRefusedAndStaysInTheBag) {
    // Slots 0 to 11 fill the offer. Slot 12 then holds the thirteenth item, which must be refused
    // with a message and stay the same object in the bag.
    for (int slot = 0; slot < 12; ++slot) offer(slot);
    EXPECT_EQ(offered(), 12);
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_FALSE(me->arrItemBag[11]);
    const auto thirteenth = me->arrItemBag[12];
    offer(12);
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    EXPECT_EQ(letters(dialogText()), letters(mResources::tradeItemsFull));
    EXPECT_EQ(GameCanvas::msgDlg->center->actionId, S::kDialogDoneAction);
    EXPECT_EQ(me->arrItemBag[12], thirteenth);
    EXPECT_EQ(offered(), 12);
    EXPECT_TRUE(capture->sent.empty());  // nothing is sent before the lock
}

TEST_F(GameScrTradeActionsTest, ALockedItemIsRefused) {
    // The lock is a property of the item itself, so the refusal comes although the offer is still
    // empty.
    me->arrItemBag[4]->locked = true;
    offer(4);
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    EXPECT_EQ(letters(dialogText()), letters(mResources::unlockedOnly));
    EXPECT_EQ(offered(), 0);
    EXPECT_TRUE(me->arrItemBag[4]);
}

TEST_F(GameScrTradeActionsTest, CoinsComeFromThePurseAndMoreThanHeldLeaveTheOfferUnchanged) {
    me->xu = 100;
    // One round of the coin input: open it, check that the dialog and its confirm action are the
    // right ones, type and confirm. An ASSERT failing in here leaves only the lambda, and the test
    // goes on.
    const auto ask = [&](const std::string& text) {
        screen->performAction(S::kTradeCoinsAction, {});
        ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::inputDlg);
        ASSERT_EQ(GameCanvas::inputDlg->center->actionId, S::kTradeCoinsInputAction);
        type(text);
        ok();
    };
    // One coin more than the 100 in the purse. The amount is refused as a whole and not cut down
    // to what is held.
    ask("101");
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    EXPECT_EQ(letters(dialogText()), letters(mResources::notEnoughCoinsToMove));
    EXPECT_EQ(GameCanvas::inputDlg->tfInput->text, "101");  // the input stays behind the message
    EXPECT_EQ(screen->tradeCoins, 0);
    EXPECT_EQ(me->xu, 100);
    // Clears the refusal away, so that the empty currentDialog expected in the loop is the result
    // of each input there.
    GameCanvas::closeDialog();
    // Zero, a negative amount, no text and no number each just close the input. None of them moves
    // coins, or the total below would not come to exactly 100.
    for (const char* closes : {"0", "-5", "", "x"}) {
        SCOPED_TRACE(closes);
        ask(closes);
        EXPECT_FALSE(GameCanvas::currentDialog);
    }
    // The spaces around the number are ignored. 40 leaves the purse with 60, and the next 60 adds
    // to the offer instead of replacing it: 100 offered, 0 held.
    ask(" 40 ");
    ask("60");  // added again before locking, up to the whole purse
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(screen->tradeCoins, 100);
    EXPECT_EQ(me->xu, 0);
    ask("1");  // an empty purse
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    EXPECT_EQ(screen->tradeCoins, 100);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(GameScrTradeActionsTest, TakingAnItemBackRestoresItToTheVerySlotItCameFrom) {
    const auto seventh = me->arrItemBag[7];
    // Bag slot 3 goes to offer slot 0 and bag slot 7 to offer slot 1, in the order of the calls.
    offer(3);
    offer(7);
    ASSERT_EQ(S::tradeOwnItems[1], seventh);
    // From here selectedIndex picks from the own offer, so 1 is the item that came from bag slot
    // 7.
    S::panelTab = 0;
    S::selectedIndex = 1;
    screen->performAction(S::kTradeGetOutAction, {});
    EXPECT_EQ(me->arrItemBag[7], seventh);
    EXPECT_EQ(seventh->listIndex, 7);
    // The offer is not closed up: slot 1 becomes empty and the first item keeps slot 0, which the
    // second half of the test selects.
    EXPECT_FALSE(S::tradeOwnItems[1]);
    EXPECT_TRUE(S::tradeOwnItems[0]);
    // The slot was filled meanwhile (a pick-up): the first free one takes it.
    const auto third = S::tradeOwnItems[0];
    // With slot 3 filled again and slot 7 given back, slots 0 to 13 are all taken, so the
    // returning item goes to slot 14 and its listIndex must follow.
    me->arrItemBag[3] = makeItem(sword, 3, 3);
    S::selectedIndex = 0;
    screen->performAction(S::kTradeGetOutAction, {});
    EXPECT_EQ(me->arrItemBag[14], third);
    EXPECT_EQ(third->listIndex, 14);
    EXPECT_EQ(offered(), 0);
}

TEST_F(GameScrTradeActionsTest, TheLockSendsTheCoinsAndBagIndexesAndTheLeftKeyBecomesAccept) {
    // The request is command 45, the coins in four bytes with the highest first, the number of
    // items, then one bag index per item. 1234 is 04 D2, 70000 is 01 11 70, and twelve items from
    // slot 5 on give 05 to 0D and then 00 to 02.
    const struct {
        int items, coins;
        const char* sent;
    } cases[] = {
        {0, 0, "45: 00 00 00 00 00"},
        {1, 1234, "45: 00 00 04 D2 01 05"},
        {12, 70000, "45: 00 01 11 70 0C 05 06 07 08 09 0A 0B 0C 0D 00 01 02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        screen->openUITrade();
        S::panelTab = 1;
        // Offered from bag slot 5 on, wrapping to slot 0.
        for (int i = 0; i < c.items; ++i) offer((5 + i) % 14);
        // The purse gets exactly the amount to be offered, so the input accepts it. With 0 coins
        // the input is skipped and four zero bytes are sent.
        me->xu = c.coins;
        if (c.coins > 0) {
            screen->performAction(S::kTradeCoinsAction, {});
            type(std::to_string(c.coins));
            ok();
        }
        // Anything sent while the trade was being prepared is dropped, so the comparison sees the
        // lock's request alone.
        capture->sent.clear();
        screen->performAction(S::kTradeLockAction, {});
        EXPECT_EQ(requests(*capture), c.sent);
        EXPECT_EQ(screen->tradeState, 1);
        EXPECT_EQ(screen->left, screen->cmdTradeAccept);
        // Give the bag back for the next case.
        screen->closePanels();
        // Closing a locked trade sends a cancel request, which must not show up in the next case.
        capture->sent.clear();
    }
}

// ---- the partner's side, fed as messages

class GameScrTradePartnerTest : public DispatchFixture {
protected:
    // Opens the trade as the server does, by a received message, on a desktop whose drawing goes
    // to a recording renderer. Language and row height are fixed because the tests compare painted
    // texts and cell positions.
    void SetUp() override {
        DispatchFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH, false);
        setUpDesktop(1, &renderer);
        recorder = std::make_unique<IconRecorder>(renderer);
        screen = GameScr::getInstance();
        screen->buildCommands();
        GameScr::listRowHeight = 28;
        receive(MessageBuilder(Cmd::In::TRADE_OPENED).utf("Lan").message());
        GameScr::panelTab = 0;
        GameScr::focusArea = 1;
        GameScr::selectedIndex = 0;
        ASSERT_TRUE(GameScr::isTradeOpen);
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
    }
    void TearDown() override {
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        // The recorder was built on the renderer, so it goes first. Then mGraphics must let go of
        // the renderer, which is a member and is destroyed with the fixture.
        recorder.reset();
        mGraphics::setRenderer(nullptr);
        DispatchFixture::TearDown();
    }
    // The partner's offer of n items (template 2, one piece each) and coins.
    static std::shared_ptr<Message> partnerOffer(int n, int coins) {
        // The layout is four bytes of coins, the item count, then for each item the template id, a
        // byte, a flag and the quantity. Receiving a whole offer also counts as the partner's
        // lock.
        MessageBuilder b(Cmd::In::TRADE_PARTNER_OFFER);
        b.i32(coins).byte(n);
        for (int i = 0; i < n; ++i) b.i16(2).byte(0).boolean(false).i16(1);
        return b.message();
    }
    // The texts of the trade body painted now.
    std::vector<std::string> bodyTexts() {
        // Drops the earlier calls, so the list holds the texts of this single paint and nothing
        // from a previous state.
        renderer.clear();
        mGraphics g;
        screen->paintTradePanel(g);
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(RecordingRenderer::Op::DrawText)) out.push_back(c.text);
        return out;
    }
    // Paints anew on each call, so the answer fits the clock and the trade state at that moment.
    bool bodyShows(const std::string& t) {
        const auto all = bodyTexts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    static std::string countdown(int s) {
        return mResources::waitShort + " " + std::to_string(s) + " " + mResources::secondWord;
    }
    // Accept can be reached through the menu and through the left soft key. Both are rebuilt from
    // the current state and must agree, and the common answer is returned.
    bool acceptOffered() {
        screen->openTradeMenu();
        const auto ids = menuIds();
        // Only hides the menu. Its commands stay, which lets a test read menuIds() after calling
        // this method.
        GameCanvas::menu->isShowing = false;
        screen->setPanelSoftKeys();
        const bool key = screen->left == screen->cmdTradeAccept;
        const bool entry = std::find(ids.begin(), ids.end(), GameScr::kTradeAcceptAction) != ids.end();
        EXPECT_EQ(key, entry);
        return entry;
    }

    // Declared before the recorder that uses it, so it is constructed first and destroyed last.
    RecordingRenderer renderer{480, 320};
    std::unique_ptr<IconRecorder> recorder;
    std::shared_ptr<GameScr> screen;
};

TEST_F(GameScrTradePartnerTest, AcceptComesFiveSecondsAfterBothLockedAndChoosingOffersOnlyTheLock) {
    // Before the own lock the menu offers taking an item back and locking, but not accepting, and
    // the left key is the lock.
    screen->openTradeMenu();
    EXPECT_EQ(menuIds(), (std::vector<int>{GameScr::kTradeGetOutAction, GameScr::kTradeLockAction}));
    GameCanvas::menu->isShowing = false;
    screen->setPanelSoftKeys();
    EXPECT_EQ(screen->left, screen->cmdTradeLock);

    clock.advance(200);
    screen->lockTrade();
    EXPECT_FALSE(acceptOffered());  // the partner has not locked
    clock.advance(300);
    receive(partnerOffer(1, 0));  // the same second
    // The accept time is kept in whole seconds: the second in which the later lock fell, plus 5.
    // Both locks fall in one second here, at 200 ms and 500 ms.
    EXPECT_EQ(screen->tradeAcceptTime, platform::wallClockMs() / 1000 + 5);
    // Counted from the start, 200 + 300 + 4400 = 4900 ms is still within the fifth second. Another
    // 100 ms reaches second 5, and accept appears in the menu and on the left key together.
    clock.advance(4400);  // 4.9 s after the partner's lock
    EXPECT_FALSE(acceptOffered());
    clock.advance(100);
    EXPECT_TRUE(acceptOffered());
    EXPECT_EQ(menuIds(), (std::vector<int>{GameScr::kTradeGetOutAction, GameScr::kTradeAcceptAction}));
}

TEST_F(GameScrTradePartnerTest, TheCountdownStartsAtFiveAndShowsOnlyWhileBothSidesAreLocked) {
    EXPECT_TRUE(bodyShows(mResources::goToInventoryToChoose));
    // The reverse order of locks. The partner's lock alone starts no countdown, and it is the own
    // lock 400 ms later that sets the time.
    receive(partnerOffer(2, 500));  // the partner locks first
    EXPECT_FALSE(bodyShows(countdown(5)));
    clock.advance(400);
    screen->lockTrade();
    // One paint serves both checks: the countdown has taken the place of the hint to choose items,
    // and the two are not shown together.
    const auto texts = bodyTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), countdown(5)), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), mResources::goToInventoryToChoose), texts.end());
    // Two of the five seconds have passed, so 3 is shown.
    clock.advance(2000);
    EXPECT_TRUE(bodyShows(countdown(3)));
    // The partner's acceptance moves the partner's state from 1 to 2 and ends the countdown,
    // although three seconds were left. All five values are tried, since any of them would be
    // wrong now.
    receive(MessageBuilder(Cmd::In::TRADE_PARTNER_ACCEPTED).message());
    EXPECT_EQ(screen->tradePartnerState, 2);
    for (int s = 1; s <= 5; ++s) EXPECT_FALSE(bodyShows(countdown(s))) << s;
}

TEST_F(GameScrTradePartnerTest, AfterTheCountdownNoBottomLineRemains) {
    screen->lockTrade();
    receive(partnerOffer(0, 0));
    // Four seconds after both locks the line shows 1. A second later it would be 0, and then
    // neither the countdown nor the hint to choose items may be painted.
    clock.advance(4000);
    EXPECT_TRUE(bodyShows(countdown(1)));
    clock.advance(1000);
    const auto texts = bodyTexts();
    for (const auto& t : texts) {
        // Searching for the words before the number catches a countdown with whatever value,
        // including 0 or a negative one.
        EXPECT_EQ(t.find(mResources::waitShort + " "), std::string::npos) << t;
        EXPECT_NE(t, mResources::goToInventoryToChoose);
    }
}

TEST_F(GameScrTradePartnerTest, TwelvePartnerItemsFillTheRightGrid) {
    recorder->icon(ItemTemplates::get(2)->iconId);
    receive(partnerOffer(12, 7));
    // An empty guard log means that the whole message was read without an error.
    EXPECT_TRUE(guardLines().empty());
    ASSERT_EQ(GameScr::tradePartnerItems.size(), 12u);
    for (const auto& it : GameScr::tradePartnerItems) EXPECT_TRUE(it);
    bodyTexts();
    const int r = GameScr::listRowHeight;
    // The grid's upper left corner: three cells of width r, ending 2 pixels short of the popup's
    // right edge and starting 45 pixels below its top.
    const int x0 = GameScr::popupX + GameScr::popupWidth - 3 * r - 2, y0 = GameScr::popupY + 45;
    std::vector<std::pair<int, int>> cells, expected;
    // The centre of an icon, taken from the corner and divided by the cell size, gives its column
    // and row. Using the centre makes the result independent of the icon's exact size.
    for (const auto& d : recorder->drawn())
        if (d.id == ItemTemplates::get(2)->iconId) cells.emplace_back((d.centreX() - x0) / r, (d.centreY() - y0) / r);
    // Three to a row from the left: item 7, for example, belongs in column 1 of row 2. The drawing
    // order has to match as well.
    for (int k = 0; k < 12; ++k) expected.emplace_back(k % 3, k / 3);
    EXPECT_EQ(cells, expected);
}

TEST_F(GameScrTradePartnerTest, AMalformedOfferChangesNothingAndAWholeOneIsShown) {
    // Three entries announced, the third cut short before its quantity.
    MessageBuilder cut(Cmd::In::TRADE_PARTNER_OFFER);
    // 900 coins and two whole entries come before the cut, so a handler that applied values while
    // reading would leave traces of them.
    cut.i32(900).byte(3);
    for (int i = 0; i < 2; ++i) cut.i16(2).byte(0).boolean(false).i16(1);
    cut.i16(2).byte(0).boolean(false);
    const auto filled = [] {
        return std::count_if(GameScr::tradePartnerItems.begin(), GameScr::tradePartnerItems.end(),
                             [](const auto& it) { return it != nullptr; });
    };
    // The message breaks off in the third entry. The handler has to read all of it before it
    // stores anything: no lock, no coins, no items, and one line in the guard log.
    receive(cut.message());
    EXPECT_EQ(screen->tradePartnerState, 0);  // not shown as locked
    EXPECT_EQ(screen->tradePartnerCoins, 0);
    EXPECT_EQ(filled(), 0);
    EXPECT_EQ(guardLines().size(), 1u);

    // A whole offer is shown first, so the second cut message has something to spoil: 500 coins
    // must not become 900.
    receive(partnerOffer(2, 500));
    receive(cut.message());  // the offer shown stays as it was
    EXPECT_EQ(screen->tradePartnerState, 1);
    EXPECT_EQ(screen->tradePartnerCoins, 500);
    EXPECT_EQ(filled(), 2);
}

TEST_F(GameScrTradePartnerTest, ClosingWhileLockedGivesCoinsAndItemsBackAndCancelsOnce) {
    const auto me = Char::myChar();
    me->arrItemBag.assign(20, nullptr);
    for (int slot : {3, 8}) {
        me->arrItemBag[static_cast<size_t>(slot)] = std::make_shared<Item>();
        me->arrItemBag[static_cast<size_t>(slot)]->template_ = ItemTemplates::get(1);
        me->arrItemBag[static_cast<size_t>(slot)]->listIndex = slot;
    }
    // Copies the pointers and not the items, so the comparison at the end demands the same objects
    // in the same slots.
    const auto bagBefore = me->arrItemBag;
    me->xu = 900;
    GameScr::panelTab = 1;
    // Offered in the opposite order to the bag, so putting the items back has to follow their own
    // slots and not the order of the offer.
    for (int slot : {8, 3}) {
        GameScr::selectedIndex = slot;
        screen->offerTradeItem();
    }
    // The purse and the offer together still make the 900 held before: 650 + 250. Closing must add
    // the two up again.
    screen->tradeCoins = 250;  // as the coin input leaves them
    me->xu = 650;
    screen->lockTrade();
    receive(partnerOffer(3, 100));
    EXPECT_FALSE(me->arrItemBag[3]);
    // Removes the lock's request from the record, so the list below shows that closing sends the
    // cancel once and nothing else.
    capture->sent.clear();

    screen->closePanels();
    EXPECT_EQ(me->xu, 900);
    EXPECT_EQ(me->arrItemBag, bagBefore);
    EXPECT_EQ(capture->commands(), std::vector<int>{Cmd::TRADE_CANCEL});
    EXPECT_FALSE(GameScr::isTradeOpen);
    for (const auto& it : GameScr::tradePartnerItems) EXPECT_FALSE(it);
}

}  // namespace
