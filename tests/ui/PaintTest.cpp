/*
 * Checks how Paint builds frames, input bars and the soft key bar by reading back the draw calls
 * it makes. A recording renderer stands in for the screen; each test sets up painting at its zoom,
 * paints, then filters the recorded calls by kind and picture and compares places and counts. The
 * recorder gathers calls until it is cleared, so a test that paints several times clears it in
 * between. Recorded rectangles are in screen pixels, that is, logical coordinates times the zoom.
 */
#include <gtest/gtest.h>

#include <map>

#include <memory>
#include <vector>

#include "support/PaintSetup.h"
#include "framework/Image.h"
#include "gamescreen/GameScr.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/Paint.h"

namespace {

using Op = RecordingRenderer::Op;

class PaintTest : public ::testing::Test {
protected:
    // Not the framework's SetUp: each test calls it with the zoom it needs before it paints. The
    // clear drops whatever the preparation itself drew, so counts start from zero.
    void setUp(int zoom) {
        setUpPainting(zoom, &rec);
        rec.clear();
    }
    // The renderer is a member of the fixture, so mGraphics has to let go of it before the fixture
    // is destroyed.
    void TearDown() override { mGraphics::setRenderer(nullptr); }

    // The draws of one picture, in order.
    std::vector<RecordingRenderer::Call> drawsOf(const std::shared_ptr<Image>& img) const {
        // Calls are matched by texture pointer, and a null picture gives an empty list.
        std::vector<RecordingRenderer::Call> out;
        for (const auto& c : rec.callsOf(Op::DrawTexture))
            if (img && c.texture == img->texture.get()) out.push_back(c);
        return out;
    }
    // As used in these tests, 0 is the corner, 1 the edge tile and 2 the ornament.
    const std::shared_ptr<Image>& piece(int i) const { return GameCanvas::borderImages[static_cast<size_t>(i)]; }

    RecordingRenderer rec{1024, 600};
    mGraphics g;
    Paint paint;
};

TEST_F(PaintTest, NarrowFrameAtZoomTwoHasNoEdgeTilesButItsCornersAndOrnament) {
    setUp(2);
    ASSERT_EQ(GameCanvas::borderLineW, 12);
    paint.paintFrame(20, 30, 35, 60, g);  // 35 < 3 tiles
    EXPECT_TRUE(drawsOf(piece(1)).empty());
    EXPECT_EQ(drawsOf(piece(0)).size(), 4u);
    EXPECT_EQ(drawsOf(piece(2)).size(), 1u);
    ASSERT_FALSE(rec.callsOf(Op::FillRect).empty());
    const auto body = rec.callsOf(Op::FillRect)[0].rect;
    // The body of the narrow frame is 1 px wider than asked and starts 1 px further left, all
    // doubled by the zoom.
    EXPECT_EQ((std::vector<int>{body.x, body.y, body.w, body.h}), (std::vector<int>{2 * 19, 2 * 30, 2 * 36, 2 * 60}));

    rec.clear();
    paint.paintFrame(20, 30, 60, 60, g);
    // The corners take the place of two tiles, so a width of 60 leaves 5 - 2 = 3 tiles on each of
    // the two edges, 6 in all.
    EXPECT_EQ(drawsOf(piece(1)).size(), 2u * (60 / 12 - 2));  // top and bottom tiles
    // The lower corners end at y + h + 1.
    const auto corners = drawsOf(piece(0));
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[2].rect.y + corners[2].rect.h, 2 * (30 + 60 + 1));

    rec.clear();
    paint.paintFrameBorder(20, 30, 60, 60, g);
    EXPECT_TRUE(rec.callsOf(Op::FillRect).empty()) << "the border has no body";
    EXPECT_EQ(drawsOf(piece(0)).size(), 4u);
}

