// Tile images, the minimap, the weather of a map and the packaged maps.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/myReader.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "support/TempDir.h"
#include "world/AnimateEffect.h"
#include "world/Effect2.h"
#include "world/TileMap.h"

namespace {

using T = TileMap;

// A resource folder of its own: map files and solid-colour pictures.
class OwnResources {
public:
    // The resource root is global and stays on this folder until another call moves it, so the
    // object has to outlive the loads of its test.
    OwnResources() { platform::setResourceRoot(dir_.path()); }
    // The bytes are the width, the height, then one tile number per cell, row by row: {1, 2, 0, 7}
    // is one column with an empty cell above tile 7.
    void map(int id, const std::vector<uint8_t>& bytes) {
        writeFile("map/" + std::to_string(id), bytes);
    }
    // "x<zoom>/<name>.png", w x h of one colour.
    void picture(int zoom, const std::string& name, int w, int h, uint32_t argb) {
        writeFile("x" + std::to_string(zoom) + "/" + name + ".png", *platform::Texture::create(w, h, argb)->encodePng());
    }

private:
    void writeFile(const std::string& rel, const std::vector<uint8_t>& bytes) {
        const auto path = std::filesystem::path(dir_.path()) / rel;
        // A file stream does not create folders, and a name such as "x1/t/mini1/5.png" needs three
        // of them.
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps a byte of value 10 unchanged where line ends are translated. Opening
        // also truncates, so a picture written twice holds the second colour.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    TempDir dir_;
};

// The file is read before loadMap, which works on the tiles and the size it left behind: cell
// types, tile images and the minimap come from there.
void loadFile(int id, int setId) {
    T::mapID = static_cast<short>(id);
    T::tileSetId = setId;
    T::loadMapFile(T::mapID);
    T::loadMap(setId);
}

// TileMap and its neighbours keep their state in statics that outlast a test; SetUp resets them so
// that a result does not depend on the test that ran before.
class TileMapImages : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLogThreshold(platform::LogLevel::Error);
        T::lockedCells.clear();
        // Tests check that this is still true after a load, so it has to be true going in.
        GameCanvas::isRunning = true;
        GameCanvas::lowGraphics = false;
        Main::isIpod = false;
        Effect2::ambientEffectList.clear();
        // The caches of the run start empty, as in a fresh process.
        for (auto& set : T::miniTilePixels) set.clear();
        // This leaves a list without slots, not a list of empty slots; freeTileImages brings it
        // back to 150.
        T::tileImages.clear();
    }
};

// ---- tile images

void expectTileOneOfSetTwo(int zoom) {
    // Tile 1 belongs in slot 0 at both zooms, but its file is "0" at zoom 1 and "1" at zoom 2. Red
    // and green tell which of the two was read.
    OwnResources res;
    mGraphics::zoomLevel = zoom;
    res.picture(zoom, "t/tile2/0", 24 * zoom, 24 * zoom, 0xFFFF0000);
    res.picture(zoom, "t/tile2/1", 24 * zoom, 24 * zoom, 0xFF00FF00);
    res.map(3, {2, 1, 1, 1});
    loadFile(3, 2);
    ASSERT_NE(T::tileImages.at(0), nullptr);
    EXPECT_EQ(T::tileImages.at(0)->texture->pixel(0, 0), zoom == 1 ? 0xFFFF0000u : 0xFF00FF00u);
    EXPECT_EQ(T::tileImageCount, 1);  // the second cell of the same tile loads nothing
    // Slot 1 is for tile 2, which this map does not use, although a picture named "1" exists.
    EXPECT_EQ(T::tileImages.at(1), nullptr);
}

TEST_F(TileMapImages, ZoomOneNumbersTileImagesFromZero) { expectTileOneOfSetTwo(1); }
TEST_F(TileMapImages, ZoomTwoNumbersTileImagesFromOne) { expectTileOneOfSetTwo(2); }

// SetUp left the list at size 0, so the first call has to make the slots. The second finds them
// there and must drop the image without changing the size.
TEST_F(TileMapImages, FreeingCreatesTheSlotsThenEmptiesThem) {
    T::freeTileImages();
    ASSERT_EQ(T::tileImages.size(), 150u);
    T::tileImages[4] = std::make_shared<Image>();
    T::freeTileImages();
    ASSERT_EQ(T::tileImages.size(), 150u);
    EXPECT_EQ(T::tileImages[4], nullptr);
}

