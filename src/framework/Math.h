#pragma once
#include <cstdint>

// Small integer routines in 32-bit arithmetic (overflow wraps around).
class Math {
public:
    // The value held within the int range: sums and differences of numbers from outside are
    // taken in 64 bits and brought back with it.
    static int clampToInt(int64_t v);
    static int abs(int n) { return n < 0 ? -n : n; }
    // 1 when exponent <= 0, else base multiplied by itself exponent times.
    static int pow(int base, int exponent);
};
