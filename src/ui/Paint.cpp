/*
 * Draws frames, the soft-key bar and input bars from pictures held by the canvas and the game
 * screen; the only state it writes is lastCaptionWidth. Both frame methods end in paintBorder,
 * which draws plain outlines at zoom 1 and tiled pieces at any other zoom, and paintTextBox builds
 * on paintFrame. The soft-key bar decides slot by slot whether a command paints itself, gets the
 * key picture or needs a widened key. The two input bars share one tiling helper and differ in
 * whether the text is clipped.
 */
#include "ui/Paint.h"

#include <algorithm>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/Command.h"
#include "ui/mScreen.h"

namespace {

constexpr int kPieceW = 29, kPieceH = 27;  // one piece of the input-bar sheet

// Border pieces: 0 top-left corner, 1 top edge tile, 2 top ornament, 3 right edge, 4 left edge.
const std::shared_ptr<Image>& piece(int i) { return GameCanvas::borderImages[static_cast<size_t>(i)]; }

// One corner picture serves all four corners, mirrored or turned. The anchor flags name the corner
// of the picture that sits on the point, so each one reaches inwards from just outside the box.
// lowerDy shifts the bottom pair alone, because the two border styles place them one pixel apart.
void paintCorners(mGraphics& g, int x, int y, int w, int h, int lowerDy) {
    const int cw = GameCanvas::borderCornerW, ch = GameCanvas::borderCornerH;
    const auto& corner = piece(0);
    g.drawRegion(corner, 0, 0, cw, ch, mGraphics::NO_TRANSFORM, x - 2, y - 2, mGraphics::TOP | mGraphics::LEFT);
    g.drawRegion(corner, 0, 0, cw, ch, mGraphics::FLIP_HORIZONTAL, x + w + 2, y - 2,
                 mGraphics::TOP | mGraphics::RIGHT);
    g.drawRegion(corner, 0, 0, cw, ch, mGraphics::FLIP_VERTICAL, x - 2, y + h + lowerDy,
                 mGraphics::BOTTOM | mGraphics::LEFT);
    g.drawRegion(corner, 0, 0, cw, ch, mGraphics::ROTATE_180, x + w + 2, y + h + lowerDy,
                 mGraphics::BOTTOM | mGraphics::RIGHT);
}

}  // namespace

void Paint::paintFrame(int x, int y, int w, int h, mGraphics& g) { paintBorder(x, y, w, h, g, true); }

void Paint::paintFrameBorder(int x, int y, int w, int h, mGraphics& g) { paintBorder(x, y, w, h, g, false); }

void Paint::paintBorder(int x, int y, int w, int h, mGraphics& g, bool body) {
    const int zoom = mGraphics::zoomLevel;
    const int tw = GameCanvas::borderLineW, th = GameCanvas::borderLineH;
    if (zoom == 1) {
        if (body) {
            g.setColor(COLOR_1);
            g.fillRect(x, y, w, h);
        }
        // Three outlines nest one pixel apart: for x = 10 and w = 100 they run from 8 to 111, from
        // 9 to 110 and from 10 to 109.
        g.setColor(0x3F3F3F, 0.9F);
        g.drawRect(x - 2, y - 2, w + 3, h + 3);
        g.setColor(0xCFD0D2);
        g.drawRect(x - 1, y - 1, w + 1, h + 1);
        g.setColor(0x574A49);
        g.drawRect(x, y, w - 1, h - 1);
        paintCorners(g, x, y, w, h, 2);
        g.drawImage(piece(2), x + w / 2, y - th / 2 + 2, mGraphics::TOP | mGraphics::HCENTER);
        return;
    }
    if (body) {
        g.setColor(COLOR_1);
        g.fillRect(x - 1, y, w + 1, h);
    }
    // A tile size of 0 would divide by zero below, so that edge is left out. The count stops two
    // tiles short, leaving room for the corner: w = 200 with tiles 12 wide gives 16 - 2 = 14 of
    // them. A box too narrow for three tiles gets none.
    if (tw > 0) {
        for (int j = 0; j < w / tw - 2; ++j) {
            g.drawImage(piece(1), x + j * tw, y - 2, mGraphics::TOP | mGraphics::LEFT);
            // The bottom tile is cut 12 wide whatever the tile's width.
            g.drawRegion(piece(1), 0, 0, 12, th, mGraphics::ROTATE_180, x + j * tw, y + h - 1,
                         mGraphics::TOP | mGraphics::LEFT);
        }
    }
    if (th > 0) {
        for (int i = 0; i < h / th - 2; ++i) {
            g.drawImage(piece(4), x - 3, y + i * th, mGraphics::TOP | mGraphics::LEFT);
            g.drawImage(piece(3), x + w + 2 - zoom, y + i * th, mGraphics::TOP | mGraphics::LEFT);
        }
    }
    // The corners and the ornament come after the tiles so that they lie on top of the tile ends.
    paintCorners(g, x, y, w, h, 1);
    g.drawImage(piece(2), x + w / 2, y - 7, mGraphics::TOP | mGraphics::HCENTER);
}

