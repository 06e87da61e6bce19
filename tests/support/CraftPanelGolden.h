#pragma once
// Golden pictures of the crafting panels: the game screen painting into a 240 x 250 memory
// renderer at zoom 2 in Vietnamese, with the packaged icons, a 175 x 200 popup and every work
// slot, table and panel flag put back afterwards.
#include <memory>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "support/GameScrGolden.h"
#include "support/ItemFixture.h"

class CraftPanelGolden : public GameScrGolden<240, 250> {
protected:
    void SetUp() override {
        GameScrGolden::SetUp();
        if (HasFatalFailure()) return;
        GameScr::viewWidth = kW;
        GameScr::viewHeight = kH;
        GameScr::gridColumns = 6;
        GameScr::serverPanelTitle.clear();
        GameCanvas::gameTick = 7;
        me = Char::myChar();
        me->arrItemBag.assign(30, nullptr);
    }
    void TearDown() override {
        if (me) me->arrItemBag.clear();  // nothing to give back
        if (screen) screen->closePanels();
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
        GameScrGolden::TearDown();
    }

    // Opens the panel centred in the picture, 20 px from the top.
    void open(int panelType) {
        screen->openPanel(panelType);
        GameScr::popupX = (kW - 175) / 2;
        GameScr::popupY = 20;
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

    std::shared_ptr<Char> me;
};
