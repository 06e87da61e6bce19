#pragma once
// Golden pictures of the game screen's panels: a fresh game screen over the memory renderer of
// the whole canvas at zoom 2 with the packaged icons, the texts in Vietnamese, on a manual clock. check(name, paint)
// paints one frame and compares it with the golden `name`_z2.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "gamescreen/GameScr.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "support/ImageCompare.h"
#include "support/PaintSetup.h"
#include "ui/ChatTextField.h"
#include "ui/Menu.h"

class PanelGolden : public ::testing::Test {
protected:
    static constexpr int kZoom = 2;
    // The picture is the whole desktop canvas at zoom 2 (512 x 300 logical and the 2 px the
    // canvas adds), the soft-key bar along its bottom edge.
    static constexpr int kW = 514, kH = 302;

    void SetUp() override {
        platform::markMainThread();
        platform::setClock(&clock);
        platform::setStore(platform::makeMemoryStore());
        renderer = platform::makeMemoryRenderer(kW * kZoom, kH * kZoom);
        ASSERT_TRUE(renderer);
        Main::isPC = true;
        setUpPainting(kZoom, renderer.get());
        const auto table = platform::readResourceBytes("img/kv_image");
        ASSERT_TRUE(table);
        RMS::saveData(SmallImage::kTableRecord, RMS::Bytes(table->begin(), table->end()));
        SmallImage::loadAtlases();
        SmallImage::init();
        Char::clearMyChar();
        GameScr::clearInstance();
        screen = GameScr::getInstance();
        GameScr::instance = screen;
        screen->closePanels();
        GameScr::viewWidth = GameCanvas::w;
        GameScr::halfViewWidth = GameCanvas::w / 2;
        GameScr::listRowHeight = 28;
        GameScr::listScroll.clear();
        GameScr::focusArea = 0;
        GameCanvas::gameTick = 1;
        // No dialog, menu or chat bar in front of the soft keys.
        GameCanvas::currentDialog = nullptr;
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        ChatTextField::instance = nullptr;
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

    // The popup rectangle centred on the canvas.
    static void centreOnPicture() {
        GameScr::popupX = (GameCanvas::w - GameScr::popupWidth) / 2;
        GameScr::popupY = (GameCanvas::h - GameScr::popupHeight) / 2;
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
        EXPECT_TRUE(matchesGolden(*pixels, name + "_z" + std::to_string(kZoom)));
    }

    platform::ManualClock clock;
    std::unique_ptr<platform::Renderer> renderer;
    std::shared_ptr<GameScr> screen;
};
