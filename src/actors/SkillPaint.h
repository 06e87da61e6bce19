#pragma once
#include <vector>

#include "actors/SkillInfoPaint.h"

// How a skill is animated on the character using it.
class SkillPaint {
public:
    int id = 0;  // its index in GameScr::skillPaints, the skill template id
    int hitEffectId = 0;  // 1-based index into GameScr::effectTable of the effect on each target
    int reserved = 0;  // carried by the stored record, unused
    std::vector<SkillInfoPaint> standFrames;  // variant 0: on the ground
    std::vector<SkillInfoPaint> flyFrames;    // variant 1: in the air
};
