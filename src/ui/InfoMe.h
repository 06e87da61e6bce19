#pragma once
#include <memory>
#include <string>

#include "ui/InfoTicker.h"

class mGraphics;
class mFont;

// The bottom ticker: news of game events and of the player's actions.
class InfoMe : public InfoTicker<InfoMe> {
public:
    static constexpr int kBarHeight = 20;
    static constexpr bool kStopAtDigit = true;
    static constexpr int kScrollOutMargin = 20;

    // Closes a wait dialog that asked to go on news first, then queues the text.
    static void addInfo(const std::string& text, int time, std::shared_ptr<mFont> font);
    // Font10, 20 ticks; leaves the dialog alone.
    static void addInfo(const std::string& text);
    static void paint(mGraphics& g);

    static void onUpdate() {}
    static void onEmpty() {}
};
