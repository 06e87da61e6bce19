// Golden pictures of the shops at zoom 2 in Vietnamese: the general shop's goods with a selected
// cell, a weapon shop's bag tab while selling, the storage box with its coins, and a shop whose
// list has not arrived.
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
#include "support/ItemFixture.h"
#include "support/PaintSetup.h"

namespace {

constexpr int kZoom = 2, kW = 240, kH = 250;  // logical

class ShopGolden : public ::testing::Test {
protected:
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
        GameScr::popupWidth = 175;
        GameScr::popupHeight = 200;
        GameScr::popupX = (kW - 175) / 2;
        GameScr::popupY = 20;
        GameScr::focusArea = 1;
        GameScr::selectedIndex = -1;
        GameCanvas::gameTick = 7;
        sword = addTemplate(3, 1);
        sword->iconId = 628;
        potion = addTemplate(4, 16);
        potion->iconId = 630;
        auto me = Char::myChar();
        me->xu = 1250000;
        me->yen = 48000;
        me->luong = 35;
        me->arrItemBag.assign(30, nullptr);
    }
    void TearDown() override {
        GameScr::isShopOpen = GameScr::isWeaponShopOpen = GameScr::isBoxOpen = GameScr::isNecklaceShopOpen = false;
        GameScr::panelTab = 0;
        GameScr::shopItems14.reset();
        GameScr::weaponShopItems.reset();
        GameScr::necklaceShopItems.reset();
        GameScr::clearInstance();
        Char::clearMyChar();
        SmallImage::table.reset();
        SmallImage::atlases.fill(nullptr);
        mGraphics::setRenderer(nullptr);
        platform::setStore(nullptr);
        Session_ME::instance()->closeAndJoin();
        platform::setClock(nullptr);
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
    std::shared_ptr<ItemTemplate> sword, potion;
};

TEST_F(ShopGolden, GeneralShopGoodsWithMoneyLinesAndASelectedCell) {
    GameScr::ShopItems::value_type goods;
    for (int i = 0; i < 8; ++i) goods.push_back(makeItem(i % 2 ? potion : sword, 14, i));
    goods[3]->locked = true;
    GameScr::shopItems14 = goods;
    GameScr::isShopOpen = true;
    GameScr::selectedIndex = 2;
    check("shop_general_goods", [&](mGraphics& g) { screen->paintShop(g); });
}

TEST_F(ShopGolden, WeaponShopBagTabWhileSelling) {
    auto me = Char::myChar();
    me->arrItemBag[0] = makeItem(sword, 3, 0);
    me->arrItemBag[1] = makeItem(potion, 3, 1, 12);
    me->arrItemBag[7] = makeItem(sword, 3, 7);
    me->arrItemBag[7]->upgrade = 5;
    GameScr::weaponShopItems = GameScr::ShopItems::value_type{makeItem(sword, 2, 0)};
    GameScr::isWeaponShopOpen = true;
    GameScr::panelTab = 1;
    GameScr::selectedIndex = 1;
    screen->setPanelSoftKeys();  // the sell key of the focused stack
    ASSERT_TRUE(screen->left);
    check("shop_weapon_bag_tab", [&](mGraphics& g) { screen->paintWeaponShop(g); });
}

TEST_F(ShopGolden, StorageBoxWithItsCoins) {
    auto me = Char::myChar();
    me->xuInBox = 3500000;
    me->arrItemBox.assign(30, nullptr);
    me->arrItemBox[0] = makeItem(sword, 4, 0);
    me->arrItemBox[4] = makeItem(potion, 4, 4, 30);
    GameScr::isBoxOpen = true;
    GameScr::selectedIndex = 4;
    check("shop_storage_box", [&](mGraphics& g) { screen->paintBoxPanel(g); });
}

TEST_F(ShopGolden, ShopWaitingForItsList) {
    GameScr::isNecklaceShopOpen = true;
    check("shop_waiting", [&](mGraphics& g) { screen->paintNecklaceShop(g); });
}

}  // namespace
