#include "ui/ipKeyboard.h"

#include <utility>

#include "framework/TouchScreenKeyboard.h"
#include "ui/Command.h"

void ipKeyboard::openKeyboard(const std::string& title, int type, const std::string& text,
                              std::shared_ptr<Command> cmd) {
    command = std::move(cmd);
    // Any type with a bit other than PASS set opens the numbers layout.
    const int layout = (type & ~PASS) != 0 ? 2 : 1;
    keyboard = TouchScreenKeyboard::open(text, layout, false, false, type == PASS, false, title);
}

void ipKeyboard::update() {
    if (!keyboard || !keyboard->done) return;
    // A keyboard dismissed without done stays referenced and is polled on.
    const std::string text = keyboard->text;
    auto kb = keyboard;
    keyboard = nullptr;
    kb->text.clear();
    // The callback may open the keyboard again for another command: this one is held until it
    // returns.
    if (const auto c = command) c->perform(text);
}
