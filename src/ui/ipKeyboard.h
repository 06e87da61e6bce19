#pragma once
#include <memory>
#include <string>

class Command;
class TouchScreenKeyboard;

// A second bridge to the on-screen keyboard: opened for a title, it hands the finished text to a
// command's keyboard callback. Polled every fixed step; phones only (no keyboard opens on the
// desktop).
class ipKeyboard {
public:
    static constexpr int TEXT = 0;
    static constexpr int NUMERIC = 1;
    static constexpr int PASS = 2;

    static inline std::shared_ptr<TouchScreenKeyboard> keyboard;  // the keyboard it opened, or none
    static inline std::shared_ptr<Command> command;  // receives the text through its keyboard callback

    static void openKeyboard(const std::string& title, int type, const std::string& text,
                             std::shared_ptr<Command> command);
    // When the keyboard reports done: the text goes to the command and the keyboard is let go.
    static void update();
};
