/*
 * Picks a zoom level from the pixel area of the screen and derives the logical size from it.
 * ScaleGUI must already hold the screen size when the constructor runs. The accessors use the
 * derived size except at zoom 1, where they read the current screen size again.
 */
#include "framework/MotherCanvas.h"

#include <cstdint>

#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "platform/Host.h"
#include "ui/ScaleGUI.h"

MotherCanvas::MotherCanvas() {
    zoom = 1;
    rawWidth = getWidth();
    rawHeight = getHeight();
    const int64_t area = int64_t(rawWidth) * rawHeight;
    if (Main::isPC) {
        // 480 x 320 is 153600 pixels and stays at zoom 1; 1024 x 600 is 614400 and gets zoom 2, so
        // a logical size of 514 x 302.
        if (area < 480000) {
            zoom = 1;
        } else {
            zoom = 2;
            if (auto* host = platform::Host::current()) {
                host->setFullscreen(false);
                host->setWindowSize(1024, 600);
            }
        }
    } else if (area >= 1228800) {
        zoom = 4;
    } else if (area >= 691200) {
        zoom = 3;
    } else if (area >= 240000) {
        zoom = 2;
    }
    // The logical size keeps a two-pixel margin; at zoom 1 the raw size is used instead.
    w = rawWidth / zoom + 2;
    h = rawHeight / zoom + 2;
    // Must be set before doClearRMS, which compares it with the stored zoom level.
    mGraphics::zoomLevel = zoom;
    if (Main::isPC) Main::doClearRMS();
    if (zoom == 2 || zoom == 3) {
        edgeFixZoom3 = zoom == 3 ? 1 : 0;
        edgeFixZoom23 = 1;
    }
}

int MotherCanvas::getLogicalWidth() const { return zoom == 1 ? getWidth() : w; }
int MotherCanvas::getLogicalHeight() const { return zoom == 1 ? getHeight() : h; }

int MotherCanvas::getWidth() { return static_cast<int>(ScaleGUI::screenWidth); }
int MotherCanvas::getHeight() { return static_cast<int>(ScaleGUI::screenHeight); }
