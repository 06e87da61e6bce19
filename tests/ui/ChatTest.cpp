/*
 * Drives the chat bar and the speech bubbles through their own calls and checks the state left
 * behind. The bar is a singleton, so the bar tests rebind its listener to a new recorder and set
 * the language and platform flag before each run. Time moves only when a test moves it: the clock
 * is advanced by hand for the bar, and a bubble ages by one step for each direct update call.
 * Whether a bubble still lives is read from the shared effect list. The last test sets up its own
 * renderer and compares pixels with a stored picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/DesktopFixture.h"
#include "support/UiFixture.h"
#include "actors/Char.h"
#include "support/GraphicsSetup.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/SmallImage.h"
#include "framework/TouchScreenKeyboard.h"
#include "support/ImageCompare.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Dialog.h"
#include "ui/IChatable.h"
#include "ui/TField.h"
#include "ui/ipKeyboard.h"
#include "ui/mResources.h"

namespace {

// Keeps each sent line as "target:text" in order of arrival, so one comparison checks receiver,
// text and count together. Closing the bar shows up as a cancel.
class RecordingChat : public IChatable {
public:
    void handleOwnChat(const std::string& text, const std::string& to) override { lines.push_back(to + ":" + text); }
    void cancelChat() override { ++cancels; }
    std::vector<std::string> lines;
    int cancels = 0;
};

// ---------------------------------------------------------------- chat bar

class ChatBarTest : public UiFixture {
protected:
    // The captions compared below depend on the language, and the right command behaves
    // differently on a desktop and a phone, so both are fixed here. Phone tests switch isPC off
    // themselves before they open the bar.
    void SetUp() override {
        UiFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH);
        Main::isPC = true;
        bar = ChatTextField::getInstance();
        bar->listener = chat;
    }
    // isPC is static and outlives the test, so a phone test must not leave it false for the next
    // one.
    void TearDown() override {
        Main::isPC = true;
        UiFixture::TearDown();
    }
    // Sends one byte per key press, so it suits ASCII only: a Vietnamese letter would be split
    // into its UTF-8 bytes. Such text goes through textTyped instead.
    void type(const std::string& s) {
        for (char c : s) bar->keyPressed(c);
    }

    // The bar holds its listener weakly (it is read with lock()), so this member is what keeps the
    // recorder alive.
    std::shared_ptr<RecordingChat> chat = std::make_shared<RecordingChat>();
    std::shared_ptr<ChatTextField> bar;
};

// The guard counts from the last send that went out. "hi" goes at once, "yo" is refused 999 later
// and goes at 999 + 1 = 1000, so the limit itself already counts as free. The refused text stays
// in the field, ready for the next try.
TEST_F(ChatBarTest, SecondSendWithinASecondDoesNothingAtAll) {
    bar->startChatAutoClose(chat, "Public", false);
    type("hi");
    bar->perform(ChatTextField::kSendAction, {});
    clock.advance(999);
    type("yo");
    bar->closeAfterSend = true;  // not even the close of an auto-closing bar runs
    bar->perform(ChatTextField::kSendAction, {});
    EXPECT_EQ(chat->lines, std::vector<std::string>{"Public:hi"});
    EXPECT_TRUE(bar->isShow);
    EXPECT_EQ(bar->tfChat.text, "yo");
    clock.advance(1);
    bar->perform(ChatTextField::kSendAction, {});
    EXPECT_EQ(chat->lines, (std::vector<std::string>{"Public:hi", "Public:yo"}));
}

// With true as the last argument one send does three things: it delivers the text, empties the
// field and closes the bar. The close reaches the listener as exactly one cancel.
TEST_F(ChatBarTest, AutoClosingDesktopBarSendsThenCloses) {
    bar->startChatAutoClose(chat, "Public", true);
    EXPECT_TRUE(bar->isShow);
    EXPECT_EQ(bar->tfChat.hint, "Public");
    type("hello");
    bar->perform(ChatTextField::kSendAction, {});
    EXPECT_EQ(chat->lines, std::vector<std::string>{"Public:hello"});
    EXPECT_EQ(bar->tfChat.text, "");
    EXPECT_FALSE(bar->isShow);
    EXPECT_EQ(chat->cancels, 1);
}

// Of 45 typed characters the first 40 stay and the last 5 are dropped. On a desktop the right
// command still reads close with text in the field, where a phone would offer to delete.
TEST_F(ChatBarTest, DesktopFieldTakesAtMostFortyCharacters) {
    bar->startChatAutoClose(chat, "Public", true);
    type(std::string(45, 'x'));
    EXPECT_EQ(bar->tfChat.text, std::string(40, 'x'));
    EXPECT_EQ(bar->right->caption, mResources::close);
}

// The target is taken over even though the bar stays hidden, so both ways of opening set it before
// they give way to the dialog.
TEST_F(ChatBarTest, OpeningUnderADialogOnlyClearsTheField) {
    bar->tfChat.setText("old");
    GameCanvas::currentDialog = std::make_shared<Dialog>();
    bar->startChat(chat, "Clan");
    EXPECT_FALSE(bar->isShow);
    EXPECT_EQ(bar->tfChat.text, "");
    EXPECT_EQ(bar->to, "Clan");
    bar->startChatAutoClose(chat, "Party", true);
    EXPECT_FALSE(bar->isShow);
    EXPECT_EQ(bar->to, "Party");
}

TEST_F(ChatBarTest, FirstKeyOpensTheBarOnlyWhenItTypesSomething) {
    Main::isPC = false;
    auto other = std::make_shared<RecordingChat>();
    bar->startChatWithKey(-1, other, "Public");  // an arrow key types nothing
    EXPECT_FALSE(bar->isShow);
    bar->startChatWithKey('a', other, "Public");
    EXPECT_TRUE(bar->isShow);
    EXPECT_EQ(bar->tfChat.text, "");  // the typed character is not kept
    EXPECT_TRUE(bar->tfChat.isFocus);
    // The bar now answers to the listener passed with the key, not to the one from SetUp.
    EXPECT_EQ(bar->listener.lock(), other);
}

// On a phone the right command has two roles. With "ab" in the field the first press leaves "a";
// the second empties the field and closes the bar in the same step, so no third press is needed.
TEST_F(ChatBarTest, PhoneDeleteRemovesOneCharacterPerPressAndClosesWhenEmpty) {
    Main::isPC = false;
    bar->startChat(chat, "Public");
    ASSERT_TRUE(bar->isShow);
    // Opening on a phone also hands the bar's command to the keyboard, which is how finished text
    // finds its way back.
    EXPECT_EQ(ipKeyboard::command, bar->kbCommand);
    type("ab");
    EXPECT_EQ(bar->right->caption, mResources::deleteWord);
    bar->perform(ChatTextField::kCloseAction, {});
    EXPECT_EQ(bar->tfChat.text, "a");
    EXPECT_TRUE(bar->isShow);
    bar->perform(ChatTextField::kCloseAction, {});
    EXPECT_EQ(bar->tfChat.text, "");
    EXPECT_FALSE(bar->isShow);
    EXPECT_EQ(chat->cancels, 1);
    bar->keyPressed(-1);
    EXPECT_EQ(bar->right->caption, mResources::close);
}

// Both texts arrive although the clock does not move between them, and lastSendTime stays 0: this
// path neither checks the one-second guard nor starts it.
TEST_F(ChatBarTest, KeyboardTextIsDeliveredWithoutTheGuard) {
    Main::isPC = false;
    bar->startChat(chat, "Public");
    for (const char* text : {"one", "two"}) {
        ipKeyboard::openKeyboard("chat", ipKeyboard::TEXT, "", bar->kbCommand);
        ASSERT_TRUE(ipKeyboard::keyboard);
        // Stands in for the user: the text is set and marked done by hand, and the next update
        // delivers it.
        ipKeyboard::keyboard->text = text;
        ipKeyboard::keyboard->done = true;
        ipKeyboard::update();
    }
    EXPECT_EQ(chat->lines, (std::vector<std::string>{"Public:one", "Public:two"}));
    EXPECT_EQ(bar->lastSendTime, 0);
    // The chat command path is still guarded by the keyboard-free sends only.
    bar->tfChat.setText("three");
    bar->perform(ChatTextField::kChatAction, {});
    EXPECT_EQ(chat->lines.size(), 3u);
    EXPECT_EQ(bar->right->caption, mResources::close);
}

TEST_F(ChatBarTest, TextWithoutAKeyReachesTheOpenBarAgainOnceADialogIsGone) {
    bar->startChatAutoClose(chat, "Public", true);
    canvas->textTyped("Bạn ");
    EXPECT_EQ(bar->tfChat.text, "Bạn ");
    // A dialog's field takes the focus and the text while the dialog is up, even across a tick.
    TField dialogField;
    dialogField.setFocus(true);
    GameCanvas::currentDialog = std::make_shared<Dialog>();
    // An update of the open bar must not pull the focus away from the dialog's field.
    bar->update();
    canvas->textTyped("x");
    EXPECT_EQ(dialogField.text, "x");
    GameCanvas::currentDialog = nullptr;
    // The bar takes the focus back in its own update, so one has to run between the end of the
    // dialog and the next text.
    bar->update();
    canvas->textTyped("ĐỨC");
    EXPECT_EQ(bar->tfChat.text, "Bạn ĐỨC");
    EXPECT_EQ(dialogField.text, "x");
}

// ---------------------------------------------------------------- speech bubbles

class BubbleTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH);
        speaker->x = 100;
        speaker->y = 200;
    }
    // The list holds Effect2 pointers, hence the cast. A bubble counts as shown for as long as it
    // is in that list.
    static bool shown(const std::shared_ptr<ChatPopup>& b) {
        return Effect2::effectList.contains(std::static_pointer_cast<Effect2>(b));
    }
    // Updates this bubble alone, not the whole list, so a test with two bubbles has to tick both.
    static void tick(const std::shared_ptr<ChatPopup>& b, int n = 1) {
        for (int i = 0; i < n; ++i) b->update();
    }
    std::shared_ptr<Char> speaker = std::make_shared<Char>();
};

// The step lies between 9 and 10 characters. The first text has 10 bytes, so counting bytes would
// wrongly give it 100. On the 128 px screen the width is 128 for 2 characters as well as for 50,
// so there the length no longer matters.
TEST_F(BubbleTest, WidthFollowsTheTextLengthInCharacters) {
    struct Case {
        std::string text;
        int screenW, width;
    };
    const Case cases[] = {
        {"Xin chào!", 480, 64},   // 9 characters, 10 bytes
        {"Xin chào!!", 480, 100},
        {"hi", 128, 128},
        {std::string(50, 'a'), 128, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GameCanvas::w = c.screenW;
        EXPECT_EQ(ChatPopup::addPopup(c.text, 10, speaker)->width, c.width);
    }
}

TEST_F(BubbleTest, NewerBubbleOfTheSpeakerReplacesTheOlder) {
    auto first = ChatPopup::addPopup("first", 100, speaker);
    EXPECT_EQ(speaker->chatPopup, first);
    EXPECT_EQ(first->rise, 7);
    tick(first, 8);
    EXPECT_EQ(first->rise, 1);
    EXPECT_EQ(first->ch, 42);
    auto second = ChatPopup::addPopup("second", 100, speaker);
    speaker->x = 130;
    // The older bubble gets one more update before the check, as it has to leave by then, although
    // most of its 100 steps remain.
    tick(first);
    tick(second);
    EXPECT_FALSE(shown(first));
    EXPECT_TRUE(shown(second));
    EXPECT_EQ(second->x, 130);  // follows the speaker
}

// Three ways to end: a delay of 0 is over at the first update; a destroyed speaker ends the bubble
// with 50 steps left, so the bubble does not keep its speaker alive; and a bubble made without a
// speaker is no orphan but runs its full 2 updates.
TEST_F(BubbleTest, ZeroDelayOrAGoneSpeakerEndsTheBubble) {
    auto now = ChatPopup::addPopup("bye", 0, speaker);
    tick(now);
    EXPECT_FALSE(shown(now));
    auto gone = std::make_shared<Char>();
    auto orphan = ChatPopup::addPopup("who?", 50, gone);
    gone.reset();
    tick(orphan);
    EXPECT_FALSE(shown(orphan));
    auto nobody = ChatPopup::addPopup("notice", 2, nullptr);
    tick(nobody);
    EXPECT_TRUE(shown(nobody));
    tick(nobody);
    EXPECT_FALSE(shown(nobody));
}

// Each line of the text is a page here, and the delay belongs to the whole set: 300 less the 100
// updates of page one leaves 200 for page two. Turning past the last page clears both currentPaged
// and the speaker's link, and the page itself goes at its next update.
TEST_F(BubbleTest, PagesFollowOneAnotherWithTheTimeLeft) {
    ChatPopup::addPagedPopup("one\ntwo\nthree", 300, speaker);
    auto page1 = ChatPopup::currentPaged;
    ASSERT_TRUE(page1 && page1->nextCommand);
    EXPECT_EQ(page1->nextCommand->caption, "Next");
    tick(page1, 100);
    page1->nextCommand->execute();
    auto page2 = ChatPopup::currentPaged;
    ASSERT_NE(page2, page1);
    EXPECT_EQ(page2->lines, std::vector<std::string>{"two"});
    EXPECT_EQ(page2->delay, 200);
    EXPECT_EQ(page2->pageIndex, 1);
    EXPECT_EQ(page2->nextCommand, page1->nextCommand);
    EXPECT_EQ(speaker->chatPopup, page2);
    // The first page leaves; the shared command still turns the pages.
    tick(page1);
    EXPECT_FALSE(shown(page1));
    // Drops the test's own hold on the first page, so the turn below cannot lean on it.
    page1.reset();
    ChatPopup::currentPaged->nextCommand->execute();
    auto page3 = ChatPopup::currentPaged;
    ASSERT_TRUE(page3);
    EXPECT_EQ(page3->lines, std::vector<std::string>{"three"});
    page3->nextCommand->execute();
    EXPECT_EQ(ChatPopup::currentPaged, nullptr);
    EXPECT_EQ(speaker->chatPopup, nullptr);
    tick(page3);
    EXPECT_FALSE(shown(page3));
}

TEST_F(BubbleTest, OnePageOrNoOpenPagedBubbleChangesNothing) {
    auto open = ChatPopup::addPopup("open", 10, speaker);
    ChatPopup::currentPaged = open;
    ChatPopup::addPagedPopup("a single page", 10, speaker);
    EXPECT_EQ(ChatPopup::currentPaged, open);
    ChatPopup::currentPaged = nullptr;
    // Counted here instead of expected to be 0, since the bubble opened above is in the list.
    const int count = Effect2::effectList.size();
    open->perform(ChatPopup::kNextAction, {});
    EXPECT_EQ(Effect2::effectList.size(), count);
    EXPECT_EQ(ChatPopup::currentPaged, nullptr);
}

// A bubble of a few lines over a speaker at (240, 200), on a grey ground.
TEST(BubbleGolden, WrappedBubble) {
    auto renderer = platform::makeMemoryRenderer(480, 320);
    ASSERT_TRUE(renderer);
    setUpDesktop(1, renderer.get());
    SmallImage::table.reset();  // no icon table, as the golden was made: the tail is not drawn
    auto speaker = std::make_shared<Char>();
    speaker->x = 240;
    speaker->y = 200;
    auto bubble = ChatPopup::addPopup("Chào bạn, hôm nay đi săn quái không?", 100, speaker);
    // The bubble moves while it rises, so the stored picture belongs to exactly this number of
    // updates.
    for (int i = 0; i < 6; ++i) bubble->update();
    ASSERT_GE(bubble->lines.size(), 2u);
    renderer->beginFrame({90, 100, 110, 255});
    mGraphics g;
    bubble->paint(g);
    renderer->endFrame();
    auto shot = renderer->readPixels();
    // Cleared before the last assertions: a failed ASSERT returns at once and would leave the
    // static pointer aimed at a renderer that dies with this function.
    mGraphics::setRenderer(nullptr);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(matchesGolden(*shot, "chat_bubble"));
}

}  // namespace