TEST_F(PaintTest, FrameAtZoomOneHasOutlinesAndLowerCornersOnePixelLower) {
    setUp(1);
    paint.paintFrame(20, 30, 60, 50, g);
    const auto corners = drawsOf(piece(0));
    ASSERT_EQ(corners.size(), 4u);
    // Corners are recorded in drawing order: index 1 is on the right and index 2 at the bottom.
    EXPECT_EQ(corners[2].rect.y + corners[2].rect.h, 30 + 50 + 2);
    EXPECT_EQ(corners[1].rect.x + corners[1].rect.w, 20 + 60 + 2);
    EXPECT_TRUE(drawsOf(piece(1)).empty()) << "zoom 1 draws outlines, not edge tiles";
    // The body, then three outlines of four sides; the outer one dark and slightly transparent.
    const auto fills = rec.callsOf(Op::FillRect);
    ASSERT_EQ(fills.size(), 13u);
    // The first side of the outer outline starts 2 px outside the frame, at 20 - 2 and 30 - 2, and
    // is 60 + 3 = 63 long.
    EXPECT_EQ((std::vector<int>{fills[1].rect.x, fills[1].rect.y, fills[1].rect.w}), (std::vector<int>{18, 28, 63}));
    EXPECT_EQ(fills[1].color.r, 0x3F);
    EXPECT_LT(fills[1].color.a, 255);
}

TEST_F(PaintTest, InputBarRepeatsItsMiddlePiece) {
    setUp(1);
    // Each list holds one piece at w - 58 and one at every multiple of 29 up to there. Width 86
    // gives 28 alone, 87 gives 29 twice, and 116 gives 58 with 29 and 58.
    struct Case {
        int w;
        std::vector<int> middleX;  // relative to the bar
    } cases[] = {{58, {0}}, {86, {28}}, {87, {29, 29}}, {116, {58, 29, 58}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        rec.clear();
        g.reset();  // the bar leaves its clip set
        paint.paintInputBar(g, false, 10, 40, c.w, 24, 14, 44, "abc");
        std::vector<int> middles;
        for (const auto& d : drawsOf(GameScr::imgTf))
            if (d.src.y == 27) middles.push_back(d.rect.x - 10);
        EXPECT_EQ(middles, c.middleX);
    }
    rec.clear();
    g.reset();
    paint.paintInputBar(g, true, 10, 40, 58, 24, 14, 44, "abc");
    std::vector<int> rows;
    for (const auto& d : drawsOf(GameScr::imgTf)) rows.push_back(d.src.y);
    // At width 58 there is a single middle piece, so three draws in all. Its row, 108, lies 81
    // below the unfocused middle at 27.
    EXPECT_EQ(rows, (std::vector<int>{81, 135, 108})) << "the focused pieces";
}

TEST_F(PaintTest, SoftKeyBarSkipsEmptyCaptionsAndPressesOnlyTheTouchedSlot) {
    setUp(1);
    auto left = std::make_shared<Command>("Trái", 1);
    auto center = std::make_shared<Command>("Giữa", 2);
    auto right = std::make_shared<Command>("", 3, 300, 200);  // positioned, but no caption
    // Slot 1 is the centre, so only that one is expected with the pressed picture.
    mScreen::keyTouch = 1;
    paint.paintCmdBar(g, left, center, right);
    const auto normal = drawsOf(GameScr::imgSoftKey), pressed = drawsOf(GameScr::imgSoftKeyPressed);
    ASSERT_EQ(normal.size(), 1u);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(normal[0].rect.x, 1);
    EXPECT_EQ(pressed[0].rect.x, GameCanvas::halfW - 35);
    EXPECT_EQ(pressed[0].rect.y, GameCanvas::h - mScreen::cmdH + 1);
    // The two captions, each drawn the same number of times (with any shadow passes); none for
    // the empty one.
    std::map<std::string, int> captions;
    for (const auto& t : rec.callsOf(Op::DrawText)) ++captions[t.text];
    // The size is checked first, because the lookups below would add a missing caption to the map.
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_GT(captions["Trái"], 0);
    EXPECT_EQ(captions["Trái"], captions["Giữa"]);

    // A command with its own position paints itself; x 0 stays in its slot.
    rec.clear();
    mScreen::keyTouch = -1;
    auto own = std::make_shared<Command>("Riêng", 4, 300, 200);
    auto slot = std::make_shared<Command>("Khe", 5, 0, 200);
    // The empty centre slot is passed as null and draws nothing, which leaves two buttons.
    paint.paintCmdBar(g, slot, nullptr, own);
    const auto draws = drawsOf(GameScr::imgSoftKey);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].rect.x, 1);
    EXPECT_EQ(draws[1].rect.x, 300);
    EXPECT_EQ(draws[1].rect.y, 200);
}

}  // namespace
