#include <gtest/gtest.h>

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/RMS.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Threads.h"
#include "ui/SplashScr.h"

namespace {

platform::HostOptions headless(int frames) {
    platform::HostOptions o;
    o.headless = true;
    o.frames = frames;
    return o;
}

TEST(Startup, ShowsTheSplashRunsAndQuits) {
    platform::setLogThreshold(platform::LogLevel::Warning);
    platform::Host host(headless(5));
    Main app;
    ASSERT_EQ(host.run(app), 0);
    EXPECT_TRUE(Main::started);
    EXPECT_EQ(Main::main, &app);
    EXPECT_EQ(Main::mainThreadName, "Main");
    EXPECT_TRUE(Main::isPC);
    ASSERT_NE(SplashScr::instance, nullptr);
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(SplashScr::instance));
    EXPECT_EQ(SplashScr::counter, 5);
    EXPECT_EQ(app.updateCount, 5);
    EXPECT_EQ(app.paintCount, 5);
    EXPECT_EQ(host.screenWidth(), 1024);
    EXPECT_EQ(host.screenHeight(), 600);
}

TEST(Startup, StoredScreenLevelOneOpensTheSmallWindow) {
    platform::setLogThreshold(platform::LogLevel::Warning);
    RMS::saveInt("levelScreenKN", 1);
    platform::Host host(headless(1));
    Main app;
    ASSERT_EQ(host.run(app), 0);
    EXPECT_EQ(Main::level, 1);
    EXPECT_EQ(host.screenWidth(), 480);
    EXPECT_EQ(host.screenHeight(), 320);
}

}  // namespace
