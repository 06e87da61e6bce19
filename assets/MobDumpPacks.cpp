// Sample picture packs for the developer exporter, at the keys it reads by default: "x4/18" holds
// three placeholder monster pictures back to back with filler bytes before, between and after
// them; "x4/3" and "x4/7" hold one picture each. The files have no extension, as packs do.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "AssetGen.h"

namespace {

// A round monster of w x h on a clear ground: body, belly, two eyes.
std::shared_ptr<platform::Texture> monster(int w, int h, uint32_t body, uint32_t belly) {
    AssetCanvas c(w, h);
    const int r = std::min(w, h) / 2 - 1;
    c.disc(w / 2, h - r - 1, r, body);
    c.disc(w / 2, h - r + 1, r / 2, belly);
    c.fillRect(w / 2 - r / 2, h - r - r / 2, 2, 2, 0xFF1B1B1B);
    c.fillRect(w / 2 + r / 2 - 2, h - r - r / 2, 2, 2, 0xFF1B1B1B);
    return c.texture();
}

void append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// Bytes that are no PNG signature: a counter over a small alphabet.
std::vector<uint8_t> filler(size_t n, uint8_t seed) {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((seed + i * 7) % 61);
    return out;
}

AssetRegistrar mobDumpPacks("mob dump packs", [](AssetContext& ctx) {
    struct Picture {
        int w, h;
        uint32_t body, belly;
    };
    const Picture pictures[] = {{24, 28, 0xFF66BB6A, 0xFFA5D6A7}, {32, 24, 0xFFE57373, 0xFFFFCDD2},
                                {20, 20, 0xFF64B5F6, 0xFFBBDEFB}};
    auto encoded = [&](const Picture& p) {
        auto png = monster(p.w, p.h, p.body, p.belly)->encodePng();
        if (!png) ctx.fail("cannot encode a sample monster picture");
        return png.value_or(std::vector<uint8_t>{});
    };
    std::vector<uint8_t> pack = filler(16, 1);
    for (size_t i = 0; i < std::size(pictures); ++i) {
        append(pack, encoded(pictures[i]));
        append(pack, filler(9 + 4 * i, static_cast<uint8_t>(i + 2)));
    }
    ctx.writeBytes("x4/18", pack);
    for (int id : {3, 7}) {
        std::vector<uint8_t> one = filler(8, static_cast<uint8_t>(id));
        append(one, encoded(pictures[id % 3]));
        ctx.writeBytes("x4/" + std::to_string(id), one);
    }
});

}  // namespace
