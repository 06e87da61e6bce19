// Map files and the pictures of the tile sets.
//
// "map/<id>" only for the maps the client's own resources need: width, height, one tile number a
// cell. Every other map's tiles come from the server when the map is entered. Maps 251..254 are
// hand-made test maps of tile sets 1..4 (kTestMap below), the maps of the test server: water under
// a border, a waterfall column, parallax tiles, pressable tiles, walls, a ceiling, deadly cells, a
// bottom-fill tile and, at cell (9, 7), an empty cell meant to be locked. A set shows the features
// its tiles have: set 3 has no parallax tile, set 4 no border, waterfall, ceiling or deadly tile.
// Map 250 is the map of the screenshots (kScreenshotRows).
//
// For zoom 1 and 2, "t/tile<set>/<k>" for every tile number 1..150 of every set, as a map from the
// server may use any of them, numbered from 0 at zoom 1 (k = tile - 1) and from 1 at zoom 2
// (k = tile); the minimap tiles "t/mini<set>/1..n" of (2 x zoom)^2 pixels (n = 120, 141, 143,
// 103); "black", the block of empty minimap cells. Every picture is drawn from what its tile means
// in its set, so ground, walls, water and grass look apart. A tile number above 150 has no image
// slot: such a map is refused.
//
// The animation pictures, frames of 24 x 24 stacked downward: "t/wtf" (waterfall) and "t/twtf"
// (its top), four frames each, "t/wts" (water of sets 1 to 3) and "t/wts1" (set 4), two frames
// each; and "hd/mapborder", the frame round the minimap of the touch layout.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AssetGen.h"
#include "world/TileSetRules.h"

namespace {

constexpr int kMaxTileNumber = 150;      // the client's tile-image slots
constexpr int kFirstTestMap = 251;       // 251..254: tile sets 1..4
constexpr std::array<int, 4> kMiniTileCount = {120, 141, 143, 103};

// The tile of each feature in one tile set; 0 where the set has none.
struct Vocabulary {
    int ground, dirt, platform, wallLeft, wallRight, border, water, waterfall, parallax, pressable, deadly,
        ceiling, solid, fill, waterfallTop, overWater;
};
// wallLeft has the wall on its left side (bit 4), wallRight on its right side (bit 8).
constexpr std::array<Vocabulary, 4> kVocabulary = {{
    {2, 40, 1, 38, 39, 4, 19, 17, 8, 7, 35, 0, 0, 22, 0, 32},
    {2, 40, 1, 38, 39, 3, 19, 17, 8, 7, 35, 61, 0, 103, 18, 32},
    {2, 40, 1, 15, 16, 9, 25, 23, 0, 17, 34, 68, 82, 12, 24, 26},
    {2, 40, 1, 11, 12, 0, 76, 0, 0, 13, 0, 0, 0, 0, 0, 0},
}};

int tileOf(const Vocabulary& v, char c) {
    switch (c) {
        case '#': return v.ground;
        case 'd': return v.dirt;
        case '-': return v.platform;
        case '[': return v.wallLeft;
        case ']': return v.wallRight;
        case '=': return v.border;
        case '~': return v.water;
        case '|': return v.waterfall;
        case 'p': return v.parallax;
        case ',': return v.pressable;
        case 'x': return v.deadly;
        case '^': return v.ceiling;
        case 'o': return v.solid;
        case 'b': return v.fill;
        case 't': return v.waterfallTop;
        case 'u': return v.overWater;
        default: return 0;  // '.', and 'L': the empty cell meant to be locked
    }
}

// The test map, top row first, in the characters of tileOf.
const std::vector<std::string> kTestMap = {
    "..............................",
    "..pppp..........pppp..........",
    "..........................|...",
    "......---.................|...",
    "..........................|...",
    "..............^^^^.....o..|...",
    "].........................|..[",
    "]........L.......,,,,.....|..[",
    "]......#####...######.....|..[",
    "].........................|..[",
    "]......xx.........====....|..[",
    "##################~~~~###~~~##",
    "dddddddddddddddddd~~~~ddd~~~dd",
    "dddddbdddddddddddddddddddddddd",
};

// The map of the screenshots, drawn with tile set 2 and the camera at its top-left corner: it fits
// a desktop screen but for the strip below its bottom edge. A pool partly under a border, a
// waterfall with its top falling into it, another running off the bottom edge, parallax clouds,
// grass to press, a tile over the water and a fill tile in the last row.
constexpr int kScreenshotMap = 250;
constexpr int kScreenshotSet = 2;
const std::vector<std::string> kScreenshotRows = {
    "....................",
    "..ppp.........ppp...",
    "...........t.....t..",
    "......---..|.....|..",
    "...........|.....|..",
    "]..........|.....|.[",
    "]..####,,,,|.....|.[",
    "]..........|.....|.[",
    "].......===|.u...|.[",
    "####~~~~~~~~~~###|##",
    "dbdd~~~~~~~~~~ddd|dd",
};

struct MapFile {
    int width = 0, height = 0;
    std::vector<int> cells;
    int& at(int x, int y) { return cells[static_cast<size_t>(y * width + x)]; }
};

MapFile fromRows(const std::vector<std::string>& rows, const Vocabulary& v) {
    MapFile m;
    m.width = static_cast<int>(rows.front().size());
    m.height = static_cast<int>(rows.size());
    for (const auto& row : rows)
        for (char c : row) m.cells.push_back(tileOf(v, c));
    return m;
}

bool writeMap(AssetContext& ctx, int id, const MapFile& m) {
    if (m.width < 1 || m.width > 255 || m.height < 1 || m.height > 255 ||
        m.cells.size() != static_cast<size_t>(m.width * m.height)) {
        ctx.fail("map " + std::to_string(id) + ": bad size");
        return false;
    }
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(m.width), static_cast<uint8_t>(m.height)};
    for (int t : m.cells) {
        if (t < 0 || t > kMaxTileNumber) {
            ctx.fail("map " + std::to_string(id) + ": tile " + std::to_string(t) + " has no image slot");
            return false;
        }
        bytes.push_back(static_cast<uint8_t>(t));
    }
    return ctx.writeBytes("map/" + std::to_string(id), bytes);
}

