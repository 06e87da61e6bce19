// What the tile pass and the water pass draw for each kind of cell.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Texture.h"
#include "support/RecordingRenderer.h"
#include "ui/ScaleGUI.h"
#include "world/TileMap.h"
#include "world/TileSetRules.h"

namespace {

using T = TileMap;
using Op = RecordingRenderer::Op;

// Recorded rectangles are in screen pixels, twice the logical ones: a cell of 24 is 48 wide.
constexpr int kZoom = 2;
constexpr int kTick = 5;  // fast waterfall frame 1, slow waterfall frame 2, water frame 1

// A picture of one cell (or frames of cells) at the test's zoom.
std::shared_ptr<Image> picture(int frames) {
    // Frames are stacked downwards, so four frames make a picture of 48 x 192 and frame k starts
    // at y = 48 x k.
    auto img = std::make_shared<Image>();
    img->texture = platform::Texture::create(24 * kZoom, 24 * kZoom * frames);
    img->w = 24 * kZoom;
    img->h = 24 * kZoom * frames;
    return img;
}

// Tile numbers, top row first; the types follow the tile set's rules as loading gives them.
void setGrid(int setId, const std::vector<std::vector<int>>& rows) {
    // The width is taken from the first row, so there must be at least one row and the rows must
    // be equally long.
    T::tileSetId = setId;
    T::height = static_cast<int>(rows.size());
    T::width = static_cast<int>(rows.front().size());
    T::pixelWidth = T::width * 24;
    T::pixelHeight = T::height * 24;
    T::tiles.clear();
    T::tileTypes.clear();
    const TileSetRules* rules = TileSetRules::forSet(setId);
    for (const auto& row : rows)
        for (int t : row) {
            // The size before the push is the number of the new cell. With width 3, cell 5 looks
            // at the type of cell 2; cells 0 to 2 have nothing above and use 0.
            const size_t i = T::tiles.size();
            const int above = i >= static_cast<size_t>(T::width) ? T::tileTypes[i - static_cast<size_t>(T::width)] : 0;
            T::tiles.push_back(static_cast<uint16_t>(t));
            // A cell's bits can depend on the type above it, so the grid has to be filled from the
            // top down. A set without rules gives 0.
            T::tileTypes.push_back(rules ? rules->cellBits(t, above) : 0);
        }
}

// The end column and row are exclusive: one cell (i, j) is the view from (i, j) to (i + 1, j + 1).
void viewCells(int x0, int y0, int x1, int y1) {
    GameScr::viewTileX0 = x0;
    GameScr::viewTileY0 = y0;
    GameScr::viewTileX1 = x1;
    GameScr::viewTileY1 = y1;
}

std::string rectText(int x, int y, int w, int h) {
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
}
std::string rectOf(const RecordingRenderer::Call& c) { return rectText(c.rect.x, c.rect.y, c.rect.w, c.rect.h); }

// The members are public because the free function expectCells calls tilePassAt on the fixture.
class TileMapPaint : public ::testing::Test {
public:
    void SetUp() override {
        mGraphics::zoomLevel = kZoom;
        mGraphics::setRenderer(&renderer);
        GameCanvas::gameTick = kTick;
        GameCanvas::lowGraphics = false;
        GameCanvas::isTouch = false;
        GameCanvas::isWidth240 = false;
        Main::isIpod = false;
        GameScr::cameraX = 0;
        // Half of this width is the h = 100 in the parallax numbers.
        GameScr::viewWidth = 200;
        ScaleGUI::screenWidth = 1024;
        // Maps 6 and 64 have rules of their own in the passes, so the default is a map that is
        // neither.
        T::mapID = 1;
        T::bottomFillTile = 0;
        T::tileImages.assign(T::kTileImageSlots, nullptr);
        // Every slot gets a texture of its own, so that its address identifies the slot. The name
        // carries the image index, which is the tile number less one: tile 2 is drawn as "tile 1".
        for (int n = 0; n < T::kTileImageSlots; ++n) {
            T::tileImages[static_cast<size_t>(n)] = picture(1);
            names[T::tileImages[static_cast<size_t>(n)]->texture.get()] = "tile " + std::to_string(n);
        }
        T::imgWaterfall = picture(4);
        T::imgWaterfallTop = picture(4);
        T::imgWater = picture(2);
        T::imgWater4 = picture(2);
        names[T::imgWaterfall->texture.get()] = "wtf";
        names[T::imgWaterfallTop->texture.get()] = "twtf";
        names[T::imgWater->texture.get()] = "wts";
        names[T::imgWater4->texture.get()] = "wts1";
    }
    // mGraphics holds a plain pointer to the renderer, which dies with the fixture, so it has to
    // be let go here.
    void TearDown() override { mGraphics::setRenderer(nullptr); }