void Paint::fillBox(int x, int y, int w, int h, mGraphics& g) {
    g.setColor(COLOR_1);
    g.fillRect(x, y, w, h);
}

void Paint::fillBoxHighlight(int x, int y, int w, int h, mGraphics& g) {
    g.setColor(COLOR_2);
    g.fillRect(x, y, w, h);
}

void Paint::paintCmdBar(mGraphics& g, const std::shared_ptr<Command>& left, const std::shared_ptr<Command>& center,
                        const std::shared_ptr<Command>& right) {
    const int barY = GameCanvas::h - mScreen::cmdH;
    const std::shared_ptr<Command>* cmds[3] = {&left, &center, &right};
    const int buttonX[3] = {1, GameCanvas::halfW - 35, GameCanvas::w - 73};
    const int captionX[3] = {35, GameCanvas::halfW, GameCanvas::w - 35};
    const auto& font = mFont::font4;
    for (int slot = 0; slot < 3; ++slot) {
        const auto& c = *cmds[slot];
        if (!c) continue;
        // Without a font the width is 0 and the slot is skipped, as it is for an empty caption;
        // this is why font is used unchecked further down.
        lastCaptionWidth = font ? font->getWidth(c->caption) : 0;
        if (lastCaptionWidth == 0) continue;
        // A command with its own position, such as one placed by MsgDlg::setup, paints itself
        // there. A coordinate of 0 or less counts as not placed and gets the slot of the bar.
        if (c->x > 0 && c->y > 0) {
            c->paint(g);
            continue;
        }
        const auto& img = mScreen::keyTouch == slot ? GameScr::imgSoftKeyPressed : GameScr::imgSoftKey;
        const int keyW = img ? img->getWidth() : 0;
        const int needW = lastCaptionWidth + 6;
        // A missing picture gives keyW = 0 and ends here too, so the code for widened keys can
        // rely on img.
        if (keyW <= 0 || needW <= keyW) {
            g.drawImage(img, buttonX[slot], barY + 1, 0);
            font->drawString(g, c->caption, captionX[slot], barY + 4, mFont::CENTER);
            continue;
        }
        // A caption wider than its key widens the key away from the screen's edge, so that the
        // caption is never cut: the picture's two ends with its middle repeated between them.
        const int spanW = std::min(needW, GameCanvas::w - 2);
        // The left key keeps its left edge, the right key its right edge, and the centre key grows
        // both ways. With a key 70 wide, a span of 100 and a screen of 320, the right key starts
        // at 247 + 70 - 100 = 217 and still ends at 317.
        const int x0 = slot == 0 ? buttonX[0] : slot == 2 ? buttonX[2] + keyW - spanW : (GameCanvas::w - spanW) / 2;
        const int y0 = barY + 1, keyH = img->getHeight(), endW = keyW / 4, midW = keyW - 2 * endW;
        g.drawRegion(img, 0, 0, endW, keyH, 0, x0, y0, 0);
        // The last middle piece is cut to fit: a 70-wide key has ends of 17 and a middle of 36, so
        // a span of 100 fills its 66 with 36 and 30. midW is above 0 for any keyW above 0, so the
        // loop ends.
        for (int x = x0 + endW; x < x0 + spanW - endW; x += midW)
            g.drawRegion(img, endW, 0, std::min(midW, x0 + spanW - endW - x), keyH, 0, x, y0, 0);
        g.drawRegion(img, keyW - endW, 0, endW, keyH, 0, x0 + spanW - endW, y0, 0);
        font->drawString(g, c->caption, x0 + spanW / 2, barY + 4, mFont::CENTER);
    }
}

