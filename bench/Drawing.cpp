// Single drawing operations of the memory renderer at 1024 x 600, each beside a limit measured in
// the same run:
//  - a full-screen fill under alpha 128 against the opaque one (allowed 1.5x), and a full-screen
//    copy under alpha 128 against the opaque copy (allowed 3x: it blends every pixel where the
//    opaque copy of an opaque picture stores);
//  - the first draw of a 1024 x 1024 atlas's region under each of the eight transforms against
//    the first untransformed draw (allowed 2x), counting allocations of the atlas's size, which
//    must be none.
#include <benchmark/benchmark.h>

// The replaced allocation functions pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "common/Limits.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/Threads.h"

using namespace platform;

namespace {

constexpr int kW = 1024, kH = 600, kAtlasSide = 1024;
constexpr size_t kAtlasBytes = size_t(kAtlasSide) * kAtlasSide * 4;
constexpr int kRegion = 64;  // an icon at zoom 2

std::atomic<uint64_t> g_atlasSizedAllocations{0};

}  // namespace

// Counts the allocations as large as an atlas (the copies a transformed draw must not make).
void* operator new(size_t n) {
    if (n >= kAtlasBytes) g_atlasSizedAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

std::shared_ptr<Texture> opaquePicture(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = 0xFF000000u | uint32_t(x * 7 << 16 | y * 3 << 8 | (x ^ y));
    return Texture::fromPixels(w, h, std::move(px));
}

void fill(Renderer& r, uint8_t alpha) { r.fillRect(Rect{0, 0, kW, kH}, Color{200, 120, 40, alpha}); }

void BM_FillAlpha128(benchmark::State& state) {
    auto r = makeMemoryRenderer(kW, kH);
    const double limit = bench::bestMs(200, [&] { fill(*r, 255); });
    const double best = bench::bestOfIterations(state, [&] { fill(*r, 128); });
    bench::report(state, best, limit, 1.5);
}

void BM_CopyAlpha128(benchmark::State& state) {
    auto r = makeMemoryRenderer(kW, kH);
    auto picture = opaquePicture(kW, kH);
    const Rect all{0, 0, kW, kH};
    r->drawTexture(*picture, all, all, TRANS_NONE);
    const double limit = bench::bestMs(200, [&] { r->drawTexture(*picture, all, all, TRANS_NONE, 255); });
    const double best = bench::bestOfIterations(state, [&] { r->drawTexture(*picture, all, all, TRANS_NONE, 128); });
    bench::report(state, best, limit, 3);
}

// The first draw of a region of the atlas under a transform: the renderer has never drawn the
// atlas before (its renderer-side state is dropped before each draw).
double firstDrawMs(Renderer& r, Texture& atlas, int transform, int runs, uint64_t* atlasSized) {
    const bool turned = transform >= TRANS_MIRROR_ROT270;
    const Rect src{kAtlasSide - 3 * kRegion, 2 * kRegion, kRegion, kRegion / 2};
    const Rect dst{100, 80, turned ? src.h : src.w, turned ? src.w : src.h};
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        atlas.backend().reset();
        const uint64_t before = g_atlasSizedAllocations.load();
        best = std::min(best, bench::bestMs(1, [&] { r.drawTexture(atlas, src, dst, transform); }));
        *atlasSized += g_atlasSizedAllocations.load() - before;
    }
    return best;
}

void BM_FirstDrawTransformed(benchmark::State& state) {
    markMainThread();
    const int transform = int(state.range(0));
    auto r = makeMemoryRenderer(kW, kH);
    auto atlas = opaquePicture(kAtlasSide, kAtlasSide);
    uint64_t untransformedSized = 0, sized = 0;
    const double limit = firstDrawMs(*r, *atlas, TRANS_NONE, 200, &untransformedSized);
    double best = 1e9;
    for (auto _ : state) best = std::min(best, firstDrawMs(*r, *atlas, transform, 1, &sized));
    bench::report(state, best, limit, 2);
    state.counters["atlas-sized allocations"] = double(sized);
    if (sized != 0)
        state.SkipWithError(("a transformed draw allocated the atlas's size (" + std::to_string(best / limit) +
                             "x the untransformed draw)").c_str());
}

}  // namespace

BENCHMARK(BM_FillAlpha128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyAlpha128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstDrawTransformed)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);
