// The grid and its queries, the tile-set rules and the map file reader.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/mGraphics.h"
#include "net/myReader.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/TempDir.h"
#include "support/TileMapBuilder.h"
#include "world/TileMap.h"

namespace {

using T = TileMap;

// A grid of tile numbers set straight into the map (as loadMapFile leaves it), then loaded.
void loadTiles(int setId, int w, int h, const std::vector<int>& cells) {
    // The cell count must be w * h, since cells are addressed as row * width + column.
    T::width = w;
    T::height = h;
    T::tiles.assign(cells.begin(), cells.end());
    // All types start at 0, as after reading a map file, so the bits found later come from
    // loadMap.
    T::tileTypes.assign(cells.size(), 0);
    T::tileSetId = setId;
    T::loadMap(setId);
}

class TileMapLoad : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setResourceRoot(TEST_RES_DIR);
        platform::setLogThreshold(platform::LogLevel::Error);
        mGraphics::zoomLevel = 1;
        // A locked cell left by another test would turn up as a surface in these grids.
        T::lockedCells.clear();
        // loadMap reports a bad tile by clearing this flag, so it has to be true before each load
        // for the checks to mean anything.
        GameCanvas::isRunning = true;
        // The caches of the run start empty, as in a fresh process.
        for (auto& set : T::miniTilePixels) set.clear();
        T::tileImages.clear();
    }
};

// ---- tile-set rules

struct RuleCase {
    // The two tiles are stacked in a grid one cell wide; bits is the full type expected of the
    // lower one, not a subset.
    int set, above, tile, bits;
};

TEST_F(TileMapLoad, TileSetRulesGiveTheCellItsBits) {
    constexpr int top = T::T_TOP, left = T::T_LEFT, right = T::T_RIGHT;
    const std::vector<RuleCase> cases = {
        // tile 7 means something else in every set
        {1, 0, 7, top | 1024},
        {2, 0, 7, top | 1024},
        {3, 0, 7, top | right},
        {4, 0, 7, 0},
        // water takes the border from the cell above, and only from there
        {1, 0, 19, 64},
        {1, 4, 19, 64 | 4096},  // tile 4 of set 1 is a surface with the border
        {1, 2, 19, 64 | 4096},
        {1, 1, 19, 64},         // tile 1 has no border in set 1
        {2, 1, 19, 64 | 4096},  // but it has in set 2
        {2, 3, 134, 64 | 4096},
        {3, 9, 25, 64 | 4096},
        {3, 2, 25, 64},
        {4, 2, 76, 64},  // set 4: plain water bit
        {4, 77, 76, 64},
        // walls, surfaces and the rest
        {1, 0, 61, top | left | right | 4096},
        {1, 0, 36, top | right | 4096},
        {1, 0, 120, top},
        {1, 0, 17, 32},
        {1, 0, 32, 256},
        {1, 0, 8, 16},
        {1, 0, 35, 2048},
        {1, 0, 20, 4096},
        {1, 0, 40, 0},
        {2, 0, 127, top | left | right | 4096 | 8192},
        {2, 0, 131, left},
        {2, 0, 132, right},
        {2, 0, 135, 16},
        {2, 0, 55, 4096},
        {3, 0, 51, top | left | right | 8192},
        {3, 0, 111, top | left | right | 8192},
        {3, 0, 17, top | 1024},
        {3, 0, 82, 16384},
        {3, 0, 143, 16384},
        {3, 0, 23, 32},
        {3, 0, 26, 256},
        {3, 0, 34, 2048},
        {3, 0, 68, top | 8192},
        {4, 0, 9, top | left},
        {4, 0, 12, right},
        {4, 0, 13, top | 1024},
        {4, 0, 80, top},
        // no rules for another set
        {5, 2, 2, 0},
        {0, 0, 19, 0},
    };
    for (const auto& c : cases) {
        // Index 0 is the upper cell and index 1 the one under test. For {1, 4, 19}, tile 4 carries
        // 4096 and water 19 below it becomes 64 | 4096.
        loadTiles(c.set, 1, 2, {c.above, c.tile});
        EXPECT_EQ(T::tileTypes.at(1), c.bits) << "set " << c.set << ", tile " << c.tile << " under " << c.above;
    }
    // Still running, so no tile number in the table was refused for lack of an image.
    EXPECT_TRUE(GameCanvas::isRunning);
}

