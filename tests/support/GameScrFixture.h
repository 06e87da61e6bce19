/*
 * Gives each test a game screen and own character of its own although both live in static state.
 * SetUp saves the layout flags and map size, sets fixed values, resets the statics and only then
 * creates the character and the screen. TearDown closes the panels while the screen is still at
 * hand, resets the statics again and puts the saved values back before the base class cleans up.
 */
#pragma once
// The game screen's tests: the UI fixture in English, the requests captured, a fresh game screen
// and own character, and the screen's static state put back to its first values around each
// test.
#include <gtest/gtest.h>

#include <memory>

#include "actors/Char.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "gamescreen/GameScr.h"
#include "support/RequestCapture.h"
#include "support/UiFixture.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Effect2.h"
#include "world/TileMap.h"

class GameScrFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH, false);
        // Taken before the assignments below, which would otherwise be saved in place of the
        // earlier values. The map size is not changed here, but a test may change it.
        saved_ = {GameCanvas::isTouch, GameCanvas::isWidth240, GameCanvas::isSmallScreen, GameCanvas::isLargeScreen,
                  Main::isPC, TileMap::width, TileMap::height};
        GameCanvas::isTouch = false;
        GameCanvas::isWidth240 = false;
        GameCanvas::isSmallScreen = false;
        GameCanvas::isLargeScreen = false;
        Main::isPC = true;
        Service::getInstance().session = capture;
        resetStatics();
        // Dropped before it is asked for, so that the test does not go on with a character left by
        // an earlier one; the screen is treated the same way.
        Char::clearMyChar();
        me = Char::myChar();
        GameScr::clearInstance();
        screen = GameScr::getInstance();
        screen->closePanels();  // every panel flag down
        // Last, so that requests sent during the set-up do not count as the test's own.
        capture->sent.clear();
    }

    void TearDown() override {
        // Lowered before the panels close, so that an open trade is not cancelled with a request.
        GameScr::isTradeOpen = false;
        screen->closePanels();
        resetStatics();
        GameScr::clearInstance();
        Char::clearMyChar();
        GameCanvas::isTouch = saved_.isTouch;
        GameCanvas::isWidth240 = saved_.isWidth240;
        GameCanvas::isSmallScreen = saved_.isSmallScreen;
        GameCanvas::isLargeScreen = saved_.isLargeScreen;
        Main::isPC = saved_.isPC;
        TileMap::width = saved_.mapWidth;
        TileMap::height = saved_.mapHeight;
        UiFixture::TearDown();
    }

    // Touches static state only and needs no screen, so it can run before the screen is created as
    // well as after the test. A static that a test changes and that is not listed here or restored
    // in TearDown can carry over to the next test.
    static void resetStatics() {
        GameScr::clearMapObjects();  // the map's characters, monsters, effects and bubbles
        Effect2::removeList.clear();
        ChatPopup::currentPaged = nullptr;
        GameScr::partyMembers.clear();
        GameScr::friends.clear();
        GameScr::lanterns.clear();
        GameScr::expTable.clear();
        // Here and for the pointer arrows and the zone item the first value is -1, not 0.
        GameScr::flyTextState.fill(-1);
        GameScr::pointerArrowKind.fill(-1);
        GameScr::isTradeOpen = false;
        GameScr::tradeOwnItems.clear();
        GameScr::tradePartnerItems.clear();
        GameScr::materialSlots.clear();
        GameScr::refineSlots.clear();
        GameScr::workSlots.clear();
        GameScr::upgradeSlotItem = nullptr;
        GameScr::isUpgradePreview = false;
        GameScr::mainSlotItem = nullptr;
        GameScr::stallItem = nullptr;
        GameScr::zoneItemIndex = -1;
        GameScr::lastCharRequestTime = 0;
        GameScr::skillPaints.clear();
        GameScr::cameraX = GameScr::cameraY = GameScr::cameraTargetX = GameScr::cameraTargetY = 0;
        GameScr::cameraVelX = GameScr::cameraVelY = GameScr::cameraFracX = GameScr::cameraFracY = 0;
        GameScr::shakeOn = GameScr::shakeTicks = 0;
        Code::isRunning = false;
        // The automatic potions and food off, at their first thresholds.
        Char::isAHP = Char::isAMP = Char::isAFood = false;
        Char::aHpValue = Char::aMpValue = 20;
        Char::aFoodValue = 70;
        InfoDlg::hide();
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
        if (GameCanvas::currentDialog) GameCanvas::closeDialog();
    }

    // An item that knows its bag slot.
    static std::shared_ptr<Item> bagItem(int slot, bool locked = false) {
        auto it = std::make_shared<Item>();
        it->listIndex = slot;
        it->locked = locked;
        return it;
    }

    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    std::shared_ptr<Char> me;
    std::shared_ptr<GameScr> screen;

private:
    // Filled by position in SetUp, so the order of the members must match the list there. The five
    // flags are all bool, and two swapped ones would still compile.
    struct Saved {
        bool isTouch, isWidth240, isSmallScreen, isLargeScreen, isPC;
        int mapWidth, mapHeight;
    } saved_{};
};
