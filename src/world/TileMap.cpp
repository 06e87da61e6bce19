/*
 * Loads a map's grid of tile numbers and derives from it the type bits, tile images, minimap and
 * waterfall positions, then answers cell and pixel queries on the result. loadMapFile must come
 * first: it sets the grid and its size and zeroes the types, and loadMap then fills the types in.
 * Tile numbers start at 1, with 0 for no tile, so tile n uses image slot n - 1. Cells lie row by
 * row, and lookups through checked throw for an index outside their table.
 */
#include "world/TileMap.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/Res.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/DataInputStream.h"
#include "platform/Log.h"
#include "world/AnimateEffect.h"
#include "world/Effect2.h"
#include "world/TileSetRules.h"

namespace {

constexpr int kMaxSlots = TileMap::kTileImageSlots;

// The entry at index, or std::out_of_range.
template <typename V>
auto& checked(V& v, int index, const char* what) {
    if (index < 0 || static_cast<size_t>(index) >= v.size())
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index));
    return v[static_cast<size_t>(index)];
}

// The square of side b at the top-left of img's pixels; empty without an image.
std::vector<uint32_t> topLeftBlock(const std::shared_ptr<Image>& img, int b) {
    if (!img || !img->texture || b <= 0) return {};
    std::vector<uint32_t> block(static_cast<size_t>(b) * static_cast<size_t>(b));
    for (int y = 0; y < b; ++y)
        for (int x = 0; x < b; ++x) block[static_cast<size_t>(y * b + x)] = img->texture->pixel(x, y);
    return block;
}

}  // namespace

void TileMap::loadMapFile(short mapId) {
    auto in = DataInputStream::openResource(Main::res + "/map/" + std::to_string(mapId));
    // Single-byte reads past the end give 0, so a short file is found by its byte count.
    const int total = in->available();
    if (total < 2) throw ReadFailure("map " + std::to_string(mapId) + ": no header");
    const int w = in->read();
    const int h = in->read();
    const int cells = in->available();
    // These checks come before anything is stored, so a file that is too short leaves the previous
    // map's grid and size as they were.
    if (cells < w * h) throw ReadFailure("map " + std::to_string(mapId) + ": fewer cells than " + std::to_string(w) + " x " + std::to_string(h));
    std::vector<uint16_t> grid(static_cast<size_t>(cells), 0);
    for (int i = 0; i < w * h; ++i) grid[static_cast<size_t>(i)] = static_cast<uint16_t>(in->read());
    // Published whole: a reader sees the old grid or the new one with its types all zero.
    tiles = std::move(grid);
    // One type for each grid entry, so an index valid for tiles is also valid for tileTypes.
    tileTypes.assign(tiles.size(), 0);
    width = w;
    height = h;
}

void TileMap::loadMap(int setId) {
    // Lets warnOffGrid write one warning again for the newly loaded map.
    offGridWarned = false;
    try {
        tileImageCount = 0;
        freeTileImages();
        pixelWidth = width * size;
        pixelHeight = height * size;
        const int cells = width * height;
        // The order of the cells matters: the rules read the type of the cell above, which is
        // complete only because its row came earlier. The locked bit is set before the rules run,
        // so the cell below sees it as well.
        for (int i = 0; i < cells; ++i) {
            if (isLockedCell(i)) typeAt(i) |= T_TOP;
            const int tile = checked(tiles, i, "tile");
            loadTileImage(tile - 1);
            applyTileSetRules(i, tile, setId);
        }
        if (miniMap) miniMap = nullptr;  // its texture goes with its last owner
        buildMiniMap(setId);
        if (GameScr::showsAmbientEffects()) addAmbientEffects();
        // Needs the finished type bits, so it comes after the cell loop.
        collectWaterfalls();
    } catch (const std::exception& e) {
        Out::log("Error Load Map>>>>>>>>>>>>>>>>>>>>>.");
        platform::logError(std::string("loadMap: ") + e.what());
        GameMidlet::exitApp();
    }
}

void TileMap::warnOffGrid(const std::string& who, int px, int py) {
    if (offGridWarned) return;
    offGridWarned = true;
    platform::logWarning("map " + std::to_string(mapID) + " (" + std::to_string(width) + " x " +
                         std::to_string(height) + " cells): " + who + " at (" + std::to_string(px) + ", " +
                         std::to_string(py) + ") stands off the grid; its cells are not read");
}

