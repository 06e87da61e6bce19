/*
 * Shows a logo on black while a static counter runs, then hands control to the language screen or
 * the server screen. The counter belongs to the class, not to the instance, so showing the splash
 * for its full time again needs resetCounter first.
 */
#include "ui/SplashScr.h"

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "ui/LanguageScr.h"
#include "ui/SelectServerScr.h"

SplashScr::SplashScr() { logo = GameCanvas::loadImage("/tt"); }

std::shared_ptr<SplashScr> SplashScr::getInstance() {
    if (!instance) instance = std::make_shared<SplashScr>();
    return instance;
}

void SplashScr::update() {
    // Counting starts at 0, so six updates only count and the seventh enters here.
    if (counter >= 6) {
        // A first start (no language stored) asks for the language; later ones go to the servers.
        const int language = LanguageScr::loadLanguage();
        GameCanvas::getInstance()->initScreens();
        if (language < 0) {
            if (GameCanvas::languageScr) GameCanvas::languageScr->showScreen();
        } else if (GameCanvas::selectServerScr) {
            GameCanvas::selectServerScr->showScreen();
        }
    }
    ++counter;
}

void SplashScr::paint(mGraphics& g) {
    g.setColor(0x000000);
    g.fillRect(0, 0, GameCanvas::w, GameCanvas::h);
    if (Main::isPC && logo)
        g.drawImage(logo, GameCanvas::w / 2, GameCanvas::h / 2, mGraphics::HCENTER | mGraphics::VCENTER);
}
