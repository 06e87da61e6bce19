#pragma once
#include "framework/Types.h"

class Mob;

// The egg of the egg monster: it falls from above the monster and hatches on the ground.
class EggMonters {
public:
    // The egg monster the eggs belong to; the monster clears it when it goes.
    static inline Mob* mob = nullptr;

    int x = 0;
    int y = 0;  // grows while the egg falls
    int frame = 0;
    sbyte state = 0;  // 0 falling, 1 hatching
    int vy = 0;

    // Falling at (x, y); the egg's monster becomes the last egg monster of the map, if any.
    EggMonters(int x, int y);
};
