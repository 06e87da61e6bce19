#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/CanvasFixture.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "ui/ActionObject.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/CreateCharScr.h"
#include "ui/MapScr.h"
#include "ui/IActionListener.h"
#include "ui/SelectCharScr.h"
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
        // The screens and the chat bar made on first use are made afresh, as in a new process.
        GameScr::clearInstance();
        SelectCharScr::instance = nullptr;
        CreateCharScr::instance = nullptr;
        MapScr::instance = nullptr;
        ChatTextField::instance = nullptr;
        ChatPopup::currentPaged = nullptr;
        // No fonts, as before the start-up loads them: a test that measures text loads its own.
        for (auto* font : {&mFont::font0, &mFont::font1, &mFont::font2, &mFont::font3, &mFont::font4,
                           &mFont::font5, &mFont::font7, &mFont::font8, &mFont::font9, &mFont::font10,
                           &mFont::font11, &mFont::font12, &mFont::font13, &mFont::font14,
                           &mFont::font15, &mFont::font16, &mFont::font17, &mFont::font18,
                           &mFont::font19, &mFont::font20, &mFont::font21, &mFont::font22,
                           &mFont::font23, &mFont::font24, &mFont::font25, &mFont::font26,
                           &mFont::font27, &mFont::font28, &mFont::font29, &mFont::font30,
                           &mFont::font31, &mFont::font32, &mFont::font33})
            *font = nullptr;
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