TEST_F(TileMapImages, AMissingTileImageLeavesItsSlotEmpty) {
    OwnResources res;
    mGraphics::zoomLevel = 1;
    // Tile 7 is cell 1 and wants slot 6, for which the folder has no picture.
    res.map(1, {1, 2, 0, 7});
    loadFile(1, 1);
    EXPECT_TRUE(GameCanvas::isRunning);
    EXPECT_EQ(T::tileImages.at(6), nullptr);
    // The type bits follow from the tile number, so the cell keeps them even when nothing can be
    // drawn for it.
    EXPECT_EQ(T::tileTypes.at(1), T::T_TOP | T::T_FLAG1024);
}

TEST_F(TileMapImages, ANegativeIndexLoadsNothing) {
    T::freeTileImages();
    T::tileImageCount = 0;
    // An image index is the tile number less one, so tile 0 would give -1, which is passed over.
    // 150 is one past the last slot and throws.
    T::loadTileImage(-1);
    EXPECT_EQ(T::tileImageCount, 0);
    EXPECT_THROW(T::loadTileImage(150), std::out_of_range);
}

// ---- minimap

// Minimap tile k of set 1 is a solid colour made from k; "black" is black.
uint32_t miniColour(int k) { return 0xFF000000u | static_cast<uint32_t>(k) << 16 | 0x80u; }

void expectMiniMap(int zoom) {
    OwnResources res;
    mGraphics::zoomLevel = zoom;
    // One cell is a block of 2 x 2 minimap pixels at zoom 1 and 4 x 4 at zoom 2.
    const int b = 2 * zoom;
    for (int k = 1; k <= 120; ++k) res.picture(zoom, "t/mini1/" + std::to_string(k), b, b, miniColour(k));
    // The black picture need not have the size of a block: at zoom 1 it is 5 x 5 against blocks of
    // 2 x 2.
    res.picture(zoom, "black", b + 3, b + 3, 0xFF000000);
    // This has to follow the zoom and the picture above, and precede the load, which needs the
    // black block for cells without a minimap tile.
    T::loadBlackPixels();
    // Three columns, two rows; 0 and 125 (past set 1's 120 minimap tiles) are black.
    const std::vector<int> cells = {1, 0, 125, 2, 3, 120};
    res.map(9, {3, 2, 1, 0, 125, 2, 3, 120});
    loadFile(9, 1);
    ASSERT_NE(T::miniMap, nullptr);
    const auto& tex = *T::miniMap->texture;
    ASSERT_EQ(tex.width(), 3 * b);
    ASSERT_EQ(tex.height(), 2 * b);
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) {
            // Dividing by the block side turns a pixel into a cell. At zoom 1 pixel (4, 3) is
            // column 2, row 1, so index 2 + 3 = 5, tile 120.
            const int t = cells[static_cast<size_t>(x / b + (y / b) * 3)];
            const uint32_t want = t == 0 || t > 120 ? 0xFF000000u : miniColour(t);
            ASSERT_EQ(tex.pixel(x, y), want) << "pixel (" << x << ", " << y << ") at zoom " << zoom;
        }
}

TEST_F(TileMapImages, MiniMapAtZoomOneHasRowZeroOnTop) { expectMiniMap(1); }
TEST_F(TileMapImages, MiniMapAtZoomTwoHasRowZeroOnTop) { expectMiniMap(2); }

TEST_F(TileMapImages, MiniTilesAreReadOncePerSet) {
    OwnResources res;
    mGraphics::zoomLevel = 1;
    for (int k = 1; k <= 120; ++k) res.picture(1, "t/mini1/" + std::to_string(k), 2, 2, miniColour(k));
    res.map(1, {1, 1, 5});
    loadFile(1, 1);
    // The cache is indexed by set number less one, so set 1 is entry 0.
    ASSERT_EQ(T::miniTilePixels[0].size(), 120u);
    // Changed pictures are not read again: the blocks stay for the run.
    res.picture(1, "t/mini1/5", 2, 2, 0xFFFFFFFF);
    // The second load runs with the white picture on disk; a minimap built from a fresh read would
    // be white at (0, 0).
    loadFile(1, 1);
    EXPECT_EQ(T::miniMap->texture->pixel(0, 0), miniColour(5));
}

