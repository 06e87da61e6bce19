/*
 * Draws small frames with the memory renderer and checks single pixels as well as the upload and
 * text counters; the last test checks the text log of RecordingRenderer instead. The fixture opens
 * a 16 x 12 frame on black before each test, the test draws into it, and frame() closes it and
 * hands back the pixels. Tests that need another size replace the renderer and must begin a frame
 * on it themselves.
 */
#include <gtest/gtest.h>

#include "support/RecordingRenderer.h"
#include "platform/Font.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Texture.h"

using namespace platform;

namespace {

// Pixels are 0xAARRGGBB. This is the black that the frames are cleared to, so finding it means
// nothing was drawn there.
constexpr uint32_t kBg = 0xFF000000;
// Six different colours on unequal sides give each of the eight transforms its own arrangement, so
// no two can be mistaken for each other.
constexpr uint32_t A = 0xFFFF0000, B = 0xFF00FF00, C = 0xFF0000FF, D = 0xFFFFFF00, E = 0xFF00FFFF, F = 0xFFFF00FF;

// A B C
// D E F
std::shared_ptr<Texture> asymmetric() { return Texture::fromPixels(3, 2, {A, B, C, D, E, F}); }

class MemoryRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        r = makeMemoryRenderer(16, 12);
        ASSERT_TRUE(r);
        r->beginFrame(Color{0, 0, 0, 255});
    }
    // Ends the open frame, so call it after the last draw; drawing again needs a new beginFrame.
    std::shared_ptr<Texture> frame() {
        r->endFrame();
        return r->readPixels();
    }
    std::unique_ptr<Renderer> r;
};

}  // namespace

TEST_F(MemoryRenderer, EachTransformPlacesEveryPixel) {
    struct Case {
        int transform;
        int w, h;  // after the transform
        std::vector<uint32_t> rows;
    };
    // Rows are read left to right, top to bottom, after the transform. TRANS_ROT90 turns
    // clockwise: the left column, A over D, becomes the top row D A.
    const Case cases[] = {
        {TRANS_NONE, 3, 2, {A, B, C, D, E, F}},
        {TRANS_MIRROR_ROT180, 3, 2, {D, E, F, A, B, C}},
        {TRANS_MIRROR, 3, 2, {C, B, A, F, E, D}},
        {TRANS_ROT180, 3, 2, {F, E, D, C, B, A}},
        {TRANS_MIRROR_ROT270, 2, 3, {A, D, B, E, C, F}},
        {TRANS_ROT90, 2, 3, {D, A, E, B, F, C}},
        {TRANS_ROT270, 2, 3, {C, F, B, E, A, D}},
        {TRANS_MIRROR_ROT90, 2, 3, {F, C, E, B, D, A}},
        {42, 3, 2, {A, B, C, D, E, F}},  // unknown codes draw untransformed
    };
    auto tex = asymmetric();
    for (const Case& c : cases) {
        // The previous case ended its frame, so each case starts with a new renderer and a cleared
        // frame.
        SetUp();
        // Drawn at twice the size, one pixel in from the corner.
        r->drawTexture(*tex, Rect{0, 0, 3, 2}, Rect{1, 1, c.w * 2, c.h * 2}, c.transform);
        auto px = frame();
        ASSERT_TRUE(px);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                bool inside = x >= 1 && y >= 1 && x < 1 + c.w * 2 && y < 1 + c.h * 2;
                // Undoes the offset of one and the doubling. With w = 2, the pixel (2, 4) gives
                // row 3 / 2 = 1 and column 1 / 2 = 0, so rows[2]. Pixels outside must still be
                // background, which catches any spill.
                uint32_t want = inside ? c.rows[size_t((y - 1) / 2 * c.w + (x - 1) / 2)] : kBg;
                ASSERT_EQ(px->pixel(x, y), want) << "transform " << c.transform << " at " << x << "," << y;
            }
    }
}

TEST_F(MemoryRenderer, RegionsAndSourcesCutAtTheTextureEdge) {
    auto tex = asymmetric();
    // The region (1, 0, 2, 2) alone: B C / E F.
    r->drawTexture(*tex, Rect{1, 0, 2, 2}, Rect{0, 0, 2, 2}, TRANS_NONE);
    // A source one column left of the texture: the cut column takes its share of dst with it,
    // on the left when drawn as is and on the right when mirrored.
    r->drawTexture(*tex, Rect{-1, 0, 4, 2}, Rect{0, 4, 8, 2}, TRANS_NONE);
    // Four source columns over eight pixels make each two wide. Mirrored, C lands on 0 and 1, B on
    // 2 and 3, A on 4 and 5, and the cut column leaves 6 and 7 untouched.
    r->drawTexture(*tex, Rect{-1, 0, 4, 1}, Rect{0, 8, 8, 1}, TRANS_MIRROR);
    auto px = frame();
    EXPECT_EQ(px->pixel(0, 0), B);
    EXPECT_EQ(px->pixel(1, 1), F);
    EXPECT_EQ(px->pixel(2, 0), kBg);
    EXPECT_EQ(px->pixel(1, 4), kBg);
    EXPECT_EQ(px->pixel(2, 4), A);
    EXPECT_EQ(px->pixel(7, 5), F);
    EXPECT_EQ(px->pixel(0, 8), C);
    EXPECT_EQ(px->pixel(5, 8), A);
    EXPECT_EQ(px->pixel(6, 8), kBg);
}

