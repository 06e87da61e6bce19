// The splash screen's logo "tt": an emblem with two crossed blades and a title, at every zoom
// the desktop uses.
#include "AssetGen.h"

static AssetRegistrar splashLogo("splash", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int z) {
        AssetCanvas c(230 * z, 90 * z);
        c.disc(45 * z, 45 * z, 40 * z, 0xFF7A3A10);
        c.disc(45 * z, 45 * z, 34 * z, 0xFFE8B040);
        c.circle(45 * z, 45 * z, 40 * z, 0xFF3C1400);
        for (int t = -z; t <= z; ++t) {
            c.line(25 * z + t, 25 * z, 65 * z + t, 65 * z, 0xFFF0F0F0);
            c.line(65 * z + t, 25 * z, 25 * z + t, 65 * z, 0xFFF0F0F0);
        }
        c.fillRect(92 * z, 30 * z, 130 * z, 4 * z, 0xFFE8B040);
        c.fillRect(92 * z, 56 * z, 130 * z, 4 * z, 0xFFE8B040);
        if (auto font = ctx.font("DejaVuSans-Bold.ttf", 16 * z)) c.text(*font, 96 * z, 35 * z, "ONLINE RPG", 0xFFFFFFFF);
        ctx.saveImage(z, "tt", *c.texture());
    });
});
