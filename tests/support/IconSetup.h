#pragma once
// Small icons drawable from the generated atlases and their table, drawing into the given
// renderer at a zoom level (1 unless given), with an in-memory record store; and the stand-in
// characters' body parts as the game screen's part table.
#include <gtest/gtest.h>

#include <vector>

#include "../../assets/StandInParts.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/KeyValueStore.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Threads.h"

inline void setUpIcons(platform::Renderer* renderer, int zoom = 1) {
    platform::markMainThread();
    platform::setStore(platform::makeMemoryStore());
    platform::setResourceRoot(TEST_RES_DIR);
    mGraphics::zoomLevel = zoom;
    mGraphics::setRenderer(renderer);
    const auto table = platform::readResourceBytes("img/kv_image");
    ASSERT_TRUE(table);
    RMS::saveData(SmallImage::kTableRecord, std::vector<sbyte>(table->begin(), table->end()));
    SmallImage::loadAtlases();
    SmallImage::init();
    ASSERT_TRUE(SmallImage::table);
}

// The parts of assets/StandInParts.h through the record "kv_part".
inline void setUpStandInParts() {
    const auto parts = standin::partTableBytes();
    RMS::saveData("kv_part", std::vector<sbyte>(parts.begin(), parts.end()));
    GameScr::loadPartData();
}
