#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Timer.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "ui/Dialog.h"
#include "ui/Menu.h"
#include "support/NoFonts.h"
#include "ui/mScreen.h"

// Shared record of what the canvas called, in order.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}

class RecordingScreen : public mScreen {
public:
    explicit RecordingScreen(std::string name = "screen") : name_(std::move(name)) {}
    void update() override { calls().push_back(name_ + ".update"); }
    void handleKeys() override { calls().push_back(name_ + ".handleKeys"); }
    void handleKeyPressed(int code) override {
        calls().push_back(name_ + ".key " + std::to_string(code));
        if (throwOnKey) throw std::runtime_error("key failure");
    }
    void paint(mGraphics&) override {
        calls().push_back(name_ + ".paint");
        if (throwOnPaint) throw std::runtime_error("paint failure");
    }
    bool throwOnKey = false;
    bool throwOnPaint = false;

private:
    std::string name_;
};

class ThrowingScreen : public RecordingScreen {
public:
    void update() override { throw std::out_of_range("bad index"); }
};

class RecordingDialog : public Dialog {
public:
    void update() override { calls().push_back("dialog.update"); }
    void handleKeyPressed(int code) override { calls().push_back("dialog.key " + std::to_string(code)); }
    void paint(mGraphics&) override { calls().push_back("dialog.paint"); }
};

class RecordingMenu : public Menu {
public:
    void updateMenu() override { calls().push_back("menu.update"); }
    void handleMenuKeys() override { calls().push_back("menu.keys"); }
    void paintMenu(mGraphics&) override { calls().push_back("menu.paint"); }
};

inline int countOf(const std::string& entry) {
    int n = 0;
    for (const auto& c : calls()) n += c == entry ? 1 : 0;
    return n;
}

// A canvas on a manual clock; the logical screen is 480 x 320.
class CanvasFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setClock(&clock);
        platform::setStore(platform::makeMemoryStore());  // no records of earlier tests
        canvas = GameCanvas::getInstance();
        GameCanvas::w = 480;
        GameCanvas::h = 320;
        // Nothing an earlier test left on the canvas: no screen, dialog, menu, load or timer,
        // game keys on and no key or pointer down, full graphics, and the slow ticks counted
        // from the start of this test's clock.
        GameCanvas::currentScreen = nullptr;
        GameCanvas::currentDialog = nullptr;
        GameCanvas::isTouch = true;  // as the canvas starts, whatever an earlier test chose; the menu reads it
        GameCanvas::menu = std::make_shared<Menu>();
        GameCanvas::isLoading = false;
        GameCanvas::lowGraphics = false;
        GameCanvas::isTick780ms = GameCanvas::isTick7800ms = false;
        GameCanvas::lastTick780ms = GameCanvas::lastTick7800ms = 0;
        Timer::pending = false;
        // A failed connection or a lost one that an earlier test left unhandled.
        GameCanvas::connectionFailed = false;
        canvas->resetRequested = false;
        GameCanvas::gameKeysEnabled = true;
        Main::isPC = true;           // the desktop, as the client starts
        GameCanvas::isAltKeyLayout = false;  // the first key layout, whatever a start of the canvas read
        GameCanvas::keysPressed.fill(false);
        GameCanvas::keysReleased.fill(false);
        GameCanvas::keysHeld.fill(false);
        GameCanvas::lastKeyCode = 0;
        GameCanvas::isPointerDown = GameCanvas::isPointerClick = false;
        GameCanvas::isPointerJustReleased = GameCanvas::isPointerUsed = false;
        GameCanvas::pointerTrail = {};
        GameCanvas::pointerTrailIndex = 0;
        unloadFonts();
        calls().clear();
    }
    // Building the canvas restores the stored server, which connects: the session's threads end
    // before the clock they may sleep on goes, and so do the automation threads that showing the
    // game screen starts.
    void TearDown() override {
        Session_ME::instance()->closeAndJoin();
        Code::stopThreads();
        Code::charId = 0;
        platform::setClock(nullptr);
    }

    template <typename S>
    std::shared_ptr<S> show(std::shared_ptr<S> s) {
        s->showScreen();
        calls().clear();
        return s;
    }

    platform::ManualClock clock;
    std::shared_ptr<GameCanvas> canvas;
    mGraphics g;
};