TEST_F(TileMapLoad, WaterInTheTopRowGetsTheWaterBitOnly) {
    // The cell before it in row-major order has the border; it is not the cell above.
    loadTiles(1, 3, 2, {4, 19, 4, 0, 19, 0});
    EXPECT_EQ(T::tileTypes.at(1), 64);
    // Index 4 is row 1, column 1. Above it is the water of index 1, which has no border to pass
    // on, so it gets 64 alone.
    EXPECT_EQ(T::tileTypes.at(4), 64);
    loadTiles(1, 2, 2, {4, 0, 19, 0});
    // Index 2 is now row 1, column 0, right under tile 4, and takes the border.
    EXPECT_EQ(T::tileTypes.at(2), 64 | 4096);
    EXPECT_TRUE(GameCanvas::isRunning);
}

TEST_F(TileMapLoad, BorderRunsDownAColumnOfWater) {
    // The third and fourth cells have only water above them, so their border comes from the type
    // just worked out for that water. This needs the rows handled from top to bottom; the other
    // way round, they would find no border yet.
    loadTiles(1, 1, 4, {4, 19, 19, 19});
    EXPECT_EQ(T::tileTypes, (std::vector<int>{2 | 4096, 64 | 4096, 64 | 4096, 64 | 4096}));
}

struct FillCase {
    int set;
    std::vector<int> cells;
    int fill;  // expected bottomFillTile, starting from 77
};

TEST_F(TileMapLoad, BottomFillTileComesFromTheLastFillTile) {
    // Most fill tiles give their own number less one, as 22 gives 21. A row without a fill tile
    // for its set leaves 77 in place.
    const std::vector<FillCase> cases = {
        {1, {22}, 21},
        {1, {2, 3}, 77},  // none: the previous value stays
        {2, {22}, 21},
        {2, {103}, 102},
        {2, {111, 22}, 21},  // the last in row-major order wins
        {2, {22, 111}, 110},
        {3, {12}, 11},
        {3, {51}, 50},
        {3, {88}, 87},
        {3, {116}, 115},
        {3, {128}, 127},
        {3, {109}, 109},  // these two give themselves
        {3, {110}, 110},
        {3, {22}, 77},
        {4, {22, 103, 12, 109}, 77},  // set 4 never sets it
    };
    for (const auto& c : cases) {
        // The value is static and a load may leave it alone, so it is set again for each case;
        // otherwise the result of the case before would show through.
        T::bottomFillTile = 77;
        loadTiles(c.set, static_cast<int>(c.cells.size()), 1, c.cells);
        EXPECT_EQ(T::bottomFillTile, c.fill) << "set " << c.set << ", first tile " << c.cells[0];
    }
}

TEST_F(TileMapLoad, LockedCellsStandWhateverTheirTile) {
    // The key is the cell's index written as text, and the value plays no part in these checks.
    T::lockedCells.put("1", "location");
    T::lockedCells.put("3", "location");
    loadTiles(1, 4, 1, {0, 0, 19, 40});
    // Cells 1 and 3 hold tiles 0 and 40, which have no bits in set 1, and become surfaces through
    // the lock alone. The water in cell 2 is untouched.
    EXPECT_EQ(T::tileTypes, (std::vector<int>{0, T::T_TOP, 64, T::T_TOP}));
    EXPECT_TRUE(T::isLockedCell(1));
    EXPECT_FALSE(T::isLockedCell(0));
    // A negative index is simply not locked; it doesn't throw as the grid queries do.
    EXPECT_FALSE(T::isLockedCell(-1));
}

TEST_F(TileMapLoad, PixelSizesFollowTheGrid) {
    loadTiles(1, 5, 3, std::vector<int>(15, 0));
    // A cell is 24 px on a side: 5 * 24 = 120 and 3 * 24 = 72.
    EXPECT_EQ(T::pixelWidth, 120);
    EXPECT_EQ(T::pixelHeight, 72);
}

TEST_F(TileMapLoad, ATileWithoutAnImageSlotEndsTheApplication) {
    loadTiles(1, 2, 1, {150, 1});
    EXPECT_TRUE(GameCanvas::isRunning);
    // 150 is the last number accepted and 151 the first refused. It stands second here, so looking
    // at the first cell alone would miss it. loadMap returns normally and just clears the flag.
    loadTiles(1, 2, 1, {2, 151});
    EXPECT_FALSE(GameCanvas::isRunning);
}

