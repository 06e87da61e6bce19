/*
 * Feeds action ids and their objects to canvas->perform and checks two results: the message that
 * reaches the session, and the dialog, menu or screen left behind. Plain answers are PerformCase
 * rows that run() plays in turn: it records the expected message through the same Service, lets
 * prepare() open a known dialog, performs the action and hands the row to checkAfter(). Actions
 * that open a further dialog, menu or screen have tests of their own. The tests work on shared
 * state (GameCanvas, Char, GameScr and the one Service), so SetUp puts known values there before
 * each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/CanvasFixture.h"
#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/RequestCapture.h"
#include "ui/Command.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/LanguageScr.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"

namespace {

using ItemList = std::vector<std::shared_ptr<Item>>;

// What the message dialog shows after an action.
enum class After { Closed, Dropped, Unchanged, Ok, Waiting };

// One action: the field texts it reads, its object, the request it must send (as the request
// sender's own call with the expected arguments; none: nothing is sent) and the dialog after it.
struct PerformCase {
    // Goes into SCOPED_TRACE, so a failed check inside run() or checkAfter() names the row it
    // belongs to.
    const char* name;
    int id;
    // The object's type depends on the action: the rows pass an int, a text, a list of texts, a
    // Char or a list of items, and {} where the action takes its input from elsewhere.
    ActionObject p;
    std::string field;                      // the one-field dialog's text
    std::string field1 = "", field2 = "";   // the two-field dialog's texts
    std::function<void(Service&)> request;  // null: nothing is sent
    // A row that stops after its request expects the dialog to be closed with its settings reset;
    // any other outcome has to be written out.
    After after = After::Closed;
    std::string okText = "";  // After::Ok: the text shown
};

// Fixture that gives the actions known inputs and catches what they send. The values chosen in
// SetUp are the ones the expected requests and the limits in the tables are built on, so changing
// one means changing the rows that use it.
class PerformTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH);
        GameCanvas::inputDlg = std::make_shared<InputDlg>();
        GameCanvas::input2Dlg = std::make_shared<Input2Dlg>();
        GameCanvas::selectServerScr = std::make_shared<SelectServerScr>();
        // Service is one object shared by the tests, and some tests leave a different session in
        // it; this assignment makes messages land in this test's capture again.
        service.session = capture;
        auto me = Char::myChar();
        // Sets the limit for the contribution rows: "500" is sent as a request, while "501" is
        // refused.
        me->xu = 500;
        me->arrItemBag = ItemArray(10);
        // Slot 3 is the one filled slot of ten. That gives the split rows their cases: 9 of 10 is
        // accepted, the whole 10 is refused, slot 5 is empty and slot 99 lies past the bag.
        me->arrItemBag[3] = std::make_shared<Item>();
        me->arrItemBag[3]->quantity = 10;
        npc = std::make_shared<Npc>();
        npc->template_ = std::make_shared<NpcTemplate>();
        // The NPC requests must carry this id, as in requestNpcMenuAction(0, 28, 2, 0).
        npc->template_->npcTemplateId = 28;
        me->npcFocus = npc;
        // The menu choice and the lucky draw byte differ from zero and from each other, so a
        // request that took the wrong one, or neither, would not match the expected bytes.
        GameCanvas::menu->selected = 2;
        GameScr::luckyDrawByte = 3;
    }

    // The canvas with a question open and its fields at their limits, as before each answer.
    void prepare(const PerformCase& c) {
        // The close comes first, because the dialog, flag and field limit set below are the marks
        // that checkAfter() looks for; closing later would disturb them.
        GameCanvas::closeDialog();
        GameCanvas::msgDlg->setup("before", nullptr, nullptr, nullptr);
        GameCanvas::msgDlg->show();
        // This flag and the limit of 6 below are the marks that tell a full close from a mere drop
        // of the dialog: the first resets both, the second leaves both as they are.
        GameCanvas::msgDlg->closeOnInfo = true;
        GameCanvas::inputDlg->tfInput->setText(c.field);
        // The limit follows the text, which can be longer than the limit, as in the row that
        // enters the seven digits "1234567".
        GameCanvas::inputDlg->tfInput->maxLength = 6;
        GameCanvas::input2Dlg->tf1->setText(c.field1);
        GameCanvas::input2Dlg->tf2->setText(c.field2);
        // Cleared last, so that what is counted afterwards comes from the action alone and not
        // from an earlier row.
        capture->sent.clear();
    }

    // Plays each row against the same canvas. Expected bytes are not written by hand: the row's
    // request function calls the real sender into a separate session, and the action's message
    // must match that one. This shows that the action picks the right request and arguments, not
    // that the sender's own format is right.
    void run(const std::vector<PerformCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Stays null when the row has no request function, and then the action must send
            // nothing.
            std::shared_ptr<Message> expected;
            if (c.request) {
                auto reference = std::make_shared<CapturingSession>();
                // The session is swapped for the length of one call. It has to be capture again
                // before perform() runs, or the action's message would land in the reference and
                // capture would stay empty.
                service.session = reference;
                c.request(service);
                service.session = capture;
                // A failed ASSERT leaves run() at once, so the remaining rows of the table are not
                // played; a failed EXPECT lets them go on.
                ASSERT_EQ(reference->sent.size(), 1u);
                expected = reference->sent[0];
            }
            prepare(c);
            // The same canvas serves the whole table, which is why prepare() has to come before
            // each call.
            canvas->perform(c.id, c.p);
            if (expected) {
                ASSERT_EQ(capture->sent.size(), 1u);
                EXPECT_EQ(capture->sent[0]->command, expected->command);
                // Compared as hex text so that a mismatch prints as bytes one can read.
                EXPECT_EQ(hex(capture->sent[0]->getData()), hex(expected->getData()));
            } else {
                EXPECT_TRUE(capture->sent.empty());
            }
            checkAfter(c);
        }
    }

    // Compares the dialog state with the marks prepare() left. The ASSERT checks return from this
    // function only, so run() goes on with the next row.
    void checkAfter(const PerformCase& c) {
        const auto& d = GameCanvas::msgDlg;
        // currentDialog is compared as a Dialog pointer, so the message dialog is cast to that
        // base once for the cases below.
        const auto msg = std::static_pointer_cast<Dialog>(d);
        switch (c.after) {
            case After::Closed:
                // No dialog is open in this case or in the next; the flag and the field limit tell
                // them apart. Here the flag has gone from true to false and the limit from 6 to
                // 500.
                EXPECT_FALSE(GameCanvas::currentDialog);
                EXPECT_FALSE(d->closeOnInfo);
                EXPECT_EQ(GameCanvas::inputDlg->tfInput->maxLength, 500);
                break;
            case After::Dropped:
                EXPECT_FALSE(GameCanvas::currentDialog);
                EXPECT_TRUE(d->closeOnInfo) << "a drop keeps the flags";
                EXPECT_EQ(GameCanvas::inputDlg->tfInput->maxLength, 6);
                break;
            case After::Unchanged:
                EXPECT_EQ(GameCanvas::currentDialog, msg);
                // The pointer alone would not do: an action could reuse the same dialog with a new
                // text. Finding "before" still there shows that it was not set up again.
                EXPECT_EQ(d->lines, std::vector<std::string>{"before"});
                break;
            case After::Waiting:
                // The dialog must be the open one before its lines mean anything, since msgDlg
                // keeps its text while it is not shown.
                ASSERT_EQ(GameCanvas::currentDialog, msg);
                EXPECT_EQ(d->lines, std::vector<std::string>{mResources::pleaseWait});
                break;
            case After::Ok:
                ASSERT_EQ(GameCanvas::currentDialog, msg);
                EXPECT_EQ(d->lines, std::vector<std::string>{c.okText});
                // The button is checked for null first because the next line reads through it.
                ASSERT_TRUE(d->center);
                EXPECT_EQ(d->center->actionId, GameCanvas::kCloseAction);
                break;
        }
    }

    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    // A reference to the shared instance, so a session assigned through it stays in place after
    // the test ends, until the next SetUp replaces it.
    Service& service = Service::getInstance();
    std::shared_ptr<Npc> npc;
};

// Makes the object for duel, arena and clan challenge answers. Their requests carry just the
// character's id, so no other field is filled: charWithId(9) must lead to acceptDuel(9).
std::shared_ptr<Char> charWithId(int id) {
    auto c = std::make_shared<Char>();
    c->charId = id;
    return c;
}

// Two items that differ in listIndex alone, 4 and 7. The slots are neither adjacent nor equal to
// the positions 0 and 1 in the list, so sending positions instead of slots would show.
std::shared_ptr<ItemList> stones() {
    auto list = std::make_shared<ItemList>();
    for (int slot : {4, 7}) {
        auto it = std::make_shared<Item>();
        it->listIndex = slot;
        list->push_back(it);
    }
    return list;
}

}  // namespace

// Each row names the action, its object, the three field texts, the expected request and, where it
// is not a plain close, the dialog afterwards. The NPC rows show how the numbers travel: the
// sub-entry action gets 1 as its object and finds 2 selected in the menu, so it sends entry 1 and
// sub-entry 2, while a direct entry sends the selected 2 as the entry and 0 as the sub-entry.
TEST_F(PerformTest, AnswersThatSendOneRequest) {
    // Used both as the action's object and, by reference, inside the expected request; it has to
    // outlive run(), which calls those functions.
    const auto list = stones();
    // The code rows with spaces around the digits expect the bare number, so " 123456 " must be
    // sent as 123456. The split row combines both inputs: the object "3" is the bag slot and the
    // field "9" is the amount.
    run({
        {"greeting 514", GameCanvas::kGreetingAction, {}, "", "Ann", "Chúc mừng", [](Service& s) { s.sendGreeting("Ann", "Chúc mừng", 0); }},
        {"greeting 515", GameCanvas::kGreetingKind1Action, {}, "", "Ann", "Hi", [](Service& s) { s.sendGreeting("Ann", "Hi", 1); }},
        {"lucky draw", GameCanvas::kLuckyDrawAction, {}, "77", "", "", [](Service& s) { s.sendLuckyDrawInput(100, "77", 3); }},
        {"party yes", GameCanvas::kAcceptPartyAction, 77, "", "", "", [](Service& s) { s.acceptPartyInvite(77); }},
        {"party no", GameCanvas::kRefusePartyAction, 77, "", "", "", [](Service& s) { s.refusePartyInvite(77); }},
        {"join party yes", GameCanvas::kAcceptJoinPartyAction, "Lan", "", "", "", [](Service& s) { s.acceptJoinParty("Lan"); }},
        {"question answer", GameCanvas::kAnswerQuestionAction, 1, "", "", "", [](Service& s) { s.answerServerQuestion(1); }},
        {"question other", GameCanvas::kDeclineQuestionAction, {}, "", "", "", [](Service& s) { s.answerServerQuestion(0); }, After::Dropped},
        {"trade yes", GameCanvas::kAcceptTradeAction, 5, "", "", "", [](Service& s) { s.acceptTrade(5); }},
        {"refuse", GameCanvas::kRefuseAction, {}, "", "", "", [](Service& s) { s.sendRefuse(); }},
        {"duel yes", GameCanvas::kAcceptDuelAction, charWithId(9), "", "", "", [](Service& s) { s.acceptDuel(9); }},
        {"refine", GameCanvas::kRefineStonesAction, list, "", "", "", [&](Service& s) { s.requestRefineStones(*list); }, After::Waiting},
        {"refine any coin", GameCanvas::kRefineStonesAnyCoinAction, list, "", "", "", [&](Service& s) { s.requestRefineStonesAnyCoin(*list); },
         After::Waiting},
        {"top-up card", GameCanvas::kTopUpCardAction, {}, "", "S1", "C2", [](Service& s) { s.sendTopUpCard("S1", "C2"); }},
        {"npc menu", GameCanvas::kNpcMenuAction, {}, "", "", "", [](Service& s) { s.requestNpcMenuAction(0, 28, 2, 0); }, After::Unchanged},
        {"text input", GameCanvas::kInputTextAction, 12, "hi", "", "", [](Service& s) { s.sendInputText(12, "hi"); }},
        {"server menu", GameCanvas::kServerMenuAction, 4, "", "", "", [](Service& s) { s.sendServerMenuChoice(4); }, After::Unchanged},
        {"npc entry, one text", GameCanvas::kNpcEntryAction, std::vector<std::string>{"a"}, "", "", "",
         [](Service& s) { s.requestNpcMenuAction(0, 28, 2, 0); }, After::Unchanged},
        {"npc sub-entry", GameCanvas::kNpcSubEntryAction, 1, "", "", "", [](Service& s) { s.requestNpcMenuAction(0, 28, 1, 2); }, After::Unchanged},
        {"npc entry", GameCanvas::kNpcEntryChosenAction, {}, "", "", "", [](Service& s) { s.requestNpcMenuAction(0, 28, 2, 0); }, After::Unchanged},
        {"clan invite yes", GameCanvas::kAcceptClanInviteAction, 6, "", "", "", [](Service& s) { s.acceptClanInvite(6); }},
        {"clan join yes", GameCanvas::kAcceptJoinClanAction, 6, "", "", "", [](Service& s) { s.acceptJoinClan(6); }},
        {"clan notice", GameCanvas::kClanNoticeAction, {}, "Tin", "", "", [](Service& s) { s.requestClanNotice("Tin"); }},
        {"contribute", GameCanvas::kClanContributeAction, {}, "500", "", "", [](Service& s) { s.requestClanContribute(500); }},
        {"withdraw", GameCanvas::kClanWithdrawAction, {}, "50", "", "", [](Service& s) { s.requestClanWithdraw(50); }},
        {"split", GameCanvas::kSplitStackAction, "3", "9", "", "", [](Service& s) { s.requestSplitStack(3, 9); }, After::Dropped},
        {"enter code", GameCanvas::kEnterProtectCodeAction, {}, " 123456 ", "", "", [](Service& s) { s.requestEnterProtectCode(123456); }},
        {"change code", GameCanvas::kChangeProtectCodeAction, {}, "", " 123456", "999999 ", [](Service& s) { s.requestChangeProtectCode(123456, 999999); }},
        {"cancel code yes", GameCanvas::kCancelProtectAction, "100000", "", "", "", [](Service& s) { s.requestCancelProtect(100000); }},
        {"set code", GameCanvas::kSetProtectCodeAction, {}, "123456", "", "", [](Service& s) { s.requestSetProtectCode(123456); }},
        {"arena yes", GameCanvas::kAcceptArenaAction, charWithId(9), "", "", "", [](Service& s) { s.acceptArenaChallenge(9); }},
        {"clan challenge yes", GameCanvas::kAcceptClanChallengeAction, charWithId(9), "", "", "", [](Service& s) { s.acceptClanChallenge(9); }},
        {"clan war yes", GameCanvas::kAcceptClanWarAction, {}, "", "", "", [](Service& s) { s.acceptClanWarInvite(); }, After::Unchanged},
        {"give clan item", GameCanvas::kGiveClanItemAction, {}, "Lan", "", "", [](Service& s) { s.requestGiveClanItem("Lan"); }},
    });
}

// The null request in these rows means that nothing may be sent. Some refusals close the dialog
// without a word, such as the contribution "501" against 500 coins or the code "abc"; others
// replace it with a message.
TEST_F(PerformTest, RefusalsAndAnswersWithoutARequest) {
    // The code rows also fix which complaint wins. With "12345" and "1234567" the message is the
    // one about exactly 6 digits, while "1234567" and "7654321" give "Maximum 6 digits.", so the
    // short old code is reported before the long new one. "1e3" must be refused as a contribution
    // instead of being read in part as 1 or as 1000.
    run({
        {"sms yes: the bridge only logs", GameCanvas::kSmsAction, std::vector<std::string>{"8079", "MW"}, "", "", "", nullptr,
         After::Dropped},
        {"close", GameCanvas::kCloseAction, {}, "", "", "", nullptr, After::Dropped},
        {"rename without a name", GameCanvas::kRenameAction, 44, "", "", "", nullptr, After::Unchanged},
        {"empty notice", GameCanvas::kClanNoticeAction, {}, "", "", "", nullptr},
        {"contribution above the coins", GameCanvas::kClanContributeAction, {}, "501", "", "", nullptr},
        {"negative contribution", GameCanvas::kClanContributeAction, {}, "-1", "", "", nullptr},
        {"contribution not a number", GameCanvas::kClanContributeAction, {}, "1e3", "", "", nullptr},
        {"withdraw nothing", GameCanvas::kClanWithdrawAction, {}, "0", "", "", nullptr},
        {"split the whole stack", GameCanvas::kSplitStackAction, "3", "10", "", "", nullptr, After::Ok, "The amount to split is invalid."},
        {"split nothing", GameCanvas::kSplitStackAction, "3", "0", "", "", nullptr, After::Ok, "The amount to split is invalid."},
        {"split a text", GameCanvas::kSplitStackAction, "3", "two", "", "", nullptr, After::Ok, "The amount to split is invalid."},
        {"split an empty slot", GameCanvas::kSplitStackAction, "5", "1", "", "", nullptr, After::Ok, "The amount to split is invalid."},
        {"split past the bag", GameCanvas::kSplitStackAction, "99", "1", "", "", nullptr, After::Ok, "The amount to split is invalid."},
        {"enter a text code", GameCanvas::kEnterProtectCodeAction, {}, "abc", "", "", nullptr},
        {"old code with a leading zero", GameCanvas::kChangeProtectCodeAction, {}, "", "012345", "654321", nullptr, After::Ok,
         "Protected password can not start with number 0."},
        {"new code of seven digits", GameCanvas::kChangeProtectCodeAction, {}, "", "1234567", "7654321", nullptr, After::Ok, "Maximum 6 digits."},
        {"set a long code", GameCanvas::kSetProtectCodeAction, {}, "1234567", "", "", nullptr, After::Ok, "Maximum 6 digits."},
        {"five digits and seven", GameCanvas::kChangeProtectCodeAction, {}, "", "12345", "1234567", nullptr, After::Ok,
         "The protection code must have exactly 6 digits."},
        {"code of five digits", GameCanvas::kChangeProtectCodeAction, {}, "", "12345", "123456", nullptr, After::Ok,
         "The protection code must have exactly 6 digits."},
        {"code with a letter", GameCanvas::kChangeProtectCodeAction, {}, "", "12a456", "123456", nullptr, After::Ok,
         "Just allow number digit for protected password."},
        {"set a short code", GameCanvas::kSetProtectCodeAction, {}, "12345", "", "", nullptr, After::Ok,
         "The protection code must have exactly 6 digits."},
        {"set a code with a leading zero", GameCanvas::kSetProtectCodeAction, {}, "099999", "", "", nullptr, After::Ok,
         "Protected password can not start with number 0."},
        {"cancel a text code", GameCanvas::kCancelProtectAction, "abc", "", "", "", nullptr},
        {"cancel with a wrong code", GameCanvas::kAskCancelProtectAction, {}, "abc", "", "", nullptr},
        {"give to nobody", GameCanvas::kGiveClanItemAction, {}, "", "", "", nullptr, After::Ok, "invalid input value."},
        {"message sent", GameCanvas::kMessageSentAction, {}, "", "", "", nullptr, After::Ok, "Send message success."},
        {"message not sent", GameCanvas::kMessageNotSentAction, {}, "", "", "", nullptr, After::Ok, "Can not send message."},
        {"sms sent", GameCanvas::kSmsSentAction, {}, "", "", "", nullptr, After::Ok, "Congratulations! your choice is correct."},
        {"sms failed", GameCanvas::kSmsFailedAction, {}, "", "", "", nullptr, After::Ok, "Send failure."},
        {"duel without a character", GameCanvas::kAcceptDuelAction, {}, "", "", "", nullptr},
        {"unknown id", 4242, {}, "", "", "", nullptr, After::Unchanged},
    });
}

// Kept out of the table because it also looks at the spinner. The object 44 and the field text
// "Nam" must both reach the request, and the dialog then waits for the server.
TEST_F(PerformTest, RenameSendsAndWaits) {
    PerformCase c{"rename", GameCanvas::kRenameAction, 44, "Nam", "", "", nullptr};
    prepare(c);
    canvas->perform(GameCanvas::kRenameAction, 44);
    auto reference = std::make_shared<CapturingSession>();
    // The reference session goes in after perform(), so the action's message is already held by
    // capture. It is not swapped back here, because SetUp assigns the session anew.
    service.session = reference;
    service.sendRenameCharacter("Nam", 44);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(hex(capture->sent[0]->getData()), hex(reference->sent[0]->getData()));
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
    EXPECT_TRUE(GameCanvas::msgDlg->showSpinner);
    EXPECT_EQ(GameCanvas::msgDlg->lines, std::vector<std::string>{mResources::pleaseWait});
}

// A well-formed code is not sent at once. The action turns it into the object of a second action
// behind a question, and the request goes out when that one is performed, as in the "cancel code
// yes" row.
TEST_F(PerformTest, CancelProtectionAsksFirst) {
    prepare({"cancel", GameCanvas::kAskCancelProtectAction, {}, "123456", "", "", nullptr});
    canvas->perform(GameCanvas::kAskCancelProtectAction, {});
    EXPECT_TRUE(capture->sent.empty());
    const auto& d = GameCanvas::msgDlg;
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(d));
    EXPECT_EQ(d->lines, std::vector<std::string>{mResources::askCancelProtection});
    // The three buttons are read through below, so a missing one has to end the test here.
    ASSERT_TRUE(d->left && d->center && d->right);
    EXPECT_EQ(d->left->actionId, GameCanvas::kCancelProtectAction);
    // The code travels as text and is turned into a number by the later action, which is why the
    // object is "123456" and not an int.
    EXPECT_EQ(d->left->p, ActionObject("123456"));
    EXPECT_EQ(d->center->caption, "");
    EXPECT_EQ(d->center->actionId, GameCanvas::kCancelProtectAction) << "the captionless centre answers like Yes";
    EXPECT_EQ(d->right->actionId, GameCanvas::kCloseAction);
}

// prepare() is not called and inputDlg is new for this test, so the limit of six and the password
// type come from the action and not from the setup.
TEST_F(PerformTest, SetProtectionOpensAMaskedSixDigitInput) {
    canvas->perform(GameCanvas::kAskProtectCodeAction, {});
    const auto& d = GameCanvas::inputDlg;
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(d));
    EXPECT_EQ(d->tfInput->maxLength, 6);
    EXPECT_EQ(d->tfInput->inputType, TField::INPUT_TYPE_PASSWORD);
    ASSERT_TRUE(d->center);
    // Accept leads to the action that checks the entered code, the one the "set code" rows
    // exercise.
    EXPECT_EQ(d->center->actionId, GameCanvas::kSetProtectCodeAction);
    EXPECT_EQ(d->center->caption, mResources::accept);
}

// The length of the text list decides the course. One text sends the request directly, as in the
// table; with more, the first is left out and the others become menu entries, so "Title", "First"
// and "Second" give two commands.
TEST_F(PerformTest, NpcEntryWithSubEntriesOpensAMenu) {
    GameCanvas::menu->isShowing = false;
    canvas->perform(GameCanvas::kNpcEntryAction, std::vector<std::string>{"Title", "First", "Second"});
    EXPECT_TRUE(capture->sent.empty());
    ASSERT_TRUE(GameCanvas::menu->isShowing);
    ASSERT_EQ(GameCanvas::menu->commands.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto c = GameCanvas::menu->commands.get(i);
        EXPECT_EQ(c->caption, i == 0 ? "First" : "Second");
        EXPECT_EQ(c->actionId, GameCanvas::kNpcSubEntryAction);
        // The object is the menu choice from SetUp. It has to be saved in the command because
        // picking a sub-entry selects anew in the same menu, and the request needs both numbers.
        EXPECT_EQ(c->p, ActionObject(2)) << "the entry chosen before";
    }
    // Without a focused NPC nothing happens; GameCanvas::kNpcMenuAction sends template 0.
    Char::myChar()->npcFocus = nullptr;
    // The first half left the menu open, so the flag is cleared again for the last check to mean
    // something.
    GameCanvas::menu->isShowing = false;
    canvas->perform(GameCanvas::kNpcEntryAction, std::vector<std::string>{"a"});
    canvas->perform(GameCanvas::kNpcEntryChosenAction, {});
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_FALSE(GameCanvas::menu->isShowing);
    canvas->perform(GameCanvas::kNpcMenuAction, {});
    auto reference = std::make_shared<CapturingSession>();
    service.session = reference;
    // The selection is read from the menu and not written as 2, so the comparison holds whatever
    // opening the menu did to it.
    service.requestNpcMenuAction(0, 0, GameCanvas::menu->selected, 0);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(hex(capture->sent[0]->getData()), hex(reference->sent[0]->getData()));
}

// Follows actions that change the screen. The second half chains two steps: the warning opens a
// question, and running its left button must do what that button's action id promises.
TEST_F(PerformTest, ScreensAndChoices) {
    // Set to true beforehand so that the check below sees the action clear it.
    LoginScr::rememberedOnce = true;
    canvas->perform(GameCanvas::kServerBusyAction, {});
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::selectServerScr));
    EXPECT_FALSE(LoginScr::rememberedOnce);

    canvas->perform(GameCanvas::kWarnUnverifiedAction, {});
    const auto& d = GameCanvas::msgDlg;
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(d));
    ASSERT_TRUE(d->left && d->right);
    EXPECT_FALSE(d->center);
    EXPECT_EQ(d->left->actionId, GameCanvas::kLanguageScreenAction);
    EXPECT_EQ(d->right->actionId, GameCanvas::kCloseAction);
    // The buttons sit on both sides of the middle of a width of 480: 240 - 80 gives 160 for the
    // left one and 240 + 10 gives 250 for the right one.
    EXPECT_EQ(d->left->x, 480 / 2 - 80);
    EXPECT_EQ(d->right->x, 480 / 2 + 10);

    // Goes through the command itself instead of calling perform() with the id, so the button's
    // link to its handler is tested too.
    d->left->execute();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::languageScr));
}

// The data a later answer needs is stored in the left button's object. The number 8079 goes in as
// an int and is kept as text, in the same two-part list that the sms row of the refusal table
// passes to kSmsAction.
TEST_F(PerformTest, SmsAndDownloadDialogsCarryTheirObjects) {
    canvas->showSmsDialog("Gửi", "Không", 8079, "MW 100", "Nạp?");
    const auto& d = GameCanvas::msgDlg;
    ASSERT_TRUE(d->left && d->right);
    EXPECT_EQ(d->left->actionId, GameCanvas::kSmsAction);
    EXPECT_EQ(d->left->p, ActionObject(std::vector<std::string>{"8079", "MW 100"}));
    EXPECT_EQ(d->right->actionId, GameCanvas::kCloseAction);
    canvas->showDownloadDialog("Tải", "Không", "https://example.org/get", "Cập nhật?");
    // d refers to the same dialog as before, so these lines show that the second call replaced the
    // SMS button and its object.
    EXPECT_EQ(d->left->actionId, GameCanvas::kDownloadAction);
    EXPECT_EQ(d->left->p, ActionObject("https://example.org/get"));
}
