#include <gtest/gtest.h>

#include "platform/Font.h"
#include "platform/Resources.h"
#include "platform/Texture.h"

using namespace platform;

class FontTest : public ::testing::Test {
protected:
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
    EXPECT_NEAR(big->measure("đăng nhập"), 2 * f->measure("đăng nhập"), 4);
}

TEST_F(FontTest, RasterisesInOneColourWithCoverageAlpha) {
    auto f = Font::load("fonts/DejaVuSans-Bold.ttf", 20);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->rasterize("", 0xFFFFFFFF));
    int top = 1;
    auto t = f->rasterize("Ế", 0xFF20C040, &top);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), f->measure("Ế"));
    EXPECT_LT(top, 0);  // the marks reach above the ascent
    EXPECT_GE(t->height() + top, f->height());
    int solid = 0;
    for (uint32_t p : t->pixels()) {
        EXPECT_EQ(p & 0xFFFFFF, 0x20C040u);
        if ((p >> 24) == 0xFF) ++solid;
    }
    EXPECT_GT(solid, 10);
}
