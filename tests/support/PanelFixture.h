#pragma once
// The panel tests' game screen: a watching screen (WatchingScr.h) in use with every panel closed,
// the own character "me" with id 7, and no key or pointer state left over around each test.
#include <cstddef>
#include <memory>

#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/GameScrFixture.h"
#include "support/WatchingScr.h"

class PanelFixture : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        GameScr::instance = watched;
        screen = watched;
        screen->closePanels();
        me->name = "me";
        me->charId = 7;
        clearKeys();
    }
    void TearDown() override {
        clearKeys();
        GameCanvas::isPointerDown = GameCanvas::isPointerJustReleased = GameCanvas::isPointerClick = false;
        GameScrFixture::TearDown();
    }

    static void clearKeys() {
        GameCanvas::keysPressed.fill(false);
        GameCanvas::keysHeld.fill(false);
    }
    static void press(int key) { GameCanvas::keysPressed[static_cast<size_t>(key)] = true; }

    std::shared_ptr<WatchingScr> watched = std::make_shared<WatchingScr>();
};
