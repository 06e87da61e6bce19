// The packaged screenshot map and a minimap as the software renderer draws them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <string>

#include "actors/Char.h"
#include "actors/Party.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "support/GraphicsSetup.h"
#include "support/ImageCompare.h"
#include "world/TileMap.h"

namespace {

using T = TileMap;

constexpr short kScreenshotMap = 250;  // drawn with tile set 2

// A map of the packaged resources, loaded as on entry, with the pictures of this zoom.
void enterMap(short id, int setId) {
    for (auto& set : T::miniTilePixels) set.clear();
    T::imgWaterfall = T::imgWaterfallTop = T::imgWater = T::imgWater4 = nullptr;
    T::tileImages.clear();
    T::lockedCells.clear();
    T::loadBlackPixels();
    T::mapID = id;
    T::tileSetId = setId;
    T::loadMapFile(id);
    T::loadMap(setId);
    T::loadWaterImages();
}

// A wide map of tile set 1 as the server would send it, 80 x 22 cells: ground three rows from the
// bottom with dirt below, rows of platforms, walls at both ends, a pool under a border, grass and
// a fill tile; loaded as on entry.
void enterWideMap() {
    constexpr int w = 80, h = 22, groundRow = h - 3;
    constexpr int ground = 2, dirt = 40, platform = 1, wallLeft = 38, wallRight = 39, border = 4, water = 19,
                  grass = 7, fill = 22;
    std::vector<uint16_t> cells(static_cast<size_t>(w * h), 0);
    auto at = [&](int x, int y) -> uint16_t& { return cells[static_cast<size_t>(y * w + x)]; };
    for (int x = 0; x < w; ++x) {
        at(x, groundRow) = ground;
        for (int y = groundRow + 1; y < h; ++y) at(x, y) = dirt;
    }
    for (int row = groundRow - 4, k = 0; row >= 3; row -= 4, ++k)
        for (int x = 3 + (100 + 5 * k) % 9; x + 6 < w; x += 16)
            for (int i = 0; i < 6; ++i) at(x + i, row) = platform;
    for (int y = groundRow - 4; y < groundRow; ++y) {
        at(0, y) = wallRight;
        at(w - 1, y) = wallLeft;
    }
    for (int x = w / 2; x < w / 2 + 4; ++x) {
        at(x, groundRow - 1) = border;
        for (int y = groundRow; y < h - 1; ++y) at(x, y) = water;
    }
    for (int x = w / 4; x < w / 4 + 3; ++x) at(x, groundRow) = grass;
    at(2, h - 1) = fill;
    for (auto& set : T::miniTilePixels) set.clear();
    T::tileImages.clear();
    T::lockedCells.clear();
    T::loadBlackPixels();
    T::mapID = 100;
    T::tileSetId = 1;
    T::width = w;
    T::height = h;
    T::tiles = std::move(cells);
    T::tileTypes.assign(T::tiles.size(), 0);
    T::loadMap(1);
}

void setUpFrame() {
    platform::setLogThreshold(platform::LogLevel::Error);
    GameCanvas::lowGraphics = false;
    Main::isIpod = false;
    GameCanvas::isTouch = true;
    GameCanvas::isWidth240 = true;
    GameCanvas::gameTick = 5;
}

// The whole world view of the screenshot map, camera at its top-left corner: tiles, then water.
std::shared_ptr<platform::Texture> renderMap(int zoom) {
    auto r = platform::makeMemoryRenderer(zoom == 1 ? 480 : 1024, zoom == 1 ? 320 : 600);
    if (!r) return nullptr;
    setUpScreen(zoom, r.get());
    setUpFrame();
    enterMap(kScreenshotMap, 2);
    // The grass under a character's feet and the cell it stands in are pressed.
    T::setTileTypeBits(8 * 24, 6 * 24, T::T_FLAG512);
    T::setTileTypeBits(9 * 24, 6 * 24, T::T_FLAG512);
    GameScr::cameraX = GameScr::cameraY = 0;
    GameScr::viewWidth = GameCanvas::w;
    GameScr::viewTileX0 = 0;
    GameScr::viewTileY0 = 0;
    GameScr::viewTileX1 = T::width;
    GameScr::viewTileY1 = T::height;
    r->beginFrame({118, 168, 216, 255});
    mGraphics g;
    T::paintTiles(g);
    T::paintWater(g);
    r->endFrame();
    auto pixels = r->readPixels();
    mGraphics::setRenderer(nullptr);
    return pixels;
}

class TileMapGolden : public ::testing::TestWithParam<int> {};

TEST_P(TileMapGolden, TheScreenshotMap) {
    const int zoom = GetParam();
    auto pixels = renderMap(zoom);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "tile_map_z" + std::to_string(zoom)));
}

INSTANTIATE_TEST_SUITE_P(Zooms, TileMapGolden, ::testing::Values(1, 2));

// The minimap of a placeholder map at the top right of a small touch screen, centred on the own
// character, one party member in view and one pinned to the view's corner.
TEST(TileMapMiniMapGolden, OwnAndPartyMarks) {
    auto r = platform::makeMemoryRenderer(160, 100);
    ASSERT_TRUE(r);
    setUpScreen(2, r.get());
    setUpFrame();
    GameCanvas::w = 80;
    GameCanvas::h = 50;
    GameCanvas::gameTick = 0;
    enterWideMap();  // a minimap of 160 x 44
    GameScr::imgMapBorder = GameCanvas::loadImage("/hd/mapborder");
    ASSERT_TRUE(GameScr::imgMapBorder);
    T::setMiniMapRect(GameCanvas::w - 60, 0, 60, 42);
    Char::clearMyChar();
    Char::myChar()->x = 960;
    Char::myChar()->y = 400;
    GameScr::partyMembers.clear();
    for (auto [x, y] : {std::pair{1100, 380}, {0, 0}}) {
        auto p = std::make_shared<Party>();
        p->c = std::make_shared<Char>();
        p->c->x = x;
        p->c->y = y;
        GameScr::partyMembers.add(p);
    }
    for (int frame = 0; frame < 40; ++frame) {
        T::centerMiniMap();
        T::scrollMiniMap();
    }
    EXPECT_EQ(T::miniX, 50);
    EXPECT_EQ(T::miniY, 2);
    r->beginFrame({40, 40, 40, 255});
    mGraphics g;
    T::paintMiniMap(g);
    r->endFrame();
    auto pixels = r->readPixels();
    mGraphics::setRenderer(nullptr);
    GameScr::partyMembers.clear();
    Char::clearMyChar();
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "tile_map_minimap"));
}

}  // namespace
