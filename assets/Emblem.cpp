/*
 * Lays the logo out in whole logical pixels and multiplies by z last, so positions match at each
 * zoom; later shapes paint over earlier ones.
 */
#include "Emblem.h"

#include <algorithm>

std::shared_ptr<platform::Texture> paintLogo(AssetContext& ctx, int w, int h, int r, int z) {
    AssetCanvas c(w * z, h * z);
    const int cx = r + 5, cy = h / 2;
    c.disc(cx * z, cy * z, r * z, 0xFF7A3A10);
    c.disc(cx * z, cy * z, r * 17 / 20 * z, 0xFFE8B040);
    c.circle(cx * z, cy * z, r * z, 0xFF3C1400);
    const int b = r / 2;  // the blades reach half the radius from the centre
    for (int t = -z; t <= z; ++t) {
        c.line((cx - b) * z + t, (cy - b) * z, (cx + b) * z + t, (cy + b) * z, 0xFFF0F0F0);
        c.line((cx + b) * z + t, (cy - b) * z, (cx - b) * z + t, (cy + b) * z, 0xFFF0F0F0);
    }
    const int barX = cx + r + 7, barW = w - barX - 8, barH = std::max(2, r / 10);
    // For r = 40 the gap is 26 and a bar 4 high, leaving 22 rows for the 16 pixel title.
    const int gap = r * 13 / 20, barY = cy - gap / 2 - barH / 2;
    c.fillRect(barX * z, barY * z, barW * z, barH * z, 0xFFE8B040);
    c.fillRect(barX * z, (barY + gap) * z, barW * z, barH * z, 0xFFE8B040);
    // Without a font the logo keeps its emblem and bars but has no title.
    if (auto font = ctx.font("DejaVuSans-Bold.ttf", r * 2 / 5 * z))
        c.text(*font, (barX + 4) * z, (barY + barH + 1) * z, "ONLINE RPG", 0xFFFFFFFF);
    return c.texture();
}