void TileMap::applyTileSetRules(int index, int tile, int setId) {
    const TileSetRules* rules = TileSetRules::forSet(setId);
    if (!rules) return;
    // The top row has no cell above and passes 0. With a width of 30, cell 29 gets 0 and cell 30
    // gets the type of cell 0.
    const int above = index >= width ? checked(tileTypes, index - width, "tile type") : 0;
    typeAt(index) |= rules->cellBits(tile, above);
    // Each match overwrites the last, so the final matching cell of the map decides.
    if (auto fill = rules->bottomFillOf(tile)) bottomFillTile = *fill;
}

bool TileMap::isGrassMap(int id) {
    return id <= 4 || (id >= 16 && id <= 18) || id == 22 || (id >= 24 && id <= 27) || id == 33 || id == 34 ||
           id == 38 || id == 57 || id == 58 || id == 60 || id == 68 || (id >= 70 && id <= 75) || id == 81;
}

bool TileMap::isSnowMap(int id) {
    return (id >= 39 && id <= 44) || (id >= 46 && id <= 48) || id == 56 || (id >= 62 && id <= 65);
}

void TileMap::addAmbientEffects() {
    // The grass and snow lists share no id, so a map gets at most one of the two effects.
    if (isGrassMap(mapID)) Effect2::ambientEffectList.add(std::make_shared<AnimateEffect>(1, true, 10, 200));
    if (isSnowMap(mapID))
        Effect2::ambientEffectList.add(std::make_shared<AnimateEffect>(3, true, Res::randomRange(150, 200), 200));
}

void TileMap::loadTileImage(int index) {
    // Tile 0 arrives as -1 and has no image.
    if (index < 0) return;
    auto& slot = checked(tileImages, index, "tile image");
    // A tile used by many cells is loaded once.
    if (slot) return;
    // The files are numbered from 0 at zoom level 1 and from 1 at the other levels: tile 5, index
    // 4, is file 4 or file 5.
    const int k = mGraphics::zoomLevel == 1 ? index : index + 1;
    slot = GameCanvas::loadImage("/t/tile" + std::to_string(tileSetId) + "/" + std::to_string(k));
    ++tileImageCount;
}

bool TileMap::isLockedCell(int index) {
    // The size test spares building a string key for every cell of a map without locked cells.
    return lockedCells.size() > 0 && lockedCells.containsKey(std::to_string(index));
}

// Returns a reference, so callers can set and clear bits in place.
int& TileMap::typeAt(int index) { return checked(tileTypes, index, "tile type"); }

const std::shared_ptr<Image>& TileMap::tileImageSlot(int index) { return checked(tileImages, index, "tile image"); }

// Only the combined index is checked, so tx must lie within the row: with a width of 30, (30, 0)
// reads the first cell of row 1.
int TileMap::tileAt(int tx, int ty) { return checked(tiles, tx + ty * width, "tile"); }

int TileMap::tileTypeAt(int tx, int ty) { return typeAt(tx + ty * width); }

int TileMap::tileTypeAtPixel(int px, int py) { return typeAt(cellOfPixel(px, py)); }

// True only when all the given bits are set, not just one of them.
bool TileMap::tileTypeAt(int px, int py, int bits) { return (typeAt(cellOfPixel(px, py)) & bits) == bits; }

void TileMap::setTileTypeBits(int px, int py, int bits) { typeAt(cellOfPixel(px, py)) |= bits; }

void TileMap::clearTileTypeBits(int px, int py, int bits) { typeAt(cellOfPixel(px, py)) &= ~bits; }

// Looks for a T_TOP cell, first at x itself, then in five rows going down from y0. Within a row
// the columns run from left to right, so the leftmost match wins, not the nearest: for x = 100 the
// order is 52, 76, 100, 124, 148. On failure out is left untouched.
bool TileMap::findStandPoint(int x, int y, std::array<int, 2>& out) {
    const int y0 = tileYofPixel(y);
    if (tileTypeAt(x, y0, T_TOP)) {
        out = {x, y0};
        return true;
    }
    static constexpr int kSteps[] = {-48, -24, 0, 24, 48};
    for (int i = 0; i < 5; ++i)
        for (int dx : kSteps) {
            const int c = x + dx, d = y0 + 24 * i;
            // The bounds are tested first, so that the type is not read beyond the right or bottom
            // edge.
            if (c > 24 && d < pixelHeight && c < pixelWidth - 24 && tileTypeAt(c, d, T_TOP)) {
                out = {c, d};
                return true;
            }
        }
    return false;
}

