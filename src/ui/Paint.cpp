#include "ui/Paint.h"

#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"

void Paint::paintCmdBar(mGraphics&, const std::shared_ptr<Command>&, const std::shared_ptr<Command>&,
                        const std::shared_ptr<Command>&) {}

namespace {
constexpr int kPieceW = 29, kPieceH = 27;  // one piece of the input-bar sheet
}  // namespace

void Paint::paintInputBarPieces(mGraphics& g, bool focused, int x, int y, int w) {
    g.setColor(0);
    const auto& img = GameScr::imgTf;
    if (!img) return;
    // Source rows: left end, middle, right end.
    const int left = focused ? 81 : 0, middle = focused ? 108 : 27, right = focused ? 135 : 54;
    g.drawRegion(img, 0, left, kPieceW, kPieceH, 0, x, y, 0);
    g.drawRegion(img, 0, right, kPieceW, kPieceH, 0, x + w - kPieceW, y, 0);
    g.drawRegion(img, 0, middle, kPieceW, kPieceH, 0, x + w - 2 * kPieceW, y, 0);
    if (w - 2 * kPieceW > 28)
        for (int i = 0; i < (w - 2 * kPieceW) / kPieceW; ++i)
            g.drawRegion(img, 0, middle, kPieceW, kPieceH, 0, x + kPieceW * (i + 1), y, 0);
}

void Paint::paintInputBar(mGraphics& g, bool focused, int x, int y, int w, int h, int textX, int textY,
                          const std::string& text) {
    paintInputBarPieces(g, focused, x, y, w);
    g.setClip(x + 3, y + 1, w - 4, h - 4);
    if (mFont::font16) mFont::font16->drawString(g, text, textX, textY - 3, mFont::LEFT);
}

void Paint::paintInputBarUnclipped(mGraphics& g, bool focused, int x, int y, int w, int, int textX, int textY,
                                   const std::string& text) {
    paintInputBarPieces(g, focused, x, y, w);
    if (mFont::font16) mFont::font16->drawString(g, text, textX, textY - 3, mFont::LEFT);
}

void Paint::paintFrame(int, int, int, int, mGraphics&) {}
