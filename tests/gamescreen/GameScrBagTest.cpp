// The bag item actions, the item-information keys and selling to a shop: the dialogs and menus
// they open and the requests they send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/GameCanvas.h"
#include "support/PanelFixture.h"
#include "ui/Command.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

using S = GameScr;

// The text without its blanks, so that wrapping does not matter.
std::string letters(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}
// Joins the wrapped lines of the message dialog with the blanks dropped. Compare it with letters()
// of the expected text, and the place where the dialog broke its lines makes no difference.
std::string dialogLetters() {
    std::string out;
    for (const auto& l : GameCanvas::msgDlg->lines) out += letters(l);
    return out;
}

// Every test starts with slot 4 selected in an empty bag, focus area 1, tab 0, and a player of
// level 10 and gender 1. Slot 4 is also the slot put() fills, which is why most expected requests
// carry the byte 04.
class GameScrBagTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The two dialogs are globals that outlive a test, so the old ones are kept here before
        // being replaced and are put back in TearDown.
        saved_ = {GameCanvas::inputDlg, GameCanvas::input2Dlg};
        GameCanvas::inputDlg = std::make_shared<InputDlg>();
        GameCanvas::input2Dlg = std::make_shared<Input2Dlg>();
        screen->buildCommands();  // captioned in the fixture's language
        // put() writes to index 4 directly, so the bag must have its slots before a test fills
        // one.
        me->arrItemBag.assign(30, nullptr);
        me->level = 10;
        me->gender = 1;
        S::selectedIndex = 4;
        S::panelTab = 0;
        S::focusArea = 1;
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
    }
    void TearDown() override {
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        GameCanvas::inputDlg = saved_.first;
        GameCanvas::input2Dlg = saved_.second;
        PanelFixture::TearDown();
    }
    std::pair<std::shared_ptr<InputDlg>, std::shared_ptr<Input2Dlg>> saved_;
    // A bag item at slot 4 of the template, type and stack.
    std::shared_ptr<Item> put(short templateId, sbyte type, int quantity = 1, bool locked = false) {
        auto it = std::make_shared<Item>();
        it->template_ = std::make_shared<ItemTemplate>(templateId, type);
        // Gender 2 passes for the player's gender 1, so an item from put() is not refused on that
        // ground; the refusal test sets 0 instead.
        it->template_->gender = 2;
        it->quantity = quantity;
        it->locked = locked;
        // Requests can take their index from the item rather than from the selected slot, so the
        // two agree here unless a test changes one on purpose.
        it->listIndex = 4;
        it->listKind = 3;
        me->arrItemBag[4] = it;
        return it;
    }
    static std::vector<int> menuIds() {
        std::vector<int> ids;
        // An empty entry becomes -1, so a gap in the menu shows up in the comparison instead of
        // crashing the test.
        for (const auto& c : GameCanvas::menu->commands) ids.push_back(c ? c->actionId : -1);
        return ids;
    }
    static void choose(int entry) {
        // Several entries may share one action id, so the id alone does not tell which was picked.
        // The selection is therefore set before the command runs.
        GameCanvas::menu->selected = entry;
        GameCanvas::menu->commands.get(entry)->execute();
    }
    static void type(const std::string& text) { GameCanvas::inputDlg->tfInput->setText(text); }
};

TEST_F(GameScrBagTest, GreetingItemOpensTheTwoFieldDialogEvenWhenLocked) {
    for (const auto& [templateId, action] :
         {std::pair{514, GameCanvas::kGreetingAction}, std::pair{515, GameCanvas::kGreetingKind1Action}}) {
        SCOPED_TRACE(templateId);
        // The item is locked to show that the lock does not keep the dialog from opening.
        put(static_cast<short>(templateId), 20, 1, true);
        screen->performAction(S::kUseAction, {});
        ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::input2Dlg);
        ASSERT_TRUE(GameCanvas::input2Dlg->center);
        EXPECT_EQ(GameCanvas::input2Dlg->center->actionId, action);
        EXPECT_EQ(GameCanvas::input2Dlg->left->actionId, GameCanvas::kCloseAction);
        EXPECT_TRUE(capture->sent.empty());
        // Without this the second round would find the first round's dialog still open, and its
        // check could pass for nothing.
        GameCanvas::closeDialog();
    }
}

TEST_F(GameScrBagTest, TeleportItemMenusSendTheDestinationByte) {
    const auto item = put(35, 20);
    // The index 6 differs from the selected slot 4, so the 06 in the requests below proves that it
    // comes from the item.
    item->listIndex = 6;
    screen->performAction(S::kUseAction, {});
    ASSERT_EQ(menuIds(), (std::vector<int>{S::kServerItemMenuAction, S::kServerItemMenuAction,
                                           S::kServerItemMenuAction, S::kVillageMenuAction, S::kZoneTeleportAction}));
    // The first three entries send their own position as the destination, 00 to 02, after the
    // item's index.
    for (int i = 0; i < 3; ++i) choose(i);
    EXPECT_EQ(requests(*capture), "12: 06 00 | 12: 06 01 | 12: 06 02");
    capture->sent.clear();
    choose(3);  // "Village"
    GameCanvas::menu->isShowing = false;
    screen->performAction(S::kVillageMenuAction, item);
    ASSERT_EQ(menuIds(), std::vector<int>(7, S::kVillageEntryAction));
    EXPECT_EQ(GameCanvas::menu->commands.get(0)->caption, mResources::placeTable[3][1]);
    // The village destinations go on after those three: entry i sends 3 + i, so entry 0 gives 03
    // and entry 6 gives 09.
    for (int i = 0; i < 7; ++i) choose(i);
    EXPECT_EQ(requests(*capture), "12: 06 03 | 12: 06 04 | 12: 06 05 | 12: 06 06 | 12: 06 07 | 12: 06 08 | 12: 06 09");
}

