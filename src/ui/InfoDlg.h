#pragma once
#include <optional>
#include <string>

class mGraphics;

// The notice box: a small framed box at the top centre with one or two lines, or a wait text
// with a spinner; hidden after a number of ticks.
class InfoDlg {
public:
    static constexpr int kWaitDelay = 5000;
    static constexpr int kWaitHiddenTicks = 10;  // a wait notice shows only after this many ticks

    static inline bool isShow = false;
    static inline std::string title;
    static inline std::optional<std::string> subtitle;
    static inline int delay = 0;  // ticks until it hides
    static inline bool isWait = false;

    // Nothing when there is no title.
    static void show(const std::optional<std::string>& title, const std::optional<std::string>& subtitle, int delay);
    static void showWait();
    static void showWaitText(const std::string& text);
    static void hide();
    static void update();
    static void paint(mGraphics& g);
};