TEST_F(MemoryRenderer, FillsBlendByAlphaAndRespectTheClip) {
    r->fillRect(Rect{0, 0, 4, 4}, Color{255, 0, 0, 255});
    r->fillRect(Rect{0, 0, 2, 2}, Color{255, 255, 255, 128});  // half white over red
    r->fillRect(Rect{8, 0, 2, 2}, Color{255, 255, 255, 128});  // half white over black
    r->fillRect(Rect{12, 0, -2, 3}, Color{255, 255, 255, 255});  // negative width: nothing
    // Covers columns 2 to 4 and rows 6 to 7, so (4, 7) is the last pixel filled, while (5, 7), (2,
    // 8) and (1, 6) lie just outside.
    r->setClip(Rect{2, 6, 3, 2});
    r->fillRect(Rect{0, 4, 16, 8}, Color{0, 255, 0, 255});
    r->setClip(Rect{0, 0, 0, 0});  // empty: nothing at all
    r->fillRect(Rect{0, 0, 16, 12}, Color{0, 0, 255, 255});
    r->clearClip();
    // Both end points are drawn: 0 to 4 gives five pixels. The clip stays in force until cleared,
    // so without the call above this line would not show.
    r->drawLine(0, 11, 4, 11, Color{255, 255, 255, 255});
    auto px = frame();
    // Compares red, green and blue with a tolerance of 2, as blending may round either way; alpha
    // is ignored. White at 128 over red keeps red at 255 and lifts green and blue to about 128, or
    // 0x80.
    auto near = [](uint32_t got, uint32_t want) {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(int((got >> s) & 0xFF) - int((want >> s) & 0xFF)) > 2) return false;
        return true;
    };
    EXPECT_PRED2(near, px->pixel(1, 1), 0xFFFF8080u);
    EXPECT_PRED2(near, px->pixel(8, 1), 0xFF808080u);
    EXPECT_EQ(px->pixel(3, 3), 0xFFFF0000u);
    // Column 11 is where the rectangle with width -2 would land if it were flipped to run left
    // from 12.
    EXPECT_EQ(px->pixel(11, 1), kBg);
    EXPECT_EQ(px->pixel(2, 6), 0xFF00FF00u);
    EXPECT_EQ(px->pixel(4, 7), 0xFF00FF00u);
    EXPECT_EQ(px->pixel(5, 7), kBg);
    EXPECT_EQ(px->pixel(2, 8), kBg);
    EXPECT_EQ(px->pixel(1, 6), kBg);
    for (int x = 0; x <= 4; ++x) EXPECT_EQ(px->pixel(x, 11), 0xFFFFFFFFu) << x;
    EXPECT_EQ(px->pixel(5, 11), kBg);
}

TEST_F(MemoryRenderer, TexturesUploadOnlyWhenChanged) {
    auto tex = asymmetric();
    r->drawTexture(*tex, Rect{0, 0, 3, 2}, Rect{0, 0, 3, 2}, TRANS_NONE);
    r->drawTexture(*tex, Rect{0, 0, 3, 1}, Rect{4, 0, 3, 1}, TRANS_NONE);
    r->drawTexture(*tex, Rect{0, 0, 3, 2}, Rect{8, 0, 3, 2}, TRANS_MIRROR);
    r->drawTexture(*tex, Rect{1, 0, 2, 2}, Rect{12, 0, 2, 2}, TRANS_MIRROR);
    EXPECT_EQ(r->stats().textureUploads, 1u);  // one picture, whatever the transform
    // Changing a pixel makes the uploaded copy stale. The next draw uploads again and the turned
    // one after it reuses that, so the count rises by one, not two.
    tex->setPixel(0, 0, 0xFFFFFFFF);
    r->drawTexture(*tex, Rect{0, 0, 3, 2}, Rect{0, 4, 3, 2}, TRANS_NONE);
    r->drawTexture(*tex, Rect{0, 0, 3, 2}, Rect{8, 4, 2, 3}, TRANS_ROT90);
    EXPECT_EQ(r->stats().textureUploads, 2u);
    EXPECT_EQ(frame()->pixel(0, 4), 0xFFFFFFFFu);
}

