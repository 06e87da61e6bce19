#include <gtest/gtest.h>

#include <vector>

#include "support/GraphicsSetup.h"
#include "framework/Image.h"
#include "framework/mGraphics.h"
#include "support/RecordingRenderer.h"

namespace platform {
bool operator==(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
std::ostream& operator<<(std::ostream& o, const Rect& r) {
    return o << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
}
}  // namespace platform

namespace {

using Op = RecordingRenderer::Op;
using platform::Rect;

class GraphicsTest : public ::testing::Test {
protected:
    void use(int zoom) { setUpScreen(zoom, &rec); }
    void SetUp() override { use(1); }
    void TearDown() override { mGraphics::setRenderer(nullptr); }
    std::vector<RecordingRenderer::Call> of(Op op) const { return rec.callsOf(op); }
    // A picture of w x h physical pixels.
    static std::shared_ptr<Image> picture(int w, int h) { return Image::createImage(w, h); }

    RecordingRenderer rec;
    mGraphics g;
};

TEST_F(GraphicsTest, ColourChannelsAreDividedBy256AndAlphaRounds) {
    struct Case { int rgb; float alpha; bool withAlpha; platform::Color want; };
    const Case cases[] = {
        {0xFFFFFF, 0, false, {254, 254, 254, 255}},  // 255/256 is not quite full; one argument is opaque
        {0x000000, 0, false, {0, 0, 0, 255}},
        {0x010203, 0, false, {1, 2, 3, 255}},
        {0x808080, 0.5f, true, {128, 128, 128, 128}},
        {0x000000, 0.4f, true, {0, 0, 0, 102}},
        {0x123456, 1.0f, true, {18, 52, 86, 255}},
        {0x7F7F7F, 0.0f, true, {127, 127, 127, 0}},
    };
    for (const Case& c : cases) {
        rec.clear();
        if (c.withAlpha) g.setColor(c.rgb, c.alpha); else g.setColor(c.rgb);
        g.fillRect(0, 0, 1, 1);
        auto fills = of(Op::FillRect);
        ASSERT_EQ(fills.size(), 1u);
        auto got = fills[0].color;
        EXPECT_EQ((std::vector<int>{got.r, got.g, got.b, got.a}), (std::vector<int>{c.want.r, c.want.g, c.want.b, c.want.a}))
            << std::hex << c.rgb << " alpha " << c.alpha;
    }
}

TEST_F(GraphicsTest, FillRectMapsByZoomAndTranslationAndSkipsNegativeSizes) {
    use(2);
    g.setColor(0xFF0000);
    g.fillRect(1, 1, -1, 3);
    g.fillRect(1, 1, 3, -1);
    EXPECT_TRUE(of(Op::FillRect).empty());
    g.translate(3, -2);
    g.fillRect(4, 5, 6, 7);
    auto fills = of(Op::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{14, 6, 12, 14}));
}

TEST_F(GraphicsTest, DrawRectCoversOneMoreThanItsSize) {
    for (int zoom : {1, 2}) {
        use(zoom);
        rec.clear();
        g.drawRect(3, 4, 0, 0);
        // Only non-empty fills colour anything: all of them are the one logical pixel at (3, 4).
        int painted = 0;
        for (const auto& f : of(Op::FillRect)) {
            if (f.rect.w <= 0 || f.rect.h <= 0) continue;
            ++painted;
            EXPECT_EQ(f.rect, (Rect{3 * zoom, 4 * zoom, zoom, zoom}));
        }
        EXPECT_GT(painted, 0);
        rec.clear();
        g.drawRect(10, 20, 5, 3);
        std::vector<Rect> want = {{10, 20, 5, 1}, {10, 20, 1, 3}, {15, 20, 1, 4}, {10, 23, 6, 1}};
        auto fills = of(Op::FillRect);
        ASSERT_EQ(fills.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(fills[i].rect, (Rect{want[i].x * zoom, want[i].y * zoom, want[i].w * zoom, want[i].h * zoom}));
    }
}

TEST_F(GraphicsTest, StraightLinesAreFillsAndDiagonalsAreOpaquePhysicalLines) {
    use(2);
    g.setColor(0x00FF00, 0.5f);
    g.drawLine(10, 5, 4, 5);
    g.drawLine(7, 9, 7, 2);
    auto fills = of(Op::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (Rect{8, 10, 12, 2}));
    EXPECT_EQ(fills[1].rect, (Rect{14, 4, 2, 14}));
    g.translate(1, 1);
    g.drawLine(0, 0, 10, 5);
    auto lines = of(Op::DrawLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ((std::vector<int>{lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}), (std::vector<int>{2, 2, 22, 12}));
    EXPECT_EQ(lines[0].color.a, 255);
}

TEST_F(GraphicsTest, TranslateAndReset) {
    use(2);
    g.translate(3, 0);
    EXPECT_EQ(g.getTranslateX(), 3);
    EXPECT_TRUE(g.isTranslate);
    g.translate(-3, 0);
    EXPECT_FALSE(g.isTranslate);
    g.translate(-5, 7);
    EXPECT_EQ(g.getTranslateX(), -5);
    EXPECT_EQ(g.getTranslateY(), 7);
    g.setClip(0, 0, 10, 10);
    g.reset();
    EXPECT_EQ(g.getTranslateX(), 0);
    EXPECT_EQ(g.getTranslateY(), 0);
    EXPECT_FALSE(g.isClip);
    EXPECT_EQ(g.clipW, 20);  // kept, but no longer used
    rec.clear();
    g.fillRect(1, 1, 1, 1);
    EXPECT_TRUE(of(Op::SetClip).empty());
    EXPECT_EQ(of(Op::FillRect)[0].rect, (Rect{2, 2, 2, 2}));
}

TEST_F(GraphicsTest, ClipAllowsNegativeOriginsAndKeepsTheTranslationOfItsTime) {
    use(2);
    g.setClip(-5, -3, 20, 10);
    g.fillRect(0, 0, 4, 4);
    auto clips = of(Op::SetClip);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].rect, (Rect{-10, -6, 40, 20}));
    ASSERT_EQ(rec.calls().back().op, Op::FillRect);

    // Set while translated: the clip moves with that translation only.
    g.reset();
    g.translate(3, 4);
    g.setClip(1, 1, 10, 10);
    g.translate(100, 100);
    rec.clear();
    g.fillRect(0, 0, 1, 1);
    EXPECT_EQ(of(Op::SetClip)[0].rect, (Rect{2 + 6, 2 + 8, 20, 20}));
    // Without a translation in force the clip's own translation is not added.
    g.translate(-103, -104);
    rec.clear();
    g.fillRect(0, 0, 1, 1);
    EXPECT_EQ(of(Op::SetClip)[0].rect, (Rect{2, 2, 20, 20}));

    // An empty clip shows nothing.
    g.setClip(0, 0, 0, 5);
    rec.clear();
    g.fillRect(0, 0, 4, 4);
    EXPECT_TRUE(of(Op::FillRect).empty());
    // Reset hands the renderer no clip; unclipped drawing then sets none.
    g.setClip(0, 0, 5, 5);
    g.fillRect(0, 0, 1, 1);
    rec.clear();
    g.reset();
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].op, Op::ClearClip);
    rec.clear();
    g.fillRect(0, 0, 1, 1);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].op, Op::FillRect);
}

