#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "platform/SoftDraw.h"

using namespace platform;

namespace {

constexpr int kPitch = 56, kRows = 5, kMaxWidth = 40;

// A destination that differs in every channel of every pixel.
std::vector<uint32_t> destination(std::mt19937& rng) {
    std::vector<uint32_t> px(size_t(kPitch) * (kRows + 2));
    for (uint32_t& p : px) p = uint32_t(rng());
    return px;
}

// Bytes that are 0, 255 or anything, in runs, so that whole eights of each occur.
uint8_t coverageByte(std::mt19937& rng, int& run, uint8_t& value) {
    if (run-- <= 0) {
        run = int(rng() % 12);
        const uint32_t kind = rng() % 3;
        value = kind == 0 ? 0 : kind == 1 ? 255 : 1;
    }
    return value == 1 ? uint8_t(rng()) : value;
}

// One pixel by the formulas of SoftDraw.h: src over dst under the alpha m.
uint32_t blended(uint32_t s, uint32_t d, uint32_t m) {
    const uint32_t a = s >> 24;
    auto channel = [&](int shift) { return std::pair<uint32_t, uint32_t>{shift == 24 ? 255 : (s >> shift) & 255, (d >> shift) & 255}; };
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto [sc, dc] = channel(shift);
        uint32_t c;
        if (m == 255) c = a == 0 ? dc : a == 255 ? sc : (sc * a >> 8) + (dc * (255 - a) >> 8);
        else {
            const uint32_t am = a * m / 255;
            c = (shift == 24 ? am : sc * am / 255) + (255 - am) * dc / 255;
        }
        out |= c << shift;
    }
    return out;
}

}  // namespace

// A coverage block gives the pixels of its row calls: every alpha, every width up to 40 (every
// tail of the eight-pixel loops) from several first columns, with and without ink spans that
// cut rows short or empty them.
TEST(SoftDrawBlock, CoverageBlockMatchesItsRows) {
    std::mt19937 rng(7);
    const int coverageWidth = kMaxWidth + 8;
    for (int alpha = 0; alpha < 256; ++alpha) {
        std::vector<uint8_t> cov(size_t(coverageWidth) * kRows);
        int run = 0;
        uint8_t value = 0;
        for (uint8_t& c : cov) c = coverageByte(rng, run, value);
        std::vector<soft::Span> ink(kRows);
        for (soft::Span& s : ink) {
            const int a = int(rng() % coverageWidth), b = int(rng() % (coverageWidth + 1));
            s = rng() % 4 == 0 ? soft::Span{coverageWidth, 0} : soft::Span{std::min(a, b), std::max(a, b)};
        }
        const uint32_t rgb = uint32_t(rng()) | 0xFF000000u;  // the alpha byte is ignored
        for (int width = 0; width <= kMaxWidth; ++width)
            for (int from : {0, 3, 8 - width % 8}) {
                const int to = from + width;
                const soft::Span* const inks[] = {nullptr, ink.data()};
                for (const soft::Span* spans : inks) {
                    const std::vector<uint32_t> before = destination(rng);
                    std::vector<uint32_t> rows = before, block = before, expected = before;
                    for (int k = 0; k < kRows; ++k) {
                        const int a = spans ? std::max(from, spans[k].from) : from, b = spans ? std::min(to, spans[k].to) : to;
                        if (a >= b) continue;
                        uint32_t* line = rows.data() + size_t(k + 1) * kPitch + 1 - from;
                        const uint8_t* c = cov.data() + size_t(k) * coverageWidth;
                        soft::blendCoverageRow(line + a, c + a, b - a, rgb, uint8_t(alpha));
                        uint32_t* want = expected.data() + size_t(k + 1) * kPitch + 1 - from;
                        for (int x = a; x < b; ++x) want[x] = blended(uint32_t(c[x]) << 24 | (rgb & 0xFFFFFFu), want[x], alpha);
                    }
                    soft::blendCoverageBlock(block.data() + kPitch + 1, kPitch, cov.data(), coverageWidth, spans, from, to,
                                             kRows, rgb, uint8_t(alpha));
                    const auto where = [&] {
                        return ::testing::Message() << "alpha " << alpha << " width " << width << " from " << from
                                                    << (spans ? " with ink" : "");
                    };
                    ASSERT_EQ(rows, expected) << where();
                    ASSERT_EQ(block, rows) << where();
                }
            }
    }
}

// Copied rows end in tails of every length: every alpha, every width up to 40, source alphas of
// 0, 255 and between, against the formulas.
TEST(SoftDrawBlock, CopiedRowTailsFollowTheFormulas) {
    std::mt19937 rng(11);
    for (int alpha = 0; alpha < 256; ++alpha) {
        std::vector<uint32_t> src(size_t(kPitch) * kRows);
        int run = 0;
        uint8_t value = 0;
        for (uint32_t& p : src) p = uint32_t(coverageByte(rng, run, value)) << 24 | (uint32_t(rng()) & 0xFFFFFFu);
        for (int width = 0; width <= kMaxWidth; ++width) {
            std::vector<uint32_t> rows = destination(rng), expected = rows;
            for (int k = 0; k < kRows; ++k) {
                const uint32_t* from = src.data() + size_t(k) * kPitch + 2;
                soft::blendRow(rows.data() + size_t(k + 1) * kPitch + 3, from, width, uint8_t(alpha));
                uint32_t* want = expected.data() + size_t(k + 1) * kPitch + 3;
                for (int x = 0; x < width; ++x) want[x] = blended(from[x], want[x], alpha);
            }
            ASSERT_EQ(rows, expected) << "alpha " << alpha << " width " << width;
        }
    }
}
