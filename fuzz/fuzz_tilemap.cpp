// Map files: any bytes as "/map/<id>" through loadMapFile and loadMap (at zoom 2, with weather,
// a few locked cells and a tile set 0..5), then random queries in and around the grid. Nothing
// crashes; a query outside the grid throws only std::out_of_range; a loaded map's types, minimap
// and waterfalls agree with its grid.
//
// Input: byte 0 the tile set, byte 1 the map id, bytes 2.. the map file. The locked cells and
// the queries come from a generator seeded with the input.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/mGraphics.h"
#include "net/myReader.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "world/Effect2.h"
#include "world/TileMap.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A resource folder where every tile picture and minimap tile a map can ask for exists, so that
// the run is not spent logging missing pictures; removed at exit.
struct Resources {
    fs::path dir;
    ~Resources() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const fs::path& root() {
    static const Resources res{[] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-tilemap-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        const fs::path d = pattern;
        const auto tile = *platform::Texture::create(48, 48, 0xFF8A6238)->encodePng();
        const auto mini = *platform::Texture::create(4, 4, 0xFF4FB040)->encodePng();
        for (int set = 0; set <= 5; ++set)
            for (int k = 1; k <= TileMap::kTileImageSlots; ++k)
                writeFile(d / "x2/t" / ("tile" + std::to_string(set)) / (std::to_string(k) + ".png"), tile);
        for (int set = 1; set <= 4; ++set)
            for (int k = 1; k <= TileMap::miniTileCount[static_cast<size_t>(set - 1)]; ++k)
                writeFile(d / "x2/t" / ("mini" + std::to_string(set)) / (std::to_string(k) + ".png"), mini);
        writeFile(d / "x2/black.png", *platform::Texture::create(4, 4, 0xFF000000)->encodePng());
        platform::setResourceRoot(d.string());
        platform::setLogThreshold(platform::LogLevel::Error);
        mGraphics::zoomLevel = 2;
        TileMap::loadBlackPixels();
        return d;
    }()};
    return res.dir;
}

void check(bool ok) {
    if (!ok) std::abort();
}

// One random query; outside the grid it may throw std::out_of_range and nothing else.
void query(std::minstd_rand& rng) {
    using T = TileMap;
    auto coord = [&](int extent) { return static_cast<int>(rng() % static_cast<unsigned>(extent + 200)) - 100; };
    const int px = coord(T::pixelWidth), py = coord(T::pixelHeight);
    const int tx = coord(T::width + 2) / 24, ty = coord(T::height + 2) / 24;
    const int bits = 1 << (rng() % 20);
    try {
        switch (rng() % 11) {
            case 0: T::tileAt(tx, ty); break;
            case 1: T::tileTypeAt(tx, ty); break;
            case 2: T::tileTypeAtPixel(px, py); break;
            case 3: T::tileTypeAt(px, py, bits); break;
            case 4: T::setTileTypeBits(px, py, T::T_FLAG512); break;
            case 5: T::clearTileTypeBits(px, py, T::T_FLAG512); break;
            case 6: check(T::tileXofPixel(px) <= px || px < 0); break;
            case 7: T::isLockedCell(px); break;
            case 8: {
                std::array<int, 2> out{-1, -1};
                if (T::findStandPoint(px, py, out)) check(out[0] == px || (out[0] > 24 && out[0] < T::pixelWidth - 24));
                break;
            }
            case 9: T::findOpenY(px, py); break;
            default: T::collectWaterfalls(); break;
        }
    } catch (const std::out_of_range&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using T = TileMap;
    if (size < 2) return 0;
    const fs::path& dir = root();
    const int setId = data[0] % 6;
    const short mapId = data[1];
    writeFile(dir / "map" / std::to_string(mapId), std::vector<uint8_t>(data + 2, data + size));

    std::seed_seq seed(data, data + size);
    std::minstd_rand rng(seed);
    GameCanvas::isRunning = true;
    Effect2::ambientEffectList.clear();
    T::mapID = mapId;
    T::tileSetId = setId;
    try {
        T::loadMapFile(mapId);
    } catch (const ReadFailure&) {
        check(size - 2 < 2 || data[2] * data[3] > static_cast<int>(size) - 4);
        return 0;
    }
    check(T::tiles.size() == size - 4 && T::tileTypes.size() == T::tiles.size());
    T::lockedCells.clear();
    for (unsigned n = rng() % 4; n > 0; --n) T::lockedCells.put(std::to_string(rng() % (T::tiles.size() + 1)), "location");
    T::loadMap(setId);

    bool over150 = false;
    for (int i = 0; i < T::width * T::height; ++i) over150 |= T::tiles[static_cast<size_t>(i)] > 150;
    check(GameCanvas::isRunning == !over150);
    if (GameCanvas::isRunning) {
        check(T::pixelWidth == T::width * 24 && T::pixelHeight == T::height * 24);
        check(T::tileImageCount <= T::kTileImageSlots);
        if (T::width * T::height == 0) {
            check(T::miniMap == nullptr);
        } else {
            check(T::miniMap && T::miniMap->texture->width() == T::width * 4 &&
                  T::miniMap->texture->height() == T::height * 4);
        }
        for (const auto& w : T::waterfalls) check(w.x >= 0 && w.x < T::pixelWidth && w.y >= 0 && w.y < T::pixelHeight);
    }
    for (int i = 0; i < 64; ++i) query(rng);
    return 0;
}
