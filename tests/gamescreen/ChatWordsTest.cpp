// The chat words handled by the game screen itself, "gt " and "angiaodien", and the close of the
// chat bar on phones. The self-attack word runs a thread and is tested in KillMeThreadedTest.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/GameScrFixture.h"
#include "support/TileMapBuilder.h"
#include "ui/ChatPopup.h"

namespace {

// Sends chat lines to the screen's handleOwnChat, and in one test through the chat bar's own
// perform and onKeyboardText. The result is read from three places: the bubble over the player,
// the requests captured and the player's position. SetUp lays out a flat map with two other
// characters whose order in charsInMap is the index a goto names. The chat bar, the open-list flag
// and the platform flags are shared by the whole process, so a test that changes them affects
// later ones unless they are put back.
class ChatWordsTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        buildTileMap({std::string(40, '.'), std::string(40, '.'), std::string(40, '.'), std::string(40, '#')});
        me->name = "Me";
        me->x = 200;
        me->y = 72;
        // Ari stands at x 210 and Bo at x 300, on the player's row. Added in this order they get
        // the indices 0 and 1, one near the player and one far.
        for (int dx : {10, 100}) {
            auto c = std::make_shared<Char>();
            c->charId = 300 + dx;
            c->name = dx == 10 ? "Ari" : "Bo";
            c->x = me->x + dx;
            c->y = me->y;
            GameScr::charsInMap.add(c);
        }
    }

    void TearDown() override {
        GameScr::isChatListOpen = false;
        ChatTextField::getInstance()->close();
        GameScrFixture::TearDown();
    }

    // The result refers into the caller's vector, so pass one that outlives the call, as the
    // static lists of mResources do. An empty list throws.
    static const std::string& tab(const std::vector<std::string>& lines) { return lines.at(0); }


    // A missing popup and a popup without lines both read as "". Wrapped lines are joined with
    // nothing between them.
    std::string bubble() const {
        if (!me->chatPopup) return "";
        std::string text;
        for (const auto& l : me->chatPopup->lines) text += l;
        return text;
    }
};

TEST_F(ChatWordsTest, GotoWalksToTheCharacterOfThatIndexUnlessItIsNear) {
    screen->handleOwnChat("gt 0", tab(mResources::publicChatLines));
    EXPECT_EQ(bubble(), "[BOT] Goto: Ari");
    EXPECT_TRUE(capture->sent.empty()) << "10 px away: no walk, and the line is not sent";
    EXPECT_FALSE(me->charFocus.lock());
    EXPECT_EQ(me->x, 200);

    screen->handleOwnChat("gt gt 1", tab(mResources::worldChatLines));
    EXPECT_EQ(bubble(), "[BOT] Goto: Bo");
    const auto bo = GameScr::charsInMap.get(1);
    EXPECT_EQ(me->charFocus.lock(), bo);
    EXPECT_EQ(me->x, bo->x);
    // Without this check the loop below would pass on an empty list and prove nothing about the
    // walk.
    ASSERT_FALSE(capture->sent.empty());
    for (int c : capture->commands()) EXPECT_EQ(c, Cmd::PLAYER_MOVE) << "moves only, the line is not sent";
}

TEST_F(ChatWordsTest, AGotoWithoutACharacterFailsAndSendsNothing) {
    // With two characters, 2 is one past the last index. Taking "gt " out of "ggt t 0" leaves "gt
    // 0", which must fail too.
    for (const char* line : {"gt x", "gt 2", "gt -1", "gt 0 ", "gt ", "say gt 1", "ggt t 0"}) {
        SCOPED_TRACE(line);
        EXPECT_ANY_THROW(screen->handleOwnChat(line, tab(mResources::publicChatLines)));
        EXPECT_TRUE(capture->sent.empty());
        EXPECT_EQ(bubble(), "");
        EXPECT_EQ(me->x, 200);
    }
}

TEST_F(ChatWordsTest, AFailedGotoKeepsTheChatBarText) {
    const auto bar = ChatTextField::getInstance();
    bar->listener = screen;
    bar->to = tab(mResources::publicChatLines);
    bar->tfChat.setText("gt x");
    EXPECT_ANY_THROW(bar->perform(ChatTextField::kChatAction, {}));
    EXPECT_EQ(bar->tfChat.text, "gt x");
    // The on-screen keyboard's line is polled outside the canvas's update: it is dropped there.
    bar->tfChat.setText("gt x");
    EXPECT_NO_THROW(bar->onKeyboardText("gt x"));
    EXPECT_EQ(bar->tfChat.text, "gt x");
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(ChatWordsTest, HidingTheInterfaceTogglesAndTheLineIsStillSent) {
    const std::string& world = tab(mResources::worldChatLines);
    screen->handleOwnChat("angiaodien", world);
    EXPECT_TRUE(screen->hideInterface);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, -21);
    // 00 0A is the length 10, followed by the ten letters of the word.
    EXPECT_EQ(hex(capture->sent[0]->getData()), "00 0A 61 6E 67 69 61 6F 64 69 65 6E");
    screen->handleOwnChat("angiaodien", world);
    EXPECT_FALSE(screen->hideInterface);
    screen->handleOwnChat("angiaodien now", world);
    EXPECT_FALSE(screen->hideInterface) << "the exact word only";
    EXPECT_EQ(capture->sent.size(), 3u);
}

TEST_F(ChatWordsTest, OnPhonesTheChatBarClosesUnlessTheMessageListIsOpenWithoutTouch) {
    Main::isPC = false;
    struct Case {
        const char* name;
        bool listOpen, touch, staysOpen;
    };
    const std::vector<Case> cases = {
        {"plain", false, false, false},
        {"message list open, keys", true, false, true},
        {"message list open, touch", true, true, false},
    };
    const auto bar = ChatTextField::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::isChatListOpen = c.listOpen;
        GameCanvas::isTouch = c.touch;
        // A case before this one may have closed the bar, so each case shows it again.
        bar->isShow = true;
        screen->handleOwnChat("", tab(mResources::publicChatLines));
        EXPECT_EQ(bar->isShow, c.staysOpen);
    }
    // The loop uses EXPECT only, so a failed case still reaches this line and the flag is put
    // back.
    Main::isPC = true;
    bar->isShow = true;
    screen->handleOwnChat("hi", tab(mResources::publicChatLines));
    EXPECT_TRUE(bar->isShow) << "the desktop bar stays";
}

}  // namespace