// Where an unturned picture lands for each anchor (the turned ones: GraphicsPixels).
TEST_F(GraphicsTest, AnchorsShiftByTheRegionSize) {
    struct Anchor { int bits; double fx, fy; };  // shift as a fraction of the width, height
    const Anchor anchors[] = {
        {0, 0, 0},
        {mGraphics::TOP | mGraphics::LEFT, 0, 0},
        {mGraphics::HCENTER | mGraphics::VCENTER, -0.5, -0.5},
        {mGraphics::RIGHT | mGraphics::BOTTOM, -1, -1},
        {mGraphics::HCENTER | mGraphics::BOTTOM, -0.5, -1},
        {mGraphics::HCENTER | mGraphics::RIGHT, -1.5, 0},
    };
    for (int zoom : {1, 2}) {
        use(zoom);
        auto img = picture(20 * zoom, 20 * zoom);
        for (int t = 0; t < 4; ++t)
            for (const Anchor& a : anchors) {
                rec.clear();
                g.drawRegion(img, 2, 3, 7, 4, t, 50, 40, a.bits);
                auto draws = of(Op::DrawTexture);
                ASSERT_EQ(draws.size(), 1u);
                const int dw = 7 * zoom, dh = 4 * zoom;
                const Rect want{50 * zoom + static_cast<int>(a.fx * dw), 40 * zoom + static_cast<int>(a.fy * dh), dw, dh};
                EXPECT_EQ(draws[0].rect, want) << "zoom " << zoom << " transform " << t << " anchor " << a.bits;
                EXPECT_EQ(draws[0].src, (Rect{2 * zoom, 3 * zoom, 7 * zoom, 4 * zoom}));
                EXPECT_EQ(draws[0].transform, t);
            }
    }
}

