#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/Types.h"

// The wall clock and small array helpers.
class mSystem {
public:
    static int64_t currentTimeMs() { return millisSinceEpoch(); }
    // Milliseconds since 1970-01-01 00:00:00 UTC; any thread may call it.
    static int64_t millisSinceEpoch();
    static std::vector<sbyte> toSbyteArray(const std::vector<byte>& bytes);
    // Log sinks that do nothing.
    static void log(std::string_view) {}
    static void emptyHook() {}
};
