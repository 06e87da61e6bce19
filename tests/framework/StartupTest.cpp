#include <gtest/gtest.h>

#include <string>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "support/FreshProcess.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "ui/SplashScr.h"

namespace {

platform::HostOptions headless(int frames) {
    platform::HostOptions o;
    o.headless = true;
    o.frames = frames;
    return o;
}

FIRST_START_TEST(Startup, ShowsTheSplashRunsAndQuits) {
    platform::setLogThreshold(platform::LogLevel::Warning);
    platform::setResourceRoot(TEST_RES_DIR);
    auto options = headless(5);
    options.keepLastFrame = true;
    platform::Host host(options);
    Main app;
    ASSERT_EQ(host.run(app), 0);
    EXPECT_TRUE(Main::started);
    EXPECT_EQ(Main::main, &app);
    EXPECT_EQ(Main::mainThreadName, "Main");
    EXPECT_TRUE(Main::isPC);
    ASSERT_NE(SplashScr::instance, nullptr);
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(SplashScr::instance));
    EXPECT_EQ(SplashScr::counter, 5);
    EXPECT_EQ(Char::titleFonts, (std::array<std::shared_ptr<mFont>, 4>{mFont::font10, mFont::font9, mFont::font3,
                                                                       mFont::font4}));
    EXPECT_NE(Char::titleFonts[0], nullptr);
    EXPECT_EQ(app.updateCount, 5);
    EXPECT_EQ(app.paintCount, 5);
    EXPECT_EQ(host.screenWidth(), 1024);
    EXPECT_EQ(host.screenHeight(), 600);
    EXPECT_EQ(mGraphics::zoomLevel, 2);
    EXPECT_EQ(GameCanvas::w, 514);
    EXPECT_EQ(GameCanvas::h, 302);

    // The splash draws no icon: its frames never waited for an atlas's decode.
    for (bool taken : SmallImage::atlasTaken) EXPECT_FALSE(taken);
    ASSERT_TRUE(SmallImage::atlasLoader);

    // Black around the logo, which sits in the middle.
    const auto frame = host.lastFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pixel(5, 5), 0xFF000000u);
    EXPECT_EQ(frame->pixel(1018, 594), 0xFF000000u);
    EXPECT_EQ(frame->pixel(414, 302), 0xFFE8B040u);  // inside the emblem
}

FIRST_START_TEST(Startup, StoredScreenLevelOneOpensTheSmallWindow) {
    platform::setLogThreshold(platform::LogLevel::Warning);
    RMS::saveInt("levelScreenKN", 1);
    platform::Host host(headless(1));
    Main app;
    ASSERT_EQ(host.run(app), 0);
    EXPECT_EQ(Main::level, 1);
    EXPECT_EQ(host.screenWidth(), 480);
    EXPECT_EQ(host.screenHeight(), 320);
}

// The desktop's key layout is read once, as the client starts, whichever way the player comes
// in afterwards (a guest never sees the login form): the second one unless the options stored
// the first.
TEST(Startup, TheKeyLayoutIsTheSecondUnlessTheFirstWasStored) {
    const struct {
        int stored;  // 0: no record
        bool alt;
    } cases[] = {{0, true}, {1, false}, {2, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE("stored " + std::to_string(k.stored));
        inFreshProcess([&k] {
            platform::setLogThreshold(platform::LogLevel::Warning);
            if (k.stored != 0) RMS::saveInt("mapKey", k.stored);
            platform::Host host(headless(1));
            Main app;
            ASSERT_EQ(host.run(app), 0);
            EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(SplashScr::instance));
            EXPECT_EQ(GameCanvas::isAltKeyLayout, k.alt);
        });
    }
}

// A second run in the same process (the game already started) draws into the new host's
// renderer, and no run leaves the drawing context pointing at a renderer its host has freed.
TEST(Startup, EachRunDrawsIntoItsOwnHostsRendererAndLeavesNoneBehind) {
    platform::setLogThreshold(platform::LogLevel::Warning);
    platform::setResourceRoot(TEST_RES_DIR);
    class App : public Main {
    public:
        void onStart(platform::Host& host) override {
            host_ = &host;
            Main::onStart(host);
        }
        void onFixedStep() override {
            Main::onFixedStep();
            ownRenderer = ownRenderer && mGraphics::renderer() == &host_->renderer();
        }
        bool ownRenderer = true;

    private:
        platform::Host* host_ = nullptr;
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        platform::Host host(headless(2));
        App app;
        ASSERT_EQ(host.run(app), 0);
        EXPECT_TRUE(app.ownRenderer);
        EXPECT_EQ(mGraphics::renderer(), nullptr);
    }
}

}  // namespace
