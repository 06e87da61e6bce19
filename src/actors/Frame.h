#pragma once
#include <vector>

#include "framework/Types.h"

// One frame drawn piece by piece from a sheet: parallel arrays with one entry per piece.
class Frame {
public:
    std::vector<short> dx;
    std::vector<short> dy;
    std::vector<sbyte> imageIndex;  // index into the owner's region list
    std::vector<sbyte> flip;        // long layout only
    std::vector<sbyte> onTop;       // long layout only
};