    // Every picture drawn, as "<name> at x,y" (logical pixels), frames as "<name> <k> at x,y".
    std::vector<std::string> drawn() const {
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawTexture)) {
            auto it = names.find(c.texture);
            std::string name = it == names.end() ? "?" : it->second;
            // A texture taller than one cell has frames, and the source y tells which was used: 96
            // / 48 is frame 2.
            if (c.texH > 24 * kZoom) name += " " + std::to_string(c.src.y / (24 * kZoom));
            // The division uses kZoom and not the current zoom level, so these positions hold just
            // for tests that draw at zoom 2.
            out.push_back(name + " at " + std::to_string(c.rect.x / kZoom) + "," + std::to_string(c.rect.y / kZoom));
        }
        return out;
    }
    // The tile pass over one cell only.
    std::vector<std::string> tilePassAt(int i, int j) {
        // The view is global and stays on this cell afterwards; a test that paints a larger area
        // has to call viewCells itself.
        viewCells(i, j, i + 1, j + 1);
        renderer.clear();
        T::paintTiles(g);
        return drawn();
    }

    RecordingRenderer renderer{1024, 600};
    mGraphics g;
    // Textures are keyed by address and are not owned here; the images in TileMap's statics keep
    // them alive.
    std::map<const platform::Texture*, std::string> names;
};

struct CellCase {
    const char* what;
    int set;
    std::vector<std::vector<int>> rows;  // the probed cell is the bottom one of column 0
    int extraBits;                       // ORed into the probed cell's type
    std::vector<std::string> want;
};

// The probed cell is (0, bottom row); rows above it are what lies above.
void expectCells(TileMapPaint& t, const std::vector<CellCase>& cases) {
    for (const auto& c : cases) {
        setGrid(c.set, c.rows);
        const int j = T::height - 1;
        // The bits are added after setGrid, which rebuilds the types and would wipe them. Cell j x
        // width is column 0 of the bottom row.
        T::tileTypes[static_cast<size_t>(j * T::width)] |= c.extraBits;
        const int y = 24 * j;
        std::vector<std::string> want;
        for (const auto& w : c.want) {
            // "@y" stands for the probed cell's top edge, "@y1" for 1 px below it.
            std::string s = w;
            // "@y1" has to be looked for first, since "@y" matches it too: with the cell at y = 24
            // it would become "0,241" instead of "0,25".
            if (auto p = s.find("@y1"); p != std::string::npos) s.replace(p, 3, "0," + std::to_string(y + 1));
            else if (auto q = s.find("@y"); q != std::string::npos) s.replace(q, 2, "0," + std::to_string(y));
            want.push_back(s);
        }
        // Whole lists are compared, so the order and the number of draws count as well as the
        // pictures.
        EXPECT_EQ(t.tilePassAt(0, j), want) << c.what << " (tile set " << c.set << ")";
    }
}