TEST_F(GraphicsTest, RegionPlacementEdgeCases) {
    auto img = picture(40, 40);
    // An odd width centred is shifted by the truncated half.
    g.drawRegion(img, 0, 0, 7, 2, 0, 20, 0, mGraphics::HCENTER);
    EXPECT_EQ(of(Op::DrawTexture).back().rect.x, 17);
    // An unknown transform draws as stored.
    g.drawRegion(img, 0, 0, 7, 2, 9, 0, 0, 0);
    EXPECT_EQ(of(Op::DrawTexture).back().transform, 0);
    // Translation moves the picture.
    use(2);
    g.translate(5, 6);
    g.drawRegion(img, 0, 0, 5, 2, 0, 1, 1, mGraphics::HCENTER);
    EXPECT_EQ(of(Op::DrawTexture).back().rect, (Rect{2 + 10 - 5, 2 + 12, 10, 4}));
    // Nothing for a missing picture or an empty region.
    size_t before = of(Op::DrawTexture).size();
    g.drawRegion(nullptr, 0, 0, 5, 5, 0, 0, 0, 0);
    g.drawImage(nullptr, 0, 0);
    g.drawRegion(img, 0, 0, 0, 5, 0, 0, 0, 0);
    EXPECT_EQ(of(Op::DrawTexture).size(), before);
}

TEST_F(GraphicsTest, WholeImageUsesItsLogicalSize) {
    use(2);
    auto img = picture(7, 5);
    EXPECT_EQ(mGraphics::getImageWidth(img), 3);
    EXPECT_EQ(mGraphics::getImageHeight(img), 2);
    g.drawImage(img, 1, 1);
    auto draws = of(Op::DrawTexture);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].src, (Rect{0, 0, 6, 4}));
    EXPECT_EQ(draws[0].rect, (Rect{2, 2, 6, 4}));
}

