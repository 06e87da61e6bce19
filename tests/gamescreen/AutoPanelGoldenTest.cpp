// The automation settings panel over the world and a map with its exit arrows, in Vietnamese at
// zoom 2.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "support/GameScrFixture.h"
#include "support/ImageCompare.h"
#include "support/PaintSetup.h"
#include "support/StandInArt.h"
#include "ui/Info.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

constexpr short kMap = 250;  // drawn with tile set 2
constexpr int kZoom = 2;

class AutoPanelGolden : public GameScrFixture {
protected:
    void TearDown() override {
        Info::current = nullptr;
        Info::queue.clear();
        ChatManager::clear();
        TileMap::waypoints.clear();
        Char::isAHP = Char::isAFood = Char::isAPickYenHpMp = false;
        Char::aHpValue = 20;
        Char::aFoodValue = 70;
        mGraphics::setRenderer(nullptr);
        GameScrFixture::TearDown();
    }

    // The frame after the action (none: the world alone).
    std::shared_ptr<platform::Texture> render(int action) {
        auto r = platform::makeMemoryRenderer(1024, 600);
        if (!r) return nullptr;
        setUpPainting(kZoom, r.get());
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setStore(platform::makeMemoryStore());
        if (!loadStandInArt()) return nullptr;
        mResources::setLanguage(mResources::VIETNAMESE, false);
        GameScr::loadImages();
        GameCanvas::isTouch = false;
        GameCanvas::isLargeScreen = true;
        Main::isPC = true;
        GameCanvas::gameTick = 5;
        Info::barHeight = 20;

        for (auto& set : TileMap::miniTilePixels) set.clear();
        TileMap::imgWaterfall = TileMap::imgWaterfallTop = TileMap::imgWater = TileMap::imgWater4 = nullptr;
        TileMap::tileImages.clear();
        TileMap::loadBlackPixels();
        TileMap::mapID = kMap;
        TileMap::tileSetId = 2;
        TileMap::loadMapFile(kMap);
        TileMap::loadMap(2);
        TileMap::loadWaterImages();
        TileMap::mapNames.assign(kMap + 1, "");
        placeHero();
        giveExits();
        GameScr::setupLayout(false);
        GameCanvas::loadedBgType = -10;
        GameCanvas::loadBackground(0);
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewTileX0 = GameScr::viewTileY0 = 0;
        GameScr::viewTileX1 = TileMap::width;
        GameScr::viewTileY1 = TileMap::height;
        TileMap::centerMiniMap();
        GameCanvas::currentScreen = screen;

        screen->left = screen->cmdMenu;
        screen->center = nullptr;
        if (action != 0) screen->performAction(action, {});

        r->beginFrame({0, 0, 0, 255});
        mGraphics g;
        GameCanvas::getInstance()->paint(g);
        g.reset();
        r->endFrame();
        auto pixels = r->readPixels();
        mGraphics::setRenderer(nullptr);
        return pixels;
    }

    void placeHero() {
        auto& my = *me;
        my.charId = 1;
        my.isMe = true;
        my.name = "Hero";
        my.x = 120;
        my.y = 6 * 24;
        my.head = 2;
        my.body = 1;
        my.leg = 0;
        my.weapon = 3;
        my.status = Char::STATUS_STAND;
        my.hp = my.maxHp = 1000;
        my.mp = my.maxMp = 300;
        my.level = 12;
        my.nClass = std::make_shared<NClass>();
        my.nClass->classId = 1;
        GameScr::expTable.assign(30, 10000);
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
