/*
 * Builds a body part whose image list is sized once, from its type, at construction.
 */
#include "actors/Part.h"

#include <cstddef>

Part::Part(int t) : type(t), images(static_cast<std::size_t>(imageCount(t))) {}

int Part::imageCount(int type) {
    switch (type) {
        case 0: return 8;
        case 1: return 18;
        case 2: return 10;
        case 3: return 2;
        default: return 0;
    }
}
