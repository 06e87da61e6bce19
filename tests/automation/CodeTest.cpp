// The automation's travel threads and its sleep.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "support/MovementFixture.h"

namespace {

class CodeTravelTest : public MovementTest {};

TEST_F(CodeTravelTest, SleepLetsGoOfTheWorldAndIgnoresANegativeTime) {
    Code::sleep(-5);  // returns at once although the clock stands still
    std::atomic<bool> done{false}, woke{false};
    platform::Thread sleeper("sleeper", [&](std::stop_token) {
        platform::WorldGuard world;
        Code::sleep(100);
        woke = platform::holdsWorldLock();
        done = true;
    });
    while (!done) {
        platform::WorldGuard world;  // free while the sleeper sleeps
        clock.advance(10);
    }
    sleeper.join();
    EXPECT_TRUE(woke);
}

TEST_F(CodeTravelTest, TravelRunsOnAThreadOfItsOwn) {
    mResources::setLanguage(mResources::VIETNAMESE, false);
    {
        platform::WorldGuard world;
        me(100, 24);
        TileMap::mapID = 1;
    }
    LogCapture log("code-travel");
    Code::travelToMap(-1);       // nothing chosen on the world map
    Code::travelToWaypoint(3);   // the map has no exits
    for (;;) {
        {
            platform::WorldGuard world;
            if (!notices().empty() && log.contains("TileMap.travelToWaypoint: no exit 3")) break;
        }
        clock.advance(1);
        std::this_thread::yield();
    }
    platform::WorldGuard world;
    EXPECT_EQ(notices(), (std::vector<std::string>{"Không thể chuyển map!"}));
    EXPECT_EQ(TileMap::travelTarget, -1);
    EXPECT_TRUE(capture->sent.empty());
}

}  // namespace
