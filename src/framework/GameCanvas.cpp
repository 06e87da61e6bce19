/*
 * Runs the frame: update drives the open dialog, or else the menu, then the current screen, the
 * timers and the info box, and paint draws the screen first with the boxes over it. Most state is
 * static, so other code can use it without holding the object, which getInstance creates and then
 * finishes with construct. The session's threads leave atomic flags that update consumes, so the
 * return to the login flow and the connection-failure dialog run inside an update. The remaining
 * methods load images and keep the dust and splash effects, which have two slots each.
 */
#include "framework/GameCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "actors/Char.h"
#include "framework/GameMidlet.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/MotherCanvas.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/Timer.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Readmsg.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/LanguageScr.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/Paint.h"
#include "ui/RegisterScr.h"
#include "ui/ScaleGUI.h"
#include "ui/Scroll.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"
#include "ui/mScreen.h"
#include "world/TileMap.h"

namespace {

// 0 while there is no MotherCanvas, so the canvas can be constructed before one exists.
int logicalWidth() { return MotherCanvas::instance ? MotherCanvas::instance->getLogicalWidth() : 0; }
int logicalHeight() { return MotherCanvas::instance ? MotherCanvas::instance->getLogicalHeight() : 0; }

// The halves are integer divisions: a width of 321 gives halfW 160. The layout flags are not
// touched here.
void takeScreenSize() {
    GameCanvas::w = logicalWidth();
    GameCanvas::h = logicalHeight();
    GameCanvas::halfW = GameCanvas::w / 2;
    GameCanvas::halfH = GameCanvas::h / 2;
}

// One slow tick flag: true for exactly one update once `period` ms have passed since it last fired.
void tickFlag(int64_t t, int64_t period, bool& flag, int64_t& last) {
    // A flag that is already set fails this test and is cleared by the next call, whatever the
    // time. last takes the current time rather than last + period, so a late tick delays the
    // following ones instead of making them bunch up.
    if (t - last >= period && !flag) {
        flag = true;
        last = t;
    } else {
        flag = false;
    }
}

}  // namespace

// ---------------------------------------------------------------- construction

GameCanvas::GameCanvas() {
    if (!menu) menu = std::make_shared<Menu>();
    // 1. A drawing context of its own, the logical screen and the layout flags.
    ownGraphics_ = std::make_shared<mGraphics>();
    if (MotherCanvas::instance) MotherCanvas::instance->canvas = this;
    // Must come before the width and height tests below, which read w and h. A width of 300 sets
    // isWidth240 and isSmallScreen; a width of 320 sets isWidth240 and isLargeScreen.
    takeScreenSize();
    isTouch = true;
    if (w > 239) isWidth240 = true;
    if (w <= 319) isSmallScreen = true;
    if (w > 319) isLargeScreen = true;
    // 2. The shared message dialog; compact bars on very short screens.
    msgDlg = std::make_shared<MsgDlg>();
    if (h <= 160) {
        Paint::barOffset = 15;
        mScreen::cmdH = 17;
    }
    // 3. The character-payload reader and the game screen's largest side.
    msgReader = std::make_shared<Readmsg>();
    GameScr::maxSide = std::max(w, h) + 20;
}

// The second stage of creation, run by getInstance once instance is set. Images that fail to load
// are null, so their sizes are read only after a test and otherwise stay as they were.
void GameCanvas::construct() {
    // 4. HUD images and data versions, the painter, the effects, the stored server list.
    GameScr::loadImages();
    painter = std::make_shared<Paint>();
    loadDustImages();
    loadWaterImages();
    GameMidlet::loadServerList();
    // 5.
    spinnerImage = loadImage("/u/f");
    Paint::checkImage = loadImage("/hd/check");
    // 6. The border pieces of the framed boxes.
    if (isTouch) {
        for (int i = 0; i < 5; ++i) borderImages[static_cast<size_t>(i)] = loadImage("/hd/bd" + std::to_string(i));
        if (const auto& corner = borderImages[0]) {
            borderCornerW = borderCornerW2 = corner->getWidth();
            borderCornerH = borderCornerH2 = corner->getHeight();
        }
        if (const auto& line = borderImages[1]) {
            borderLineW = line->getWidth();
            borderLineH = line->getHeight();
        }
    }
    // 7.
    if (!errorImage) errorImage = loadImage("/er");
    // 8. Icon atlases, soft-key height, the language screen.
    SmallImage::loadAtlases();
    mScreen::initCommandHeight();
    languageScr = std::make_shared<LanguageScr>();
    // 9. The desktop's key layout, whichever way the player then comes in: the second one
    // unless the options stored the first.
    if (Main::isPC) isAltKeyLayout = RMS::loadInt("mapKey") != 1;
}

