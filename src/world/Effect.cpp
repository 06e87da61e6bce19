#include "world/Effect.h"

#include <stdexcept>
#include <string>

#include "world/EffectTemplate.h"

Effect::Effect(sbyte id, int timeStart, int lengthMs, short param)
    : timeStart(timeStart), timeLength(lengthMs / 1000), param(param) {
    if (id < 0 || id >= static_cast<int>(templates.size()) || !templates[static_cast<size_t>(id)])
        throw std::out_of_range("effect template " + std::to_string(id));
    template_ = templates[static_cast<size_t>(id)];
}

int Effect::timeLeft(int64_t nowMs) const {
    return static_cast<int>(timeStart + timeLength - nowMs / 1000);
}
