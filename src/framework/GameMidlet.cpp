#include "framework/GameMidlet.h"

#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/MotherCanvas.h"
#include "framework/Out.h"
#include "framework/mFont.h"
#include "platform/System.h"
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

void GameMidlet::closeAndExit() {
    GameCanvas::closeDialog();
    Main::exit();
}

void GameMidlet::platformRequest(const std::string& link) {
    if (!platform::openUrl(link)) Out::log("platformRequest failed: " + link);
}

void GameMidlet::sendSms(const std::string& text, const std::string& link, const std::shared_ptr<Command>&,
                         const std::shared_ptr<Command>&) {
    Out::log("sendSms " + link + " " + text);
}