std::shared_ptr<GameCanvas> GameCanvas::getInstance() {
    if (!instance) {
        // Stored before construct runs, so a call to getInstance made during construct returns
        // this object instead of building a second one.
        instance = std::make_shared<GameCanvas>();
        instance->construct();
    }
    return instance;
}

void GameCanvas::initScreens() {
    // Taken first, so that the screens built below see the current size. Each call replaces the
    // earlier screens and input dialogs with new objects.
    takeScreenSize();
    loginScr = std::make_shared<LoginScr>();
    selectServerScr = std::make_shared<SelectServerScr>();
    registerScr = std::make_shared<RegisterScr>();
    inputDlg = std::make_shared<InputDlg>();
    input2Dlg = std::make_shared<Input2Dlg>();
}

// ---------------------------------------------------------------- frame update and paint

void GameCanvas::update() {
    try {
        const int64_t t = platform::wallClockMs();
        tickFlag(t, 780, isTick780ms, lastTick780ms);
        tickFlag(t, 7800, isTick7800ms, lastTick7800ms);
        if (countdownTicks > 0) --countdownTicks;
        // The counter runs from 0 to 10000 and wraps on the next update, and the idle test is made
        // at that wrap.
        if (++gameTick > 10000) {
            // An untouched login screen closes the application after 20 s.
            if (t - lastInputTime > 20000 && currentScreen && currentScreen == std::static_pointer_cast<mScreen>(loginScr))
                GameMidlet::exitApp();
            gameTick = 0;
        }
        if (currentScreen) {
            // A dialog or screen may replace itself while it runs, or a menu entry the screen that
            // listens to it: what is current is held until it returns.
            const auto screenAtStart = currentScreen;
            // The dialog takes precedence: while one is open the menu is neither updated nor given
            // keys. The local shared_ptr keeps the dialog alive even if its own update clears
            // currentDialog.
            if (const auto dialog = currentDialog) {
                dialog->update();
            } else if (menu && menu->isShowing) {
                menu->updateMenu();
                menu->handleMenuKeys();
            }
            // currentScreen is read again because the dialog or menu may just have replaced it.
            // The screen is updated even under an open dialog or menu.
            if (const auto screen = currentScreen; screen && !isLoading) screen->update();
            // A showing menu has already handled the keys, so the screen must not handle them too.
            // The screen is read once more, since its own update may have switched to another.
            if (const auto screen = currentScreen; screen && !(menu && menu->isShowing)) screen->handleKeys();
        }
        Timer::update();
        InfoDlg::update();
        // exchange reads and clears the flag in one step, so a request set by another thread
        // meanwhile is kept for the next update. The reset comes before the failure dialog because
        // it calls closeDialog, which would otherwise drop that dialog at once.
        if (resetRequested.exchange(false)) doResetToLoginScr();
        if (connectionFailed.exchange(false)) showActionDialog(mResources::serverBusy, kServerBusyAction, {});
    } catch (const std::exception& e) {
        // An exception ends this update at the point where it was thrown: the steps after it are
        // skipped, and the next update starts afresh.
        Out::logError(std::string("GameCanvas.update: ") + e.what());
    }
}

