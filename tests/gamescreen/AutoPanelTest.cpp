// The automation settings panel and the arrows at the map's exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/IconRecorder.h"
#include "support/PanelFixture.h"
#include "support/RecordingRenderer.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

using Op = RecordingRenderer::Op;

// These are icon ids, and the tests count drawings by them, so both must be registered with the
// recorder in SetUp.
constexpr int kMarker = 942, kArrow = 1213;

// The fixture paints the real panel into a recording renderer. The recorder is built on the
// renderer, so it is declared after it and dropped in TearDown before the graphics lose their
// renderer.
class AutoPanelTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        setUpDesktop(1, &renderer);
        recorder = std::make_unique<IconRecorder>(renderer);
        recorder->icons(kMarker, kMarker);
        recorder->icon(kArrow);
        GameScr::viewWidth = 480;
        GameScr::halfViewWidth = 240;
        GameScr::halfViewHeight = 160;
        GameScr::centerPopup(175, 200);
        GameScr::listScroll.clear();
        // The touch flag is static and outlives the test, and the cases below switch it, so
        // TearDown puts this value back.
        savedTouch = GameCanvas::isTouch;
    }
    void TearDown() override {
        GameCanvas::isTouch = savedTouch;
        TileMap::waypoints.clear();
        Char::isAHP = Char::isAFood = Char::isAPickYenHpMp = false;
        recorder.reset();
        GameScr::halfViewWidth = GameScr::halfViewHeight = 0;
        mGraphics::setRenderer(nullptr);
        PanelFixture::TearDown();
    }

    // Gives the drawings of one icon in the order recorded, so a test can first check how many
    // there are and then read the position of the one it expects.
    std::vector<IconRecorder::Drawn> drawnOf(int id) const {
        std::vector<IconRecorder::Drawn> out;
        for (const auto& d : recorder->drawn())
            if (d.id == id) out.push_back(d);
        return out;
    }
    // Clears the record first, because the tests assert exact counts and a paint of an earlier
    // case would add to them.
    void paintPanel() {
        renderer.clear();
        GameScr::isAutoSettingsOpen = true;
        screen->paintAutoSettingsPanel(g);
    }

    RecordingRenderer renderer{480, 320};
    std::unique_ptr<IconRecorder> recorder;
    mGraphics g;
    bool savedTouch = true;
};

// The two measures differ on purpose in this check: eight rows 30 apart take 240 pixels, while the
// scroll is told of seven entries of 35, which is 245 and so covers them.
TEST_F(AutoPanelTest, EightRowsThirtyPixelsApartOverAScrollOfSevenEntriesOfThirtyFive) {
    Char::isAHP = true;
    Char::aHpValue = 40;
    Char::isAFood = true;
    Char::aFoodValue = 30;
    Char::isAPickYenHpMp = true;
    GameCanvas::isTouch = false;
    paintPanel();
    EXPECT_EQ(GameScr::listScroll.itemCount, 7);
    EXPECT_EQ(GameScr::listScroll.itemSize, 35);
    EXPECT_EQ(GameScr::lineCount, 7);
    std::vector<int> boxes;  // the white check boxes' tops (the context keeps colours as fractions)
    for (const auto& f : renderer.callsOf(Op::FillRect))
        if (f.rect.w == 12 && f.rect.h == 12 && f.color.r >= 254 && f.color.g >= 254 && f.color.b >= 254)
            boxes.push_back(f.rect.y);
    ASSERT_EQ(boxes.size(), 8u);
    // Measured from the first box, so row 7 must lie 210 pixels below row 0; the next check then
    // ties row 0 to the popup.
    for (size_t k = 0; k < boxes.size(); ++k) EXPECT_EQ(boxes[k] - boxes[0], 30 * static_cast<int>(k));
    EXPECT_EQ(boxes[0], GameScr::popupY + 45);
    std::vector<std::string> texts;
    for (const auto& t : renderer.callsOf(Op::DrawText)) texts.push_back(t.text);
    // Whole strings are compared: the first value carries its percent sign and the second is the
    // bare number, so "30%" would not pass for "30".
    for (const char* value : {"40%", "30"}) EXPECT_NE(std::find(texts.begin(), texts.end(), value), texts.end());
    // Ticked rows draw their cross: rows 0, 2 and 5.
    EXPECT_EQ(renderer.callsOf(Op::DrawLine).size(), 6u);
}