TEST_F(MemoryRenderer, TextIsRasterisedOnceAndDrawnInEachColour) {
    setResourceRoot(TEST_RES_DIR);
    auto font = Font::load("fonts/DejaVuSans.ttf", 10);
    ASSERT_TRUE(font);
    // The fixture's frame is too narrow for two texts side by side. The new renderer also starts
    // its counters from zero.
    r = makeMemoryRenderer(64, 16);
    r->beginFrame(Color{0, 0, 0, 255});
    r->drawText(*font, "Đá", 0, 0, Color{255, 0, 0, 255});
    r->drawText(*font, "Đá", 30, 0, Color{0, 0, 255, 255});
    r->drawText(*font, "Đá", 30, 0, Color{0, 0, 255, 255});
    r->drawText(*font, "Đá", 0, 0, Color{255, 0, 0, 255});
    EXPECT_EQ(r->stats().textRasterised, 1u);  // the coverage serves every colour
    auto px = frame();
    uint32_t red = 0, blue = 0, other = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            uint32_t p = px->pixel(x, y);
            if (p == kBg) continue;
            // Over black, even the soft edges of a glyph hold only the text's own colour. A pixel
            // of mixed colour, or one on the wrong side of column 30, counts as other.
            bool onlyRed = (p & 0x0000FFFF) == 0, onlyBlue = (p & 0x00FFFF00) == 0;
            (x < 30 && onlyRed ? red : x >= 30 && onlyBlue ? blue : other) += 1;
        }
    EXPECT_GT(red, 10u);
    EXPECT_GT(blue, 10u);
    EXPECT_EQ(other, 0u);
}

TEST_F(MemoryRenderer, TallMarksKeepTheBaseline) {
    setResourceRoot(TEST_RES_DIR);
    for (int size : {12, 16, 20, 30}) {
        auto font = Font::load("fonts/DejaVuSans.ttf", size);
        ASSERT_TRUE(font);
        r = makeMemoryRenderer(200, 60);
        r->beginFrame(Color{0, 0, 0, 255});
        r->drawText(*font, "E", 0, 10, Color{255, 255, 255, 255});
        // The stacked marks make this text's picture taller than that of the plain E. Its first
        // letter must still stand on the same row.
        r->drawText(*font, "EỖẾ", 100, 10, Color{255, 255, 255, 255});
        auto px = frame();
        // The lowest inked row of each E.
        auto bottom = [&](int x0) {
            // Stays -1 if nothing is inked. The check against 10 below rules that out, since two
            // blank texts would otherwise compare as equal.
            int b = -1;
            for (int y = 0; y < 60; ++y)
                for (int x = x0; x < x0 + font->measure("E"); ++x)
                    if (((px->pixel(x, y) >> 8) & 0xFF) > 128) b = y;
            return b;
        };
        EXPECT_GT(bottom(0), 10) << size;
        EXPECT_EQ(bottom(100), bottom(0)) << size;
    }
}

TEST_F(MemoryRenderer, TextCacheStaysBounded) {
    setResourceRoot(TEST_RES_DIR);
    auto font = Font::load("fonts/DejaVuSans.ttf", 8);
    ASSERT_TRUE(font);
    // Each number is a new string, so each is rasterised once, and the last 20 push out "0" to
    // "19".
    for (size_t i = 0; i < kTextCacheEntries + 20; ++i) r->drawText(*font, std::to_string(i), 0, 0, Color{});
    EXPECT_EQ(r->stats().textCacheEntries, kTextCacheEntries);
    r->drawText(*font, std::to_string(kTextCacheEntries + 19), 0, 0, Color{});  // still held
    EXPECT_EQ(r->stats().textRasterised, kTextCacheEntries + 20);
    r->drawText(*font, "0", 0, 0, Color{});  // the oldest went first
    EXPECT_EQ(r->stats().textRasterised, kTextCacheEntries + 21);
}

TEST(RecordingRendererTest, LogsEveryCallWithItsArguments) {
    setResourceRoot(TEST_RES_DIR);
    auto font = Font::load("fonts/DejaVuSans.ttf", 12);
    ASSERT_TRUE(font);
    auto tex = Texture::create(5, 7);
    RecordingRenderer rec(480, 320);
    EXPECT_EQ(rec.width(), 480);
    rec.setClip(Rect{1, 2, 3, 4});
    // Logged as #RRGGBBAA in hexadecimal, so alpha 128 ends the colour with 80. A default Color,
    // as in the line call below, is opaque black.
    rec.fillRect(Rect{0, 0, 10, 5}, Color{1, 2, 3, 128});
    rec.drawTexture(*tex, Rect{1, 1, 2, 3}, Rect{10, 20, 6, 4}, TRANS_ROT90, 200);
    rec.drawText(*font, "Xin chào", 4, 5, Color{255, 255, 255, 255}, 2);
    rec.drawLine(0, 1, 2, 3, Color{});
    // The whole log is compared, so order, count and format of the calls all matter. TRANS_ROT90
    // appears as its number, t5.
    EXPECT_EQ(rec.dump(),
              "clip 1,2 3x4\n"
              "fill 0,0 10x5 #01020380\n"
              "texture 5x7 src 1,1 2x3 dst 10,20 6x4 t5 a200\n"
              "text \"Xin chào\" 4,5 #ffffffff size 12 x2\n"
              "line 0,1 2,3 #000000ff\n");
    ASSERT_EQ(rec.callsOf(RecordingRenderer::Op::DrawTexture).size(), 1u);
    EXPECT_EQ(rec.callsOf(RecordingRenderer::Op::DrawTexture)[0].transform, TRANS_ROT90);
}
