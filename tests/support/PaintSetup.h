#pragma once
// The canvas as the start-up leaves it for one zoom level of the desktop: painter, border pieces,
// soft-key and input-bar pictures, spinner and fonts loaded, drawing into the given renderer, the
// texts in Vietnamese.
#include "framework/GameCanvas.h"
#include "support/DesktopFixture.h"
#include "framework/mFont.h"
#include "ui/mResources.h"
#include "ui/mScreen.h"

inline void setUpPainting(int zoom, platform::Renderer* renderer) {
    setUpDesktop(zoom, renderer);
    GameCanvas::instance.reset();  // a canvas made at another zoom holds that zoom's pictures
    GameCanvas::getInstance();
    setUpScreen(zoom, renderer);  // the canvas took its size from the absent logical screen
    GameCanvas::halfW = GameCanvas::w / 2;
    GameCanvas::halfH = GameCanvas::h / 2;
    mScreen::itemHeight = mFont::font15->getHeight() + 6;
    mResources::setLanguage(mResources::VIETNAMESE);
}
