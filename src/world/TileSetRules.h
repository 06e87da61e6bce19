#pragma once
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// What the tile numbers of one tile set mean: the type bits each tile gives its cell, the water
// tiles and the tiles that set the fill tile below the map. Kept as data, one table per set (1..4);
// header-only so that the resource generator draws the same meanings.
class TileSetRules {
public:
    struct Range {
        int first, last;  // inclusive
        bool holds(int tile) const { return first <= tile && tile <= last; }
    };
    struct Row {
        int bits;
        std::vector<Range> tiles;
    };
    struct BottomFill {
        int tile;
        int fill;  // the value given to TileMap::bottomFillTile
    };

    static constexpr int kWaterBit = 64;
    static constexpr int kBorderBit = 4096;
    static constexpr int kMaxTile = 255;  // a map file holds one byte per cell

    std::vector<Row> rows;
    // Water: bit 64, and bit 4096 as well when the cell above already has it.
    std::vector<Range> water;
    std::vector<BottomFill> bottomFill;

    // The rules of tile set 1..4; none for any other set.
    static const TileSetRules* forSet(int tileSetId) {
        static const std::array<TileSetRules, 4> sets = {set1(), set2(), set3(), set4()};
        if (tileSetId < 1 || tileSetId > 4) return nullptr;
        return &sets[static_cast<size_t>(tileSetId - 1)];
    }

    // The bits a tile gives its cell, without the water rule.
    int bitsOf(int tile) const { return lookup(tile).bits; }
    bool isWater(int tile) const { return lookup(tile).water; }
    // The fill tile this tile sets, if it sets one.
    std::optional<int> bottomFillOf(int tile) const {
        const Entry& e = lookup(tile);
        if (!e.setsFill) return std::nullopt;
        return e.fill;
    }
    // The type of a cell of this tile whose upper neighbour has the type above (0 in the top row).
    int cellBits(int tile, int above) const {
        const Entry& e = lookup(tile);
        int bits = e.bits;
        if (e.water) bits |= kWaterBit | (above & kBorderBit);
        return bits;
    }

private:
    struct Entry {
        int bits = 0;
        bool water = false;
        bool setsFill = false;
        int fill = 0;
    };
    // The rows folded into one entry per tile number.
    std::array<Entry, kMaxTile + 1> compiled{};

    const Entry& lookup(int tile) const {
        static const Entry none{};
        if (tile < 0 || tile > kMaxTile) return none;
        return compiled[static_cast<size_t>(tile)];
    }

    static TileSetRules make(std::vector<Row> rows, std::vector<Range> water, std::vector<BottomFill> fill) {
        TileSetRules r;
        r.rows = std::move(rows);
        r.water = std::move(water);
        r.bottomFill = std::move(fill);
        for (int t = 0; t <= kMaxTile; ++t) {
            Entry& e = r.compiled[static_cast<size_t>(t)];
            for (const Row& row : r.rows)
                for (const Range& range : row.tiles)
                    if (range.holds(t)) e.bits |= row.bits;
            for (const Range& range : r.water)
                if (range.holds(t)) e.water = true;
            for (const BottomFill& b : r.bottomFill)
                if (b.tile == t) e.setsFill = true, e.fill = b.fill;
        }
        return r;
    }
    static Range one(int t) { return {t, t}; }
    static Range span(int a, int b) { return {a, b}; }
    static std::vector<BottomFill> fillMinusOne(std::initializer_list<int> tiles) {
        std::vector<BottomFill> out;
        for (int t : tiles) out.push_back({t, t - 1});
        return out;
    }

    static TileSetRules set1() {
        return make(
            {
                {2, {span(1, 7), one(36), one(37), one(54), one(61), one(73), one(74), span(91, 94), one(97),
                     one(98), span(116, 118), one(120)}},
                {4, {one(37), one(38), one(61)}},
                {8, {one(36), one(39), one(61)}},
                {16, {span(8, 10), span(12, 14), one(30)}},
                {32, {one(17)}},
                {256, {span(32, 34)}},
                {1024, {one(7)}},
                {2048, {one(35)}},
                {4096, {span(2, 6), span(20, 23), span(36, 39), one(61)}},
            },
            {one(19)}, fillMinusOne({22}));
    }
    static TileSetRules set2() {
        return make(
            {
                {2, {span(1, 7), one(36), one(37), one(54), one(61), one(73), span(76, 79), one(82), one(83),
                     span(98, 100), one(102), one(103), span(108, 110), one(112), one(113), one(116), one(117),
                     span(125, 127), one(129), one(130)}},
                {4, {one(37), one(38), one(61), one(127), one(130), one(131)}},
                {8, {one(36), one(39), one(61), one(127), one(129), one(132)}},
                {16, {span(8, 10), span(12, 14), one(30), one(135)}},
                {32, {one(17)}},
                {256, {span(32, 34)}},
                {1024, {one(7)}},
                {2048, {one(35)}},
                {4096, {one(1), span(3, 6), span(20, 23), span(36, 39), one(55), one(109), span(111, 116), one(127),
                        one(129), one(130)}},
                {8192, {one(61), one(127)}},
            },
            {one(19), one(134)}, fillMinusOne({22, 103, 111}));
    }
    static TileSetRules set3() {
        std::vector<BottomFill> fill = fillMinusOne({12, 51, 88, 116, 128});
        fill.push_back({109, 109});
        fill.push_back({110, 110});
        return make(
            {
                {2, {span(1, 7), one(11), one(14), one(17), one(43), one(51), one(63), one(65), one(67), one(68),
                     one(71), one(72), span(83, 85), one(87), one(91), one(94), one(97), one(98), one(106),
                     one(107), one(111), one(113), span(117, 119), one(125), one(126), span(129, 131), one(133),
                     one(136), one(138), one(139), one(142)}},
                {4, {one(6), one(15), one(51), one(95), one(97), one(106), one(111), one(123), one(125), one(138),
                     one(140)}},
                {8, {one(7), one(16), one(51), one(96), one(98), one(107), one(111), one(124), one(126), one(139),
                     one(141)}},
                {32, {one(23)}},
                {256, {one(26), one(33), span(103, 105)}},
                {1024, {one(17)}},
                {2048, {one(34)}},
                {4096, {one(9), one(10), one(12), one(15), one(16), one(44), one(45), one(116), one(123), one(124)}},
                {8192, {one(51), one(68), one(111)}},
                {16384, {one(82), one(110), one(143)}},
            },
            {one(25)}, std::move(fill));
    }
    static TileSetRules set4() {
        return make(
            {
                {2, {span(1, 6), one(9), one(10), one(13), one(14), span(43, 45), one(50), one(79), one(80)}},
                {4, {one(9), one(11)}},
                {8, {one(10), one(12)}},
                {1024, {one(13), one(14)}},
                {64, {one(76), one(77)}},  // plain bit 64: no border taken from above
            },
            {}, {});
    }
};
