/*
 * Drops an egg to the ground, then counts its hatching frames. The static mob set by the
 * constructor decides visibility for every egg, and an invisible egg stands still.
 */
#include "world/EggMonters.h"

#include "actors/Mob.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "world/TileMap.h"

EggMonters::EggMonters(int x, int y) : x(x), y(y) {
    const auto& list = GameScr::mobs.raw();
    // With no egg monster in the list, mob keeps its earlier value.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && (*it)->templateId == Mob::EGG_TEMPLATE) {
            mob = it->get();
            break;
        }
}

bool EggMonters::isVisible() const {
    return GameScr::isInView(x, y) && !(mob && mob->status == Mob::STATUS_HIDDEN);
}

void EggMonters::update() {
    if (!isVisible()) return;
    if (state == 0) {
        // Speed grows before the move: y has gained 1, 3, then 6 px after three updates.
        ++vy;
        y += vy;
        frame = frame >= 3 ? 0 : frame + 1;
        // Outside the map there is nothing to land on.
        const bool inMap = x >= 0 && y >= 0 && x < TileMap::pixelWidth && y < TileMap::pixelHeight;
        if (inMap && (TileMap::tileTypeAtPixel(x, y) & TileMap::T_TOP) != 0) {
            state = 1;
            vy = 0;
        }
    } else {
        // Counts on from the falling frame: landing at 2 takes four more updates to reach
        // HATCHED_FRAME.
        ++frame;
    }
}

void EggMonters::paint(mGraphics& g) const {
    if (!isVisible()) return;
    g.drawRegion(GameScr::imgTrung1, 0, frame * 32, 32, 32, 0, x, y, mGraphics::HCENTER | mGraphics::BOTTOM);
}