// Water takes its picture from what lies above: a waterfall continues as a waterfall, a border
// gives image 21, also through one water cell in between, and anything else leaves tile 19 its own
// image 18.
TEST_F(TileMapPaint, TileSetOneCells) {
    expectCells(*this, {
        {"ground", 1, {{2}}, 0, {"tile 1 at @y"}},
        {"empty", 1, {{0}}, 0, {}},
        {"pressed ground, again 1 px lower", 1, {{0}, {2}}, T::T_FLAG512, {"tile 1 at @y", "tile 1 at @y1"}},
        {"drawn over the water instead", 1, {{32}}, 0, {}},
        {"waterfall, fast frame", 1, {{0}, {17}}, 0, {"wtf 1 at @y"}},
        {"water under a waterfall", 1, {{17}, {19}}, 0, {"wtf 1 at @y"}},
        {"deadly under a waterfall", 1, {{17}, {35}}, 0, {"wtf 1 at @y"}},
        {"water under a border", 1, {{4}, {19}}, 0, {"tile 21 at @y"}},
        {"deadly under a border", 1, {{36}, {35}}, 0, {"tile 21 at @y"}},
        {"water under water under a border", 1, {{4}, {19}, {19}}, 0, {"tile 21 at @y"}},
        {"open water", 1, {{0}, {19}}, 0, {"tile 18 at @y"}},
        {"water in the top row", 1, {{19}}, 0, {"tile 18 at @y"}},
    });
}

// In this set the waterfall tile itself runs on the slow frame and the water below it on the fast
// one. Border 109 gives image 110, its number plus one, but two cells up border 111 gives 111, the
// number itself. Tile 134 gets image 132 before any border is considered.
TEST_F(TileMapPaint, TileSetTwoCells) {
    expectCells(*this, {
        {"waterfall, slow frame", 2, {{17}}, 0, {"wtf 2 at @y"}},
        {"tile 134 with the image of tile 133", 2, {{0}, {134}}, 0, {"tile 132 at @y"}},
        {"tile 134 under a border too", 2, {{3}, {134}}, 0, {"tile 132 at @y"}},
        {"waterfall top", 2, {{18}}, 0, {"twtf 2 at @y"}},
        {"water under a waterfall, fast frame", 2, {{17}, {19}}, 0, {"wtf 1 at @y"}},
        {"water under a border below 40", 2, {{3}, {19}}, 0, {"tile 21 at @y"}},
        {"water under border 55", 2, {{55}, {19}}, 0, {"tile 54 at @y"}},
        {"water under a border from 40", 2, {{109}, {19}}, 0, {"tile 110 at @y"}},
        {"under water, border two up below 40", 2, {{3}, {19}, {19}}, 0, {"tile 21 at @y"}},
        {"under water, border 55 two up", 2, {{55}, {19}, {19}}, 0, {"tile 54 at @y"}},
        {"under water, border from 40 two up: its own index", 2, {{111}, {19}, {19}}, 0, {"tile 111 at @y"}},
        {"deadly under a border", 2, {{1}, {35}}, 0, {"tile 21 at @y"}},
        {"open water", 2, {{0}, {19}}, 0, {"tile 18 at @y"}},
        {"drawn over the water instead", 2, {{0}, {33}}, 0, {}},
    });
}

// Here the water repeats the image of the border above, 9 giving image 8. Border 45 is the
// exception with 43 instead of 44, at one and at two cells' distance.
TEST_F(TileMapPaint, TileSetThreeCells) {
    expectCells(*this, {
        {"waterfall, slow frame", 3, {{23}}, 0, {"wtf 2 at @y"}},
        {"waterfall top", 3, {{24}}, 0, {"twtf 2 at @y"}},
        {"water under a waterfall, fast frame", 3, {{23}, {25}}, 0, {"wtf 1 at @y"}},
        {"water under a border: the border's image", 3, {{9}, {25}}, 0, {"tile 8 at @y"}},
        {"water under border 45", 3, {{45}, {25}}, 0, {"tile 43 at @y"}},
        {"under water: the border two up", 3, {{12}, {25}, {25}}, 0, {"tile 11 at @y"}},
        {"under water, border 45 two up", 3, {{45}, {25}, {25}}, 0, {"tile 43 at @y"}},
        {"deadly under a border", 3, {{10}, {34}}, 0, {"tile 9 at @y"}},
        {"open water", 3, {{0}, {25}}, 0, {"tile 24 at @y"}},
        {"ground", 3, {{2}}, 0, {"tile 1 at @y"}},
    });
}

