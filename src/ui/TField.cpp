/*
 * Edits one line of UTF-8 text by code-point index, fed by key codes, host text events, the
 * on-screen keyboard and pointer releases. Edits raise revision_ and refresh the mask and scroll
 * offset that painting relies on. On the desktop a key inserts a provisional character which the
 * following text event swaps for the typed one, so beginKey, keyPressed and onTypedText have to
 * run in that order. The focus link, the keyboard and the keystroke record are static and shared
 * between fields.
 */
#include "ui/TField.h"

#include <algorithm>

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/TouchScreenKeyboard.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "platform/Text.h"
#include "ui/Command.h"
#include "ui/CreateCharScr.h"
#include "ui/Paint.h"
#include "ui/RegisterScr.h"
#include "ui/mResources.h"
#include "ui/mScreen.h"

namespace {

constexpr int kClearAction = 1000;
// The on-screen keyboard's types: plain and numbers.
constexpr int kKeyboardDefault = 1;
constexpr int kKeyboardNumbers = 2;

// Without a loaded font widths count as 0, so a field can be built and given text before font16
// exists.
int textWidth(std::string_view s) { return mFont::font16 ? mFont::font16->getWidth(s) : 0; }

int lineHeight() { return mFont::font16 ? mFont::font16->getHeight() : 0; }

}  // namespace

TField::TField() { init(); }

TField::TField(mScreen*) { init(); }

TField::TField(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) { init(); }

// The input type is stored before setText runs, so a password's mask is built along with its first
// text.
TField::TField(std::string t, int maxLength, int inputType) : maxLength(maxLength), inputType(inputType) {
    init();
    setText(t);
}

TField::~TField() = default;

void TField::init() {
    caretHeight = mScreen::itemHeight + 1;
    clearCommand = std::make_shared<Command>(mResources::deleteWord, this, kClearAction, ActionObject{});
}

// Counts code points, not bytes: a precomposed "é" takes two bytes but counts as one.
int TField::length() const { return static_cast<int>(platform::codePointCount(text)); }

bool TField::isLetterOrDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

const std::string& TField::shown() const { return inputType == INPUT_TYPE_PASSWORD ? maskedText : text; }

// caretPos indexes the text, yet it also fits the mask, because the mask holds one single-byte
// star per code point.
int TField::widthBeforeCaret() const {
    const std::string& s = shown();
    return textWidth(std::string_view(s).substr(0, platform::byteOffsetOfCodePoint(s, static_cast<size_t>(caretPos))));
}

void TField::textChanged() { ++revision_; }

// While the keyboard is open, update copies its text into the focused field; an edit not mirrored
// here would be undone on the next tick.
void TField::mirrorToKeyboard() const {
    if (keyboard) keyboard->text = text;
}

// ---------------------------------------------------------------- keys and editing

bool TField::keyPressed(int keyCode) {
    // Both text and caretPos are public, so an owner may have left the caret beyond a shortened
    // text.
    caretPos = std::clamp(caretPos, 0, length());
    keystroke_.field = this;
    keystroke_.printable = false;
    if (Main::isPC && keyCode == -8) {
        // A held Backspace deletes at most one character every 3 ticks.
        if (backspaceGuard <= 0) {
            backspaceGuard = 3;
            clear();
        }
        return true;
    }
    // 204 lies above 31, so this test has to precede the insertion branch, which would type it as
    // a character.
    if (keyCode == 8 || keyCode == 204 || keyCode == -8) {
        clear();
        return true;
    }
    if (keyCode >= 32) {
        // putChar reports nothing back; an unchanged revision means that the type filter or the
        // length limit refused the character.
        const int before = revision_;
        putChar(static_cast<char32_t>(keyCode));
        if (Main::isPC) {
            // The host's text event for this keystroke brings the real character.
            keystroke_.printable = true;
            keystroke_.typed = revision_ != before;
            // The caret already stands after the new character: typing at caret 2 leaves it at 3,
            // and the character is at index 2.
            keystroke_.index = caretPos - 1;
            keystroke_.revision = revision_;
        }
        return false;
    }
    if (keyCode == 19) {
        clear();
        return false;
    }
    // Caret keys: 14 and 15, and on the desktop the left and right arrows as well.
    const bool left = keyCode == 14 || (Main::isPC && keyCode == -3);
    const bool right = keyCode == 15 || (Main::isPC && keyCode == -4);
    // At either end of the text a caret key moves nothing and falls through to the final true, so
    // the caller sees it as unused.
    if (right && caretPos < length()) {
        moveCaret(1);
        return false;
    }
    if (left && caretPos > 0) {
        moveCaret(-1);
        return false;
    }
    return true;
}

// Does no range check; callers must make sure that the step stays within 0 and length().
void TField::moveCaret(int delta) {
    caretPos += delta;
    followCaret();
    caretHold = caretHoldTicks;
}

