/*
 * Keeps one delayed action in static fields; update clears pending before performing it, so the
 * action may schedule a new one.
 */
#include "framework/Timer.h"

#include "gamescreen/GameScr.h"
#include "platform/Clock.h"

void Timer::schedule(IActionListener*, int id, int64_t delayMs) {
    actionId = id;
    dueTime = platform::nowMs() + delayMs;
    pending = true;
}

void Timer::update() {
    if (!pending || dueTime >= platform::nowMs()) return;
    pending = false;
    if (actionId >= 1) GameScr::getInstance()->perform(actionId, {});
}
