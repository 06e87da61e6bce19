/*
 * Checks font loading, text measuring and rasterising with real font files from the test
 * resources. Measuring is held against the picture that rasterize makes of the same text, so the
 * two must agree to the pixel. Some measurements are repeated on purpose, because a remembered
 * width has to equal a freshly computed one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Font.h"
#include "platform/Resources.h"
#include "platform/Texture.h"

using namespace platform;

class FontTest : public ::testing::Test {
protected:
    // Font paths are relative to the resource root, so it is set before each test loads anything.
    void SetUp() override { setResourceRoot(TEST_RES_DIR); }
};

TEST_F(FontTest, LoadsFromTheResourcesAndRefusesWhatIsMissing) {
    auto f = Font::load("fonts/DejaVuSans.ttf", 16);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pixelSize(), 16);
    EXPECT_GE(f->height(), 16);
    EXPECT_GT(f->ascent(), 0);
    EXPECT_LT(f->ascent(), f->height());
    EXPECT_FALSE(Font::load("fonts/none.ttf", 16));
    EXPECT_FALSE(Font::load("../fonts/DejaVuSans.ttf", 16));  // outside the root
    EXPECT_FALSE(Font::load("fonts/DejaVuSans.ttf", 0));
    EXPECT_FALSE(Font::load("config", 12));  // not a font
    EXPECT_TRUE(Font::loadDefault(12));
    // Loading the same face at the same size again still gives a font with an id of its own.
    EXPECT_NE(Font::load("fonts/DejaVuSans.ttf", 16)->id(), f->id());
}

TEST_F(FontTest, MeasuresAdvanceWidths) {
    auto f = Font::load("fonts/DejaVuSans.ttf", 16);
    auto big = Font::load("fonts/DejaVuSans.ttf", 32);
    ASSERT_TRUE(f && big);
    EXPECT_EQ(f->measure(""), 0);
    int o = f->measure("o");
    EXPECT_GT(o, 0);
    EXPECT_EQ(f->measure("oooo"), 4 * o);  // advances add up, no padding
    EXPECT_EQ(f->measure("oooo"), 4 * o);  // cached value
    EXPECT_GT(f->measure("Tiếng Việt"), f->measure("Tiếng"));
    // Twice the size gives only roughly twice the width, hence the slack of 4 pixels for rounding.
    EXPECT_NEAR(big->measure("đăng nhập"), 2 * f->measure("đăng nhập"), 4);
}

// A measured width is that of SDL_ttf's picture of the text, for code points mapped once and
// asked again, past the first thousands, missing from the face, bad bytes and marks alike.
TEST_F(FontTest, MeasuresTheWidthOfSdlTtfsPicture) {
    // Among these are pairs that kern, letters that may form ligatures, combining marks after
    // their base letter, and bytes that are not valid UTF-8.
    const std::string texts[] = {"AVAWAY To. Wa", "fi ffl", "Tiếng Việt có dấu", "e\xcc\x81 i\xcc\xa3\xcc\x82",
                                 "HP 1234567890", "HP 0987654321", "€1 €€ ‰", "中 x 中", "bad \xff\xc3 bytes",
                                 "Ωμέγα Привет", "W.W,W;W'"};
    for (const char* face : {"x2/normalFont0.ttf", "x2/normalFont1.ttf", "fonts/DejaVuSans.ttf"})
        for (int size : {13, 26}) {
            auto f = Font::load(face, size);
            ASSERT_TRUE(f) << face;
            // The second round asks for the same texts again, so remembered widths are compared
            // with the picture too.
            for (int round = 0; round < 2; ++round)
                for (const std::string& t : texts) {
                    auto picture = f->rasterize(t, 0xFFFFFFFF);
                    ASSERT_TRUE(picture) << t;
                    EXPECT_EQ(f->measure(t), picture->width()) << face << " at " << size << ": " << t;
                    EXPECT_EQ(f->measure(t + "j"), f->rasterize(t + "j", 0xFFFFFFFF)->width()) << t;  // not cached
                }
        }
}

TEST_F(FontTest, RasterisesInOneColourWithCoverageAlpha) {
    auto f = Font::load("fonts/DejaVuSans-Bold.ttf", 20);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->rasterize("", 0xFFFFFFFF));
    // Starts at a value the check below rejects, so the test fails if rasterize leaves it unset.
    int top = 1;
    auto t = f->rasterize("Ế", 0xFF20C040, &top);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), f->measure("Ế"));
    EXPECT_LT(top, 0);  // the marks reach above the ascent
    // top is the picture's offset from the line's top, so height plus top is its lower edge: a top
    // of -3 and a height of 27 would end at 24.
    EXPECT_GE(t->height() + top, f->height());
    int solid = 0;
    for (uint32_t p : t->pixels()) {
        // Transparent pixels carry the text colour as well; coverage shows in the alpha byte
        // alone.
        EXPECT_EQ(p & 0xFFFFFF, 0x20C040u);
        if ((p >> 24) == 0xFF) ++solid;
    }
    EXPECT_GT(solid, 10);
}
