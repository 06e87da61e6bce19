#pragma once
// Golden pictures of the game screen's panels: a fresh game screen over the memory renderer of
// the whole canvas at zoom 2 with the packaged icons, the texts in Vietnamese, on a manual clock. check(name, paint)
// paints one frame and compares it with the golden `name`_z2.
#include "framework/GameCanvas.h"
#include "support/GameScrGolden.h"
#include "ui/ChatTextField.h"
#include "ui/Menu.h"

// The picture is the whole desktop canvas at zoom 2 (512 x 300 logical and the 2 px the canvas
// adds), the soft-key bar along its bottom edge.
class PanelGolden : public GameScrGolden<514, 302> {
protected:
    void SetUp() override {
        GameScrGolden::SetUp();
        if (HasFatalFailure()) return;
        GameScr::instance = screen;
        screen->closePanels();
        GameScr::viewWidth = GameCanvas::w;
        GameScr::halfViewWidth = GameCanvas::w / 2;
        GameScr::focusArea = 0;
        GameCanvas::gameTick = 1;
        // No dialog, menu or chat bar in front of the soft keys.
        GameCanvas::currentDialog = nullptr;
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        ChatTextField::instance = nullptr;
    }

    // The popup rectangle centred on the canvas.
    static void centreOnPicture() {
        GameScr::popupX = (GameCanvas::w - GameScr::popupWidth) / 2;
        GameScr::popupY = (GameCanvas::h - GameScr::popupHeight) / 2;
    }
};
