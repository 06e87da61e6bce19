// The character painter's per-id small pictures ("x<z>/Small<id>"), each showing its id: the
// blink of effect 7 (1366-1370), the accessories on foot and riding (1635-1637, 1652-1657,
// 2029-2037), the capes (1677-1691), the kind-C mount frames (3049-3056) and the team-4 PK mark
// (3410). Drawn on logical pixels and enlarged per zoom.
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

AssetRegistrar characterImages("character-images", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int z) {
        const std::string small = "x" + std::to_string(z) + "/Small";
        for (const auto& p : kPictures)
            for (int id = p.from; id <= p.to; ++id) ctx.saveImage(z, small + std::to_string(id), *picture(id, p).enlarged(z));
    });
});

}  // namespace
