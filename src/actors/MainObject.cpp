/*
 * Keeps an actor's list of effect animations: entries are added or refreshed by id, advanced and
 * dropped on update, and painted in two passes. Null entries are skipped, and the next update
 * removes them.
 */
#include "actors/MainObject.h"

#include "framework/mSystem.h"
#include "world/DataSkillEff.h"

void MainObject::addEffect(short id, int64_t duration, int pause, bool overhead) {
    for (const auto& e : effects) {
        if (e && e->id == id) {
            e->endTime = duration + mSystem::currentTimeMs();
            e->pauseMs = pause;
            e->setPlayTime(duration);
            return;
        }
    }
    effects.add(std::make_shared<DataSkillEff>(id, duration, pause, overhead));
}

void MainObject::updateEffects(sbyte kind, int status) {
    // The index moves on only when the entry stays: removing entry 2 slides entry 3 into its
    // place, and stepping ahead would skip its update.
    for (int i = 0; i < effects.size();) {
        const auto e = effects.get(i);
        if (e) e->update();
        if (!e || e->finished)
            effects.removeAt(i);
        else
            ++i;
    }
    if ((kind == 0 && status == 14) || (kind == 1 && status == 0)) effects.clear();
}

void MainObject::paintEffectsFirst(mGraphics& g, int x, int y, int height) {
    for (const auto& e : effects)
        if (e) e->paintBack(g, x, e->overhead ? y + height + 4 : y);
}

void MainObject::paintEffectsSecond(mGraphics& g, int x, int y, int height) {
    for (const auto& e : effects)
        if (e) e->paintFront(g, x, e->overhead ? y + height + 4 : y);
}
