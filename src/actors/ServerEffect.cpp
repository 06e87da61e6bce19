#include "actors/ServerEffect.h"

#include "actors/Char.h"
#include "gamescreen/GameScr.h"
#include "world/EffectCharPaint.h"

namespace {
std::shared_ptr<ServerEffect> make(int id, int loops) {
    auto e = std::make_shared<ServerEffect>();
    e->eff = GameScr::effectTable.get(id);
    e->loopCount = static_cast<short>(loops);
    return e;
}
}  // namespace

void ServerEffect::addServerEffect(int id, const std::shared_ptr<Char>& c, int loops) {
    auto e = make(id, loops);
    e->c = c;
    if (c) {
        e->x = c->x;
        e->y = c->y;
    }
    Effect2::effectList.add(e);
}

void ServerEffect::addServerEffect(int id, int x, int y, int loops) { addServerEffect(id, x, y, loops, 1); }

void ServerEffect::addServerEffect(int id, int x, int y, int loops, sbyte dir) {
    auto e = make(id, loops);
    e->x = x;
    e->y = y;
    e->dir = dir;
    Effect2::effectList.add(e);
}
