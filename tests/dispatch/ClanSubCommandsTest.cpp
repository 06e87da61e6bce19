/*
 * Sends clan sub-commands through the dispatcher and checks the clan, member list, warehouse,
 * characters and dialog they change. The information and log messages create Char::clan;
 * warehouse, notice, unlock and budget only fill a clan that is already there, so tests send the
 * information first. The member list lives in GameScr, apart from the clan, and is sorted by two
 * static options each time a list arrives or sortClanMembers is called. The message builders below
 * write the fields in the order the handlers read them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "ui/Command.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Clan.h"
#include "world/Clan_ThanThu.h"
#include "world/Item.h"
#include "world/Member.h"

namespace {

using Sub = Cmd::GeneralSub;

class ClanSubCommandsTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        // Both options steer the member sort, including the one after a received list, so a value
        // left over from another test would change the expected orders.
        GameScr::clanOnlineOnly = GameScr::clanByWeek = false;
        GameScr::getInstance()->clearClanBeasts();
    }
    void TearDown() override {
        GameScr::clanOnlineOnly = GameScr::clanByWeek = false;
        GameScr::getInstance()->clearClanBeasts();
        DispatchFixture::TearDown();
    }
    // The sub-command is the first payload byte, so it counts towards the offsets given to cutTo.
    static MessageBuilder sub(Sub s) { return MessageBuilder(Cmd::GENERAL_SUB, s); }

    // The order and width of the fields must match the handler, since nothing in the message names
    // them. Near the end, the int 3 arrives as cardUsesLeft and the last byte 2 as unlockCount.
    static MessageBuilder clanInfo(int level, int members) {
        return sub(Sub::REQUEST_CLAN_INFO)
            .utf("Wolves").utf("Ari").utf("unused").i16(members).byte(2).byte(level)
            .i32(500).i32(900).i32(7000).i32(30).i32(4000).utf("2026-01-02").utf("Be kind").i32(3).byte(2);
    }
    // One entry of the list's first pass. The week's contribution is not part of it, as it follows
    // in a second pass.
    struct Row {
        int kind, level, role;
        std::string name;
        int contribution;
        bool online;
    };
    // Writes the count and all entries, then one int per member in the same order. Passing fewer
    // week values than rows gives a message that ends within the second pass.
    static MessageBuilder memberList(const std::vector<Row>& rows, const std::vector<int>& week) {
        MessageBuilder b = sub(Sub::CLAN_MEMBERS);
        b.i16(static_cast<int>(rows.size()));
        for (const Row& r : rows) b.byte(r.kind).byte(r.level).byte(r.role).utf(r.name).i32(r.contribution).boolean(r.online);
        for (int w : week) b.i32(w);
        return b;
    }
    // The names in their current list order, which is how the tests see the result of a sort.
    static std::vector<std::string> memberNames() {
        std::vector<std::string> out;
        for (const auto& m : GameScr::clanMembers) out.push_back(m->name);
        return out;
    }
};

TEST_F(ClanSubCommandsTest, InformationCreatesTheClanUnderTheOwnersFieldNames) {
    receive(clanInfo(3, 20).message());
    ASSERT_TRUE(Char::clan);
    const Clan& c = *Char::clan;
    EXPECT_EQ(c.name, "Wolves");
    EXPECT_EQ(c.leader, "Ari");
    EXPECT_EQ(c.memberCount, 20);
    EXPECT_EQ(c.level, 3);
    // Level 3 gives 3 * 5 + 45 = 60 places, so level and member count must both have come from the
    // right fields.
    EXPECT_EQ(std::to_string(c.memberCount) + "/" + std::to_string(c.level * 5 + 45), "20/60");
    EXPECT_EQ(c.founded, "2026-01-02");
    EXPECT_EQ(c.notice, "Be kind");
    EXPECT_EQ(c.cardUsesLeft, 3);
    EXPECT_EQ(c.unlockCount, 2);
    EXPECT_TRUE(guardLines().empty());
}

// Bea leads through role 4 despite the smallest contribution. Abe and Cid tie on role 1 and
// contribution 50, and the week decides, 7 against 5. The week values belong to the members in
// message order, so they have to be assigned before the sort.
TEST_F(ClanSubCommandsTest, MemberListReadsBothPassesKeepsUnknownClassesIconlessAndSorts) {
    receive(memberList({{0, 20, 1, "Cid", 50, true}, {7, 30, 4, "Bea", 10, false}, {3, 25, 1, "Abe", 50, true}},
                       {5, 6, 7})
                .message());
    // Role first (the leader), then contribution, then the week, then level.
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Bea", "Abe", "Cid"}));
    EXPECT_EQ(GameScr::clanMembers.get(0)->icon, 0);  // class 7
    // Kind 3 gives icon 643 and kind 0 gives 647. The kind outside the known ones keeps icon 0 and
    // its member stays in the list.
    EXPECT_EQ(GameScr::clanMembers.get(1)->icon, 643);
    EXPECT_EQ(GameScr::clanMembers.get(2)->icon, 647);
    EXPECT_EQ(GameScr::clanMembers.get(1)->weekContribution, 7);  // Abe was third in the message
    EXPECT_TRUE(GameScr::clanMembers.get(1)->online);
}

TEST_F(ClanSubCommandsTest, MemberListEdgesEmptyOrCutInTheSecondPassStillSortAndCutInTheFirstDoesNot) {
    // A member left from before shows that an empty list clears the old one rather than leaving it
    // alone.
    GameScr::clanMembers.add(std::make_shared<Member>());
    receive(memberList({}, {}).message());
    EXPECT_TRUE(GameScr::clanMembers.empty());

    // The week's list stops after one int: the rest is sorted all the same.
    const auto cut = memberList({{0, 1, 0, "Low", 1, true}, {0, 1, 0, "High", 9, true}}, {4});
    receive(cut.message());
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"High", "Low"}));
    // Low came first in the message and so got the only week value; the sort then moved it to
    // index 1, behind High with contribution 9.
    EXPECT_EQ(GameScr::clanMembers.get(1)->weekContribution, 4);

    // Cut inside the second entry's name: what was read stays, unsorted, and the guard logs.
    const auto whole = memberList({{0, 1, 0, "Low", 1, true}, {0, 1, 0, "High", 9, true}}, {0, 0});
    // From 16 on, three bytes of kind, level and role and two of length reach 21, so the cut at 22
    // leaves one letter of "High".
    receive(whole.cutTo(22));  // the first entry ends at 16
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Low"}));
    // One log line for two cut messages: a list that ends in the week's pass is accepted without a
    // log, and only the cut in the first pass reaches the guard.
    EXPECT_EQ(guardLines().size(), 1u);
}

TEST_F(ClanSubCommandsTest, SortOptionsOnlineFirstAndByTheWeek) {
    const auto add = [](const std::string& name, int role, int contribution, int week, bool online) {
        // The constructor takes kind, level, role, name, contribution and online state; the week's
        // contribution is set separately, as it is when a list is received.
        auto m = std::make_shared<Member>(0, 10, role, name, contribution, online);
        m->weekContribution = week;
        GameScr::clanMembers.add(m);
    };
    add("OnLow", 0, 5, 50, true);
    add("OnHigh", 0, 5, 70, true);
    add("OffA", 1, 90, 1, false);
    add("OffB", 2, 10, 9, false);  // outranks OffA in both orders
    // OnLow and OnHigh tie on role and contribution, so their weeks 50 and 70 decide. OffA stays
    // ahead of OffB although its role is lower, because this option does not order offline
    // members.
    GameScr::clanOnlineOnly = true;
    GameScr::sortClanMembers();
    // Online first, by the default order among them; two offline members keep their order.
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"OnHigh", "OnLow", "OffA", "OffB"}));
    GameScr::clanByWeek = true;
    GameScr::sortClanMembers();
    // With the week's order on as well, offline members are sorted too: the weeks run 70, 50, 9,
    // 1.
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"OnHigh", "OnLow", "OffB", "OffA"}));
}

TEST_F(ClanSubCommandsTest, MembersOfOneRankSortByNameWithTheirBaseLetters) {
    // Equal in role, contribution and level: the names decide, accents with their base letter
    // and case ignored ("lan" and "LAN" are equal, in either order).
    for (const char* name : {"B\u1EA3o", "\u00C1nh", "lan", "anh", "LAN", "an"})
        GameScr::clanMembers.add(std::make_shared<Member>(0, 10, 0, name, 5, true));
    for (bool byWeek : {false, true}) {  // the week's order compares names of one level the same way
        GameScr::clanByWeek = byWeek;
        GameScr::sortClanMembers();
        auto names = memberNames();
        ASSERT_EQ(names.size(), 6u);
        // Comparing raw bytes would fail here: "B" would come before "a", and the accented name
        // would land behind "lan", as its first UTF-8 byte is above every ASCII letter.
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
                  (std::vector<std::string>{"an", "anh", "\u00C1nh", "B\u1EA3o"}));
        // The last two names compare equal, so either order is right. Sorting them by bytes,
        // capitals first, makes the check independent of it.
        std::sort(names.begin() + 4, names.end());
        EXPECT_EQ(names[4], "LAN");
        EXPECT_EQ(names[5], "lan");
    }
}

TEST_F(ClanSubCommandsTest, WarehouseFillsItsSlotsAndReadsBeastsByTheirReadiness) {
    // The warehouse belongs to the clan, so the clan has to exist before the message arrives.
    receive(clanInfo(1, 1).message());
    auto b = sub(Sub::CLAN_WAREHOUSE);
    b.byte(3);
    // Each item is two shorts with the quantity first, here 10, 11 and 12.
    for (int i = 0; i < 3; ++i) b.i16(10 + i).i16(i);
    b.byte(2);
    // Growing (v = 5): one text, and k = 3 is not used.
    b.utf("Pup").i16(11).i16(12).i32(5).byte(3).utf("ready soon").byte(1);
    // Grown (v < 0): k texts and two ints.
    b.utf("Drake").i16(21).i16(22).i32(-1).byte(2).utf("atk").utf("def").i32(40).i32(100).byte(5);
    // Pup's count of 3 comes with a single text. A handler that read three texts would lose its
    // place in the message, so the checks on Drake also show that the reading stayed in step.
    receive(b.message());
    const auto& slots = Char::clan->warehouse;
    // The size is fixed at 30 whatever the message holds; slots without an item stay null.
    ASSERT_EQ(slots.size(), 30u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(slots[static_cast<size_t>(i)]);
        EXPECT_EQ(slots[static_cast<size_t>(i)]->quantity, 10 + i);
        EXPECT_EQ(slots[static_cast<size_t>(i)]->listKind, 39);
        EXPECT_EQ(slots[static_cast<size_t>(i)]->listIndex, i);
        EXPECT_TRUE(slots[static_cast<size_t>(i)]->template_);
    }
    for (size_t i = 3; i < 30; ++i) EXPECT_FALSE(slots[i]) << i;
    const auto& beasts = GameScr::getInstance()->clanBeasts;
    ASSERT_EQ(beasts.size(), 2);
    const auto pup = beasts.get(0), drake = beasts.get(1);
    EXPECT_EQ(pup->waitText, "ready soon");
    // A growing beast is sent without the two progress ints, and -1 stands for their absence.
    EXPECT_EQ(pup->progress, -1);
    EXPECT_EQ(pup->progressMax, -1);
    EXPECT_EQ(pup->stars, 1);
    EXPECT_EQ(drake->statLines.size(), 2);
    EXPECT_EQ(drake->progress, 40);
    EXPECT_EQ(drake->progressMax, 100);
    EXPECT_EQ(drake->stars, 5);
    EXPECT_EQ(drake->icon, 21);
    EXPECT_EQ(drake->picture, 22);
    EXPECT_TRUE(guardLines().empty());
}

// The item with index 30 has no slot, so the guard ends the message with one log line. The 30
// items before it stay in place.
TEST_F(ClanSubCommandsTest, WarehouseOfMoreItemsThanSlotsStopsAtTheThirtieth) {
    receive(clanInfo(1, 1).message());
    auto b = sub(Sub::CLAN_WAREHOUSE);
    b.byte(31);
    for (int i = 0; i < 31; ++i) b.i16(1).i16(0);
    b.byte(0);
    receive(b.message());
    ASSERT_EQ(Char::clan->warehouse.size(), 30u);
    EXPECT_TRUE(Char::clan->warehouse[29]);
    EXPECT_EQ(guardLines().size(), 1u);
}

TEST_F(ClanSubCommandsTest, HandlersNeedingAClanEndQuietlyWithoutOne) {
    const auto before = WorldFixture::snapshot();
    receive(sub(Sub::CLAN_WAREHOUSE).byte(0).byte(0).message());
    receive(sub(Sub::CLAN_NOTICE).utf("x").message());
    receive(sub(Sub::CLAN_UNLOCK).byte(3).message());
    // Without a clan these messages must neither change the world nor create a clan as a side
    // effect.
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_FALSE(Char::clan);
    // The xu goes in before the budget finds no clan.
    receive(sub(Sub::XU_AND_CLAN_BUDGET).i32(77).i32(5000).message());
    EXPECT_EQ(Char::myChar()->xu, 77);
    EXPECT_FALSE(Char::clan);

    // With a clan present the same kinds of message take effect. The values differ from those sent
    // before and from those in the information, so an old value cannot pass for a new one.
    receive(clanInfo(1, 1).message());
    receive(sub(Sub::XU_AND_CLAN_BUDGET).i32(78).i32(5001).message());
    receive(sub(Sub::CLAN_NOTICE).utf("New notice").message());
    receive(sub(Sub::CLAN_UNLOCK).byte(4).message());
    EXPECT_EQ(Char::clan->budget, 5001);
    EXPECT_EQ(Char::clan->notice, "New notice");
    EXPECT_EQ(Char::clan->unlockCount, 4);
}

// Leaving has three outcomes, by id: nobody on the map, another character, and the own character.
// Only the last one also removes Char::clan.
TEST_F(ClanSubCommandsTest, LogCreatesTheClanAndLeavingClearsTheLeaversClanFields) {
    receive(sub(Sub::CLAN_STATISTIC).utf("Ari,1,500,12h").message());
    ASSERT_TRUE(Char::clan);
    EXPECT_FALSE(Char::clan->log.empty());

    const auto me = Char::myChar();
    const auto other = GameScr::findCharById(WorldFixture::kOtherIds[0]);
    // The loop copies the pointers, not the characters, so the fields are set on the real ones.
    for (const auto& c : {me, other}) {
        c->clanName = "Wolves";
        c->clanRole = 2;
    }
    GameScr::clanMembers.add(std::make_shared<Member>());
    receive(sub(Sub::CLAN_EXPEL).i32(9999).message());  // nobody of the map
    // The member list is emptied for any id, even one that matches no character, while clan names
    // and roles stay as they were.
    EXPECT_TRUE(GameScr::clanMembers.empty());
    EXPECT_EQ(other->clanName, "Wolves");

    receive(sub(Sub::CLAN_EXPEL).i32(WorldFixture::kOtherIds[0]).message());
    // Leaving sets the name to empty and the role to -1, since 0 is a valid role of a member.
    EXPECT_EQ(other->clanName, "");
    EXPECT_EQ(other->clanRole, -1);
    EXPECT_TRUE(Char::clan);

    receive(sub(Sub::CLAN_EXPEL).i32(WorldFixture::kOwnId).message());
    EXPECT_EQ(me->clanName, "");
    EXPECT_EQ(me->clanRole, -1);
    EXPECT_FALSE(Char::clan);
}

TEST_F(ClanSubCommandsTest, NewClanAndContributionChangeTheOwnCharacter) {
    receive(sub(Sub::CLAN_FOUNDED).utf("Owls").i32(321).message());
    const auto me = Char::myChar();
    EXPECT_EQ(me->clanName, "Owls");
    // The founder gets role 4, the rank that the member list sorts to the top as leader.
    EXPECT_EQ(me->clanRole, 4);
    EXPECT_EQ(me->luong, 321);

    // Opened first, so that the check below shows the contribution message closing the shop.
    GameScr::isShopOpen = true;
    receive(sub(Sub::CLAN_CONTRIBUTE).i32(55).message());
    EXPECT_EQ(me->xu, 55);
    EXPECT_FALSE(GameScr::isShopOpen);
}

TEST_F(ClanSubCommandsTest, WarInvitationPutsTheNameInsideTheQuotesInBothLanguages) {
    const struct {
        int language;
        std::string text;
    } cases[] = {
        {mResources::ENGLISH, "'Ari' invites you to join the clan war. Do you want to join?"},
        {mResources::VIETNAMESE, "'Ari' mời bạn vào gia tộc chiến. Bạn có muốn vào không?"},
    };
    for (const auto& c : cases) {
        // The question is put together when the message arrives, so the language must be set
        // before each one.
        mResources::setLanguage(c.language, false);
        receive(sub(Sub::CLAN_WAR_INVITE).utf("Ari").message());
        ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
        const auto& dlg = *GameCanvas::msgDlg;
        std::string shown;
        // The dialog keeps its text wrapped into lines. Joining them with single spaces restores
        // the sentence, wherever the breaks fell.
        for (const auto& line : dlg.lines) shown += (shown.empty() ? "" : " ") + line;
        EXPECT_EQ(shown, c.text);
        ASSERT_TRUE(dlg.left && dlg.right);
        EXPECT_EQ(dlg.left->caption, mResources::yes);
        EXPECT_EQ(dlg.left->actionId, GameCanvas::kAcceptClanWarAction);
        EXPECT_EQ(dlg.right->caption, mResources::no);
        EXPECT_EQ(dlg.right->actionId, GameCanvas::kCloseAction);
    }
    // The language is static too, so it is put back before the test goes on with the dialog of the
    // last case.
    mResources::setLanguage(mResources::ENGLISH, false);
    // Yes sends the acceptance and the dialog stays.
    GameCanvas::msgDlg->left->execute();
    // Calling back() on an empty list would be undefined, so the test stops here if nothing was
    // sent.
    ASSERT_FALSE(capture->sent.empty());
    EXPECT_EQ(capture->sent.back()->command, Cmd::GENERAL_SUB);
    // The acceptance carries nothing but its sub-command byte, so the name of the inviter is not
    // sent back.
    EXPECT_EQ(capture->sent.back()->getData(), (std::vector<sbyte>{static_cast<sbyte>(Sub::CLAN_WAR_ACCEPT)}));
    EXPECT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
}

}  // namespace