// ---- pictures

enum class Look { Dirt, Ground, Wall, Water, Waterfall, Parallax, Grass, Deadly, Ceiling, Border, OverWater, Solid };

Look lookOf(int set, int tile) {
    const TileSetRules* r = TileSetRules::forSet(set);
    const int bits = r ? r->bitsOf(tile) : 0;
    if ((r && r->isWater(tile)) || (bits & 64)) return Look::Water;
    if (bits & 32) return Look::Waterfall;
    if (bits & 2048) return Look::Deadly;
    if (bits & 1024) return Look::Grass;
    if (bits & 8192) return Look::Ceiling;
    if (bits & (4 | 8)) return Look::Wall;
    if (bits & 16384) return Look::Solid;
    if (bits & 2) return Look::Ground;
    if (bits & 16) return Look::Parallax;
    if (bits & 256) return Look::OverWater;
    if (bits & 4096) return Look::Border;
    return Look::Dirt;
}

// The main colour of a look, also its minimap colour.
uint32_t colourOf(Look look) {
    switch (look) {
        case Look::Dirt: return 0xFF6B4A2B;
        case Look::Ground: return 0xFF8A6238;
        case Look::Wall: return 0xFF7C7C84;
        case Look::Water: return 0xFF2F6FD0;
        case Look::Waterfall: return 0xFF8CC8F0;
        case Look::Parallax: return 0xFF6F8FA8;
        case Look::Grass: return 0xFF4FB040;
        case Look::Deadly: return 0xFFB02020;
        case Look::Ceiling: return 0xFF4A4A56;
        case Look::Border: return 0xFF5A3A1E;
        case Look::OverWater: return 0xFFA07840;
        case Look::Solid: return 0xFF9C9CA8;
    }
    return 0xFF000000;
}

