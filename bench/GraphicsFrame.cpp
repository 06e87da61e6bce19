// One busy frame through the drawing context at zoom 2 on the headless software renderer:
// 2,000 image regions (every transform, some clipped) and 2,000 strings in several styles.
// "Steady" draws 1,000 texts twice each, the same every frame; in "Fresh" the second
// 1,000 are new texts every frame. "GameSide" runs the steady frame into a
// renderer that draws nothing, to show what the drawing context and the fonts cost on their
// own. Time per iteration is the time per frame; each prints its best frame beside a full-screen
// fill plus blit of the same size measured in the same run (allowed: 8x steady, 25x fresh).
// A fresh frame's new strings must be composed from cached glyphs, not rasterised by SDL_ttf.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/Limits.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "platform/Resources.h"
#include "ui/ScaleGUI.h"

namespace {

constexpr int kZoom = 2, kW = 1024, kH = 600, kRegions = 2000, kStrings = 2000;

struct Scene {
    std::unique_ptr<platform::Renderer> renderer;
    std::shared_ptr<Image> atlas;
    std::vector<std::shared_ptr<mFont>> fonts;
    std::vector<std::string> fixedTexts;
    mGraphics g;

    explicit Scene(bool drawNothing) {
        platform::setResourceRoot(BENCH_RES_DIR);
        mGraphics::zoomLevel = kZoom;
        ScaleGUI::initScreenSize(kW, kH);
        GameCanvas::w = kW / kZoom + 2;
        GameCanvas::h = kH / kZoom + 2;
        if (drawNothing)
            renderer = platform::makeNullRenderer(kW, kH);
        else
            renderer = platform::makeMemoryRenderer(kW, kH);
        mGraphics::setRenderer(renderer.get());
        mFont::init();
        fonts = {mFont::font4, mFont::font7, mFont::font15, mFont::font16, mFont::font23, mFont::font25};
        // A 256 x 256 atlas of 16 x 16 logical cells.
        atlas = Image::createImage(256, 256);
        std::vector<uint32_t> px(256 * 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) px[size_t(y) * 256 + size_t(x)] = 0xFF000000u | uint32_t(x << 16 | y << 8 | (x ^ y));
        atlas->texture->setPixels(std::move(px));
        for (int i = 0; i < kStrings / 2; ++i) fixedTexts.push_back("Lv " + std::to_string(i) + " Tiếng Việt");
    }
    ~Scene() { mGraphics::setRenderer(nullptr); }

    void frame(int number, bool fresh) {
        renderer->beginFrame({0, 0, 0, 255});
        for (int i = 0; i < kRegions; ++i) {
            const int x = (i * 37) % (kW / kZoom), y = (i * 53) % (kH / kZoom);
            if (i % 10 == 0) g.setClip(x - 4, y - 4, 12, 12);
            g.drawRegion(atlas, (i % 8) * 16, (i / 8 % 8) * 16, 16, 16, i % 8, x, y,
                         mGraphics::HCENTER | mGraphics::VCENTER);
            if (i % 10 == 0) g.reset();
        }
        for (int i = 0; i < kStrings; ++i) {
            const int x = (i * 29) % (kW / kZoom - 60), y = (i * 17) % (kH / kZoom - 12);
            const size_t j = size_t(i / 2);
            auto& font = *fonts[j % fonts.size()];
            if (i % 2 == 1 && fresh)
                font.drawString(g, "HP " + std::to_string(number * kStrings + i), x, y, mFont::CENTER);
            else
                font.drawString(g, fixedTexts[j], x, y, i % 2 == 0 ? mFont::LEFT : mFont::RIGHT);
        }
        renderer->endFrame();
    }
};

// The timed frames only (a separate symbol, so instruction counters can be limited to it).
[[gnu::noinline]] void timedFrame(Scene& scene, int number, bool fresh) { scene.frame(number, fresh); }

void run(benchmark::State& state, bool fresh, double allowed, bool drawNothing = false) {
    double limit = bench::fillPlusBlitMs(kW, kH);
    Scene scene(drawNothing);
    int number = 0;
    scene.frame(number++, fresh);  // warm the caches
    const platform::RendererStats before = scene.renderer->stats();
    const double best = bench::bestOfIterations(state, [&] { timedFrame(scene, number++, fresh); });
    const platform::RendererStats after = scene.renderer->stats();
    const double frames = double(state.iterations());
    const double rasterised = double(after.textRasterised - before.textRasterised) / frames;
    const double composed = double(after.textComposed - before.textComposed) / frames;
    limit = std::min(limit, bench::fillPlusBlitMs(kW, kH));  // before and after: the better of the two
    state.counters["rasterised/frame"] = rasterised;
    state.counters["composed/frame"] = composed;
    bench::report(state, best, limit, allowed);
    // A steady frame draws only strings it has drawn before; a fresh one makes its new strings
    // from glyphs the faces hold, without SDL_ttf.
    if (!drawNothing && !fresh && rasterised != 0) state.SkipWithError("a steady frame rasterised text");
    if (!drawNothing && fresh && composed != rasterised) state.SkipWithError("a fresh frame sent strings to SDL_ttf");
}

void BM_GraphicsFrameSteady(benchmark::State& state) { run(state, false, 8); }
void BM_GraphicsFrameFresh(benchmark::State& state) { run(state, true, 25); }
void BM_GraphicsFrameGameSide(benchmark::State& state) { run(state, false, 8, true); }

}  // namespace

BENCHMARK(BM_GraphicsFrameSteady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicsFrameFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphicsFrameGameSide)->Unit(benchmark::kMillisecond);
