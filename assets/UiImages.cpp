// Placeholder pictures of the soft keys: the soft-key button, normal and pressed. Drawn on a grid
// of logical pixels and enlarged per zoom.
#include <cstdint>
#include <string>

#include "AssetGen.h"

namespace {

constexpr uint32_t kGold = 0xFFE8C04A, kGoldDark = 0xFF8A5A14, kOutline = 0xFF2A1606;
constexpr int kButtonW = 70, kButtonH = 24;

// A rounded button: outline, gold rim, a body shaded from top to bottom.
AssetCanvas button(bool pressed) {
    AssetCanvas c(kButtonW, kButtonH);
    const uint32_t top = pressed ? 0xFFD86A10 : 0xFF9A3C08, bottom = pressed ? 0xFF8A2E00 : 0xFF4A1600;
    c.fillRect(2, 0, kButtonW - 4, kButtonH, kOutline);
    c.fillRect(0, 2, kButtonW, kButtonH - 4, kOutline);
    c.fillRect(1, 1, kButtonW - 2, kButtonH - 2, kOutline);
    c.fillRect(2, 1, kButtonW - 4, kButtonH - 2, pressed ? kGold : kGoldDark);
    c.fillRect(1, 2, kButtonW - 2, kButtonH - 4, pressed ? kGold : kGoldDark);
    c.gradient(3, 3, kButtonW - 6, kButtonH - 6, top, bottom);
    // A highlight line along the top of the body.
    c.fillRect(4, 3, kButtonW - 8, 1, pressed ? 0xFFF8B060 : 0xFFC06020);
    return c;
}

}  // namespace

static AssetRegistrar uiImages("ui-images", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int zoom) {
        auto put = [&](const std::string& name, const AssetCanvas& c) { ctx.saveImage(zoom, name, *c.enlarged(zoom)); };
        put("hd/btnl", button(false));
        put("hd/btnlf", button(true));
    });
});
