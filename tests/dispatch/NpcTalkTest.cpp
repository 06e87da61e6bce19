/*
 * Plays the server's side of NPC talk, menus, popups and dialogs, and checks both what the player
 * sees and what goes back. A test passes a built message to receive, inspects the menu or dialog
 * that opened, runs one of its commands and compares the captured request byte by byte. Menu picks
 * go through choose, dialog buttons through execute, and sent then returns the requests and
 * empties the capture. The menu, dialogs and panel flags are static and outlive a test, so the
 * fixture resets them before or after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/WorldFixture.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace {

constexpr int kNpcTemplate = WorldFixture::kNpcTemplateId;

class NpcTalkTest : public DispatchFixture {
protected:
    // The base set-up comes first, because the character, the NPC and the screen fetched here must
    // already exist. No NPC is focused yet: several tests first check what a message does without
    // one.
    void SetUp() override {
        DispatchFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH, false);
        mFont::init();  // the dialogs and the text popup wrap their texts with a font
        GameCanvas::w = 480;  // the screens' set-up took the platform's size
        GameCanvas::h = 320;
        me = Char::myChar();
        npc = GameScr::npcs.get(0);
        screen = GameScr::getInstance();
        menu()->isShowing = false;
        // Cleared last, so that a request sent during the set-up cannot turn up in a test's first
        // sent().
        capture->sent.clear();
    }
    void TearDown() override {
        menu()->isShowing = false;
        menu()->isNpcMenu = false;
        // The panel flags are static and would stay set after the instance is gone, so the panels
        // are closed before clearInstance.
        GameScr::getInstance()->closePanels();
        GameScr::clearInstance();
        ChatPopup::currentPaged = nullptr;
        DispatchFixture::TearDown();
    }
    static const std::shared_ptr<Menu>& menu() { return GameCanvas::menu; }
    static const std::shared_ptr<MsgDlg>& dialog() { return GameCanvas::msgDlg; }
    // Compares the object and not just whether a dialog is open, so the input dialog does not
    // count. The cast brings the pointer to the type that currentDialog is compared with.
    static bool dialogShown() { return GameCanvas::currentDialog == std::static_pointer_cast<Dialog>(dialog()); }
    void focusNpc() { me->npcFocus = npc; }
    // The player picks entry i of the open menu: it slides away, then the entry runs.
    static void choose(int i) {
        // Calling onClosed directly stands in for the end of the closing animation, so no frames
        // have to be run. performOnClose is what asks for the selected entry to be run at that
        // point.
        menu()->selected = i;
        menu()->performOnClose = true;
        menu()->onClosed();
    }
    static std::vector<std::string> captions() {
        std::vector<std::string> out;
        for (const auto& c : menu()->commands) out.push_back(c->caption);
        return out;
    }
    // The one request sent since the last look, as "command: payload".
    std::string sent() {
        std::string out;
        // Several requests are joined with " | ", so an unexpected second one makes the comparison
        // fail, and an empty result means that nothing was sent.
        for (const auto& m : capture->sent) out += (out.empty() ? "" : " | ") + std::to_string(m->command) + ": " + hex(m->getData());
        capture->sent.clear();
        return out;
    }
    // The dialog's lines as one text without blanks (the dialog wraps at blanks).
    static std::string squeezed(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& line : lines)
            for (char c : line)
                if (c != ' ') out += c;
        return out;
    }
    static std::string shownText() {
        std::string out;
        // Every line gets a closing bar, so the line breaks are compared too: one line "Pick one"
        // gives "Pick one|".
        for (const auto& line : GameScr::getInstance()->textLines) out += line + "|";
        return out;
    }

    std::shared_ptr<Char> me;
    std::shared_ptr<Npc> npc;
    std::shared_ptr<GameScr> screen;
};

// ---- the party join request and the server-opened panels

TEST_F(NpcTalkTest, JoinRequestAsksWithTheFixedTextAndYesSendsTheName) {
    for (const std::string name : {"", "Ari"}) {
        SCOPED_TRACE(name);
        receive(MessageBuilder(Cmd::PARTY_JOIN_REQUEST).utf(name).message());
        ASSERT_TRUE(dialogShown());
        // With the empty name the expected text starts with a blank; squeezing both sides removes
        // it along with the blanks lost in wrapping.
        EXPECT_EQ(squeezed(dialog()->lines), squeezed({name + " ask you to join their Party. Do you accept?"}));
        ASSERT_TRUE(dialog()->left && dialog()->right);
        EXPECT_EQ(dialog()->left->caption, "Yes");
        dialog()->left->execute();
        EXPECT_FALSE(GameCanvas::currentDialog);
        // The name goes back as a two-byte length and its letters: 00 03 41 72 69 for "Ari", and
        // just the length 00 00 for the empty name.
        EXPECT_EQ(sent(), name.empty() ? "24: 00 00" : "24: 00 03 41 72 69");
    }
    receive(MessageBuilder(Cmd::PARTY_JOIN_REQUEST).utf("Bo").message());
    // Declining closes the dialog without telling the server.
    dialog()->right->execute();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(sent(), "");
}

TEST_F(NpcTalkTest, OpenPanelKeepsTheStoredTextsThatTheServerLeavesOut) {
    GameScr::serverPanelTitle = "old title";
    GameScr::serverTakeOutCaption = "old caption";
    receive(MessageBuilder(Cmd::In::OPEN_PANEL).byte(2).message());
    EXPECT_TRUE(GameScr::isWeaponShopOpen);
    // The request ends with the number of the panel just opened, 02.
    EXPECT_EQ(sent(), "-30: 99 02");  // the list is asked for
    EXPECT_EQ(GameScr::serverPanelTitle, "old title");
    EXPECT_EQ(GameScr::serverTakeOutCaption, "old caption");
    receive(MessageBuilder(Cmd::In::OPEN_PANEL).byte(4).utf("Box").message());
    EXPECT_TRUE(GameScr::isBoxOpen);
    EXPECT_EQ(GameScr::serverPanelTitle, "Box");
    EXPECT_EQ(GameScr::serverTakeOutCaption, "old caption");
    // An empty title counts as sent and overwrites "Box", whereas a title missing from the end of
    // the message leaves the old one alone.
    receive(MessageBuilder(Cmd::In::OPEN_PANEL).byte(4).utf("").utf("Take").message());
    EXPECT_EQ(GameScr::serverPanelTitle, "");
    EXPECT_EQ(GameScr::serverTakeOutCaption, "Take");
    EXPECT_TRUE(guardLines().empty());
}

// ---- the server's menus

TEST_F(NpcTalkTest, ServerMenuShowsItsTitleOnlyWhenThereIsOneAndSendsTheChoice) {
    // The layout is a title, the number of entries, then a caption and a signed 16-bit id for each
    // entry.
    receive(MessageBuilder(Cmd::SERVER_MENU).utf("").byte(2).utf("Go").i16(7).utf("Stay").i16(-2).message());
    EXPECT_FALSE(GameScr::isTextInfoOpen);
    ASSERT_TRUE(menu()->isShowing);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Go", "Stay"}));
    for (const auto& c : menu()->commands) EXPECT_EQ(c->actionId, GameCanvas::kServerMenuAction);
    EXPECT_EQ(menu()->commands.get(1)->p, ActionObject(-2));
    choose(1);
    // The answer carries the entry's id and not its position: entry 1 has id -2, which is FF FE in
    // two bytes.
    EXPECT_EQ(sent(), "34: FF FE");

    receive(MessageBuilder(Cmd::SERVER_MENU).utf("Pick one").byte(1).utf("Go").i16(7).message());
    EXPECT_TRUE(GameScr::isTextInfoOpen);
    EXPECT_EQ(shownText(), "Pick one|");
    EXPECT_TRUE(menu()->isShowing);
    choose(0);
    EXPECT_EQ(sent(), "34: 00 07");

    // No choices: the menu is asked to open with none, which leaves it closed.
    GameScr::getInstance()->closePanels();
    receive(MessageBuilder(Cmd::SERVER_MENU).utf("").byte(0).message());
    // The popup of the titled menu was closed just before, so this shows that the new message did
    // not open one.
    EXPECT_FALSE(GameScr::isTextInfoOpen);
    EXPECT_FALSE(menu()->isShowing);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(NpcTalkTest, ServerChoicesOpenWithoutAFocusedNpcAndTellTheChoice) {
    // This message has no count: captions are read until the payload ends, so an empty payload
    // means no choices and no menu.
    receive(MessageBuilder(Cmd::In::SERVER_CHOICES).message());
    EXPECT_FALSE(menu()->isShowing);
    receive(MessageBuilder(Cmd::In::SERVER_CHOICES).utf("A").utf("B").message());
    ASSERT_TRUE(menu()->isShowing);
    EXPECT_FALSE(menu()->isNpcMenu);
    EXPECT_EQ(captions(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(menu()->commands.get(0)->actionId, GameCanvas::kNpcMenuAction);
    choose(1);
    // The third byte is the position of the chosen entry, here 1 for "B". Unlike the server menu,
    // these entries have no id of their own.
    EXPECT_EQ(sent(), "29: 00 00 01 00");
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(NpcTalkTest, ZoneListGoesToTheGameScreen) {
    // After the count 2 come pairs of a count and a mark: 5, 0 and 9, 1. They are split into two
    // parallel lists, {5, 9} and {0, 1}.
    receive(MessageBuilder(Cmd::ZONE_LIST).byte(2).byte(5).byte(0).byte(9).byte(1).message());
    EXPECT_TRUE(GameScr::isZoneListOpen);
    EXPECT_EQ(screen->zoneCounts, (std::vector<int>{5, 9}));
    EXPECT_EQ(screen->zoneMarks, (std::vector<int>{0, 1}));
}

// ---- the focused NPC

TEST_F(NpcTalkTest, NpcSpeaksOnlyWhenItIsTheFocusedNpcOfThatTemplate) {
    // A text that fails when read: reading it would drop the message.
    const auto unreadable = [](int templateId, sbyte command) {
        // The bytes 80 00 take the place of the text's length, with no letters behind them. The
        // empty guardLines after the loop therefore proves that the text was never read.
        return MessageBuilder(command).i16(templateId).byte(0x80).byte(0).message();
    };
    for (sbyte command : {Cmd::In::NPC_SAYS, Cmd::In::NPC_ASKS}) {
        SCOPED_TRACE(command);
        me->npcFocus = nullptr;
        receive(unreadable(kNpcTemplate, command));
        focusNpc();
        // Now an NPC is focused but the message names another template, so this covers the second
        // half of the condition.
        receive(unreadable(kNpcTemplate + 1, command));
        EXPECT_FALSE(npc->chatPopup);
        EXPECT_FALSE(menu()->isShowing);
    }
    EXPECT_TRUE(guardLines().empty());

    receive(MessageBuilder(Cmd::In::NPC_SAYS).i16(kNpcTemplate).utf("Hello").message());
    ASSERT_TRUE(npc->chatPopup);
    EXPECT_EQ(npc->chatPopup->lines, std::vector<std::string>{"Hello"});
    EXPECT_EQ(npc->chatPopup->delay, 1000);

    // The question comes first, then a count and that many captions. The question replaces "Hello"
    // in the NPC's popup while the captions open as a menu.
    receive(MessageBuilder(Cmd::In::NPC_ASKS).i16(kNpcTemplate).utf("Which?").byte(2).utf("Left").utf("Right").message());
    EXPECT_EQ(npc->chatPopup->lines, std::vector<std::string>{"Which?"});
    ASSERT_TRUE(menu()->isShowing);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Left", "Right"}));
    EXPECT_EQ(menu()->commands.get(0)->actionId, GameScr::kChoiceMenuAction);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(NpcTalkTest, NpcMenuPutsTheServersCaptionsBeforeTheTemplatesEntries) {
    // In each row the first string is the caption and the rest are its sub-entries, so only "Shop"
    // has any: "Buy" and "Sell".
    npc->template_->menu = {{"Talk"}, {"Shop", "Buy", "Sell"}, {"Quest"}};
    const auto message = [] { return MessageBuilder(Cmd::OPEN_NPC_MENU).utf("Event").utf("Gift").message(); };
    receive(message());
    EXPECT_FALSE(menu()->isShowing);  // no focused NPC

    focusNpc();
    receive(message());
    ASSERT_TRUE(menu()->isShowing);
    EXPECT_TRUE(menu()->isNpcMenu);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Event", "Gift", "Talk", "Shop", "Quest"}));
    EXPECT_EQ(menu()->commands.get(1)->actionId, GameCanvas::kNpcEntryChosenAction);
    // An entry from the server carries no object, while a template entry carries its whole row, as
    // "Shop" does below, so that its sub-entries are at hand when it is picked.
    EXPECT_TRUE(menu()->commands.get(1)->p.isNone());
    EXPECT_EQ(menu()->commands.get(3)->actionId, GameCanvas::kNpcEntryAction);
    EXPECT_EQ(menu()->commands.get(3)->p, ActionObject(std::vector<std::string>{"Shop", "Buy", "Sell"}));
    choose(1);
    EXPECT_EQ(sent(), "29: 00 00 01 00");

    receive(message());
    choose(4);
    // Positions count across the whole menu: two captions from the server, then "Talk" at 2,
    // "Shop" at 3 and "Quest" at 4. "Quest" has no sub-entries, so it is sent at once.
    EXPECT_EQ(sent(), "29: 00 00 04 00");

    // Left without a choice: the server hears that the menu was closed.
    receive(message());
    // choose is not used here because it would ask for the entry to be run. The first byte of the
    // request becomes 01 for a cancelled menu, and the third still holds the selected position, 2.
    menu()->isCancelled = true;
    menu()->selected = 2;
    menu()->onClosed();
    EXPECT_EQ(sent(), "29: 01 00 02 00");
    EXPECT_TRUE(guardLines().empty());
}

// A caption cut inside its bytes ends the list of captions: it is not shown padded.
TEST_F(NpcTalkTest, ACaptionCutInsideItsBytesEndsTheMenu) {
    npc->template_->menu = {{"Talk"}};
    focusNpc();
    // The NPC menu still gets the template's "Talk" after the captions end, whereas the server's
    // choices have nothing to add to "Event".
    const std::vector<std::pair<sbyte, std::vector<std::string>>> cases = {
        {Cmd::OPEN_NPC_MENU, {"Event", "Talk"}},
        {Cmd::In::SERVER_CHOICES, {"Event"}},
    };
    for (const auto& [command, shown] : cases) {
        SCOPED_TRACE(command);
        // The menu of the previous pass would otherwise satisfy the check that this message opened
        // one.
        menu()->isShowing = false;
        // The sum counts the length and letters of "Event", then the length of "Gift" and two of
        // its four letters: 11 of 13 bytes.
        receive(MessageBuilder(command).utf("Event").utf("Gift").cutTo(2 + 5 + 2 + 2));
        ASSERT_TRUE(menu()->isShowing);
        EXPECT_EQ(captions(), shown);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(NpcTalkTest, NpcSubMenusSendAtOnceOrOpenTheSubEntries) {
    const auto message = [] {
        // Two entries follow, each led by the number of its strings. The first string is the
        // caption and the others are sub-entries: "One" has none, "Three" has "A" and "B".
        return MessageBuilder(Cmd::In::NPC_SUB_MENUS)
            .byte(2)
            .byte(1)
            .utf("One")
            .byte(3)
            .utf("Three")
            .utf("A")
            .utf("B")
            .message();
    };
    receive(message());
    EXPECT_FALSE(menu()->isShowing);  // no focused NPC

    focusNpc();
    receive(message());
    ASSERT_TRUE(menu()->isShowing);
    EXPECT_FALSE(menu()->isNpcMenu);
    EXPECT_EQ(captions(), (std::vector<std::string>{"One", "Three"}));
    choose(0);
    EXPECT_EQ(sent(), "29: 00 00 00 00");

    receive(message());
    choose(1);
    // Picking an entry with sub-entries sends nothing yet; the menu opens again with them, and the
    // request waits for the second pick.
    EXPECT_EQ(sent(), "");
    ASSERT_TRUE(menu()->isShowing);
    EXPECT_EQ(captions(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(menu()->commands.get(0)->actionId, GameCanvas::kNpcSubEntryAction);
    choose(1);
    // The third byte is the entry, 1 for "Three", and the fourth the sub-entry, 1 for "B". For an
    // entry without sub-entries the fourth byte is 0.
    EXPECT_EQ(sent(), "29: 00 00 01 01");
    EXPECT_TRUE(guardLines().empty());

    // An entry without a caption drops the message.
    receive(MessageBuilder(Cmd::In::NPC_SUB_MENUS).byte(2).byte(1).utf("One").byte(0).message());
    // "One" was complete, yet no menu opens with it alone: a bad entry discards the ones before it
    // as well.
    EXPECT_FALSE(menu()->isShowing);
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command 109"), std::string::npos);
}

// ---- popups and dialogs

TEST_F(NpcTalkTest, InformationOpensTheTextPopupAndTheInvitationReadsItsNineFields) {
    GameScr::isBoxOpen = true;
    receive(MessageBuilder(Cmd::In::INFO_OR_INVITE).utf("News").utf("Server up").message());
    EXPECT_FALSE(GameScr::isBoxOpen);
    EXPECT_TRUE(GameScr::isTextInfoOpen);
    EXPECT_EQ(screen->textTitle, "News");
    EXPECT_EQ(shownText(), "Server up|");

    // The first message closed the box, so it is opened again to see that the invitation closes it
    // too.
    GameScr::isBoxOpen = true;
    // This first string selects the invitation; any other, such as "News" above, is taken as the
    // popup's title. The nine fields must follow in this order and with these widths, since
    // nothing in the payload marks their types.
    auto invite = MessageBuilder(Cmd::In::INFO_OR_INVITE).utf("typemoi");
    invite.utf("Arena").i16(60).utf("Join us").i16(12).utf("5").i16(30).utf("Fight").byte(2).utf("");
    receive(invite.message());
    EXPECT_FALSE(GameScr::isBoxOpen);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(NpcTalkTest, DownloadAndSmsOffersShowTheServersTextAndTheSmsYesSendsNothing) {
    receive(MessageBuilder(Cmd::In::DOWNLOAD_OFFER).utf("Get").utf("Later").utf("https://example.org/a").utf("New <b>version</b>").message());
    ASSERT_TRUE(dialogShown());
    // The markup is shown letter for letter and is not interpreted.
    EXPECT_EQ(dialog()->lines, std::vector<std::string>{"New <b>version</b>"});
    EXPECT_EQ(dialog()->left->caption, "Get");
    EXPECT_EQ(dialog()->left->actionId, GameCanvas::kDownloadAction);
    EXPECT_EQ(dialog()->left->p, ActionObject("https://example.org/a"));
    EXPECT_EQ(dialog()->right->caption, "Later");
    dialog()->right->execute();
    EXPECT_FALSE(GameCanvas::currentDialog);

    receive(MessageBuilder(Cmd::In::SMS_OFFER).utf("Send").utf("No").i16(8079).utf("MW 100").utf("Top up?").message());
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialog()->lines, std::vector<std::string>{"Top up?"});
    EXPECT_EQ(dialog()->left->actionId, GameCanvas::kSmsAction);
    // The number arrives as 16 bits and is turned into text, so that both values fit into one list
    // of strings for the action.
    EXPECT_EQ(dialog()->left->p, ActionObject(std::vector<std::string>{"8079", "MW 100"}));
    dialog()->left->execute();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(sent(), "");
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(NpcTalkTest, TextInputSendsTheRequestIdAndTheText) {
    receive(MessageBuilder(Cmd::INPUT_TEXT).utf("Your name?").i16(7).message());
    const auto& dlg = GameCanvas::inputDlg;
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(dlg));
    EXPECT_EQ(dlg->titleLines, std::vector<std::string>{"Your name?"});
    EXPECT_EQ(dlg->tfInput->inputType, TField::INPUT_TYPE_ANY);
    ASSERT_TRUE(dlg->center);
    EXPECT_EQ(dlg->center->caption, "Accept");
    dlg->tfInput->setText("abc");
    dlg->center->execute();
    // The id from the question, 00 07, comes first so that the server can match the answer, then
    // the text with its length, 00 03.
    EXPECT_EQ(sent(), "92: 00 07 00 03 61 62 63");
    EXPECT_FALSE(GameCanvas::currentDialog);
}

TEST_F(NpcTalkTest, ServerQuestionAnswersItsCodeOrZero) {
    receive(MessageBuilder(Cmd::SERVER_QUESTION).byte(5).utf("Sure?").message());
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialog()->lines, std::vector<std::string>{"Sure?"});
    dialog()->left->execute();
    EXPECT_EQ(sent(), "107: 05");
    EXPECT_FALSE(GameCanvas::currentDialog);
    receive(MessageBuilder(Cmd::SERVER_QUESTION).byte(5).utf("Sure?").message());
    dialog()->right->execute();
    // Declining is answered as well, with 0 in place of the code 5, unlike the party request,
    // where it sends nothing.
    EXPECT_EQ(sent(), "107: 00");
    EXPECT_FALSE(GameCanvas::currentDialog);
}

TEST_F(NpcTalkTest, ClosingMessages) {
    // Opens a dialog and a panel together, so each message below shows which of the two it closes.
    // It must run again before each one, because the previous message closed at least the dialog.
    const auto open = [] {
        GameCanvas::showOkDialog("wait");
        GameScr::isBoxOpen = true;
    };
    open();
    // The byte decides about the panels: 1 keeps them open and 0 closes them too. The dialog goes
    // in both cases.
    receive(MessageBuilder(Cmd::In::CLOSE_DIALOG).byte(1).message());
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_TRUE(GameScr::isBoxOpen);
    open();
    receive(MessageBuilder(Cmd::In::CLOSE_DIALOG).byte(0).message());
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_FALSE(GameScr::isBoxOpen);
    open();
    receive(MessageBuilder(Cmd::In::CLOSE_ALL).message());
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_FALSE(GameScr::isBoxOpen);
    EXPECT_TRUE(guardLines().empty());

    // Before the game screen exists: only the dialog.
    GameScr::clearInstance();
    GameCanvas::showOkDialog("wait");
    receive(MessageBuilder(Cmd::In::CLOSE_DIALOG).byte(0).message());
    EXPECT_FALSE(GameCanvas::currentDialog);
    // Looks at the pointer itself and not through getInstance, which TearDown relies on for an
    // object even after this test. Handling the message must not create a screen.
    EXPECT_FALSE(GameScr::instance);
    // The log was empty just before the instance was cleared, so this one line comes from the last
    // message, which is reported although its dialog was closed.
    EXPECT_EQ(guardLines().size(), 1u);
}

}  // namespace
