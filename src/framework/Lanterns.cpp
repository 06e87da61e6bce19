/*
 * Raises a lantern a little on each update until it has passed its height limit, and paints it
 * flickering.
 */
#include "framework/Lanterns.h"

#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/StaticObj.h"

Lanterns::Lanterns(int x0, int y0) : x(x0), y(y0), startY(y0) {}

void Lanterns::update() {
    y -= speed;
    // The test is strict: at speed 3 the 50th update reaches exactly 150 px, and the 51st sets
    // done.
    if (startY - y > kRise) done = true;
}

void Lanterns::paint(mGraphics& g) const {
    int id = GameCanvas::gameTick % 10 < 8 ? kIconLit : kIconDim;
    SmallImage::drawSmallImage(g, id, x, y, 0, StaticObj::VCENTER_HCENTER);
}
