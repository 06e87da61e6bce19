/*
 * Keeps one notice in shared static state: show fills it in, update counts its ticks down and
 * paint reads it. A wait text is the same notice with isWait set, which adds the spinner and a
 * delayed appearance. hide ends both kinds, called from outside or by update.
 */
#include "ui/InfoDlg.h"

#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/TileMap.h"

void InfoDlg::show(const std::optional<std::string>& t, const std::optional<std::string>& sub, int ticks) {
    if (!t) return;
    isShow = true;
    title = *t;
    subtitle = sub;
    delay = ticks;
}

void InfoDlg::showWait() { showWaitText(mResources::pleaseWait); }

void InfoDlg::showWaitText(const std::string& text) {
    show(text, std::nullopt, kWaitDelay);
    isWait = true;
}

void InfoDlg::hide() {
    title.clear();
    subtitle.reset();
    isWait = false;
    delay = 0;
    isShow = false;
}

void InfoDlg::update() {
    // A notice shown with a delay of 0 or less never counts down and stays until hide is called.
    if (delay > 0 && --delay == 0) hide();
}

void InfoDlg::paint(mGraphics& g) {
    const std::string& text = TileMap::mapTitle ? *TileMap::mapTitle : title;
    // A wait text starts at 5000 and stays hidden while delay is above 4990, so a wait that ends
    // before its tenth tick shows nothing.
    if (!isShow || (isWait && delay > kWaitDelay - kWaitHiddenTicks) || GameScr::isAnyPanelOpen()) return;
    const int halfW = GameCanvas::halfW;
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(halfW - 64, 10, 128, 40, g);
    const auto& big = mFont::font16;
    if (!big) return;
    if (isWait) {
        GameCanvas::paintSpinner(halfW - big->getWidth(text) / 2 - 10, 30, g, false);
        big->drawString(g, text, halfW + 5, 23, mFont::CENTER);
    } else if (!subtitle) {
        big->drawString(g, text, halfW, 23, mFont::CENTER);
    } else {
        big->drawString(g, text, halfW, 18, mFont::CENTER);
        if (mFont::font10) mFont::font10->drawString(g, *subtitle, halfW, 32, mFont::CENTER);
    }
}
