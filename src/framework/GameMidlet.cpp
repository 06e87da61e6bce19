#include "framework/GameMidlet.h"

#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/MotherCanvas.h"
#include "framework/mFont.h"
#include "ui/SplashScr.h"
#include "ui/mScreen.h"

GameMidlet::GameMidlet() {
    MotherCanvas::instance = std::make_shared<MotherCanvas>();
    instance = this;
    mFont::init();
    if (mFont::font15) mScreen::itemHeight = mFont::font15->getHeight() + 6;
    provider = 0;
    SplashScr::resetCounter();
    SplashScr::instance = std::make_shared<SplashScr>();
    GameCanvas::currentScreen = SplashScr::instance;
    Key::mapDesktopKeys();
}

GameMidlet::~GameMidlet() {
    if (instance == this) instance = nullptr;
}

void GameMidlet::loadServerList() {}

void GameMidlet::exitApp() {
    GameCanvas::isRunning = false;
    Main::exit();
}
