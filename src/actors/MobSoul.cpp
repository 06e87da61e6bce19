/*
 * Moves and draws the small lights of GameScr::mobSouls, which take themselves off that list when
 * done. The constructor used fixes the kind: with a character it is a soul that rises to yStop and
 * then flies to that character, without one it is a group of swaying sparks that climb to the top
 * of the map. update and paint branch on that kind.
 */
#include "actors/MobSoul.h"

#include <utility>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"

MobSoul::MobSoul(int x0, int y0, std::shared_ptr<Char> target) : x(x0), y(y0), x0(x0), c(std::move(target)) {
    yStop = y - Res::random(40) - 20;
}

MobSoul::MobSoul(int xStart, int yStart) : x0(xStart), yStop(yStart), timer(300), type(SPARKS) {
    for (size_t i = 0; i < kSparkCount; ++i) {
        xs[i] = Res::randomRange(xStart - kSway, xStart + kSway);
        ys[i] = yStart - 10;
        dir[i] = i % 2 == 0 ? 1 : -1;
    }
}

void MobSoul::leave() const {
    auto& souls = GameScr::mobSouls.raw();
    for (auto it = souls.begin(); it != souls.end(); ++it)
        if (it->get() == this) {
            souls.erase(it);
            return;
        }
}

void MobSoul::update() {
    if (type == SOUL) updateSoul();
    else if (type == SPARKS) updateSparks();
}

void MobSoul::updateSoul() {
    if (!c) {
        leave();
        return;
    }
    if (state == 1) {
        if (yStop < y) {
            y -= 2;
            x += 1 - GameCanvas::gameTick % 3;
        } else {
            state = 2;
        }
        // Set again on each rising update, so the flight starts with its full 100 updates.
        timer = 100;
        return;
    }
    if (state != 2) return;
    --timer;
    const int dx = c->x - x, dy = c->y - y;
    // Nearness on one axis is enough for the quicker quarter steps. They become 0 below 4 px, well
    // inside the 9 px that count as arrived.
    if (Res::abs(dx) < 50 || Res::abs(dy) < 50) {
        x += dx / 4;
        y += dy / 4;
    } else {
        x += dx / 10;
        y += dy / 10;
    }
    if (timer < 0) {
        // Out of time: it sits on the character for a few updates.
        x = c->x;
        y = c->y - c->ch / 2;
        if (timer < -5) leave();
    } else if (Res::abs(c->x - x) <= 9 && Res::abs(c->y - y) <= 9) {
        leave();
    }
}

void MobSoul::updateSparks() {
    for (size_t i = 0; i < kSparkCount; ++i) {
        ys[i] -= GameCanvas::gameTick % 5;
        xs[i] += dir[i];
        // Turning at the edge keeps the sway around x0.
        if (xs[i] <= x0 - kSway || xs[i] >= x0 + kSway) dir[i] = -dir[i];
        if (ys[i] < 0) leave();
    }
}

void MobSoul::paint(mGraphics& g) const {
    const int id = GameCanvas::gameTick % 5 < 3 ? kImageBright : kImageDim;
    constexpr int anchor = mGraphics::HCENTER | mGraphics::VCENTER;
    if (type == SOUL) {
        SmallImage::drawSmallImage(g, id, x, y, 0, anchor);
    } else if (type == SPARKS) {
        for (size_t i = 0; i < kSparkCount; ++i) SmallImage::drawSmallImage(g, id, xs[i], ys[i], 0, anchor);
    }
}
