#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "framework/MyVector.h"
#include "framework/Types.h"
#include "framework/mHashtable.h"
#include "platform/Threads.h"

class Image;
class Waypoint;
class mGraphics;

// The map the own character is in: identity, the grid of tiles from its map file, the type bits
// of every cell, the tile images of its tile set and its minimap. All static: there is one map.
//
// Every index into the grid and the tile-image slots is checked: a cell or slot outside them
// throws std::out_of_range, which the caller's handler catches. Readers on other threads hold
// the world lock, as the map is replaced only by the main thread under it.
class TileMap {
public:
    // ---- identity of the current map
    static inline short mapID = 0;     // 0..255
    static inline std::string mapName;  // shown on entry
    static inline std::optional<std::string> mapTitle;  // optional title carried by the map contents
    static inline sbyte zoneID = 0;
    static inline sbyte bgID = 0;      // background type of the current map
    static inline int tileSetId = 0;   // 1..4
    static inline sbyte mapType = 0;   // one of MAP_TYPE0..MAP_TYPE3
    static constexpr sbyte MAP_TYPE0 = 0;
    static constexpr sbyte MAP_TYPE1 = 1;
    static constexpr sbyte MAP_TYPE2 = 2;
    static constexpr sbyte MAP_TYPE3 = 3;
    static inline std::vector<std::string> mapNames;  // every map's name by id
    // Map object pictures by the object id in decimal.
    static inline mHashtable<std::string, std::shared_ptr<Image>> mapObjectImages;
    // The map whose music was last set up.
    static inline short lastMusicMapId = 0;

    // ---- grid
    static inline sbyte size = 24;  // cell side in pixels
    static inline int width = 0, height = 0;             // in cells, from the map file
    static inline int pixelWidth = 0, pixelHeight = 0;   // set by loadMap
    // Tile numbers, row-major (cell (tx, ty) is tx + ty * width): 0 empty, n drawn with image n - 1.
    static inline std::vector<uint16_t> tiles;
    // The OR of each cell's type bits, indexed as tiles.
    static inline std::vector<int> tileTypes;
    // Locked cells: the decimal cell index -> "location"; each gets T_TOP.
    static inline mHashtable<std::string, std::string> lockedCells;
    static inline MyVector<std::shared_ptr<Waypoint>> waypoints;  // the current map's exits
    static constexpr int kTileImageSlots = 150;
    // The loaded tile images of the current set by image index (150 slots once created).
    static inline std::vector<std::shared_ptr<Image>> tileImages;
    static inline int tileImageCount = 0;  // images loaded since the last loadMap
    // The image index that extends the bottom row below the map.
    static inline int bottomFillTile = 0;

    // Top-left pixel of one waterfall cell.
    class PosWater {
    public:
        int x = -1, y = -1;
        PosWater() = default;
        PosWater(int x, int y) : x(x), y(y) {}
    };
    static inline MyVector<PosWater> waterfalls;  // cells with bit 32 and without bit 256

    // ---- type bits
    static constexpr int T_EMPTY = 0;
    static constexpr int T_TOP = 2;    // a surface to stand and land on
    static constexpr int T_LEFT = 4;   // wall at the cell's left side
    static constexpr int T_RIGHT = 8;  // wall at the cell's right side
    static constexpr int T_FLAG16 = 16;        // parallax tile
    static constexpr int T_FLAG32 = 32;        // waterfall
    static constexpr int T_FLAG64 = 64;        // water
    static constexpr int T_FLAG128 = 128;
    static constexpr int T_FLAG256 = 256;      // drawn over the water layer
    static constexpr int T_FLAG512 = 512;      // pressed
    static constexpr int T_FLAG1024 = 1024;    // pressable
    static constexpr int T_FLAG2048 = 2048;    // deadly
    static constexpr int T_FLAG4096 = 4096;    // border above water
    static constexpr int T_FLAG8192 = 8192;    // ceiling
    static constexpr int T_FLAG16384 = 16384;  // solid for findOpenY
    static constexpr int T_FLAG32768 = 32768;
    static constexpr int T_FLAG65536 = 65536;
    static constexpr int T_FLAG131072 = 131072;
    static constexpr int T_FLAG262144 = 262144;
    static constexpr int T_FLAG524288 = 524288;

    // ---- minimap
    static inline std::shared_ptr<Image> miniMap;  // one block per cell, row 0 at the top
    static constexpr std::array<int, 4> miniTileCount = {120, 141, 143, 103};  // per tile set 1..4
    static inline int miniCellSize = 2;  // logical side of one cell's block
    // Per tile set, the pixels of each minimap tile (block k - 1 is "/t/mini<set>/<k>"),
    // cached for the run; an entry is filled on the set's first map.
    static inline std::array<std::vector<std::vector<uint32_t>>, 4> miniTilePixels;
    static inline std::vector<uint32_t> blackPixels;  // the block of empty and unknown cells
    static inline int blackBlockSize = 2;

