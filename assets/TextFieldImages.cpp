// The input-bar sheet "/hd/tf" of the text fields: six pieces of 29 x 27 logical pixels stacked
// vertically: left end, middle and right end of an idle bar, then the same of a focused one.
#include "AssetGen.h"

namespace {

constexpr int kW = 29, kH = 27;

// One piece: part 0 left end, 1 middle, 2 right end.
void piece(AssetCanvas& c, int z, int top, int part, bool focused) {
    const uint32_t border = focused ? 0xFFE88020 : 0xFF6A5A48;
    // Dark, so that the light text of the fields reads on it.
    const uint32_t body = focused ? 0xFF3A1C0A : 0xFF24140C;
    const int y0 = top + 2 * z, h = kH * z - 4 * z;  // the bar leaves 2 px above and below
    const int x0 = part == 0 ? 2 * z : 0;
    const int x1 = part == 2 ? kW * z - 2 * z : kW * z;
    // The border, its two outer corners left out at the ends so that they look rounded.
    const int cutL = part == 0 ? z : 0, cutR = part == 2 ? z : 0;
    c.fillRect(x0 + cutL, y0, x1 - x0 - cutL - cutR, h, border);
    if (part == 0) c.fillRect(x0, y0 + z, z, h - 2 * z, border);
    if (part == 2) c.fillRect(x1 - z, y0 + z, z, h - 2 * z, border);
    c.fillRect(x0 + cutL, y0 + z, x1 - x0 - cutL - cutR, h - 2 * z, body);
}

}  // namespace

static AssetRegistrar textFieldImages("text-field-images", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int z) {
        AssetCanvas c(kW * z, 6 * kH * z);
        for (int i = 0; i < 6; ++i) piece(c, z, i * kH * z, i % 3 == 1 ? 1 : i % 3 == 0 ? 0 : 2, i >= 3);
        ctx.saveImage(z, "hd/tf", *c.texture());
    });
});