// The first case draws the marker, and the others each break a condition: a touch layout, the
// focus outside area 1, or a selection of -1.
TEST_F(AutoPanelTest, TheMarkerOnlyOnKeyLayoutsWithTheFocusInTheList) {
    struct Case {
        bool touch;
        int focus, selected;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {false, 1, 2, true}, {true, 1, 2, false}, {true, 1, 0, false}, {false, 0, 2, false}, {false, 1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.touch) + " " + std::to_string(c.focus) + " " + std::to_string(c.selected));
        GameCanvas::isTouch = c.touch;
        GameScr::focusArea = c.focus;
        GameScr::listSelected = c.selected;
        paintPanel();
        const auto markers = drawnOf(kMarker);
        ASSERT_EQ(markers.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(markers[0].x, GameScr::popupX + 17 - 8);
            // The 60 is two rows of 30, for the selected row 2. Another drawn case with a
            // different row would need its own offset here.
            EXPECT_EQ(markers[0].y, GameScr::popupY + 45 + 60 + 2);
        }
    }
}

// A side arrow sits 12 pixels plus the bounce inside the exit's inner edge: with a bounce of 3, an
// exit starting at x 456 gets its arrow at 441. Its height is the exit's lower edge plus 20 less
// 32, so 150 gives 138, or 118 on touch, where the 20 is left out.
TEST_F(AutoPanelTest, ExitArrowsBySideAndLayout) {
    // This size puts the middle at x 240, so the exit from 200 to 300 belongs to neither side, and
    // the exit ending at y 240 reaches the bottom edge.
    TileMap::pixelWidth = 480;
    TileMap::pixelHeight = 240;
    screen->arrowBounce = 3;
    struct Case {
        const char* what;
        Waypoint wp;
        bool touch;
        bool drawn;
        int x, y, transform;  // the arrow's centre
    };
    const std::vector<Case> cases = {
        {"right side", {456, 100, 480, 150}, false, true, 456 - 3 - 12, 150 + 20 - 32, mGraphics::NO_TRANSFORM},
        {"right side, touch", {456, 100, 480, 150}, true, true, 456 - 3 - 12, 150 - 32, mGraphics::NO_TRANSFORM},
        {"straddling the middle from the right", {200, 100, 300, 150}, false, false, 0, 0, 0},
        {"left side, mirrored", {0, 100, 24, 150}, false, true, 24 + 3 + 12, 150 + 20 - 32,
         mGraphics::FLIP_HORIZONTAL},
        {"minY 0 on the right is a top exit", {456, 0, 480, 60}, false, true, 468, 0 + 3 + 30, mGraphics::ROTATE_270},
        {"top exit, touch", {100, 0, 140, 40}, true, true, 120, 3 + 80 - 0 + 10, mGraphics::ROTATE_270},
        {"bottom exit", {100, 220, 140, 240}, false, true, 120, 220 - 3 - 12, mGraphics::FLIP_ROTATE_270},
        {"low side exit reaching the bottom rows is no side exit", {0, 100, 24, 230}, false, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameCanvas::isTouch = c.touch;
        TileMap::waypoints.clear();
        TileMap::waypoints.add(std::make_shared<Waypoint>(c.wp));
        renderer.clear();
        screen->paintExitArrows(g);
        const auto arrows = drawnOf(kArrow);
        ASSERT_EQ(arrows.size(), c.drawn ? 1u : 0u);
        // With no arrow drawn the list is empty, so the reads of its first element below must be
        // skipped.
        if (!c.drawn) continue;
        EXPECT_EQ(arrows[0].centreX(), c.x);
        EXPECT_EQ(arrows[0].centreY(), c.y);
        EXPECT_EQ(arrows[0].transform, c.transform);
    }
}

// The first call leaves the value at 0 and the second moves it, after which each value lasts two
// calls. A full swing takes 20 calls, so 22 show both turns: down from 5 and up again from 0.
TEST_F(AutoPanelTest, TheBounceGoesToFiveAndBackOnePixelEveryTwoTicks) {
    std::vector<int> seen;
    for (int t = 0; t < 22; ++t) {
        screen->updateArrowBounce();
        seen.push_back(screen->arrowBounce);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 1}));
}

}  // namespace