// Water in this set draws nothing by itself; what shows depends on the tile above. Under tile 5
// image 4 is drawn twice at the same place, and the pressed bit adds a third copy 1 px lower.
TEST_F(TileMapPaint, TileSetFourCells) {
    expectCells(*this, {
        {"water in the top row", 4, {{76}}, 0, {}},
        {"water under nothing", 4, {{0}, {76}}, 0, {}},
        {"water under grass", 4, {{13}, {77}}, 0, {}},
        {"water under 6", 4, {{6}, {76}}, 0, {"tile 7 at @y"}},
        {"water under 19", 4, {{19}, {76}}, 0, {"tile 17 at @y"}},
        {"water under 52", 4, {{52}, {76}}, 0, {"tile 56 at @y"}},
        {"water under 5 shows 5 twice", 4, {{5}, {76}}, 0, {"tile 4 at @y", "tile 4 at @y"}},
        {"pressed water under 5", 4, {{5}, {76}}, T::T_FLAG512, {"tile 4 at @y", "tile 4 at @y", "tile 4 at @y1"}},
        {"ground", 4, {{2}}, 0, {"tile 1 at @y"}},
    });
}

TEST_F(TileMapPaint, ParallaxMovesAtTwentyTwoTwentyFourthsAboutTheMiddle) {
    // h = 100; x = c + h + (22 x d) / 24 with d = i x 24 - c - h, rounded toward zero.
    struct Case {
        int camera, column, x;
    };
    const std::vector<Case> cases = {
        {0, 10, 228},   // d = 140: 3080 / 24 = 128
        {0, 1, 31},     // d = -76: -1672 / 24 = -69 (not -70)
        {60, 10, 233},  // d = 80: 1760 / 24 = 73
        {0, 4, 97},     // d = -4: -88 / 24 = -3
    };
    // The expected x is a map position with the camera still in it, as g is not translated here:
    // for camera 60 and column 10 it is 60 + 100 + 73 = 233.
    for (const auto& c : cases) {
        std::vector<std::vector<int>> rows(2, std::vector<int>(12, 0));
        // Tile 8 is a parallax tile of set 1. It stands in row 1, hence the y of 24, with an empty
        // cell above it.
        rows[1][static_cast<size_t>(c.column)] = 8;
        setGrid(1, rows);
        T::tileTypes[static_cast<size_t>(T::width + c.column)] |= T::T_FLAG512;  // no second copy for parallax
        GameScr::cameraX = c.camera;
        EXPECT_EQ(tilePassAt(c.column, 1), std::vector<std::string>{"tile 7 at " + std::to_string(c.x) + ",24"})
            << "camera " << c.camera << ", column " << c.column;
    }
}

// The order matters where pictures overlap: a pressed cell's lower copy reaches 1 px into the cell
// below, which is drawn after it.
TEST_F(TileMapPaint, ColumnsAreTheOuterLoop) {
    setGrid(1, {{2, 3}, {4, 5}});
    viewCells(0, 0, 2, 2);
    T::paintTiles(g);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"tile 1 at 0,0", "tile 3 at 0,24", "tile 2 at 24,0", "tile 4 at 24,24"}));
}

TEST_F(TileMapPaint, AnImageIndexPastTheSlotsThrowsAndAnEmptySlotDrawsNothing) {
    setGrid(4, {{200}, {76}});  // water under tile 200: image 199
    EXPECT_THROW(tilePassAt(0, 1), std::out_of_range);
    setGrid(1, {{2}});
    // Slot 1 is the image of tile 2. An image that failed to load leaves such a slot, so painting
    // has to pass over it.
    T::tileImages[1] = nullptr;
    EXPECT_TRUE(tilePassAt(0, 0).empty());
    setGrid(1, {{2}});
    // The pass does not cut the view to the grid. Row 1 of a grid with one cell is index 1, past
    // the end, so whoever sets the view has to keep it inside the map.
    viewCells(0, 0, 1, 2);  // a row below the grid
    EXPECT_THROW(T::paintTiles(g), std::out_of_range);
}

