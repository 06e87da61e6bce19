#include "framework/Main.h"

#include "actors/Char.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Config.h"
#include "framework/Image.h"
#include "framework/MyKeyMap.h"
#include "framework/Net.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "framework/Sound.h"
#include "framework/iPhoneSettings.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/DataInputStream.h"
#include "net/Session_ME.h"
#include "platform/Log.h"
#include "platform/System.h"
#include "platform/Threads.h"
#include "tools/GPS.h"
#include "tools/MobDumpTool.h"
#include "ui/ScaleGUI.h"
#include "ui/SplashScr.h"
#include "ui/ipKeyboard.h"
#include "world/TileMap.h"

namespace {
const platform::InputState kNoInput{};
}

Main::~Main() {
    if (main == this) main = nullptr;
}

std::pair<int, int> Main::windowSizeFor(int level) {
    return level == 1 ? std::pair{480, 320} : std::pair{1024, 600};
}

void Main::onStart(platform::Host& host) {
    host_ = &host;
    // Every run draws into its own host's renderer, also when the game was started before.
    mGraphics::setRenderer(&host.renderer());
    if (mobDump.on && !mobDumpTool) {
        mobDumpTool = std::make_shared<MobDumpTool>();
        if (!mobDump.pngPackPath.empty()) mobDumpTool->pngPackPath = mobDump.pngPackPath;
        if (mobDump.scaleFactor > 0) mobDumpTool->scaleFactor = mobDump.scaleFactor;
    }
    if (started) return;
    if (Config::get("logLevel") == "debug") Out::setVerbose(true);  // else as the command line set it
    const platform::PlatformKind kind = platform::platformKind();
    const bool desktop = kind == platform::PlatformKind::Desktop;
    if (desktop) {
        level = RMS::loadInt("levelScreenKN");
        const auto [ww, wh] = windowSizeFor(level);
        host.setWindowSize(ww, wh);
    }
    if (platform::currentThreadName() != "Main") platform::setCurrentThreadName("Main");
    mainThreadName = platform::currentThreadName();
    if (iPhoneSettings::generation == iPhoneSettings::iPodTouch4Gen) isIpod = true;
    // Orientation, running in the background and the 60 frames a second are the host's own
    // settings on this platform.
    isCompactDevice = detectCompactDevice();
    if (!main) main = this;
    started = true;
    ScaleGUI::initScreenSize(host.screenWidth(), host.screenHeight());
    IMEI = platform::deviceId();
    isPC = desktop;
    IphoneVersionApp = kind == platform::PlatformKind::IPhone;
    isWp = false;
    isAppTeam = false;
    if (desktop) host.setFullscreen(false);

    g = std::make_shared<mGraphics>();
    midlet = std::make_shared<GameMidlet>();
    Char::init();
    canvas = GameCanvas::getInstance();
    TileMap::loadBlackPixels();
    SplashScr::getInstance()->showScreen();
    Sound::init();
    GPS::onStart();
}

void Main::onFixedStep() {
    platform::WorldGuard world;
    ipKeyboard::update();
    if (canvas) canvas->update();
    RMS::update();
    Image::update();
    DataInputStream::update();
    Net::update();
    ++updateCount;
    Sound::update();
    Code::autoTick();
    GPS::tick();
}

void Main::onGuiEvent(const platform::GuiEvent& e) {
    platform::WorldGuard world;
    const platform::InputState& in = host_ ? host_->input() : kNoInput;
    // The exporter draws over the client after its paint; the pointer it holds the client does
    // not see.
    const bool toolHolds = mobDumpTool && mobDumpTool->onGuiEvent(e, in);
    if (toolHolds) {
        platform::InputState keysOnly = in;
        keysOnly.mouseWentDown = keysOnly.mouseHeld = keysOnly.mouseWentUp = false;
        handleInput(keysOnly, e);
    } else {
        handleInput(in, e);
    }
    Session_ME::update();
    // Paint at most once per fixed step.
    if (e.type == platform::GuiEventType::Repaint && updateCount >= paintCount && canvas && g) {
        canvas->paint(*g);
        ++paintCount;
        g->reset();
        if (mobDumpTool && host_) mobDumpTool->paint(host_->renderer());
    }
}

