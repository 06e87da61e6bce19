#pragma once
// Puts the drawing context, the logical screen and the resources in the state the start-up
// sequence leaves them in, for a desktop screen at one zoom level.
#include "framework/GameCanvas.h"
#include "framework/mGraphics.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "ui/Paint.h"
#include "ui/ScaleGUI.h"

inline void setUpScreen(int zoom, platform::Renderer* renderer) {
    const int physW = zoom == 1 ? 480 : 1024, physH = zoom == 1 ? 320 : 600;
    platform::setResourceRoot(TEST_RES_DIR);
    mGraphics::zoomLevel = zoom;
    ScaleGUI::initScreenSize(physW, physH);
    GameCanvas::w = zoom == 1 ? physW : physW / zoom + 2;
    GameCanvas::h = zoom == 1 ? physH : physH / zoom + 2;
    Paint::barOffset = 24;  // the bars of a screen taller than 160 px, whatever screen came before
    mGraphics::setRenderer(renderer);
}
