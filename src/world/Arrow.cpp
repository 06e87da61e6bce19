/*
 * Flies a missile at whatever its owner is focusing on, aiming anew on every update; a focused mob
 * takes precedence over a focused character. Each axis is eased separately. Arrival, an expired
 * life and a lost focus all end in finish, which detaches the arrow from its owner and starts the
 * attack.
 */
#include "world/Arrow.h"

#include <utility>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "world/Arrowpaint.h"

Arrow::Arrow(const std::shared_ptr<Char>& owner, std::shared_ptr<Arrowpaint> arrowPaint)
    : owner(owner), arrowPaint(std::move(arrowPaint)) {}

int Arrow::findDirIndex(int angle) {
    // Span 16 covers 345 to 370, so 350 matches there and wraps to direction 0.
    for (int i = 0; i <= 16; ++i)
        if (dirAngles[static_cast<size_t>(i)] <= angle && angle <= dirAngles[static_cast<size_t>(i) + 1])
            return i < 16 ? i : 0;
    return 0;
}

void Arrow::ease(int& pos, int& remainder, int target, int shift) {
    const int d = target - pos;
    if (d == 0) return;
    if (d >= -4 && d <= 4) {
        pos = target;
        return;
    }
    // Shift 4 moves a quarter of the distance, shift 3 half. For d = 70 at shift 4 the sum is 280:
    // the position moves 17 and the remainder 8 joins the next step.
    const int t = remainder + 4 * d;
    pos += t >> shift;
    remainder = t & 15;
}

void Arrow::update() {
    // finish() lets the owner drop its reference while this call still runs.
    const auto keep = weak_from_this().lock();
    const auto o = owner.lock();
    int halfW = 0, halfH = 0;
    if (o && o->mobFocus) {
        const Mob& m = *o->mobFocus;
        targetX = m.x;
        targetY = m.y - m.h / 4;
        halfW = m.w / 4;
        halfH = m.h / 4;
    } else if (const auto focus = o ? o->charFocus.lock() : nullptr) {
        const Char& c = *focus;
        targetX = c.x;
        targetY = c.y - c.ch / 4;
        halfW = c.cw / 4;
        halfH = c.ch / 4;
    } else {
        finish();
        return;
    }
    const int dx = targetX - x, dy = targetY - y;
    // The signed sum: a target up and to the left always eases by halves.
    const int shift = dx + dy > 59 ? 4 : 3;
    ease(x, xRemainder, targetX, shift);
    ease(y, yRemainder, targetY, shift);
    if (life >= 1) --life;
    if (life == 0) {
        finish();
        // Without this return the box test below would pass on the zeros finish leaves behind, and
        // the attack would run twice.
        return;
    }
    if (targetX - halfW <= x && x <= targetX + halfW && targetY - halfH <= y && y <= targetY + halfH) finish();
}

void Arrow::finish() {
    const auto o = owner.lock();
    if (o) o->arrow = nullptr;
    x = y = targetX = targetY = xRemainder = yRemainder = 0;
    if (!o) return;
    o->setAttack();
    if (o->isMe) o->restoreAttackSkill();
}

void Arrow::paint(mGraphics& g) {
    if (!arrowPaint) return;
    // Screen y grows downwards, so the y difference is reversed to suit the y-up angle table.
    const int dir = findDirIndex(Res::angle(targetX - x, y - targetY));
    const auto d = static_cast<size_t>(dir);
    SmallImage::drawSmallImage(g, arrowPaint->imgId[static_cast<size_t>(frameOfDir[d])], x, y, transformOfDir[d],
                               mGraphics::HCENTER | mGraphics::VCENTER);
}
