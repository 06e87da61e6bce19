#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/SoftDraw.h"

using namespace platform::soft;

namespace {

// The pixel formulas the row loops implement, one channel at a time.
uint32_t channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

uint32_t blendFullRef(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = shift == 24 ? 255 : channel(s, shift);
        out |= ((sc * a >> 8) + (channel(d, shift) * (255 - a) >> 8)) << shift;
    }
    return out;
}

uint32_t blendModulatedRef(uint32_t s, uint32_t d, uint32_t m) {
    const uint32_t a = (s >> 24) * m / 255, ia = 255 - a;
    uint32_t out = (a + ia * (d >> 24) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) out |= (channel(s, shift) * a / 255 + ia * channel(d, shift) / 255) << shift;
    return out;
}

uint32_t blendRef(uint32_t s, uint32_t d, uint8_t alpha) {
    return alpha == 255 ? blendFullRef(s, d) : blendModulatedRef(s, d, alpha);
}

// Every width of loops the machine runs, each in turn; the widest again at the end.
class SoftDrawLoops : public ::testing::Test {
protected:
    void TearDown() override { useLoops(widestLoops()); }
    template <class F>
    void eachWidth(F&& f) {
        for (Loops l : {Loops::Plain, Loops::Sse2, Loops::Avx2}) {
            if (l > widestLoops()) break;
            useLoops(l);
            SCOPED_TRACE(int(l));
            f();
        }
    }
};

std::vector<uint32_t> destination(size_t n, uint32_t seed) {
    std::vector<uint32_t> d(n);
    std::mt19937 gen(seed);
    for (uint32_t& p : d) p = uint32_t(gen());
    return d;
}

}  // namespace

// Every coverage byte over varied destinations, at full strength and under alphas, in rows of
// every length from 0 to 40 at every start within a vector, with blanks and solid runs mixed in.
TEST_F(SoftDrawLoops, CoverageRowsGiveTheFormulasPixels) {
    eachWidth([] {
        std::vector<uint8_t> cov;
        for (int c = 0; c < 256; ++c) cov.push_back(uint8_t(c));
        for (int run = 0; run < 40; ++run) cov.push_back(run % 17 < 9 ? 0 : 255);
        for (int c = 255; c >= 0; c -= 3) cov.push_back(uint8_t(c));
        const uint32_t rgb = 0x3C81E5;
        for (uint8_t alpha : {uint8_t(255), uint8_t(254), uint8_t(160), uint8_t(1)}) {
            std::vector<uint32_t> d = destination(cov.size() + 8, alpha), ref = d;
            for (size_t i = 0; i < cov.size(); ++i) ref[i] = blendRef(uint32_t(cov[i]) << 24 | rgb, d[i], alpha);
            blendCoverageRow(d.data(), cov.data(), int(cov.size()), rgb, alpha);
            ASSERT_EQ(d, ref) << "alpha " << int(alpha);
            for (int start = 0; start < 8; ++start)
                for (int n = 0; n <= 40; ++n) {
                    const size_t from = size_t(start + n * 5) % (cov.size() - 48);
                    std::vector<uint32_t> row = destination(size_t(start + n + 8), uint32_t(n)), want = row;
                    for (int i = 0; i < n; ++i) want[size_t(start + i)] = blendRef(uint32_t(cov[from + size_t(i)]) << 24 | rgb, row[size_t(start + i)], alpha);
                    blendCoverageRow(row.data() + start, cov.data() + from, n, rgb, alpha);
                    ASSERT_EQ(row, want) << "alpha " << int(alpha) << " start " << start << " n " << n;
                }
        }
    });
}

