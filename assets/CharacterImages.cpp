// The character painter's per-id small pictures ("x<z>/Small<id>"), each showing its id: the
// blink of effect 7 (1366-1370), the accessories on foot and riding (1635-1637, 1652-1657,
// 2029-2037), the capes (1677-1691), the kind-C mount frames (3049-3056) and the team-4 PK mark
// (3410), and the special mounts: 485 (1709-1711, 1800, 2055-2057, 2063), 524 (2064-2071), 443
// (1712-1717, 1737, 1738, 1801, 1802, 2072-2081), 523 (2047-2053, 2061, 2062) with the unused
// numbers between, each a beast with a saddle for its rider, facing right and standing on the
// bottom edge (the mount tab shows 1800-1802, 2061-2063, 2067, 2071, 2080 and 2081); the wings
// of 524 (2082-2084, 2089) and the dash streaks of 485 (2094-2096). Drawn on logical pixels and
// enlarged per zoom.
#include <cstdint>
#include <string>
#include <vector>

#include "AssetGen.h"
#include "Digits.h"

namespace {

struct Picture {
    int from, to, w, h;
    uint32_t colour;
};

const std::vector<Picture> kPictures = {
    {1366, 1370, 18, 18, 0xFF00ACC1},  // effect 7
    {1635, 1637, 18, 14, 0xFF8E24AA},  // accessories on foot
    {1652, 1657, 18, 14, 0xFF8E24AA},
    {2029, 2037, 18, 14, 0xFFD81B60},  // accessories while riding
    {1677, 1691, 18, 20, 0xFF5D4037},  // capes
    {3049, 3056, 36, 24, 0xFF795548},  // kind-C mount frames
    {3410, 3410, 18, 11, 0xFF6A1B9A},  // PK team 4
};

AssetCanvas picture(int id, const Picture& p) {
    AssetCanvas c(p.w, p.h);
    c.fillRect(0, 0, p.w, p.h, 0xFF202020);
    c.fillRect(1, 1, p.w - 2, p.h - 2, p.colour);
    if (p.w >= 30) {  // a mount: a body on four legs
        c.fillRect(2, p.h - 6, 3, 5, 0xFF3E2723);
        c.fillRect(p.w - 5, p.h - 6, 3, 5, 0xFF3E2723);
        c.fillRect(p.w - 8, 2, 6, 5, 0xFF3E2723);  // the head, at the front (facing right)
    }
    digits::draw(id, (p.w - digits::width(id)) / 2, (p.h - digits::kHeight) / 2,
                 [&](int x, int y) { c.fillRect(x, y, 1, 1, 0xFFFFFFFF); });
    return c;
}

void number(AssetCanvas& c, int id, int x, int y) {
    digits::draw(id, x, y, [&](int px, int py) { c.fillRect(px, py, 1, 1, 0xFFFFFFFF); });
}

// A mount of w x h facing right: a body with a saddle under its rider, four legs (spread by
// stride 0..3, tucked when jumping), a head at the front and its number on the flank.
AssetCanvas beast(int id, int w, int h, uint32_t colour, int stride, bool jump) {
    AssetCanvas c(w, h);
    const uint32_t dark = 0xFF000000 | ((colour & 0xFEFEFE) >> 1);
    const int legs = h - 16, top = h - legs - 10, bodyW = w - 10;
    c.fillRect(2, top, bodyW, 10, colour);
    c.rect(2, top, bodyW, 10, dark);
    c.fillRect(bodyW / 2 - 6, top - 2, 12, 3, 0xFF6D4C41);  // the saddle
    c.fillRect(bodyW - 2, top - 4, 10, 8, colour);         // neck and head
    c.rect(bodyW - 2, top - 4, 10, 8, dark);
    c.fillRect(bodyW + 4, top - 2, 2, 2, 0xFF000000);
    c.fillRect(0, top + 1, 3, 2, dark);  // tail
    const int spread[4][4] = {{4, 9, bodyW - 9, bodyW - 4}, {2, 10, bodyW - 11, bodyW - 2},
                              {6, 8, bodyW - 7, bodyW - 5}, {3, 11, bodyW - 12, bodyW - 3}};
    for (int lx : spread[stride % 4]) c.fillRect(lx, top + 10, 2, jump ? 3 : legs, dark);
    number(c, id, 6, top + 3);
    return c;
}

AssetCanvas wing(int id, int beat) {
    AssetCanvas c(18, 16);
    for (int f = 0; f < 4; ++f) c.fillRect(2 + 3 * f, 2 + beat + f, 3, 12 - beat - f, f % 2 ? 0xFFE3F2FD : 0xFFBBDEFB);
    c.rect(1, 1, 16, 14, 0x80546E7A);
    number(c, id, 1, 10);
    return c;
}

AssetCanvas streak(int id, int n) {
    AssetCanvas c(20, 10);
    for (int l = 0; l < 3; ++l) c.fillRect(2 + 2 * ((l + n) % 3), 1 + 3 * l, 16 - 3 * ((l + n) % 3), 1, 0xC0FFF59D);
    number(c, id, 5, 4);
    return c;
}

// The special mounts by id: size and colour.
struct Mount {
    int from, to, w, h;
    uint32_t colour;
};
const std::vector<Mount> kMounts = {
    {1709, 1711, 40, 28, 0xFF8D6E63}, {1800, 1800, 40, 28, 0xFF8D6E63}, {2055, 2057, 44, 28, 0xFF5D4037},
    {2063, 2063, 44, 28, 0xFF5D4037}, {2064, 2067, 44, 28, 0xFFFFB300}, {2068, 2071, 44, 28, 0xFFFF8F00},
    {1712, 1717, 40, 28, 0xFF90A4AE}, {1737, 1738, 40, 28, 0xFF90A4AE}, {1801, 1802, 40, 28, 0xFF90A4AE},
    {2072, 2081, 42, 28, 0xFF607D8B},
    {2047, 2054, 42, 28, 0xFFF57C00}, {2058, 2062, 42, 28, 0xFF9E9E9E},
};
constexpr int kJumpImages[] = {1711, 1716, 2051, 2057, 2066, 2070, 2077};

AssetRegistrar characterImages("character-images", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int z) {
        const std::string small = "x" + std::to_string(z) + "/Small";
        auto put = [&](int id, const AssetCanvas& c) { ctx.saveImage(z, small + std::to_string(id), *c.enlarged(z)); };
        for (const auto& p : kPictures)
            for (int id = p.from; id <= p.to; ++id) put(id, picture(id, p));
        for (const auto& m : kMounts)
            for (int id = m.from; id <= m.to; ++id) {
                bool jump = false;
                for (int j : kJumpImages) jump = jump || j == id;
                put(id, beast(id, m.w, m.h, m.colour, id - m.from, jump));
            }
        int beat = 0;
        for (int id : {2082, 2083, 2084, 2089}) put(id, wing(id, 2 * beat++));
        for (int id = 2094; id <= 2096; ++id) put(id, streak(id, id - 2094));
    });
});

}  // namespace
