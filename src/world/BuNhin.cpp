/*
 * Draws the dummy under its name, with the hit flash on top.
 */
#include "world/BuNhin.h"

#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"

bool BuNhin::isVisible() const { return GameScr::isInView(x, y); }

void BuNhin::paint(mGraphics& g) {
    if (!isVisible()) return;
    if (mFont::font11 && mFont::font12) mFont::font11->drawString(g, name, x, y - 32, mFont::CENTER, *mFont::font12);
    SmallImage::drawSmallImage(g, kImageId, x, y, 0, mGraphics::HCENTER | mGraphics::BOTTOM);
    if (isHit) {
        SmallImage::drawSmallImage(g, kHitImageId, x, y, 0, mGraphics::HCENTER | mGraphics::BOTTOM);
        // Reset only when drawn, so a hit taken out of view flashes once the dummy is visible.
        isHit = false;
    }
}
