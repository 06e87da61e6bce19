#pragma once
// What the busy-map benchmarks set up alike: the packaged screenshot map, the effect animations
// their server effects play, and plain monster templates.
#include <memory>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "gamescreen/GameScr.h"
#include "world/EffectCharPaint.h"
#include "world/TileMap.h"

namespace bench {

// Map 250 with tile set 2, loaded as on entry.
inline void enterScreenshotMap() {
    TileMap::loadBlackPixels();
    TileMap::mapID = 250;
    TileMap::tileSetId = 2;
    TileMap::loadMapFile(250);
    TileMap::loadMap(2);
    TileMap::loadWaterImages();
}

// Effect animations 0 to count - 1, each without frames.
inline void fillEffectTable(int count) {
    for (int i = 0; i < count; ++i) {
        auto e = std::make_shared<EffectCharPaint>();
        e->id = i;
        GameScr::effectTable.add(e);
    }
}

// Templates 0 to last, each with 1000 hp, moving 2 px a step within 60 px, and an empty picture
// list (asked for already) for the caller to fill.
inline void makeMobTemplates(int last) {
    Mob::arrMobTemplate.clear();
    for (int id = 0; id <= last; ++id) {
        auto t = std::make_shared<MobTemplate>();
        t->mobTemplateId = static_cast<short>(id);
        t->hp = 1000;
        t->type = 1;
        t->speed = 2;
        t->rangeMove = 60;
        t->imgs.emplace();
        Mob::arrMobTemplate.push_back(t);
    }
}

}  // namespace bench
