#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/Texture.h"

struct ImageDiff {
    bool sameSize = true;
    int differing = 0;      // pixels with a channel off by more than the tolerance
    int maxDelta = 0;       // the largest channel difference seen
};
ImageDiff compareImages(const platform::Texture& actual, const platform::Texture& expected, int tolerance);

// Passes when at most maxDiffering pixels differ by more than `tolerance` in a channel. On
// failure writes <name>.actual.png and <name>.diff.png (differences in red) into TEST_OUT_DIR.
::testing::AssertionResult imagesMatch(const platform::Texture& actual, const platform::Texture& expected,
                                       const std::string& name, int tolerance = 2, int maxDiffering = 0);

// Compares with tests/golden/<name>.png. With UPDATE_GOLDEN=1 in the environment it writes the
// golden instead (scripts/regen-golden does that on purpose); a missing golden fails.
::testing::AssertionResult matchesGolden(const platform::Texture& actual, const std::string& name,
                                         int tolerance = 2, int maxDiffering = 0);

// PNG file helpers (nullptr / false on failure).
std::shared_ptr<platform::Texture> loadPng(const std::string& path);
bool savePng(const std::string& path, const platform::Texture& tex);
