/*
 * One scene is painted in memory at zoom 1 and zoom 2, and each result is compared with its stored
 * golden image. The scene is laid out in logical pixels and covers region transforms, clipping,
 * translucent fills, lines and the text styles, so changing any position or colour here changes
 * the expected images too.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/DesktopFixture.h"
#include "support/GraphicsSetup.h"
#include "framework/Image.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "support/ImageCompare.h"

namespace {

// A 16 x 10 picture that looks different under every flip and turn: a red bar along the top,
// a blue bar down the left, a green block at the bottom right and a yellow dot.
std::shared_ptr<Image> asymmetricPicture(int zoom) {
    auto img = Image::createImage(16 * zoom, 10 * zoom);
    auto colourAt = [](int x, int y) -> uint32_t {
        if (y < 2) return 0xFFE03030;
        if (x < 2) return 0xFF3050E0;
        if (x >= 11 && y >= 5) return 0xFF30C040;
        if (x >= 9 && x < 11 && y >= 3 && y < 5) return 0xFFF0D020;
        return 0x00000000;
    };
    // Dividing by the zoom turns each logical pixel into a zoom by zoom block, so both zooms show
    // the same design; at zoom 2, columns 22 and 23 both take the colour of column 11.
    for (int y = 0; y < 10 * zoom; ++y)
        for (int x = 0; x < 16 * zoom; ++x) img->texture->setPixel(x, y, colourAt(x / zoom, y / zoom));
    return img;
}

// The id must be from 0 to 33, as the array is indexed unchecked. Id 6 has no style and yields
// null, which callers must test.
std::shared_ptr<mFont>* styleSlot(int id) {
    std::shared_ptr<mFont>* slots[34] = {
        &mFont::font0,  &mFont::font1,  &mFont::font2,  &mFont::font3,  &mFont::font4,  &mFont::font5,  nullptr,
        &mFont::font7,  &mFont::font8,  &mFont::font9,  &mFont::font10, &mFont::font11, &mFont::font12, &mFont::font13,
        &mFont::font14, &mFont::font15, &mFont::font16, &mFont::font17, &mFont::font18, &mFont::font19, &mFont::font20,
        &mFont::font21, &mFont::font22, &mFont::font23, &mFont::font24, &mFont::font25, &mFont::font26, &mFont::font27,
        &mFont::font28, &mFont::font29, &mFont::font30, &mFont::font31, &mFont::font32, &mFont::font33};
    return slots[id];
}

std::shared_ptr<platform::Texture> paintTestPicture(int zoom) {
    const int physW = zoom == 1 ? 480 : 1024, physH = zoom == 1 ? 320 : 600;
    auto renderer = platform::makeMemoryRenderer(physW, physH);
    // Nothing has been installed yet, so leaving here needs no clean-up; the test's assertion
    // reports the null.
    if (!renderer) return nullptr;
    setUpDesktop(zoom, renderer.get());
    auto img = asymmetricPicture(zoom);
    mGraphics g;
    renderer->beginFrame({0x4A, 0x5A, 0x6A, 255});

    // Every transform, centred in its cell, with its code below.
    for (int t = 0; t < 8; ++t) {
        const int cx = 30 + 56 * t;
        g.setColor(0x2A3440);
        g.fillRect(cx - 12, 8, 24, 24);
        g.drawRegion(img, 0, 0, 16, 10, t, cx, 20, mGraphics::HCENTER | mGraphics::VCENTER);
        mFont::font7->drawString(g, std::to_string(t), cx, 34, mFont::CENTER);
    }

    // Clipped regions: the clip outlined in white, the picture cut before any turn.
    struct Clipped { int transform; int cx, cy, cw, ch; int x, y; int x0, w; };
    // Each transform appears once, with the clip first, then the draw position, then the source
    // column and width. The last entry takes only columns 4 to 13, so a source offset is combined
    // with a turn.
    const Clipped clipped[] = {
        {0, 10, 56, 12, 24, 4, 60, 0, 16},  {2, 40, 56, 12, 24, 34, 60, 0, 16},
        {1, 70, 60, 24, 6, 70, 56, 0, 16},  {3, 104, 56, 10, 10, 100, 56, 0, 16},
        {5, 140, 52, 20, 8, 140, 52, 0, 16}, {6, 176, 52, 8, 20, 170, 52, 0, 16},
        {4, 210, 52, 6, 30, 204, 52, 0, 16}, {7, 240, 60, 20, 20, 236, 50, 4, 10},
    };
    for (const Clipped& c : clipped) {
        // The outline lies just outside its own clip, so it is drawn after the reset drops the
        // previous clip and before the new one is set.
        g.reset();
        g.setColor(0xFFFFFF);
        g.drawRect(c.cx - 1, c.cy - 1, c.cw + 1, c.ch + 1);
        g.setClip(c.cx, c.cy, c.cw, c.ch);
        g.drawRegion(img, c.x0, 0, c.w, 10, c.transform, c.x, c.y, 0);
    }
    g.reset();

    // Translucent fills, an outline and lines.
    g.setColor(0xFF8000, 0.5f);
    g.fillRect(280, 50, 40, 30);
    g.setColor(0x00C0FF, 0.5f);
    // This overlaps the orange rectangle from (300, 60) to (320, 80), where the two
    // half-transparent colours must blend in drawing order.
    g.fillRect(300, 60, 40, 30);
    g.setColor(0xFFFFFF);
    g.drawRect(350, 50, 30, 30);
    g.drawLine(390, 50, 440, 80);
    g.drawLine(390, 80, 440, 80);
    g.drawLine(440, 50, 440, 80);

    // The 33 text styles, three columns of eleven.
    int n = 0;
    for (int id = 0; id <= 33; ++id) {
        auto* slot = styleSlot(id);
        if (!slot) continue;
        // Position follows the count of styles drawn rather than the id, so the skipped id leaves
        // no gap: id 7 is the seventh style, at y 216, and id 12 is the twelfth, which starts the
        // second column at x 168.
        const int x = 8 + 160 * (n / 11), y = 120 + 16 * (n % 11);
        (*slot)->drawString(g, std::to_string(id) + " Tiếng Việt Abc", x + (id >= 17 && id <= 21 ? 3 : 0),
                            y + (id >= 17 && id <= 21 ? 3 : 0), mFont::LEFT);
        ++n;
    }
    renderer->endFrame();
    auto shot = renderer->readPixels();
    // The renderer is destroyed on return, so the graphics layer must let go of it first; the
    // pixels already read are returned separately.
    mGraphics::setRenderer(nullptr);
    return shot;
}

TEST(GraphicsGolden, TransformsClipsAndTextStyles) {
    for (int zoom : {1, 2}) {
        auto shot = paintTestPicture(zoom);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(matchesGolden(*shot, "graphics_zoom" + std::to_string(zoom)));
    }
}

}  // namespace
