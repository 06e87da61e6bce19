#pragma once
// What the benchmarks compare their figures with: limits measured in the same run, so that the
// ratio, not the absolute time, says whether a figure is good. Times are the best of several
// runs, as the machine may be busy with other work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Renderer.h"
#include "platform/Texture.h"

namespace bench {

inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The best time of `runs` calls of f, in ms.
template <class F>
double bestMs(int runs, F&& f) {
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < runs; ++i) {
        const double t0 = nowMs();
        f();
        best = std::min(best, nowMs() - t0);
    }
    return best;
}

// The best time of the benchmark's iterations of f, in ms.
template <class F>
double bestOfIterations(benchmark::State& state, F&& f) {
    double best = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const double t0 = nowMs();
        f();
        best = std::min(best, nowMs() - t0);
    }
    return best;
}

// A full-screen opaque fill plus a blit of a full-screen opaque picture on a w x h memory
// renderer: what a frame costs at least.
inline double fillPlusBlitMs(int w, int h, int runs = 60) {
    auto r = platform::makeMemoryRenderer(w, h);
    auto picture = platform::Texture::create(w, h, 0xFF336699u);
    if (!r || !picture) return 0;
    const platform::Rect all{0, 0, w, h};
    return bestMs(runs, [&] {
        r->beginFrame(platform::Color{0, 0, 0, 255});
        r->fillRect(all, platform::Color{20, 40, 60, 255});
        r->drawTexture(*picture, all, all, platform::TRANS_NONE);
        r->endFrame();
    });
}

// Prints the figure beside its limit: the counters "ms", "limit ms", "x limit" and "allowed x",
// and a label saying whether the ratio is within what is allowed.
inline void report(benchmark::State& state, double figureMs, double limitMs, double allowed) {
    const double ratio = limitMs > 0 ? figureMs / limitMs : 0;
    state.counters["ms"] = figureMs;
    state.counters["limit ms"] = limitMs;
    state.counters["x limit"] = ratio;
    state.counters["allowed x"] = allowed;
    char label[96];
    std::snprintf(label, sizeof label, "%.2fx the limit (allowed %.1fx)%s", ratio, allowed,
                  ratio <= allowed ? "" : " OVER");
    state.SetLabel(label);
}

}  // namespace bench
