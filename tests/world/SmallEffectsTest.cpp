// Frame strips, timed character effects and the regions the trail sprites draw.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/Image.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/GraphicsSetup.h"
#include "support/RecordingRenderer.h"
#include "world/Domsang.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/FrameImage.h"

namespace {

using Op = RecordingRenderer::Op;

// Zoom 2 makes each recorded rectangle twice its logical size. The effect templates are static, so
// they are cleared after each test.
class SmallEffects : public ::testing::Test {
protected:
    void SetUp() override { setUpScreen(2, &renderer); }
    void TearDown() override {
        mGraphics::setRenderer(nullptr);
        Effect::templates.clear();
    }
    std::vector<RecordingRenderer::Call> draws() const { return renderer.callsOf(Op::DrawTexture); }

    RecordingRenderer renderer{1024, 600};
    mGraphics g;
};

using Box = std::vector<int>;
Box box(const platform::Rect& r) { return {r.x, r.y, r.w, r.h}; }

// A picture w x h logical pixels at zoom 2.
std::shared_ptr<Image> picture(int w, int h) { return Image::createImage(w * 2, h * 2); }

TEST_F(SmallEffects, AFrameStripCountsWholeFramesAndDrawsOnlyThose) {
    struct Case {
        int h, frameH, frames;
    };
    // The count is the height divided by the frame height, rounded down: 15 / 4 gives 3 frames and
    // leaves three rows unused. A frame height of 0 or less gives no frames instead of a division,
    // and so does one taller than the picture.
    for (const auto& c : std::vector<Case>{{15, 5, 3}, {15, 4, 3}, {15, 0, 0}, {15, 16, 0}, {15, -5, 0}}) {
        FrameImage strip(picture(5, c.h), 5, c.frameH);
        EXPECT_EQ(strip.frameCount, c.frames) << c.frameH;
        EXPECT_EQ(strip.totalHeight, c.h);
        ASSERT_EQ(strip.framePos.size(), static_cast<size_t>(c.frames));
        for (int i = 0; i < c.frames; ++i) EXPECT_EQ(strip.framePos[static_cast<size_t>(i)], i * c.frameH);
    }
    // A strip without a picture has no frames, so drawing from it returns without touching the
    // null image.
    FrameImage none(nullptr, 5, 5);
    EXPECT_EQ(none.frameCount, 0);
    none.drawFrame(0, 10, 10, 0, 0, g);

    FrameImage strip(picture(5, 15), 5, 5);
    for (int outside : {-1, 3, 100}) strip.drawFrame(outside, 10, 10, 0, 0, g);
    EXPECT_TRUE(draws().empty());
    strip.drawFrame(2, 10, 20, 0, 0, g);
    ASSERT_EQ(draws().size(), 1u);
    // Frame 2 starts at logical row 2 * 5 = 10, which is device row 20, and the target (10, 20)
    // doubles to (20, 40).
    EXPECT_EQ(box(draws()[0].src), (Box{0, 20, 10, 10}));
    EXPECT_EQ(box(draws()[0].rect), (Box{20, 40, 10, 10}));
}

TEST_F(SmallEffects, AnEffectLastsWholeSecondsAndTakesItsTemplateById) {
    for (int id = 0; id < 3; ++id) {
        auto t = std::make_shared<EffectTemplate>();
        t->id = static_cast<sbyte>(id);
        Effect::templates.push_back(t);
    }
    struct Case {
        int lengthMs, seconds;
    };
    // Milliseconds are cut to whole seconds towards zero, so 1999 gives 1 and -1500 gives -1.
    for (const auto& c : std::vector<Case>{{0, 0}, {999, 0}, {1000, 1}, {1999, 1}, {30000, 30}, {-1500, -1}}) {
        Effect e(2, 1000, c.lengthMs, 7);
        EXPECT_EQ(e.timeLength, c.seconds) << c.lengthMs;
        EXPECT_EQ(e.template_, Effect::templates[2]);
        EXPECT_EQ(e.param, 7);
    }
    Effect e(1, 1000, 30000, 0);
    // The start is in seconds and the current time in ms. 1'010'999 ms counts as second 1010, ten
    // after the start, so 20 of the 30 seconds are left. Past the end the result goes negative and
    // is not held at 0.
    EXPECT_EQ(e.timeLeft(1010LL * 1000 + 999), 20);
    EXPECT_EQ(e.timeLeft(1030LL * 1000), 0);
    EXPECT_EQ(e.timeLeft(1031LL * 1000), -1);

    // An id the game data did not send: the message that carried it is dropped.
    Effect::templates.push_back(nullptr);
    // 3 is the null slot just added and 4 the first index past the end. The constructor throws for
    // both, so no effect exists without a template.
    for (int bad : {3, 4, -1, 126}) EXPECT_THROW(Effect(static_cast<sbyte>(bad), 0, 1000, 0), std::out_of_range) << bad;
}

TEST_F(SmallEffects, TrailSpritesDrawTheirKindsFrameOfTheirStrip) {
    // Strips sized so that every division truncates: six frames of 14 x 11, four of 16 x 9.
    GameScr::imgMat = picture(14, 67);
    GameScr::imgLua = picture(14, 67);
    GameScr::imgEff9 = picture(16, 37);
    GameScr::imgEff10 = picture(16, 37);
    GameScr::imgEff6 = picture(16, 37);
    GameScr::imgEff99 = picture(16, 37);
    struct Case {
        int kind;
        const std::shared_ptr<Image>* img;
        int frames, w, h;
        int dstX, dstY;  // logical top-left of frame 1 for a sprite at (100, 50)
    };
    // Kind 1 is centred across its width and raised by one frame height, 67 / 6 = 11. Kinds 2 to 5
    // share one offset, 20 to the right and 4 down.
    const std::vector<Case> cases = {
        {0, &GameScr::imgMat, 6, 14, 67, 100, 50},
        {1, &GameScr::imgLua, 6, 14, 67, 100 - 7, 50 - 67 / 6},
        {2, &GameScr::imgEff9, 4, 16, 37, 120, 54},
        {3, &GameScr::imgEff10, 4, 16, 37, 120, 54},
        {4, &GameScr::imgEff6, 4, 16, 37, 120, 54},
        {5, &GameScr::imgEff99, 4, 16, 37, 120, 54},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        renderer.clear();
        Domsang d(100, 50, c.kind);
        d.frame = 1;
        d.paint(g);
        d.frame = 3;
        d.paint(g);
        const auto calls = draws();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].texture, (*c.img)->texture.get());
        EXPECT_EQ(box(calls[0].src), (Box{0, 2 * (1 * c.h / c.frames), 2 * c.w, 2 * (c.h / c.frames)}));
        // The row is rounded down in logical pixels and then doubled: 3 * 67 / 6 = 33 gives 66,
        // where dividing the device height would give 3 * 134 / 6 = 67.
        EXPECT_EQ(calls[1].src.y, 2 * (3 * c.h / c.frames));
        EXPECT_EQ(calls[0].rect.x, 2 * c.dstX);
        EXPECT_EQ(calls[0].rect.y, 2 * c.dstY);
        EXPECT_EQ(calls[0].transform, 0);
    }
    renderer.clear();
    // 6 and -1 lie just outside the known kinds, have no strip and draw nothing.
    Domsang(100, 50, 6).paint(g);
    Domsang(100, 50, -1).paint(g);
    EXPECT_TRUE(draws().empty());
}

}  // namespace
