#pragma once
#include <vector>

#include "actors/PartImage.h"

// One body part of the game screen's part table: a type (0 head, 1 body, 2 leg, 3 weapon) and
// its images, 8, 18, 10 or 2 of them by type; other types have none.
class Part {
public:
    int type = 0;
    std::vector<PartImage> images;

    explicit Part(int type);
    // The number of image slots of a part type; 0 for an unknown type.
    static int imageCount(int type);
};
