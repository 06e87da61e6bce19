// The popup menu's boxes: "/hd/btnlBig0" (an entry) and "/hd/btnlBig1" (the selected entry), 60 x
// 60 logical pixels with a pixel of room on each side so that neighbouring boxes stay apart.
#include <string>

#include "AssetGen.h"

namespace {

void box(AssetContext& ctx, int z, bool selected) {
    const int s = 60 * z;
    AssetCanvas c(s, s);
    const int m = z;  // the outer margin
    const uint32_t rim = selected ? 0xFFFFD070 : 0xFFB08040;
    const uint32_t dark = 0xFF2A1606;
    c.fillRect(m + z, m, s - 2 * m - 2 * z, s - 2 * m, dark);
    c.fillRect(m, m + z, s - 2 * m, s - 2 * m - 2 * z, dark);
    c.rect(m + z, m + z, s - 2 * m - 2 * z, s - 2 * m - 2 * z, rim);
    if (selected) c.rect(m + 2 * z, m + 2 * z, s - 2 * m - 4 * z, s - 2 * m - 4 * z, 0xFFE88020);
    const int in = m + 3 * z;
    c.gradient(in, in, s - 2 * in, s - 2 * in, selected ? 0xFFB85A10 : 0xFF7A3A14, selected ? 0xFF6A2A04 : 0xFF4A2008);
    // A light edge along the top of the body.
    c.fillRect(in, in, s - 2 * in, z, selected ? 0x80FFE0A0 : 0x40FFE0A0);
    ctx.saveImage(z, std::string("hd/btnlBig") + (selected ? "1" : "0"), *c.texture());
}

}  // namespace

static AssetRegistrar menuImages("menu-images", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int z) {
        box(ctx, z, false);
        box(ctx, z, true);
    });
});
