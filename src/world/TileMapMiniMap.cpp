// The minimap in the HUD: its frame, the picture scrolled to the own character and the marks.
#include <algorithm>

#include "actors/Char.h"
#include "actors/Party.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Res.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "world/TileMap.h"

namespace {

// Twelve map pixels make one minimap pixel (a 24-pixel cell is 2 minimap pixels).
constexpr int kMapPixelsPerMini = 12;

// A mark: a 5 x 5 white square with a 3 x 3 square of the colour inside, centred on (x, y).
void paintMark(mGraphics& g, int x, int y, int rgb) {
    g.setColor(0xFFFFFF);
    g.fillRect(x - 2, y - 2, 5, 5);
    g.setColor(rgb);
    g.fillRect(x - 1, y - 1, 3, 3);
}

// v kept within [lo, hi] (lo wins should the view be empty).
int pin(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

// One easing step of v toward target: a quarter of the distance, the rest kept in sixteenths.
void ease(int& v, int target, int& frac, int& step) {
    if (v == target) return;
    step = (target - v) * 4;
    v += (frac + step) >> 4;
    frac = (frac + step) & 15;
}

}  // namespace

void TileMap::setMiniMapRect(int x, int y, int w, int h) {
    miniPosX = x;
    miniPosY = y;
    miniW = w;
    miniH = h;
}

void TileMap::scrollMiniMap() {
    if (width * 2 < miniW && height * 2 < miniH) return;
    ease(miniY, miniTargetY, miniFracY, miniStepY);
    ease(miniX, miniTargetX, miniFracX, miniStepX);
}

void TileMap::centerMiniMap() {
    const auto me = Char::myChar();
    miniTargetX = me->x / kMapPixelsPerMini;
    miniTargetY = me->y / kMapPixelsPerMini;
    if (width * 2 - miniW / 2 < miniTargetX)
        miniTargetX = width * 2 - miniW;
    else if (miniTargetX < miniW / 2)
        miniTargetX = 0;
    else
        miniTargetX -= miniW / 2;
    miniTargetY = miniTargetY < miniH / 2 ? 0 : miniTargetY - miniH / 2;
    if (height * 2 - miniH < miniTargetY) miniTargetY = height * 2 - miniH;
}

void TileMap::paintMiniMap(mGraphics& g) {
    Res::resetTranslate(g);
    g.translate(miniPosX + 1, miniPosY + 2);
    g.setColor(0);
    g.fillRect(-2, -2, miniW + 2, miniH);
    g.setClip(-2, -2, miniW + 4, miniH + 4);
    g.setColor(miniFrameColors[0]);
    g.drawRect(-2, -2, miniW + 2, miniH);
    g.setColor(miniFrameColors[1]);
    g.drawRect(-1, -1, miniW, miniH - 2);
    g.setClip(0, 0, miniW - 2, miniH - 3);
    if (mGraphics::getImageWidth(miniMap) > miniW || mGraphics::getImageHeight(miniMap) > miniH)
        g.translate(-miniX, -miniY);
    g.drawImage(miniMap, 0, 0, 0);

    const auto me = Char::myChar();
    paintMark(g, me->x / kMapPixelsPerMini, me->y / kMapPixelsPerMini, 0xFF0000);
    // Party members outside the view stay on its edge; their marks blink off two ticks in ten.
    for (int k = 0; k < GameScr::partyMembers.size(); ++k) {
        const auto member = GameScr::partyMembers.get(k);
        if (!member || !member->c || member->c == me) continue;
        const int x = pin(member->c->x / kMapPixelsPerMini, miniX, miniX + miniW);
        const int y = pin(member->c->y / kMapPixelsPerMini, miniY, miniY + miniH);
        if (GameCanvas::gameTick % 10 <= 7) paintMark(g, x, y, 0x00FF00);
    }

    Res::resetTranslate(g);
    if (GameCanvas::isTouch) g.drawImage(GameScr::imgMapBorder, miniPosX - 1, miniPosY, 0);
}
