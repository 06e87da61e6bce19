#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/DesktopFixture.h"
#include "support/UiFixture.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/TouchScreenKeyboard.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/TField.h"
#include "ui/ipKeyboard.h"

namespace {

// A screen that hands every key press to its one field, as the form screens do.
class FormScreen : public mScreen {
public:
    TField field{10, 10, 120, 22};
    void handleKeyPressed(int code) override {
        if (field.isFocus) field.keyPressed(code);
    }
};

// Fields measured with the packaged fonts, on the desktop unless a test says otherwise.
class TFieldTest : public DesktopFixture<UiFixture> {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        mScreen::itemHeight = mFont::font16->getHeight() + 6;
    }

    static void typeKeys(TField& f, const std::string& utf8) {
        for (char32_t c : platform::decodeUtf8(utf8)) f.keyPressed(static_cast<int>(c));
    }
    static int width(const std::string& s) { return mFont::font16->getWidth(s); }
};

TEST_F(TFieldTest, PhoneKeysTypeEnglishAndVietnameseCharacters) {
    Main::isPC = false;
    TField f;
    EXPECT_FALSE(f.keyPressed('H'));
    typeKeys(f, "i, Tiếng Việt");
    EXPECT_EQ(f.text, "Hi, Tiếng Việt");
    EXPECT_EQ(f.caretPos, 14);  // characters, not bytes
    EXPECT_EQ(f.length(), 14);
}

TEST_F(TFieldTest, DesktopTextEventsBringCapitalsAndAccentedLetters) {
    auto screen = show(std::make_shared<FormScreen>());
    GameCanvas::currentScreen = screen;
    TField& f = screen->field;
    f.isFocus = true;
    // Shift + h: the key map gives 'h', the host's text event 'H'.
    canvas->keyPressed('h');
    canvas->textTyped("H");
    canvas->keyPressed('a');
    canvas->textTyped("à");  // a layout that puts the letter on the key
    canvas->textTyped("ệ");  // a key the key map does not know sends only its text
    canvas->keyPressed(32);
    canvas->textTyped(" ");
    EXPECT_EQ(f.text, "Hàệ ");
    EXPECT_EQ(f.caretPos, 4);
    // Without a text event (no text input) the key's own character stays.
    canvas->keyPressed('x');
    EXPECT_EQ(f.text, "Hàệ x");
}

TEST_F(TFieldTest, DesktopTextGoesOnlyToTheFieldThatTookTheKey) {
    auto screen = show(std::make_shared<FormScreen>());
    GameCanvas::currentScreen = screen;
    TField& f = screen->field;
    // An unfocused field is not offered the key, so the text goes nowhere.
    canvas->keyPressed('a');
    canvas->textTyped("A");
    EXPECT_EQ(f.text, "");
    // A field that empties itself after taking the key (the chat bar opening) keeps it empty.
    f.isFocus = true;
    canvas->keyPressed('b');
    f.setText("");
    canvas->textTyped("B");
    EXPECT_EQ(f.text, "");
    // A password field takes back the key's letter when the text is not a letter or digit.
    f.inputType = TField::INPUT_TYPE_PASSWORD;
    canvas->keyPressed('1');
    canvas->textTyped("ă");
    EXPECT_EQ(f.text, "");
}

TEST_F(TFieldTest, CaretKeysMoveWithinTheText) {
    struct Case {
        bool pc;
        int left, right;
    };
    for (Case c : {Case{false, 14, 15}, Case{true, 14, 15}, Case{true, -3, -4}}) {
        Main::isPC = c.pc;
        TField f;
        f.setText("aệc");
        f.caretHold = 0;
        EXPECT_TRUE(f.keyPressed(c.right)) << "at the end";
        EXPECT_FALSE(f.keyPressed(c.left));
        EXPECT_EQ(f.caretHold, TField::caretHoldTicks);
        EXPECT_FALSE(f.keyPressed(c.left));
        f.putChar('X');  // typed at the caret
        EXPECT_EQ(f.text, "aXệc");
        EXPECT_FALSE(f.keyPressed(c.left));
        EXPECT_FALSE(f.keyPressed(c.left));
        EXPECT_TRUE(f.keyPressed(c.left)) << "at the start";
        EXPECT_EQ(f.caretPos, 0);
    }
    Main::isPC = false;
    TField f;
    f.setText("ab");
    EXPECT_TRUE(f.keyPressed(-3)) << "a phone's arrow keys are no caret keys";
}

