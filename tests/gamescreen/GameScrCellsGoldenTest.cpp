// Golden pictures of the crafting panels' shared pieces at zoom 2 in Vietnamese: the bag tab
// with its upgrade grounds and glows, the enhance slot panel with its level lines, and a list
// popup with its title tab and footer.
#include <gtest/gtest.h>

#include <memory>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/GameScrGolden.h"
#include "support/ItemFixture.h"

namespace {

// Paints the panels from hand-set GameScr statics and compares each picture by name through check.
// The statics outlive a test, so SetUp gives the values the three pictures share and TearDown
// clears what a single test adds.
class CellsGolden : public GameScrGolden<240, 250> {
protected:
    void SetUp() override {
        GameScrGolden::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is asked for
        // here before the screen is used.
        if (HasFatalFailure()) return;
        layOutPanels();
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
        GameScrGolden::TearDown();
    }

    std::shared_ptr<Item> item(int slot, int upgrade, int quantity = 1) {
        auto it = makeItem(sword, 3, slot, quantity);
        it->upgrade = upgrade;
        return it;
    }

    std::shared_ptr<ItemTemplate> sword;
};

TEST_F(CellsGolden, BagTabWithUpgradeGroundsAndGlows) {
    auto me = Char::myChar();
    me->xu = 1250000;
    me->yen = 48000;
    me->luong = 35;
    me->arrItemBag.assign(30, nullptr);
    const int upgrades[] = {0, 3, 4, 8, 12, 15};
    // Items go to the even slots 0 to 10, leaving an empty cell between them. The levels cover all
    // five glow bands, with 0 and 3 both in the lowest, and only the first item has a quantity
    // above 1.
    for (int i = 0; i < 6; ++i) me->arrItemBag[static_cast<size_t>(i * 2)] = item(i * 2, upgrades[i], i == 0 ? 5 : 1);
    me->arrItemBag[0]->locked = true;
    GameScr::isUpgradeOpen = true;
    GameScr::panelTab = 1;
    // Slot 4 holds the item of level 4 (i = 2).
    GameScr::selectedIndex = 4;
    check("cells_bag_tab", [&](mGraphics& g) { screen->paintUpgradePanel(g); });
}

TEST_F(CellsGolden, EnhanceSlotPanelWithItsLevelLines) {
    addOptionTemplates(90);
    GameScr::isEnhanceOpen = true;
    GameScr::panelTab = 0;
    GameScr::focusArea = 1;
    GameScr::mainSlotItem = item(0, 6);
    // Refine level 4, beside an upgrade level of 6, so the two numbers can be told apart in the
    // picture.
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
