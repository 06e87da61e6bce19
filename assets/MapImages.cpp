// The world map screen's pictures: the world "wm" (sea, land round every map's point, roads
// between neighbouring maps, a town mark on each point), the quest marker "u/x" and the cursor
// "u/wpt1", whose tip is 2 px right of its top-left corner.
#include <cmath>
#include <cstdint>
#include <string>

#include "AssetGen.h"
#include "ui/MapScr.h"

namespace {

constexpr int kWorldW = 320, kWorldH = 290;
constexpr uint32_t kSeaTop = 0xFF17355F, kSeaBottom = 0xFF22507F, kSand = 0xFFC9B375, kGrass = 0xFF4F8A3B,
                   kGrassDark = 0xFF3C6E2D, kRoad = 0xFFB08850, kTown = 0xFF8C3A1E, kTownRoof = 0xFFE0C070,
                   kOutline = 0xFF1A1206;

bool hasPoint(size_t i) { return !(MapScr::mapX[i] == 1 && MapScr::mapY[i] == 1); }

// A line z pixels thick.
void thickLine(AssetCanvas& c, int x1, int y1, int x2, int y2, int z, uint32_t col) {
    for (int dy = 0; dy < z; ++dy)
        for (int dx = 0; dx < z; ++dx) c.line(x1 + dx, y1 + dy, x2 + dx, y2 + dy, col);
}

AssetCanvas world(int z) {
    AssetCanvas c(kWorldW * z, kWorldH * z);
    c.gradient(0, 0, kWorldW * z, kWorldH * z, kSeaTop, kSeaBottom);
    // Land: a beach ring round each place, grass inside, a darker patch on every third.
    for (size_t i = 0; i < MapScr::mapX.size(); ++i)
        if (hasPoint(i)) c.disc(MapScr::mapX[i] * z, MapScr::mapY[i] * z, 21 * z, kSand);
    for (size_t i = 0; i < MapScr::mapX.size(); ++i)
        if (hasPoint(i)) c.disc(MapScr::mapX[i] * z, MapScr::mapY[i] * z, 18 * z, kGrass);
    for (size_t i = 0; i < MapScr::mapX.size(); i += 3)
        if (hasPoint(i)) c.disc((MapScr::mapX[i] + 6) * z, (MapScr::mapY[i] + 5) * z, 6 * z, kGrassDark);
    // A road from every place to its nearest neighbour.
    for (size_t i = 0; i < MapScr::mapX.size(); ++i) {
        if (!hasPoint(i)) continue;
        size_t best = i;
        double bestD = 1e9;
        for (size_t j = 0; j < MapScr::mapX.size(); ++j) {
            if (j == i || !hasPoint(j)) continue;
            const double d = std::hypot(MapScr::mapX[j] - MapScr::mapX[i], MapScr::mapY[j] - MapScr::mapY[i]);
            if (d < bestD) bestD = d, best = j;
        }
        if (best == i || bestD > 60) continue;
        thickLine(c, MapScr::mapX[i] * z, MapScr::mapY[i] * z, MapScr::mapX[best] * z, MapScr::mapY[best] * z, z, kRoad);
    }
    // A town mark: a small house on every point.
    for (size_t i = 0; i < MapScr::mapX.size(); ++i) {
        if (!hasPoint(i)) continue;
        const int x = MapScr::mapX[i] * z, y = MapScr::mapY[i] * z;
        c.fillRect(x - 3 * z, y - 2 * z, 6 * z, 5 * z, kTown);
        c.fillRect(x - 2 * z, y - 4 * z, 4 * z, 2 * z, kTownRoof);
        c.rect(x - 3 * z, y - 2 * z, 6 * z, 5 * z, kOutline);
    }
    c.rect(0, 0, kWorldW * z, kWorldH * z, 0xFF0C1A30);
    return c;
}

// A red cross on a white disc, 11 x 11.
AssetCanvas marker(int z) {
    AssetCanvas c(11 * z, 11 * z);
    c.disc(5 * z + z / 2, 5 * z + z / 2, 5 * z, 0xFFFFFFFF);
    c.circle(5 * z + z / 2, 5 * z + z / 2, 5 * z, 0xFF600000);
    for (int k = 2; k <= 8; ++k) {
        c.fillRect(k * z, k * z, 2 * z, z, 0xFFD01818);
        c.fillRect((9 - k) * z, k * z, 2 * z, z, 0xFFD01818);
    }
    return c;
}

// An arrow pointing up-left with its tip at (2, 0), 12 x 16.
AssetCanvas cursor(int z) {
    AssetCanvas c(12 * z, 16 * z);
    for (int row = 0; row < 12; ++row) {
        const int width = row * 2 / 3 + 1;
        c.fillRect(2 * z, row * z, width * z, z, 0xFFFFFFFF);
        c.fillRect((2 + width) * z, row * z, z, z, kOutline);
    }
    c.fillRect(2 * z, 0, z, 12 * z, kOutline);
    c.fillRect(4 * z, 11 * z, 3 * z, 4 * z, 0xFFFFFFFF);
    c.rect(4 * z, 11 * z, 3 * z, 5 * z, kOutline);
    return c;
}

}  // namespace

static AssetRegistrar mapImages("map-images", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int z) {
        ctx.saveImage(z, "wm", *world(z).texture());
        ctx.saveImage(z, "u/x", *marker(z).texture());
        ctx.saveImage(z, "u/wpt1", *cursor(z).texture());
    });
});