// Every source alpha at full strength and under alphas, in rows of every length from 0 to 40
// from several starts.
TEST_F(SoftDrawLoops, BlendedRowsGiveTheFormulasPixels) {
    eachWidth([] {
        std::vector<uint32_t> src = destination(600, 3);
        for (size_t i = 0; i < src.size(); ++i) {
            const size_t run = i / 8 % 3;  // past every alpha: runs of clear, opaque and mixed pixels
            const uint32_t a = i < 256 ? uint32_t(i) : run == 0 ? 0 : run == 1 ? 255 : src[i] >> 24;
            src[i] = a << 24 | (src[i] & 0xFFFFFF);
        }
        for (uint8_t alpha : {uint8_t(255), uint8_t(200), uint8_t(7)})
            for (int n = 0; n <= 40; ++n)
                for (int from : {0, 3, 256 + n, 500}) {
                    std::vector<uint32_t> row = destination(size_t(n + 9), uint32_t(n)), want = row;
                    for (int i = 0; i < n; ++i) want[size_t(i + 1)] = blendRef(src[size_t(from + i)], row[size_t(i + 1)], alpha);
                    blendRow(row.data() + 1, src.data() + from, n, alpha);
                    ASSERT_EQ(row, want) << "alpha " << int(alpha) << " n " << n << " from " << from;
                }
    });
}

// Blocks read and blended under all eight transforms (each step +-1 or +-a row, either way
// round), odd sizes and strips one pixel wide or high, opaque, clear and mixed sources, at full
// strength and under an alpha: readBlock gives the source pixels in the block's order and
// blendBlock blends those into the destination rows.
TEST_F(SoftDrawLoops, TurnedAndMirroredBlocksGiveTheSourcesPixels) {
    constexpr int kSide = 53;  // the source picture is kSide x kSide
    std::vector<uint32_t> mixed = destination(size_t(kSide) * kSide, 9), opaque = mixed;
    for (size_t i = 0; i < mixed.size(); ++i) {
        const uint32_t a = i % 5 == 0 ? 0 : i % 5 == 1 ? 127 : 255;
        mixed[i] = a << 24 | (mixed[i] & 0xFFFFFF);
        opaque[i] |= 0xFF000000u;
    }
    const int sizes[][2] = {{1, 1}, {1, 19}, {19, 1}, {8, 8}, {16, 24}, {13, 29}, {33, 17}, {40, 9}, {7, 40}};
    eachWidth([&] {
        for (const std::vector<uint32_t>* src : {&opaque, &mixed})
            for (int transpose = 0; transpose < 2; ++transpose)
                for (int flipCols = 0; flipCols < 2; ++flipCols)
                    for (int flipRows = 0; flipRows < 2; ++flipRows)
                        for (const auto& size : sizes) {
                            const int w = size[0], h = size[1];
                            const ptrdiff_t along = transpose ? kSide : 1, across = transpose ? 1 : kSide;
                            const ptrdiff_t colStep = flipCols ? -along : along, rowStep = flipRows ? -across : across;
                            // The block lies at (3, 2) of the source before the flips.
                            const ptrdiff_t start = 2 * kSide + 3 + (flipCols ? (w - 1) * along : 0) + (flipRows ? (h - 1) * across : 0);
                            const uint32_t* origin = src->data() + start;
                            std::vector<uint32_t> block(size_t(w) * size_t(h));
                            for (int y = 0; y < h; ++y)
                                for (int x = 0; x < w; ++x) block[size_t(y) * size_t(w) + size_t(x)] = origin[y * rowStep + x * colStep];
                            std::vector<uint32_t> read(block.size());
                            readBlock(read.data(), origin, rowStep, colStep, w, h);
                            ASSERT_EQ(read, block) << transpose << flipCols << flipRows << " " << w << "x" << h;
                            for (uint8_t alpha : {uint8_t(255), uint8_t(99)}) {
                                constexpr ptrdiff_t kStride = 45;
                                std::vector<uint32_t> dst = destination(size_t(kStride) * size_t(h + 1), uint32_t(w * h)), want = dst;
                                for (int y = 0; y < h; ++y)
                                    for (int x = 0; x < w; ++x) {
                                        uint32_t& p = want[size_t(y * kStride + x + 1)];
                                        p = blendRef(block[size_t(y) * size_t(w) + size_t(x)], p, alpha);
                                    }
                                std::vector<uint32_t> scratch;
                                blendBlock(dst.data() + 1, kStride, origin, rowStep, colStep, w, h, alpha, scratch);
                                ASSERT_EQ(dst, want) << transpose << flipCols << flipRows << " " << w << "x" << h << " alpha "
                                                     << int(alpha);
                            }
                        }
    });
}
