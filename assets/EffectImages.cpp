// Pictures of the small effects and the weather, frames stacked from top to bottom: the mount
// eye and trails "hd/mat" (six 3 x 3) and "hd/lua" (six flames), the dart trails "eff/g9",
// "eff/g10", "eff/g6", "eff/g99" (four 16 x 16 puffs each), the darts "eff/g132" (three 31 x 23
// rows, along an axis, 22.5 degrees and 45 degrees up to the right; the small darts are its
// top-left 8 x 8 and 14 x 14), the egg "trung1" (six 32 x 32: four wobbling, two cracking open),
// the flying grass "u/cobay" (four 16 x 10 blades) and the snow "u/tuyet" (three 5 x 5 flakes,
// larger by frame). Per-id small pictures ("Small" + id): the bosses' darts, the monster soul
// in two brightnesses and the stand-in arrow (StandInArrows.h). Drawn in logical pixels,
// enlarged per zoom.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "AssetGen.h"
#include "StandInArrows.h"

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

// A pointed missile at (cx, cy) heading `degrees` counter-clockwise from the right (y up): a
// head from `front` back to its base, a shaft to `back` and one fin on the left side of the
// tail, so that a turn or a mirror shows. Pixel by pixel in local coordinates.
void missile(Canvas& c, double cx, double cy, double degrees, double front, double back, double headLen,
             uint32_t head, uint32_t shaft, uint32_t fin) {
    const double a = degrees * 3.14159265358979 / 180, ca = std::cos(a), sa = std::sin(a);
    for (int py = 0; py < c.height(); ++py)
        for (int px = 0; px < c.width(); ++px) {
            const double dx = px + 0.5 - cx, up = cy - (py + 0.5);
            const double u = dx * ca + up * sa, v = -dx * sa + up * ca;
            const double base = front - headLen;
            if (u >= base && u <= front && std::abs(v) <= (front - u) * 0.55 + 0.3) c.blend(px, py, head);
            else if (u >= -back && u < base && std::abs(v) <= 0.7) c.blend(px, py, shaft);
            else if (u >= -back && u <= -back + headLen * 0.8 && v > 0.7 && v <= 3.2) c.blend(px, py, fin);
        }
}

// Three 31 x 23 rows of a large dart: along the axis, 22.5 degrees and 45 degrees up to the
// right. The small darts sit in the top-left corner: an 8 x 8 orb, and the same orb with its
// tail for the 14 x 14 one.
Canvas darts() {
    Canvas c(31, 69);
    missile(c, 22, 14, 0, 8.5, 7.5, 6, 0xFFFFB300, 0xFF6D4C41, 0xFFEF5350);
    for (int r = 1; r < 3; ++r) missile(c, 15.5, 23 * r + 11.5, 22.5 * r, 10, 9, 6, 0xFFFFB300, 0xFF6D4C41, 0xFFEF5350);
    for (int k = 0; k < 7; ++k) {
        const uint32_t a = static_cast<uint32_t>(200 - k * 25) << 24;
        c.fillRect(7 + k, 7 + k, 1, 1, a | 0x80DEEA);
        c.fillRect(8 + k, 7 + k, 1, 1, a | 0x26C6DA);
    }
    c.disc(4, 4, 3, 0xFF00ACC1);
    c.fillRect(2, 2, 2, 2, 0xFFE0F7FA);
    return c;
}

// A boss's dart sprite, 20 x 20: a fireball of the id's colour with as many spikes as its
// place in the list, so every id looks different.
Canvas bossDart(int id, int n) {
    static const uint32_t colours[] = {0xFFFF7043, 0xFFAB47BC, 0xFF42A5F5, 0xFF66BB6A, 0xFFFFCA28, 0xFFEC407A};
    const uint32_t colour = colours[id % 6];
    Canvas c(20, 20);
    const int spikes = 3 + n % 5;
    for (int k = 0; k < spikes; ++k) {
        const double a = k * 6.28318530718 / spikes + n * 0.3;
        c.line(10, 10, 10 + static_cast<int>(std::lround(9 * std::cos(a))),
               10 + static_cast<int>(std::lround(9 * std::sin(a))), colour);
    }
    c.disc(10, 10, 5, colour);
    c.disc(8, 8, 2, 0xFFFFFFFF);
    return c;
}

// The monster soul, 12 x 12: a glowing wisp, bright or dim.
Canvas soul(bool bright) {
    Canvas c(12, 12);
    c.disc(6, 6, 5, bright ? 0x80B3E5FC : 0x6081D4FA);
    c.disc(6, 6, 3, bright ? 0xFFE1F5FE : 0xC04FC3F7);
    c.fillRect(5, 4, 2, 2, bright ? 0xFFFFFFFF : 0xFFB3E5FC);
    return c;
}

// One picture of the stand-in arrow, 24 x 24, heading up and to the right by degrees.
Canvas arrow(double degrees) {
    Canvas c(24, 24);
    missile(c, 12, 12, degrees, 10, 9, 5, 0xFFE53935, 0xFF8D6E63, 0xFF4FC3F7);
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
        // Per-id pictures live one zoom folder deeper: the icon loader asks for "/x<z>/Small<id>".
        const std::string small = "x" + std::to_string(zoom) + "/Small";
        const int bossDarts[] = {1299, 1307, 1379, 1380, 1382, 1399, 1400, 1401, 1402, 1459, 1461};
        for (int n = 0; n < static_cast<int>(std::size(bossDarts)); ++n)
            put(small + std::to_string(bossDarts[n]), bossDart(bossDarts[n], n));
        put(small + "1433", soul(false));
        put(small + "1434", soul(true));
        for (size_t i = 0; i < standin::kArrowImages.size(); ++i)
            put(small + std::to_string(standin::kArrowImages[i]), arrow(standin::kArrowDegrees[i]));
    });
});
