// The short-lived decorations of the world view kept in small pools: flying texts, pointer
// arrows and lanterns, with the steps the per-frame update runs on them.
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/GameCanvas.h"
#include "framework/Lanterns.h"
#include "framework/Res.h"
#include "gamescreen/GameScr.h"

namespace {
constexpr int kFlyTextLife = 30;     // a text is freed once its age passes this
constexpr int kPointerArrowTicks = 6;
constexpr int kPointerArrowStep = 4;  // px sideways per tick
}  // namespace

void GameScr::addFlyingText(const std::string& text, int x, int y, int dx, int dy, int font) {
    for (size_t i = 0; i < kFlyTextSlots; ++i) {
        if (flyTextState[i] != -1) continue;
        flyTextStyle[i] = font;
        flyTextStrings[i] = text;
        flyTextX[i] = x;
        flyTextY[i] = y;
        flyTextDx[i] = dx;
        flyTextDy[i] = dy;
        flyTextState[i] = 0;
        return;
    }
}

void GameScr::updateFlyingTexts() {
    for (size_t i = 0; i < kFlyTextSlots; ++i) {
        if (flyTextState[i] == -1) continue;
        flyTextState[i] += std::abs(flyTextDy[i]);
        if (flyTextState[i] > kFlyTextLife) flyTextState[i] = -1;
        flyTextX[i] += flyTextDx[i];
        flyTextY[i] += flyTextDy[i];
    }
}

bool GameScr::addPointerArrow(int x, int y, int dir) {
    // Slot 1 only while slot 0 is busy; neither is tried a second time.
    const size_t slot = pointerArrowKind[0] != -1 ? 1 : 0;
    if (pointerArrowKind[slot] != -1) return false;
    pointerArrowKind[slot] = 0;
    pointerArrowFrame[slot] = 0;
    pointerArrowDir[slot] = dir;
    pointerArrowX[slot] = x;
    pointerArrowY[slot] = y;
    return true;
}

void GameScr::updatePointerArrows() {
    for (size_t i = 0; i < kPointerArrowSlots; ++i) {
        if (pointerArrowKind[i] == -1) continue;
        ++pointerArrowKind[i];
        pointerArrowX[i] += kPointerArrowStep * pointerArrowDir[i];
        --pointerArrowY[i];
        if (pointerArrowKind[i] >= kPointerArrowTicks)
            pointerArrowKind[i] = -1;
        else
            pointerArrowFrame[i] = pointerArrowKind[i] / 2 % 3;
    }
}

void GameScr::addLantern(int x, int y) { lanterns.add(std::make_shared<Lanterns>(x, y)); }

void GameScr::updateLanterns() {
    for (int i = 0; i < lanterns.size(); ++i) {
        const auto l = lanterns.get(i);
        if (!l) continue;
        l->update();
        if (l->done) lanterns.removeAt(i--);
    }
}

void GameScr::setupHud() {
    pointerArrowKind.fill(-1);
    pointerArrowFrame.fill(0);
    pointerArrowX.fill(0);
    pointerArrowY.fill(0);
    pointerArrowDir.fill(0);
    for (size_t i = 0; i < pointerArrowImages.size(); ++i)
        if (!pointerArrowImages[i]) pointerArrowImages[i] = GameCanvas::loadImage("/e/sp" + std::to_string(i));
    layoutHudBars();
    Res::init();
}
