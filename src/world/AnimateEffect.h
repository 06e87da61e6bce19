#pragma once
#include "framework/Types.h"
#include "world/Effect2.h"

// The weather of a map (1 flying grass, 3 snow), made by the map load.
class AnimateEffect : public Effect2 {
public:
    sbyte type = 0;
    bool flag = false;  // carried, no effect
    int count = 0;      // particles run and drawn
    int extra = 0;      // carried, no effect

    AnimateEffect(sbyte type, bool flag, int count, int extra);
};
