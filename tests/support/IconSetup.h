#pragma once
// Small icons drawable from the generated atlases and their table, drawing into the given
// renderer at a zoom level (1 unless given), with an in-memory record store; and the stand-in
// characters' body parts as the game screen's part table.
#include <gtest/gtest.h>

#include "framework/mGraphics.h"
#include "platform/KeyValueStore.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "support/StandInArt.h"

inline void setUpIcons(platform::Renderer* renderer, int zoom = 1) {
    platform::markMainThread();
    platform::setStore(platform::makeMemoryStore());
    platform::setResourceRoot(TEST_RES_DIR);
    mGraphics::zoomLevel = zoom;
    mGraphics::setRenderer(renderer);
    ASSERT_TRUE(loadStandInIcons());
}

// The parts of assets/StandInParts.h through the record "kv_part".
inline void setUpStandInParts() { loadStandInParts(); }