TEST_F(TileMapLoad, WaterfallsAreListedColumnByColumn) {
    buildTileMap({"..", "..", ".."});
    // Two columns by three rows. Bit 32 makes a waterfall, but the cell with 256 beside it is left
    // out, while the one with 2 beside it counts. Column 0 gives (0, 48), then column 1 gives (24,
    // 0) and (24, 48).
    T::tileTypes = {0, 32, 32 | 256, 0, 32 | 2, 32};
    T::waterfalls.add(T::PosWater(1, 1));  // replaced
    T::collectWaterfalls();
    ASSERT_EQ(T::waterfalls.size(), 3);
    EXPECT_EQ(T::waterfalls.get(0).x, 0);
    EXPECT_EQ(T::waterfalls.get(0).y, 48);
    EXPECT_EQ(T::waterfalls.get(1).x, 24);
    EXPECT_EQ(T::waterfalls.get(1).y, 0);
    EXPECT_EQ(T::waterfalls.get(2).x, 24);
    EXPECT_EQ(T::waterfalls.get(2).y, 48);
    EXPECT_EQ(T::PosWater().x, -1);
    EXPECT_EQ(T::PosWater().y, -1);
}

// ---- queries

TEST(TileMapQuery, PixelsJustLeftOrAboveTheMapAreInTheFirstCell) {
    // Integer division rounds toward zero, so -5 / 24 and -23 / 24 are both 0. From -24 on the
    // cell is -1.
    buildTileMap({"#.", ".."});
    EXPECT_EQ(T::tileTypeAtPixel(-5, 10), T::T_TOP);
    EXPECT_EQ(T::tileTypeAtPixel(10, -23), T::T_TOP);
    EXPECT_TRUE(T::tileTypeAt(-5, 10, T::T_TOP));
    EXPECT_EQ(T::tileXofPixel(-5), 0);
    EXPECT_EQ(T::tileYofPixel(-23), 0);
    // The result is the pixel of the cell's left edge, not its column number: 47 lies in column 1,
    // which begins at 24.
    EXPECT_EQ(T::tileXofPixel(47), 24);
    EXPECT_EQ(T::tileXofPixel(-24), -24);
}

TEST(TileMapQuery, AnXPastTheRightEdgeReadsTheNextRow) {
    buildTileMap({"...", "~.."});
    // Pixel 72 gives column 3, and 0 * 3 + 3 is index 3, the first cell of the second row. Only
    // the index into the whole grid is checked, not the column.
    EXPECT_EQ(T::tileTypeAtPixel(T::pixelWidth, 0), T::T_FLAG64);
    EXPECT_EQ(T::tileTypeAt(3, 0), T::T_FLAG64);
    // In the last row there is no next one: 1 * 3 + 3 = 6 is past the six cells.
    EXPECT_THROW(T::tileTypeAtPixel(T::pixelWidth, 24), std::out_of_range);
    // Asking for no bits still reads the cell, so the mask 0 doesn't spare the range check.
    EXPECT_THROW(T::tileTypeAt(T::pixelWidth, 24, 0), std::out_of_range);
}

TEST(TileMapQuery, CellsOutsideTheGridThrow) {
    buildTileMap({"#.", ".#"});
    EXPECT_THROW(T::tileAt(0, 2), std::out_of_range);
    EXPECT_THROW(T::tileAt(-1, 0), std::out_of_range);
    EXPECT_THROW(T::tileTypeAt(0, -1), std::out_of_range);
    // -30 / 24 is -1, which makes index -1; pixels down to -23 would still fall in the first cell.
    EXPECT_THROW(T::tileTypeAtPixel(-30, 0), std::out_of_range);
    EXPECT_THROW(T::setTileTypeBits(0, 48, 512), std::out_of_range);
    EXPECT_THROW(T::clearTileTypeBits(0, -25, 512), std::out_of_range);
    // The failed writes have left the grid as it was.
    EXPECT_EQ(T::tileTypes, (std::vector<int>{T::T_TOP, 0, 0, T::T_TOP}));
}

TEST(TileMapQuery, NoBitsAreAlwaysThere) {
    // A mask of 0 asks for nothing, so it holds for empty cells as well as for those with bits.
    buildTileMap({".#,", "~x^"});
    for (int ty = 0; ty < T::height; ++ty)
        for (int tx = 0; tx < T::width; ++tx) EXPECT_TRUE(T::tileTypeAt(tx * 24 + 3, ty * 24 + 20, 0));
}