// A refused character leaves the text as it was. The letter filter is ASCII only, so a password
// field drops "é" as well as "-".
void TField::putChar(char32_t c) {
    const bool lettersOnly = inputType == INPUT_TYPE_PASSWORD || inputType == INPUT_TYPE_ALPHANUMERIC;
    if (!(lettersOnly && !isLetterOrDigit(c)) && length() < maxLength) {
        caretPos = std::clamp(caretPos, 0, length());
        std::string ch;
        platform::appendUtf8(ch, c);
        text.insert(platform::byteOffsetOfCodePoint(text, static_cast<size_t>(caretPos)), ch);
        ++caretPos;
        textChanged();
        // The mask has to grow before followCaret measures it, since the old one has one star
        // fewer than the new caret position.
        updateMask();
        followCaret();
    }
    mirrorToKeyboard();
}

// The index must name an existing character. In "aéb", index 1 spans bytes 1 to 3, so both bytes
// of "é" go together. Mask and scroll are left to the caller.
void TField::eraseCharAt(int index) {
    const size_t from = platform::byteOffsetOfCodePoint(text, static_cast<size_t>(index));
    const size_t to = platform::byteOffsetOfCodePoint(text, static_cast<size_t>(index + 1));
    text.erase(from, to - from);
    if (caretPos > index) --caretPos;
    textChanged();
}

void TField::clear() {
    caretPos = std::clamp(caretPos, 0, length());
    if (caretPos <= 0 || text.empty()) return;
    eraseCharAt(caretPos - 1);
    updateOffset();
    updateMask();
    mirrorToKeyboard();
}

void TField::clearText() {
    caretPos = std::clamp(caretPos, 0, length());
    if (caretPos <= 0 || text.empty()) return;
    const int caret = caretPos;
    eraseCharAt(length() - 1);
    // Set from the saved caret because eraseCharAt may or may not have moved it: in "abcd" a caret
    // at 4 ends at 3 and one at 2 ends at 1.
    caretPos = caret - 1;
    updateOffset();
    updateMask();
    setFocusWithKeyboard(true);
    // Opening the keyboard filled it with the remaining text, so it is emptied afterwards; the
    // next update of the focused field copies the empty text back.
    if (keyboard) keyboard->text.clear();
}

void TField::perform(int actionId, const ActionObject&) {
    if (actionId == kClearAction) clear();
}

// Applies neither maxLength nor the letter filter, and puts the caret at the end.
void TField::setText(const std::string& t) {
    text = displayText = t;
    textChanged();
    updateMask();
    caretPos = length();
    updateOffset();
}

void TField::updateMask() {
    if (inputType != INPUT_TYPE_PASSWORD) return;
    maskedText.assign(static_cast<size_t>(length()), '*');
}

// Scrolls only when the caret leaves the visible part. With width 300 px of text in a 100 px field
// and offsetX -210, a caret 200 px into the text lies at -10, so the offset becomes 40 - 200 =
// -160 and the caret shows 40 px in.
void TField::updateOffset() {
    const std::string& s = shown();
    displayText = s;
    const int full = textWidth(s);
    // The text's end moves back to the right edge when it no longer reaches it.
    if (offsetX < 0 && full + offsetX < width - textInset - 13) offsetX = width - full - 10;
    const int pre = widthBeforeCaret();
    if (offsetX + pre <= 0)
        offsetX = 40 - pre;
    else if (offsetX + pre >= width - 12)
        offsetX = width - pre - 2 * textInset - 10;
    // A caret at the very start asks for an offset of 40, which would leave a gap before the text;
    // it is cut to 0.
    if (offsetX > 0) offsetX = 0;
}

// Depends on the caret alone, not on the old offset. In a 100 px field a caret at 60 px gives 0,
// and one at 120 px gives -32, which places it 12 px before the right edge.
void TField::followCaret() {
    displayText = shown();
    offsetX = std::min(0, width - widthBeforeCaret() - 12);
}

// ---------------------------------------------------------------- desktop typing

void TField::beginKey() {
    // Without this reset, text that arrives with no key press would go to the field of an earlier
    // key.
    keystroke_.field.reset();
    keystroke_.printable = false;
}

// If key code 97 put "a" at index 2 and the host then sends "A", the "a" is erased, the caret
// returns to 2 and "A" is inserted there.
void TField::onTypedText(const std::string& typed) {
    // Text that no key press led to a field (an input method, a paste, a replay) goes to the
    // field that shows the caret.
    TField* f = keystroke_.field ? keystroke_.field.get() : focused.get();
    const bool printable = keystroke_.printable;
    // Cleared at once, so a second text event for the same key only inserts and erases nothing.
    keystroke_.printable = false;
    // setFocus(false) leaves the focused link in place, so the link alone does not prove that the
    // field accepts text.
    if (!f || !f->isFocus) return;
    if (printable) {
        // The field has changed since the key typed its character (the chat bar empties itself
        // when it opens with a key): the keystroke is used up.
        if (keystroke_.typed && f->revision_ != keystroke_.revision) return;
        if (keystroke_.typed) {
            // Take back the key's provisional character; the typed text replaces it.
            f->eraseCharAt(keystroke_.index);
            f->updateMask();
        }
    }
    for (char32_t c : platform::decodeUtf8(typed))
        if (c >= 32 && c != 127) f->putChar(c);
}

// ---------------------------------------------------------------- focus and keyboard

