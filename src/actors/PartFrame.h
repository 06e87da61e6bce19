#pragma once
#include "framework/Types.h"

// One piece of a skill-effect frame: a sheet region placed at an offset from the anchor.
class PartFrame {
public:
    short idImg = 0;   // index of the region
    short dx = 0;
    short dy = 0;
    sbyte flag1 = 0;  // 1: drawn mirrored
    sbyte flag2 = 0;  // 0: back layer, any other value: front layer

    PartFrame(short dx, short dy, short idImg) : idImg(idImg), dx(dx), dy(dy) {}
};
