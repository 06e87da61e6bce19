// Key tables, pointer state and hit tests of the canvas.
#include <cstdlib>
#include <memory>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/MyKeyMap.h"
#include "gamescreen/GameScr.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "ui/ChatTextField.h"
#include "ui/Dialog.h"
#include "ui/Menu.h"
#include "ui/ScaleGUI.h"
#include "ui/Scroll.h"
#include "ui/TField.h"
#include "ui/mScreen.h"
#include "world/TileMap.h"

namespace {

// Held lasts until the key is released, while pressed lasts until clearKeyPressed. k isn't
// checked, so it must be a valid index of both tables.
void setIndex(int k) {
    GameCanvas::keysHeld[static_cast<size_t>(k)] = true;
    GameCanvas::keysPressed[static_cast<size_t>(k)] = true;
}

// keysPressed is left as it is, so a tap that is pressed and released between two reads still
// counts as a press.
void releaseIndex(int k) {
    GameCanvas::keysHeld[static_cast<size_t>(k)] = false;
    GameCanvas::keysReleased[static_cast<size_t>(k)] = true;
}

bool onGameScreen() {
    return GameCanvas::currentScreen && GameScr::instance &&
           GameCanvas::currentScreen == std::static_pointer_cast<mScreen>(GameScr::instance);
}

// Digit and letter keys that steer the game screen: only there, with its keys enabled and the
// chat bar closed.
bool gameKeys() {
    return onGameScreen() && GameCanvas::gameKeysEnabled && !ChatTextField::getInstance()->isShow;
}

// While the own character's keys are locked on the game screen, direction, fire and letter keys
// are swallowed: both tables are cleared.
bool unlocked() {
    // Swallowing has a side effect: clearKeyPressed also resets isPointerJustReleased, so a
    // pointer release not yet handled is lost with the keys.
    const bool locked = dynamic_cast<GameScr*>(GameCanvas::currentScreen.get()) != nullptr && Char::isKeyLocked;
    if (locked) {
        GameCanvas::clearKeyHeld();
        GameCanvas::clearKeyPressed();
    }
    return !locked;
}

// Hits count just while the pointer is down or freshly released. Both edges belong to the
// rectangle: x 10 and w 20 accept 10 to 30.
bool inRect(int px, int py, int x, int y, int w, int h) {
    if (!GameCanvas::isPointerDown && !GameCanvas::isPointerJustReleased) return false;
    return px >= x && px <= x + w && py >= y && py <= y + h;
}

}  // namespace

void GameCanvas::keyPressed(int code) {
    lastInputTime = platform::wallClockMs();
    // Remembers digits, codes 65 to 122, -8 and the space. It has to be set before the dispatch,
    // which puts it back to 0 when Escape or a dialog takes the key.
    if ((code >= '0' && code <= '9') || (code >= 65 && code <= 122) || code == -8 || code == 32) lastKeyCode = code;
    TField::beginKey();  // the text field that takes this key also takes its typed text
    dispatchKeyPressed(code);
}

void GameCanvas::keyReleased(int code) {
    lastKeyCode = 0;
    dispatchKeyReleased(code);
}

void GameCanvas::textTyped(const std::string& text) { TField::onTypedText(text); }

// Escape goes first, then an open dialog, then the screen followed by the key tables. A key taken
// by a dialog reaches neither the screen nor the tables.
void GameCanvas::dispatchKeyPressed(int code) {
    if (code == MyKeyMap::kEscapeCode) {
        closeTopmost();
        lastKeyCode = 0;
        return;
    }
    // The dialog or screen is held while its key handler runs: the handler may replace it.
    if (const auto dialog = currentDialog) {
        dialog->handleKeyPressed(code);
        lastKeyCode = 0;
        return;
    }
    // The screen's handler runs before the switch and may change the current screen; the tests in
    // the switch then look at the new one.
    if (const auto screen = currentScreen) screen->handleKeyPressed(code);
    // The panel gate of the movement digits is the chat bar test already inside gameKeys().
    switch (code) {
        case -5: if (unlocked()) setIndex(5); break;
        case 32: if (gameKeys()) setIndex(20); break;
        // 0, 7 and 9 are recorded on every screen, while the other digits need gameKeys().
        case '0': setIndex(0); break;
        case '1': if (gameKeys()) setIndex(1); break;
        case '2': if (gameKeys()) setIndex(2); break;
        case '3': if (gameKeys()) setIndex(3); break;
        case '4': if (gameKeys()) setIndex(4); break;
        // The digit 5 shares index 27 with code -8; index 5 belongs to code -5.
        case '5': if (gameKeys()) setIndex(27); break;
        case '6': if (gameKeys()) setIndex(6); break;
        case '7': setIndex(7); break;
        case '8': if (gameKeys()) setIndex(8); break;
        case '9': setIndex(9); break;
        case 'a': if (unlocked()) setIndex(18); break;
        case 'd':
            platform::log(platform::LogLevel::Debug, "move");  // every press: below the default threshold
            if (unlocked()) setIndex(19);
            break;
        case 'e': if (unlocked()) setIndex(15); break;
        case 'o': if (gameKeys()) setIndex(26); break;
        case 'p': if (gameKeys()) setIndex(21); break;
        case 'q': if (unlocked()) setIndex(14); break;
        case 's': if (unlocked()) setIndex(17); break;
        case 'w': if (unlocked()) setIndex(16); break;
        // Only held is set on the way down; keysPressed[32] follows in dispatchKeyReleased, so the
        // action waits until the key is let go.
        case -26: keysHeld[32] = true; break;
        case -25: setIndex(31); break;
        case -24: setIndex(30); break;
        case -23: setIndex(29); break;
        case -22: setIndex(13); break;
        case -21: setIndex(12); break;
        case -8: if (gameKeys()) setIndex(27); break;
        case -4: if (unlocked()) setIndex(22); break;
        case -3: if (unlocked()) setIndex(23); break;
        case -2: if (unlocked()) setIndex(25); break;
        case -1: if (unlocked()) setIndex(24); break;
        default: break;
    }
}

