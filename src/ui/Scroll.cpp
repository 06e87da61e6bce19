/*
 * Turns presses, drags, flicks and holds into a scroll position and a chosen item along one axis.
 * An owner calls configure for the geometry, handleKeys and then animate on each tick, and setClip
 * before drawing its items. The cmto values are where the content is heading and cmx and cmy where
 * it is shown; while nothing is dragged, animate coasts and eases the shown position towards the
 * target.
 */
#include "ui/Scroll.h"

#include <algorithm>
#include <cstdlib>

#include "framework/GameCanvas.h"
#include "framework/mGraphics.h"

std::shared_ptr<Scroll> Scroll::getInstance() {
    if (!instance) instance = std::make_shared<Scroll>();
    return instance;
}

// The scroll position is left alone, so a screen may call this on every paint.
void Scroll::configure(int count, int size, int x, int y, int w, int h, bool vertical, int perLine) {
    itemCount = count;
    itemSize = size;
    xPos = x;
    yPos = y;
    width = w;
    height = h;
    isVertical = vertical;
    itemsPerLine = perLine;
    if (vertical)
        cmyLim = count * size - h;
    else
        cmxLim = count * size - w;
    // Content smaller than the view gives a negative limit; std::clamp needs its upper bound to be
    // no lower than 0.
    cmxLim = std::max(cmxLim, 0);
    cmyLim = std::max(cmyLim, 0);
}

void Scroll::clear() {
    cmtoX = cmtoY = cmx = cmy = cmvx = cmvy = cmdx = cmdy = 0;
    width = height = 0;
    cmxLim = cmyLim = 0;
}

// Aims to centre the item and moves only the target. With a view of 175, items of 50 and a limit
// of 225, pos 150 gives 150 - 62 = 88.
void Scroll::goTo(int pos) {
    if (isVertical)
        cmtoY = std::clamp(pos - (height - itemSize) / 2, 0, cmyLim);
    else
        cmtoX = std::clamp(pos - (width - itemSize) / 2, 0, cmxLim);
}

int Scroll::ease(int target, int& pos, int& step, int& carry) {
    // Each tick covers a quarter of the distance, counted in sixteenths with the remainder carried
    // over. From 0 to 10 the position goes to 2, 4, then 6. Without the carry, a move from 7 to 10
    // would stall, as 12 >> 4 is 0.
    step = 4 * (target - pos);
    int acc = carry + step;
    pos += acc >> 4;
    carry = acc & 15;
    return pos;
}

void Scroll::coast(int& target, int& pos, int lim, int& velocity) {
    target += velocity / 100;
    if (target < 0)
        target = 0;
    else if (target > lim)
        target = lim;
    else
        pos = target;
    // The speed loses a tenth per tick and drops to 0 once it is 111 or less: 112 becomes 100, 111
    // becomes 0.
    velocity = std::abs(velocity * 9) > 999 ? velocity * 9 / 10 : 0;
}

void Scroll::animate() {
    if (velocity != 0 && !isDragging) {
        if (isVertical)
            coast(cmtoY, cmy, cmyLim, velocity);
        else
            coast(cmtoX, cmx, cmxLim, velocity);
    }
    if (!isDragging) {
        if (cmx != cmtoX) ease(cmtoX, cmx, cmvx, cmdx);
        if (cmy != cmtoY) ease(cmtoY, cmy, cmvy, cmdy);
    }
}

ScrollResult Scroll::handleKeys() { return isVertical ? handleKeysVertical() : handleKeysHorizontal(); }

ScrollResult Scroll::handleKeysVertical() {
    return handleAxis({cmtoY, cmy, cmyLim, yPos, GameCanvas::pointerY}, itemsPerLine > 1);
}

ScrollResult Scroll::handleKeysHorizontal() {
    return handleAxis({cmtoX, cmx, cmxLim, xPos, GameCanvas::pointerX}, false);
}

int Scroll::itemAt(int along, bool grid) const {
    if (itemSize <= 0) return -1;  // not configured
    int row = along / itemSize;
    if (!grid) return row;
    // In a grid the column comes from the pointer's x: row 2, column 1 and 4 items per line give 1
    // + 4 * 2 = 9.
    return (cmtoX + GameCanvas::pointerX - xPos) / itemSize + itemsPerLine * row;
}

ScrollResult Scroll::handleAxis(Axis a, bool grid) {
    ScrollResult result;
    if (GameCanvas::isPointerDown) {
        if (!isDragging) {
            if (GameCanvas::isPointerInArea(xPos, yPos, width, height)) {
                // Filling the trail with the press position makes the first drag step start from a
                // distance of 0.
                trail.fill(a.pointer);
                isDragging = true;
                // A press that catches a coasting list only stops it; this flag keeps it from
                // counting as a tap, hold or flick.
                wasMoving = velocity != 0;
                pressPos = a.pointer;
                velocity = 0;
                selected = -1;
            }
        } else {
            ++dragTicks;
            if (dragTicks > kLongPressTicks && a.pointer == pressPos && !wasMoving) {
                selected = itemAt(pressPos + a.target - a.start, grid);
                // Marking the press as used lets a hold choose its item once, not on every further
                // tick.
                pressPos = kUsedPress;
            }
            int prev = trail[0];
            if (a.pointer != prev) selected = -1;
            trail[2] = trail[1];
            trail[1] = trail[0];
            trail[0] = a.pointer;
            int d = a.pointer - prev;
            // The target stays within the limits while the shown position may run past them; after
            // the release the easing brings it back.
            a.target = std::clamp(a.target - d, 0, a.lim);
            // Past either end the content follows the finger at half speed.
            a.pos -= (a.pos < 0 || a.pos > a.lim) ? d / 2 : d;
        }
    }
    if (GameCanvas::isPointerJustReleased && isDragging) {
        // The release is used up here so that code running later in the tick does not act on it
        // again.
        GameCanvas::isPointerJustReleased = false;
        if (std::abs(a.pointer - trail[0]) < kTapDistance && std::abs(a.pointer - pressPos) < kTapDistance &&
            !wasMoving) {
            velocity = 0;
            pressPos = kUsedPress;
            // Dropping the rest of the movement keeps the tapped item from sliding away.
            a.target = a.pos;
            selected = itemAt(a.pos + a.pointer - a.start, grid);
            result.released = true;
        } else if (selected == -1) {
            if (!wasMoving) {
                // Past an end the content returns to it. Otherwise the oldest trail entry decides
                // on a flick: a pointer moving down or right sends the content back towards 0,
                // hence the negative speed.
                if (a.pos < 0)
                    a.target = 0;
                else if (a.pos > a.lim)
                    a.target = a.lim;
                else if (a.pointer - trail[2] > kFlickDistance)
                    velocity = -kFlickVelocity;
                else if (a.pointer - trail[2] < -kFlickDistance)
                    velocity = kFlickVelocity;
                else
                    velocity = 0;
            }
            result.released = false;
        } else {
            result.released = dragTicks > kLongPressTicks;  // a long-press choice is standing
        }
        isDragging = false;
        dragTicks = 0;
    }
    result.pressed = isDragging;
    // The choice outlives the release and is reported on later calls until a new press or a drag
    // clears it.
    result.selected = selected;
    return result;
}

void Scroll::setClip(mGraphics& g) { setClip(g, xPos, yPos, width, height - 1); }

void Scroll::setClip(mGraphics& g, int x, int y, int w, int h) {
    g.setClip(x, y, w, h);
    // Undoing any earlier translation makes the shift depend on the scroll alone, so items are
    // drawn at their unscrolled screen positions.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.translate(-cmx, -cmy);
}
