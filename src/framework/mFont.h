#pragma once
#include <memory>
#include <string_view>

#include "framework/Types.h"

class mGraphics;

// A text style.
class mFont {
public:
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;
    static constexpr int CENTER = 2;

    static inline std::shared_ptr<mFont> font4, font15;

    // Creates the styles; call once the zoom level is known.
    static void init();
    void drawString(mGraphics& g, std::string_view text, int x, int y, int align);
    int getWidth(std::string_view text) const;
    int getHeight();
};
