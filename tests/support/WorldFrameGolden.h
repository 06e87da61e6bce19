#pragma once
// Golden frames of the game screen over the world: the stand-in art painting into a memory
// renderer in Vietnamese, the screenshot map with its water, mini map, layout and background, the
// own character on its grass, the camera at the origin with every tile in view, and the canvas
// painting one whole frame. Derived fixtures put back what their frames set before calling
// TearDown here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
#include "support/PaintSetup.h"
#include "support/StandInArt.h"
#include "ui/Info.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/TileMap.h"

class WorldFrameGolden : public GameScrFixture {
protected:
    static constexpr short kMap = 250;  // drawn with tile set 2

    struct Frame {
        int zoom = 2;  // 1024 x 600 pixels at zoom 2, 480 x 320 at zoom 1
        bool touch = false;
        std::function<void()> populate;  // on the loaded map with the hero, before the layout
        std::function<void()> act;       // with the game screen current, before the paint
    };

    void TearDown() override {
        Info::current = nullptr;
        Info::queue.clear();
        ChatManager::clear();
        mGraphics::setRenderer(nullptr);
        GameScrFixture::TearDown();
    }

    // The frame's pixels; null when the renderer or the art is missing.
    std::shared_ptr<platform::Texture> renderWorld(const Frame& frame) {
        auto r = platform::makeMemoryRenderer(frame.zoom == 1 ? 480 : 1024, frame.zoom == 1 ? 320 : 600);
        if (!r) return nullptr;
        setUpPainting(frame.zoom, r.get());
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setStore(platform::makeMemoryStore());
        if (!loadStandInArt()) return nullptr;
        mResources::setLanguage(mResources::VIETNAMESE, false);
        GameScr::loadImages();
        GameCanvas::isTouch = frame.touch;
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
        if (frame.populate) frame.populate();
        GameScr::setupLayout(false);
        GameCanvas::loadedBgType = -10;  // this zoom's pictures, placed for this view
        GameCanvas::loadBackground(0);
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewTileX0 = GameScr::viewTileY0 = 0;
        GameScr::viewTileX1 = TileMap::width;
        GameScr::viewTileY1 = TileMap::height;
        TileMap::centerMiniMap();
        GameCanvas::currentScreen = screen;
        if (frame.act) frame.act();

        r->beginFrame({0, 0, 0, 255});
        mGraphics g;
        GameCanvas::getInstance()->paint(g);
        g.reset();
        r->endFrame();
        auto pixels = r->readPixels();
        mGraphics::setRenderer(nullptr);
        return pixels;
    }

    // The menu on the left soft key and no centre key.
    void showMenuKey() {
        screen->left = screen->cmdMenu;
        screen->center = nullptr;
    }

private:
    // The own character standing on the map's grass at full hp and mp.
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
