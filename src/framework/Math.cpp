/*
 * Integer helpers with defined overflow: sums and powers go through unsigned types and wrap, while
 * the clamp stops at the int limits.
 */
#include "framework/Math.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int Math::pow(int base, int exponent) {
    uint32_t result = 1;  // unsigned, so that overflow wraps around by definition
    for (int i = 0; i < exponent; ++i) result *= static_cast<uint32_t>(base);
    return static_cast<int>(result);
}

int Math::wrappingAdd(int64_t a, int64_t b) {
    // Only the low 32 bits of each operand count: 2147483647 + 1 gives -2147483648.
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int64_t Math::wrappingAdd64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

int Math::clampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
