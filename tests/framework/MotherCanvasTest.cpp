/*
 * Builds a MotherCanvas for several screen sizes on phone and desktop and checks the zoom, the
 * logical size and the two edge-fix flags. The constructor reads the screen size and platform from
 * statics and writes its results to statics too, so each row sets them up first.
 */
#include <gtest/gtest.h>

#include "framework/Main.h"
#include "framework/MotherCanvas.h"
#include "framework/mGraphics.h"
#include "ui/ScaleGUI.h"

namespace {

TEST(MotherCanvas, ZoomAndLogicalSizeFromTheScreen) {
    struct Case { bool pc; int w, h; int zoom, logicalW, logicalH, fix3, fix23; };
    // Above zoom 1 the logical side is the raw side divided by the zoom, cut to a whole number,
    // plus 2: 1280 / 3 = 426, giving 428. On desktop, width 799 stays at zoom 1 and 800 gets 2.
    const Case cases[] = {
        {false, 1280, 720, 3, 428, 242, 1, 1},
        {false, 1920, 1080, 4, 482, 272, 0, 0},
        {false, 800, 480, 2, 402, 242, 0, 1},
        {false, 480, 320, 1, 480, 320, 0, 0},
        {false, 600, 400, 2, 302, 202, 0, 1},
        {true, 480, 320, 1, 480, 320, 0, 0},
        {true, 1024, 600, 2, 514, 302, 0, 1},
        {true, 800, 600, 2, 402, 302, 0, 1},
        {true, 799, 600, 1, 799, 600, 0, 0},
        {true, 1920, 1080, 2, 962, 542, 0, 1},
    };
    for (const Case& c : cases) {
        Main::isPC = c.pc;
        // Cleared for each row, or a flag set by an earlier zoom could pass for this one's.
        MotherCanvas::edgeFixZoom3 = MotherCanvas::edgeFixZoom23 = 0;
        ScaleGUI::initScreenSize(c.w, c.h);
        MotherCanvas m;
        EXPECT_EQ(m.zoom, c.zoom) << c.w << "x" << c.h << (c.pc ? " desktop" : " phone");
        EXPECT_EQ(mGraphics::zoomLevel, c.zoom);
        EXPECT_EQ(m.getLogicalWidth(), c.logicalW) << c.w << "x" << c.h;
        EXPECT_EQ(m.getLogicalHeight(), c.logicalH) << c.w << "x" << c.h;
        EXPECT_EQ(MotherCanvas::rawWidth, c.w);
        EXPECT_EQ(MotherCanvas::edgeFixZoom3, c.fix3);
        EXPECT_EQ(MotherCanvas::edgeFixZoom23, c.fix23);
    }
    Main::isPC = true;
}

}  // namespace
