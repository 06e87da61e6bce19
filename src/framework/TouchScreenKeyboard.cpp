#include "framework/TouchScreenKeyboard.h"

#include "framework/Main.h"

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::open(const std::string& text, int, bool, bool, bool,
                                                               bool, const std::string&) {
    if (Main::isPC) return nullptr;
    // Phones: this build has no on-screen keyboard service, so the keyboard is a plain buffer
    // that stays open until the user's text is confirmed.
    isOpened = true;
    auto kb = std::make_shared<TouchScreenKeyboard>();
    kb->text = text;
    return kb;
}
