/*
 * These tests check what the canvas draws for its marquee and spinner, and how it reports an image
 * that fails to load. A recording renderer stands in for the screen, so each test paints through
 * the static canvas methods and then inspects either the recorded calls or the canvas's static
 * fields. Positions go in as logical pixels and are recorded at zoom 2, which is why expected
 * values are doubled.
 */
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "support/GraphicsSetup.h"
#include "support/LogCapture.h"
#include "platform/Resources.h"
#include "support/RecordingRenderer.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "ui/mResources.h"

namespace {

using Op = RecordingRenderer::Op;

class CanvasPaintTest : public ::testing::Test {
protected:
    // The canvas fields set here are static and outlive a test: HiddenMarqueeDrawsNothing leaves
    // the marquee switched off, so it must be switched on again.
    void SetUp() override {
        setUpDesktop(2, &rec);  // logical 514 x 302
        GameCanvas::showMarquee = true;
        GameCanvas::marqueeX = GameCanvas::marqueeTextWidth = 0;  // no scroll of an earlier test
    }
    // The graphics layer was handed the address of rec, so it is cleared before the fixture
    // destroys rec.
    void TearDown() override { mGraphics::setRenderer(nullptr); }

    RecordingRenderer rec;
    mGraphics g;
};

TEST_F(CanvasPaintTest, NarrowMarqueeStaysPut) {
    mResources::healthWarning = "Short";
    for (int i = 0; i < 3; ++i) GameCanvas::paintMarquee(g);
    EXPECT_EQ(GameCanvas::marqueeX, 0);
    // The black bar spans the screen, 16 logical pixels high.
    const auto fills = rec.callsOf(Op::FillRect);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].rect.w, GameCanvas::w * 2);
    EXPECT_EQ(fills[0].rect.h, 32);
}

TEST_F(CanvasPaintTest, WideMarqueeScrollsAndWrapsAtAFixedPoint) {
    mResources::healthWarning = std::string(200, 'W');
    GameCanvas::paintMarquee(g);
    EXPECT_GT(GameCanvas::marqueeTextWidth, GameCanvas::w);
    EXPECT_EQ(GameCanvas::marqueeX, -1);
    // It wraps once it has passed -441, not before.
    GameCanvas::marqueeX = -439;
    // Each paint moves one pixel: -439 becomes -440, and the next step reaches -441 and restarts
    // at the right edge.
    GameCanvas::paintMarquee(g);
    EXPECT_EQ(GameCanvas::marqueeX, -440);
    GameCanvas::paintMarquee(g);
    EXPECT_EQ(GameCanvas::marqueeX, GameCanvas::w);
}

TEST_F(CanvasPaintTest, HiddenMarqueeDrawsNothing) {
    GameCanvas::showMarquee = false;
    GameCanvas::paintMarquee(g);
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(CanvasPaintTest, SpinnerFrameFollowsTheTick) {
    GameCanvas::spinnerImage = GameCanvas::loadImage("/u/f");
    ASSERT_NE(GameCanvas::spinnerImage, nullptr);
    GameCanvas::gameTick = 5;  // frame 2
    GameCanvas::paintSpinner(100, 50, g, false);
    GameCanvas::paintSpinner(100, 50, g, true);  // a still spinner shows frame 0
    const auto draws = rec.callsOf(Op::DrawTexture);
    ASSERT_EQ(draws.size(), 2u);
    // Frames are stacked vertically, so frame 2 starts at 2 * 16 logical, or 64 texture pixels.
    EXPECT_EQ(draws[0].src.y, 2 * 16 * 2);
    EXPECT_EQ(draws[1].src.y, 0);
    // Centred on the point: 16 logical pixels wide at zoom 2.
    EXPECT_EQ(draws[0].rect.x, 100 * 2 - 16);
    EXPECT_EQ(draws[0].rect.y, 50 * 2 - 16);
}

TEST_F(CanvasPaintTest, MissingPictureIsLoggedWithItsPath) {
    LogCapture log("canvas-load");
    EXPECT_EQ(GameCanvas::loadImage("/no/such"), nullptr);
    // The path tried, under the resource folder in use.
    EXPECT_TRUE(log.contains("ERROR LOAD:" + platform::resourceRoot() + "/x2/no/such")) << log.text();
}

}  // namespace
