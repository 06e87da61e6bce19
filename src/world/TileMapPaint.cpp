// The tile pass and the water pass of the current map.
#include <initializer_list>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/ScaleGUI.h"
#include "world/TileMap.h"

namespace {

// Frames by the frame counter: fast waterfall 4 frames of one tick, slow waterfall 4 frames of
// two ticks, water 2 frames of four ticks.
int fastFrame() { return GameCanvas::gameTick % 4; }
// Ticks 0 to 7 give frames 0, 0, 1, 1, 2, 2, 3, 3.
int slowFrame() { return (GameCanvas::gameTick % 8) >> 1; }
int waterFrame() { return (GameCanvas::gameTick % 8) >> 2; }

bool isOneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (s == v) return true;
    return false;
}

// The map on which a narrow map gets black side bars.
constexpr int kBarredMap = 6;
// The map whose strip below is always drawn with this image.
constexpr int kFixedFillMap = 64;
constexpr int kFixedFill = 115;

}  // namespace

void TileMap::drawTileImageAt(mGraphics& g, int n, int x, int y) {
    // An empty cell has tile number 0 and so arrives here as image -1; it has to leave before
    // tileImageSlot, which throws for an index outside the slots.
    if (n < 0) return;
    const auto& img = tileImageSlot(n);
    if (img) g.drawImage(img, x, y, 0);
}

void TileMap::drawFrame(mGraphics& g, const std::shared_ptr<Image>& img, int k, int i, int j) {
    g.drawRegion(img, 0, size * k, size, size, mGraphics::NO_TRANSFORM, i * size, j * size, 0);
}

// The switch holds the exceptions of each tile set: a case either draws the cell and returns, or
// breaks to the general step at the end, which draws image n. Tile numbers (t, u, m, r, w) are one
// above image indices (n, image).
void TileMap::paintCell(mGraphics& g, int i, int j) {
    const int t = tileAt(i, j);
    const int type = tileTypeAt(i, j);
    int n = t - 1;
    if (type & T_FLAG256) return;  // the water pass draws it
    const bool wet = type & (T_FLAG64 | T_FLAG2048);
    // For row 0 this is 0, so no rule that looks at the cell above applies there.
    const int above = typeOrEmpty(i, j - 1);
    switch (tileSetId) {
        case 4:
            if (type & T_FLAG64) {
                const int u = tileOrEmpty(i, j - 1);
                // These tiles leave the cell to the water pass. As 0 is among them, u - 1 below is
                // never negative.
                if (isOneOf(u, {0, 13, 14, 20, 21, 22, 24, 25})) return;
                if (u == 6) return drawTileImage(g, 7, i, j);
                if (isOneOf(u, {16, 19, 23})) return drawTileImage(g, 17, i, j);
                if (isOneOf(u, {45, 52, 53})) return drawTileImage(g, 56, i, j);
                // The tile above shows through, here and again in the general step.
                n = u - 1;
                drawTileImage(g, n, i, j);
            }
            break;
        case 1:
            if (type & T_FLAG32) return drawFrame(g, imgWaterfall, fastFrame(), i, j);
            if (wet) {
                if (above & T_FLAG32) return drawFrame(g, imgWaterfall, fastFrame(), i, j);
                if (above & T_FLAG4096) return drawTileImage(g, 21, i, j);
            }
            break;
        case 2:
            if (type & T_FLAG32) return drawFrame(g, imgWaterfall, slowFrame(), i, j);
            if (n == 133) return drawTileImage(g, 132, i, j);
            if (n == 17) return drawFrame(g, imgWaterfallTop, slowFrame(), i, j);
            if (wet) {
                // A waterfall above is tested before a border above, so a cell above with both
                // bits continues the fall.
                if (above & T_FLAG32) return drawFrame(g, imgWaterfall, fastFrame(), i, j);
                if (above & T_FLAG4096) {
                    const int m = tileOrEmpty(i, j - 1);
                    int image;
                    // Tiles 19 and 35 don't settle the image themselves, so the tile one row
                    // further up does: m = 19 with r = 30 gives image 21, and r = 55 gives 54.
                    if (m == 19 || m == 35) {
                        const int r = tileOrEmpty(i, j - 2);
                        image = r == 55 ? 54 : r < 40 ? 21 : r;
                    } else if (m == 55) {
                        image = 54;
                    } else {
                        image = m < 40 ? 21 : 110;
                    }
                    return drawTileImage(g, image, i, j);
                }
            }
            break;
        case 3:
            if (type & T_FLAG32) return drawFrame(g, imgWaterfall, slowFrame(), i, j);
            if (n == 23) return drawFrame(g, imgWaterfallTop, slowFrame(), i, j);
            if (wet) {
                if (above & T_FLAG32) return drawFrame(g, imgWaterfall, fastFrame(), i, j);
                if (above & T_FLAG4096) {
                    int w = tileOrEmpty(i, j - 1);
                    // Tile 25 also defers to the row above it. With j = 1 that row is off the map
                    // and reads as 0, giving image -1, which draws nothing; w = 30 gives image 29.
                    if (w == 25) w = tileOrEmpty(i, j - 2);
                    return drawTileImage(g, w == 45 ? 43 : w - 1, i, j);
                }
            }
            break;
        default:
            break;
    }
    if (type & T_FLAG16) {
        // Parallax: 22/24 of the camera's speed about the middle of the view.
        const int c = GameScr::cameraX, h = GameScr::viewWidth / 2;
        // d is the cell's distance from the middle of the view. With c = 100, h = 160 and i = 15,
        // d is 360 - 260 = 100 and the tile lands at 260 + 2200 / 24 = 351 instead of 360.
        const int d = i * size - c - h;
        drawTileImageAt(g, n, c + h + ((size - 2) * d) / size, j * size);
        return;
    }
    drawTileImage(g, n, i, j);
    // The second copy lies one pixel lower, over the first, whose top pixel row stays visible.
    // Parallax cells have returned before this.
    if (type & T_FLAG512) drawTileImageAt(g, n, i * size, j * size + 1);  // pressed
}

