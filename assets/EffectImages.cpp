// Pictures of the small effects and the weather, frames stacked from top to bottom: the mount
// eye and trails "hd/mat" (six 3 x 3) and "hd/lua" (six flames), the dart trails "eff/g9",
// "eff/g10", "eff/g6", "eff/g99" (four 16 x 16 puffs each), the darts "eff/g132" (four 31 x 23
// frames; the small darts use its top-left 8 x 8 and 14 x 14), the egg "trung1" (six 32 x 32:
// four wobbling, two cracking open), the flying grass "u/cobay" (four 16 x 10 blades) and the snow
// "u/tuyet" (three 5 x 5 flakes, larger by frame). Drawn in logical pixels, enlarged per zoom.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "AssetGen.h"

namespace {

using Canvas = AssetCanvas;

// Six 3 x 3 cells: an eye whose pupil looks round.
Canvas eye() {
    Canvas c(3, 18);
    const int pupil[6][2] = {{1, 1}, {2, 1}, {1, 2}, {0, 1}, {1, 0}, {1, 1}};
    for (int f = 0; f < 6; ++f) {
        c.fillRect(0, 3 * f, 3, 3, 0xFFFFF8E0);
        c.blend(pupil[f][0], 3 * f + pupil[f][1], 0xFFD01010);
    }
    return c;
}

// Six 12 x 14 flames, each lower and fainter than the one before.
Canvas flames() {
    Canvas c(12, 84);
    for (int f = 0; f < 6; ++f) {
        const int top = 14 * f, r = 5 - f * 4 / 5;
        const uint32_t fade = static_cast<uint32_t>(255 - f * 36) << 24;
        c.disc(6, top + 13 - r, r, fade | 0xFF6A00);
        if (r > 1) c.disc(6, top + 13 - r, r / 2, fade | 0xFFE070);
        c.fillRect(5, top + 13 - 2 * r - 2, 2, 3, fade | 0xFFA030);
    }
    return c;
}

// Four 16 x 16 puffs of one colour that grow and fade.
Canvas puffs(uint32_t rgb) {
    Canvas c(16, 64);
    for (int f = 0; f < 4; ++f) {
        const uint32_t a = static_cast<uint32_t>(240 - f * 55) << 24;
        c.disc(8, 16 * f + 8, 3 + f, a | rgb);
        c.disc(7, 16 * f + 7, 1 + f / 2, a | 0xFFFFFF);
    }
    return c;
}

// Four 31 x 23 spinning stars; a small dart in the top-left 8 x 8 of the first.
Canvas darts() {
    Canvas c(31, 92);
    for (int f = 0; f < 4; ++f) {
        const double turn = f * 3.14159265 / 8;
        for (int k = 0; k < 4; ++k) {
            const double a = turn + k * 3.14159265 / 2;
            for (int r = 0; r < 10; ++r)
                c.blend(15 + static_cast<int>(std::lround(r * std::cos(a))),
                        23 * f + 11 + static_cast<int>(std::lround(r * std::sin(a))), 0xFFB0BEC5);
        }
        c.disc(15, 23 * f + 11, 3, 0xFF546E7A);
    }
    c.fillRect(1, 1, 6, 6, 0xFF78909C);
    c.fillRect(3, 3, 2, 2, 0xFFECEFF1);
    return c;
}

// Six 32 x 32 frames of a spotted egg standing on its bottom edge: four wobbling, then cracks.
Canvas egg() {
    Canvas c(32, 192);
    const int wobble[6] = {0, 1, 0, -1, 0, 0};
    for (int f = 0; f < 6; ++f) {
        const int cx = 16 + wobble[f], top = 32 * f;
        for (int y = 0; y < 26; ++y) {
            const double t = (y - 15.0) / (y < 15 ? 15.0 : 11.0);
            const int half = static_cast<int>(std::lround(9 * std::sqrt(std::max(0.0, 1 - t * t))));
            c.fillRect(cx - half, top + 6 + y, 2 * half, 1, 0xFFF3E5C8);
        }
        c.disc(cx - 3, top + 16, 2, 0xFF8D6E63);
        c.disc(cx + 4, top + 23, 2, 0xFF8D6E63);
        if (f >= 4) {
            for (int k = 0; k < 12; ++k) c.blend(cx - 7 + k, top + 18 + ((k % 4) < 2 ? k % 2 : 1 - k % 2) * 2, 0xFF3E2723);
            if (f == 5) {
                c.disc(cx, top + 9, 4, 0xFFFFD54F);  // the hatchling looks out
                c.blend(cx + 1, top + 8, 0xFF000000);
            }
        }
    }
    return c;
}

// Four 16 x 10 blades of grass turning as they fly.
Canvas grass() {
    Canvas c(16, 40);
    const int tilt[4] = {-3, -1, 1, 3};
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < 10; ++i) {
            const int x = 3 + i + (tilt[f] * (i - 5)) / 5, y = 10 * f + 5 + tilt[f] * (i - 5) / 5;
            c.fillRect(x, y, 1, 2, i < 5 ? 0xFF7CB342 : 0xFF9CCC65);
        }
    return c;
}

// Three 5 x 5 flakes, the farthest the smallest.
Canvas snow() {
    Canvas c(5, 15);
    c.fillRect(2, 2, 1, 1, 0xC0FFFFFF);
    c.fillRect(1, 7, 3, 1, 0xE0FFFFFF);
    c.fillRect(2, 6, 1, 3, 0xE0FFFFFF);
    c.disc(2, 12, 2, 0xFFFFFFFF);
    return c;
}

}  // namespace

static AssetRegistrar effectImages("effect-images", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int zoom) {
        auto put = [&](const std::string& name, const Canvas& c) { ctx.saveImage(zoom, name, *c.enlarged(zoom)); };
        put("hd/mat", eye());
        put("hd/lua", flames());
        put("eff/g9", puffs(0x4FC3F7));
        put("eff/g10", puffs(0xFF7043));
        put("eff/g6", puffs(0x81C784));
        put("eff/g99", puffs(0xBA68C8));
        put("eff/g132", darts());
        put("trung1", egg());
        put("u/cobay", grass());
        put("u/tuyet", snow());
    });
});
