#pragma once
// Characters drawn by the software renderer with the packaged pictures: the icon table and
// atlases and the stand-in parts as the part table (IconSetup.h), the name fonts, tick 0 and a
// camera over the w x h scene.
#include "actors/Char.h"
#include "actors/Part.h"
#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "support/DesktopFixture.h"
#include "support/IconSetup.h"

// False when the packaged icon table is missing.
inline bool setUpCharScene(int zoom, platform::Renderer* r, int w, int h) {
    setUpDesktop(zoom, r);
    platform::setLogThreshold(platform::LogLevel::Error);
    SmallImage::cache.clear();
    setUpIcons(r, zoom);
    if (!SmallImage::table) return false;
    setUpStandInParts();
    Char::init();
    GameCanvas::gameTick = 0;
    GameScr::cameraX = GameScr::cameraY = 0;
    GameScr::viewWidth = w;
    GameScr::viewHeight = h;
    return true;
}

// A head is drawn once its pictures are there: they are fetched before the first frame.
inline void fetchHead(const Char& c) {
    if (const auto head = GameScr::getPart(c.head))
        for (const auto& image : head->images) SmallImage::isLoaded(image.id);
}

inline void tearDownCharScene() {
    mGraphics::setRenderer(nullptr);
    GameScr::partTable.clear();
    SmallImage::cache.clear();
    Char::clearMyChar();
}
