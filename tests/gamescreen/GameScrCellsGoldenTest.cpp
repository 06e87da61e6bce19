// Golden pictures of the crafting panels' shared pieces at zoom 2 in Vietnamese: the bag tab
// with its upgrade grounds and glows, the enhance slot panel with its level lines, and a list
// popup with its title tab and footer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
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

class CellsGolden : public ::testing::Test {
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
        GameScr::focusArea = 2;
        GameCanvas::gameTick = 7;
        sword = addTemplate(3, 1);
        sword->iconId = 8;  // a sword
    }
    void TearDown() override {
        GameScr::isUpgradeOpen = GameScr::isEnhanceOpen = GameScr::isPlayerListOpen = false;
        GameScr::panelTab = 0;
        GameScr::mainSlotItem = nullptr;
        GameScr::workSlots.clear();
        GameScr::charsInMap.clear();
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
    std::shared_ptr<Item> item(int slot, int upgrade, int quantity = 1) {
        auto it = makeItem(sword, 3, slot, quantity);
        it->upgrade = upgrade;
        return it;
    }

    platform::ManualClock clock;
    std::unique_ptr<platform::Renderer> renderer;
    std::shared_ptr<GameScr> screen;
    std::shared_ptr<ItemTemplate> sword;
};

TEST_F(CellsGolden, BagTabWithUpgradeGroundsAndGlows) {
    auto me = Char::myChar();
    me->xu = 1250000;
    me->yen = 48000;
    me->luong = 35;
    me->arrItemBag.assign(30, nullptr);
    const int upgrades[] = {0, 3, 4, 8, 12, 15};
    for (int i = 0; i < 6; ++i) me->arrItemBag[static_cast<size_t>(i * 2)] = item(i * 2, upgrades[i], i == 0 ? 5 : 1);
    me->arrItemBag[0]->locked = true;
    GameScr::isUpgradeOpen = true;
    GameScr::panelTab = 1;
    GameScr::selectedIndex = 4;
    check("cells_bag_tab", [&](mGraphics& g) { screen->paintUpgradePanel(g); });
}

TEST_F(CellsGolden, EnhanceSlotPanelWithItsLevelLines) {
    addOptionTemplates(90);
    GameScr::isEnhanceOpen = true;
    GameScr::panelTab = 0;
    GameScr::focusArea = 1;
    GameScr::mainSlotItem = item(0, 6);
    setOptions(*GameScr::mainSlotItem, {{GameScr::kRefineOptionId, 4}});
    GameScr::workSlots.assign(24, nullptr);
    GameScr::workSlots[0] = item(1, 0, 3);
    GameScr::workSlots[7] = item(2, 0);
    GameScr::workSlots[7]->locked = true;
    check("cells_enhance_panel", [&](mGraphics& g) { screen->paintRefinePanel(g); });
}

TEST_F(CellsGolden, ListPopupWithTitleTabAndFooter) {
    for (const char* name : {"Lan", "Minh", "Hùng", "Mai"}) {
        auto c = std::make_shared<Char>();
        c->name = name;
        c->level = 12;
        GameScr::charsInMap.add(c);
    }
    GameScr::isPlayerListOpen = true;
    GameScr::focusArea = 1;
    GameScr::listSelected = 1;
    // The list paints its own index footer.
    check("cells_list_popup", [&](mGraphics& g) { screen->paintPlayerList(g); });
}

}  // namespace
