/*
 * Flies a missile from launch to impact and draws it. The fireAt functions append a dart to the
 * effect list; update then drops a trail puff, steers, moves, tests for arrival, deals the blow
 * and takes the dart off the list. Positions are whole pixels but velocities are in 1/1024 pixel,
 * so sums are shifted right by 10 before they move the dart. A dart aimed at a character can move
 * twice per update, in moveToTarget and again in update itself.
 */
#include "actors/MonsterDart.h"

#include <utility>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "world/BuNhin.h"
#include "world/Domsang.h"

MonsterDart::MonsterDart(int x0, int y0, std::shared_ptr<BuNhin> target)
    : x(x0), y(y0), targetKind(TARGET_DUMMY), dummy(std::move(target)) {
    setAngle(dummy && dummy->x < x ? 240 : 300);
}

MonsterDart::MonsterDart(int x0, int y0, bool boss, int tmpl, int hp, int mp, std::shared_ptr<Char> target)
    : x(x0), y(y0), damageHp(hp), damageMp(mp), c(std::move(target)), isBoss(boss), templateId(tmpl) {
    // Screen y grows downwards, so 90 sends a boss dart straight down, while 240 and 300 launch
    // upwards to the left or right. A null target falls through to 300.
    setAngle(isBoss ? 90 : c && c->x < x ? 240 : 300);
}

void MonsterDart::fireAtDummy(int x, int y, const std::shared_ptr<BuNhin>& dummy) {
    Effect2::effectList.add(std::make_shared<MonsterDart>(x, y, dummy));
}

void MonsterDart::fireAtChar(int x, int y, bool isBoss, short lvl, int templateId, int damageHp, int damageMp,
                             const std::shared_ptr<Char>& c) {
    // Dummy darts leave this value alone and use whatever was set last; at 0 a non-boss dart draws
    // no sprite and adds no puffs.
    level = lvl;
    Effect2::effectList.add(std::make_shared<MonsterDart>(x, y, isBoss, templateId, damageHp, damageMp, c));
}

void MonsterDart::setAngle(int a) {
    angle = a;
    vx = va * Res::cos(a) >> 10;
    vy = va * Res::sin(a) >> 10;
}

void MonsterDart::steer(int dx, int dy) {
    const int t = Res::angle(dx, dy);
    // 4096 is 64 pixels squared: a target 90 degrees or more off the heading and no farther than
    // that leaves the heading as it is, so the dart overshoots instead of circling.
    if (!(Res::abs(t - angle) < 90 || dx * dx + dy * dy > 4096)) return;
    if (Res::abs(t - angle) < 15) {
        angle = t;
        return;
    }
    // Picks the shorter way round. From heading 350 to a far target at 10, d is -340, so the turn
    // is +15 and 365 goes to fixAngle.
    const int d = t - angle;
    angle = Res::fixAngle(angle + ((d >= 0 && d < 180) || d <= -181 ? 15 : -15));
}

void MonsterDart::moveToTarget() {
    ++life;
    const int dx = c->x - x, dy = (c->y - (c->ch >> 1)) - y;
    // Within reach or out of life the dart holds still here, and the arrival test in update ends
    // the flight.
    if (!((Res::abs(dx) > kHitReach || Res::abs(dy) > kHitReach) && life <= kMaxLife)) return;
    steer(dx, dy);
    vx = Res::cos(angle) * va >> 10;
    vy = Res::sin(angle) * va >> 10;
    // At heading 0 with dx 100, (100 + 12288) >> 10 gives 12 pixels.
    const int sx = (dx + vx) >> 10, sy = (dy + vy) >> 10;
    x += sx;
    y += sy;
    index = findDirIndex(Res::angle(sx, -sy));
    frame = frameOfDir[static_cast<size_t>(index)];
    transform = transformOfDir[static_cast<size_t>(index)];
}