TEST_F(TileMapPaint, MapSixGetsBlackSideBarsWhenNarrowerThanTheScreen) {
    struct Case {
        int map, zoom, screen, mapColumns;
        bool bars;
    };
    // Three things must hold together: map 6, a zoom below 3, and a map width in logical pixels
    // below the screen width. At zoom 1, 19 columns are 456 < 480.
    const std::vector<Case> cases = {
        {6, 2, 1024, 20, true},   // 480 < 1024
        {6, 2, 1024, 43, false},  // 1032
        {6, 3, 1024, 20, false},
        {6, 1, 480, 19, true},
        {7, 2, 1024, 20, false},
    };
    for (const auto& c : cases) {
        mGraphics::zoomLevel = c.zoom;
        ScaleGUI::screenWidth = static_cast<float>(c.screen);
        T::mapID = static_cast<short>(c.map);
        // Two rows of empty cells: no tile is drawn, and the bars get the map's height of 48.
        setGrid(1, {std::vector<int>(static_cast<size_t>(c.mapColumns), 0), std::vector<int>(static_cast<size_t>(c.mapColumns), 0)});
        GameScr::cameraX = 12;
        viewCells(0, 0, 1, 1);
        renderer.clear();
        T::paintTiles(g);
        const auto fills = renderer.callsOf(Op::FillRect);
        if (!c.bars) {
            EXPECT_TRUE(fills.empty()) << "map " << c.map << " zoom " << c.zoom;
            continue;
        }
        ASSERT_EQ(fills.size(), 2u) << "map " << c.map << " zoom " << c.zoom;
        const int z = c.zoom;
        // The left bar starts at the camera, not at the map's edge: camera 12 at zoom 2 gives x =
        // 24 and a width of 160.
        EXPECT_EQ(rectOf(fills[0]), rectText(12 * z, 0, 80 * z, 48 * z));
        // The right bar starts one cell inside the map's right edge: for 20 columns at 480 - 24 =
        // 456, which is 912 at zoom 2.
        EXPECT_EQ(rectOf(fills[1]), rectText((c.mapColumns * 24 - 24) * z, 0, 50 * z, 48 * z));
        EXPECT_EQ(fills[0].color.r + fills[0].color.g + fills[0].color.b, 0);
    }
}

// ---- water pass

TEST_F(TileMapPaint, TheWaterPassDrawsWaterFramesAndTheTilesOverTheWater) {
    setGrid(1, {{0, 32, 0}, {19, 19, 0}});
    // The bits are set by hand, and the tile number is written after setGrid so that the rules do
    // not replace them. The cell then has both water and a tile over it.
    T::tileTypes[0] |= T::T_FLAG256 | T::T_FLAG64;  // a tile over water in one cell
    T::tiles[0] = 33;
    viewCells(0, 0, 3, 2);
    T::paintTiles(g);
    // The cells with tiles 32 and 33 are missing here: the tile pass leaves them to the water
    // pass.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"tile 18 at 0,24", "tile 18 at 24,24"}));
    renderer.clear();
    T::paintWater(g);
    // Within a cell the water frame comes first and the tile covers it; the cells again go down
    // each column.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"wts 1 at 0,0", "tile 32 at 0,0", "wts 1 at 0,24", "tile 31 at 24,0",
                                                  "wts 1 at 24,24"}));
    // Set 4 has a water picture of its own, imgWater4.
    setGrid(4, {{76}});
    viewCells(0, 0, 1, 1);
    renderer.clear();
    T::paintWater(g);
    EXPECT_EQ(drawn(), std::vector<std::string>{"wts1 1 at 0,0"});
}

