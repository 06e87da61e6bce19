#pragma once
#include <memory>
#include <string>

#include "ui/IActionListener.h"

class Command;
class mGraphics;
class mScreen;
class TouchScreenKeyboard;

// The single-line text input of every form: a text with a caret, a maximum length and an input
// type. Characters are Unicode code points: the caret, the length and the limit count them, never
// bytes. Keys type, delete and move the caret; the text scrolls sideways to keep the caret in
// view; password fields paint one "*" per character. On phones a tap opens the on-screen keyboard,
// whose text the field mirrors every tick. On the desktop the typed characters arrive as the
// host's text events (onTypedText), so capitals and accented letters can be typed.
//
// A field is owned by its screen or dialog (a member or a shared object) and is neither copied
// nor moved: its delete command and the focus links point at it.
class TField : public IActionListener {
public:
    static constexpr int INPUT_TYPE_ANY = 0;
    static constexpr int INPUT_TYPE_NUMERIC = 1;       // any typed character; numbers keyboard
    static constexpr int INPUT_TYPE_PASSWORD = 2;      // letters and digits; painted as "*"
    static constexpr int INPUT_TYPE_ALPHANUMERIC = 3;  // letters and digits

    // Typed key codes from 32 up are inserted as characters; never changed (the client
    // information request reports it).
    static inline bool isDirectTyping = true;
    static inline int caretHeight = 0;  // mScreen::itemHeight + 1, set by every constructor
    static inline int caretWidth = 1;
    static inline int blinkDiv = 5;        // ticks per blink step
    static inline int textInset = 4;       // left inset of the text inside the bar
    static inline int caretHoldTicks = 10;  // caretHold after a caret move

    // A link to a field that knows when the field is gone.
    class Link {
    public:
        Link() = default;
        Link(TField* f) : ref_(f), field_(f) {}
        TField* get() const { return ref_.get() ? field_ : nullptr; }
        explicit operator bool() const { return get() != nullptr; }
        bool operator==(const TField* f) const { return get() == f; }
        void reset() { *this = Link(); }

    private:
        IActionListener::Ref ref_;
        TField* field_ = nullptr;
    };

    static Link focused;  // the field that last took the focus
    // The on-screen keyboard opened by setFocusWithKeyboard (phones only).
    static inline std::shared_ptr<TouchScreenKeyboard> keyboard;

    bool isFocus = false;
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
    std::string maskedText;   // one "*" per character of the text
    std::string displayText;  // what paint shows: the text, the mask, or the hint when empty
    int caretPos = 0;         // code-point index, 0 .. length of the text
    int caretTick = 0;        // blink counter, +1 per update
    int maxLength = 500;      // most characters accepted by typing
    int offsetX = 0;          // horizontal scroll of the text, 0 or negative
    int caretHold = 10;       // ticks the caret stays lit after a caret move
    int inputType = INPUT_TYPE_ANY;
    std::string keyboardTitle;  // placeholder of the on-screen keyboard
    std::string label;          // shown beside the field by the two-field dialog
    std::string hint;           // painted while the field is empty
    std::shared_ptr<Command> clearCommand;  // "Delete", listener this field, action 1000
    int backspaceGuard = 0;  // desktop: ticks before another Backspace is accepted

    TField();
    explicit TField(mScreen* screen);
    TField(int x, int y, int width, int height);
    TField(std::string text, int maxLength, int inputType);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;
    ~TField() override;

    // The key handler: false when the key was used for text or caret movement, true otherwise.
    bool keyPressed(int keyCode);
    // Inserts one character (a code point) at the caret.
    void putChar(char32_t c);
    // Deletes the character before the caret.
    void clear();
    // Action 1000 deletes the character before the caret; others do nothing.
    void perform(int actionId, const ActionObject& p) override;
    void setText(const std::string& t);
    void setFocus(bool f);
    // Focus change that also opens the on-screen keyboard (phones, main thread only).
    void setFocusWithKeyboard(bool f);
    // Per tick, for the focused field or for every field the owner shows.
    void update();
    void paint(mGraphics& g);
    // paint without clipping, for fields on a scrolled form.
    void paintForm(mGraphics& g);
    // The erase zone's action: drops the last character and reopens the keyboard emptied.
    void clearText();
    // Pointer release: a tap on the body takes the focus, a tap elsewhere drops it; on a phone a
    // tap on the erase zone at the right end empties the field.
    void updatePointer(int yShift);
    void updateMask();
    // Keeps the caret visible after a change of the text.
    void updateOffset();

    // Length of the text in characters.
    int length() const;
    // 0-9, A-Z, a-z.
    static bool isLetterOrDigit(char32_t c);

    // Desktop typing. The canvas calls beginKey before routing a key press; a field that then gets
    // the key remembers it, and the text event the host sends for the same keystroke (capitals,
    // accented letters) goes to that field. A printable key's provisional character is replaced by
    // the typed text; keys the key map does not know only send their text. Text with no key
    // before it that a field took goes to the focused field.
    static void beginKey();
    static void onTypedText(const std::string& typed);

private:
    void init();
    // The text as shown: the mask for a password field.
    const std::string& shown() const;
    // Width of the shown text before the caret.
    int widthBeforeCaret() const;
    // The simpler scroll rule used after a caret move or a typed character.
    void followCaret();
    void moveCaret(int delta);
    void textChanged();
    // Removes the character at index; a caret after it moves back.
    void eraseCharAt(int index);
    void mirrorToKeyboard() const;
    // paint (clipped to the bar, translation undone after the caret) or paintForm.
    void paintBar(mGraphics& g, bool clipped);
    void paintCaret(mGraphics& g, int d);
    static bool onCreateCharScr();

    int revision_ = 0;  // counts changes of the text

    // The field that got the current keystroke and the character it typed for it, if any.
    struct Keystroke {
        Link field;
        bool printable = false;  // the key types a character: its text event replaces it
        bool typed = false;      // the field inserted the provisional character
        int index = 0;           // where it went
        int revision = 0;        // the field's revision right after inserting it
    };
    static Keystroke keystroke_;
};

inline TField::Link TField::focused;
inline TField::Keystroke TField::keystroke_;