TEST_F(GameScrBagTest, UnlockedEquipmentAsksFirstAndLockedIsUsedAtOnce) {
    put(50, 3, 1, false);
    screen->performAction(S::kUseAction, {});
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    ASSERT_TRUE(GameCanvas::msgDlg->left);
    EXPECT_EQ(GameCanvas::msgDlg->left->actionId, S::kUseConfirmedAction);
    EXPECT_TRUE(capture->sent.empty());
    // The left key sends the request that was held back and also closes the question.
    GameCanvas::msgDlg->left->execute();
    EXPECT_EQ(requests(*capture), "11: 04");
    EXPECT_FALSE(GameCanvas::currentDialog);

    capture->sent.clear();
    put(50, 3, 1, true);
    screen->performAction(S::kUseAction, {});
    EXPECT_EQ(requests(*capture), "11: 04");
    EXPECT_FALSE(GameCanvas::currentDialog);
}

TEST_F(GameScrBagTest, WrongGenderOrLevelOnlyExplains) {
    // The item is locked because an unlocked one opens the same message dialog to ask for
    // confirmation, which could be mistaken for the refusal.
    auto item = put(50, 3, 1, true);
    item->template_->gender = 0;
    screen->performAction(S::kUseAction, {});
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    GameCanvas::closeDialog();
    // The gender now fits, so only the level, 11 against the player's 10, can be the cause of the
    // second message.
    item->template_->gender = 1;
    item->template_->level = 11;
    screen->performAction(S::kUseAction, {});
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    EXPECT_TRUE(capture->sent.empty());
    me->arrItemBag[4] = nullptr;  // an empty slot: nothing at all
    GameCanvas::closeDialog();
    screen->performAction(S::kUseAction, {});
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(GameScrBagTest, SellAndSellAllSendWithoutAQuestion) {
    put(300, 20, 7);
    screen->performAction(S::kSellManyAction, {});
    EXPECT_EQ(menuIds(), (std::vector<int>{S::kSellOneEntryAction, S::kSellMoreAction, S::kSellAllAction}));
    screen->performAction(S::kSellOneEntryAction, {});
    screen->performAction(S::kSellAllAction, {});
    // Selling one sends just the slot. Selling all adds the quantity as two bytes, high byte
    // first, so a stack of 7 ends in 00 07.
    EXPECT_EQ(requests(*capture), "14: 04 | 14: 04 00 07");
}

TEST_F(GameScrBagTest, SellQuantityInputChecksTheTypedNumber) {
    const auto item = put(300, 20, 3);
    // An ASSERT inside a lambda leaves only the lambda, so a failure here is recorded but the test
    // body carries on.
    const auto ask = [&] {
        screen->performAction(S::kSellMoreAction, {});
        ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::inputDlg);
        ASSERT_EQ(GameCanvas::inputDlg->center->actionId, S::kSellQuantityInputAction);
    };
    // Above the stack: the message over the input, which keeps its number and key.
    ask();
    // The blanks around the number are ignored when it is read: this counts as 4, one more than
    // the stack of 3, while the field keeps the text as typed.
    type(" 4 ");
    GameCanvas::inputDlg->center->execute();
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    EXPECT_EQ(dialogLetters(), letters(mResources::notEnoughGoldToSell));
    EXPECT_FALSE(GameCanvas::msgDlg->left);  // no sale offered
    EXPECT_EQ(GameCanvas::inputDlg->tfInput->text, " 4 ");
    EXPECT_EQ(GameCanvas::inputDlg->center->actionId, S::kSellQuantityInputAction);
    GameCanvas::closeDialog();
    // Zero, a negative number and text that is no number close the input without a message, so
    // each round has to open it anew.
    for (const char* bad : {"0", "-5", "ab"}) {
        SCOPED_TRACE(bad);
        ask();
        type(bad);
        GameCanvas::inputDlg->center->execute();
        EXPECT_FALSE(GameCanvas::currentDialog);
    }
    ask();
    type("");  // nothing typed: the input stays
    GameCanvas::inputDlg->center->execute();
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::inputDlg);
    // Nothing has cleared the capture so far, so this covers every refused entry above.
    EXPECT_TRUE(capture->sent.empty());
    // The whole stack is allowed: the question, then the sale.
    type("3");
    // The input is still open after the empty entry, so the new number is confirmed without asking
    // again.
    GameCanvas::inputDlg->center->execute();
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    EXPECT_EQ(GameCanvas::msgDlg->left->actionId, S::kSellQuantityConfirmedAction);
    GameCanvas::msgDlg->left->execute();
    EXPECT_EQ(requests(*capture), "14: 04 00 03");
}

