/*
 * Sends the messages for invitations, trades, friends, duels, attacks, parties and the arena and
 * ranking lists, and checks the screen state that follows. Payloads are mostly raw bytes with the
 * high byte first. Where an answer goes back to the server, the test performs the command of the
 * dialog and reads the request from capture. Much of the state is static or lives in the one
 * GameScr instance, so tests set old values first to see them cleared, and tables of cases reset
 * what they need. Absent characters are a recurring case: some messages ignore them quietly,
 * others are dropped and leave a line in guardLines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Party.h"
#include "actors/Ranked.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/ItemFixture.h"
#include "support/MessageBuilder.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/DunItem.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

// In the payloads below these ids appear as bytes: Ari is 2001 or 07 D1, Bo is 2002 or 07 D2, and
// the own character is 1001 or 03 E9.
constexpr int kAri = WorldFixture::kOtherIds[0], kBo = WorldFixture::kOtherIds[1], kMe = WorldFixture::kOwnId;
// Stands for a character that is not in the map; as bytes it is 10 92.
constexpr int kMissing = 4242;
// Item templates beside the fixture's 0..2 (type = id): a type-34 item and a potion.
constexpr int kCloak = 13, kPotion = 10;

// Holds the screen and the own character for the tests. Tests that build the world again have to
// fetch me anew, because the old pointer would still lead to the character of the former world.
class TradeSocialTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH, false);
        addTemplate(kCloak, 34);
        addTemplate(kPotion, 16);
        screen = GameScr::getInstance();
        me = Char::myChar();
    }
    void TearDown() override {
        // The wait box, the dialog and the screen instance outlive a test, so they go before the
        // base class takes down the world.
        InfoDlg::hide();
        GameCanvas::currentDialog = nullptr;
        GameScr::clearInstance();
        DispatchFixture::TearDown();
    }

    // Writes each entry as "name:type", so one comparison covers order, names and types together.
    static std::vector<std::string> names(const MyVector<std::shared_ptr<Friend>>& list) {
        std::vector<std::string> out;
        for (const auto& f : list) out.push_back(f->name + ":" + std::to_string(f->type));
        return out;
    }
    static std::shared_ptr<Char> other(int id) { return GameScr::findCharById(id); }
    // Gives the message dialog only if it is the one on screen, and null when nothing or another
    // dialog is shown. The cast brings both pointers to the same type for the comparison.
    static std::shared_ptr<MsgDlg> shownDialog() {
        return GameCanvas::currentDialog == std::static_pointer_cast<Dialog>(GameCanvas::msgDlg) ? GameCanvas::msgDlg
                                                                                                 : nullptr;
    }

    std::shared_ptr<GameScr> screen;
    std::shared_ptr<Char> me;
};

// ---------------------------------------------------------------- invitations and their answers

TEST_F(TradeSocialTest, AnInvitationAsksAboutTheInviterAndEachAnswerSendsItsRequest) {
    // One invitation with the question it shows and the result of both answers. A command of 0
    // means that the answer sends nothing and just closes the dialog.
    const struct {
        const char* name;
        sbyte command;
        std::vector<sbyte> payload;
        std::string text;
        // The answers: the Yes request and the No request ("" none), as command and payload hex.
        int yesCommand;
        std::string yesPayload;
        int noCommand;
        std::string noPayload;
        int yesId, noId;
    } cases[] = {
        {"trade", Cmd::In::TRADE_INVITATION, {0, 0, 0x07, (sbyte)0xD1}, "Ari Welcome to trading. Do you want to trade?",
         Cmd::TRADE_ACCEPT, "00 00 07 D1", Cmd::REFUSE_REQUEST, "", GameCanvas::kAcceptTradeAction, GameCanvas::kRefuseAction},
        {"duel", Cmd::In::DUEL_INVITATION, {0, 0, 0x07, (sbyte)0xD2}, "Bo wants to fight with you. Do you accept?",
         Cmd::DUEL_ACCEPT, "00 00 07 D2", 0, "", GameCanvas::kAcceptDuelAction, GameCanvas::kCloseAction},
        {"arena", Cmd::In::ARENA_CHALLENGE, {0, 0, 0x07, (sbyte)0xD1},
         "Ari wants to challenge you in the battle arena. Do you agree?", Cmd::ARENA_CHALLENGE, "00 00 07 D1", 0, "",
         GameCanvas::kAcceptArenaAction, GameCanvas::kCloseAction},
        // The English table's own wording of the clan challenge.
        {"clan", Cmd::In::CLAN_CHALLENGE, {0, 0, 0x07, (sbyte)0xD1}, "Ari Challenges you and your clan. Do you agree ?",
         Cmd::CLAN_CHALLENGE, "00 00 07 D1", 0, "", GameCanvas::kAcceptClanChallengeAction, GameCanvas::kCloseAction},
        // The party's inviter is named by the message, whether in the map or not.
        {"party", Cmd::In::PARTY_INVITATION, {0, 0, 0x10, (sbyte)0x92, 0, 3, 'L', 'a', 'n'},
         "Lan invite you to Party. Do you want to join?", Cmd::PARTY_ACCEPT, "00 00 10 92", Cmd::PARTY_REFUSE,
         "00 00 10 92", GameCanvas::kAcceptPartyAction, GameCanvas::kRefusePartyAction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An answer closes the dialog, so the invitation is received again for the second one.
        for (const bool yes : {true, false}) {
            receive(c.command, c.payload);
            const auto dlg = shownDialog();
            ASSERT_TRUE(dlg);
            std::string text;
            // The dialog stores the question in wrapped lines. Joined with blanks, the text can be
            // compared whatever the line width is.
            for (const auto& line : dlg->lines) text += (text.empty() ? "" : " ") + line;
            EXPECT_EQ(text, c.text);
            // Leaves only the request of the answer in the capture.
            capture->sent.clear();
            // Yes lies on the left soft key and No on the right one.
            const auto cmd = yes ? dlg->left : dlg->right;
            ASSERT_TRUE(cmd);
            EXPECT_EQ(cmd->actionId, yes ? c.yesId : c.noId);
            // The parameter comes from the command itself. It carries the id of the inviter, which
            // the request must return unchanged.
            canvas->perform(cmd->actionId, cmd->p);
            const int command = yes ? c.yesCommand : c.noCommand;
            if (command == 0) {
                EXPECT_TRUE(capture->sent.empty());
            } else {
                ASSERT_EQ(capture->sent.size(), 1u);
                EXPECT_EQ(capture->sent[0]->command, command);
                EXPECT_EQ(hex(capture->sent[0]->getData()), yes ? c.yesPayload : c.noPayload);
            }
            // Holds for both answers, whether a request was sent or not.
            EXPECT_EQ(GameCanvas::currentDialog, nullptr);
        }
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TradeSocialTest, AnInvitationFromACharacterNotInTheMapShowsNothing) {
    for (const sbyte command : {Cmd::In::TRADE_INVITATION, Cmd::In::DUEL_INVITATION, Cmd::In::ARENA_CHALLENGE,
                                Cmd::In::CLAN_CHALLENGE}) {
        // The id is 4242. These four messages carry no name, so without the character in the map
        // there is nobody to name in the question. That is not an error, and the guard stays
        // silent.
        receive(command, {0, 0, 0x10, (sbyte)0x92});
        EXPECT_EQ(GameCanvas::currentDialog, nullptr) << int(command);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TradeSocialTest, TheClanChallengeAsksInVietnameseToo) {
    // Only this test changes the language; SetUp goes back to English before the next one.
    mResources::setLanguage(mResources::VIETNAMESE, false);
    receive(Cmd::In::CLAN_CHALLENGE, {0, 0, 0x07, (sbyte)0xD1});
    ASSERT_TRUE(shownDialog());
    std::string text;
    for (const auto& line : shownDialog()->lines) text += (text.empty() ? "" : " ") + line;
    EXPECT_EQ(text, "Ari muốn thách đấu với bạn và cả gia tộc. Bạn có đồng ý không?");
}

// ---------------------------------------------------------------- trade

TEST_F(TradeSocialTest, TheTradeOpensForThePartnerWithEmptyOffers) {
    // Left over from an earlier trade, to show that opening a new one clears them.
    screen->tradeReceivedNames = "old";
    screen->tradeCoins = 7;
    me->xu = 1000;
    receive(Cmd::In::TRADE_OPENED, {0, 2, 'B', 'o'});
    EXPECT_EQ(screen->tradePartnerName, "Bo");
    EXPECT_TRUE(GameScr::isTradeOpen);
    // Twelve slots that exist but hold no item, on both sides; later code can use a slot index
    // without checking the size.
    EXPECT_EQ(GameScr::tradeOwnItems, std::vector<ItemPtr>(12));
    EXPECT_EQ(GameScr::tradePartnerItems, std::vector<ItemPtr>(12));
    EXPECT_EQ(screen->tradeState, 0);
    EXPECT_EQ(screen->tradeCoins, 0);
    EXPECT_EQ(screen->tradeReceivedNames, "");
    // With the trade open, the right soft key closes it.
    EXPECT_EQ(screen->right, screen->cmdClose);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TradeSocialTest, ThePartnersOfferFillsItsSlotsAndTheWaitEndOnlyWhenBothAreLocked) {
    // The wait end is set only if the own side has locked as well, which is state 1. The two empty
    // offers differ in nothing but that state.
    const struct {
        const char* name;
        std::vector<sbyte> payload;
        int ownState;
        bool waitSet;
        int items;
        int guard;
    } cases[] = {
        // coins 300, n, entries (template, [upgrade], flag, quantity)
        {"nothing offered, own side locked", {0, 0, 1, 44, 0}, 1, true, 0, 0},
        {"nothing offered, own side choosing", {0, 0, 1, 44, 0}, 0, false, 0, 0},
        {"two entries", {0, 0, 1, 44, 2, 0, kCloak, 5, 1, 0, 1, 0, kPotion, 0, 0, 9}, 1, true, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The states are set back for each case, because the previous message has already locked
        // the partner's side.
        screen->tradeState = c.ownState;
        screen->tradePartnerState = 0;
        screen->tradeAcceptTime = 0;
        receive(Cmd::In::TRADE_PARTNER_OFFER, c.payload);
        EXPECT_EQ(screen->tradePartnerState, 1);
        EXPECT_EQ(screen->tradePartnerCoins, 300);
        // The list has its 12 slots even for an empty offer; only the number of filled ones
        // changes.
        ASSERT_EQ(GameScr::tradePartnerItems.size(), 12u);
        int filled = 0;
        for (const auto& it : GameScr::tradePartnerItems) filled += it != nullptr;
        EXPECT_EQ(filled, c.items);
        const int now = static_cast<int>(platform::wallClockMs() / 1000);
        // The wait ends 5 seconds from now, counted in whole seconds.
        EXPECT_EQ(screen->tradeAcceptTime, c.waitSet ? now + 5 : 0);
    }
    // These are the items of the last case. Its coins are 1 * 256 + 44 = 300, then two entries:
    // template 13 with upgrade 5, flag 1 and quantity 1, and template 10 with flag 0 and quantity
    // 9.
    const auto& cloak = GameScr::tradePartnerItems[0];
    EXPECT_EQ(cloak->template_->id, kCloak);
    EXPECT_EQ(cloak->upgrade, 5);
    EXPECT_TRUE(cloak->expires);
    EXPECT_EQ(cloak->quantity, 1);
    EXPECT_EQ(cloak->listKind, 3);
    const auto& potion = GameScr::tradePartnerItems[1];
    // An upgrade byte read here by mistake would take the flag, shift the rest and spoil the
    // quantity of 9.
    EXPECT_EQ(potion->upgrade, 0);  // no upgrade byte for a potion
    EXPECT_FALSE(potion->expires);
    EXPECT_EQ(potion->quantity, 9);
    EXPECT_EQ(potion->listIndex, 1);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TradeSocialTest, AThirteenthOfferedEntryDropsTheWholeOffer) {
    screen->tradeState = 1;
    screen->tradePartnerState = screen->tradePartnerCoins = 0;
    // Empty rather than twelve null slots, so the test can see that not even the slots were made.
    GameScr::tradePartnerItems.clear();
    MessageBuilder b(Cmd::In::TRADE_PARTNER_OFFER);
    // The message offers 5 coins and 13 entries for 12 slots. All 13 entries are complete, so what
    // fails is their number and not the length of the message.
    b.i32(5).byte(13);
    for (int i = 0; i < 13; ++i) b.i16(kPotion).boolean(false).i16(i + 1);
    receive(b.message());
    EXPECT_TRUE(GameScr::tradePartnerItems.empty());
    EXPECT_EQ(screen->tradePartnerState, 0);
    // The coins stand in front of the entries, yet they are not kept either: an offer counts as a
    // whole or not at all.
    EXPECT_EQ(screen->tradePartnerCoins, 0);
    EXPECT_EQ(screen->tradeAcceptTime, 0);  // the last step is not reached
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command 45"), std::string::npos);
}

TEST_F(TradeSocialTest, ThePartnersAcceptShowsTheWaitOnlyWhenTheOwnSideAcceptedToo) {
    // State 1 is locked and state 2 is accepted. The partner's state goes to 2 in both cases, but
    // the wait appears only when there is nothing left to do on the own side.
    for (const int own : {1, 2}) {
        InfoDlg::hide();
        screen->tradeState = own;
        receive(Cmd::In::TRADE_PARTNER_ACCEPTED, {});
        EXPECT_EQ(screen->tradePartnerState, 2);
        EXPECT_EQ(InfoDlg::isWait, own == 2) << own;
    }
}

TEST_F(TradeSocialTest, AFinishedTradeSetsTheCoinsAndTellsWhatArrived) {
    // The ticker names items and coins joined by a comma, leaves out what is missing, and says
    // nothing if nothing arrived. The flying text belongs to the coins alone.
    const struct {
        const char* name;
        int partnerCoins;
        std::string received;
        std::vector<std::string> ticker;
        bool flying;
    } cases[] = {
        {"items and coins", 250, "T10", {"You got T10, 250 Coin"}, true},
        {"coins only", 250, "", {"You got 250 Coin"}, true},
        {"items only", 0, "T10, T13", {"You got T10, T13"}, false},
        {"nothing", 0, "", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorldFixture::build();
        me = Char::myChar();
        receive(Cmd::In::TRADE_OPENED, {0, 2, 'B', 'o'});
        // Set after the opening, which would have cleared these fields.
        screen->tradePartnerCoins = c.partnerCoins;
        screen->tradeCoins = 40;
        screen->tradeReceivedNames = c.received;
        // Put up so that the end of the trade has something to hide.
        InfoDlg::showWait();
        capture->sent.clear();
        receive(Cmd::In::TRADE_FINISHED, {0, 0, 0x07, (sbyte)0xD0});
        // The message carries the new total, 0x07D0 = 2000. The 250 received and the 40 offered
        // are not added to it or taken from it here.
        EXPECT_EQ(me->xu, 2000);
        EXPECT_TRUE(GameScr::tradeOwnItems.empty());
        EXPECT_TRUE(GameScr::tradePartnerItems.empty());
        EXPECT_EQ(screen->tradePartnerCoins, 0);
        EXPECT_EQ(screen->tradeCoins, 0);
        EXPECT_FALSE(GameScr::isTradeOpen);
        EXPECT_FALSE(InfoDlg::isWait);
        EXPECT_EQ(ownTicker(), c.ticker);
        // A state of -1 marks a free slot for flying text, so anything else means that the first
        // slot is in use.
        EXPECT_EQ(GameScr::flyTextState[0] != -1, c.flying);
        if (c.flying) {
            EXPECT_EQ(GameScr::flyTextStrings[0], "+250");
            EXPECT_EQ(GameScr::flyTextX[0], me->x);
            // Placed 10 above the top of the character, whose height is ch.
            EXPECT_EQ(GameScr::flyTextY[0], me->y - me->ch - 10);
        }
    }
    EXPECT_TRUE(guardLines().empty());
}

// ---------------------------------------------------------------- friends

TEST_F(TradeSocialTest, AFriendRequestGrowsTheRequestsAndTheOpenPanelsList) {
    receive(Cmd::In::FRIEND_REQUEST, {0, 3, 'L', 'a', 'n'});
    // Type 4 marks a request that still waits for an answer. The friends list changes only while
    // its panel is open.
    EXPECT_EQ(names(GameScr::friendRequests), (std::vector<std::string>{"Lan:4"}));
    EXPECT_TRUE(GameScr::friends.empty());  // the panel is closed
    EXPECT_EQ(ownTicker(), (std::vector<std::string>{"Lan added you to friends list"}));
    EXPECT_EQ(InfoMe::queue.get(0)->time, 20);

    GameScr::isFriendListOpen = true;
    GameScr::friends.add(std::make_shared<Friend>("Zed", 0));
    GameScr::listSelected = 1;
    receive(Cmd::In::FRIEND_REQUEST, {0, 3, 'K', 'i', 'm'});
    EXPECT_EQ(names(GameScr::friendRequests), (std::vector<std::string>{"Lan:4", "Kim:4"}));
    // The order goes by type with the highest first, so the request stands above the plain friend.
    EXPECT_EQ(names(GameScr::friends), (std::vector<std::string>{"Kim:4", "Zed:0"}));  // sorted
    // The selection moves to the top when the open list changes, since the old index may now point
    // at another entry.
    EXPECT_EQ(GameScr::listSelected, 0);
    GameScr::listSelected = 1;
    receive(Cmd::In::FRIEND_REQUEST, {0, 3, 'Z', 'e', 'd'});  // already listed
    // A name that is already listed is not added twice. As the list did not change, the selection
    // stays where it was.
    EXPECT_EQ(GameScr::friends.size(), 2);
    EXPECT_EQ(GameScr::listSelected, 1);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TradeSocialTest, AFriendResultAddsLinksOrOnlyDropsTheRequest) {
    // Kind 0 leaves Kim as a plain friend of type 0, kind 1 as a linked one of type 3, and any
    // other kind only takes away the waiting entry. With the panel closed the linked entry stands
    // at the front; with it open the list is sorted by type, giving 4, 3, 0.
    const struct {
        const char* name;
        sbyte kind;
        bool panelOpen;
        std::vector<std::string> friends, ticker;
    } cases[] = {
        {"added", 0, false, {"Old:0", "Lan:4", "Kim:0"}, {"You have added Kim to the list"}},
        {"linked", 1, false, {"Kim:3", "Old:0", "Lan:4"}, {"You and Kim Friend link successful."}},
        {"linked, panel open", 1, true, {"Lan:4", "Kim:3", "Old:0"}, {"You and Kim Friend link successful."}},
        {"another kind", 2, false, {"Old:0", "Lan:4"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfoMe::queue.clear();
        GameScr::friends.clear();
        GameScr::friendRequests.clear();
        GameScr::friends.add(std::make_shared<Friend>("Old", 0));
        GameScr::friends.add(std::make_shared<Friend>("Kim", 0));  // listed already
        GameScr::friends.add(std::make_shared<Friend>("Lan", 4));
        GameScr::friends.add(std::make_shared<Friend>("Kim", 4));  // the waiting entry
        GameScr::friendRequests.add(std::make_shared<Friend>("Kim", 4));
        GameScr::isFriendListOpen = c.panelOpen;
        // For a link Kim is listed twice, as a friend and as a waiting request, and one entry must
        // remain. For the other kinds the friend entry goes, so only the request is left.
        if (c.kind != 1) GameScr::friends.removeAt(1);
        GameScr::listSelected = 2;
        receive(Cmd::In::FRIEND_RESULT, {0, 3, 'K', 'i', 'm', c.kind});
        EXPECT_EQ(names(GameScr::friends), c.friends);
        EXPECT_TRUE(GameScr::friendRequests.empty());
        EXPECT_EQ(ownTicker(), c.ticker);
        // The selection goes to the top only if the panel is open; otherwise the 2 set before
        // stays.
        EXPECT_EQ(GameScr::listSelected, c.panelOpen ? 0 : 2);
    }
    EXPECT_TRUE(guardLines().empty());
}

// ---------------------------------------------------------------- duels and attacks

TEST_F(TradeSocialTest, ADuelBetweenTwoOthersPairsThemAndLeavesTheOwnFocus) {
    screen->pendingFocusCharId = 77;
    receive(Cmd::In::DUEL_STARTS, {0, 0, 0x07, (sbyte)0xD1, 0, 0, 0x07, (sbyte)0xD2});
    EXPECT_EQ(other(kAri)->testCharId, kBo);
    EXPECT_EQ(other(kBo)->testCharId, kAri);
    // -9999 means that the character has no duel partner.
    EXPECT_EQ(me->testCharId, -9999);
    // The 77 is no character of the map; it only shows whether the field was touched.
    EXPECT_EQ(screen->pendingFocusCharId, 77);
    EXPECT_FALSE(Char::isListFocus);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TradeSocialTest, AnOwnDuelFocusesTheOpponentAndKeepsThePendingFocus) {
    screen->pendingFocusCharId = 77;
    // A monster in focus, which the opponent has to replace.
    me->mobFocus = GameScr::mobs.get(0);
    receive(Cmd::In::DUEL_STARTS, {0, 0, 0x03, (sbyte)0xE9, 0, 0, 0x07, (sbyte)0xD2});  // own id first
    EXPECT_EQ(me->testCharId, kBo);
    EXPECT_EQ(other(kBo)->testCharId, kMe);
    EXPECT_EQ(me->charFocus.lock(), other(kBo));
    EXPECT_EQ(me->mobFocus, nullptr);
    // The pending focus is put aside before the opponent takes its place, so that the end of the
    // duel can bring it back.
    EXPECT_EQ(screen->savedFocusCharId, 77);
    EXPECT_EQ(screen->pendingFocusCharId, kBo);
    EXPECT_TRUE(Char::isListFocus);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TradeSocialTest, ADuelWithAMissingDuelistKeepsWhatWasSetAndDropsTheRest) {
    receive(Cmd::In::DUEL_STARTS, {0, 0, 0x07, (sbyte)0xD1, 0, 0, 0x10, (sbyte)0x92});
    // The first duelist gets the partner id before the second one is looked up, so Ari keeps it
    // although the message then fails.
    EXPECT_EQ(other(kAri)->testCharId, kMissing);
    EXPECT_EQ(guardLines().size(), 1u);

    screen->pendingFocusCharId = 77;
    receive(Cmd::In::DUEL_STARTS, {0, 0, 0x10, (sbyte)0x92, 0, 0, 0x03, (sbyte)0xE9});
    // Here the first duelist is absent and the own character is the second. Its partner id is
    // still set, and the failure comes when the opponent is needed for the focus, so the focus
    // fields stay as they were.
    EXPECT_EQ(me->testCharId, kMissing);
    EXPECT_EQ(me->charFocus.lock(), nullptr);
    EXPECT_EQ(screen->pendingFocusCharId, 77);  // the rest is dropped
    EXPECT_FALSE(Char::isListFocus);
    EXPECT_EQ(guardLines().size(), 2u);
}

TEST_F(TradeSocialTest, ADuelsEndMarksTheSidesAndEndsTheOwnDuel) {
    // Writes an id as four bytes, high byte first. The upper two are fixed to zero, which is
    // enough for the values used here, all below 65536.
    const auto id = [](int v) { return std::vector<sbyte>{0, 0, sbyte(v >> 8), sbyte(v & 0xFF)}; };
    // The loser gets mark 29 and the winner 89, and the hp sent goes to the loser. With hp 0 the
    // duel is a draw: both get 59 and no hp changes. If another character is missing, the one
    // present is still marked; if the own opponent is missing, nothing is marked and the message
    // is dropped.
    const struct {
        const char* name;
        int loser, winner, hp;
        int meMark, ariMark, boMark;
        int meHp, ariHp, boHp;
        std::vector<std::string> ticker;
        bool ownDuelEnds;
        size_t guard;
    } cases[] = {
        {"own loss with hp left", kMe, kAri, 40, 29, 89, 0, 40, 300, 300, {"You lost Ari."}, true, 0},
        {"own win", kAri, kMe, 15, 89, 29, 0, 500, 15, 300, {"You won Ari."}, true, 0},
        {"own draw", kAri, kMe, 0, 59, 59, 0, 500, 300, 300, {"Your fight match between you and Ari is over."}, true, 0},
        {"two others with h = 0", kAri, kBo, 0, 0, 59, 59, 500, 300, 300, {}, false, 0},
        {"two others", kBo, kAri, 12, 0, 89, 29, 500, 300, 12, {}, false, 0},
        {"one other missing", kMissing, kBo, 12, 0, 0, 89, 500, 300, 300, {}, false, 0},
        {"own duel, opponent missing", kMe, kMissing, 40, 0, 0, 0, 500, 300, 300, {}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorldFixture::build();
        me = Char::myChar();
        InfoMe::queue.clear();
        // The partner 5 is nobody in the map. Whoever still has it afterwards was not touched by
        // the message.
        for (const auto& ch : {me, other(kAri), other(kBo)}) ch->testCharId = 5;
        me->charFocus = other(kAri);
        screen->pendingFocusCharId = kAri;
        screen->savedFocusCharId = 77;
        // Guard lines add up over the cases, so only the growth counts.
        const size_t before = guardLines().size();
        std::vector<sbyte> payload = id(c.loser);
        for (const auto& part : {id(c.winner), id(c.hp)}) payload.insert(payload.end(), part.begin(), part.end());
        receive(Cmd::In::DUEL_ENDS, payload);
        EXPECT_EQ(me->duelResultMark, c.meMark);
        EXPECT_EQ(other(kAri)->duelResultMark, c.ariMark);
        EXPECT_EQ(other(kBo)->duelResultMark, c.boMark);
        EXPECT_EQ(me->hp, c.meHp);
        EXPECT_EQ(other(kAri)->hp, c.ariHp);
        EXPECT_EQ(other(kBo)->hp, c.boHp);
        EXPECT_EQ(ownTicker(), c.ticker);
        EXPECT_EQ(guardLines().size() - before, c.guard);
        if (c.ownDuelEnds) {
            EXPECT_EQ(me->testCharId, -9999);
            EXPECT_EQ(me->charFocus.lock(), nullptr);
            // The focus saved at the start of the duel returns, and -1 marks that nothing is saved
            // any more.
            EXPECT_EQ(screen->pendingFocusCharId, 77);
            EXPECT_EQ(screen->savedFocusCharId, -1);
        } else {
            // A duel between others, or an own one that was dropped, leaves the own partner and
            // focus alone.
            EXPECT_EQ(me->testCharId, 5);
            EXPECT_EQ(me->charFocus.lock(), other(kAri));
            EXPECT_EQ(screen->pendingFocusCharId, kAri);
            EXPECT_EQ(screen->savedFocusCharId, 77);
        }
    }
}

TEST_F(TradeSocialTest, ADuelsEndClearsThePartnersOfTheOthersAndOfTheOwnLoser) {
    for (const auto& ch : {me, other(kAri), other(kBo)}) ch->testCharId = 5;
    // Ari against Bo with hp 0, a draw. Both lose their partner, and the own character, which
    // takes no part, keeps the 5.
    receive(Cmd::In::DUEL_ENDS, {0, 0, 0x07, (sbyte)0xD1, 0, 0, 0x07, (sbyte)0xD2, 0, 0, 0, 0});
    EXPECT_EQ(other(kAri)->testCharId, -9999);
    EXPECT_EQ(other(kBo)->testCharId, -9999);
    EXPECT_EQ(me->testCharId, 5);
    // Now Ari loses to the own character with 9 hp left, which ends the own pairing as well.
    receive(Cmd::In::DUEL_ENDS, {0, 0, 0x07, (sbyte)0xD1, 0, 0, 0x03, (sbyte)0xE9, 0, 0, 0, 9});
    EXPECT_EQ(other(kAri)->testCharId, -9999);
    EXPECT_EQ(me->testCharId, -9999);
}

TEST_F(TradeSocialTest, AnAttackFocusesTheAttacker) {
    // A monster and an item are in focus, so that the checks can see the attacker replace both.
    me->mobFocus = GameScr::mobs.get(0);
    me->itemFocus = GameScr::itemsOnGround.get(0);
    receive(Cmd::In::ATTACKED, {0, 0, 0x07, (sbyte)0xD1});
    // The mark goes on the attacker and holds the id of the one attacked.
    EXPECT_EQ(other(kAri)->testCharId2, kMe);
    EXPECT_EQ(me->charFocus.lock(), other(kAri));
    EXPECT_EQ(me->mobFocus, nullptr);
    EXPECT_EQ(me->itemFocus, nullptr);
    EXPECT_TRUE(Char::isListFocus);
    EXPECT_EQ(ownTicker(), (std::vector<std::string>{"Ari try to kill you"}));

    // Set back, so that the message about an absent attacker can be seen to leave it alone.
    Char::isListFocus = false;
    receive(Cmd::In::ATTACKED, {0, 0, 0x10, (sbyte)0x92});  // not in the map: nothing
    EXPECT_EQ(me->charFocus.lock(), other(kAri));
    EXPECT_FALSE(Char::isListFocus);

    me->mobFocus = GameScr::mobs.get(0);
    receive(Cmd::In::OWN_ATTACK_TARGET, {0, 0, 0x07, (sbyte)0xD2});
    // The other direction: the own character is the attacker, so the mark is on it and names the
    // target.
    EXPECT_EQ(me->testCharId2, kBo);
    EXPECT_EQ(me->charFocus.lock(), other(kBo));
    EXPECT_EQ(me->mobFocus, nullptr);
    EXPECT_TRUE(Char::isListFocus);
    receive(Cmd::In::OWN_ATTACK_TARGET, {0, 0, 0x10, (sbyte)0x92});
    // An absent target is treated differently from an absent attacker: the id is recorded anyway
    // and the old focus on Bo is dropped.
    EXPECT_EQ(me->testCharId2, kMissing);
    EXPECT_EQ(me->charFocus.lock(), nullptr);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TradeSocialTest, AnAttackIsOverForTheCharacterNamedOnly) {
    other(kAri)->testCharId2 = kMe;
    receive(Cmd::In::ATTACK_OVER, {0, 0, 0x07, (sbyte)0xD1});
    EXPECT_EQ(other(kAri)->testCharId2, -9999);
    EXPECT_TRUE(guardLines().empty());
    const std::string before = WorldFixture::snapshot();
    receive(Cmd::In::ATTACK_OVER, {0, 0, 0x10, (sbyte)0x92});
    // Nothing changes for an absent character, but unlike the two attack messages this one leaves
    // a guard line that names the command.
    EXPECT_EQ(WorldFixture::snapshot(), before);
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command 70"), std::string::npos);
}

// ---------------------------------------------------------------- party

TEST_F(TradeSocialTest, ThePartyListAlwaysReadsSixMembers) {
    GameScr::partyPanelOpen = true;
    MessageBuilder b(Cmd::In::PARTY_LIST);
    // A flag for the party, then per member an id of four bytes, one byte and a name. The own
    // character comes first, which makes it the leader.
    b.boolean(true).i32(kMe).byte(1).utf("Hero").i32(kAri).byte(2).utf("Ari");
    for (int i = 0; i < 4; ++i) b.i32(0).byte(0).utf("");  // slots without a member
    b.i32(99);  // what follows the six is not read
    receive(b.message());
    ASSERT_EQ(GameScr::partyMembers.size(), 6);
    EXPECT_EQ(GameScr::partyMembers.get(0)->charId, kMe);
    EXPECT_TRUE(GameScr::partyMembers.get(0)->flag);
    EXPECT_EQ(GameScr::partyMembers.get(1)->name, "Ari");
    // The member is linked to the character in the map that has this id.
    EXPECT_EQ(GameScr::partyMembers.get(1)->c, other(kAri));
    EXPECT_EQ(GameScr::partyMembers.get(5)->charId, 0);
    ASSERT_TRUE(screen->left);
    // The left soft key depends on who is the first member: the leader gets the leader menu,
    // anyone else can only leave.
    EXPECT_EQ(screen->left->actionId, GameScr::kPartyLeaderAction);
    EXPECT_TRUE(guardLines().empty());

    // Cut inside the third member: the two read stay.
    receive(b.cutTo(1 + 11 + 10 + 3));
    // The cut keeps the flag (1), Hero (4 + 1 + 2 + 4 = 11), Ari (4 + 1 + 2 + 3 = 10) and 3 of the
    // 4 id bytes of the third member. The new list replaces the six from before.
    EXPECT_EQ(GameScr::partyMembers.size(), 2);
    EXPECT_EQ(guardLines().size(), 1u);

    receive(Cmd::In::PARTY_CLEARED, {});
    EXPECT_TRUE(GameScr::partyMembers.empty());
    ASSERT_TRUE(screen->left);
    EXPECT_EQ(screen->left->actionId, GameScr::kPartyMenuAction);
}

TEST_F(TradeSocialTest, APartyListCutShortStillGivesTheSoftKeysOfTheMembersRead) {
    GameScr::partyPanelOpen = true;
    MessageBuilder b(Cmd::In::PARTY_LIST);
    b.boolean(false).i32(kAri).byte(2).utf("Ari");  // one member of six
    // The message ends after the first member, so it leaves a guard line, yet the soft key must
    // still fit the one member read. That is Ari, so the own character is not the leader.
    receive(b.message());
    EXPECT_EQ(GameScr::partyMembers.size(), 1);
    ASSERT_TRUE(screen->left);
    EXPECT_EQ(screen->left->actionId, GameScr::kLeavePartyAction);

    // The flag and two of the four id bytes. Without a complete member the key falls back to the
    // menu of a player without a party.
    receive(b.cutTo(3));  // inside the first member: no party
    EXPECT_TRUE(GameScr::partyMembers.empty());
    ASSERT_TRUE(screen->left);
    EXPECT_EQ(screen->left->actionId, GameScr::kPartyMenuAction);
    EXPECT_EQ(guardLines().size(), 2u);
}

// ---------------------------------------------------------------- arena and ranking lists

TEST_F(TradeSocialTest, TheArenaListOpensWithTheCompleteEntries) {
    MessageBuilder b(Cmd::In::ARENA_LIST);
    // Three entries are announced, each with an id and two names. The last one lacks its second
    // name and is left out. The id -2 shows that the byte is signed.
    b.byte(3).byte(4).utf("Ari").utf("Bo").byte(-2).utf("Kim").utf("Lan").byte(6).utf("Cut");
    receive(b.message());
    ASSERT_EQ(GameScr::arenaList.size(), 2);
    EXPECT_EQ(GameScr::arenaList.get(0)->id, 4);
    EXPECT_EQ(GameScr::arenaList.get(0)->first, "Ari");
    EXPECT_EQ(GameScr::arenaList.get(0)->second, "Bo");
    EXPECT_EQ(GameScr::arenaList.get(1)->id, -2);
    EXPECT_TRUE(GameScr::isArenaListOpen);
    EXPECT_EQ(GameScr::listSelected, 0);
    // The entries that are missing are counted in the log, and the complete ones are shown all the
    // same.
    EXPECT_NE(log.text().find("command 100: 1 entries cut short"), std::string::npos);

    // A text cut inside its bytes is a cut entry, not one padded with zeros.
    MessageBuilder inside(Cmd::In::ARENA_LIST);
    inside.byte(2).byte(4).utf("Ari").utf("Bo").byte(6).utf("Kim").utf("Lan");
    receive(inside.cutTo(1 + 10 + 1 + 5 + 2 + 1));
    // The cut keeps the count (1), the first entry (1 + 5 + 4 = 10), the next id (1), Kim (5), the
    // length of Lan (2) and one of its three letters.
    ASSERT_EQ(GameScr::arenaList.size(), 1);
    EXPECT_EQ(GameScr::arenaList.get(0)->first, "Ari");

    receive(Cmd::In::ARENA_LIST, {0});  // none: the list opens empty
    // A count of 0 replaces the old entries, and the panel opens nevertheless.
    EXPECT_TRUE(GameScr::arenaList.empty());
    EXPECT_TRUE(GameScr::isArenaListOpen);
}

TEST_F(TradeSocialTest, TheChallengeRankingOpensWithTheCompleteEntries) {
    MessageBuilder b(Cmd::In::CHALLENGE_RANKING);
    // The count byte is read as 200, not as -56. The first row is complete, while the second ends
    // before its text.
    b.byte(200).utf("Ari").i32(12).utf("clan A").utf("Bo").i32(7);  // an unsigned count, cut in the second
    receive(b.message());
    ASSERT_EQ(GameScr::rankingList.size(), 1);
    const auto& row = GameScr::rankingList.get(0);
    EXPECT_EQ(row->name, "Ari");
    EXPECT_EQ(row->value, 12);
    EXPECT_EQ(row->text, "clan A");
    // The rank is the place in the list, counted from 0.
    EXPECT_EQ(row->rank, 0);
    EXPECT_TRUE(GameScr::isChallengeRankingOpen);
    // 200 announced less the one complete row makes 199.
    EXPECT_NE(log.text().find("command 121: 199 entries cut short"), std::string::npos);
    EXPECT_TRUE(guardLines().size() == 1u);  // the one line of the skipped entries

    MessageBuilder inside(Cmd::In::CHALLENGE_RANKING);
    inside.byte(1).utf("Ari").i32(12).utf("clan A");
    // Count (1), name (5), value (4), the length of the text (2) and 3 of its 6 letters. The only
    // row is incomplete, so the list ends up empty.
    receive(inside.cutTo(1 + 5 + 4 + 2 + 3));
    EXPECT_TRUE(GameScr::rankingList.empty());
}

}  // namespace
