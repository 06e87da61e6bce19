#include <gtest/gtest.h>

#include <optional>

#include "support/GraphicsSetup.h"
#include "framework/Image.h"
#include "framework/mGraphics.h"
#include "platform/Renderer.h"

namespace {

using platform::Rect;

constexpr uint32_t kBackground = 0xFF000000;

uint32_t texel(int x, int y) { return 0xFF000000u | uint32_t(40 * x + 20) << 16 | uint32_t(50 * y + 30) << 8 | 0x90; }

// What one screen pixel shows when the region (x0, y0, w, h) of the picture is drawn with its
// unturned top-left at (ux, uy) under `transform`, the clip cutting the unturned picture. A turn
// happens about the centre of the unturned rectangle.
uint32_t modelPixel(int sx, int sy, int x0, int y0, int w, int h, int transform, int ux, int uy,
                    const std::optional<Rect>& clip) {
    const bool turned = transform >= 4;
    const int dw = turned ? h : w, dh = turned ? w : h;
    const int bx = turned ? ux + (w - h) / 2 : ux, by = turned ? uy + (h - w) / 2 : uy;  // w - h is even here
    const int px = sx - bx, py = sy - by;
    if (px < 0 || py < 0 || px >= dw || py >= dh) return kBackground;
    int c = px, r = py;  // the pixel of the unturned picture shown here
    if (transform == 5) c = py, r = h - 1 - px;               // a clockwise quarter turn
    else if (turned) r = px, c = w - 1 - py;                  // three quarters clockwise
    // A quarter turn whose unturned top and width fit inside the clip's height is cut by the
    // screen alone (the screen here is larger than anything drawn).
    const bool screenOnly = clip && transform == 5 && uy > clip->y && uy + w < clip->y + clip->h;
    if (clip && !screenOnly) {
        if (ux + c < clip->x || ux + c >= clip->x + clip->w || uy + r < clip->y || uy + r >= clip->y + clip->h)
            return kBackground;
    }
    const bool revCols = transform == 2 || transform == 3 || transform == 4;
    const bool revRows = transform == 1 || transform == 3 || transform == 7;
    return texel(x0 + (revCols ? w - 1 - c : c), y0 + (revRows ? h - 1 - r : r));
}

// Every transform, whole and under clips that cut each side, on the software renderer.
TEST(GraphicsPixels, TransformsAndClipsMatchTheirDefinitions) {
    auto renderer = platform::makeMemoryRenderer(48, 48);
    ASSERT_TRUE(renderer);
    setUpScreen(1, renderer.get());
    auto img = Image::createImage(6, 4);
    std::vector<uint32_t> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) px.push_back(texel(x, y));
    img->texture->setPixels(px);

    const std::optional<Rect> clips[] = {std::nullopt, Rect{21, 0, 48, 48}, Rect{0, 0, 23, 48},
                                         Rect{0, 21, 48, 2}, Rect{21, 20, 2, 48}};
    mGraphics g;
    for (int t = 0; t < 8; ++t)
        for (const auto& clip : clips) {
            renderer->beginFrame({0, 0, 0, 255});
            g.reset();
            if (clip) g.setClip(clip->x, clip->y, clip->w, clip->h);
            g.drawRegion(img, 1, 0, 5, 3, t, 20, 20, 0);
            renderer->endFrame();
            auto shot = renderer->readPixels();
            ASSERT_TRUE(shot);
            int wrong = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    if (shot->pixel(x, y) != modelPixel(x, y, 1, 0, 5, 3, t, 20, 20, clip)) ++wrong;
            EXPECT_EQ(wrong, 0) << "transform " << t << " clip " << (clip ? clip->x : -1) << "," << (clip ? clip->y : -1);
        }
    mGraphics::setRenderer(nullptr);
}

// A turned non-square region keeps the centre the unturned one has: the anchor shifts by the
// unturned width and height, and the turn is about the unturned rectangle's centre.
TEST(GraphicsPixels, TurnedRegionsKeepTheCentreOfTheUnturnedRectangle) {
    auto renderer = platform::makeMemoryRenderer(96, 96);
    ASSERT_TRUE(renderer);
    struct Corner { int anchor; int x, y; };  // the turned picture's top-left at zoom 1
    // The region is 6 x 2, anchored at (24, 24); turned it is 2 wide and 6 high.
    const Corner corners[] = {
        {mGraphics::TOP | mGraphics::LEFT, 26, 22},
        {mGraphics::TOP | mGraphics::RIGHT, 20, 22},
        {mGraphics::BOTTOM | mGraphics::LEFT, 26, 20},
        {mGraphics::BOTTOM | mGraphics::RIGHT, 20, 20},
    };
    mGraphics g;
    for (int zoom : {1, 2}) {
        setUpScreen(zoom, renderer.get());
        auto img = Image::createImage(8 * zoom, 4 * zoom);
        std::vector<uint32_t> px;
        for (int y = 0; y < 4 * zoom; ++y)
            for (int x = 0; x < 8 * zoom; ++x) px.push_back(texel(x / zoom, y / zoom));
        img->texture->setPixels(px);
        for (int t = 4; t < 8; ++t)
            for (const Corner& c : corners) {
                renderer->beginFrame({0, 0, 0, 255});
                g.reset();
                g.drawRegion(img, 1, 1, 6, 2, t, 24, 24, c.anchor);
                renderer->endFrame();
                auto shot = renderer->readPixels();
                ASSERT_TRUE(shot);
                int wrong = 0;
                for (int y = 0; y < 96; ++y)
                    for (int x = 0; x < 96; ++x) {
                        // (i, j): logical column and row inside the turned picture, 2 x 6.
                        const int i = x / zoom - c.x, j = y / zoom - c.y;
                        uint32_t want = kBackground;
                        if (i >= 0 && i < 2 && j >= 0 && j < 6) {
                            int col = 0, row = 0;  // of the region
                            switch (t) {
                                case mGraphics::FLIP_ROTATE_270: col = j, row = i; break;
                                case mGraphics::ROTATE_90: col = j, row = 1 - i; break;
                                case mGraphics::ROTATE_270: col = 5 - j, row = i; break;
                                default: col = 5 - j, row = 1 - i; break;  // FLIP_ROTATE_90
                            }
                            want = texel(1 + col, 1 + row);
                        }
                        if (shot->pixel(x, y) != want) ++wrong;
                    }
                EXPECT_EQ(wrong, 0) << "zoom " << zoom << " transform " << t << " anchor " << c.anchor;
            }
    }
    mGraphics::setRenderer(nullptr);
}

}  // namespace
