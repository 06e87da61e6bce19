// Pictures the canvas and its first screen load: the splash logo, the wait spinner, the
// text-field error mark, and the dust and water-splash frames.
#include <cmath>
#include <string>

#include "AssetGen.h"

namespace {

constexpr int kZooms[] = {1, 2};  // the desktop zoom levels

void logo(AssetContext& ctx, int z) {
    const int w = 180 * z, h = 90 * z;
    AssetCanvas c(w, h);
    c.disc(45 * z, 45 * z, 40 * z, 0xFF7A3A10);
    c.disc(45 * z, 45 * z, 34 * z, 0xFFE8B040);
    c.circle(45 * z, 45 * z, 40 * z, 0xFF3C1400);
    // Two crossed blades over the emblem.
    for (int t = -z; t <= z; ++t) {
        c.line(25 * z + t, 25 * z, 65 * z + t, 65 * z, 0xFFF0F0F0);
        c.line(65 * z + t, 25 * z, 25 * z + t, 65 * z, 0xFFF0F0F0);
    }
    c.fillRect(92 * z, 30 * z, 84 * z, 4 * z, 0xFFE8B040);
    c.fillRect(92 * z, 56 * z, 84 * z, 4 * z, 0xFFE8B040);
    if (auto font = ctx.font("DejaVuSans-Bold.ttf", 16 * z)) c.text(*font, 96 * z, 35 * z, "ONLINE RPG", 0xFFFFFFFF);
    ctx.saveImage(z, "tt", *c.texture());
}

// Three 16 x 16 frames stacked vertically: eight dots with one bright dot moving round.
void spinner(AssetContext& ctx, int z) {
    AssetCanvas c(16 * z, 48 * z);
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * 3.14159265 / 4;
            const int x = static_cast<int>(std::lround((8 + 5.5 * std::cos(a)) * z));
            const int y = static_cast<int>(std::lround((16 * frame + 8 + 5.5 * std::sin(a)) * z));
            const bool lit = i % 3 == frame;
            c.disc(x, y, z + (lit ? z / 2 : 0), lit ? 0xFFFFFFFF : 0xFF808080);
        }
    }
    ctx.saveImage(z, "u/f", *c.texture());
}

void errorMark(AssetContext& ctx, int z) {
    AssetCanvas c(9 * z, 9 * z);
    c.disc(4 * z, 4 * z, 4 * z, 0xFFD02020);
    c.fillRect(4 * z, 2 * z, z, 3 * z, 0xFFFFFFFF);
    c.fillRect(4 * z, 6 * z, z, z, 0xFFFFFFFF);
    ctx.saveImage(z, "er", *c.texture());
}

// Dust puffs of two slots, five frames each: a grey cloud that grows and fades.
void dust(AssetContext& ctx, int z) {
    for (int slot = 0; slot < 2; ++slot) {
        for (int frame = 0; frame < 5; ++frame) {
            AssetCanvas c(12 * z, 12 * z);
            const uint32_t alpha = static_cast<uint32_t>(200 - 35 * frame) << 24;
            const int r = (2 + frame) * z / 2 + z;
            c.disc(6 * z, 6 * z, r, alpha | 0xB8B0A0);
            c.disc((slot == 0 ? 4 : 8) * z, 5 * z, r / 2, alpha | 0xD8D0C0);
            ctx.saveImage(z, "e/d" + std::to_string(slot) + std::to_string(frame), *c.texture());
        }
    }
}

void water(AssetContext& ctx, int z) {
    for (int frame = 0; frame < 3; ++frame) {
        AssetCanvas c(16 * z, 10 * z);
        const int spread = (3 + 2 * frame) * z;
        for (int dx : {-spread, 0, spread}) c.disc(8 * z + dx, (8 - frame - (dx == 0 ? 2 : 0)) * z, z, 0xE060B0F0);
        c.fillRect(2 * z, 9 * z, 12 * z, z, 0xC04090E0);
        ctx.saveImage(z, "e/w" + std::to_string(frame), *c.texture());
    }
}

AssetRegistrar canvasPictures("canvas", [](AssetContext& ctx) {
    for (int z : kZooms) {
        logo(ctx, z);
        spinner(ctx, z);
        errorMark(ctx, z);
        dust(ctx, z);
        water(ctx, z);
    }
});

}  // namespace
