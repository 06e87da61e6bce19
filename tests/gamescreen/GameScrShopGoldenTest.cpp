// Golden pictures of the shops at zoom 2 in Vietnamese: the general shop's goods with a selected
// cell, a weapon shop's bag tab while selling, the storage box with its coins, and a shop whose
// list has not arrived.
#include <gtest/gtest.h>

#include <memory>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/GameScrGolden.h"
#include "support/ItemFixture.h"

namespace {

// Fixture for the golden pictures. Each test fills the static shop state, opens one panel by its
// flag and hands check() a painter to compare with the picture of that name. That state is static
// and outlives a test, so TearDown closes the panels and drops the lists again.
class ShopGolden : public GameScrGolden<240, 250> {
protected:
    void SetUp() override {
        GameScrGolden::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        layOutPanels();
        GameScr::focusArea = 1;
        // No cell is selected unless a test picks one.
        GameScr::selectedIndex = -1;
        // A fixed tick keeps whatever is drawn from it the same in every run.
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
        GameScrGolden::TearDown();
    }

    std::shared_ptr<ItemTemplate> sword, potion;
};

TEST_F(ShopGolden, GeneralShopGoodsWithMoneyLinesAndASelectedCell) {
    GameScr::ShopItems::value_type goods;
    // Even cells get the sword and odd ones the potion, so the locked cell 3 is a potion and the
    // selected cell 2 a sword.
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
    // Thirty null cells stand for an arrived but empty box; only cells 0 and 4 are then filled.
    me->arrItemBox.assign(30, nullptr);
    me->arrItemBox[0] = makeItem(sword, 4, 0);
    me->arrItemBox[4] = makeItem(potion, 4, 4, 30);
    GameScr::isBoxOpen = true;
    GameScr::selectedIndex = 4;
    check("shop_storage_box", [&](mGraphics& g) { screen->paintBoxPanel(g); });
}

TEST_F(ShopGolden, ShopWaitingForItsList) {
    // necklaceShopItems is left without a value, which is the waiting state, unlike a list of zero
    // items.
    GameScr::isNecklaceShopOpen = true;
    check("shop_waiting", [&](mGraphics& g) { screen->paintNecklaceShop(g); });
}

}  // namespace
