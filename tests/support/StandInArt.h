#pragma once
// The packaged stand-in art for painting tests and benchmarks, without GoogleTest: the icon atlases
// and their table, and the stand-in body parts, put into the record store as the game data would,
// with the character painter's fonts made. The record store must be one the caller made fresh.
#include <vector>

#include "../../assets/StandInParts.h"
#include "actors/Char.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "gamescreen/GameScr.h"
#include "platform/Resources.h"

// False when the packaged icon table is missing.
inline bool loadStandInArt() {
    const auto table = platform::readResourceBytes("img/kv_image");
    if (!table) return false;
    RMS::saveData(SmallImage::kTableRecord, std::vector<sbyte>(table->begin(), table->end()));
    SmallImage::cache.clear();
    SmallImage::loadAtlases();
    SmallImage::init();
    const auto parts = standin::partTableBytes();
    RMS::saveData("kv_part", std::vector<sbyte>(parts.begin(), parts.end()));
    GameScr::loadPartData();
    Char::init();
    return true;
}
