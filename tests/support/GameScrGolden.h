#pragma once
// Golden pictures of the game screen: a fresh game screen over a W x H (logical) memory renderer
// at zoom 2 (or the fixture's zoom()) with the packaged icons, on a manual clock. check(name, paint)
// paints one frame and compares it with the golden `name`_z<zoom>. Derived fixtures set what their
// pictures need on top (view width, game tick, panel tables) and put it back before calling
// TearDown here.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
#include "framework/Main.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "world/ItemTemplates.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "support/ImageCompare.h"
#include "support/PaintSetup.h"

template <int W, int H>
class GameScrGolden : public ::testing::Test {
protected:
    static constexpr int kW = W, kH = H;

    // The zoom of the pictures; a fixture drawn at several zoom levels returns its parameter.
    virtual int zoom() const { return 2; }

    void SetUp() override {
        platform::markMainThread();
        platform::setClock(&clock);
        platform::setStore(platform::makeMemoryStore());
        Main::isPC = true;
        // The layout flags as a fresh process has them: a test before may have left others.
        GameCanvas::isTouch = true;
        GameCanvas::isLargeScreen = false;
        ItemTemplates::templates.clear();  // the pictures name only the templates their tests make
        paintInto(kW, kH);
        if (HasFatalFailure()) return;
        Char::clearMyChar();
        GameScr::clearInstance();
        screen = GameScr::getInstance();
        GameScr::listRowHeight = 28;
        GameScr::listScroll.clear();
    }
    void TearDown() override {
        if (screen) screen->closePanels();
        GameScr::clearInstance();
        Char::clearMyChar();
        SmallImage::table.reset();
        SmallImage::atlases.fill(nullptr);
        mGraphics::setRenderer(nullptr);
        platform::setStore(nullptr);
        // The canvas connects to the stored server: when one answers (a local test server), the
        // session's threads sleep on this fixture's clock and must end before it goes.
        Session_ME::instance()->closeAndJoin();
        platform::setClock(nullptr);
    }

    // A new memory renderer of w x h logical pixels at zoom(), the canvas set up to paint into it
    // and the packaged icons loaded.
    void paintInto(int w, int h) {
        renderer = platform::makeMemoryRenderer(w * zoom(), h * zoom());
        ASSERT_TRUE(renderer);
        setUpPainting(zoom(), renderer.get());
        const auto table = platform::readResourceBytes("img/kv_image");
        ASSERT_TRUE(table);
        RMS::saveData(SmallImage::kTableRecord, RMS::Bytes(table->begin(), table->end()));
        SmallImage::loadAtlases();
        SmallImage::init();
    }

    // The panels' layout: a view as wide as the picture with six grid columns and no server title,
    // a 175 x 200 popup centred across it, 20 px from the top.
    static void layOutPanels() {
        GameScr::viewWidth = kW;
        GameScr::gridColumns = 6;
        GameScr::serverPanelTitle.clear();
        GameScr::popupWidth = 175;
        GameScr::popupHeight = 200;
        GameScr::popupX = (kW - 175) / 2;
        GameScr::popupY = 20;
    }

    template <class F>
    void check(const std::string& name, F paint) {
        renderer->beginFrame({24, 32, 40, 255});
        mGraphics g;
        paint(g);
        g.reset();
        renderer->endFrame();
        auto pixels = renderer->readPixels();
        ASSERT_TRUE(pixels);
        EXPECT_TRUE(matchesGolden(*pixels, name + "_z" + std::to_string(zoom())));
    }

    platform::ManualClock clock;
    std::unique_ptr<platform::Renderer> renderer;
    std::shared_ptr<GameScr> screen;
};
