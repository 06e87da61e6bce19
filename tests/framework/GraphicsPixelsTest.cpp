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
// top-left at (bx, by) under `transform`, the clip cutting the unturned picture.
uint32_t modelPixel(int sx, int sy, int x0, int y0, int w, int h, int transform, int bx, int by,
                    const std::optional<Rect>& clip) {
    const bool turned = transform >= 4;
    const int dw = turned ? h : w, dh = turned ? w : h;
    const int px = sx - bx, py = sy - by;
    if (px < 0 || py < 0 || px >= dw || py >= dh) return kBackground;
    int c = px, r = py;  // the pixel of the unturned picture shown here
    if (transform == 5) c = py, r = h - 1 - px;               // a clockwise quarter turn
    else if (turned) r = px, c = w - 1 - py;                  // three quarters clockwise
    const int ux = turned ? bx + (dw - w) / 2 : bx, uy = turned ? by + (dh - h) / 2 : by;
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

}  // namespace
