#include "ui/SplashScr.h"

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"

SplashScr::SplashScr() { logo = GameCanvas::loadImage("/tt"); }

std::shared_ptr<SplashScr> SplashScr::getInstance() {
    if (!instance) instance = std::make_shared<SplashScr>();
    return instance;
}

void SplashScr::update() { ++counter; }

void SplashScr::paint(mGraphics& g) {
    g.setColor(0x000000);
    g.fillRect(0, 0, GameCanvas::w, GameCanvas::h);
    if (Main::isPC && logo)
        g.drawImage(logo, GameCanvas::w / 2, GameCanvas::h / 2, mGraphics::HCENTER | mGraphics::VCENTER);
}