void GameCanvas::paint(mGraphics& g) {
    try {
        if (const auto screen = currentScreen; screen && !isLoading) {
            screen->paint(g);
            g.setClip(0, 0, w, h);
        }
        // Undoes any translation or clip the screen left behind, so the boxes and the marquee are
        // drawn in plain screen coordinates.
        resetTranslate(g);
        InfoDlg::paint(g);
        if (const auto dialog = currentDialog) {
            dialog->paint(g);
        } else if (menu && menu->isShowing) {
            menu->paintMenu(g);
        }
        paintMarquee(g);
    } catch (const std::exception& e) {
        Out::logError(std::string("GameCanvas.paint: ") + e.what());
    }
}

// Called from the session's collector thread, so it only sets atomic flags and leaves the screens
// and game objects to doResetToLoginScr.
void GameCanvas::handleDisconnect() {
    isLoading = false;
    if (instance) instance->resetRequested = true;
}

void GameCanvas::doResetToLoginScr() {
    // Shown before the game state is cleared, so the server screen is already requested if a later
    // step throws; the catch below then logs the error and skips the remaining clearing.
    if (selectServerScr) selectServerScr->showScreen();
    try {
        TileMap::freeTileImages();
        Char::clearMyChar();
        GameScr::clearInstance();
        GameScr::clearMapObjects();
        closeDialog();
        InfoDlg::hide();
        GameScr::setupLayout(1);
        GameScr::cameraX = 100;
        loadBackground(TileMap::bgID);
        GameScr::partyMembers.clear();
        GameScr::clanMembers.clear();
        GameScr::friends.clear();
        GameScr::enemies.clear();
        Char::clan = nullptr;
    } catch (const std::exception& e) {
        Out::logError(std::string("GameCanvas.doResetToLoginScr: ") + e.what());
    }
}

void GameCanvas::connect(int) { Session_ME::instance()->connect(GameMidlet::host, GameMidlet::port); }

// ---------------------------------------------------------------- images and small painters