TEST_F(TileMapImages, AnUnknownTileSetHasABlackMiniMap) {
    OwnResources res;
    mGraphics::zoomLevel = 1;
    res.picture(1, "black", 2, 2, 0xFF000000);
    T::loadBlackPixels();
    res.map(1, {2, 1, 1, 2});
    // There is no tile set 7, so the load has to finish with types of 0 and black blocks instead
    // of stopping the game.
    loadFile(1, 7);
    EXPECT_TRUE(GameCanvas::isRunning);
    ASSERT_NE(T::miniMap, nullptr);
    // Two cells make a minimap of 4 x 2 pixels; (3, 1) is its last pixel and lies in the second
    // cell.
    EXPECT_EQ(T::miniMap->texture->pixel(3, 1), 0xFF000000u);
    EXPECT_EQ(T::tileTypes, (std::vector<int>{0, 0}));
}

// ---- weather

struct WeatherCase {
    int mapId, zoom;
    bool low, ipod;
    int type;  // 0: none
};

TEST_F(TileMapImages, SomeMapsGetWeatherAboveZoomOne) {
    OwnResources res;
    res.map(1, {1, 1, 0});
    const std::vector<WeatherCase> cases = {
        {0, 2, false, false, 1},  {4, 2, false, false, 1},  {16, 2, false, false, 1}, {81, 2, false, false, 1},
        {27, 2, false, false, 1}, {5, 2, false, false, 0},  {23, 2, false, false, 0}, {39, 2, false, false, 3},
        {48, 2, false, false, 3}, {56, 2, false, false, 3}, {65, 2, false, false, 3}, {45, 2, false, false, 0},
        {0, 1, false, false, 0},  {39, 1, false, false, 0}, {0, 2, true, false, 0},   {39, 2, false, true, 0},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the size checked below counts this case's effects alone.
        Effect2::ambientEffectList.clear();
        mGraphics::zoomLevel = c.zoom;
        GameCanvas::lowGraphics = c.low;
        Main::isIpod = c.ipod;
        T::mapID = static_cast<short>(c.mapId);
        // The file read is map 1 in every case while mapID changes, so the weather has to follow
        // mapID and not the file. loadFile would tie the two together.
        T::loadMapFile(1);
        T::loadMap(1);
        if (c.type == 0) {
            EXPECT_EQ(Effect2::ambientEffectList.size(), 0) << "map " << c.mapId;
            continue;
        }
        ASSERT_EQ(Effect2::ambientEffectList.size(), 1) << "map " << c.mapId;
        auto e = std::dynamic_pointer_cast<AnimateEffect>(Effect2::ambientEffectList.get(0));
        // The cast gives null for an effect of another class, and the ASSERT ends the test before
        // e is used.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type, c.type);
        EXPECT_TRUE(e->flag);
        EXPECT_EQ(e->extra, 200);
        // Type 1 has a fixed count; for type 3 just the range 150 to 199 is fixed.
        if (c.type == 1) EXPECT_EQ(e->count, 10);
        else EXPECT_TRUE(e->count >= 150 && e->count < 200) << e->count;
    }
}

TEST_F(TileMapImages, AMapChangeEmptiesTheWeather) {
    // These are the values checked above for the maps with weather of type 1.
    Effect2::ambientEffectList.add(std::make_shared<AnimateEffect>(1, true, 10, 200));
    GameScr::clearMapObjects();
    EXPECT_EQ(Effect2::ambientEffectList.size(), 0);
}

// ---- the packaged maps

class PackagedMaps : public TileMapImages {
protected:
    // The base runs first to reset the statics. The black block is loaded last, because it depends
    // on both the resource root and the zoom.
    void SetUp() override {
        TileMapImages::SetUp();
        platform::setResourceRoot(TEST_RES_DIR);
        mGraphics::zoomLevel = 2;
        T::loadBlackPixels();
    }
};

TEST_F(PackagedMaps, BlackIsABlackBlock) {
    // At zoom 2 a block is 4 x 4 pixels, hence 16.
    ASSERT_EQ(T::blackPixels.size(), 16u);
    for (uint32_t p : T::blackPixels) EXPECT_EQ(p, 0xFF000000u);
}

