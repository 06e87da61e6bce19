#pragma once
#include <cstdint>

// Small integer routines in 32-bit arithmetic (overflow wraps around).
class Math {
public:
    // The value held within the int range: sums and differences of numbers from outside are
    // taken in 64 bits and brought back with it.
    static int clampToInt(int64_t v);
    // a + b as a fixed-width field of the server keeps it: wrapped around to 32 or to 64 bits.
    static int wrappingAdd(int64_t a, int64_t b);
    static int64_t wrappingAdd64(int64_t a, int64_t b);
    static int abs(int n) { return n < 0 ? -n : n; }
    // a modulo n within 0 .. n-1 for n > 0, whatever the sign of a.
    static int floorMod(int a, int n) {
        const int r = a % n;
        return r < 0 ? r + n : r;
    }
    // 1 when exponent <= 0, else base multiplied by itself exponent times.
    static int pow(int base, int exponent);
};
