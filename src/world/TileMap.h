#pragma once
#include <optional>
#include <string>

#include "framework/Types.h"

// The tile map of the current map.
class TileMap {
public:
    static inline sbyte bgID = 0;      // background type of the current map
    static inline short mapID = 0;
    static inline int pixelWidth = 0;  // width in tiles times the tile size
    static inline std::optional<std::string> mapTitle;  // optional title carried by the map contents

    // The black-pixel image of empty minimap cells (called once at start).
    static void loadBlackPixels();
    // Drops the tile images of the current map.
    static void freeTileImages();
};
