#pragma once
// Makes the current TileMap from rows of characters, for tests of anything that asks the map what
// lies under a pixel (movement, monsters, travel). Rows are given top row first, one character a
// cell; every row must be as long as the first. The types come straight from this legend (no map
// file, no tile set, no images are involved):
//
//   '.'  empty                                 0
//   '#'  ground: a surface to stand on          T_TOP
//   ','  pressable surface (grass)              T_TOP | T_FLAG1024
//   '['  wall at the cell's left side           T_LEFT   (stops moving right into the cell)
//   ']'  wall at the cell's right side          T_RIGHT  (stops moving left into the cell)
//   '~'  water                                  T_FLAG64
//   'x'  deadly                                 T_FLAG2048
//   '^'  ceiling                                T_FLAG8192
//
// Example: a floor with a wall at its right end and a pool:
//   buildTileMap({"......[",
//                 "......[",
//                 "##~~###"});
// Then a character stands on the floor at (TileMapCells::x(1), TileMapCells::y(2)).
//
// buildTileMap sets width, height, pixelWidth, pixelHeight, tiles (0 for '.', 1 for any other
// cell) and tileTypes, and empties the locked cells and the waterfall list.
#include <stdexcept>
#include <string>
#include <vector>

#include "world/TileMap.h"

// Pixel positions of cells: cells are TileMap::size (24) pixels square.
struct TileMapCells {
    static int x(int tx) { return tx * TileMap::size + TileMap::size / 2; }  // the cell's centre column
    static int y(int ty) { return ty * TileMap::size; }                       // the cell's top edge
};

inline int tileMapLegend(char c) {
    switch (c) {
        case '.': return TileMap::T_EMPTY;
        case '#': return TileMap::T_TOP;
        case ',': return TileMap::T_TOP | TileMap::T_FLAG1024;
        case '[': return TileMap::T_LEFT;
        case ']': return TileMap::T_RIGHT;
        case '~': return TileMap::T_FLAG64;
        case 'x': return TileMap::T_FLAG2048;
        case '^': return TileMap::T_FLAG8192;
    }
    throw std::invalid_argument(std::string("tile map legend has no '") + c + "'");
}

inline void buildTileMap(const std::vector<std::string>& rows) {
    if (rows.empty() || rows.front().empty()) throw std::invalid_argument("a tile map needs a cell");
    const size_t w = rows.front().size();
    TileMap::width = static_cast<int>(w);
    TileMap::height = static_cast<int>(rows.size());
    TileMap::pixelWidth = TileMap::width * TileMap::size;
    TileMap::pixelHeight = TileMap::height * TileMap::size;
    TileMap::tiles.clear();
    TileMap::tileTypes.clear();
    for (const auto& row : rows) {
        if (row.size() != w) throw std::invalid_argument("tile map rows differ in length: \"" + row + "\"");
        for (char c : row) {
            TileMap::tileTypes.push_back(tileMapLegend(c));
            TileMap::tiles.push_back(c == '.' ? 0 : 1);
        }
    }
    TileMap::lockedCells.clear();
    TileMap::waterfalls.clear();
}