    // ---- drawing: the animation pictures, frames of 24 x 24 stacked downward, loaded once
    static inline std::shared_ptr<Image> imgWaterfall;     // "/t/wtf", four frames
    static inline std::shared_ptr<Image> imgWaterfallTop;  // "/t/twtf", four frames
    static inline std::shared_ptr<Image> imgWater;         // "/t/wts", two frames (tile sets 1 to 3)
    static inline std::shared_ptr<Image> imgWater4;        // "/t/wts1", two frames (tile set 4)

    // ---- minimap view, in minimap pixels (one cell is 2 x 2)
    static inline int miniPosX = 0, miniPosY = 0;  // screen position
    static inline int miniW = 0, miniH = 0;        // view size
    static inline int miniX = 0, miniY = 0;        // scroll position
    static inline int miniTargetX = 0, miniTargetY = 0;
    static inline int miniFracX = 0, miniFracY = 0;  // sixteenths carried between easing steps
    static inline int miniStepX = 0, miniStepY = 0;  // the last steps, in sixteenths
    static constexpr std::array<int, 2> miniFrameColors = {0x503A0A, 0x866318};

    // ---- the waterfall loop on the music source
    static inline float waterVolume = 0;  // 0 to 0.1
    static inline bool isWaterFading = false;

    // Reads "/map/<mapId>": width, height, one byte per cell. The grid is replaced only when the
    // whole file reads; a missing file or fewer cell bytes than width x height throws ReadFailure.
    static void loadMapFile(short mapId);
    // Builds the working map: pixel sizes, cell types, tile images, minimap, weather, waterfalls.
    // Any failure is logged and ends the application.
    static void loadMap(int tileSetId);
    // Loads tile image index once (a negative index does nothing; a failed load leaves it empty).
    static void loadTileImage(int index);
    static bool isLockedCell(int index);

    static int tileAt(int tx, int ty);
    static int tileTypeAt(int tx, int ty);
    static int tileTypeAtPixel(int px, int py);
    // Whether the cell under the pixel has every one of bits (bits 0: true).
    static bool tileTypeAt(int px, int py, int bits);
    static void setTileTypeBits(int px, int py, int bits);
    static void clearTileTypeBits(int px, int py, int bits);
    // The pixel lies on a cell of the map.
    static bool containsPixel(int px, int py) {
        return px >= 0 && py >= 0 && px < pixelWidth && py < pixelHeight &&
               px / size + (py / size) * width < static_cast<int>(tileTypes.size());
    }
    // Whether feet at the pixel stand on the grid (a point above the top row counts as the top
    // row): a character elsewhere (below the bottom row, beside the map, or on a map whose tiles
    // have not arrived) reads no cell.
    static bool holdsFeetAt(int px, int py) { return containsPixel(px, py < 0 ? 0 : py); }
    // The warning that a character stands off the grid, logged once per map load.
    static void warnOffGrid(const std::string& who, int px, int py);
    static inline bool offGridWarned = false;  // reset by loadMap
    // The left (top) edge of the cell that holds v.
    static int tileXofPixel(int x) { return size * (x / size); }
    static int tileYofPixel(int y) { return size * (y / size); }

    // A surface near (x, y) for a character to stand on, into out; false leaves out untouched.
    static bool findStandPoint(int x, int y, std::array<int, 2>& out);
    // A y at or near y whose cell above is free of T_TOP and bit 16384.
    static int findOpenY(int x, int y);
    static void collectWaterfalls();

    // The black block of empty minimap cells, from "/black" (called once at start).
    static void loadBlackPixels();
    // Drops the tile images of the current map (creates the 150 slots the first time).
    static void freeTileImages();

    // The tile pass over the visible cells (world coordinates); bit-256 cells are left to the
    // water pass. A cell or an image index outside the map's tables throws std::out_of_range.
    static void paintTiles(mGraphics& g);
    // Animated water, the tiles drawn over it and the strip below the map's bottom edge; off in
    // the low-graphics mode, on the oldest devices and at zoom 1.
    static void paintWater(mGraphics& g);
    // The minimap with the own and the party marks, in screen coordinates.
    static void paintMiniMap(mGraphics& g);
    static void setMiniMapRect(int x, int y, int w, int h);
    // One easing step of the minimap toward its target (a quarter of the way, in sixteenths).
    static void scrollMiniMap();
    // Aims the minimap at the own character, kept inside the map.
    static void centerMiniMap();
    // Per frame: the ambient clip of the map every 700 ticks and the waterfall loop.
    static void update();
    // Whether a waterfall cell is on screen and within a screen of the own character.
    static bool isWaterfallNear();
    // The village's sound on entry; nothing when coming back from the world-map screen.
    static void playMapMusic();
    // The water and waterfall pictures, each loaded once for the run.
    static void loadWaterImages();
    // The maps of flying grass and of snow: their ambient effects and ambient clips.
    static bool isGrassMap(int id);
    static bool isSnowMap(int id);

