// One frame of the heaviest weather at zoom 2 on the headless software renderer: 199 snow flakes
// moved (with their respawns and wraps) and drawn, the camera panning. Beside it the floor of the
// same frame: 199 plain draws of the same 5 x 5 regions of the snow strip.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "world/AnimateEffect.h"

namespace {

constexpr int kZoom = 2, kW = 1024, kH = 600, kFlakes = 199;

struct Scene {
    std::unique_ptr<platform::Renderer> renderer = platform::makeMemoryRenderer(kW, kH);
    mGraphics g;

    Scene() {
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setResourceRoot(BENCH_RES_DIR);
        mGraphics::zoomLevel = kZoom;
        GameCanvas::w = kW / kZoom + 2;
        GameCanvas::h = kH / kZoom + 2;
        GameCanvas::halfW = GameCanvas::w / 2;
        GameCanvas::halfH = GameCanvas::h / 2;
        mGraphics::setRenderer(renderer.get());
    }
    ~Scene() { mGraphics::setRenderer(nullptr); }
};

void BM_SnowFrame(benchmark::State& state) {
    Scene scene;
    GameScr::cameraX = GameScr::cameraY = 0;
    AnimateEffect snow(AnimateEffect::SNOW, true, kFlakes, 200);
    if (!AnimateEffect::imgSnow) {
        state.SkipWithError("no snow strip (build the resources first)");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        GameScr::cameraX = (frame++ * 3) % 2000;  // panning: flakes wrap and lag behind
        scene.renderer->beginFrame({0, 0, 0, 255});
        snow.update();
        snow.paint(scene.g);
        scene.renderer->endFrame();
    }
    GameScr::cameraX = 0;
}

void BM_SnowFrameFloor(benchmark::State& state) {
    Scene scene;
    AnimateEffect::loadImages();
    const auto strip = AnimateEffect::imgSnow;
    if (!strip) {
        state.SkipWithError("no snow strip (build the resources first)");
        return;
    }
    for (auto _ : state) {
        scene.renderer->beginFrame({0, 0, 0, 255});
        for (int i = 0; i < kFlakes; ++i)
            scene.g.drawRegion(strip, 0, 5 * (1 + i % 2), 5, 5, mGraphics::FLIP_HORIZONTAL, (i * 37) % GameCanvas::w,
                               (i * 53) % GameCanvas::h, 0);
        scene.renderer->endFrame();
    }
}

}  // namespace

BENCHMARK(BM_SnowFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnowFrameFloor)->Unit(benchmark::kMicrosecond);
