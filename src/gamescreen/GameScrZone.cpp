// The auto-fight zone: while auto-fire runs and nothing is in focus, the own character jumps
// onto the spawn point of the next monster inside the zone and tells the server which one.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/ServerEffect.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"

namespace {
constexpr int kJumpEffect = 141, kJumpEffectLoops = 2;
constexpr int kBossRankNeverChosen = 3;
// The stamp of the last jump only holds the step while the clock stands this far before it
// (the clock was set back); it does not space the jumps.
constexpr int64_t kClockBackMs = 2000;
}  // namespace

void GameScr::computeZoneDistances() {
    const int n = mobs.size();
    zoneDistX.assign(static_cast<size_t>(n), 0);
    zoneDistY.assign(static_cast<size_t>(n), 0);
    const auto me = Char::myChar();
    const int refX = zoneWholeMap ? me->x : zoneAnchorX, refY = zoneWholeMap ? me->y : zoneAnchorY;
    if (zoneWholeMap) zoneRange = kZoneWholeMapRange;
    for (int i = 0; i < n; ++i) {
        const auto m = mobs.get(i);
        if (i == zoneLastIndex || !m) continue;
        zoneDistX[static_cast<size_t>(i)] = std::abs(m->xFirst - refX);
        zoneDistY[static_cast<size_t>(i)] = std::abs(m->yFirst - refY);
    }
    doAutoZoneAttack();
}

void GameScr::doAutoZoneAttack() {
    const auto me = Char::myChar();
    if (autoFireState != 1 || me->mobFocus || me->npcFocus || me->itemFocus) return;
    if (me->status == Char::STATUS_DEAD || me->mp < 1) return;
    const int64_t now = mSystem::currentTimeMs();
    if (now < zoneLastTime - kClockBackMs) return;
    // The distances are those of the last computation: a monster added since has none.
    const int n = std::min(mobs.size(), static_cast<int>(std::min(zoneDistX.size(), zoneDistY.size())));
    for (int i = 0; i < n; ++i) {
        const auto m = mobs.get(i);
        if (i == zoneLastIndex || !m || me->mobFocus) continue;
        const auto at = static_cast<size_t>(i);
        if (zoneDistX[at] >= zoneRange || zoneDistY[at] >= zoneRange) continue;
        if (m->status < Mob::STATUS_STAND || m->levelBoss == kBossRankNeverChosen) continue;
        ServerEffect::addServerEffect(kJumpEffect, me->x, me->y, kJumpEffectLoops);
        me->x = m->xFirst;
        me->y = m->yFirst;
        me->status = Char::STATUS_FALL;
        me->mobFocus = m;
        ServerEffect::addServerEffect(kJumpEffect, me->x, me->y, kJumpEffectLoops);
        me->cxSend = m->xFirst;
        me->cySend = m->yFirst;
        Service::getInstance().requestSelectMob(m->mobId);
        zoneLastIndex = i;
        zoneLastTime = now;
    }
}
