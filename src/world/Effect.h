#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Types.h"

class EffectTemplate;

// A timed state (buff, debuff, potion) on a character.
class Effect {
public:
    // The templates by id, filled from the game data (ids 0..126).
    static inline std::vector<std::shared_ptr<EffectTemplate>> templates;

    std::shared_ptr<EffectTemplate> template_;
    int timeStart = 0;   // the second (ms since 1970 / 1000) the effect began
    int timeLength = 0;  // whole seconds
    short param = 0;     // sent with the effect, for its consumers

    // The template of that id; an id with no template throws std::out_of_range, so the message
    // that carried it is dropped.
    Effect(sbyte id, int timeStart, int lengthMs, short param);

    // Seconds left at nowMs (ms since 1970); negative once it is over.
    int timeLeft(int64_t nowMs) const;
};
