#include "framework/Math.h"

#include <cstdint>

int Math::pow(int base, int exponent) {
    uint32_t result = 1;  // unsigned, so that overflow wraps around by definition
    for (int i = 0; i < exponent; ++i) result *= static_cast<uint32_t>(base);
    return static_cast<int>(result);
}