// Only the client's own maps are packaged: the map of the screenshots (250) and the test maps
// (251..254); any other id's tiles come from the server, so its file is missing.
TEST_F(PackagedMaps, OnlyTheClientsOwnMapsArePackaged) {
    for (int id = 0; id <= 255; ++id) {
        SCOPED_TRACE("map " + std::to_string(id));
        if (id < 250 || id > 254) {
            EXPECT_THROW(T::loadMapFile(static_cast<short>(id)), ReadFailure);
            continue;
        }
        // Map 250 uses set 2; the others use the set in their last digit, so 253 gets set 3.
        loadFile(id, id == 250 ? 2 : id - 250);
        ASSERT_TRUE(GameCanvas::isRunning);
        ASSERT_GT(T::width, 0);
        ASSERT_EQ(T::tiles.size(), static_cast<size_t>(T::width * T::height));
        ASSERT_NE(T::miniMap, nullptr);
    }
}

// A map from the server may use any tile number with an image slot: each has its picture in
// every set, at both zooms.
TEST_F(PackagedMaps, EveryTileNumberHasItsPicturesInEverySet) {
    std::vector<uint16_t> every;
    for (int t = 1; t <= T::kTileImageSlots; ++t) every.push_back(static_cast<uint16_t>(t));
    for (const int zoom : {1, 2}) {
        mGraphics::zoomLevel = zoom;
        for (int set = 1; set <= 4; ++set) {
            SCOPED_TRACE("set " + std::to_string(set) + " at zoom " + std::to_string(zoom));
            T::tileSetId = set;
            // No map file is read here, so the size, the tiles and the types are set by hand and
            // must agree: one row with one cell per image slot.
            T::width = T::kTileImageSlots;
            T::height = 1;
            T::tiles = every;
            T::tileTypes.assign(every.size(), 0);
            T::loadMap(set);
            ASSERT_TRUE(GameCanvas::isRunning);
            // Tile t is in slot t - 1 at both zooms; the zoom changes the file name, not the slot.
            for (int t = 1; t <= T::kTileImageSlots; ++t) ASSERT_NE(T::tileImages.at(t - 1), nullptr) << "tile " << t;
        }
    }
    for (int set = 1; set <= 4; ++set)
        for (const auto& block : T::miniTilePixels[static_cast<size_t>(set - 1)]) EXPECT_FALSE(block.empty());
}

// Maps 251..254 are the test maps of tile sets 1..4; cell (9, 7) is empty, meant to be locked.
TEST_F(PackagedMaps, TestMapsShowTheirSetsFeatures) {
    for (int set = 1; set <= 4; ++set) {
        T::lockedCells.clear();
        // Starting from -1 means that the values of sets 1 to 3 must come from the load, while set
        // 4 has to end at -1.
        T::bottomFillTile = -1;
        T::mapID = static_cast<short>(250 + set);
        T::loadMapFile(T::mapID);
        // Cells are numbered row by row and the width is known once the file is read. This is why
        // the two loads are called separately here and not through loadFile.
        const int locked = 9 + 7 * T::width;
        EXPECT_EQ(T::tiles.at(static_cast<size_t>(locked)), 0);
        // The key is the cell number as decimal text. It has to be there before loadMap, which
        // gives the empty cell its T_TOP.
        T::lockedCells.put(std::to_string(locked), "location");
        T::tileSetId = set;
        T::loadMap(set);
        ASSERT_TRUE(GameCanvas::isRunning);
        EXPECT_EQ(T::tileTypes.at(static_cast<size_t>(locked)), T::T_TOP);
        bool borderedWater = false, pressable = false, parallax = false, water = false;
        for (int i = 0; i < T::width * T::height; ++i) {
            const int type = T::tileTypes[static_cast<size_t>(i)];
            // The test for i >= width comes first, as the top row has no cell above to look at.
            // Bordered water is a water cell with bit 4096 under a cell that has that bit but is
            // not water.
            if (i >= T::width && (type & 64) && (type & 4096) && (T::tileTypes[static_cast<size_t>(i - T::width)] & 4096) &&
                !(T::tileTypes[static_cast<size_t>(i - T::width)] & 64))
                borderedWater = true;
            water |= (type & 64) != 0;
            pressable |= (type & 1024) != 0;
            parallax |= (type & 16) != 0;
        }
        EXPECT_TRUE(water) << set;
        EXPECT_TRUE(pressable) << set;
        EXPECT_EQ(borderedWater, set != 4) << set;
        EXPECT_EQ(T::waterfalls.size() > 0, set != 4) << set;
        EXPECT_EQ(parallax, set <= 2) << set;
        // Indexed by set less one: set 2 expects 102, and set 4 expects the starting -1.
        const int fill[] = {21, 102, 11, -1};
        EXPECT_EQ(T::bottomFillTile, fill[set - 1]) << set;
    }
}

}  // namespace