// One 24 x 24 tile, drawn at zoom z.
AssetCanvas tilePicture(int set, int tile, int z) {
    const int s = 24 * z;
    const Look look = lookOf(set, tile);
    const uint32_t c = colourOf(look);
    AssetCanvas pic(s, s);
    auto px = [z](int v) { return v * z; };
    switch (look) {
        case Look::Water:
            pic.fillRect(0, 0, s, s, 0xD02F6FD0);
            for (int x = 0; x < 24; x += 6) pic.fillRect(px(x), px(2), px(3), z, 0xFFCFE8FF);
            break;
        case Look::Waterfall:
            pic.fillRect(0, 0, s, s, 0xC05FA8E0);
            for (int x = 2; x < 24; x += 5) pic.fillRect(px(x), 0, z, s, 0xFFE8F6FF);
            break;
        case Look::Parallax:
            pic.fillRect(0, px(8), s, s - px(8), 0x806F8FA8);
            pic.disc(px(12), px(14), px(8), 0x806F8FA8);
            break;
        case Look::Grass:
            pic.fillRect(0, px(6), s, s - px(6), colourOf(Look::Ground));
            for (int x = 1; x < 24; x += 4) pic.fillRect(px(x), 0, px(2), px(8), c);
            break;
        case Look::Deadly:
            pic.fillRect(0, px(16), s, px(8), 0xFF3A3A3A);
            for (int x = 0; x < 24; x += 6)
                for (int row = 0; row < 16; ++row) pic.fillRect(px(x + row * 3 / 16), px(row), px(6 - row * 6 / 16), z, c);
            break;
        case Look::Ceiling:
            pic.fillRect(0, 0, s, s, c);
            for (int x = 0; x < 24; x += 4) pic.fillRect(px(x), px(20), px(2), px(4), 0xFF202028);
            break;
        case Look::Wall: {
            pic.fillRect(0, 0, s, s, c);
            for (int y = 0; y < 24; y += 6) pic.fillRect(0, px(y), s, z, 0xFF55555C);
            const TileSetRules* r = TileSetRules::forSet(set);
            const int bits = r ? r->bitsOf(tile) : 0;
            if (bits & 4) pic.fillRect(0, 0, px(3), s, 0xFF303036);
            if (bits & 8) pic.fillRect(s - px(3), 0, px(3), s, 0xFF303036);
            if (bits & 2) pic.fillRect(0, 0, s, px(3), colourOf(Look::Grass));
            break;
        }
        case Look::Ground:
            pic.fillRect(0, 0, s, s, c);
            pic.fillRect(0, 0, s, px(4), colourOf(Look::Grass));
            break;
        case Look::Border:
            pic.fillRect(0, 0, s, s, c);
            pic.fillRect(0, s - px(3), s, px(3), 0xFF2A1A0C);
            break;
        case Look::OverWater:
            pic.fillRect(0, px(8), s, px(6), c);
            break;
        case Look::Solid:
            pic.fillRect(0, 0, s, s, c);
            pic.rect(0, 0, s, s, 0xFF50505A);
            break;
        case Look::Dirt:
            pic.fillRect(0, 0, s, s, c);
            for (int k = 0; k < 6; ++k) pic.fillRect(px((tile * 7 + k * 11) % 22), px((tile * 5 + k * 13) % 22), px(2), px(2), 0xFF4E3420);
            break;
    }
    return pic;
}

// ---- animation pictures

constexpr int kCell = 24;

// A waterfall of four frames: pale streaks falling 6 px a frame, wrapping round the cell. The
// top piece has a lip of still water over its upper third and the fall below it.
AssetCanvas waterfallFrames(int z, bool top) {
    AssetCanvas pic(kCell * z, 4 * kCell * z);
    for (int k = 0; k < 4; ++k) {
        const int y0 = k * kCell;
        const int fallTop = top ? 8 : 0;
        if (top) {
            pic.fillRect(0, y0 * z, kCell * z, fallTop * z, 0xD02F6FD0);
            pic.fillRect(0, (y0 + 1) * z, kCell * z, z, 0xFFCFE8FF);
        }
        pic.fillRect(0, (y0 + fallTop) * z, kCell * z, (kCell - fallTop) * z, 0xC05FA8E0);
        for (int x = 1; x < kCell; x += 5)
            for (int dash = 0; dash < kCell; dash += 12) {
                const int y = (dash + 6 * k + x) % kCell;  // each streak starts a little lower
                for (int d = 0; d < 6; ++d) {
                    const int yy = (y + d) % kCell;
                    if (yy >= fallTop) pic.fillRect(x * z, (y0 + yy) * z, z, z, 0xFFE8F6FF);
                }
            }
    }
    return pic;
}

