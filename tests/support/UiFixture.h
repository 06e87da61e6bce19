#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/CanvasFixture.h"
#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "ui/ActionObject.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/CreateCharScr.h"
#include "ui/MapScr.h"
#include "ui/RegisterScr.h"
#include "ui/IActionListener.h"
#include "ui/SelectCharScr.h"
#include "ui/TField.h"
#include "ui/mScreen.h"

// What a listener or the game screen's dispatcher received.
struct Action {
    int id;
    ActionObject p;
    bool operator==(const Action&) const = default;
};

class RecordingListener : public IActionListener {
public:
    void perform(int actionId, const ActionObject& p) override { got.push_back({actionId, p}); }
    std::vector<Action> got;
};

// The game screen's dispatcher, watched.
class RecordingGameScr : public GameScr {
public:
    void performAction(int actionId, const ActionObject& p) override { got.push_back({actionId, p}); }
    std::vector<Action> got;
};

// The canvas fixture with a 480 x 320 screen and 70 x 22 soft-key slots.
class UiFixture : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        GameCanvas::halfW = 240;
        GameCanvas::halfH = 160;
        mScreen::cmdW = 70;
        mScreen::cmdH = 22;
        mScreen::keyTouch = -1;
        GameCanvas::currentScreen = nullptr;
        GameCanvas::currentDialog = nullptr;
        // The screens, the chat bar and the own character made on first use are made afresh, as
        // in a new process.
        GameScr::clearInstance();
        RegisterScr::instance = nullptr;
        Char::clearMyChar();
        SelectCharScr::instance = nullptr;
        CreateCharScr::instance = nullptr;
        MapScr::instance = nullptr;
        ChatTextField::instance = nullptr;
        ChatPopup::currentPaged = nullptr;
        // No field focused and no keystroke of an earlier test waiting for its text.
        TField::focused.reset();
        TField::beginKey();
    }

    // The game screen's dispatcher, replaced by one that records.
    std::shared_ptr<RecordingGameScr> watchGameScr() {
        auto g = std::make_shared<RecordingGameScr>();
        GameScr::instance = g;
        return g;
    }

    void press(int x, int y) { canvas->pointerPressed(x, y); }
    void drag(int x, int y) { canvas->pointerDragged(x, y); }
    void release(int x, int y) { canvas->pointerReleased(x, y); }
    void tap(int x, int y) {
        press(x, y);
        release(x, y);
    }
};