void Paint::paintTextBox(mGraphics& g, int x, int y, int w, int h, const std::vector<std::string>& lines,
                         const std::shared_ptr<Image>& picture) {
    const auto& font = mFont::font16;
    const int cx = x + w / 2;
    const int lh = font ? font->getHeight() : 0;
    const int ph = picture ? picture->getHeight() : 0;
    if (picture) {
        // The frame grows upwards by the picture's height while its lower edge stays at y + h; the
        // lines below move up by the same amount.
        paintFrame(x, y - ph, w, h + ph, g);
        g.drawImage(picture, cx, y + h / 2 - 4, mGraphics::BOTTOM | mGraphics::HCENTER);
    } else {
        paintFrame(x, y, w, h, g);
    }
    if (!font) return;
    for (size_t k = 0; k < lines.size(); ++k)
        font->drawString(g, lines[k], cx, y - lh + 20 + static_cast<int>(k) * lh - ph, mFont::CENTER);
}

void Paint::paintInputBarPieces(mGraphics& g, bool focused, int x, int y, int w) {
    g.setColor(0);
    const auto& img = GameScr::imgTf;
    // Source rows of the left end, the middle and the right end.
    const int left = focused ? 81 : 0, middle = focused ? 108 : 27, right = focused ? 135 : 54;
    g.drawRegion(img, 0, left, kPieceW, kPieceH, 0, x, y, 0);
    g.drawRegion(img, 0, right, kPieceW, kPieceH, 0, x + w - kPieceW, y, 0);
    // This middle piece, set against the right end, covers the remainder the whole tiles leave.
    // For w = 160 the loop draws at 29, 58 and 87 and reaches 116; this one spans 102 to 131,
    // where the right end begins.
    g.drawRegion(img, 0, middle, kPieceW, kPieceH, 0, x + w - 2 * kPieceW, y, 0);
    if (w - 2 * kPieceW > 28)
        for (int i = 0; i < (w - 2 * kPieceW) / kPieceW; ++i)
            g.drawRegion(img, 0, middle, kPieceW, kPieceH, 0, x + kPieceW * (i + 1), y, 0);
}

void Paint::paintInputBar(mGraphics& g, bool focused, int x, int y, int w, int h, int textX, int textY,
                          const std::string& text) {
    paintInputBarPieces(g, focused, x, y, w);
    // Set after the pieces so that only the text is cut. The clip is still in force on return, so
    // a caller that draws on must set its own.
    g.setClip(x + 3, y + 1, w - 4, h - 4);
    if (mFont::font16) mFont::font16->drawString(g, text, textX, textY - 3, mFont::LEFT);
}

// The height is ignored: the pieces are 27 high, and only the clipped form needs h, for its clip.
void Paint::paintInputBarUnclipped(mGraphics& g, bool focused, int x, int y, int w, int, int textX, int textY,
                                   const std::string& text) {
    paintInputBarPieces(g, focused, x, y, w);
    if (mFont::font16) mFont::font16->drawString(g, text, textX, textY - 3, mFont::LEFT);
}
