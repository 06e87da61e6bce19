// Loading the largest map the server can send, 127 x 127 cells (-28/-109 gives each side as a
// signed byte), at zoom 2: the tiles read from the message, the cell types, the tile images and
// the 508 x 508 minimap, as a map change does once the tile set's minimap tiles are cached.
// Beside it the bare minimum of the same sizes: a copy of the message's bytes and a fill of the
// minimap's pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "dispatch/Controller.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/mGraphics.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "world/TileMap.h"

namespace {

constexpr int kSet = 1;
constexpr int kSide = 127;

// The tiles of the largest map as -109 carries them: the sub-command, width, height, cells.
std::vector<sbyte> largestMapTiles() {
    std::vector<sbyte> bytes = {static_cast<sbyte>(Cmd::GeneralSub::MAP_FROM_SERVER), static_cast<sbyte>(kSide),
                                static_cast<sbyte>(kSide)};
    bytes.resize(3 + static_cast<size_t>(kSide * kSide), 2);  // ground of every set
    return bytes;
}

void loadLargestMap() {
    Controller::getInstance()->handleMessage(std::make_shared<Message>(Cmd::GENERAL_SUB, largestMapTiles()));
    TileMap::loadMap(kSet);
}

void setUp() {
    static const bool done = [] {
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setResourceRoot(BENCH_RES_DIR);
        mGraphics::zoomLevel = 2;
        TileMap::loadBlackPixels();
        TileMap::tileSetId = kSet;
        loadLargestMap();  // the first map of a set also reads its minimap tiles
        return true;
    }();
    (void)done;
}

void BM_LoadLargestMap(benchmark::State& state) {
    setUp();
    GameCanvas::isRunning = true;
    for (auto _ : state) {
        loadLargestMap();
        benchmark::DoNotOptimize(TileMap::miniMap.get());
    }
    if (TileMap::width != kSide || TileMap::height != kSide || !TileMap::miniMap || !GameCanvas::isRunning)
        state.SkipWithError("the largest map is not a loaded 127 x 127 map");
}

void BM_CopyFileAndFillMiniMap(benchmark::State& state) {
    const std::vector<uint8_t> file(3 + kSide * kSide, 2);
    std::vector<uint8_t> copy(file.size());
    const int side = kSide * TileMap::miniCellSize * 2;
    for (auto _ : state) {
        std::memcpy(copy.data(), file.data(), file.size());
        std::vector<uint32_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
        std::fill(pixels.begin(), pixels.end(), 0xFF000000u);
        benchmark::DoNotOptimize(copy.data());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_LoadLargestMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFileAndFillMiniMap)->Unit(benchmark::kMillisecond);
