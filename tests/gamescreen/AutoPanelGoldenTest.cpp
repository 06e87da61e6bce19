// The automation settings panel over the world and a map with its exit arrows, in Vietnamese at
// zoom 2.
#include <gtest/gtest.h>

#include <memory>

#include "actors/Char.h"
#include "gamescreen/GameScr.h"
#include "support/ImageCompare.h"
#include "support/WorldFrameGolden.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

class AutoPanelGolden : public WorldFrameGolden {
protected:
    void TearDown() override {
        TileMap::waypoints.clear();
        Char::isAHP = Char::isAFood = Char::isAPickYenHpMp = false;
        Char::aHpValue = 20;
        Char::aFoodValue = 70;
        WorldFrameGolden::TearDown();
    }

    // The frame after the action (none: the world alone).
    std::shared_ptr<platform::Texture> render(int action) {
        Frame frame;
        frame.populate = [this] { giveExits(); };
        frame.act = [this, action] {
            showMenuKey();
            if (action != 0) screen->performAction(action, {});
        };
        return renderWorld(frame);
    }

    // Exits at both sides, at the top and at the bottom of the screenshot map.
    void giveExits() {
        TileMap::waypoints.clear();
        for (const auto& w : {Waypoint(0, 40, 24, 100), Waypoint(456, 40, 480, 100), Waypoint(216, 0, 264, 24),
                              Waypoint(312, 216, 360, TileMap::pixelHeight)})
            TileMap::waypoints.add(std::make_shared<Waypoint>(w));
        screen->arrowBounce = 2;
    }
};

TEST_F(AutoPanelGolden, TheSettingsPanelWithSomeRowsTicked) {
    Char::isAHP = true;
    Char::aHpValue = 30;
    Char::isAFood = true;
    Char::aFoodValue = 20;
    Char::isAPickYenHpMp = true;
    auto pixels = render(GameScr::kAutoSettingsAction);
    ASSERT_TRUE(pixels);
    ASSERT_TRUE(GameScr::isAutoSettingsOpen);
    EXPECT_TRUE(matchesGolden(*pixels, "auto_settings_z2"));
}

TEST_F(AutoPanelGolden, AMapWithItsExitArrows) {
    auto pixels = render(0);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "exit_arrows_z2"));
}

}  // namespace
