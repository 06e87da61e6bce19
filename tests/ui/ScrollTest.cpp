/*
 * Checks the scroll view's limits, dragging, easing, coasting and item choice in exact pixels and
 * ticks, then compares a drawn list with a stored picture. The fixture's helpers write the static
 * GameCanvas pointer state and run one tick, in which handleKeys turns the pointer into a target,
 * a velocity or a choice and animate moves the position. Expected numbers therefore depend on how
 * many helper calls came before. The picture test builds its own renderer, store and image data
 * instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/GameCanvas.h"
#include "support/DesktopFixture.h"
#include "support/GraphicsSetup.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/StaticObj.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "support/ImageCompare.h"
#include "ui/Scroll.h"

namespace {

// Drives a scroll view the way its owner does: pointer state set as the canvas would, then one
// handleKeys and one animate per tick.
class ScrollTest : public ::testing::Test {
protected:
    // The pointer flags are static and outlive a test, while s is new for each one.
    void SetUp() override {
        GameCanvas::isPointerDown = false;
        GameCanvas::isPointerJustReleased = false;
    }
    ScrollResult tick() {
        ScrollResult r = s.handleKeys();
        s.animate();
        return r;
    }
    ScrollResult press(int x, int y) {
        GameCanvas::isPointerDown = true;
        GameCanvas::pointerX = x;
        GameCanvas::pointerY = y;
        return tick();
    }
    ScrollResult move(int x, int y) { return press(x, y); }
    ScrollResult release(int x, int y) {
        GameCanvas::isPointerDown = false;
        GameCanvas::isPointerJustReleased = true;
        GameCanvas::pointerX = x;
        GameCanvas::pointerY = y;
        return tick();
    }
    void idle(int ticks) {
        for (int i = 0; i < ticks; ++i) tick();
    }
    // Sets position and target together; with the position alone, the next animate would ease back
    // to the old target.
    void scrollTo(int pos) {
        if (s.isVertical)
            s.cmy = s.cmtoY = pos;
        else
            s.cmx = s.cmtoX = pos;
    }

    Scroll s;
};

TEST_F(ScrollTest, ConfigureSetsTheLimitOfTheScrollAxis) {
    // The limit is content minus view: 20 * 30 - 200 = 400. The horizontal case below uses the
    // width, 10 * 50 - 200 = 300.
    s.configure(20, 30, 10, 20, 100, 200, true, 1);
    EXPECT_EQ(s.cmyLim, 400);
    s.configure(5, 30, 10, 20, 100, 200, true, 1);
    EXPECT_EQ(s.cmyLim, 0);  // content shorter than the view
    s.configure(10, 50, 0, 0, 200, 40, false, 1);
    EXPECT_EQ(s.cmxLim, 300);
}

TEST_F(ScrollTest, DragPastAnEndFollowsAtHalfSpeedAndSpringsBack) {
    s.configure(5, 30, 0, 0, 100, 200, true, 1);  // limit 0
    press(50, 100);
    move(50, 80);
    EXPECT_EQ(s.cmy, 20);  // the first step follows the finger fully
    move(50, 60);
    // The finger moved another 20 px, of which 10 count: 20 + 10 = 30. The target stays at the
    // limit, 0, which is what pulls the content back after the release.
    EXPECT_EQ(s.cmy, 30);  // past the end: half the movement
    EXPECT_EQ(s.cmtoY, 0);
    ScrollResult r = release(50, 60);
    EXPECT_FALSE(r.released);
    EXPECT_EQ(r.selected, -1);
    int last = s.cmy;
    for (int i = 0; i < 40; ++i) {
        tick();
        EXPECT_LE(s.cmy, last);
        last = s.cmy;
    }
    EXPECT_EQ(s.cmy, 0);
}

TEST_F(ScrollTest, EasingMovesAQuarterOfTheDistancePerTick) {
    s.configure(20, 30, 0, 0, 100, 200, true, 1);
    s.cmtoY = 64;
    s.animate();
    // A quarter of 64 is 16; the next tick takes a quarter of the remaining 48, so 16 + 12 = 28.
    EXPECT_EQ(s.cmy, 16);
    EXPECT_EQ(s.cmvy, 256);
    s.animate();
    EXPECT_EQ(s.cmy, 28);
}

TEST_F(ScrollTest, AFlickCoastsEightyOnePixelsOverTwentyTwoTicks) {
    s.configure(50, 30, 0, 0, 100, 200, true, 1);
    press(50, 150);
    move(50, 140);
    move(50, 125);
    move(50, 110);
    EXPECT_EQ(s.cmy, 40);
    release(50, 110);
    EXPECT_EQ(s.velocity, 900);  // set by the release, already one coasting step in
    // Starts at 1 because the tick inside release already coasted once. The loop ends only when
    // the velocity reaches exactly 0.
    int moving = 1;
    while (s.velocity != 0) {
        tick();
        ++moving;
    }
    EXPECT_EQ(moving, 22);
    // The limit here is 50 * 30 - 200 = 1300, so the flick ends at 121 by slowing down and is not
    // cut short.
    EXPECT_EQ(s.cmtoY, 40 + 81);
    EXPECT_EQ(s.cmy, 40 + 81);
}

TEST_F(ScrollTest, CoastingStopsAtTheLimit) {
    s.configure(10, 30, 0, 0, 100, 200, true, 1);  // limit 100
    scrollTo(90);
    s.velocity = 1000;
    idle(30);
    EXPECT_EQ(s.cmtoY, 100);
    EXPECT_EQ(s.cmy, 100);
}

TEST_F(ScrollTest, TouchingTheCoastingContentStopsItAndChoosesNothing) {
    s.configure(50, 30, 0, 0, 100, 200, true, 1);
    s.velocity = 1000;
    tick();
    press(50, 100);
    EXPECT_EQ(s.velocity, 0);
    // Remembers that this press caught moving content; without it, the release on the same spot
    // would count as a tap.
    EXPECT_TRUE(s.wasMoving);
    ScrollResult r = release(50, 100);
    EXPECT_FALSE(r.released);
    EXPECT_EQ(r.selected, -1);
    EXPECT_EQ(s.velocity, 0);
}

TEST_F(ScrollTest, TapChoosesTheItemUnderTheFinger) {
    struct Case {
        const char* name;
        int count, size, x, y, w, h;
        bool vertical;
        int perLine, scrolled, tapX, tapY, expected;
    };
    // The index comes from the finger's place in the content. List: (115 - 20 + 60) / 30 = 5.
    // Grid: row 85 / 40 = 2 and column 130 / 40 = 3, so 2 * 4 + 3 = 11. Horizontal: (75 + 100) /
    // 50 = 3.
    const Case cases[] = {
        {"list scrolled by 60", 20, 30, 10, 20, 100, 200, true, 1, 60, 50, 20 + 95, 5},
        {"grid of 4 a row, row 2", 10, 40, 10, 20, 160, 200, true, 4, 0, 10 + 130, 20 + 85, 11},
        {"horizontal list", 10, 50, 0, 0, 200, 40, false, 1, 100, 75, 20, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s = Scroll();
        s.configure(c.count, c.size, c.x, c.y, c.w, c.h, c.vertical, c.perLine);
        scrollTo(c.scrolled);
        press(c.tapX, c.tapY);
        EXPECT_TRUE(move(c.tapX, c.tapY).pressed);
        ScrollResult r = release(c.tapX, c.tapY);
        EXPECT_TRUE(r.released);
        EXPECT_FALSE(r.pressed);
        EXPECT_EQ(r.selected, c.expected);
    }
}

TEST_F(ScrollTest, APressOutsideTheViewIsIgnored) {
    s.configure(20, 30, 10, 20, 100, 200, true, 1);
    EXPECT_FALSE(press(5, 100).pressed);
    ScrollResult r = release(5, 100);
    EXPECT_FALSE(r.released);
    EXPECT_TRUE(GameCanvas::isPointerJustReleased);  // left for others to take
}

TEST_F(ScrollTest, APressHeldStillChoosesAfterFiveTicks) {
    s.configure(20, 30, 0, 0, 100, 200, true, 1);
    press(50, 95);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(move(50, 95).selected, -1);
    // The sixth still tick after the press makes the choice, 95 / 30 = 3. The press is then marked
    // as used, yet the release still reports the item.
    EXPECT_EQ(move(50, 95).selected, 3);
    EXPECT_EQ(s.pressPos, Scroll::kUsedPress);
    ScrollResult r = release(50, 95);
    EXPECT_TRUE(r.released);
    EXPECT_EQ(r.selected, 3);
}

TEST_F(ScrollTest, MovingAfterALongPressDropsTheChoiceForTheWholeDrag) {
    s.configure(20, 30, 0, 0, 100, 200, true, 1);
    press(50, 95);
    for (int i = 0; i < 6; ++i) move(50, 95);
    ASSERT_EQ(s.selected, 3);
    // y 97 is still over item 3, so it is the movement, not a new row, that drops the choice.
    EXPECT_EQ(move(50, 97).selected, -1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(move(50, 97).selected, -1);  // cannot fire again
    ScrollResult r = release(50, 97);
    EXPECT_FALSE(r.released);
    EXPECT_EQ(r.selected, -1);
}

TEST_F(ScrollTest, GoToCentresTheItemWithinTheLimits) {
    s.configure(20, 30, 0, 0, 100, 200, true, 1);  // limit 400
    s.goTo(300);
    // Takes a content position and centres the item starting there: 300 - 200 / 2 + 30 / 2 = 215.
    // In the same way 590 gives 505, cut to 400, and 10 gives -75, raised to 0.
    EXPECT_EQ(s.cmtoY, 215);
    s.goTo(590);
    EXPECT_EQ(s.cmtoY, 400);
    s.goTo(10);
    EXPECT_EQ(s.cmtoY, 0);
}

TEST_F(ScrollTest, AnUnconfiguredViewChoosesNothing) {
    press(0, 0);  // inside the empty view rectangle at the origin
    ScrollResult r = release(0, 0);
    EXPECT_EQ(r.selected, -1);
}

// A list of twelve rows with an icon and a caption, scrolled part way, drawn through the view's
// clip and translation at zoom 2.
TEST(ScrollGolden, AListInAScrollView) {
    platform::setLogThreshold(platform::LogLevel::Error);
    platform::markMainThread();
    platform::setStore(platform::makeMemoryStore());
    auto r = platform::makeMemoryRenderer(1024, 600);
    ASSERT_TRUE(r);
    setUpDesktop(2, r.get());
    auto table = platform::readResourceBytes("img/kv_image");
    ASSERT_TRUE(table);
    RMS::saveData(SmallImage::kTableRecord, RMS::Bytes(table->begin(), table->end()));
    SmallImage::loadAtlases();
    SmallImage::init();

    Scroll s;
    s.configure(12, 26, 40, 30, 220, 140, true, 1);
    // One row of 26 px plus 11, within the limit of 12 * 26 - 140 = 172, so the top visible row is
    // partly cut off.
    s.cmy = s.cmtoY = 37;
    r->beginFrame({0, 0, 0, 255});
    mGraphics g;
    g.setColor(0x3C1400);
    g.fillRect(30, 20, 240, 160);
    s.setClip(g);
    for (int i = 0; i < s.itemCount; ++i) {
        // Rows are placed in content coordinates and the translation moves them: row 3 is at 30 +
        // 78 = 108 and appears at 71. Rows outside the view are drawn too and left to the clip.
        const int y = s.yPos + i * s.itemSize;
        g.setColor(i == 3 ? 0xE84F00 : i % 2 ? 0x642200 : 0x923200);
        g.fillRect(s.xPos, y, s.width, s.itemSize - 1);
        SmallImage::drawSmallImage(g, 40 + i, s.xPos + 4, y + 1, 0, StaticObj::TOP_LEFT);
        mFont::font10->drawString(g, "Item " + std::to_string(i + 1), s.xPos + 34, y + 5, mFont::LEFT);
    }
    g.reset();
    r->endFrame();
    auto pixels = r->readPixels();
    // Comes before the assertion, which can return early: r is destroyed when the test ends, and
    // mGraphics must not keep a pointer to it.
    mGraphics::setRenderer(nullptr);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "scroll_list_z2"));
}

}  // namespace
