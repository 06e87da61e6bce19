#pragma once
#include <vector>

#include "world/EffectInfoPaint.h"

// An effect animation: its frames, played in order, one per frame step.
class EffectCharPaint {
public:
    int id = 0;  // as stored in the record
    std::vector<EffectInfoPaint> frames;
};
