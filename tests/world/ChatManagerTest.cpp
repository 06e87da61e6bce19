/*
 * Drives the chat tabs through the shared chat manager and checks the stored lines, the selected
 * tab and the unread marks, once per language. A message goes in by tab name, is wrapped to the
 * tab's width with the small font, and is read back as lines that start with a two-character tag.
 * The manager, the touch flag and the chat window's selection are static state shared by the
 * tests, so the fixture resets them around each one. Fonts and language are set before the tabs
 * are rebuilt, because the expected titles and line breaks depend on both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"

namespace {

// Long enough to wrap at the chat width, and full of multi-byte letters, so a break at a byte
// offset instead of a character would leave invalid UTF-8.
const std::string kLongVietnamese =
    "Chào bạn, tối nay mình đi săn quái ở rừng trúc phía đông nhé, nhớ mang theo thật nhiều bình máu và "
    "đừng quên gọi thêm người trong gia tộc đến giúp.";

// The chat tabs with the packaged fonts at zoom 1, in the language of the parameter.
class ChatManagerTest : public ::testing::TestWithParam<int> {
protected:
    // The clear comes last: the channel tabs it rebuilds must carry the texts of the language just
    // set, not those left by the previous parameter.
    void SetUp() override {
        platform::setResourceRoot(TEST_RES_DIR);
        mGraphics::zoomLevel = 1;
        mFont::init();
        mResources::setLanguage(GetParam(), false);
        GameCanvas::isTouch = true;
        GameScr::isChatListOpen = false;
        GameScr::listSelected = 0;
        ChatManager::clear();
    }
    // The flags outlive the fixture, so a test that switched to keys or opened the window must not
    // pass that on.
    void TearDown() override {
        GameCanvas::isTouch = true;
        GameScr::isChatListOpen = false;
        ChatManager::clear();
    }

    static std::shared_ptr<ChatManager> chat() { return ChatManager::getInstance(); }
    // Wrapping may drop the blank at a line break, so texts are compared with their blanks
    // removed: "ab cd" split into "ab" and "cd" still matches.
    static std::string noBlanks(std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    }
    // The lines from index from on, tags "c0" taken off, are the text wrapped within width.
    static void expectWrapped(const std::vector<std::string>& lines, size_t from, const std::string& text, int width) {
        // At least two lines must follow, or nothing was wrapped. A failed assertion here leaves
        // only this helper; the calling test goes on.
        ASSERT_LT(from + 1, lines.size()) << "the text takes more than one line";
        std::string joined;
        for (size_t i = from; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            ASSERT_EQ(lines[i].rfind("c0", 0), 0u);
            const std::string piece = lines[i].substr(2);
            EXPECT_TRUE(platform::isValidUtf8(piece)) << "a line splits inside a character";
            EXPECT_LE(mFont::font10->getWidth(piece), width);
            joined += piece;
        }
        EXPECT_EQ(noBlanks(joined), noBlanks(text));
    }
};

TEST_P(ChatManagerTest, TheFourChannelsOpenWithTheirIntroductionsAndClearRebuildsThem) {
    auto tabs = chat()->tabs.raw();
    ASSERT_EQ(tabs.size(), 4u);
    // Listed in tab order. Entry 0 of each text list is the tab's title and the rest are the
    // paragraphs of its introduction.
    const std::vector<std::pair<const std::vector<std::string>*, int>> channels = {
        {&mResources::publicChatLines, ChatTab::PUBLIC},
        {&mResources::partyChatLines, ChatTab::PARTY},
        {&mResources::worldChatLines, ChatTab::WORLD},
        {&mResources::clanChatLines, ChatTab::CLAN},
    };
    for (size_t i = 0; i < channels.size(); ++i) {
        const auto& texts = *channels[i].first;
        SCOPED_TRACE(texts[0]);
        EXPECT_EQ(tabs[i]->name, texts[0]);
        EXPECT_EQ(tabs[i]->type, channels[i].second);
        const auto& lines = tabs[i]->lines.raw();
        ASSERT_GE(lines.size(), texts.size() - 1);
        std::string joined;
        for (const auto& l : lines) {
            // The width is measured with the tag still in the line, unlike in expectWrapped.
            EXPECT_LE(mFont::font10->getWidth(l), ChatTab::INFO_WIDTH) << l;
            joined += l;
        }
        std::string expected;
        // One tag per paragraph, not per line: the continuation lines of a wrapped introduction
        // carry none, or the joined text would differ.
        for (size_t k = 1; k < texts.size(); ++k) expected += "c8" + texts[k];
        EXPECT_EQ(noBlanks(joined), noBlanks(expected));
        // The four bytes may end inside a Vietnamese letter, which does no harm in a bytewise
        // comparison.
        EXPECT_EQ(lines[0].rfind("c8" + texts[1].substr(0, 4), 0), 0u);
    }

    chat()->addPrivateChat("Binh", "Binh", "hi");
    // Index 4 is the private tab about to vanish, so the clear has to move the selection back as
    // well as drop the tab.
    chat()->currentIndex = 4;
    ChatManager::clear();
    EXPECT_EQ(chat()->tabs.size(), 4);
    EXPECT_EQ(chat()->currentIndex, 0);
    EXPECT_EQ(chat()->findTab("Binh"), nullptr);
}

TEST_P(ChatManagerTest, APrivateLineFromANewPartnerOpensATabAtTheEnd) {
    for (bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touch" : "keys");
        ChatManager::clear();
        // Set before the tab is opened, since with keys a new private tab starts with a line on
        // how to close it. The sender then stands at index 1 instead of 0.
        GameCanvas::isTouch = touch;
        chat()->addPrivateChat("Binh", "Binh", kLongVietnamese);
        ASSERT_EQ(chat()->tabs.size(), 5);
        auto tab = chat()->tabs.get(4);
        EXPECT_EQ(tab, chat()->findTab("Binh"));
        EXPECT_EQ(tab->type, ChatTab::PRIVATE);
        const auto& lines = tab->lines.raw();
        size_t head = 0;
        if (!touch) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0], "c2" + mResources::closeCurrentTab);
            head = 1;
        }
        ASSERT_GT(lines.size(), head);
        EXPECT_EQ(lines[head], "c3@Binh");
        expectWrapped(lines, head + 1, kLongVietnamese, ChatTab::CHAT_WIDTH);

        // The partner's next line goes to the same tab.
        chat()->addPrivateChat("Binh", "Me", "ok");
        EXPECT_EQ(chat()->tabs.size(), 5);
        // "ok" fits on one line, so the sender is the last line but one.
        EXPECT_EQ(tab->lines.raw().end()[-2], "c3@Me");
        EXPECT_EQ(tab->lines.raw().back(), "c0ok");
    }
}

TEST_P(ChatManagerTest, ASenderNamedLikeAChannelGetsAPrivateTab) {
    const std::string clanTitle = mResources::clanChatLines[0];
    const auto clanTab = chat()->tabs.get(3);
    const int clanLines = clanTab->lines.size();

    chat()->addPrivateChat(clanTitle, clanTitle, "hi");
    EXPECT_EQ(clanTab->lines.size(), clanLines) << "the clan channel is reached only by its channel";
    ASSERT_EQ(chat()->tabs.size(), 5);
    EXPECT_EQ(chat()->tabs.get(4)->type, ChatTab::PRIVATE);
    EXPECT_EQ(chat()->tabs.get(4)->name, clanTitle);
    EXPECT_EQ(chat()->findPrivateTab(clanTitle), chat()->tabs.get(4));

    // A clan line still goes to the channel, not to the namesake.
    chat()->addChat(clanTitle, "An", "xin chào");
    EXPECT_EQ(clanTab->lines.raw().back(), "c0xin chào");
    // The sender and "hi", as before: the clan line added nothing here.
    EXPECT_EQ(chat()->tabs.get(4)->lines.size(), 2);

    // The partner's unread mark finds the private tab, not the channel.
    chat()->addUnread(clanTitle);
    // The clan channel with the same title stands at 3, so a search by name alone would stop
    // there.
    EXPECT_EQ(chat()->findUnreadTab(), 4);
}

TEST_P(ChatManagerTest, ATabKeepsItsFirstLineAndTheNewestAtFifty) {
    auto tab = chat()->addPrivateTab("Binh");
    for (int i = 0; i < 60; ++i) tab->addInfo("c0line " + std::to_string(i));
    const auto& lines = tab->lines.raw();
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[0], "c0line 0");
    EXPECT_EQ(lines[1], "c0line 11");
    EXPECT_EQ(lines[49], "c0line 59");

    // A chat line of several pieces is trimmed the same way.
    tab->addChat("An", kLongVietnamese);
    EXPECT_EQ(tab->lines.size(), 50);
    EXPECT_EQ(tab->lines.get(0), "c0line 0");
    EXPECT_EQ(tab->lines.raw().back().rfind("c0", 0), 0u);
}

TEST_P(ChatManagerTest, TabNavigationWrapsAtBothEnds) {
    chat()->addPrivateTab("Binh");
    chat()->addPrivateTab("Chi");
    // Four channels and two private tabs make this 5, so the steps below go 5, 0, 5, 4.
    const int last = chat()->tabs.size() - 1;
    chat()->selectLastTab();
    EXPECT_EQ(chat()->currentIndex, last);
    EXPECT_EQ(chat()->getCurrentTab()->name, "Chi");
    chat()->nextTab();
    EXPECT_EQ(chat()->currentIndex, 0);
    chat()->prevTab();
    EXPECT_EQ(chat()->currentIndex, last);
    chat()->prevTab();
    EXPECT_EQ(chat()->currentIndex, last - 1);

    chat()->setCurrentTab(chat()->tabs.get(2));
    EXPECT_EQ(chat()->currentIndex, 2);
    chat()->setCurrentTab(std::make_shared<ChatTab>("Stray", ChatTab::PRIVATE));
    EXPECT_EQ(chat()->currentIndex, 2) << "a tab outside the list is not made current";
}

TEST_P(ChatManagerTest, UnreadNamesFindTheirTabAndStayUnique) {
    chat()->addPrivateTab("An");
    chat()->addPrivateTab("Binh");
    EXPECT_EQ(chat()->findUnreadTab(), -1);
    chat()->addUnread("Binh");
    chat()->addUnread("Binh");
    EXPECT_EQ(chat()->unreadNames.size(), 1);
    EXPECT_TRUE(chat()->hasUnread("Binh"));
    EXPECT_EQ(chat()->findUnreadTab(), 5);
    chat()->addUnread("An");
    // "Binh" was marked first, but "An" has the earlier tab, 4 against 5.
    EXPECT_EQ(chat()->findUnreadTab(), 4);
    chat()->removeUnread("An");
    chat()->removeUnread("Binh");
    EXPECT_FALSE(chat()->hasUnread("Binh"));
    EXPECT_EQ(chat()->findUnreadTab(), -1);
    chat()->addUnread("Nobody");
    EXPECT_EQ(chat()->findUnreadTab(), -1) << "a name without a tab";
}

TEST_P(ChatManagerTest, TheViewFollowsOnlyTheShownTabAtItsLastLine) {
    auto tab = chat()->getCurrentTab();
    auto other = chat()->tabs.get(1);
    struct Case {
        const char* name;
        bool open;
        std::shared_ptr<ChatTab> shown;
        int selectedFromEnd;  // 1: the last line selected
        bool follows;
    };
    const std::vector<Case> cases = {
        {"shown at its last line", true, tab, 1, true},
        {"window closed", false, tab, 1, false},
        {"another tab shown", true, other, 1, false},
        {"an earlier line selected", true, tab, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::isChatListOpen = c.open;
        chat()->setCurrentTab(c.shown);
        // Taken anew for each case, because every earlier case has added lines to this tab.
        const int selected = tab->lines.size() - c.selectedFromEnd;
        GameScr::listSelected = selected;
        chat()->addChat(tab->name, "An", "chào");
        // When the view follows, the size is read after the message, so the expected index is that
        // of the new last line.
        EXPECT_EQ(GameScr::listSelected, c.follows ? tab->lines.size() - 1 : selected);
    }

    // A full tab keeps following: the selection stays on its last line.
    GameScr::isChatListOpen = true;
    chat()->setCurrentTab(tab);
    GameScr::listSelected = tab->lines.size() - 1;
    // The tab first grows to its limit and then drops a line for each one added. From there the
    // last index stays the same while the text under it changes.
    for (int i = 0; i < 60; ++i) tab->addInfo("c0line " + std::to_string(i));
    EXPECT_EQ(tab->lines.size(), ChatTab::MAX_LINES);
    EXPECT_EQ(GameScr::listSelected, ChatTab::MAX_LINES - 1);
    EXPECT_EQ(tab->lines.raw().back(), "c0line 59");
}

// The parameter reaches setLanguage in SetUp. Any value but Vietnamese is named "English", so a
// third language needs a name of its own: test names must be unique.
INSTANTIATE_TEST_SUITE_P(Languages, ChatManagerTest, ::testing::Values(mResources::VIETNAMESE, mResources::ENGLISH),
                         [](const auto& info) { return info.param == mResources::VIETNAMESE ? "Vietnamese" : "English"; });

}  // namespace
