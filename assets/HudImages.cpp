// The HUD pictures the game screen loads at start: the touch buttons, the bars, the skill-slot
// frame ("/hd/skill", 27 x 27), the top bar ("/hd/topbar", 140 x 32), the on-screen pad, the
// selection mark and the two item-cell marks of the canvas ("/Big4", "/plus12"). Sizes are
// logical pixels, drawn at each zoom.
#include <string>

#include "AssetGen.h"

namespace {

struct Spec {
    const char* path;
    int w, h;
    uint32_t body, rim;
    enum Shape { Box, Disc, Bar, Plus, Arrow } shape;
};

constexpr Spec kImages[] = {
    {"Big4", 12, 12, 0xFFE0B020, 0xFF704000, Spec::Disc},
    {"plus12", 12, 12, 0xFF40E040, 0xFF106010, Spec::Plus},
    {"u/select", 24, 24, 0x00000000, 0xFFFFFF60, Spec::Box},
    {"hd/button", 30, 30, 0xFF5A3A1A, 0xFFC09050, Spec::Disc},
    {"hd/button2", 30, 30, 0xFF8A5A2A, 0xFFFFD070, Spec::Disc},
    {"hd/hpp", 60, 6, 0xFFD02020, 0xFF601010, Spec::Bar},
    {"hd/mpp", 60, 6, 0xFF2050E0, 0xFF102060, Spec::Bar},
    {"hd/right", 20, 20, 0xFF5A3A1A, 0xFFC09050, Spec::Arrow},
    {"hd/right2", 20, 20, 0xFF8A5A2A, 0xFFFFD070, Spec::Arrow},
    {"hd/skill", 27, 27, 0x602A1606, 0xFFFFCC88, Spec::Box},
    {"hd/arrow", 13, 13, 0xFFFFD070, 0xFF704000, Spec::Arrow},
    {"hd/arrow2", 13, 13, 0xFFFFFFFF, 0xFF704000, Spec::Arrow},
    {"hd/chat", 24, 24, 0xFF3A6A9A, 0xFFC0E0FF, Spec::Box},
    {"hd/menu", 24, 24, 0xFF6A3A9A, 0xFFE0C0FF, Spec::Box},
    {"hd/focus", 24, 24, 0xFF9A3A3A, 0xFFFFC0C0, Spec::Disc},
    {"hd/analog1", 80, 80, 0x80303030, 0xFFA0A0A0, Spec::Disc},
    {"hd/analog2", 40, 40, 0xC0808080, 0xFFE0E0E0, Spec::Disc},
};

void draw(AssetContext& ctx, int z, const Spec& s) {
    const int w = s.w * z, h = s.h * z;
    AssetCanvas c(w, h);
    switch (s.shape) {
        case Spec::Box:
            c.fillRect(z, z, w - 2 * z, h - 2 * z, s.body);
            for (int i = 0; i < z; ++i) c.rect(i, i, w - 2 * i, h - 2 * i, s.rim);
            break;
        case Spec::Disc:
            c.disc(w / 2, h / 2, w / 2 - 1, s.rim);
            c.disc(w / 2, h / 2, w / 2 - 1 - z, s.body);
            break;
        case Spec::Bar:
            c.fillRect(0, 0, w, h, s.rim);
            c.gradient(z, z, w - 2 * z, h - 2 * z, s.body, s.rim);
            break;
        case Spec::Plus:
            c.fillRect(w / 2 - z, z, 2 * z, h - 2 * z, s.body);
            c.fillRect(z, h / 2 - z, w - 2 * z, 2 * z, s.body);
            break;
        case Spec::Arrow:
            // A triangle pointing right.
            for (int x = 0; x < w - 2 * z; ++x) {
                const int half = (h / 2 - z) * (w - 2 * z - x) / (w - 2 * z);
                c.fillRect(z + x, h / 2 - half, 1, 2 * half + 1, x == 0 ? s.rim : s.body);
            }
            break;
    }
    ctx.saveImage(z, s.path, *c.texture());
}

// The top bar is drawn over the hp and mp bars and under their figures: it frames the two bar
// slots and holds the level's badge, and is clear everywhere else so the bars show through. The
// places are those of the HUD, relative to the picture's top left corner: the hp slot's dark
// box at (51, 7, 85 x 11), the mp slot's at (24, 20, 85 x 11), the level centred on x 27.
void drawTopBar(AssetContext& ctx, int z) {
    constexpr uint32_t kRim = 0xFFB08040, kBadge = 0xE02A1606;
    AssetCanvas c(140 * z, 32 * z);
    const auto frame = [&](int x, int y, int w, int h) {
        for (int i = 0; i < z; ++i) c.rect(x * z + i, y * z + i, w * z - 2 * i, h * z - 2 * i, kRim);
    };
    frame(50, 6, 87, 13);
    frame(23, 19, 87, 13);
    c.disc(27 * z, 14 * z, 11 * z, kRim);
    c.disc(27 * z, 14 * z, 10 * z, kBadge);
    ctx.saveImage(z, "hd/topbar", *c.texture());
}

}  // namespace

static AssetRegistrar hudImages("hud-images", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int z) {
        for (const Spec& s : kImages) draw(ctx, z, s);
        drawTopBar(ctx, z);
    });
});