TEST(TileMapQuery, AllBitsAreNeeded) {
    buildTileMap({",#"});
    EXPECT_TRUE(T::tileTypeAt(0, 0, T::T_TOP | T::T_FLAG1024));
    // The cell has T_TOP but not 1024; one bit of the two is not enough.
    EXPECT_FALSE(T::tileTypeAt(24, 0, T::T_TOP | T::T_FLAG1024));
    // tileAt gives the tile number, which is 1 for both cells although their types differ.
    EXPECT_EQ(T::tileAt(1, 0), 1);
    EXPECT_EQ(T::tileAt(0, 0), 1);
}

TEST(TileMapQuery, BitsAreSetAndClearedOnTheCellUnderThePixel) {
    buildTileMap({",,,", "###"});
    // Pixel (30, 5) lies in column 1, row 0; (47, 23) below is the last pixel of that same cell.
    T::setTileTypeBits(30, 5, T::T_FLAG512);
    EXPECT_EQ(T::tileTypeAt(1, 0), T::T_TOP | T::T_FLAG1024 | T::T_FLAG512);
    EXPECT_EQ(T::tileTypeAt(0, 0), T::T_TOP | T::T_FLAG1024);
    T::clearTileTypeBits(47, 23, T::T_FLAG512 | T::T_FLAG1024);
    EXPECT_EQ(T::tileTypeAt(1, 0), T::T_TOP);
}

TEST(TileMapQuery, TheBuilderReadsItsLegend) {
    buildTileMap({".#,[]~x^"});
    EXPECT_EQ(T::tileTypes, (std::vector<int>{0, T::T_TOP, T::T_TOP | T::T_FLAG1024, T::T_LEFT, T::T_RIGHT,
                                              T::T_FLAG64, T::T_FLAG2048, T::T_FLAG8192}));
    // Rows of unequal length are refused, since the grid has one width for all of them.
    EXPECT_THROW(buildTileMap({"..", "."}), std::invalid_argument);
    EXPECT_THROW(buildTileMap({"?"}), std::invalid_argument);
}

// ---- stand point and open y

TEST(TileMapStandPoint, AStandingCellIsTakenAsItIsWhereverItIs) {
    buildTileMap({"#...#", "....."});
    // -7 is a value no search would give, so an untouched array can be told from a written one.
    std::array<int, 2> out{-7, -7};
    EXPECT_TRUE(T::findStandPoint(5, 10, out));
    // x is kept and y snaps to the top of the cell: 10 becomes 0. The outer columns count here
    // because the point already lies in a standing cell, so no search is made.
    EXPECT_EQ(out, (std::array<int, 2>{5, 0}));
    EXPECT_TRUE(T::findStandPoint(T::pixelWidth - 5, 23, out));
    EXPECT_EQ(out, (std::array<int, 2>{T::pixelWidth - 5, 0}));
}

TEST(TileMapStandPoint, TheSearchKeepsOffTheEdges) {
    // Surfaces only in the outer columns and below the map's bottom: none qualifies.
    buildTileMap({".....", "#...#", "#...#"});
    std::array<int, 2> out{-7, -7};
    EXPECT_FALSE(T::findStandPoint(60, 5, out));
    EXPECT_EQ(out, (std::array<int, 2>{-7, -7}));
    // A surface two rows down in column 3: the first in row then column order.
    buildTileMap({".....", "#...#", "#..##", ".#..."});
    EXPECT_TRUE(T::findStandPoint(60, 5, out));
    // The x is the middle of column 3, 3 * 24 + 12 = 84, and y the top of row 2. Column 4 of that
    // row is an edge, and so is the surface in the last row.
    EXPECT_EQ(out, (std::array<int, 2>{84, 48}));
}

TEST(TileMapStandPoint, RowsComeBeforeColumns) {
    buildTileMap({"......", "....#.", ".#....", "......"});
    std::array<int, 2> out{};
    EXPECT_TRUE(T::findStandPoint(60, 0, out));
    // Column 4 of row 1 wins over column 1 of row 2: 4 * 24 + 12 = 108, at y 24.
    EXPECT_EQ(out, (std::array<int, 2>{108, 24}));
}

TEST(TileMapOpenY, AFreeCellAboveLeavesYAsItIs) {
    buildTileMap({".", "#"});
    // The character's own cell is solid, but only the one above it is asked about, so 30 comes
    // back without snapping to 24.
    EXPECT_EQ(T::findOpenY(5, 30), 30);
}

