#pragma once
#include <cstdint>

// The design's integer names: sbyte and byte are 8-bit; short, int and long are the C++ types of
// 16, 32 and 64 bits on every target we build for (the build uses -fwrapv, so signed arithmetic
// wraps as the design expects).
using sbyte = int8_t;
using byte = uint8_t;
static_assert(sizeof(short) == 2 && sizeof(int) == 4 && sizeof(long) == 8, "LP64 target expected");