void MonsterDart::update() {
    if (level >= 1) {
        const int kind = level >= 101 ? 2 : level >= 51 ? 5 : level >= 31 ? 4 : 3;
        trail.add(std::make_shared<Domsang>(x, y, kind));
    }
    if (c) moveToTarget();

    int dx = 0, dy = 0;
    if (targetKind == TARGET_DUMMY) {
        if (!dummy) {
            Effect2::removeFrom(Effect2::effectList, this);
            return;
        }
        ++life;
        dx = dummy->x - x;
        dy = dummy->y - y - 10;
        if ((Res::abs(dx) <= kHitReach && Res::abs(dy) <= kHitReach) || life > kMaxLife) {
            dummy->takeDamage();
            Effect2::removeFrom(Effect2::effectList, this);
            return;
        }
    } else {
        if (!c) {
            Effect2::removeFrom(Effect2::effectList, this);
            return;
        }
        // moveToTarget has already counted one, so life grows by two per update and the blow falls
        // by the 31st update even if the target was never reached.
        ++life;
        dx = c->x - x;
        const int dy0 = c->y - y;
        // A dying or dead target is closed in on by halves.
        if (c->status == Char::STATUS_DYING || c->status == Char::STATUS_DEAD) {
            x += dx / 2;
            y += dy0 / 2;
        }
        dy = dy0 - 10;
        if ((Res::abs(dx) <= kHitReach && Res::abs(dy) <= kHitReach) || life > kMaxLife) {
            c->takeDamage(damageHp, damageMp, isBoss, templateId);
            // The list may hold the last reference to this dart, so the damage fields are read
            // before removal and no member is touched after it.
            Effect2::removeFrom(Effect2::effectList, this);
            return;
        }
    }
    steer(dx, dy);
    x += (dx + vx) >> 10;
    y += (dy + vy) >> 10;

    // The trail is shared, so each dart that gets this far ages all the puffs. The index stays put
    // after a removal because the next puff moves into that slot.
    for (int i = 0; i < trail.size();) {
        const auto d = trail.get(i);
        if (d) d->update();
        if (!d || d->frame > 3) trail.removeAt(i);
        else ++i;
    }
}

int MonsterDart::bossImageId(int templateId, int tick) {
    switch (templateId) {
        case 114: {
            const int p = tick % 7;
            return p <= 3 ? 1299 : 1307;
        }
        case 115: {
            static constexpr int kImages[] = {1379, 1380, 1379, 1382, -1};
            // Each entry lasts four ticks, and the closing -1 blanks the sprite for ticks 16 to 19
            // of 20. tick must not be negative, as it becomes an array index.
            return kImages[tick % 20 / 4];
        }
        case 116: {
            static constexpr int kImages[] = {1399, 1400, 1401, 1402, -1};
            // With a cycle of 17 the blank entry lasts a single tick, 16.
            return kImages[tick % 17 / 4];
        }
        case 139:
        case 144:
        case 163: {
            static constexpr int kImages[] = {1459, 1380, 1461, 1382, -1};
            return kImages[tick % 20 / 4];
        }
        default: return -1;
    }
}

void MonsterDart::paint(mGraphics& g) {
    if (isBoss) {
        const int id = bossImageId(templateId, GameCanvas::gameTick);
        if (id >= 0) SmallImage::drawSmallImage(g, id, x, y, 0, mGraphics::HCENTER | mGraphics::VCENTER);
    } else if (level >= 101) {
        g.drawRegion(GameScr::imgEff132, 0, frame * 23, 31, 23, transform, x, y, 0);
    } else if (level >= 51) {
        g.drawRegion(GameScr::imgEff132, 0, 0, 14, 14, transform, x, y, 0);
    } else if (level >= 1) {
        g.drawRegion(GameScr::imgEff132, 0, 0, 8, 8, transform, x, y, 0);
    }
    for (const auto& d : trail)
        if (d) d->paint(g);
}
