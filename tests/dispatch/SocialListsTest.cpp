/*
 * Sends the client the server's messages about friends, enemies, parties, the party finder and
 * clans, and checks the lists, selection, soft keys, ticker and dialogs they change. The tests
 * seed the static lists of GameScr with fill or makeParty, pass a message to receive and compare
 * the outcome as short strings such as "Al/1". Some messages come from MessageBuilder and others
 * are written out byte by byte, which ties the tests to the wire layout itself. As the panel state
 * is static, it is reset both before and after each test. The last test goes the other way and
 * compares the requests sent when a dialog is answered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Party.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/WorldFixture.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Friend.h"

namespace {

using Sub = Cmd::CharSub;
// Written out in the raw messages below as 0, 0, 7, -47: the last byte is 209 unsigned, and 7 *
// 256 + 209 = 2001. Those bytes have to follow if the fixture's id changes.
constexpr int kOther = WorldFixture::kOtherIds[0];
constexpr int kOwn = WorldFixture::kOwnId;
// The kind of a friend request not yet answered. It is the highest kind used here, and since
// higher kinds sort first, such entries lead the friend list.
constexpr sbyte kPending = 4;

using Names = std::vector<std::string>;

class SocialListsTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH, false);
        screen = GameScr::getInstance();
        // Without this a dialog left open by an earlier test would make dialogText report a
        // question that no message asked.
        GameCanvas::currentDialog = nullptr;
        resetPanels();
    }
    void TearDown() override {
        resetPanels();
        // The clan invitation test ends in Vietnamese, and the language is shared by all tests.
        mResources::setLanguage(mResources::ENGLISH, false);
        DispatchFixture::TearDown();
    }
    static void resetPanels() {
        GameScr::isFriendListOpen = GameScr::partyPanelOpen = GameScr::isFindPartyOpen = false;
        GameScr::blockClanRequests = false;
        GameScr::listSelected = 0;
        GameScr::listScroll.clear();
    }
    static MessageBuilder sub(Sub s) { return MessageBuilder(Cmd::CHAR_SUB, s); }
    // "name/kind" of each entry.
    static Names entries(const MyVector<std::shared_ptr<Friend>>& list) {
        Names out;
        for (const auto& f : list) out.push_back(f->name + "/" + std::to_string(f->type));
        return out;
    }
    static void fill(MyVector<std::shared_ptr<Friend>>& list, const std::vector<std::pair<std::string, int>>& names) {
        // Whatever the world fixture or an earlier step put in the list goes first, so the list
        // holds exactly the given names in the given order, sorted or not.
        list.clear();
        for (const auto& [name, kind] : names) list.add(std::make_shared<Friend>(name, static_cast<sbyte>(kind)));
    }
    // The own party: the own character leading Ari and Bo.
    static void makeParty() {
        // The leader is the entry at index 0, so the order of these adds matters to the leader and
        // lock tests.
        GameScr::partyMembers.clear();
        GameScr::partyMembers.add(std::make_shared<Party>(kOwn, sbyte{0}, "Hero", false));
        GameScr::partyMembers.add(std::make_shared<Party>(kOther, sbyte{1}, "Ari", false));
        GameScr::partyMembers.add(std::make_shared<Party>(WorldFixture::kOtherIds[1], sbyte{2}, "Bo", false));
    }
    static Names party() {
        Names out;
        for (const auto& p : GameScr::partyMembers) out.push_back(p->name);
        return out;
    }
    static std::string dialogText() {
        // The message dialog object keeps its lines after it is closed, so its text counts only
        // while it is the current dialog. Another dialog being open gives "(none)" too.
        if (GameCanvas::currentDialog != std::static_pointer_cast<Dialog>(GameCanvas::msgDlg)) return "(none)";
        std::string shown;
        // The wrapped lines are joined with single spaces, so the expected text does not depend on
        // where the dialog breaks it.
        for (const auto& line : GameCanvas::msgDlg->lines) shown += (shown.empty() ? "" : " ") + line;
        return shown;
    }

    std::shared_ptr<GameScr> screen;
};

TEST_F(SocialListsTest, AFriendListOfNoEntriesHoldsExactlyThePendingRequestsSorted) {
    // An entry that must vanish: the message replaces the friend list instead of adding to it.
    fill(GameScr::friends, {{"Old", 1}});
    fill(GameScr::friendRequests, {{"Zed", kPending}, {"Amy", kPending}});
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::FRIEND_LIST)});
    EXPECT_EQ(entries(GameScr::friends), (Names{"Amy/4", "Zed/4"}));
    // The requests are copied into the friend list and sorted there, while their own list keeps
    // its order.
    EXPECT_EQ(entries(GameScr::friendRequests), (Names{"Zed/4", "Amy/4"}));
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(SocialListsTest, FriendAndEnemyListsAreSortedByKindThenNameAndEndWithThePayload) {
    fill(GameScr::friendRequests, {{"Dan", kPending}});
    // "Bob" 1, "Cat" 0, "Al" 1.
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::FRIEND_LIST), 0, 3, 'B', 'o', 'b', 1, 0, 3, 'C', 'a', 't', 0, 0, 2,
                            'A', 'l', 1});
    // Higher kinds come first and names decide within a kind: Dan with 4, then Al before Bob with
    // 1 each, then Cat with 0.
    EXPECT_EQ(entries(GameScr::friends), (Names{"Dan/4", "Al/1", "Bob/1", "Cat/0"}));

    // Cut inside the third name: the two before it stay, the requests and the order still follow.
    const auto b = sub(Sub::FRIEND_LIST).utf("Eve").byte(0).utf("Ann").byte(2).utf("Zoe").byte(3);
    // The last entry takes six bytes: two of length, three letters and the kind. Dropping three
    // leaves a length of 3 with the single letter "Z", so that name cannot be read.
    receive(b.cutTo(b.payload().size() - 3));
    EXPECT_EQ(entries(GameScr::friends), (Names{"Dan/4", "Ann/2", "Eve/0"}));
    // A last name without its kind takes kind 0.
    receive(sub(Sub::FRIEND_LIST).utf("Kim").message());
    // Ann and Eve are gone, as each list message starts afresh, but Dan returns from the pending
    // requests.
    EXPECT_EQ(entries(GameScr::friends), (Names{"Dan/4", "Kim/0"}));

    // Enemies follow the same order by kind and name, but the pending requests are not mixed in:
    // Dan is absent.
    receive(sub(Sub::ENEMY_LIST).utf("Rex").byte(0).utf("Max").byte(1).utf("Ivy").byte(0).message());
    EXPECT_EQ(entries(GameScr::enemies), (Names{"Max/1", "Ivy/0", "Rex/0"}));
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(SocialListsTest, ANewLeaderSwapsWithTheFirstEntryAndIsNamed) {
    struct Case {
        int index;
        Names party, ticker;
    };
    // The index is a position in the party. 2 swaps Hero with Bo and leaves Ari in the middle, and
    // 0 swaps the leader with itself yet still gives the ticker text. 3 and -1 lie outside the
    // three entries, so the party and the ticker stay as they were.
    const Case cases[] = {
        {0, {"Hero", "Ari", "Bo"}, {"Hero You are promoted to team leader."}},
        {2, {"Bo", "Ari", "Hero"}, {"Bo You are promoted to team leader."}},
        {3, {"Hero", "Ari", "Bo"}, {}},
        {-1, {"Hero", "Ari", "Bo"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Rebuilt for each case, since the party and the ticker would otherwise carry over from
        // the one before.
        WorldFixture::build();
        makeParty();
        GameScr::partyPanelOpen = true;
        // Starts on another row, so that the return to the first row can be seen.
        GameScr::listSelected = 2;
        receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::PARTY_LEADER), static_cast<sbyte>(c.index)});
        EXPECT_EQ(party(), c.party);
        EXPECT_EQ(ownTicker(), c.ticker);
        // The soft keys were refreshed: the party panel's row goes back to the first.
        EXPECT_EQ(GameScr::listSelected, 0);
        ASSERT_TRUE(screen->left);
        // The left key depends on who stands first: the own character gets the leader's action, a
        // plain member the one for leaving. This holds for the indexes out of range too, so the
        // keys are refreshed even when nobody is promoted.
        EXPECT_EQ(screen->left->actionId, c.party[0] == "Hero" ? GameScr::kPartyLeaderAction : GameScr::kLeavePartyAction);
    }
}

TEST_F(SocialListsTest, AKickEmptiesTheParty) {
    makeParty();
    GameScr::partyPanelOpen = true;
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::PARTY_KICK)});
    EXPECT_TRUE(GameScr::partyMembers.empty());
    EXPECT_EQ(ownTicker(), Names{"You were kicked off of team."});
    // The soft key must follow the emptied party: neither the leader's nor the leaving action fits
    // any more.
    ASSERT_TRUE(screen->left);
    EXPECT_EQ(screen->left->actionId, GameScr::kPartyMenuAction);
}

TEST_F(SocialListsTest, ARemovedFriendLeavesBothListsAndAnOpenPanelIsResorted) {
    // Not listed, the panel open: re-sorted, the scroll reset and the first row selected.
    fill(GameScr::friends, {{"Bea", 0}, {"Al", 1}});
    GameScr::isFriendListOpen = true;
    GameScr::listSelected = 1;
    // Both scroll values are moved, so that resetting one and not the other would be noticed.
    GameScr::listScroll.cmy = GameScr::listScroll.cmtoY = 40;
    receive(sub(Sub::FRIEND_REMOVE).utf("Nobody").message());
    EXPECT_EQ(entries(GameScr::friends), (Names{"Al/1", "Bea/0"}));
    EXPECT_EQ(GameScr::listSelected, 0);
    EXPECT_EQ(GameScr::listScroll.cmy, 0);
    EXPECT_EQ(GameScr::listScroll.cmtoY, 0);

    // Listed: the entry goes, the pending entry and the request of that name too.
    fill(GameScr::friends, {{"Al", 1}, {"Al", kPending}, {"Bea", 0}});
    fill(GameScr::friendRequests, {{"Al", kPending}, {"Cy", kPending}});
    GameScr::isFriendListOpen = false;
    // The panel is closed this time, yet the selection must still return to 0, because an entry
    // was removed.
    GameScr::listSelected = 2;
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::FRIEND_REMOVE), 0, 2, 'A', 'l'});
    EXPECT_EQ(entries(GameScr::friends), (Names{"Bea/0"}));
    EXPECT_EQ(entries(GameScr::friendRequests), (Names{"Cy/4"}));
    EXPECT_EQ(GameScr::listSelected, 0);

    // Not listed, the panel closed: nothing changes.
    const std::string before = WorldFixture::snapshot();
    GameScr::listSelected = 3;
    receive(sub(Sub::FRIEND_REMOVE).utf("Nobody").message());
    EXPECT_EQ(GameScr::listSelected, 3);
    // Put back to the value it had when the snapshot was taken, so the comparison covers
    // everything else.
    GameScr::listSelected = 0;
    EXPECT_EQ(WorldFixture::snapshot(), before);
}

TEST_F(SocialListsTest, ARemovedEnemyLeavesItsList) {
    // Rex is listed twice here. Unlike a removed friend, a removed enemy loses one entry: the
    // first, Rex/1, goes and Rex/0 stays.
    fill(GameScr::enemies, {{"Rex", 1}, {"Ivy", 0}, {"Rex", 0}});
    GameScr::listSelected = 2;
    receive(sub(Sub::ENEMY_REMOVE).utf("Rex").message());
    EXPECT_EQ(entries(GameScr::enemies), (Names{"Ivy/0", "Rex/0"}));
    EXPECT_EQ(GameScr::listSelected, 0);
    GameScr::listSelected = 2;
    receive(sub(Sub::ENEMY_REMOVE).utf("Nobody").message());
    EXPECT_EQ(entries(GameScr::enemies), (Names{"Ivy/0", "Rex/0"}));
    // No entry was removed, so the selection is left where it was.
    EXPECT_EQ(GameScr::listSelected, 2);
}

TEST_F(SocialListsTest, TheFinderListTakesItsEntriesUpToTheEndAndSetsItsKeys) {
    // Must not survive the message, which replaces the finder list.
    GameScr::partyFinderList.add(std::make_shared<Party>(sbyte{0}, 1, "Old", 1));
    GameScr::isFindPartyOpen = true;
    GameScr::listSelected = 0;
    // Class 1, level 200 (unsigned), "Ari", 3 members; then "Bo" cut after its name.
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::PARTY_FINDER), 1, -56, 0, 3, 'A', 'r', 'i', 3, 2, 7, 0, 2, 'B', 'o'});
    ASSERT_EQ(GameScr::partyFinderList.size(), 2);
    const auto& first = *GameScr::partyFinderList.get(0);
    EXPECT_EQ(first.name, "Ari");
    // The level byte -56 is read as unsigned: -56 + 256 = 200.
    EXPECT_EQ(first.level, 200);
    EXPECT_EQ(first.memberCount, 3);
    EXPECT_EQ(first.classIconId, Party::classIcon(1));
    // Bo's entry ends after the name, so it is kept with a member count of 0 instead of being
    // dropped.
    EXPECT_EQ(GameScr::partyFinderList.get(1)->memberCount, 0);
    ASSERT_TRUE(screen->left && screen->center);
    EXPECT_EQ(screen->left->actionId, GameScr::kFindPartyMenuAction);
    EXPECT_EQ(screen->center->actionId, GameScr::kFindPartySelectAction);
    // Cut inside an entry's name: the entries before it stay.
    receive(sub(Sub::PARTY_FINDER).byte(0).byte(5).utf("Cy").byte(2).byte(1).byte(9).cutTo(9));
    // One entry in all: Ari and Bo from the earlier message are not kept beside the new one.
    EXPECT_EQ(GameScr::partyFinderList.size(), 1);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(SocialListsTest, TheLockGoesOnTheLeadersEntryAndAnEmptyPartyChangesNothing) {
    // The party is still empty at this point, so the lock finds no leader's entry to go on.
    const std::string before = WorldFixture::snapshot();
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::PARTY_LOCK), 1});
    EXPECT_EQ(WorldFixture::snapshot(), before);
    makeParty();
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::PARTY_LOCK), 1});
    // makeParty creates all entries with the flag off, so a set flag at index 0 and a clear one at
    // index 1 show that the leader's entry alone was changed.
    EXPECT_TRUE(GameScr::partyMembers.get(0)->flag);
    EXPECT_FALSE(GameScr::partyMembers.get(1)->flag);
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::PARTY_LOCK), 0});
    EXPECT_FALSE(GameScr::partyMembers.get(0)->flag);
}

TEST_F(SocialListsTest, AClanInvitationAsksWithTheClanNameAndAnswers) {
    // A character that is not in the map: no dialog.
    receive(sub(Sub::CLAN_INVITE).i32(4242).utf("Dragons").message());
    EXPECT_EQ(dialogText(), "(none)");
    const struct {
        int language;
        std::string text;
    } cases[] = {
        {mResources::ENGLISH, "Ari Welcome to the clan. Do you want to join Clan 'Dragons' ?"},
        {mResources::VIETNAMESE, "Ari mời bạn vào tộc. Bạn có muốn là thành viên của gia tộc 'Dragons' không?"},
    };
    // The message holds the inviter's id and the clan's name. The character's name comes from the
    // map by that id, and the sentence between them from the language in use. The dialog of the
    // first round is still open in the second, so its text must be replaced.
    for (const auto& c : cases) {
        mResources::setLanguage(c.language, false);
        receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::CLAN_INVITE), 0, 0, 7, -47, 0, 7, 'D', 'r', 'a', 'g', 'o', 'n', 's'});
        EXPECT_EQ(dialogText(), c.text);
    }
    const auto& dlg = *GameCanvas::msgDlg;
    ASSERT_TRUE(dlg.left && dlg.right);
    EXPECT_EQ(dlg.left->actionId, GameCanvas::kAcceptClanInviteAction);
    EXPECT_EQ(dlg.right->actionId, GameCanvas::kRefuseAction);
}

TEST_F(SocialListsTest, AJoinRequestAsksOnlyWhileRequestsAreAccepted) {
    // Ari is in the map, so here the flag alone, off since resetPanels, holds the question back.
    // The next message has the flag on but an unknown id, which tests the other condition by
    // itself.
    receive(sub(Sub::CLAN_JOIN_REQUEST).i32(kOther).message());
    EXPECT_EQ(dialogText(), "(none)");
    GameScr::blockClanRequests = true;  // set: requests are accepted
    receive(sub(Sub::CLAN_JOIN_REQUEST).i32(4242).message());
    EXPECT_EQ(dialogText(), "(none)");
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::CLAN_JOIN_REQUEST), 0, 0, 7, -47});
    EXPECT_EQ(dialogText(), "Ari Do you want to join this clan?");
    const auto& dlg = *GameCanvas::msgDlg;
    ASSERT_TRUE(dlg.left && dlg.right);
    EXPECT_EQ(dlg.left->actionId, GameCanvas::kAcceptJoinClanAction);
    EXPECT_EQ(dlg.right->actionId, GameCanvas::kRefuseAction);
    EXPECT_TRUE(guardLines().empty());
}

// The answers of the two questions, as the server receives them.
TEST_F(SocialListsTest, TheQuestionsAnswersSendTheirRequests) {
    // Needed by the two join request cases, which would otherwise raise no dialog to answer.
    GameScr::blockClanRequests = true;
    struct Case {
        std::string name;
        std::shared_ptr<Message> question;
        bool yes;
        sbyte command;
        std::vector<sbyte> bytes;
    };
    // Accepting sends the sub-command and the asker's id back as four bytes. Refusing sends a bare
    // command without data, the same for both questions.
    const Case cases[] = {
        {"invitation yes", sub(Sub::CLAN_INVITE).i32(kOther).utf("D").message(), true, Cmd::CHAR_SUB,
         {static_cast<sbyte>(Sub::CLAN_INVITE_ACCEPT), 0, 0, 7, -47}},
        {"join request yes", sub(Sub::CLAN_JOIN_REQUEST).i32(kOther).message(), true, Cmd::CHAR_SUB,
         {static_cast<sbyte>(Sub::CLAN_JOIN_ACCEPT), 0, 0, 7, -47}},
        {"invitation no", sub(Sub::CLAN_INVITE).i32(kOther).utf("D").message(), false, Cmd::REFUSE_REQUEST, {}},
        {"join request no", sub(Sub::CLAN_JOIN_REQUEST).i32(kOther).message(), false, Cmd::REFUSE_REQUEST, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what earlier cases sent, so the count of one request below belongs to this answer
        // alone.
        capture->sent.clear();
        receive(c.question);
        ASSERT_NE(dialogText(), "(none)");
        const auto dlg = GameCanvas::msgDlg;
        (c.yes ? dlg->left : dlg->right)->execute();
        ASSERT_EQ(capture->sent.size(), 1u);
        EXPECT_EQ(capture->sent[0]->command, c.command);
        EXPECT_EQ(capture->sent[0]->getData(), c.bytes);
        // The answer must also close the dialog. Otherwise the old question would satisfy the next
        // case's check that a dialog is shown.
        EXPECT_EQ(dialogText(), "(none)");
    }
}

}  // namespace
