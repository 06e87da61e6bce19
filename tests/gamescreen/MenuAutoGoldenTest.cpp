// The automation menu over the world, in Vietnamese at zoom 2, as the canvas paints the whole
// frame once the menu has risen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "automation/MenuAuto.h"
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
#include "ui/Menu.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/TileMap.h"

namespace {

constexpr short kMap = 250;  // drawn with tile set 2
constexpr int kZoom = 2;

class MenuAutoGolden : public GameScrFixture {
protected:
    void TearDown() override {
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        SelectServerScr::account.clear();
        Info::current = nullptr;
        Info::queue.clear();
        ChatManager::clear();
        mGraphics::setRenderer(nullptr);
        GameScrFixture::TearDown();
    }

    // The frame once the automation menu has risen.
    std::shared_ptr<platform::Texture> render() {
        auto r = platform::makeMemoryRenderer(1024, 600);
        if (!r) return nullptr;
        setUpPainting(kZoom, r.get());
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setStore(platform::makeMemoryStore());
        if (!loadStandInArt()) return nullptr;
        mResources::setLanguage(mResources::VIETNAMESE, false);
        GameScr::loadImages();
        GameCanvas::isTouch = true;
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

        SelectServerScr::account = "lan";
        GameCanvas::menu->isShowing = false;
        MenuAuto::showMainMenu();
        for (int i = 0; i < 60 && GameCanvas::menu->isAnimating(); ++i) GameCanvas::menu->updateMenu();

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
};

TEST_F(MenuAutoGolden, TheAutomationMenuOverTheWorld) {
    auto pixels = render();
    ASSERT_TRUE(pixels);
    ASSERT_TRUE(GameCanvas::menu->isShowing);
    EXPECT_TRUE(matchesGolden(*pixels, "menu_auto_z2"));
}

}  // namespace
