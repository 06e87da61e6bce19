/*
 * Binds a timed state to its shared template and works out the whole seconds it has left.
 */
#include "world/Effect.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "world/EffectTemplate.h"

Effect::Effect(sbyte id, int timeStart, int lengthMs, short param)
    : timeStart(timeStart), timeLength(lengthMs / 1000), param(param) {
    if (id < 0 || id >= static_cast<int>(templates.size()) || !templates[static_cast<size_t>(id)])
        throw std::out_of_range("effect template " + std::to_string(id));
    template_ = templates[static_cast<size_t>(id)];
}

// Start 1000 with a length of 5999 ms is kept as 5 s; at 1003900 ms the result is 1000 + 5 - 1003
// = 2.
int Effect::timeLeft(int64_t nowMs) const {
    // The server's numbers may be anything: summed in 64 bits and kept within an int.
    const int64_t left = static_cast<int64_t>(timeStart) + timeLength - nowMs / 1000;
    return static_cast<int>(std::clamp<int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
