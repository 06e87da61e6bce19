#pragma once
// The packaged stand-in art for painting tests and benchmarks, without GoogleTest: the icon atlases
// and their table, and the stand-in body parts, put into the record store as the game data would.
// The record store must be one the caller made fresh.
#include <vector>

#include "../../assets/StandInParts.h"
#include "actors/Char.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "gamescreen/GameScr.h"
#include "platform/Resources.h"

// The icon table through the record "kv_image" and the atlases; false when the packaged table
// is missing.
inline bool loadStandInIcons() {
    const auto table = platform::readResourceBytes("img/kv_image");
    if (!table) return false;
    RMS::saveData(SmallImage::kTableRecord, std::vector<sbyte>(table->begin(), table->end()));
    SmallImage::loadAtlases();
    SmallImage::init();
    return SmallImage::table.has_value();
}

// The parts of assets/StandInParts.h through the record "kv_part" as the game screen's part table.
inline void loadStandInParts() {
    const auto parts = standin::partTableBytes();
    RMS::saveData("kv_part", std::vector<sbyte>(parts.begin(), parts.end()));
    GameScr::loadPartData();
}

// Both, from an empty icon cache, with the character painter's fonts made.
inline bool loadStandInArt() {
    SmallImage::cache.clear();
    if (!loadStandInIcons()) return false;
    loadStandInParts();
    Char::init();
    return true;
}
