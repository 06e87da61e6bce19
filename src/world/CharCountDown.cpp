#include "world/CharCountDown.h"

#include "framework/mSystem.h"

// Works from the clock: with 2500 of 10000 ms left, percent is 75.
void CharCountDown::update() {
    const int64_t remaining = endTime - mSystem::currentTimeMs();
    percent = duration == 0 ? 100 : static_cast<int>(100 - remaining * 100 / duration);
    if (remaining <= 0) finished = true;
}
