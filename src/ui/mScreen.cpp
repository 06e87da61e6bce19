#include "ui/mScreen.h"

#include "framework/GameCanvas.h"

void mScreen::showScreen() {
    GameCanvas::clearKeyPressed();
    GameCanvas::clearKeyHeld();
    if (GameCanvas::currentScreen) GameCanvas::currentScreen->onLeave();
    GameCanvas::currentScreen = shared_from_this();
}

void mScreen::initCommandHeight() { cmdH = GameCanvas::isTouch ? 22 : 24; }
