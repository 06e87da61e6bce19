// Golden pictures of the status panel's Equipment tab (both pages, with the standing preview),
// the Mounts tab with a plain mount and with a vehicle, and the beast tab, in Vietnamese at
// zoom 2 with the packaged icons and the stand-in parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
#include "actors/CharPartInfo.h"
#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Log.h"
#include "support/CharSceneSetup.h"
#include "support/GameScrGolden.h"
#include "support/ItemFixture.h"
#include "ui/mScreen.h"
#include "world/ItemTemplates.h"

namespace {

class GameScrEquipmentGolden : public GameScrGolden<240, 250> {
protected:
    void SetUp() override {
        GameScrGolden::SetUp();
        if (HasFatalFailure()) return;
        // The characters' scene: no icon cached before, the stand-in parts, the name fonts and a
        // camera at the origin over the picture, without touch.
        platform::setLogThreshold(platform::LogLevel::Error);
        SmallImage::cache.clear();
        setUpStandInParts();
        Char::init();
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewWidth = kW;
        GameScr::viewHeight = kH;
        GameCanvas::isLargeScreen = false;
        GameCanvas::isTouch = false;
        GameScr::popupWidth = 175;
        GameScr::popupHeight = 200;
        GameScr::popupX = (kW - 175) / 2;
        GameScr::popupY = (kH - 200) / 2;
        GameScr::halfViewWidth = kW / 2;
        GameScr::halfViewHeight = kH / 2;
        const int px = GameScr::popupX, py = GameScr::popupY;
        GameScr::gridX = px + 5;
        GameScr::gridY = py + 35;
        GameScr::mountSlotX = {px + 10, px + 10, px + 136, px + 136, px + 17 + 28};
        GameScr::mountSlotY = {py + 70, py + 105, py + 70, py + 105, py + 65};
        GameScr::serverPanelTitle.clear();
        GameScr::charPanelOpen = true;
        GameScr::focusArea = 1;
        GameScr::selectedIndex = 1;
        GameScr::equipPageOffset = 0;
        GameCanvas::gameTick = 1;
        addOptionTemplates(152);
        viewed = std::make_shared<Char>();
        viewed->status = Char::STATUS_STAND;
        viewed->head = 2;
        viewed->body = 1;
        viewed->leg = 0;
        viewed->weapon = 3;
        GameScr::viewedChar = viewed;
    }
    void TearDown() override {
        GameScr::viewedChar = nullptr;
        GameScr::charPanelOpen = false;
        GameScr::panelTab = 0;
        GameScr::equipPageOffset = 0;
        GameScr::itemOptionTemplates.clear();
        ItemTemplates::templates.clear();
        CharPartInfo::mountFrames.clear();
        GameScr::partTable.clear();
        SmallImage::cache.clear();
        GameScrGolden::TearDown();
    }

    ItemPtr item(short templateId, int listIndex, int upgrade, sbyte type = 1) {
        auto t = ItemTemplates::get(templateId);
        if (!t) t = addTemplate(templateId, type);
        auto it = makeItem(t, 5, listIndex);
        it->upgrade = upgrade;
        return it;
    }

    // The Equipment, Mounts and beast tabs painted on tab `tab`, the viewed character's head
    // fetched first.
    void check(const std::string& name, int tab) {
        GameScr::panelTab = tab;
        fetchHead(*viewed);
        GameScrGolden::check(name, [&](mGraphics& g) {
            screen->paintEquipmentTab(g);
            screen->paintMountTab(g);
            screen->paintBeastTab(g);
        });
    }

    std::shared_ptr<Char> viewed;
};

TEST_F(GameScrEquipmentGolden, EquipmentPagesWithCaptionsUpgradesAndThePreview) {
    viewed->arrItemBody.assign(32, nullptr);
    const int levels[] = {0, 4, 8, 12, 15, 2};
    const int slots[] = {0, 1, 2, 5, 8, 12};
    for (int i = 0; i < 6; ++i)
        viewed->arrItemBody[static_cast<size_t>(slots[i])] = item(static_cast<short>(10 + i), slots[i], levels[i]);
    viewed->arrItemBody[16] = item(20, 16, 6);
    viewed->arrItemBody[19] = item(21, 19, 10);
    check("equipment_page1", 4);
    GameScr::equipPageOffset = 16;
    check("equipment_page2", 4);
}

TEST_F(GameScrEquipmentGolden, MountsTabWithAPlainMountAndWithAVehicle) {
    CharPartInfo::mountFrames.put(CharPartInfo::key(700), {{3049, 3050}});
    auto mount = item(700, 4, 4, 29);
    mount->extraLevel = 2;
    setOptions(*mount, {{65, 600}, {66, 250}});
    viewed->arrItemMounts[4] = mount;
    viewed->arrItemMounts[1] = item(30, 1, 5, 30);
    GameScr::selectedIndex = 4;
    check("mounts_plain", 5);
    auto vehicle = item(485, 4, 1, 29);
    vehicle->extraLevel = 3;
    setOptions(*vehicle, {{65, 1000}, {66, 80}});
    viewed->arrItemMounts[4] = vehicle;
    check("mounts_vehicle", 5);
}

TEST_F(GameScrEquipmentGolden, BeastTabWithItsValues) {
    auto beast = item(702, 4, 5, 34);
    beast->extraLevel = 1;
    setOptions(*beast, {{150, 30}, {151, 1200}});
    viewed->arrItemOther[4] = beast;
    viewed->arrItemOther[2] = item(31, 2, 9, 34);
    GameScr::selectedIndex = 0;
    check("beast", 6);
}

}  // namespace

// The desktop window at zoom 2 (512 x 300 logical, touch layout, a large screen): the panel sits
// at the view's centre, the preview stands in its box and the page key in the gap above it.
TEST_F(GameScrEquipmentGolden, TheEquipmentTabOnTheDesktopWindow) {
    constexpr int kDesktopW = 512, kDesktopH = 300;
    paintInto(kDesktopW, kDesktopH);
    GameCanvas::isLargeScreen = true;
    GameCanvas::isTouch = true;
    const int savedW = mScreen::cmdW, savedH = mScreen::cmdH;
    GameScr::imgSoftKey = GameCanvas::loadImage("/hd/btnl");
    mScreen::cmdW = mGraphics::getImageWidth(GameScr::imgSoftKey);
    mScreen::cmdH = mGraphics::getImageHeight(GameScr::imgSoftKey);
    GameScr::viewWidth = kDesktopW;
    GameScr::popupX = (kDesktopW - 175) / 2;
    GameScr::popupY = (kDesktopH - 200) / 2;
    GameScr::halfViewWidth = kDesktopW / 2;
    GameScr::halfViewHeight = (kDesktopH - 39 - 20) / 2;  // the view above the HUD's bars
    viewed->arrItemBody.assign(32, nullptr);
    viewed->arrItemBody[1] = item(11, 1, 4);
    GameScr::panelTab = 4;
    fetchHead(*viewed);
    GameScrGolden::check("equipment_desktop", [&](mGraphics& g) { screen->paintEquipmentTab(g); });
    GameScr::imgSoftKey = nullptr;
    mScreen::cmdW = savedW;
    mScreen::cmdH = savedH;
}
