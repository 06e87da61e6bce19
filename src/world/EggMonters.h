#pragma once
#include "framework/Types.h"

class Mob;
class mGraphics;

// The egg of the egg monster: it falls from above the monster and hatches on the ground.
class EggMonters {
public:
    // The egg monster the eggs belong to; the monster clears it when it goes.
    static inline Mob* mob = nullptr;

    // The frame at which the game screen hatches the egg.
    static constexpr int HATCHED_FRAME = 6;

    int x = 0;
    int y = 0;  // grows while the egg falls
    int frame = 0;  // 0..3 while falling, then one more per update while hatching
    sbyte state = 0;  // 0 falling, 1 hatching
    int vy = 0;

    // Falling at (x, y); the egg's monster becomes the last egg monster of the map, if any.
    EggMonters(int x, int y);

    // Inside the camera view (30 px extra below) and its monster not hidden.
    bool isVisible() const;
    // Falls until it lands on a surface, then hatches; nothing while not visible.
    void update();
    void paint(mGraphics& g) const;
};
