#include "actors/Part.h"

Part::Part(int t) : type(t), images(static_cast<size_t>(imageCount(t))) {}

int Part::imageCount(int type) {
    switch (type) {
        case 0: return 8;
        case 1: return 18;
        case 2: return 10;
        case 3: return 2;
        default: return 0;
    }
}
