// One headless frame at 1024x600: 2,000 text strings and 2,000 picture regions through the
// software renderer. The text cache makes repeated strings cheap; the picture uploads once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/Threads.h"

using namespace platform;

namespace {

constexpr int kW = 1024, kH = 600, kStrings = 2000, kRegions = 2000;

struct Scene {
    std::unique_ptr<Renderer> r = makeMemoryRenderer(kW, kH);
    std::shared_ptr<Font> font;
    std::shared_ptr<Texture> atlas = Texture::create(256, 256);
    std::vector<std::string> fixed;
    int frame = 0;

    Scene() {
        markMainThread();
        setResourceRoot(BENCH_RES_DIR);
        font = Font::load("fonts/DejaVuSans.ttf", 14);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) atlas->setPixel(x, y, 0xFF000000u | uint32_t(x << 16) | uint32_t(y << 8) | 0x40u);
        for (int i = 0; i < kStrings; ++i) fixed.push_back("Lê Văn " + std::to_string(i) + " HP " + std::to_string(i * 7));
    }

    // changing: how many of the strings are new in every frame (the rest repeat each frame).
    void draw(int changing) {
        r->beginFrame(Color{0, 0, 0, 255});
        for (int i = 0; i < kRegions; ++i) {
            int sx = (i * 24) % 232, sy = (i * 40) % 232, t = i % 8;
            bool turned = t >= TRANS_MIRROR_ROT270;
            Rect dst{(i * 37) % (kW - 24), (i * 53) % (kH - 24), turned ? 16 : 24, turned ? 24 : 16};
            r->drawTexture(*atlas, Rect{sx, sy, 24, 16}, dst, t);
        }
        for (int i = 0; i < kStrings; ++i) {
            Color c{uint8_t(i * 13), 255, uint8_t(i * 7), 255};
            int x = (i * 61) % (kW - 120), y = (i * 29) % (kH - 20);
            if (i < changing) r->drawText(*font, "Tiếng Việt " + std::to_string(frame) + "/" + std::to_string(i), x, y, c);
            else r->drawText(*font, fixed[size_t(i % (kStrings / 2))], x, y, c);  // 1,000 strings, each drawn twice
        }
        r->endFrame();
        ++frame;
    }
};

// The timed frames only (a separate symbol, so instruction counters can be limited to it).
[[gnu::noinline]] void timedFrame(Scene& s, int changing) { s.draw(changing); }

void runFrames(benchmark::State& state, int changing) {
    Scene s;
    if (!s.r || !s.font) {
        state.SkipWithError("no renderer or font (build the resources first)");
        return;
    }
    s.draw(changing);  // warm the caches
    RendererStats before = s.r->stats();
    for (auto _ : state) timedFrame(s, changing);
    RendererStats after = s.r->stats();
    double frames = double(state.iterations());
    state.counters["rasterised/frame"] = double(after.textRasterised - before.textRasterised) / frames;
    state.counters["uploads/frame"] = double(after.textureUploads - before.textureUploads) / frames;
    state.counters["cached strings"] = double(after.textCacheEntries);
}

void BM_FrameRepeatedText(benchmark::State& state) { runFrames(state, 0); }
void BM_FrameHalfNewText(benchmark::State& state) { runFrames(state, kStrings / 2); }
void BM_FrameAllNewText(benchmark::State& state) { runFrames(state, kStrings); }

}  // namespace

BENCHMARK(BM_FrameRepeatedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameHalfNewText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAllNewText)->Unit(benchmark::kMillisecond);