TEST_F(TileMapPaint, NoWaterPassInLowGraphicsOnTheOldestDevicesOrAtZoomOne) {
    // Each round turns on exactly one of the three conditions, so each has to be enough by itself.
    // The touch layout, the width flag and the grid would otherwise allow water and the strip.
    for (int off = 0; off < 3; ++off) {
        GameCanvas::lowGraphics = off == 0;
        Main::isIpod = off == 1;
        mGraphics::zoomLevel = off == 2 ? 1 : kZoom;
        GameCanvas::isTouch = GameCanvas::isWidth240 = true;
        setGrid(1, {{32, 17}, {19, 17}});
        viewCells(0, 0, 2, 2);
        renderer.clear();
        T::paintWater(g);
        EXPECT_TRUE(renderer.calls().empty()) << off;
    }
}

TEST_F(TileMapPaint, TheStripBelowTheMapContinuesTheRowAboveTheLast) {
    // Columns at row height - 2: waterfall, ground, dirt (no bits), water, wall.
    setGrid(1, {{0, 0, 0, 0, 0}, {17, 2, 40, 19, 38}, {17, 40, 40, 19, 40}});
    // This is an image index, not a tile number. Ground and water columns show it in the strip;
    // the others continue with their own picture.
    T::bottomFillTile = 21;
    GameCanvas::isTouch = GameCanvas::isWidth240 = true;
    viewCells(0, 0, 5, 2);  // the last row is out of view: height - 2 is enough
    T::paintWater(g);
    std::vector<std::string> want = {"wts 1 at 72,24"};  // the water cell in view
    // The strip covers four cells per column, starting on the map's last row: row 2 of 3, so y =
    // 48, 72, 96 and 120.
    auto strip = [&](int column, const std::string& what) {
        for (int row = 2; row <= 5; ++row) want.push_back(what + " at " + std::to_string(24 * column) + "," + std::to_string(24 * row));
    };
    // The last row differs on purpose of the check: column 1 has 40 there and column 4 too, which
    // would give image 39, yet 21 and 37 are expected from the 2 and 38 one row higher.
    strip(0, "wtf 1");
    strip(1, "tile 21");
    strip(2, "tile 39");
    strip(3, "tile 21");
    strip(4, "tile 37");
    EXPECT_EQ(drawn(), want);
}

TEST_F(TileMapPaint, TheStripNeedsATouchLayoutOfWidth240AndTheBottomInView) {
    struct Case {
        bool touch, width240;
        int viewRows;
        bool strip;
    };
    // With three rows the view has to end at row 3 - 2 = 1 or later: an end of 1 gives the strip,
    // an end of 0 does not.
    const std::vector<Case> cases = {
        {true, true, 1, true}, {false, true, 2, false}, {true, false, 2, false}, {true, true, 0, false}};
    for (const auto& c : cases) {
        setGrid(1, {{0}, {40}, {40}});
        GameCanvas::isTouch = c.touch;
        GameCanvas::isWidth240 = c.width240;
        viewCells(0, 0, 1, c.viewRows);
        renderer.clear();
        T::paintWater(g);
        // One column makes four draws, all of them strip cells, since the grid has no water.
        EXPECT_EQ(drawn().size(), c.strip ? 4u : 0u) << c.touch << c.width240 << c.viewRows;
    }
}

TEST_F(TileMapPaint, OnMapSixtyFourTheStripFillsWithImage115AndANegativeFillDrawsNothing) {
    setGrid(1, {{0}, {2}, {40}});
    GameCanvas::isTouch = GameCanvas::isWidth240 = true;
    viewCells(0, 0, 1, 3);
    // The column has ground in row 1, so it asks for the fill image; a negative index draws
    // nothing there.
    T::bottomFillTile = -1;
    T::paintWater(g);
    EXPECT_TRUE(drawn().empty());
    T::mapID = 64;
    T::paintWater(g);
    // Painting on map 64 writes the static itself, so the value stays after the pass. 115 is used
    // directly as the image index, without subtracting one.
    EXPECT_EQ(T::bottomFillTile, 115);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"tile 115 at 0,48", "tile 115 at 0,72", "tile 115 at 0,96", "tile 115 at 0,120"}));
}

}  // namespace
