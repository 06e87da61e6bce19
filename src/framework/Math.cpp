#include "framework/Math.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int Math::pow(int base, int exponent) {
    uint32_t result = 1;  // unsigned, so that overflow wraps around by definition
    for (int i = 0; i < exponent; ++i) result *= static_cast<uint32_t>(base);
    return static_cast<int>(result);
}

int Math::clampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