std::shared_ptr<Image> GameCanvas::loadOptionalImage(const std::string& path) {
    try {
        // With zoom level 2 and the path "/er" this asks for Main::res followed by "/x2/er".
        return Image::createImage(Main::res + "/x" + std::to_string(mGraphics::zoomLevel) + path);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<Image> GameCanvas::loadImage(const std::string& path) {
    auto img = loadOptionalImage(path);
    if (!img)
        platform::logError("ERROR LOAD:" + platform::resourcePathForMessage(
                                               Main::res + "/x" + std::to_string(mGraphics::zoomLevel) + path));
    return img;
}

void GameCanvas::paintSpinner(int x, int y, mGraphics& g, bool still) {
    // The strip's frames lie one below another: at gameTick 7 the frame is 7 % 3 = 1, cut from y =
    // 16. A still spinner keeps frame 0.
    const int frame = still ? 0 : gameTick % 3;
    g.drawRegion(spinnerImage, 0, 16 * frame, 16, 16, 0, x, y, mGraphics::HCENTER | mGraphics::VCENTER);
}

void GameCanvas::paintMarquee(mGraphics& g) {
    if (!showMarquee) return;
    const std::string& text = mResources::healthWarning;
    if (mFont::font4) marqueeTextWidth = mFont::font4->getWidth(text);
    // Text that fits the width stays where it is. Wider text moves one pixel per paint, so its
    // speed follows the paint rate, not the updates.
    if (marqueeTextWidth > w) {
        --marqueeX;
        // The wrap point is fixed, whatever the text's width.
        if (marqueeX <= -441) marqueeX = w;
    }
    g.setColor(0x000000);
    g.fillRect(0, marqueeY, w, 16);
    if (mFont::font4) mFont::font4->drawString(g, text, marqueeX + 20, marqueeY, mFont::LEFT);
    g.drawImage(marqueeIcon, 0, marqueeY, mGraphics::TOP | mGraphics::LEFT);
}

void GameCanvas::updateFlash() {
    if (!isFlashing) return;
    // The test follows the decrement, so a timer of 3 passes through 2, 1 and 0 and the flash ends
    // on the fourth call.
    if (--flashTimer < 0) isFlashing = false;
}

// All four edges count as visible, and the bottom one reaches 30 pixels further, so things
// standing just below the view are still drawn.
bool GameCanvas::isVisible(int x, int y) {
    return x >= GameScr::cameraX && x <= GameScr::cameraX + GameScr::viewWidth && y >= GameScr::cameraY &&
           y <= GameScr::cameraY + GameScr::viewHeight + 30;
}

void GameCanvas::resetTranslate(mGraphics& g) {
    // Translating by the negated current offset brings it back to zero.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, w, h);
}

int GameCanvas::getWidth() { return static_cast<int>(ScaleGUI::screenWidth); }

// ---------------------------------------------------------------- dust and water splash

bool GameCanvas::dustEffectsOff() { return lowGraphics || Main::isIpod || mGraphics::zoomLevel == 1; }

// The pictures are loaded once, but each call frees both slots. When the effects are off it
// returns before setting dustImagesLoaded, so a later call can still load them.
void GameCanvas::loadDustImages() {
    if (dustEffectsOff()) return;
    if (!dustImagesLoaded) {
        dustImagesLoaded = true;
        for (int slot = 0; slot < 2; ++slot)
            for (int frame = 0; frame < 5; ++frame)
                dustImages[static_cast<size_t>(slot)][static_cast<size_t>(frame)] =
                    loadImage("/e/d" + std::to_string(slot) + std::to_string(frame));
    }
    dustX = {0, 0};
    dustY = {0, 0};
    dustFrame = {-1, -1};
}

bool GameCanvas::addDust(int dir, int x, int y) {
    if (dustEffectsOff()) return false;
    // Direction 1 uses slot 0 and any other value slot 1. A puff still running in its slot is not
    // restarted; the call returns false instead.
    const size_t slot = dir == 1 ? 0 : 1;
    if (dustFrame[slot] != -1) return false;
    dustFrame[slot] = 0;
    dustX[slot] = x;
    dustY[slot] = y;
    return true;
}

void GameCanvas::updateDust() {
    if (dustEffectsOff()) return;
    for (size_t slot = 0; slot < 2; ++slot) {
        if (dustFrame[slot] == -1) continue;
        // Frames 0 to 4 are shown in turn, so a puff started at frame 0 frees its slot on the
        // fifth update.
        if (dustFrame[slot] >= 4)
            dustFrame[slot] = -1;
        else
            ++dustFrame[slot];
        // Slot 0 drifts left and slot 1 right, both rising one pixel per update. On the freeing
        // update the move does no harm, as addDust sets a new position.
        dustX[slot] += slot == 0 ? -1 : 1;
        dustY[slot] -= 1;
    }
}

void GameCanvas::paintDust(mGraphics& g) {
    if (dustEffectsOff()) return;
    for (size_t slot = 0; slot < 2; ++slot) {
        const int frame = dustFrame[slot];
        // Skips free slots and puffs out of view, and keeps the index within the five pictures.
        if (frame < 0 || frame > 4 || !isVisible(dustX[slot], dustY[slot])) continue;
        g.drawImage(dustImages[slot][static_cast<size_t>(frame)], dustX[slot], dustY[slot],
                    mGraphics::HCENTER | mGraphics::VCENTER);
    }
}

// Unlike the dust pictures, these are loaded again on each call; both splash slots are freed too.
void GameCanvas::loadWaterImages() {
    if (dustEffectsOff()) return;
    for (int i = 0; i < 3; ++i) waterImages[static_cast<size_t>(i)] = loadImage("/e/w" + std::to_string(i));
    splashX = {0, 0};
    splashY = {0, 0};
    splashFrame = {-1, -1};
}

bool GameCanvas::addWaterSplash(int x, int y) {
    if (dustEffectsOff()) return false;
    // Slot 1 is tried only when slot 0 is busy; with both busy the splash is refused.
    const size_t slot = splashFrame[0] == -1 ? 0 : 1;
    if (splashFrame[slot] != -1) return false;
    splashFrame[slot] = 0;
    splashX[slot] = x;
    splashY[slot] = y;
    return true;
}

// Backgrounds: GameCanvasBackground.cpp. Dialogs and their actions: GameCanvasDialogs.cpp.
