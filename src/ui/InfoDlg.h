#pragma once
#include <optional>
#include <string>

class mGraphics;

// The notice box over the screen.
class InfoDlg {
public:
    static inline bool isShow = false;
    static inline std::string title;
    static inline std::optional<std::string> subtitle;
    static inline int delay = 0;  // ticks until it hides
    static inline bool isWait = false;

    static void update() {}
    static void paint(mGraphics&) {}
    // Nothing for an absent title; isWait stays as it was.
    static void show(const std::optional<std::string>& title, const std::optional<std::string>& subtitle, int delay);
    // Wait mode with "Please wait".
    static void showWait();
    // Wait mode with the text.
    static void showWaitText(const std::string& text);
    static void hide();
};
