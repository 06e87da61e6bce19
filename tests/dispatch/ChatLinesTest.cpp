/*
 * Feeds chat and notice messages through the dispatcher and checks where each one ends up: in a
 * channel's tab, in a private tab named after the sender, in a ticker queue or in a bubble over a
 * character. A chat line is stored as two tab entries, the sender with the prefix "c3@" and the
 * text with "c0", so the tests note a tab's size first and compare what was added. Unread markers
 * depend on which tab is current and whether the list is open. Much of this state is static, so
 * tests that compare two worlds or loop over cases rebuild the world in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "ui/ChatPopup.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"
#include "world/Effect2.h"
#include "world/ItemMap.h"

namespace {

class ChatLinesTest : public DispatchFixture {
protected:
    // The language has to be set before the world is built, because the tests look the tabs up by
    // their English names, such as "Global chat".
    void SetUp() override {
        DispatchFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH, false);
        WorldFixture::build();  // the chat tabs in English
        GameScr::isChatListOpen = false;
    }
    // The open-list flag is static and would outlive the test, where it could suppress the unread
    // markers of a later one.
    void TearDown() override {
        GameScr::isChatListOpen = false;
        DispatchFixture::TearDown();
    }

    static std::shared_ptr<ChatManager> chat() { return ChatManager::getInstance(); }
    static std::shared_ptr<ChatTab> tab(const std::string& name) { return chat()->findTab(name); }
    // The lines added to the tab since it held `before` lines.
    static std::vector<std::string> added(const std::shared_ptr<ChatTab>& t, int before) {
        std::vector<std::string> out;
        // A null tab ends the loop at once and gives an empty result, so the comparison fails
        // instead of the test crashing.
        for (int i = before; t && i < t->lines.size(); ++i) out.push_back(t->lines.get(i));
        return out;
    }
    static std::vector<std::string> tickerTexts(const MyVector<std::shared_ptr<InfoItem>>& queue) {
        std::vector<std::string> out;
        for (const auto& item : queue) out.push_back(item->text);
        return out;
    }
    // The close hint a new private tab starts with, without touch input.
    static int hint() { return GameCanvas::isTouch ? 0 : 1; }
    // Opens the message list on the tab.
    static void showList(const std::shared_ptr<ChatTab>& t) {
        // Both settings are needed for a line to count as seen: its tab must be the current one
        // and the list must be open.
        chat()->setCurrentTab(t);
        GameScr::isChatListOpen = true;
    }
};

// The channels' lines, byte by byte: sender and text as UTF (16-bit length, UTF-8).
TEST_F(ChatLinesTest, ChannelLinesGoToTheirTabsWithTheirTickerAndMarker) {
    const struct {
        const char* name;
        sbyte command;
        std::vector<sbyte> payload;
        const char* tab;
        // The two entries expected per message, sender first.
        std::vector<std::string> lines;
        // The expected content of Info::queue. World chat joins sender and text as "Ari: sale", a
        // server notice shows its text alone, and party and clan lines put nothing there.
        std::vector<std::string> topTicker;
        bool partyUnread, clanUnread;
    } cases[] = {
        {"world", Cmd::CHAT_GLOBAL, {0, 3, 'A', 'r', 'i', 0, 4, 's', 'a', 'l', 'e'}, "Global chat",
         {"c3@Ari", "c0sale"}, {"Ari: sale"}, false, false},
        {"party", Cmd::CHAT_PARTY, {0, 2, 'B', 'o', 0, 2, 'g', 'o', 0, 3, 'M', '1', '2'}, "Same party",
         {"c3@Bo", "c0go"}, {}, true, false},
        {"clan", Cmd::CHAT_CLAN, {0, 2, 'B', 'o', 0, 2, 'u', 'p'}, "Clan", {"c3@Bo", "c0up"}, {}, false, true},
        {"server notice", Cmd::In::SERVER_NOTICE, {0, 5, 'R', 'e', 's', 'e', 't'}, "Global chat",
         {"c3@Thông báo Server", "c0Reset"}, {"Reset"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case keeps results apart: the party case expects an empty ticker right
        // after the world case has filled it, and the clan case expects the party marker to be
        // down again.
        WorldFixture::build();
        // Looked up again after each rebuild, so that the lines are counted on the tab of the
        // current world.
        const auto t = tab(c.tab);
        ASSERT_TRUE(t);
        const int before = t->lines.size();
        receive(c.command, c.payload);
        EXPECT_EQ(added(t, before), c.lines);
        EXPECT_EQ(tickerTexts(Info::queue), c.topTicker);
        EXPECT_EQ(ChatManager::partyUnread, c.partyUnread);
        EXPECT_EQ(ChatManager::clanUnread, c.clanUnread);
        // Channel lines use the two flags above; the list of unread names is for private senders.
        EXPECT_TRUE(chat()->unreadNames.empty());
    }
    EXPECT_TRUE(guardLines().empty());
}

// Server notices and world chat share Info::queue in order of arrival, here with times 150 and 80.
// A personal notice goes to InfoMe::queue instead, with time 50 and another font.
TEST_F(ChatLinesTest, TickerLinesKeepTheirTimesAndFonts) {
    receive(MessageBuilder(Cmd::In::SERVER_NOTICE).utf("Maintenance at noon").message());
    receive(MessageBuilder(Cmd::CHAT_GLOBAL).utf("Ari").utf("hello world").message());
    receive(MessageBuilder(Cmd::In::PERSONAL_NOTICE).utf("Saved.").message());
    ASSERT_EQ(Info::queue.size(), 2);
    EXPECT_EQ(Info::queue.get(0)->time, 150);
    EXPECT_EQ(Info::queue.get(0)->font, mFont::font4);
    EXPECT_EQ(Info::queue.get(1)->time, 80);
    ASSERT_EQ(InfoMe::queue.size(), 1);
    EXPECT_EQ(InfoMe::queue.get(0)->text, "Saved.");
    EXPECT_EQ(InfoMe::queue.get(0)->time, 50);
    EXPECT_EQ(InfoMe::queue.get(0)->font, mFont::font11);
}

// The block affects the ticker only: both entries still reach the tab, so the line can be read
// there later.
TEST_F(ChatLinesTest, BlockedWorldChatIsStoredWithoutATickerLine) {
    ChatManager::blockWorldChat = true;
    const auto t = tab("Global chat");
    const int before = t->lines.size();
    receive(MessageBuilder(Cmd::CHAT_GLOBAL).utf("Ari").utf("sale").message());
    EXPECT_EQ(added(t, before), (std::vector<std::string>{"c3@Ari", "c0sale"}));
    EXPECT_TRUE(Info::queue.empty());
}

// The third text (a map and zone code) changes nothing: the world after it is the world after
// the same line with an empty third text.
TEST_F(ChatLinesTest, ThePartyLinesThirdTextChangesNothing) {
    receive(MessageBuilder(Cmd::CHAT_PARTY).utf("Bo").utf("come").utf("").message());
    const std::string withoutCode = WorldFixture::snapshot();
    // The second message must start from the same state as the first, or the first line would
    // still be stored and the snapshots would differ.
    WorldFixture::build();
    receive(MessageBuilder(Cmd::CHAT_PARTY).utf("Bo").utf("come").utf("Map 12 zone 3").message());
    EXPECT_EQ(WorldFixture::snapshot(), withoutCode);
    // Two messages that were both ignored would also leave equal snapshots; the marker shows that
    // the line was really handled.
    EXPECT_TRUE(ChatManager::partyUnread);
}

// Follows the marker through the cases: own tab open, another tab open, list closed. The steps
// build on each other, since a marker that is still down at one step is the starting point of the
// next.
TEST_F(ChatLinesTest, ALineSeenInItsOpenListSetsNoMarker) {
    showList(tab("Same party"));
    receive(MessageBuilder(Cmd::CHAT_PARTY).utf("Bo").utf("go").utf("").message());
    EXPECT_FALSE(ChatManager::partyUnread);
    showList(tab("Clan"));
    receive(MessageBuilder(Cmd::CHAT_CLAN).utf("Bo").utf("go").message());
    EXPECT_FALSE(ChatManager::clanUnread);
    // The list open on another tab does not count.
    receive(MessageBuilder(Cmd::CHAT_PARTY).utf("Bo").utf("again").utf("").message());
    EXPECT_TRUE(ChatManager::partyUnread);
    // Clan is still the current tab here, so the marker that follows shows that a current tab in a
    // closed list does not count as seen.
    GameScr::isChatListOpen = false;
    receive(MessageBuilder(Cmd::CHAT_CLAN).utf("Bo").utf("again").message());
    EXPECT_TRUE(ChatManager::clanUnread);
}

TEST_F(ChatLinesTest, APrivateLineFromANewNameOpensItsTabAndMarksTheSender) {
    const int tabs = chat()->tabs.size();
    receive(Cmd::CHAT_PRIVATE, {0, 3, 'K', 'a', 'i', 0, 2, 'h', 'i'});
    ASSERT_EQ(chat()->tabs.size(), tabs + 1);
    // A new private tab is appended, so it is the last one.
    const auto t = chat()->tabs.last();
    EXPECT_EQ(t->name, "Kai");
    EXPECT_EQ(t->type, ChatTab::PRIVATE);
    // Skips the hint the tab starts with. Without touch input that is one line, so the tab holds 1
    // + 2 = 3 entries after this message.
    EXPECT_EQ(added(t, hint()), (std::vector<std::string>{"c3@Kai", "c0hi"}));
    EXPECT_TRUE(chat()->hasUnread("Kai"));

    // The next line goes to the same tab.
    receive(MessageBuilder(Cmd::CHAT_PRIVATE).utf("Kai").utf("there?").message());
    EXPECT_EQ(chat()->tabs.size(), tabs + 1);
    // Two messages of two entries each follow the hint: 1 + 4 = 5 without touch input, 4 with it.
    EXPECT_EQ(t->lines.size(), hint() + 4);
}

// Blocking does not drop the message: the sender's tab is still opened and filled, and only the
// unread name is left out.
TEST_F(ChatLinesTest, BlockedPrivateChatStoresTheLineWithoutAnUnreadMark) {
    ChatManager::blockPrivateChat = true;
    receive(MessageBuilder(Cmd::CHAT_PRIVATE).utf("Kai").utf("hi").message());
    ASSERT_TRUE(chat()->findPrivateTab("Kai"));
    EXPECT_EQ(added(chat()->findPrivateTab("Kai"), hint()), (std::vector<std::string>{"c3@Kai", "c0hi"}));
    EXPECT_TRUE(chat()->unreadNames.empty());
}

TEST_F(ChatLinesTest, APrivateLineShownInItsOpenTabIsNotUnread) {
    receive(MessageBuilder(Cmd::CHAT_PRIVATE).utf("Kai").utf("hi").message());
    // The first line opened the tab and marked Kai. Clearing that mark means that one found at the
    // end could only come from the second line.
    chat()->removeUnread("Kai");
    showList(chat()->findPrivateTab("Kai"));
    receive(MessageBuilder(Cmd::CHAT_PRIVATE).utf("Kai").utf("still there").message());
    EXPECT_TRUE(chat()->unreadNames.empty());
}

// A player named like a channel writes into a private tab of that name, never into the channel.
TEST_F(ChatLinesTest, APrivateLineFromAPlayerNamedLikeAChannelKeepsToItsOwnTab) {
    const auto clan = tab("Clan");
    const int clanLines = clan->lines.size();
    showList(clan);  // the clan channel is shown, not the player's tab
    receive(MessageBuilder(Cmd::CHAT_PRIVATE).utf("Clan").utf("psst").message());
    EXPECT_EQ(clan->lines.size(), clanLines);
    // The name "Clan" now belongs to two tabs, so the player's tab has to be looked up among the
    // private ones.
    const auto own = chat()->findPrivateTab("Clan");
    ASSERT_TRUE(own);
    EXPECT_NE(own, clan);
    EXPECT_EQ(added(own, hint()), (std::vector<std::string>{"c3@Clan", "c0psst"}));
    // The open list shows a tab of the same name, yet the line counts as unread. A check for seen
    // lines that compared names alone would fail here.
    EXPECT_TRUE(chat()->hasUnread("Clan"));
    EXPECT_FALSE(ChatManager::clanUnread);
}

// The own character is not in the map's character list, so the handler has to recognise its id
// separately. In the payload the id's low bytes 0x03 0xE9 make 3 * 256 + 233 = 1001.
TEST_F(ChatLinesTest, APublicLineOfTheOwnIdPutsTheBubbleOverTheOwnCharacter) {
    const auto me = Char::myChar();
    ASSERT_EQ(GameScr::findCharById(WorldFixture::kOwnId), nullptr);  // not in the map's list
    const auto t = tab("Public chat");
    const int before = t->lines.size();
    // int id 1001, UTF "hi all"
    receive(Cmd::CHAT_PUBLIC, {0, 0, 0x03, static_cast<sbyte>(0xE9), 0, 6, 'h', 'i', ' ', 'a', 'l', 'l'});
    ASSERT_TRUE(me->chatPopup);
    EXPECT_EQ(me->chatPopup->lines, std::vector<std::string>{"hi all"});
    EXPECT_EQ(me->chatPopup->delay, 100);
    // The bubble refers to its speaker weakly while the character holds the bubble, so the two do
    // not keep each other alive.
    EXPECT_EQ(me->chatPopup->owner.lock(), me);
    // The bubble is held in two places, by its character and in the effect list, and both must
    // refer to the same object.
    EXPECT_TRUE(Effect2::effectList.contains(std::static_pointer_cast<Effect2>(me->chatPopup)));
    EXPECT_EQ(added(t, before), (std::vector<std::string>{"c3@Hero", "c0hi all"}));

    // Another character of the map speaks under its own name.
    receive(MessageBuilder(Cmd::CHAT_PUBLIC).i32(WorldFixture::kOtherIds[0]).utf("yo").message());
    const auto ari = GameScr::findCharById(WorldFixture::kOtherIds[0]);
    ASSERT_TRUE(ari->chatPopup);
    EXPECT_EQ(ari->chatPopup->lines, std::vector<std::string>{"yo"});
    EXPECT_EQ(t->lines.last(), "c0yo");
}

TEST_F(ChatLinesTest, APublicLineOfAnUnknownIdShowsNothing) {
    const std::string before = WorldFixture::snapshot();
    receive(MessageBuilder(Cmd::CHAT_PUBLIC).i32(777).utf("boo").message());
    // The snapshot covers the tabs too, so the text of an unknown speaker is not stored there
    // either.
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(Effect2::effectList.empty());
    EXPECT_TRUE(guardLines().empty());
}

// The refusal of a pick-up marks the focused item; other notices mark nothing.
TEST_F(ChatLinesTest, AnOthersItemNoticeMarksTheFocusedItem) {
    const auto me = Char::myChar();
    const auto focused = GameScr::itemsOnGround.get(1);
    me->itemFocus = focused;
    receive(MessageBuilder(Cmd::In::PERSONAL_NOTICE).utf("Picked up nothing.").message());
    EXPECT_FALSE(focused->othersFlag);
    // The phrase about another player's item stands in the middle, with words before and after it,
    // so the handler has to search within the text rather than compare all of it.
    const std::string refusal = "Không nhặt được: Vật phẩm của người khác, chờ 10 giây";
    receive(MessageBuilder(Cmd::In::PERSONAL_NOTICE).utf(refusal).message());
    EXPECT_TRUE(focused->othersFlag);
    // The mark goes to the focused item alone, not to the others on the ground.
    EXPECT_FALSE(GameScr::itemsOnGround.get(0)->othersFlag);
    EXPECT_EQ(InfoMe::queue.last()->text, refusal);

    // Without a focused item only the ticker shows it.
    me->itemFocus.reset();
    receive(MessageBuilder(Cmd::In::PERSONAL_NOTICE).utf("Vật phẩm của người khác").message());
    EXPECT_FALSE(GameScr::itemsOnGround.get(0)->othersFlag);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(ChatLinesTest, ALineCutShortAddsNothing) {
    const std::string before = WorldFixture::snapshot();
    // "Kai" takes 2 + 3 = 5 bytes, so a cut at 6 leaves one byte of the second text's two-byte
    // length.
    receive(MessageBuilder(Cmd::CHAT_PRIVATE).utf("Kai").utf("hi").cutTo(6));
    // The two texts take 4 + 4 = 8 bytes and the cut at 9 falls in the third text's length.
    // Although that text changes nothing, it is read before the line is stored, so the whole line
    // is lost.
    receive(MessageBuilder(Cmd::CHAT_PARTY).utf("Bo").utf("go").utf("M1").cutTo(9));
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_EQ(guardLines(), (std::vector<std::string>{"Controller.handleMessage: command -22: read past the end",
                                                      "Controller.handleMessage: command -20: read past the end"}));
}

}  // namespace
