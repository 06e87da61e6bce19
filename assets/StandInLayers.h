#pragma once
// The costume-layer animations of the tests and screenshots: the asset generator draws their
// sheets ("eff_auto/<id>.png" at every zoom) and the tests seed their definitions as the server
// would send them. A definition holds the sheet's regions (the region id is its index), frames of
// pieces and the frame sequence; a piece of list 0 belongs to the over pass, of list 1 to the
// under pass. Sheets are in logical pixels.
#include <vector>

namespace standin {

struct LayerRegion {
    int x, y, w, h;
};
struct LayerPiece {
    int dx, dy, region, flip, list;
};
struct LayerDef {
    short id = 0;
    int sheetW = 0, sheetH = 0;
    std::vector<LayerRegion> regions;
    std::vector<std::vector<LayerPiece>> frames;
    std::vector<int> sequence;  // sent as 16-bit entries, read as their low byte
};

constexpr short kTracedLayer = 7000;       // 75 frames: two blocks and a part
constexpr short kAuraLayer = 7001;         // a glow behind and sparkles in front, two blocks
constexpr short kBodyLayer = 7002;         // an armour over the body, a cape behind it
constexpr short kFormLayer = 7003;         // a beast the character sits on, with an action table
constexpr short kTracedShortLayer = 7004;  // 20 frames: less than a block

// The traced layers name their frame in the region they draw (a definition holds at most 127
// regions): pose p < 20 of block b < 3 draws region 20 b + p in the under pass and region
// kTracedOver + 20 b + p in the over pass, both at the point itself; any other frame draws
// region kTracedOther. Region r is the cell ((r % 16) * 4, (r / 16) * 4) of 4 x 4 pixels.
constexpr int kTracedCell = 4, kTracedColumns = 16, kTracedPoses = 20, kTracedBlocks = 3;
constexpr int kTracedOver = kTracedPoses * kTracedBlocks, kTracedOther = 2 * kTracedOver;
// The traced layers' frame sequence.
inline const std::vector<int> kTracedSequence = {10, 20, 30};

// The under-pass region of frame f, kTracedOther for a frame not traced.
constexpr int tracedRegion(int f) {
    const int block = f / 30, p = f % 30;
    return block < kTracedBlocks && p < kTracedPoses ? kTracedPoses * block + p : kTracedOther;
}

inline LayerDef tracedLayer(short id, int frameCount) {
    LayerDef d;
    d.id = id;
    const int regions = kTracedOther + 1;
    d.sheetW = kTracedCell * kTracedColumns;
    d.sheetH = kTracedCell * ((regions + kTracedColumns - 1) / kTracedColumns);
    for (int r = 0; r < regions; ++r)
        d.regions.push_back({kTracedCell * (r % kTracedColumns), kTracedCell * (r / kTracedColumns), kTracedCell,
                             kTracedCell});
    for (int f = 0; f < frameCount; ++f) {
        const int r = tracedRegion(f);
        d.frames.push_back({{0, 0, r, 0, 1}, {0, 0, r == kTracedOther ? r : kTracedOver + r, 0, 0}});
    }
    d.sequence = kTracedSequence;
    return d;
}

// Regions 0 and 1: the glow of block 0 and 1 (36 x 44); 2 and 3: their sparkles.
inline LayerDef auraLayer() {
    LayerDef d;
    d.id = kAuraLayer;
    d.sheetW = 144;
    d.sheetH = 44;
    for (int r = 0; r < 4; ++r) d.regions.push_back({36 * r, 0, 36, 44});
    for (int f = 0; f < 60; ++f) {
        const int block = f / 30;
        d.frames.push_back({{-18, -46, block, 0, 1}, {-18, -46, 2 + block, 0, 0}});
    }
    d.sequence = {0};
    return d;
}

// Region 0: the armour (22 x 12), region 1: the cape (14 x 18); one block, the same every pose.
inline LayerDef bodyLayer() {
    LayerDef d;
    d.id = kBodyLayer;
    d.sheetW = 36;
    d.sheetH = 18;
    d.regions = {{0, 0, 22, 12}, {22, 0, 14, 18}};
    for (int f = 0; f < 30; ++f) d.frames.push_back({{-7, -22, 1, 0, 1}, {-11, -19, 0, 0, 0}});
    d.sequence = {0};
    return d;
}

// A beast facing left (its art is mirrored when the character faces right). Regions 0 to 3: its
// body standing, breathing, and in two running strides (40 x 20); region 4 its head (14 x 14),
// drawn over the rider. Frames 0..2 stand, 3..5 run, 6 jumps, 7 falls.
inline LayerDef formLayer() {
    LayerDef d;
    d.id = kFormLayer;
    d.sheetW = 174;
    d.sheetH = 20;
    for (int r = 0; r < 4; ++r) d.regions.push_back({40 * r, 0, 40, 20});
    d.regions.push_back({160, 0, 14, 14});
    const int bodyOf[8] = {0, 1, 0, 2, 3, 2, 3, 0};
    const int lift[8] = {0, 1, 0, 1, 0, 1, 3, 0};
    for (int f = 0; f < 8; ++f)
        d.frames.push_back({{-20, -20 - lift[f], bodyOf[f], 0, 1}, {-30, -30 - lift[f], 4, 0, 0}});
    // The action table: frames per direction, a kept byte, base x and y; then the segments
    // (ended by -1) of the kept byte, the pose of each frame, stand, run, jump and fall
    // sequences, and the x and y offsets of each frame.
    d.sequence = {8, 0, 0, 6, -1, 0, -1, 0, 1, 0, 1, 0, 0, 0, 0, -1, 0, 1, 2, 1, -1, 3, 4, 5, 4, -1, 6, -1, 7,
                  -1, 0, 0, 0, 0, 1, 2, 1, 0, -1, 0, 1, 0, 1, 0, 1, 3, 0};
    return d;
}

}  // namespace standin