int TileMap::findOpenY(int x, int y) {
    constexpr int kSolid = T_TOP | T_FLAG16384;
    // Open means that neither bit is set.
    auto open = [&](int py) { return (tileTypeAtPixel(x, py) & kSolid) == 0; };
    if (open(y - 16)) return y;
    const int r = size * (y / size);
    // Upward, the result is the edge just below the open cell. With a size of 24 and y = 100, r is
    // 96; if the cell at 72 is solid and the one at 48 is open, the result is 72. The bound on a
    // stops the search before it leaves the grid at the top.
    for (int k = 0; k <= 8; ++k) {
        const int a = r - 24 * (k + 1);
        if (a >= 1 && open(a)) return r - 24 * k;
    }
    // Downward, the result is the top of the open cell itself. When neither search finds one, r is
    // returned.
    for (int k = 0; k <= 3; ++k) {
        const int a = r + 24 * (k + 1);
        // The bound first: a cell below the grid is never read.
        if (a < pixelHeight && open(a)) return a;
    }
    return r;
}

void TileMap::collectWaterfalls() {
    // Starts from an empty list, so the previous map's positions do not remain.
    waterfalls = MyVector<PosWater>();
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            const int t = typeAt(i + j * width);
            if ((t & T_FLAG32) && !(t & T_FLAG256)) waterfalls.add(PosWater(i * size, j * size));
        }
}

void TileMap::loadMiniTiles(int setId) {
    if (setId < 1 || setId > static_cast<int>(miniTileCount.size())) return;
    auto& blocks = miniTilePixels[static_cast<size_t>(setId - 1)];
    // The blocks of a set are loaded once and kept for later maps.
    if (!blocks.empty()) return;
    const int count = miniTileCount[static_cast<size_t>(setId - 1)];
    const int b = miniCellSize * mGraphics::zoomLevel;
    blocks.reserve(static_cast<size_t>(count));
    for (int k = 1; k <= count; ++k) {
        auto img = GameCanvas::loadImage("/t/mini" + std::to_string(setId) + "/" + std::to_string(k));
        // A failed load still adds an empty block, so that tile n stays at entry n - 1.
        blocks.push_back(topLeftBlock(img, b));
    }
}

void TileMap::buildMiniMap(int setId) {
    loadMiniTiles(setId);
    const int b = miniCellSize * mGraphics::zoomLevel;
    auto img = Image::createImage(width * b, height * b);
    if (!img) return;  // an empty map has no picture
    const bool knownSet = setId >= 1 && setId <= static_cast<int>(miniTileCount.size());
    // An unknown set counts as 0 tiles, so the null blocks pointer is never followed and each cell
    // takes the black block.
    const int count = knownSet ? miniTileCount[static_cast<size_t>(setId - 1)] : 0;
    const auto* blocks = knownSet ? &miniTilePixels[static_cast<size_t>(setId - 1)] : nullptr;
    const int pw = width * b;
    // Starts at 0, which is what a skipped cell keeps.
    std::vector<uint32_t> pixels(static_cast<size_t>(pw) * static_cast<size_t>(height * b), 0);
    const size_t side = static_cast<size_t>(b) * static_cast<size_t>(b);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const int t = checked(tiles, i + j * width, "tile");
            // Black stands for tile 0 and for numbers above the set's count. It is drawn only if
            // loadBlackPixels has already run and its block has the same side as a minimap cell.
            // As for the target position, with b = 4 and a width of 10, pw is 40 and cell (2, 1)
            // starts at pixel (1 * 4 + 0) * 40 + 2 * 4 = 168.
            const std::vector<uint32_t>* block = &blackPixels;
            if (t != 0 && t <= count) block = &(*blocks)[static_cast<size_t>(t - 1)];
            if (block->size() != side) continue;  // a tile that failed to load draws nothing
            // Row 0 of the map is the top of the picture.
            for (int y = 0; y < b; ++y)
                std::copy_n(block->begin() + y * b, b, pixels.begin() + static_cast<ptrdiff_t>((j * b + y) * pw + i * b));
        }
    img->texture->setPixels(std::move(pixels));
    miniMap = std::move(img);
}

void TileMap::loadBlackPixels() {
    auto img = GameCanvas::loadImage("/black");
    blackPixels = topLeftBlock(img, blackBlockSize * mGraphics::zoomLevel);
}

void TileMap::freeTileImages() {
    // The first call only creates the empty slots; later calls keep their number and drop the
    // images, along with the texture cache.
    if (tileImages.empty()) {
        tileImages.assign(kMaxSlots, nullptr);
        return;
    }
    mGraphics::textureCache.clear();
    std::fill(tileImages.begin(), tileImages.end(), nullptr);
}
