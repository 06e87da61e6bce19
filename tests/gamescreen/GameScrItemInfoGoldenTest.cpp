// Golden pictures of the item-information popup at zoom 2 in Vietnamese: the side box with its
// hint beside the bag on a large touch screen, an upgraded weapon with options in force and not
// in force, and a shop item with its price.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/GameScrGolden.h"
#include "support/ItemFixture.h"

namespace {

class ItemInfoGolden : public GameScrGolden<240, 250> {
protected:
    void SetUp() override {
        saved_ = {GameCanvas::isTouch, GameCanvas::isLargeScreen};
        GameScrGolden::SetUp();
        if (HasFatalFailure()) return;
        GameScr::gridColumns = 6;
        GameScr::infoScroll.clear();
        GameScr::blinkPhase = false;
        GameScr::isUpgradePreview = false;  // an earlier test may have left the preview on
        GameCanvas::gameTick = 7;
        GameScr::classes.clear();
        for (const char* name : {"Chưa vào lớp", "Kiếm", "Tiêu", "Kunai", "Cung", "Đao", "Quạt"}) {
            auto c = std::make_shared<NClass>();
            c->classId = GameScr::classes.size();
            c->name = name;
            GameScr::classes.add(c);
        }
        addOptionTemplates(12, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
        const char* names[] = {"Tấn công +#", "Hồi phục HP +#", "Chí mạng +#", "Né đòn +#", "Kháng băng +#%",
                               "Xuyên giáp +#"};
        for (int id = 0; id < 6; ++id) GameScr::itemOptionTemplates.get(id)->name = names[id];
    }
    void TearDown() override {
        GameScr::isUpgradeOpen = GameScr::isItemInfoOpen = false;
        GameScr::panelTab = 0;
        GameScr::classes.clear();
        GameScr::itemOptionTemplates.clear();
        GameCanvas::isTouch = saved_.first;
        GameCanvas::isLargeScreen = saved_.second;
        GameScrGolden::TearDown();
    }

    // A screen of w x h logical pixels (a picture of its own where it is not the fixture's) with
    // the own character of level 30.
    void screenOf(int w, int h) {
        if (w != kW || h != kH) paintInto(w, h);
        screen->buildCommands();
        GameScr::viewWidth = w;
        GameScr::viewHeight = h;
        auto me = Char::myChar();
        me->level = 30;
        me->gender = 1;
        me->nClass = GameScr::classes.get(1);
    }

    std::pair<bool, bool> saved_;
};

TEST_F(ItemInfoGolden, SideBoxWithItsHintBesideTheBag) {
    screenOf(360, 250);
    GameCanvas::isTouch = true;
    GameCanvas::isLargeScreen = true;
    auto me = Char::myChar();
    me->xu = 5000;
    me->yen = 120000;
    me->arrItemBag.assign(30, nullptr);
    const auto potion = addTemplate(17, 16);
    potion->iconId = 9;
    for (int i = 0; i < 4; ++i) me->arrItemBag[static_cast<size_t>(i)] = makeItem(potion, 3, i, 10 * (i + 1));
    GameScr::isUpgradeOpen = true;
    GameScr::panelTab = 1;
    GameScr::popupWidth = 310;
    GameScr::popupHeight = 200;
    GameScr::popupX = 25;
    GameScr::popupY = 20;
    check("item_info_side_hint", [&](mGraphics& g) {
        screen->paintUpgradePanel(g);
        screen->paintItemInfo(g);
    });
}

TEST_F(ItemInfoGolden, UpgradedWeaponWithOptionsInForceAndNot) {
    screenOf(240, 250);
    const auto sword = addTemplate(40, 1, 20);
    sword->name = "Kiếm gỗ";
    sword->iconId = 8;
    auto item = makeItem(sword, 5, 1);
    item->upgrade = 9;
    item->extraLevel = 1;
    item->expiryTime = -1;
    item->locked = true;
    setOptions(*item, {{0, 120}, {1, 30}, {2, 5}, {2, 7}, {3, 40}, {4, 25}, {5, 12}});  // by type 0..5
    auto options = *item->options;
    auto inForce = options.get(2);
    inForce.isActive = 1;
    options.set(inForce, 2);
    item->options = options;
    screen->showItemInfo(5, item);
    GameScr::listSelected = -1;
    // Scrolled down to the options: those of the hidden activation and of upgrade 12 are not in
    // force, the rest are.
    mGraphics first;
    screen->paintItemInfo(first);
    GameScr::infoScroll.cmy = GameScr::infoScroll.cmtoY = 6 * 12;
    check("item_info_weapon", [&](mGraphics& g) { screen->paintItemInfo(g); });
}

TEST_F(ItemInfoGolden, ShopItemWithItsPrice) {
    screenOf(240, 250);
    const auto hat = addTemplate(201, 0, 10);
    hat->name = "Nón lá";
    hat->description = "Che nắng che mưa.";
    hat->gender = 0;
    hat->iconId = 10;
    auto item = makeItem(hat, 20, 3);
    item->expiryTime = -1;
    item->priceYen = 25000;
    setOptions(*item, {{1, 15}});
    screen->showItemInfo(20, item);
    check("item_info_shop", [&](mGraphics& g) { screen->paintItemInfo(g); });
}

}  // namespace