TEST_F(TFieldTest, DeleteRemovesTheCharacterBeforeTheCaret) {
    struct Case {
        const char* text;
        int caret;
        const char* after;
        int caretAfter;
    };
    const Case cases[] = {
        {"abcd", 0, "abcd", 0},  // at the start nothing goes
        {"abcd", 2, "acd", 1},
        {"abcd", 4, "abc", 3},
        {"Việt", 2, "Vệt", 1},  // a two-byte letter goes whole
        {"", 0, "", 0},
    };
    Main::isPC = false;
    for (const Case& c : cases) {
        for (int code : {8, 204, -8, 19}) {
            TField f;
            f.setText(c.text);
            f.caretPos = c.caret;
            f.keyPressed(code);
            EXPECT_EQ(f.text, c.after) << c.text << " caret " << c.caret << " key " << code;
            EXPECT_EQ(f.caretPos, c.caretAfter);
        }
    }
    TField f;
    f.setText("abcd");
    f.caretPos = 2;
    f.clearCommand->execute();
    EXPECT_EQ(f.text, "acd");
}

TEST_F(TFieldTest, HeldDesktopBackspaceDeletesEveryThirdTick) {
    TField f;
    f.setText("abcdef");
    EXPECT_TRUE(f.keyPressed(-8));
    f.update();
    f.keyPressed(-8);  // the next tick: ignored
    EXPECT_EQ(f.text, "abcde");
    f.update();
    f.update();
    f.keyPressed(-8);
    EXPECT_EQ(f.text, "abcd");
}

TEST_F(TFieldTest, PasswordFieldsTakeLettersAndDigitsAndShowStars) {
    TField f("", 500, TField::INPUT_TYPE_PASSWORD);
    for (char32_t c : std::u32string_view(U"a@1.ệB")) f.putChar(c);
    EXPECT_EQ(f.text, "a1B");
    EXPECT_EQ(f.maskedText, "***");
    EXPECT_EQ(f.displayText, "***");

    TField alnum("", 500, TField::INPUT_TYPE_ALPHANUMERIC);
    for (char32_t c : std::u32string_view(U"x_y")) alnum.putChar(c);
    EXPECT_EQ(alnum.text, "xy");
    TField numeric("", 500, TField::INPUT_TYPE_NUMERIC);
    for (char32_t c : std::u32string_view(U"1a.")) numeric.putChar(c);
    EXPECT_EQ(numeric.text, "1a.");

    // An empty password field paints its hint, not a star.
    RecordingRenderer rec;
    mGraphics::setRenderer(&rec);
    TField empty("", 500, TField::INPUT_TYPE_PASSWORD);
    empty.hint = "Password";
    empty.paint(g);
    EXPECT_EQ(empty.displayText, "Password");
    f.paint(g);
    EXPECT_EQ(f.displayText, "***");
    mGraphics::setRenderer(nullptr);
}

TEST_F(TFieldTest, TypingStopsAtTheLimitAndTheKeyboardIsStillMirrored) {
    Main::isPC = false;
    TField f;
    f.maxLength = 5;
    f.setFocusWithKeyboard(true);
    ASSERT_TRUE(TField::keyboard);
    typeKeys(f, "Việt");
    TField::keyboard->text = "stale";
    typeKeys(f, "Nam");
    EXPECT_EQ(f.text, "ViệtN");
    EXPECT_EQ(TField::keyboard->text, "ViệtN");
}

TEST_F(TFieldTest, KeyboardTextIsCopiedCutToTheLimit) {
    Main::isPC = false;
    TField f;
    f.maxLength = 45;
    f.setFocusWithKeyboard(true);
    ASSERT_TRUE(TField::keyboard);
    TField::keyboard->text = "Xin chào";
    f.update();
    EXPECT_EQ(f.text, "Xin chào");
    EXPECT_EQ(f.caretPos, 8);
    TField::keyboard->text = std::string(50, 'k');
    f.update();
    EXPECT_EQ(f.text, std::string(45, 'k'));
}

TEST_F(TFieldTest, LongTextScrollsToKeepTheCaretInView) {
    TField f(0, 0, 100, mScreen::itemHeight + 2);
    const std::string typed = "The quick brown fox jumps";
    for (char c : typed) f.putChar(static_cast<char32_t>(c));
    ASSERT_GT(width(typed), 100);
    // After typing, the caret sits 12 px inside the right edge.
    EXPECT_EQ(f.offsetX, 100 - width(typed) - 12);
    // Back to the start, the text slides right again and never past its left edge.
    while (!f.keyPressed(14)) {
        const int caretX = f.offsetX + width(platform::substrCodePoints(f.text, 0, static_cast<size_t>(f.caretPos)));
        EXPECT_LE(caretX, 100 - 12);
        EXPECT_LE(f.offsetX, 0);
    }
    EXPECT_EQ(f.offsetX, 0);

    // A text set at once puts the caret at its end, inside the field.
    f.setText(typed + typed);
    const int pre = width(typed + typed);
    EXPECT_EQ(f.offsetX, 100 - pre - 2 * TField::textInset - 10);
    // Deleting back to a short text brings the text's end to the right edge, then to 0.
    f.setText("ab");
    EXPECT_EQ(f.offsetX, 0);

    // A short text never scrolls.
    TField s(0, 0, 100, 22);
    s.setText("abc");
    EXPECT_EQ(s.offsetX, 0);
}