TEST(TileMapOpenY, BlockedAboveClimbsToTheFirstFreeCell) {
    buildTileMap({".", ".", "#", "#"});
    // y 80 is in row 3 and row 2 above it is blocked. Row 1 is free, and the answer is its bottom
    // edge, 48.
    EXPECT_EQ(T::findOpenY(5, 80), 48);
    EXPECT_EQ(T::findOpenY(5, 72), 48);
}

TEST(TileMapOpenY, BitSixteenThousandBlocksToo) {
    buildTileMap({".", ".", ".", "."});
    // Pixel y 48 is row 2, the cell above y 80, which is closed here without T_TOP.
    T::setTileTypeBits(0, 48, T::T_FLAG16384);
    EXPECT_EQ(T::findOpenY(5, 80), 48);
}

TEST(TileMapOpenY, ClosedAboveLooksBelowWithinTheMap) {
    buildTileMap({"#", "#", "."});
    // y 40 is in row 1 with only the closed row 0 above, so the search turns down and finds row 2,
    // whose top is 48.
    EXPECT_EQ(T::findOpenY(5, 40), 48);
    buildTileMap({"#", "#", "#"});
    EXPECT_EQ(T::findOpenY(5, 40), 24);  // nothing free: the cell's top edge, nothing below read
}

// ---- map file

class MapFileTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        // loadMapFile now finds its files in the temporary directory, under map/ and named by the
        // bare id.
        platform::setResourceRoot(dir.path());
        std::filesystem::create_directories(dir.file("map"));
    }
    void write(int id, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir.file("map/" + std::to_string(id)), std::ios::binary);
        // The stream closes at the end of this method, so the bytes are on file before a test
        // loads them.
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(MapFileTest, ReadsWidthHeightAndCells) {
    // Width, height, then one byte per cell, row by row. The 255 shows that cells are read
    // unsigned; as a signed byte it would be -1.
    write(7, {3, 2, 1, 2, 3, 4, 5, 255});
    T::loadMapFile(7);
    EXPECT_EQ(T::width, 3);
    EXPECT_EQ(T::height, 2);
    EXPECT_EQ(T::tiles, (std::vector<uint16_t>{1, 2, 3, 4, 5, 255}));
    EXPECT_EQ(T::tileTypes, std::vector<int>(6, 0));
}

TEST_F(MapFileTest, ExtraBytesLeaveTrailingEmptyTiles) {
    write(8, {2, 1, 5, 6, 7, 8, 9});
    T::loadMapFile(8);
    // The grid is as long as the file less its two size bytes, 7 - 2 = 5, but only 2 * 1 cells are
    // read into it; the rest stay 0.
    EXPECT_EQ(T::tiles, (std::vector<uint16_t>{5, 6, 0, 0, 0}));
    EXPECT_EQ(T::tileTypes.size(), 5u);
}

TEST_F(MapFileTest, MissingOrShortFilesThrowAndKeepTheGrid) {
    write(1, {2, 2, 1, 1, 1, 1});
    T::loadMapFile(1);
    // A mark to tell whether the grid was replaced: a successful load would set the types back to
    // 0.
    T::tileTypes[0] = T::T_TOP;
    // Too short in three ways: one cell missing of four, no height, and nothing at all.
    write(2, {2, 2, 1, 1, 1});
    write(3, {9});
    write(4, {});
    EXPECT_THROW(T::loadMapFile(2), ReadFailure);
    EXPECT_THROW(T::loadMapFile(3), ReadFailure);
    EXPECT_THROW(T::loadMapFile(4), ReadFailure);
    EXPECT_THROW(T::loadMapFile(99), ReadFailure);
    EXPECT_EQ(T::width, 2);
    EXPECT_EQ(T::tiles.size(), 4u);
    // The mark is still there, so a file that fails part way has not overwritten the old grid.
    EXPECT_EQ(T::tileTypes[0], T::T_TOP);
}

TEST_F(MapFileTest, AnEmptyGridLoads) {
    // A width of 0 makes a grid of no cells whatever the height, and the file is complete with its
    // two size bytes.
    write(5, {0, 4});
    T::loadMapFile(5);
    EXPECT_EQ(T::width, 0);
    EXPECT_TRUE(T::tiles.empty());
    // This fixture doesn't set the flag, so the test does, before the load that might clear it.
    GameCanvas::isRunning = true;
    T::loadMap(1);
    EXPECT_TRUE(GameCanvas::isRunning);
    EXPECT_EQ(T::miniMap, nullptr);
}

}  // namespace