void TileMap::paintTiles(mGraphics& g) {
    for (int i = GameScr::viewTileX0; i < GameScr::viewTileX1; ++i)
        for (int j = GameScr::viewTileY0; j < GameScr::viewTileY1; ++j) paintCell(g, i, j);
    // The screen width in device pixels against the map's, as the pointer test compares them.
    if (mapID == kBarredMap && pixelWidth < static_cast<int>(ScaleGUI::screenWidth) && mGraphics::zoomLevel != 3) {
        g.setColor(0);
        // The bars are painted after the tiles to cover them: the left one starts at the camera's
        // edge, the right one over the map's last 24 pixels.
        g.fillRect(GameScr::cameraX, 0, 80, pixelHeight);
        g.fillRect(pixelWidth - 24, 0, 50, pixelHeight);
    }
}

void TileMap::paintWater(mGraphics& g) {
    if (GameCanvas::lowGraphics || Main::isIpod || mGraphics::zoomLevel == 1) return;
    const auto& water = tileSetId == 4 ? imgWater4 : imgWater;
    for (int i = GameScr::viewTileX0; i < GameScr::viewTileX1; ++i)
        for (int j = GameScr::viewTileY0; j < GameScr::viewTileY1; ++j) {
            const int type = tileTypeAt(i, j);
            // A cell may carry both bits, so the water goes first and the tile lands on top of it.
            if (type & T_FLAG64) drawFrame(g, water, waterFrame(), i, j);
            if (type & T_FLAG256) drawTileImage(g, tileAt(i, j) - 1, i, j);
        }
    // The strip below the bottom edge continues the row above the last one.
    if (!GameCanvas::isTouch || !GameCanvas::isWidth240 || GameScr::viewTileY1 < height - 2 || height < 2) return;
    // With height 30 this is row 28, repeated over rows 29 to 32: the map's last row and three
    // below it.
    const int row = height - 2;
    for (int i = GameScr::viewTileX0; i < GameScr::viewTileX1; ++i) {
        const int type = tileTypeAt(i, row);
        if (type & T_FLAG32) {
            for (int j = height - 1; j <= height + 2; ++j) drawFrame(g, imgWaterfall, fastFrame(), i, j);
            continue;
        }
        if (mapID == kFixedFillMap) bottomFillTile = kFixedFill;
        // bottomFillTile is already an image index, while a tile number needs the - 1. An empty
        // cell gives -1 and leaves its column of the strip undrawn.
        const int n = (type & (T_TOP | T_FLAG64)) ? bottomFillTile : tileAt(i, row) - 1;
        for (int j = height - 1; j <= height + 2; ++j) drawTileImage(g, n, i, j);
    }
}

void TileMap::loadWaterImages() {
    auto load = [](std::shared_ptr<Image>& slot, const char* path) {
        // Only a filled slot is skipped, so a picture that came back null is requested again on
        // the next call.
        if (!slot) slot = GameCanvas::loadImage(path);
    };
    load(imgWaterfall, "/t/wtf");
    load(imgWaterfallTop, "/t/twtf");
    load(imgWater, "/t/wts");
    load(imgWater4, "/t/wts1");
}