// Water of two frames: a translucent body with wave crests that shift 3 px between frames.
AssetCanvas waterFrames(int z, uint32_t body, uint32_t crest) {
    AssetCanvas pic(kCell * z, 2 * kCell * z);
    for (int k = 0; k < 2; ++k) {
        const int y0 = k * kCell;
        pic.fillRect(0, y0 * z, kCell * z, kCell * z, body);
        for (int x = 3 * k; x < kCell; x += 6) pic.fillRect(x * z, (y0 + 1) * z, 3 * z, z, crest);
        for (int x = (3 * k + 3) % 6; x < kCell; x += 8) pic.fillRect(x * z, (y0 + 12) * z, 2 * z, z, crest);
    }
    return pic;
}

// The frame round the minimap of the touch layout: (miniW + 2) x miniH of the wide touch view
// (60 x 42), a wooden ring with an open middle.
AssetCanvas mapBorder(int z) {
    constexpr int w = 62, h = 42;
    AssetCanvas pic(w * z, h * z);
    pic.rect(0, 0, w * z, h * z, 0xFF2A1A06);
    for (int i = 1; i < 3; ++i) pic.rect(i * z, i * z, (w - 2 * i) * z, (h - 2 * i) * z, 0xFFB08850);
    for (int i = 0; i < z; ++i) pic.rect(3 * z + i, 3 * z + i, (w - 6) * z - 2 * i, (h - 6) * z - 2 * i, 0xFF2A1A06);
    // Corner studs.
    for (int cx : {3, w - 4})
        for (int cy : {3, h - 4}) pic.disc(cx * z, cy * z, 2 * z, 0xFFE0C070);
    return pic;
}

}  // namespace

static AssetRegistrar tileMaps("tile-maps", [](AssetContext& ctx) {
    // Only the maps below are packaged: a map left by an older build would stand in for the
    // server's.
    std::error_code ignored;
    std::filesystem::remove_all(ctx.outPath("map"), ignored);
    MapFile screenshot = fromRows(kScreenshotRows, kVocabulary[kScreenshotSet - 1]);
    // Water under a border is drawn with the image of tile 22, loaded only when the map has one;
    // the fill tile after it in the row still sets the strip's fill.
    screenshot.at(0, screenshot.height - 1) = 22;
    writeMap(ctx, kScreenshotMap, screenshot);
    for (int k = 0; k < 4; ++k)
        writeMap(ctx, kFirstTestMap + k, fromRows(kTestMap, kVocabulary[static_cast<size_t>(k)]));
    AssetContext::forEachZoom({1, 2}, [&](int z) {
        for (int set = 1; set <= 4; ++set) {
            for (int t = 1; t <= kMaxTileNumber; ++t) {
                const int k = z == 1 ? t - 1 : t;
                ctx.saveImage(z, "t/tile" + std::to_string(set) + "/" + std::to_string(k), *tilePicture(set, t, z).texture());
            }
            const int b = 2 * z;
            for (int k = 1; k <= kMiniTileCount[static_cast<size_t>(set - 1)]; ++k) {
                AssetCanvas mini(b, b, colourOf(lookOf(set, k)));
                ctx.saveImage(z, "t/mini" + std::to_string(set) + "/" + std::to_string(k), *mini.texture());
            }
        }
        ctx.saveImage(z, "black", *AssetCanvas(2 * z, 2 * z, 0xFF000000).texture());
        ctx.saveImage(z, "t/wtf", *waterfallFrames(z, false).texture());
        ctx.saveImage(z, "t/twtf", *waterfallFrames(z, true).texture());
        ctx.saveImage(z, "t/wts", *waterFrames(z, 0x902F6FD0, 0xC0CFE8FF).texture());
        ctx.saveImage(z, "t/wts1", *waterFrames(z, 0x90308C7C, 0xC0C8F0E0).texture());
        ctx.saveImage(z, "hd/mapborder", *mapBorder(z).texture());
    });
});
