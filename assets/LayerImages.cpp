// The sheets of the stand-in costume layers (StandInLayers.h), "eff_auto/<id>.png" at every zoom:
// the traced layers as numbered colour cells, a blue and a violet glow with their sparkles, an
// armour with a cape, and a grey beast in four poses with its head. Drawn in logical pixels,
// enlarged per zoom.
#include <cstdint>
#include <string>

#include "AssetGen.h"
#include "StandInLayers.h"

namespace {

using Canvas = AssetCanvas;

// Region r of a traced sheet: a cell whose colour steps with r; over-pass cells are lighter.
Canvas traced(const standin::LayerDef& d) {
    Canvas c(d.sheetW, d.sheetH);
    for (size_t r = 0; r < d.regions.size(); ++r) {
        const auto& g = d.regions[r];
        const int k = static_cast<int>(r % standin::kTracedOver);
        const uint32_t base = r >= static_cast<size_t>(standin::kTracedOver) ? 0xFF808080 : 0xFF000000;
        const uint32_t rgb = base | (static_cast<uint32_t>(40 + (k * 37) % 128) << 16) |
                             (static_cast<uint32_t>(40 + (k * 71) % 128) << 8) | static_cast<uint32_t>(40 + (k * 13) % 128);
        c.fillRect(g.x, g.y, g.w, g.h, rgb);
        c.blend(g.x + 1, g.y + 1, 0xFFFFFFFF);
    }
    return c;
}

Canvas aura() {
    Canvas c(144, 44);
    const uint32_t glow[2] = {0x4FC3F7, 0xBA68C8};
    for (int b = 0; b < 2; ++b) {
        const int x0 = 36 * b;
        for (int r = 16; r > 0; r -= 2)
            c.disc(x0 + 18, 26, r, (static_cast<uint32_t>(90 - r * 4) << 24) | glow[b]);
        c.circle(x0 + 18, 26, 17, 0xC0000000 | glow[b]);
        // sparkles of the block, in front of the body
        const int x1 = 72 + 36 * b;
        const int spots[4][2] = {{6, 10}, {29, 14}, {9, 34}, {27, 38}};
        for (const auto& s : spots) {
            const int sx = x1 + s[0] + 2 * b, sy = s[1] - 3 * b;
            c.fillRect(sx - 1, sy, 3, 1, 0xFFFFFFFF);
            c.fillRect(sx, sy - 1, 1, 3, 0xFFFFFFFF);
            c.blend(sx, sy, 0xFF000000 | glow[b]);
        }
    }
    return c;
}

Canvas body() {
    Canvas c(36, 18);
    c.fillRect(0, 0, 22, 12, 0xFF90A4AE);  // breastplate
    c.rect(0, 0, 22, 12, 0xFF37474F);
    c.fillRect(9, 2, 4, 8, 0xFFFFD54F);  // emblem
    c.fillRect(0, 0, 5, 4, 0xFF607D8B);  // shoulder guards
    c.fillRect(17, 0, 5, 4, 0xFF607D8B);
    c.gradient(22, 0, 14, 18, 0xFFC62828, 0xFF6A1B1B);  // cape
    return c;
}

Canvas beast() {
    Canvas c(174, 20);
    // body, legs by pose: standing, breathing, two strides
    const int legs[4][4] = {{8, 14, 26, 32}, {8, 14, 26, 32}, {4, 12, 28, 36}, {10, 16, 22, 28}};
    for (int p = 0; p < 4; ++p) {
        const int x0 = 40 * p, top = p == 1 ? 3 : 2;
        c.fillRect(x0 + 4, top + 4, 32, 9, 0xFF78909C);
        c.fillRect(x0 + 4, top + 4, 32, 2, 0xFFB0BEC5);
        c.fillRect(x0 + 34, top + 2, 5, 3, 0xFF546E7A);  // tail, at the back (right)
        for (int l : legs[p]) c.fillRect(x0 + l, top + 13, 3, 20 - top - 13, 0xFF455A64);
    }
    // head facing left, with an eye
    c.fillRect(160, 3, 12, 9, 0xFF78909C);
    c.fillRect(160, 8, 4, 4, 0xFF90A4AE);
    c.fillRect(168, 0, 3, 4, 0xFF546E7A);  // ear
    c.fillRect(162, 5, 2, 2, 0xFF000000);
    return c;
}

}  // namespace

static AssetRegistrar layerImages("layer-images", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int zoom) {
        auto put = [&](short id, const Canvas& c) {
            ctx.saveImage(zoom, "eff_auto/" + std::to_string(id), *c.enlarged(zoom));
        };
        put(standin::kTracedLayer, traced(standin::tracedLayer(standin::kTracedLayer, 75)));
        put(standin::kTracedShortLayer, traced(standin::tracedLayer(standin::kTracedShortLayer, 20)));
        put(standin::kAuraLayer, aura());
        put(standin::kBodyLayer, body());
        put(standin::kFormLayer, beast());
    });
});
