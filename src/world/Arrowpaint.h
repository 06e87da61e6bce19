#pragma once
#include <array>

// An arrow's look, one entry of GameScr::arrowTable: the small images of its three directions
// (along an axis, 22.5 degrees off it, diagonal).
class Arrowpaint {
public:
    int id = 0;  // as stored
    std::array<int, 3> imgId{};
};