TEST_F(TFieldTest, TapsFocusTheFieldAndTheEraseZoneEmptiesItOnAPhone) {
    TField f(100, 50, 120, 24);
    f.setText("Xin");
    // A tap on the body takes the focus, a tap elsewhere drops it.
    tap(150, 60);
    f.update();
    EXPECT_TRUE(f.isFocus);
    EXPECT_EQ(TField::focused.get(), &f);
    GameCanvas::clearKeyPressed();
    tap(20, 200);
    f.update();
    EXPECT_FALSE(f.isFocus);

    // On the desktop the erase zone (10 px beyond the right edge here) does nothing.
    f.isFocus = true;
    GameCanvas::clearKeyPressed();
    tap(230, 60);
    f.update();
    EXPECT_EQ(f.text, "Xin");
    EXPECT_TRUE(f.isFocus);

    // On a phone it opens the keyboard and the field is empty after the next tick.
    Main::isPC = false;
    GameCanvas::clearKeyPressed();
    tap(230, 60);
    f.update();
    ASSERT_TRUE(TField::keyboard);
    EXPECT_EQ(TField::keyboard->text, "");
    EXPECT_TRUE(f.isFocus);
    GameCanvas::clearKeyPressed();
    f.update();
    EXPECT_EQ(f.text, "");
}

TEST_F(TFieldTest, EraseIconOnlyOnAFocusedPhoneFieldWithText) {
    RecordingRenderer rec;
    mGraphics::setRenderer(&rec);
    GameCanvas::errorImage = GameCanvas::loadImage("/er");
    ASSERT_TRUE(GameCanvas::errorImage);
    const int iconW = GameCanvas::errorImage->texture->width();
    auto iconsDrawn = [&] {
        int n = 0;
        for (const auto& c : rec.calls())
            if (c.op == RecordingRenderer::Op::DrawTexture && c.texW == iconW && c.src.w == iconW) ++n;
        return n;
    };
    struct Case {
        bool pc, focus;
        const char* text;
        int icons;
    };
    for (Case c : {Case{false, true, "ab", 1}, Case{true, true, "ab", 0}, Case{false, false, "ab", 0},
                   Case{false, true, "", 0}}) {
        Main::isPC = c.pc;
        TField f(10, 10, 120, 24);
        f.setText(c.text);
        f.isFocus = c.focus;
        rec.clear();
        f.paint(g);
        EXPECT_EQ(iconsDrawn(), c.icons) << c.pc << c.focus << c.text;
    }
    mGraphics::setRenderer(nullptr);
}

TEST_F(TFieldTest, KeyboardBridgeHandsTheFinishedTextToTheCommand) {
    std::vector<std::string> got;
    auto cmd = std::make_shared<Command>();
    cmd->kbCallback = [&](const std::string& t) { got.push_back(t); };
    ipKeyboard::openKeyboard("Name", ipKeyboard::TEXT, "", cmd);
    EXPECT_EQ(ipKeyboard::keyboard, nullptr) << "no on-screen keyboard on the desktop";

    Main::isPC = false;
    ipKeyboard::openKeyboard("Name", ipKeyboard::TEXT, "Tên", cmd);
    ASSERT_TRUE(ipKeyboard::keyboard);
    auto kb = ipKeyboard::keyboard;
    kb->text = "Tên mới";
    ipKeyboard::update();
    EXPECT_TRUE(got.empty()) << "polled until done";
    kb->done = true;
    ipKeyboard::update();
    EXPECT_EQ(got, std::vector<std::string>{"Tên mới"});
    EXPECT_EQ(ipKeyboard::keyboard, nullptr);
    EXPECT_EQ(kb->text, "");
}

// The callback opens the keyboard again for another command, which lets go of its own.
TEST_F(TFieldTest, KeyboardCallbackMayReopenTheKeyboardForAnotherCommand) {
    Main::isPC = false;
    std::string got;
    auto first = std::make_shared<Command>();
    first->kbCallback = [&got, prefix = std::string("first: ")](const std::string& t) {
        ipKeyboard::openKeyboard("Again", ipKeyboard::TEXT, "", std::make_shared<Command>());
        got = prefix + t;
    };
    ipKeyboard::openKeyboard("Name", ipKeyboard::TEXT, "", first);
    first.reset();
    ASSERT_TRUE(ipKeyboard::keyboard);
    ipKeyboard::keyboard->text = "An";
    ipKeyboard::keyboard->done = true;
    ipKeyboard::update();
    EXPECT_EQ(got, "first: An");
    EXPECT_TRUE(ipKeyboard::keyboard) << "the new keyboard stays open";
}

}  // namespace
