// Pieces every popup shares: the index footer under a list and the check-box row.
#include <algorithm>
#include <string>

#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/Paint.h"

void GameScr::paintIndexFooter(mGraphics& g) {
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    const int index = isMarketOpen ? selectedIndex : listSelected;
    if (index < 0 || lineCount < 1 || !mFont::font11 || !mFont::font12) return;
    const std::string text = std::to_string(std::min(index + 1, lineCount)) + "/" + std::to_string(lineCount);
    mFont::font11->drawString(g, text, popupX + popupWidth / 2, popupY + popupHeight - 14, mFont::CENTER,
                              *mFont::font12);
}

namespace {

// A check row's caption stands beside its value box or runs to the row's end, in two lines at most.
constexpr int kCaptionBesideValue = 94, kCaptionAlone = 127, kCaptionHeight = 24;

}  // namespace

void GameScr::paintCheckRow(mGraphics& g, const std::string& caption, bool ticked, const std::string& value, int x,
                            int y) {
    g.setColor(0xFFFFFF);
    g.fillRect(x, y, 12, 12);
    if (ticked) {
        g.setColor(0x93410A);
        g.drawLine(x + 2, y + 2, x + 9, y + 9);
        g.drawLine(x + 2, y + 9, x + 9, y + 2);
    }
    const auto& font = ticked ? mFont::font10 : mFont::font12;
    if (font) font->drawBlock(g, {caption}, x + 18, y, mFont::LEFT, value.empty() ? kCaptionAlone : kCaptionBesideValue,
                              kCaptionHeight, 12);
    if (value.empty()) return;
    g.setColor(Paint::COLOR_2);
    g.fillRect(x + 115, y - 3, 30, 20);
    g.setColor(ticked ? 0xFFFFFF : 0x000000);
    g.drawRect(x + 115, y - 3, 30, 20);
    if (font) font->drawString(g, value, x + 133, y + 2, mFont::CENTER);
}
