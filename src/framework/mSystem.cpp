/*
 * Passes on the platform's wall clock and converts byte arrays element by element.
 */
#include "framework/mSystem.h"

#include "platform/Clock.h"

int64_t mSystem::millisSinceEpoch() { return platform::wallClockMs(); }

std::vector<sbyte> mSystem::toSbyteArray(const std::vector<byte>& bytes) {
    return std::vector<sbyte>(bytes.begin(), bytes.end());
}
