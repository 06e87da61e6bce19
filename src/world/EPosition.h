#pragma once
#include "framework/Types.h"

// A point record; the chain lightning builds its bolts from it.
class EPosition {
public:
    int x = 0;
    int y = 0;
    int anchor = 0;
    sbyte link = 0;
    sbyte frame = 0;
    sbyte dir = 1;
    short index = -1;

    EPosition() = default;
    EPosition(int x, int y) : x(x), y(y) {}
    EPosition(int x, int y, int link) : x(x), y(y), link(static_cast<sbyte>(link)) {}
};
