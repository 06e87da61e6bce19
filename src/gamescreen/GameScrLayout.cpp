// The game screen's screen-size dependent layout: the world view, the camera bounds, the
// minimap, the touch keys, the on-screen skill slots and the HUD bars.
#include <algorithm>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "gamescreen/GameScr.h"
#include "ui/ChatTextField.h"
#include "ui/Paint.h"
#include "world/TileMap.h"

namespace {

struct TouchKey {
    int key, x, y;  // x and y: relative to the left (or, with fromRight, the right) edge and hudBaseY
    bool fromRight;
    int wideDx, wideDy;      // added when the screen is wider than 449
    int middleDx, middleDy;  // added when it is 360 to 449 wide
};

// Key 5 is the fire key; 4 and 6 walk left and right.
constexpr TouchKey kTouchKeys[] = {
    {4, 1, 50, false, 10, 0, 0, 0},      {6, 42, 50, false, 45, 0, 12, 0},  {3, 22, 19, false, 28, -15, 6, -5},
    {5, -50, 35, true, -18, 0, 0, 0},    {10, -74, 13, true, -17, -7, -2, -2},
    {11, -85, 50, true, -24, 0, -2, 0}, {13, -37, -1, true, -10, -12, 0, -2},
};

void layoutTouchKeys() {
    const int w = GameCanvas::w, W = GameScr::viewWidth, B = GameScr::hudBaseY;
    if (Main::isPC) {
        // Clear of the right soft key of the narrow window (its right edge 401 of 480, with the
        // margin it takes clicks in).
        GameScr::touchKeyX[10] = W - 78;
        GameScr::touchKeyY[10] = B + 51;
        GameScr::touchKeyX[11] = W - 40;
        GameScr::touchKeyY[11] = B + 51;
        return;
    }
    for (const auto& k : kTouchKeys) {
        int x = (k.fromRight ? W : 0) + k.x, y = B + k.y;
        if (w > 449) {
            x += k.wideDx;
            y += k.wideDy;
        } else if (w >= 360) {
            x += k.middleDx;
            y += k.middleDy;
        }
        GameScr::touchKeyX[static_cast<size_t>(k.key)] = x;
        GameScr::touchKeyY[static_cast<size_t>(k.key)] = y;
    }
    GameScr::hudButtonX = W - 100;
    GameScr::hudButtonY = 2;
}

void layoutSkillSlots() {
    constexpr int kSlotSide = 25;
    const int count = static_cast<int>(GameScr::skillSlots.size());
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<size_t>(i);
        if (!GameCanvas::isTouch) {
            GameScr::skillSlotBaseX = 0;
            GameScr::skillSlotX[at] = 2;
            GameScr::skillSlotY[at] = 2 + kSlotSide * i;
            continue;
        }
        GameScr::skillSlotGap = 5;
        if (GameCanvas::isSmallScreen) {
            GameScr::skillSlotBaseX = 2;
            GameScr::skillSlotBaseY = 55;
        } else {
            GameScr::skillSlotBaseX = GameScr::halfViewWidth - count * kSlotSide / 2 - 15;
            GameScr::skillSlotBaseY = GameScr::hudBaseY + 58;
        }
        GameScr::skillSlotX[at] = (GameScr::skillSlotGap + kSlotSide) * i;
        GameScr::skillSlotY[at] = GameScr::skillSlotBaseY;
    }
}

}  // namespace

void GameScr::setupLayout(bool fullHeight) {
    const int w = GameCanvas::w, h = GameCanvas::h;
    const bool touch = GameCanvas::isTouch, wideTouch = touch && GameCanvas::isWidth240;
    const int tile = TileMap::size;

    viewWidth = w;
    hudHeight = wideTouch ? 8 : 36 + (touch ? 3 : 0);
    viewHeight = h - hudHeight - 20;
    if (fullHeight || wideTouch) viewHeight = h;
    if (h == 160) viewHeight = 150;
    halfViewWidth = viewWidth / 2;
    halfViewHeight = viewHeight / 2;
    cameraAnchorY = 2 * viewHeight / 3;
    cameraLeadX = viewWidth / 6;

    visibleTileCols = viewWidth / tile + 2 + (viewWidth % 24 != 0 ? 1 : 0);
    visibleTileRows = viewHeight / tile + 2;
    cameraMaxX = cameraMaxXOfMap();
    cameraMaxY = tile * (TileMap::height - 1) - viewHeight + (wideTouch ? 60 : 0);

    // The camera starts on the own character (the login flow lays out before there is one).
    const auto me = Char::myCharInstance;
    const int meX = me ? me->x : 0, meY = me ? me->y : 0;
    int camX = meX - halfViewWidth, camY = meY - cameraAnchorY;
    if (camX < kCameraMinX) camX = kCameraMinX;
    camX = std::min(camX, cameraMaxX);
    camY = std::min(std::max(camY, 0), cameraMaxY);
    cameraX = cameraTargetX = camX;
    cameraY = cameraTargetY = camY;

    viewTileX0 = std::max(cameraX / tile - 1, 0);
    viewTileY0 = std::max(cameraY / tile, 0);
    viewTileX1 = viewTileX0 + visibleTileCols;
    viewTileY1 = std::min(viewTileY0 + visibleTileRows, TileMap::height - 1);

    miniMapCols = std::min(4 * (viewTileX1 - viewTileX0), TileMap::width);
    miniMapRows = std::min(4 * (viewTileY1 - viewTileY0), TileMap::height);
    miniMapX0 = std::max((meX - 2 * viewWidth) / tile, 0);
    miniMapX1 = std::min(miniMapX0 + miniMapCols, TileMap::width);
    miniMapY0 = std::max((meY - 2 * viewHeight) / tile, 0);
    miniMapY1 = std::min(miniMapY0 + miniMapRows, TileMap::height);

    const auto chat = ChatTextField::getInstance();
    if (instance) chat->listener = instance;
    chat->tfChat.y = h - chat->tfChat.height - 35;

    if (wideTouch)
        TileMap::setMiniMapRect(w - 60, 0, 60, 42);
    else
        TileMap::setMiniMapRect(w - 51, h - Paint::barOffset - hudHeight - 4, 50, 40);

    hudBaseY = viewHeight - 88;
    layoutTouchKeys();
    layoutSkillSlots();
}

int GameScr::cameraMaxXOfMap() { return TileMap::size * (TileMap::width - 1) - viewWidth; }

void GameScr::layoutHudBars() {
    hudX = 63;
    hudY = 63;
    hpBarWidth = viewWidth - 99;
    expBarWidth = viewWidth - 48;
    if (GameCanvas::w > 176) {
        hudX += 15;
        hpBarWidth -= 65;
        expBarWidth -= 50;
    }
}
