#pragma once

// Small integer routines in 32-bit arithmetic (overflow wraps around).
class Math {
public:
    static int abs(int n) { return n < 0 ? -n : n; }
    // 1 when exponent <= 0, else base multiplied by itself exponent times.
    static int pow(int base, int exponent);
};
