#pragma once
// Golden pictures of the crafting panels: the game screen painting into a 240 x 250 memory
// renderer at zoom 2 in Vietnamese, with the packaged icons, a 175 x 200 popup and every work
// slot, table and panel flag put back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "support/ImageCompare.h"
#include "support/ItemFixture.h"
#include "support/PaintSetup.h"

class CraftPanelGolden : public ::testing::Test {
protected:
    static constexpr int kZoom = 2, kW = 240, kH = 250;  // logical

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
        GameScr::viewWidth = kW;
        GameScr::listRowHeight = 28;
        GameScr::gridColumns = 6;
        GameScr::serverPanelTitle.clear();
        GameScr::listScroll.clear();
        GameCanvas::gameTick = 7;
        me = Char::myChar();
        me->arrItemBag.assign(30, nullptr);
    }
    void TearDown() override {
        me->arrItemBag.clear();  // nothing to give back
        screen->closePanels();
        GameScr::materialSlots.clear();
        GameScr::refineSlots.clear();
        GameScr::workSlots.clear();
        GameScr::convertSlots.clear();
        GameScr::upgradeSlotItem = GameScr::mainSlotItem = GameScr::stallItem = nullptr;
        GameScr::priceStands.reset();
        GameScr::detailsAskedItem.reset();
        for (auto* t : {&GameScr::stoneLevelValues, &GameScr::stoneRefineCosts, &GameScr::upgradePointsArmour,
                        &GameScr::upgradePointsJewellery, &GameScr::upgradePointsWeapon, &GameScr::upgradeCostArmour,
                        &GameScr::upgradeCostJewellery, &GameScr::upgradeCostWeapon, &GameScr::upgradeGoldCost,
                        &GameScr::upgradeChanceCap})
            t->clear();
        GameScr::itemOptionTemplates.clear();
        GameCanvas::isLargeScreen = false;
        GameScr::clearInstance();
        Char::clearMyChar();
        SmallImage::table.reset();
        SmallImage::atlases.fill(nullptr);
        mGraphics::setRenderer(nullptr);
        platform::setStore(nullptr);
        Session_ME::instance()->closeAndJoin();
        platform::setClock(nullptr);
    }

    // Opens the panel centred in the picture, 20 px from the top.
    void open(int panelType) {
        screen->openPanel(panelType);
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
        EXPECT_TRUE(matchesGolden(*pixels, name + "_z" + std::to_string(kZoom)));
    }

    // An item of a template with an icon, in bag slot `slot`.
    static std::shared_ptr<Item> item(short templateId, sbyte type, short icon, int slot, int upgrade = 0,
                                      sbyte level = 10) {
        auto t = addTemplate(templateId, type, level);
        t->iconId = icon;
        auto it = makeItem(t, 3, slot);
        it->upgrade = upgrade;
        return it;
    }

    platform::ManualClock clock;
    std::unique_ptr<platform::Renderer> renderer;
    std::shared_ptr<GameScr> screen;
    std::shared_ptr<Char> me;
};
