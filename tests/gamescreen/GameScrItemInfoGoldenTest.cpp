// Golden pictures of the item-information popup at zoom 2 in Vietnamese: the side box with its
// hint beside the bag on a large touch screen, an upgraded weapon with options in force and not
// in force, and a shop item with its price.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
#include "actors/NClass.h"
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
#include "ui/mResources.h"

namespace {

constexpr int kZoom = 2;

class ItemInfoGolden : public ::testing::Test {
protected:
    void SetUp() override {
        platform::markMainThread();
        platform::setClock(&clock);
        platform::setStore(platform::makeMemoryStore());
        saved_ = {GameCanvas::isTouch, GameCanvas::isLargeScreen};
        Main::isPC = true;
        Char::clearMyChar();
        GameScr::clearInstance();
        GameScr::listRowHeight = 28;
        GameScr::gridColumns = 6;
        GameScr::listScroll.clear();
        GameScr::infoScroll.clear();
        GameScr::blinkPhase = false;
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
        GameScr::clearInstance();
        Char::clearMyChar();
        GameCanvas::isTouch = saved_.first;
        GameCanvas::isLargeScreen = saved_.second;
        SmallImage::table.reset();
        SmallImage::atlases.fill(nullptr);
        mGraphics::setRenderer(nullptr);
        platform::setStore(nullptr);
        Session_ME::instance()->closeAndJoin();
        platform::setClock(nullptr);
    }

    // A screen of w x h logical pixels with the packaged icons.
    void screenOf(int w, int h) {
        renderer = platform::makeMemoryRenderer(w * kZoom, h * kZoom);
        ASSERT_TRUE(renderer);
        setUpPainting(kZoom, renderer.get());
        const auto table = platform::readResourceBytes("img/kv_image");
        ASSERT_TRUE(table);
        RMS::saveData(SmallImage::kTableRecord, RMS::Bytes(table->begin(), table->end()));
        SmallImage::loadAtlases();
        SmallImage::init();
        screen = GameScr::getInstance();
        screen->buildCommands();
        GameScr::viewWidth = w;
        GameScr::viewHeight = h;
        auto me = Char::myChar();
        me->level = 30;
        me->gender = 1;
        me->nClass = GameScr::classes.get(1);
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