    // ---- travel between maps (TileMapTravel.cpp)
    // The walks run on the automation's threads; each holds the world lock and lets go of it only
    // in its sleeps and waits. A stop request ends the walk at its next wait or step.
    static constexpr int kMapCount = 160;
    static constexpr int kMapChangeWaitMs = 10000;
    // Exit k of map m leads to mapGraph[m][k]; villages list their NPC transfers after the exits.
    static const std::array<std::vector<short>, kMapCount> mapGraph;
    // The route search's state, reset by every search.
    static inline std::array<bool, kMapCount> travelOpen{};
    static inline std::array<int, kMapCount> travelDist{};
    static inline std::array<short, kMapCount> travelPrev{};
    static inline int travelTarget = -1;  // the target of the last travelToMap
    static inline std::atomic<bool> isTravelling{false};
    static inline std::atomic<bool> isWaitingMapChange{false};
    static inline platform::Monitor mapChangeLock;  // pulsed when a map's contents have arrived

    // A route entry: a map id in bits 0-15; with bit 31 set, leaving that map is an NPC transfer
    // (NPC template in bits 24-30, menu in 20-23, option in 16-19).
    static constexpr int kNpcStep = static_cast<int>(0x80000000u);
    static constexpr int routeEntry(int mapId, int npc, int menu, int option) {
        return kNpcStep | (npc & 0x7F) << 24 | (menu & 0xF) << 20 | (option & 0xF) << 16 | (mapId & 0xFFFF);
    }
    static constexpr int routeMap(int entry) { return entry & 0xFFFF; }
    static constexpr int routeNpc(int entry) { return (entry >> 24) & 0x7F; }
    static constexpr int routeMenu(int entry) { return (entry >> 20) & 0xF; }
    static constexpr int routeOption(int entry) { return (entry >> 16) & 0xF; }

    // The shortest route from the current map, [current, ..., target] in route entries; empty
    // when there is none or a map id is outside the graph.
    static std::vector<int> findRoute(int targetMapId);
    // Walks the route to the map; true when the own character ends there. "Cannot change map"
    // on the ticker when there is no route or an exit is missing.
    static bool travelToMap(int targetMapId, std::stop_token st = {});
    // Walks to exit exitIndex of the current map, with stops on long maps, and asks to change map.
    static void travelToWaypoint(int exitIndex, std::stop_token st = {});
    // The same without the stops.
    static void walkToWaypoint(int exitIndex, std::stop_token st = {});
    // Where the own character walks to take exit exitIndex (std::out_of_range when it is none).
    static std::array<int, 2> waypointApproachPoint(int exitIndex);
    // Blocks until the next map has arrived, ms have passed or a stop is requested.
    static void waitMapChange(int ms, std::stop_token st = {});
    // Wakes the wait of a walk; nothing when nobody waits.
    static void notifyMapChanged();
    static bool isTransferVillage(int map);
    static bool isMainVillage(int map) { return map == 1 || map == 27 || map == 72; }
    // A y near (x, y) to pause at on a long map: a free surface first, else a free cell.
    static int findStagingY(int x, int y);
    static void waitAfterStaging(std::stop_token st = {});
    // The stepped walk of the exits of maps 114 to 116.
    static void stepWalkTo(int x, int y, std::stop_token st = {});
    static bool isClearOfMonsters(int x, int y);
    static bool isMonsterNearAhead();

private:
    static void walkToExit(int exitIndex, bool withStops, std::stop_token st);
    static void stageAt(int x, int searchX, int y, std::stop_token st);
    static bool walkRoute(const std::vector<int>& route, int targetMapId, std::stop_token st);
    static void talkToFirstNpc();
    // The type bits of the cell under the pixel; -1 outside the map.
    static int typeAtOrNone(int px, int py);
    static void applyTileSetRules(int index, int tile, int tileSetId);
    static void buildMiniMap(int tileSetId);
    static void loadMiniTiles(int tileSetId);
    static void addAmbientEffects();
    // The cell index under a pixel (not clamped).
    static int cellOfPixel(int px, int py) { return px / size + (py / size) * width; }
    static int& typeAt(int index);
    // The tile image slot of index (std::out_of_range outside the 150 slots).
    static const std::shared_ptr<Image>& tileImageSlot(int index);
    // Tile image n with its top-left at (x, y); nothing for n below 0 or an empty slot.
    static void drawTileImageAt(mGraphics& g, int n, int x, int y);
    // Tile image n at cell (i, j).
    static void drawTileImage(mGraphics& g, int n, int i, int j) { drawTileImageAt(g, n, i * size, j * size); }
    // Frame k of an animation picture at cell (i, j).
    static void drawFrame(mGraphics& g, const std::shared_ptr<Image>& img, int k, int i, int j);
    // The tile number and type of cell (i, j); a cell above the top row is 0 without bits.
    static int tileOrEmpty(int i, int j) { return j < 0 ? 0 : tileAt(i, j); }
    static int typeOrEmpty(int i, int j) { return j < 0 ? 0 : tileTypeAt(i, j); }
    // One cell of the tile pass by the rules of its tile set.
    static void paintCell(mGraphics& g, int i, int j);
};
