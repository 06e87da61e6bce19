#pragma once
// Small icons drawable from the generated atlases and their table, drawing into the given
// renderer at zoom 1, with an in-memory record store.
#include <gtest/gtest.h>

#include <vector>

#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "platform/KeyValueStore.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Threads.h"

inline void setUpIcons(platform::Renderer* renderer) {
    platform::markMainThread();
    platform::setStore(platform::makeMemoryStore());
    platform::setResourceRoot(TEST_RES_DIR);
    mGraphics::zoomLevel = 1;
    mGraphics::setRenderer(renderer);
    const auto table = platform::readResourceBytes("img/kv_image");
    ASSERT_TRUE(table);
    RMS::saveData(SmallImage::kTableRecord, std::vector<sbyte>(table->begin(), table->end()));
    SmallImage::loadAtlases();
    SmallImage::init();
    ASSERT_TRUE(SmallImage::table);
}
