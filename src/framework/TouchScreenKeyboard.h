#pragma once
#include <memory>
#include <string>

// The phone's on-screen keyboard. Desktops have none: open returns no keyboard.
class TouchScreenKeyboard {
public:
    static inline bool isOpened = false;

    std::string text;   // what the user typed so far
    bool done = false;  // the user confirmed the text

    // Opens the on-screen keyboard; none on a desktop.
    static std::shared_ptr<TouchScreenKeyboard> open(const std::string& text, int type, bool autocorrection,
                                                     bool multiline, bool secure, bool alert,
                                                     const std::string& placeholder);
};