void TField::setFocus(bool f) {
    isFocus = f;
    if (!f) return;
    focused = this;
    // A printable key still waiting for its text event keeps its field; redirecting the record
    // would make the event erase from the wrong text.
    if (!keystroke_.printable) keystroke_.field = this;
    mirrorToKeyboard();
}

void TField::setFocusWithKeyboard(bool f) {
    isFocus = f;
    if (f) {
        focused = this;
        if (!keystroke_.printable) keystroke_.field = this;
    } else if (focused == this) {
        focused.reset();
    }
    TField* target = focused.get();
    // Off the main thread the focus has changed by now, but no keyboard opens.
    if (!target || !Main::isMainThread()) return;
    keyboard = TouchScreenKeyboard::open(target->text,
                                         inputType == INPUT_TYPE_NUMERIC ? kKeyboardNumbers : kKeyboardDefault, false,
                                         false, inputType == INPUT_TYPE_PASSWORD, false, target->keyboardTitle);
    if (keyboard) keyboard->text = target->text;
}

// ---------------------------------------------------------------- update and pointer

void TField::update() {
    if (Main::isPC && backspaceGuard > 0) --backspaceGuard;
    if (keyboard && focused == this) {
        // The keyboard's text, cut to the field's limit.
        const std::string& kb = keyboard->text;
        if (static_cast<int>(platform::codePointCount(kb)) > maxLength)
            setText(platform::substrCodePoints(kb, 0, static_cast<size_t>(std::max(0, maxLength))));
        else
            setText(kb);
    }
    ++caretTick;
    if (caretHold > 0) --caretHold;
    if (GameCanvas::isPointerJustReleased) {
        int yShift = 0;
        if (auto* reg = dynamic_cast<RegisterScr*>(GameCanvas::currentScreen.get())) yShift = reg->scroll.cmy;
        updatePointer(yShift);
    }
}

void TField::updatePointer(int yShift) {
    // On the registration form, y is a position in the scrolled content: y 300 with a scroll of
    // 120 is tested at 180.
    const int top = y - yShift;
    // The erase zone reaches 20 px inside and 20 px beyond the right edge.
    if (!GameCanvas::isPointerInRect(x + width - 20, top, 40, height)) {
        if (GameCanvas::isPointerInRect(x, top, width - 20, height))
            setFocusWithKeyboard(true);
        else
            setFocus(false);
        return;
    }
    // On the desktop a release in the erase zone changes neither text nor focus.
    if (Main::isPC) return;
    setFocusWithKeyboard(true);
    // clearText returns early when the caret is at 0, so the keyboard is emptied here too.
    if (keyboard) keyboard->text.clear();
    clearText();
}

// ---------------------------------------------------------------- paint

bool TField::onCreateCharScr() { return dynamic_cast<CreateCharScr*>(GameCanvas::currentScreen.get()) != nullptr; }

void TField::paint(mGraphics& g) { paintBar(g, true); }

void TField::paintForm(mGraphics& g) { paintBar(g, false); }

void TField::paintBar(mGraphics& g, bool clipped) {
    if (clipped) g.setClip(0, 0, GameCanvas::w, GameCanvas::h);
    displayText = shown().empty() ? hint : shown();
    const bool create = onCreateCharScr();
    const int textX = offsetX + textInset + x + 1;
    // Centres the line and adds a small drop: y 50, height 24 and a 16 px line give 58, or 56 on
    // the character creation screen.
    const int textY = y + (height - lineHeight()) / 2 + (create ? 2 : 4);
    if (const auto& painter = GameCanvas::painter) {
        if (clipped)
            painter->paintInputBar(g, isFocus, x, y, width, height, textX, textY, displayText);
        else
            painter->paintInputBarUnclipped(g, isFocus, x, y, width, height, textX, textY, displayText);
    }
    if (clipped) g.setClip(x + 3, y + 1, width - 4, height - (create ? 4 : 2));
    g.setColor(0);
    if (!isFocus) return;
    paintCaret(g, create ? 2 : 6);
    if (clipped) GameCanvas::resetTranslate(g);
    if (!Main::isPC && !text.empty())
        g.drawImage(GameCanvas::errorImage, x + width - 8, y + height / 2 + 1, mGraphics::HCENTER | mGraphics::VCENTER);
}

void TField::paintCaret(mGraphics& g, int d) {
    // Lit 5 ticks out of every 20, and throughout the hold after a caret move.
    if (!(caretHold > 0 || (caretTick / blinkDiv) % 4 == 0)) return;
    caretPos = std::clamp(caretPos, 0, length());
    const std::string& s = shown();
    const std::string before = s.substr(0, platform::byteOffsetOfCodePoint(s, static_cast<size_t>(caretPos)));
    // With the default caretWidth of 1 the last terms cancel, leaving the text start plus the
    // width before the caret.
    const int cx = offsetX + textInset + x + textWidth(before + "a") - caretWidth - textWidth("a") + 1;
    g.setColor(0xAAAAAA);
    g.fillRect(cx, y + (height - caretHeight) / 2 + d, caretWidth, caretHeight);
}
