/*
 * Compares rendered pictures with golden PNGs pixel by pixel. matchesGolden loads the golden and
 * leaves the verdict to imagesMatch, which counts differences through compareImages and writes
 * pictures to TEST_OUT_DIR when they are too many. With UPDATE_GOLDEN set to exactly 1, a golden
 * that no longer matches or cannot be loaded is rewritten and the check passes.
 */
#include "support/ImageCompare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {
// The largest difference over the four 8-bit channels, not their sum: 0xFF102030 against
// 0xFF122531 differs by 2, 5 and 1, which gives 5.
int channelDelta(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}
}  // namespace

std::shared_ptr<platform::Texture> loadPng(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = platform::readFileBytes(path);
    return bytes ? platform::Texture::decode(*bytes) : nullptr;
}

bool savePng(const std::string& path, const platform::Texture& tex) {
    std::optional<std::vector<uint8_t>> png = tex.encodePng();
    std::error_code ec;
    // An error while making the directories is dropped here; the result of the file write decides
    // what is returned.
    fs::create_directories(fs::path(path).parent_path(), ec);
    return png && platform::writeFileBytes(path, *png);
}

ImageDiff compareImages(const platform::Texture& actual, const platform::Texture& expected, int tolerance) {
    ImageDiff d;
    // On a size mismatch differing stays 0, so a caller has to look at sameSize before trusting
    // the count. Past this point one index serves both pixel arrays.
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        d.sameSize = false;
        return d;
    }
    const auto& a = actual.pixels();
    const auto& e = expected.pixels();
    for (size_t i = 0; i < a.size(); ++i) {
        int delta = channelDelta(a[i], e[i]);
        d.maxDelta = std::max(d.maxDelta, delta);
        if (delta > tolerance) ++d.differing;
    }
    return d;
}

::testing::AssertionResult imagesMatch(const platform::Texture& actual, const platform::Texture& expected,
                                       const std::string& name, int tolerance, int maxDiffering) {
    ImageDiff d = compareImages(actual, expected, tolerance);
    if (d.sameSize && d.differing <= maxDiffering) return ::testing::AssertionSuccess();
    const std::string base = std::string(TEST_OUT_DIR) + "/" + name;
    savePng(base + ".actual.png", actual);
    if (d.sameSize) {
        // Differences in red over a dimmed copy of the actual picture.
        auto diff = platform::Texture::create(actual.width(), actual.height());
        std::vector<uint32_t> px(actual.pixels().size());
        for (size_t i = 0; i < px.size(); ++i) {
            uint32_t a = actual.pixels()[i];
            if (channelDelta(a, expected.pixels()[i]) > tolerance) {
                px[i] = 0xFFFF0000u;
            } else {
                // Dividing the sum of three channels by 12 gives a quarter of their average: white
                // becomes 765 / 12 = 63, dark enough for the red pixels to stand out.
                uint32_t grey = (((a >> 16) & 0xFF) + ((a >> 8) & 0xFF) + (a & 0xFF)) / 12;
                px[i] = 0xFF000000u | (grey << 16) | (grey << 8) | grey;
            }
        }
        diff->setPixels(std::move(px));
        savePng(base + ".diff.png", *diff);
        return ::testing::AssertionFailure() << name << ": " << d.differing << " pixels differ (largest channel difference "
                                             << d.maxDelta << ", tolerance " << tolerance << ", allowed " << maxDiffering
                                             << "); see " << base << ".actual.png and .diff.png";
    }
    return ::testing::AssertionFailure() << name << ": size " << actual.width() << "x" << actual.height() << ", expected "
                                         << expected.width() << "x" << expected.height() << "; see " << base << ".actual.png";
}

::testing::AssertionResult matchesGolden(const platform::Texture& actual, const std::string& name, int tolerance,
                                         int maxDiffering) {
    const std::string golden = std::string(TEST_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("UPDATE_GOLDEN");
    if (update && std::strcmp(update, "1") == 0) {
        // A golden that still matches stays as it is: only pictures that changed are rewritten.
        if (auto old = loadPng(golden); old && imagesMatch(actual, *old, name, tolerance, maxDiffering))
            return ::testing::AssertionSuccess();
        if (!savePng(golden, actual)) return ::testing::AssertionFailure() << "cannot write " << golden;
        std::printf("updated golden %s\n", golden.c_str());
        return ::testing::AssertionSuccess();
    }
    auto expected = loadPng(golden);
    if (!expected) {
        // The actual picture is saved even without a golden, so that it can be looked at before
        // one is made.
        savePng(std::string(TEST_OUT_DIR) + "/" + name + ".actual.png", actual);
        return ::testing::AssertionFailure() << "no golden " << golden << " (scripts/regen-golden makes it)";
    }
    return imagesMatch(actual, *expected, name, tolerance, maxDiffering);
}