// One call closes one thing: a dialog goes before an open menu, and a menu before the screen.
void GameCanvas::closeTopmost() {
    // What is closed is held while it closes: its command may replace it.
    if (const auto dialog = currentDialog) {
        dialog->escape();
    } else if (const auto m = menu; m && m->isShowing) {
        m->escape();
    } else if (const auto screen = currentScreen) {
        screen->escape();
    }
}

// Releases aren't gated like presses: a key that was down when a dialog opened or the keys were
// locked is still let go and doesn't stay held.
void GameCanvas::dispatchKeyReleased(int code) {
    switch (code) {
        case -5: releaseIndex(5); break;
        case 32: releaseIndex(20); break;
        // The digits release the (on a desktop remapped) key indices.
        case '0': releaseIndex(Key::NUM0); break;
        case '1': releaseIndex(Key::NUM1); break;
        case '2': releaseIndex(Key::NUM2); break;
        case '3': releaseIndex(Key::NUM3); break;
        case '4': releaseIndex(Key::NUM4); break;
        case '6': releaseIndex(Key::NUM6); break;
        case '8': releaseIndex(Key::NUM8); break;
        case '5': releaseIndex(27); break;
        case '7': releaseIndex(7); break;
        case '9': releaseIndex(9); break;
        case 'a': releaseIndex(18); break;
        case 'd': releaseIndex(19); break;
        case 'e': releaseIndex(15); break;
        case 'o': releaseIndex(26); break;
        case 'p': releaseIndex(21); break;
        case 'q': releaseIndex(14); break;
        case 's': releaseIndex(17); break;
        case 'w': releaseIndex(16); break;
        case -26:  // the tab key acts on release
            keysHeld[32] = false;
            keysPressed[32] = true;
            break;
        case -25: releaseIndex(31); break;
        case -24: releaseIndex(30); break;
        case -23: releaseIndex(29); break;
        case -22: releaseIndex(13); break;
        case -21: releaseIndex(12); break;
        case -8: releaseIndex(27); break;
        // Codes -4 to -1 just stop being held; unlike the keys above, they leave no mark in
        // keysReleased.
        case -4: keysHeld[22] = false; break;
        case -3: keysHeld[23] = false; break;
        case -2: keysHeld[25] = false; break;
        case -1: keysHeld[24] = false; break;
        default: break;
    }
}

void GameCanvas::pointerPressed(int x, int y) {
    // Each press counts as a click until pointerDragged finds that it moved too far.
    isPointerUsed = isPointerDown = isPointerClick = true;
    pointerPressX = pointerDragStartX = pointerX = x;
    pointerPressY = pointerDragStartY = pointerY = y;
    lastInputTime = platform::wallClockMs();
}

void GameCanvas::pointerDragged(int x, int y) {
    // The distance is measured per axis from where the press began, not from the last point. Once
    // lost, the click stays lost until the next press, even if the pointer comes back.
    if (std::abs(x - pointerDragStartX) > kClickDistance || std::abs(y - pointerDragStartY) > kClickDistance)
        isPointerClick = false;
    pointerX = x;
    pointerY = y;
    // The trail is a ring: the index moves on before writing and wraps to 0, so the newest point
    // overwrites the oldest and pointerTrailIndex marks the newest.
    if (++pointerTrailIndex >= static_cast<int>(pointerTrail.size())) pointerTrailIndex = 0;
    pointerTrail[static_cast<size_t>(pointerTrailIndex)] = Position(x, y);
}

void GameCanvas::pointerReleased(int x, int y) {
    isPointerDown = false;
    // Stays set until clearKeyPressed, so hit tests still accept the release point after the
    // pointer is up.
    isPointerJustReleased = true;
    mScreen::keyTouch = -1;
    pointerX = x;
    pointerY = y;
}

void GameCanvas::clearKeyPressed() {
    keysPressed.fill(false);
    isPointerJustReleased = false;
}

void GameCanvas::clearKeyHeld() { keysHeld.fill(false); }

bool GameCanvas::isPointerInRect(int x, int y, int w, int h) { return inRect(pointerX, pointerY, x, y, w, h); }

bool GameCanvas::isPointerInArea(int x, int y, int w, int h) { return inRect(pointerX, pointerY, x, y, w, h); }

bool GameCanvas::isPointerInScroll(int x, int y, int w, int h, const Scroll& s) {
    // The rectangle is given in the coordinates of the scrolled content: with cmy 120, a pointer
    // at y 50 is tested as 170.
    return inRect(pointerX + s.cmx, pointerY + s.cmy, x, y, w, h);
}

bool GameCanvas::isPointerInMapRect(int x, int y, int w, int h) {
    // A map narrower than the screen is drawn 40 px in.
    const int shift = TileMap::pixelWidth < static_cast<int>(ScaleGUI::screenWidth) ? 40 : 0;
    // The rectangle is in map pixels, so the camera is added: pointer x 100 with camera x 200 is
    // tested as 300, or as 340 on a narrow map.
    return inRect(pointerX + GameScr::cameraX + shift, pointerY + GameScr::cameraY, x, y, w, h);
}

// Key and pointer presses restart the 800 ms; drags and releases don't.
bool GameCanvas::isInputIdle() { return platform::wallClockMs() - lastInputTime >= 800; }
