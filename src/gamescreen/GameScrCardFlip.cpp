// The card-flip panel: nine cards face down in a 3 x 3 grid; after a deal the flipped card shows
// its prize for a second, then all nine do, and the footer counts the flips left.
#include <cstdint>
#include <exception>
#include <string>

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/ItemTemplates.h"

namespace {

constexpr int kCells = 9, kColumns = 3, kCellSide = 29;
constexpr int kCardBack = 1414, kEmptyCell = 154, kStandInTemplate = 242;
constexpr int64_t kFlippedOnlyMs = 1000;  // the flipped card shows alone this long after a deal
constexpr int kCardRim = 0x9C6531, kCardFace = 0x993300, kCellGround = 0x001919, kFlippedBlink = 0xCC9933;
constexpr int kCentre = mGraphics::HCENTER | mGraphics::VCENTER;

constexpr int kGridDX = 33, kGridDY = 40;  // the grid's origin in the popup
constexpr int kCardDY = 10;                // a card lies this far below its row's origin

void fill(mGraphics& g, int rgb, int x, int y, int w, int h) {
    g.setColor(rgb);
    g.fillRect(x, y, w, h);
}

void outline(mGraphics& g, int rgb, int x, int y, int w, int h) {
    g.setColor(rgb);
    g.drawRect(x, y, w, h);
}

void drawIcon(mGraphics& g, int id, int x, int y) { SmallImage::drawSmallImage(g, id, x, y, 0, kCentre); }

// The icon of a prize; template 242's for a template id the table does not know, none when that
// one is missing too.
int prizeIcon(short templateId) {
    if (ItemTemplates::get(templateId)) return ItemTemplates::getIconId(templateId);
    if (ItemTemplates::get(kStandInTemplate)) return ItemTemplates::getIconId(kStandInTemplate);
    return -1;
}

}  // namespace

int GameScr::cardFlipPitch() { return Main::isPC ? 40 : 37; }
int GameScr::cardCellX(int i) { return popupX + kGridDX + i % kColumns * cardFlipPitch(); }
int GameScr::cardCellY(int i) { return popupY + kGridDY + i / kColumns * cardFlipPitch() + kCardDY; }

// A card takes the taps of its whole pitch, the gap to its right and below it included.
int GameScr::cardCellAt(int x, int y) {
    const int p = cardFlipPitch(), dx = x - cardCellX(0), dy = y - cardCellY(0);
    if (dx < 0 || dy < 0 || dx >= kColumns * p || dy >= kColumns * p) return -1;
    return dy / p * kColumns + dx / p;
}

void GameScr::paintCardFlip(mGraphics& g) {
    if (!isCardFlipOpen) return;
    resetClip(g);
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
    const int w = GameCanvas::isLargeScreen ? popupWidth / 2 + 20 : popupWidth;
    fill(g, 0x000000, popupX + 7, popupY + 31, w - 14, popupHeight - 58);
    outline(g, 0xCF9F38, popupX + 8, popupY + 32, w - 16, popupHeight - 60);
    fill(g, Paint::COLOR_1, popupX + 9, popupY + 33, w - 18, popupHeight - 62);
    paintPopupTitle(g, mResources::chooseCard, false);

    gridX = popupX + kGridDX;
    gridY = popupY + kGridDY;
    for (int i = 0; i < kCells; ++i) {
        const int x = cardCellX(i), y = cardCellY(i);
        fill(g, Paint::COLOR_3, x, y, kCellSide, kCellSide);
        outline(g, kCardRim, x, y, kCellSide, kCellSide);
        fill(g, kCardFace, x + 2, y + 2, 26, 26);
        fill(g, Paint::COLOR_3, x + 4, y + 4, 22, 22);
        drawIcon(g, kCardBack, x + 15, y + 15);
    }

    const bool dealt = static_cast<int>(cardItems.size()) >= kCells;
    if (dealt) {
        const bool flippedOnly = mSystem::currentTimeMs() - flipTime < kFlippedOnlyMs;
        for (int i = 0; i < kCells; ++i) {
            const int x = cardCellX(i), y = cardCellY(i);
            fill(g, kCellGround, x + 4, y + 4, 22, 22);
            outline(g, i == selectedIndex ? 0xFFFFFF : kCardRim, x + 4, y + 4, 21, 21);
            drawIcon(g, kEmptyCell, x + (Main::isPC ? 14 : 15), y + 15);
            try {
                if (!flippedOnly) {
                    const int icon = prizeIcon(cardItems[static_cast<size_t>(i)]);
                    if (icon >= 0) drawIcon(g, icon, x + 15, y + 14);
                } else if (i == flippedIndex) {
                    const int icon = prizeIcon(cardItems[static_cast<size_t>(i)]);
                    if (icon >= 0) drawIcon(g, icon, x + 15, y + 15);
                } else {
                    drawIcon(g, kCardBack, x + 15, y + 15);
                }
            } catch (const std::exception&) {
                // a prize without a drawable icon shows its empty cell
            }
        }
        if (cardAmount > 0 && flippedIndex >= 0 && flippedIndex < static_cast<int>(cardAmounts.size()))
            cardAmounts[static_cast<size_t>(flippedIndex)] = std::to_string(cardAmount);
    }

    if (focusArea == 1) {
        for (int i = 0; i < kCells; ++i) {
            int rgb = i == selectedIndex ? 0xFFFFFF : Paint::COLOR_2;
            if (dealt && i == flippedIndex && GameCanvas::gameTick % 10 > 4) rgb = kFlippedBlink;
            outline(g, rgb, cardCellX(i), cardCellY(i), kCellSide, kCellSide);
        }
    }
    if (mFont::font11)
        mFont::font11->drawString(g, mResources::flipsLeft + std::to_string(flipsLeft), popupX + popupWidth / 2,
                                  popupY + popupHeight - 20, mFont::CENTER);
}
