#pragma once
#include <memory>
#include <string>

#include "ui/InfoTicker.h"

class mGraphics;
class mFont;

// The top banner: messages the server broadcasts slide through a strip at the top.
class Info : public InfoTicker<Info> {
public:
    static constexpr int kBarHeight = 15;
    static constexpr bool kStopAtDigit = false;
    static constexpr int kScrollOutMargin = 160;

    static void addInfo(const std::string& text, int time, std::shared_ptr<mFont> font);
    static void paint(mGraphics& g);

    static void onUpdate();
    static void onEmpty();
};