void Main::onFrame() {
    // Without the world lock: the export touches no game state.
    if (mobDumpTool) mobDumpTool->step();
}

void Main::handleInput(const platform::InputState& in, const platform::GuiEvent& e) {
    if (!canvas) return;
    const float z = static_cast<float>(mGraphics::zoomLevel > 0 ? mGraphics::zoomLevel : 1);
    // The host reports y from the top, as the game counts it, so no flip is needed here.
    const float x = static_cast<float>(in.mouseX) / z;
    const float y = static_cast<float>(in.mouseY) / z;
    // The frame's presses and releases come with its input events, before its fixed steps; the
    // repaint after the steps would report them again to a screen that a step may have just
    // shown, so a click that changes screens would also click the next one.
    const bool edges = e.type != platform::GuiEventType::Repaint;
    if (edges && in.mouseWentDown) {
        canvas->pointerPressed(static_cast<int>(x), static_cast<int>(y));
        lastPointerX = x;
        lastPointerY = y;
    }
    if (in.mouseHeld) {
        canvas->pointerDragged(static_cast<int>(x), static_cast<int>(y));
        lastPointerX = x;
        lastPointerY = y;
    }
    if (edges && in.mouseWentUp) {
        lastPointerX = x;
        lastPointerY = y;
        canvas->pointerReleased(static_cast<int>(x), static_cast<int>(y));
    }
    if (in.anyKeyDownThisFrame && e.type == platform::GuiEventType::KeyDown) {
        const int k = MyKeyMap::map(e.key);
        if (in.shiftHeld && e.key == platform::KeyCode::Minus)
            canvas->keyPressed(95);  // underscore
        else if (in.shiftHeld && e.key == platform::KeyCode::Num2)
            canvas->keyPressed(64);  // at sign
        else if (k != 0)
            canvas->keyPressed(k);
    }
    if (e.type == platform::GuiEventType::Text && !e.text.empty()) canvas->textTyped(e.text);
    if (e.type == platform::GuiEventType::KeyUp) {
        const int k = MyKeyMap::map(e.key);
        if (k != 0) canvas->keyReleased(k);
    }
}

void Main::onQuit() {
    quitSequence();
    // The automation threads and the kill-me loop sleep on the host's clock and reach the world:
    // they end before the host does. The quit sequence may have run under the world lock (a quit
    // chosen in the game), where they could not be joined; here the host holds no lock.
    Code::stopThreads();
    GameScr::stopKillMe();
    // The host's renderer goes when its run ends.
    mGraphics::setRenderer(nullptr);
}

void Main::quitSequence() {
    if (quitDone_) return;
    quitDone_ = true;
    {
        platform::WorldGuard world;  // the automation threads read the task under it
        Code::currentTask = nullptr;
    }
    platform::logInfo("APP QUIT");
    GameCanvas::isRunning = false;
    // The session's threads end here: the host's clock, which they sleep on, goes next.
    GameScr::stopKillMe();
    Session_ME::instance()->closeAndJoin();
    {
        // A worker inside a step writes the settings that the save reads, and its waits let go
        // of the world lock.
        platform::WorldGuard world;
        Code::stopAuto();
    }
    if (isPC && host_) host_->requestQuit();
}

void Main::setTimeScale(double scale) {
    if (main && main->host_) main->host_->setTimeScale(scale);
}

double Main::timeScale() { return main && main->host_ ? main->host_->timeScale() : 1.0; }

void Main::exit() {
    if (isPC) {
        if (main) main->quitSequence();
    } else {
        a = 0;
    }
}

void Main::doClearRMS() {
    if (!isPC) return;
    if (RMS::loadInt("lastZoomlevel") != mGraphics::zoomLevel) {
        RMS::clearGameData();
        RMS::saveInt("lastZoomlevel", mGraphics::zoomLevel);
        RMS::saveInt("levelScreenKN", level);
    }
}

bool Main::detectCompactDevice() {
    switch (iPhoneSettings::generation) {
        case iPhoneSettings::iPhone:
        case iPhoneSettings::iPhone3G:
        case iPhoneSettings::iPodTouch1Gen:
        case iPhoneSettings::iPodTouch2Gen: return false;
        default: return true;
    }
}

bool Main::isMainThread() { return platform::isMainThread(); }
