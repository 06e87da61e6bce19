#pragma once
#include "framework/Types.h"

// One image of a body part: a small-image id and its offsets.
class PartImage {
public:
    short id = 0;
    sbyte dx = 0;
    sbyte dy = 0;
};