// The clip cuts the unturned picture; the visible part takes its pixels from the matching side
// of the region, whichever way the picture is flipped.
TEST_F(GraphicsTest, ClippedRegionsTakeTheVisibleSourcePixels) {
    struct Case {
        const char* what;
        int transform;
        Rect clip;  // logical
        Rect src, dst;
    };
    // The region (10, 20, 10, 6) drawn at (100, 50).
    const Case cases[] = {
        {"left cut, as stored", 0, {103, 0, 100, 100}, {13, 20, 7, 6}, {103, 50, 7, 6}},
        {"left cut, mirrored", 2, {103, 0, 100, 100}, {10, 20, 7, 6}, {103, 50, 7, 6}},
        {"right cut, mirrored", 2, {0, 0, 106, 100}, {14, 20, 6, 6}, {100, 50, 6, 6}},
        {"both sides cut, mirrored", 2, {102, 0, 5, 100}, {13, 20, 5, 6}, {102, 50, 5, 6}},
        {"top cut, upside down", 1, {0, 52, 200, 100}, {10, 20, 10, 4}, {100, 52, 10, 4}},
        {"bottom cut, upside down", 1, {0, 0, 200, 53}, {10, 23, 10, 3}, {100, 50, 10, 3}},
        {"corner cut, turned 180", 3, {104, 52, 100, 100}, {10, 20, 6, 4}, {104, 52, 6, 4}},
        {"wholly outside", 5, {0, 0, 50, 50}, {}, {}},
    };
    for (const Case& c : cases) {
        rec.clear();
        g.reset();
        g.setClip(c.clip.x, c.clip.y, c.clip.w, c.clip.h);
        g.drawRegion(picture(40, 40), 10, 20, 10, 6, c.transform, 100, 50, 0);
        auto draws = of(Op::DrawTexture);
        if (c.dst.w == 0) {
            EXPECT_TRUE(draws.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(draws.size(), 1u) << c.what;
        EXPECT_EQ(draws[0].src, c.src) << c.what;
        EXPECT_EQ(draws[0].rect, c.dst) << c.what;
        // Pictures are cut by hand, never by the renderer's clip.
        EXPECT_TRUE(of(Op::SetClip).empty()) << c.what;
    }
}

TEST_F(GraphicsTest, TurnedRegionsAreCutBeforeTheTurn) {
    auto img = picture(40, 40);
    // A 10 x 6 region turned a quarter: drawn 6 wide and 10 high around the same centre.
    g.drawRegion(img, 0, 0, 10, 6, mGraphics::ROTATE_90, 100, 50, mGraphics::HCENTER | mGraphics::VCENTER);
    EXPECT_EQ(of(Op::DrawTexture).back().rect, (Rect{97, 45, 6, 10}));
    // The unturned rectangle is (95, 47, 10, 6); a clip from x = 98 leaves its right 7 columns,
    // which the clockwise quarter turn puts at the bottom 7 rows.
    g.setClip(98, 0, 100, 56);
    g.drawRegion(img, 0, 0, 10, 6, mGraphics::ROTATE_90, 100, 50, mGraphics::HCENTER | mGraphics::VCENTER);
    auto d = of(Op::DrawTexture).back();
    EXPECT_EQ(d.src, (Rect{3, 0, 7, 6}));
    EXPECT_EQ(d.rect, (Rect{97, 48, 6, 7}));
    // Three quarters: the same columns end at the top.
    g.drawRegion(img, 0, 0, 10, 6, mGraphics::ROTATE_270, 100, 50, mGraphics::HCENTER | mGraphics::VCENTER);
    d = of(Op::DrawTexture).back();
    EXPECT_EQ(d.src, (Rect{3, 0, 7, 6}));
    EXPECT_EQ(d.rect, (Rect{97, 45, 6, 7}));
}

TEST_F(GraphicsTest, QuarterTurnInsideTheClipHeightIsCutByTheScreenOnly) {
    auto img = picture(40, 40);
    // The unturned rectangle's top and its width fit inside the clip's height: the screen
    // replaces the clip, so a clip that would cut the columns leaves them whole.
    g.setClip(0, 10, 52, 100);
    g.drawRegion(img, 0, 0, 10, 6, mGraphics::ROTATE_90, 45, 20, 0);
    auto d = of(Op::DrawTexture).back();
    EXPECT_EQ(d.src, (Rect{0, 0, 10, 6}));
    // Another turn is cut by the clip.
    g.drawRegion(img, 0, 0, 10, 6, mGraphics::ROTATE_270, 45, 20, 0);
    d = of(Op::DrawTexture).back();
    EXPECT_EQ(d.src.w, 52 - 45);  // the unturned rectangle starts at the anchor point
}

TEST_F(GraphicsTest, StringsMapThroughZoomTranslationAndClip) {
    use(2);
    auto font = platform::Font::loadDefault(20);
    ASSERT_TRUE(font);
    g.translate(2, 3);
    g.setClip(0, 0, 50, 50);
    mGraphics::TextStyle st{font.get(), {1, 2, 3, 255}, mGraphics::TextAlign::Left};
    g.drawString("Xin chào", 10, 20, st);
    auto texts = of(Op::DrawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rect.x, 24);
    EXPECT_EQ(texts[0].rect.y, 46);
    EXPECT_EQ(texts[0].text, "Xin chào");
    EXPECT_EQ(of(Op::SetClip)[0].rect, (Rect{4, 6, 100, 100}));
    // Right and centre alignment inside a label as wide as the screen.
    const int w = font->measure("Xin chào");
    st.align = mGraphics::TextAlign::Right;
    g.drawString("Xin chào", 10, 20, st);
    EXPECT_EQ(of(Op::DrawText).back().rect.x, 24 + 1024 - w);
    st.align = mGraphics::TextAlign::Center;
    g.drawString("Xin chào", 10, 20, st);
    EXPECT_EQ(of(Op::DrawText).back().rect.x, 24 + (1024 - w) / 2);
}

}  // namespace
