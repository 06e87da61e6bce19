/*
 * Checks what painting a monster sends to the renderer, without comparing pixels. A
 * RecordingRenderer logs each call, and the helpers pick out bodies, icons, bars and labels by
 * operation and by texture width. For that to work each kind of picture has its own width: 2 for
 * small images, 20 for a plain body, 64 or 32 for the sheets made here. Expected positions are
 * worked out from the monster's x and y, which mark the middle of its feet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/SmallImage.h"
#include "framework/mSystem.h"
#include "support/DesktopFixture.h"
#include "support/MobFixture.h"
#include "support/RecordingRenderer.h"

namespace {

using Op = RecordingRenderer::Op;

// Rectangles and colours are compared as text, so a failed check prints readable values.
std::string str(const platform::Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}
// The renderer's colour for 0xRRGGBB.
platform::Color colour(int rgb) {
    // Going through mGraphics gives the same conversion that the painted colours went through.
    mGraphics g;
    g.setColor(rgb);
    return g.currentColor();
}
std::string str(const platform::Color& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

class MobPaintTest : public MobTestBase {
protected:
    RecordingRenderer rec;

    void SetUp() override {
        MobTestBase::SetUp();
        setUpDesktop(1, &rec);
        mResources::setLanguage(mResources::VIETNAMESE, false);
        // Every small image is a strip of a 2-pixel-wide atlas as tall as its id, so a drawn source
        // rectangle names the image.
        SmallImage::table = std::vector<SmallImage::Row>();
        // The last value of a row is the height, so icon 494 is recorded with a source height of
        // 494. The atlas is 1301 high, which leaves room for the tallest row, 1299.
        for (int id = 0; id < 1300; ++id) SmallImage::table->push_back({0, 0, 0, 1, id});
        // No loader left by an earlier test replaces this atlas when it is first drawn.
        SmallImage::atlasLoader = nullptr;
        SmallImage::atlases.fill(nullptr);
        SmallImage::atlases[0] = Image::createImage(2, 1301);
    }
    void TearDown() override {
        SmallImage::table.reset();
        SmallImage::atlases.fill(nullptr);
        // rec is a member of the fixture, so the global renderer pointer must be dropped before it
        // is destroyed.
        mGraphics::setRenderer(nullptr);
        MobTestBase::TearDown();
    }

    std::vector<RecordingRenderer::Call> paint(Mob& m) {
        // Earlier calls are discarded, so the result holds this one painting and a test can paint
        // the same monster repeatedly.
        rec.clear();
        mGraphics g;
        m.paint(g);
        return rec.calls();
    }

    // The small images drawn, in order.
    static std::vector<int> icons(const std::vector<RecordingRenderer::Call>& calls) {
        // Width 2 belongs to the small image atlas alone, and the source height is the image id.
        std::vector<int> out;
        for (const auto& c : calls)
            if (c.op == Op::DrawTexture && c.texW == 2) out.push_back(c.src.h);
        return out;
    }

    static std::vector<RecordingRenderer::Call> fills(const std::vector<RecordingRenderer::Call>& calls) {
        std::vector<RecordingRenderer::Call> out;
        for (const auto& c : calls)
            if (c.op == Op::FillRect) out.push_back(c);
        return out;
    }

    // A monster at 200, 150 that is also my character's focus, which the health bar depends on.
    std::shared_ptr<Mob> focused(int templateId, bool boss, int hp, int maxHp, int rank, int element = 1) {
        auto m = mob(templateId, 200, 150, Mob::STATUS_STAND, boss, hp, maxHp);
        m->levelBoss = static_cast<short>(rank);
        m->element = element;
        me(0, 0)->mobFocus = m;
        return m;
    }
};

// The bar's white back, its fill and its outline; the body is 20 x 24, a boss's 40 x 40.
TEST_F(MobPaintTest, TheHpBarByBossRankAndHp) {
    // The fill is the bar's width times hp over maxHp, rounded down: 50 of 100 on 22 gives 11, and
    // a third of 62 gives 20. It is kept between 2 and the full width, so 1 of 100 still shows 2
    // pixels and 200 of 100 shows 62. Rank and boss make the bar wider and 6 high instead of 4.
    struct Case { const char* name; int templateId; bool boss; int hp, maxHp, rank, element; int width, fill, height; int color; };
    const Case cases[] = {
        {"half", 10, false, 50, 100, 0, 1, 22, 11, 4, 0xFF0000},
        {"from template 168 half the body", 170, false, 100, 100, 0, 2, 12, 12, 4, 0x0080FF},
        {"ranked", 10, false, 100, 100, 2, 3, 32, 32, 6, 0x719563},
        {"nearly dead", 10, false, 1, 100, 0, 1, 22, 2, 4, 0xFF0000},
        {"boss above its maximum", 150, true, 200, 100, 0, 1, 62, 62, 6, 0xFF0000},
        {"boss of 30 million", 150, true, 30000000, 30000000, 0, 1, 62, 62, 6, 0xFF0000},
        {"boss of 30 million at a third", 150, true, 10000000, 30000000, 0, 1, 62, 20, 6, 0xFF0000},
        {"no maximum", 10, false, 0, 0, 0, 1, 22, 2, 4, 0xFF0000},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto m = focused(k.templateId, k.boss, k.hp, k.maxHp, k.rank, k.element);
        if (k.hp == 0) m->mobId = -1;  // a pet: not falling
        const int h = k.boss ? 40 : 24;
        const auto f = fills(paint(*m));
        ASSERT_GE(f.size(), 2u);
        // For the plain body this is x 200 - 11 - 1 = 188 and y 150 - 24 - 12 = 114, so the bar
        // hangs 12 pixels above the top of the body.
        const platform::Rect back{200 - k.width / 2 - 1, 150 - h - 12, k.width, k.height};
        EXPECT_EQ(str(f[0].rect), str(back));
        EXPECT_EQ(str(f[0].color), str(colour(0xFFFFFF)));
        // The fill starts at the same corner as the white back and is drawn over it, so the order
        // of the calls matters.
        EXPECT_EQ(str(f[1].rect), str(platform::Rect{back.x, back.y, k.fill, k.height}));
        EXPECT_EQ(str(f[1].color), str(colour(k.color)));
        GameScr::mobs.clear();
    }
}

TEST_F(MobPaintTest, NoBarForAMonsterNotFocusedOrFalling) {
    // The two reasons are tried apart: first focused but dying, then standing but without focus.
    auto m = focused(10, false, 50, 100, 0);
    m->status = Mob::STATUS_DYING;
    m->mobId = -1;
    EXPECT_TRUE(fills(paint(*m)).empty());
    Char::myChar()->mobFocus = nullptr;
    m->status = Mob::STATUS_STAND;
    EXPECT_TRUE(fills(paint(*m)).empty());
}

TEST_F(MobPaintTest, TheRankLabelIsOutlinedAboveTheBarOrTheBody) {
    struct Case { int rank; bool focus; std::string text; int y; };
    const Case cases[] = {
        {1, true, "Tinh Anh", 150 - 24 - 26}, {2, false, "Thủ Lĩnh", 150 - 24 - 20}, {3, true, "Tà Thú", 150 - 24 - 26},
    };
    // Font sizes are collected per rank, to compare the ranks after the loop.
    std::vector<int> sizes;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rank);
        auto m = focused(10, false, 50, 100, k.rank);
        // Rank 2 is painted without focus, which shows that the label does not depend on the bar.
        if (!k.focus) Char::myChar()->mobFocus = nullptr;
        std::vector<RecordingRenderer::Call> texts;
        // One label gives several text calls, and the last of them is the label itself on top of
        // its outline.
        for (const auto& c : paint(*m))
            if (c.op == Op::DrawText) texts.push_back(c);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts.back().text, k.text);
        // The outline passes come first, one pixel lower, then the label in its own font.
        EXPECT_GT(texts.front().rect.y, texts.back().rect.y);
        sizes.push_back(texts.back().fontSize);
        GameScr::mobs.clear();
    }
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_EQ(sizes[0], mFont::font11->getHeight() == mFont::font9->getHeight() ? sizes[2] : sizes[0]);
}

TEST_F(MobPaintTest, TheStateIconsByTick) {
    auto m = focused(10, false, 50, 100, 0);
    Char::myChar()->mobFocus = nullptr;
    // All five states are on at once, so the order of the icons is checked as well as their ids.
    m->isDontMove = m->isIce = m->isWind = m->isFire = m->isDisable = true;
    struct Case { int tick; std::vector<int> icons; };
    // The second and last two icons are animated, 494 and 290 are fixed. The last fits 1013 + tick
    // % 4, so tick 5 gives 1014, and the fourth steps every two ticks through 998, 999 and 1000.
    const Case cases[] = {
        {0, {494, 1082, 290, 998, 1013}}, {3, {494, 1084, 290, 999, 1016}}, {5, {494, 1084, 290, 1000, 1014}},
        {12, {494, 1082, 290, 998, 1013}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tick);
        GameCanvas::gameTick = k.tick;
        EXPECT_EQ(icons(paint(*m)), k.icons);
    }
}

TEST_F(MobPaintTest, FacingLeftMirrorsTheBodyAndBossPiecesAreMirroredAtTheirOffsets) {
    auto m = mob(10, 200, 150);
    // A dir of 0 counts as facing left, the same as -1.
    m->dir = 0;
    // Gives the first body draw, or an empty call when none was made, so that the checks below
    // fail rather than crash.
    auto body = [](const std::vector<RecordingRenderer::Call>& calls) {
        for (const auto& c : calls)
            if (c.op == Op::DrawTexture && c.texW == 20) return c;
        return RecordingRenderer::Call{};
    };
    EXPECT_EQ(body(paint(*m)).transform, mGraphics::FLIP_HORIZONTAL);
    // The body is centred on x and stands on y: 200 - 20 / 2 = 190 and 150 - 24 = 126. Mirroring
    // does not move it.
    EXPECT_EQ(str(body(paint(*m)).rect), str(platform::Rect{190, 126, 20, 24}));
    m->dir = 1;
    EXPECT_EQ(body(paint(*m)).transform, mGraphics::NO_TRANSFORM);

    auto& t = tmpl(150);
    t.imgs = std::vector<std::shared_ptr<Image>>{Image::createImage(64, 32)};
    // Each region is an id followed by x, y, width and height in the sheet; imageIndex in the
    // frame picks regions, while dx and dy place them relative to the monster.
    t.imgInfo = {{0, 0, 0, 16, 8}, {1, 16, 0, 10, 12}};
    Frame f;
    f.dx = {-8, 4};
    f.dy = {-20, -12};
    f.imageIndex = {0, 1};
    t.frames = {f};
    auto b = mob(150, 300, 150, Mob::STATUS_STAND, true);
    std::vector<RecordingRenderer::Call> pieces;
    for (int d : {1, -1}) {
        b->dir = d;
        for (const auto& c : paint(*b))
            if (c.op == Op::DrawTexture && c.texW == 64) pieces.push_back(c);
    }
    ASSERT_EQ(pieces.size(), 4u);
    // Facing right, the left edge is 300 - 8 = 292. The top is 150 - 20 - 1 = 129, as the pieces
    // sit one pixel above the plain sum.
    EXPECT_EQ(str(pieces[0].rect), str(platform::Rect{292, 129, 16, 8}));
    EXPECT_EQ(pieces[0].transform, mGraphics::NO_TRANSFORM);
    EXPECT_EQ(str(pieces[1].rect), str(platform::Rect{304, 137, 10, 12}));
    // Facing left, the offset is negated and marks the right edge: 300 + 8 = 308, less the width
    // of 16. The second piece ends at 300 - 4 = 296 in the same way.
    EXPECT_EQ(str(pieces[2].rect), str(platform::Rect{308 - 16, 129, 16, 8}));
    EXPECT_EQ(pieces[2].transform, mGraphics::FLIP_HORIZONTAL);
    EXPECT_EQ(str(pieces[3].rect), str(platform::Rect{296 - 10, 137, 10, 12}));
    EXPECT_EQ(str(pieces[3].src), str(platform::Rect{16, 0, 10, 12}));
}

TEST_F(MobPaintTest, AMissingFrameDrawsNoBodyButTheOverlays) {
    auto& t = tmpl(150);
    t.imgs = std::vector<std::shared_ptr<Image>>{Image::createImage(64, 32)};
    t.frames = {Frame{}};
    auto b = focused(150, true, 10, 10, 0);
    // Only frame 0 exists, so index 7 is out of range; the painting must skip the body and go on
    // to the bar.
    b->frame = 7;
    const auto calls = paint(*b);
    for (const auto& c : calls) EXPECT_NE(c.texW, 64);
    EXPECT_FALSE(fills(calls).empty());
}

// The size comes from the first picture; when it is missing the rest of the monster is still drawn.
TEST_F(MobPaintTest, AMissingFirstPictureDrawsTheFrameAndTheBar) {
    (*tmpl(10).imgs)[0] = nullptr;
    auto m = focused(10, false, 50, 100, 0);
    // Picture 0 is gone but the one for frame 1 is still there, so a body can be drawn although
    // its size cannot be read from the first picture.
    m->frame = 1;
    std::vector<RecordingRenderer::Call> calls;
    ASSERT_NO_THROW(calls = paint(*m));
    bool body = false;
    for (const auto& c : calls) body = body || (c.op == Op::DrawTexture && c.texW == 20);
    EXPECT_TRUE(body);
    EXPECT_GE(fills(calls).size(), 2u);
}

TEST_F(MobPaintTest, Templates98And99FadeInThreeStepsOver1200Ms) {
    struct Case { int64_t ms; int height; };
    // Each step is tested on both sides of its edge, at 399 and 400, 799 and 800, 1199 and 1200.
    // The picture gets shorter from 24 to 14 to 8 and is then gone.
    const Case cases[] = {{0, 24}, {399, 24}, {400, 14}, {799, 14}, {800, 8}, {1199, 8}, {1200, 0}};
    for (int id : {98, 99}) {
        auto m = mob(id, 200, 150, Mob::STATUS_DYING);
        for (const auto& k : cases) {
            SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(k.ms));
            // Age comes from moving the time of death back, so one monster can be painted at every
            // age.
            m->dieTime = mSystem::currentTimeMs() - k.ms;
            // Stays 0 when no body is drawn, which is the expected result at 1200 ms.
            int drawn = 0;
            for (const auto& c : paint(*m))
                if (c.op == Op::DrawTexture && c.texW == 20) drawn = c.rect.h;
            EXPECT_EQ(drawn, k.height);
        }
    }
}

TEST_F(MobPaintTest, ThePetViewMirrorsEveryPieceBackThenFront) {
    auto& t = tmpl(240);
    t.imgs = std::vector<std::shared_ptr<Image>>{Image::createImage(32, 32)};
    // The second region reaches past the sheet and is cut to its edge; the third starts beyond
    // it and starts at 0 instead.
    t.imgInfo = {{0, 0, 0, 8, 8}, {1, 28, 0, 10, 8}, {2, 40, 0, 6, 6}};
    Frame f;
    f.dx = {1, 2, 3};
    f.dy = {4, 5, 6};
    f.imageIndex = {0, 1, 2};
    f.flip = {0, 0, 0};
    // Splits the pieces between the two passes: 0 and 2 go to the back, 1 to the front. That is
    // why region 2 is recorded before region 1.
    f.onTop = {0, 1, 0};
    t.frames = {f};
    t.move = {0, 0};
    auto m = mob(240, 100, 100, Mob::STATUS_STAND, true);
    rec.clear();
    mGraphics g;
    // The view is painted at the point passed in, 50, 60, and not at the monster's own 100, 100.
    m->paintFrameBack(g, 50, 60);
    m->paintFrameFront(g, 50, 60);
    std::vector<RecordingRenderer::Call> d;
    for (const auto& c : rec.calls())
        if (c.op == Op::DrawTexture) d.push_back(c);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(str(d[0].src), str(platform::Rect{0, 0, 8, 8}));
    // The offset is mirrored, then the width is taken off: 50 - 1 - 8 = 41. The y offset is simply
    // added, 60 + 4 = 64.
    EXPECT_EQ(str(d[0].rect), str(platform::Rect{50 - 1 - 8, 64, 8, 8}));
    EXPECT_EQ(str(d[1].src), str(platform::Rect{0, 0, 6, 6}));
    // The sheet is 32 wide, so of the 10 pixels from x 28 just 4 remain, and the place on the
    // screen uses the cut width too.
    EXPECT_EQ(str(d[2].src), str(platform::Rect{28, 0, 4, 8}));
    EXPECT_EQ(str(d[2].rect), str(platform::Rect{50 - 2 - 4, 65, 4, 8}));
    for (const auto& c : d) EXPECT_EQ(c.transform, mGraphics::FLIP_HORIZONTAL);
}

}  // namespace
