#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/MyVector.h"
#include "framework/Types.h"
#include "framework/mHashtable.h"

class Image;
class Waypoint;

// The tile map of the current map.
class TileMap {
public:
    static inline sbyte bgID = 0;      // background type of the current map
    static inline short mapID = 0;
    static inline int pixelWidth = 0;  // width in tiles times the tile size
    static inline std::optional<std::string> mapTitle;  // optional title carried by the map contents
    static inline std::string mapName;
    static inline std::vector<std::string> mapNames;  // every map's name by id
    static inline std::shared_ptr<Image> miniMap;     // the current map at 1/12 scale
    static inline MyVector<std::shared_ptr<Waypoint>> waypoints;  // the current map's exits
    // Map object pictures by the object id in decimal.
    static inline mHashtable<std::string, std::shared_ptr<Image>> mapObjectImages;
    // The map whose music was last set up.
    static inline short lastMusicMapId = 0;

    // The black-pixel image of empty minimap cells (called once at start).
    static void loadBlackPixels();
    // Drops the tile images of the current map.
    static void freeTileImages();
};
