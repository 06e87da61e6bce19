/*
 * Translates a finger drag into the game's direction keys. Each update parks the pad when no
 * finger is down; otherwise it places the pad at the press point, moves the knob, releases the old
 * direction and holds the new one. paint only draws the centres that update left behind.
 */
#include "ui/GamePad.h"

#include <cstdlib>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/Res.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"

namespace {

constexpr int kDeadZoneX = 4;  // |dx| at most this ...
constexpr int kDeadZoneY = 5;  // ... and |dy| below this: no change
constexpr int kJumping = 3;

}  // namespace

GamePad::GamePad() : radius(28) {}

void GamePad::park() {
    // Parking also releases the keys, so a lifted finger does not leave a direction held.
    baseX = knobX = kParkedX;
    baseY = knobY = GameCanvas::h - kParkedFromBottom;
    isActive = false;
    clearDirectionKeys();
}

// The y axis points down, so 90 is straight down and 270 straight up. Downward drags fold into the
// sides: 90 gives 6, 91 gives 4.
int GamePad::directionKey(int a) {
    if ((a >= 1 && a <= 90) || (a >= 341 && a <= 359)) return Key::NUM6;
    if (a >= 91 && a <= 200) return Key::NUM4;
    if (a >= 201 && a <= 250) return Key::NUM1;
    if (a >= 251 && a <= 290) return Key::NUM2;
    if (a >= 291 && a <= 340) return Key::NUM3;
    return -1;
}

void GamePad::update() {
    if (Main::isPC) return;
    if (!GameCanvas::isPointerDown || GameCanvas::isPointerJustReleased) {
        park();
        return;
    }
    // The press point is tested, not the finger's present place, so a drag may leave the area and
    // still steer. On a 480 by 320 screen the press needs x up to 140 and y from 160.
    if (GameCanvas::pointerPressX > (GameCanvas::w >> 1) - 100 || GameCanvas::pointerPressY < (GameCanvas::h >> 1))
        return;
    if (!isActive) {
        baseX = knobX = GameCanvas::pointerPressX;
        baseY = knobY = GameCanvas::pointerPressY;
        isActive = true;
    }
    dx = GameCanvas::pointerX - baseX;
    dy = GameCanvas::pointerY - baseY;
    dist = Res::sqrt(dx * dx + dy * dy);
    // Inside the dead zone the method leaves before the keys are cleared, so the direction held so
    // far goes on.
    if (std::abs(dx) <= kDeadZoneX && std::abs(dy) < kDeadZoneY) return;
    angle = Res::angle(dx, dy);
    if (GameCanvas::isPointerInRect(baseX - radius, baseY - radius, 2 * radius, 2 * radius)) {
        knobX = GameCanvas::pointerX;
        knobY = GameCanvas::pointerY;
    } else if (dist > 0) {
        // Beyond the square the knob is pulled back towards the rim. Multiplying first keeps the
        // integer division useful: dx = 60, dy = 80, dist = 100 and radius 28 give 16 and 22.
        knobX = baseX + dx * radius / dist;
        knobY = baseY + dy * radius / dist;
    }
    clearDirectionKeys();
    if (!isSteady(2)) {
        clearDirectionKeys();
        return;
    }
    const int key = directionKey(angle);
    if (key < 0) return;
    GameScr::autoFireState = 0;
    GameCanvas::keysHeld[static_cast<size_t>(key)] = true;
    GameCanvas::keysPressed[static_cast<size_t>(key)] = true;
}

void GamePad::paint(mGraphics& g) {
    if (Main::isPC) return;
    g.drawImage(GameScr::imgAnalog1, baseX, baseY, mGraphics::HCENTER | mGraphics::VCENTER);
    g.drawImage(GameScr::imgAnalog2, knobX, knobY, mGraphics::HCENTER | mGraphics::VCENTER);
}

void GamePad::clearDirectionKeys() {
    for (int k : {Key::NUM1, Key::NUM2, Key::NUM3, Key::NUM4, Key::NUM6})
        GameCanvas::keysHeld[static_cast<size_t>(k)] = false;
}

bool GamePad::isSteady(int threshold) {
    if (Main::isPC) return false;
    if (Char::myChar()->status == kJumping) return true;
    const auto& t = GameCanvas::pointerTrail;
    for (int a : {2, 1}) {
        const int b = a - 1;
        // Both axes must exceed the threshold: with 2, a step of (10, 0) is steady, one of (3, 3)
        // is not.
        if (std::abs(t[static_cast<size_t>(a)].x - t[static_cast<size_t>(b)].x) > threshold &&
            std::abs(t[static_cast<size_t>(a)].y - t[static_cast<size_t>(b)].y) > threshold)
            return false;
    }
    return true;
}