TEST_F(GameScrBagTest, SplitSendsOnlyAnAmountInsideTheStack) {
    put(300, 20, 5);
    // With a stack of 5 the accepted amounts are 1 to 4. The whole stack is refused, unlike in
    // selling, where it is allowed.
    for (const auto& [typed, sent] : std::vector<std::pair<std::string, bool>>{
             {"0", false}, {"1", true}, {" 4", true}, {"5", false}, {"9", false}, {"-2", false}, {"x", false}}) {
        SCOPED_TRACE(typed);
        capture->sent.clear();
        screen->performAction(S::kSplitAction, {});
        ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::inputDlg);
        type(typed);
        GameCanvas::inputDlg->center->execute();
        EXPECT_EQ(!capture->sent.empty(), sent);
        if (sent) {
            EXPECT_EQ(capture->sent[0]->command, -28);
        }
        // A refused amount may leave a dialog behind, so each round ends with none open.
        GameCanvas::closeDialog();
    }
    put(300, 20, 1);  // a single piece offers no split
    screen->performAction(S::kSplitAction, {});
    EXPECT_FALSE(GameCanvas::currentDialog);
}

TEST_F(GameScrBagTest, LargeScreenBagViewOffersUseThatUsesThatItemOnce) {
    GameCanvas::isLargeScreen = true;
    S::charPanelOpen = true;
    put(300, 20);
    me->arrItemBag[4]->expiryTime = -1;  // its details are here: opening asks for nothing
    for (int area : {0, 1, 2}) {
        SCOPED_TRACE(area);
        // The information opens only while the grid has the focus, so area 1 is set again before
        // each opening.
        S::focusArea = 1;
        capture->sent.clear();
        screen->performAction(S::kViewBagItemAction, {});
        ASSERT_TRUE(screen->left);
        EXPECT_EQ(screen->left->actionId, S::kItemInfoLeftAction);
        EXPECT_EQ(screen->left->caption, mResources::use);
        EXPECT_EQ(screen->infoItem, me->arrItemBag[4]);
        // The focus moves after the opening, to show that the key stays bound to the item shown
        // and not to the focused area.
        S::focusArea = area;
        // The test holds the command itself, so it can press the same key twice even if the screen
        // sets another one meanwhile.
        const auto key = screen->left;
        key->execute();
        EXPECT_EQ(requests(*capture), "11: 04");
        key->execute();  // the kept key has been used
        EXPECT_EQ(requests(*capture), "11: 04");
    }
}

TEST_F(GameScrBagTest, BagViewOnlyFromTheGrid) {
    put(300, 20);
    // Outside the grid the action does nothing, even though slot 4 is selected and filled.
    S::focusArea = 0;
    screen->performAction(S::kViewBagItemAction, {});
    EXPECT_FALSE(S::isItemInfoOpen);
    S::focusArea = 1;
    screen->performAction(S::kViewBagItemAction, {});
    EXPECT_TRUE(S::isItemInfoOpen);
    EXPECT_EQ(screen->infoItem, me->arrItemBag[4]);
}

TEST_F(GameScrBagTest, ClosingTheInformationInAShopSetsItsKeysAgain) {
    watched->runsPanelKeys = true;
    S::isHatShopOpen = true;
    S::panelTab = 1;
    put(300, 20, 2);
    me->arrItemBag[4]->expiryTime = -1;
    GameCanvas::isLargeScreen = true;
    screen->showItemInfoWithCommands(3, me->arrItemBag[4], screen->cmdUse, nullptr);
    ASSERT_EQ(screen->left->actionId, S::kItemInfoLeftAction);
    // The right key is emptied so that finding one later proves that closing the information set
    // the shop's keys again.
    screen->right = nullptr;
    // Running the key replaces the screen's left command, so a separate reference is kept.
    const auto key = screen->left;
    key->execute();
    EXPECT_EQ(requests(*capture), "11: 04");  // the Use it was given, not the shop's key
    EXPECT_EQ(screen->left->actionId, S::kSellManyAction);
    ASSERT_TRUE(screen->right);
    EXPECT_EQ(screen->right->actionId, S::kCloseAction);
    // Without touch the popup goes; on a wide touch layout it stays beside the panel.
    GameCanvas::isLargeScreen = false;  // else the bag item's information opens again
    for (const bool touch : {false, true}) {
        GameCanvas::isTouch = touch;
        // The flag is set by hand, so each round tests only the closing.
        S::isItemInfoOpen = true;
        screen->performAction(S::kCloseItemInfoAction, {});
        // The expected value is worked out from the current canvas width: the popup stays only
        // with touch and a width of at least 320.
        EXPECT_EQ(S::isItemInfoOpen, touch && GameCanvas::w >= 320) << touch;
    }
}

}  // namespace
