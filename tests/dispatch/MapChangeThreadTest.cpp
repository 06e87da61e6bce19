// The end of a map's contents wakes a thread that waits for the map change.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gamescreen/GameScr.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "support/DispatchFixture.h"
#include "support/PlayScript.h"
#include "ui/mResources.h"
#include "world/TileMap.h"

namespace {

using MapChangeThreadTest = DispatchFixture;

TEST_F(MapChangeThreadTest, TheMapContentsReleaseAWaitingThread) {
    platform::setResourceRoot(TEST_RES_DIR);
    mResources::setLanguage(mResources::ENGLISH, false);
    std::atomic<bool> woken{false};
    // The waiter holds the world lock, as a travel thread does, and lets go of it only in the
    // wait; the main thread handles the message under it.
    platform::Thread waiter("Travel", [&](std::stop_token st) {
        platform::WorldGuard world;
        TileMap::waitMapChange(TileMap::kMapChangeWaitMs, st);
        woken = true;
    });
    while (!TileMap::isWaitingMapChange) std::this_thread::yield();
    {
        platform::WorldGuard world;
        receive(Cmd::In::MAP_ENTRY, PlayScript().mapEntryPayload());
    }
    // Woken, or else the wait runs out as the clock moves on.
    while (!woken) {
        clock.advance(50);
        std::this_thread::yield();
    }
    waiter.join();
    EXPECT_TRUE(woken);
    EXPECT_FALSE(TileMap::isWaitingMapChange);  // cleared by the wake-up, not by a time-out
    EXPECT_EQ(TileMap::mapID, PlayScript::kMapId);
}

}  // namespace
