// The scene backgrounds: the layer pictures "/bg/bg<layer><number>" of every background type,
// and the sun, moon and cloud pieces. Layers tile sideways, so every shape repeats exactly over
// the picture's width. A layer that sits where nothing is painted behind it is drawn opaque.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AssetGen.h"
#include "LogicalArt.h"

namespace {

using art::Art;
using art::kTau;
using art::mix;

// The registrar at the end runs each table entry once per zoom on a new Art of the entry's logical
// size, then saves the result under "x1/bg/" or "x2/bg/". The feature functions below take logical
// units and mostly derive positions from the picture's width and height, so one function serves
// several types with other sizes and colours.
constexpr int kZooms[] = {1, 2};

// ---- features -------------------------------------------------------------------------------

// Grass over soil. From a top of 0 the picture is opaque; lower tops leave a wavy edge.
void ground(Art& a, double top, uint32_t grass, uint32_t soil, uint32_t stone, int seed) {
    // While wave() stays within -1 to 1, the edge lies between top and top + 3, never above top. A
    // top of 0 gives a straight edge at the upper border.
    auto edge = [&](double x) { return top > 0 ? top + 1.5 * (1 + a.wave(x, 2)) : 0.0; };
    a.below(edge, soil);
    a.column(edge, [&](double x) { return top + 7 + a.wave(x, 3); }, grass);
    a.speckle(top + 10, a.h() - 2, a.w() / 4, 1.5, stone, seed);
    a.speckle(top + 3, top + 5, a.w() / 3, 1, mix(grass, 0xFFFFFFFF, 0.35), seed + 1);
}

void hills(Art& a, double base, double amp, int k, uint32_t near, uint32_t far, int seed) {
    // The far ridge goes first and the near one covers its foot. With waves within -1 to 1, the
    // far edge stays between base and base + amp and the near edge starts at base + 1.15 * amp, so
    // a strip of the far hills always shows.
    a.below([&](double x) { return base + amp * (0.5 + 0.3 * a.wave(x, k, 0.1) + 0.2 * a.wave(x, 2 * k + 1, 0.4)); },
            far);
    a.below([&](double x) { return base + amp * 1.4 + 0.25 * amp * a.wave(x, k + 1, 0.3); }, near);
    a.speckle(base + amp * 1.6, a.h(), a.w() / 6, 1, mix(near, 0xFF000000, 0.2), seed);
}

void mountains(Art& a, double top, double base, int count, uint32_t rock, uint32_t snow) {
    const double step = static_cast<double>(a.w()) / count;
    for (int i = 0; i < count; ++i) {
        // Odd peaks start a quarter of the way down. For "bg30" (top 18, base 70, two peaks in 64
        // units) they stand at x = 16 from y = 18 and at x = 48 from y = 31.
        double x = step * (i + 0.5), t = top + (i % 2) * (base - top) * 0.25;
        // Wider than the step, so neighbouring peaks overlap and leave no gap at the foot.
        double w = step * 1.6;
        a.peak(x, t, w, base, rock);
        // Width and height are both scaled by 0.22, so the snow cap keeps the slopes of the rock
        // under it.
        a.peak(x, t, w * 0.22, t + (base - t) * 0.22, snow);
    }
    a.rect(0, base, a.w(), a.h() - base, rock);
}

void pineTrees(Art& a, double base, double height, int count, uint32_t leaves, uint32_t trunk) {
    const double step = static_cast<double>(a.w()) / count;
    for (int i = 0; i < count; ++i) {
        // The factor cycles through 0.75, 1, 0.92 and 0.83, so trees vary but come out the same at
        // every zoom. A count that is a multiple of 4 carries the cycle on across the seam.
        double x = step * (i + 0.5), hgt = height * (0.75 + 0.25 * ((i * 7) % 4) / 3.0);
        a.rect(x - 1, base - 4, 2, 4, trunk);
        for (int tier = 0; tier < 3; ++tier) {
            // Each tier starts a quarter of the height lower but is 0.45 of it tall, so tiers
            // overlap. The lowest ends at 0.95 of the height and leaves the foot of the trunk
            // visible.
            double t = base - hgt + tier * hgt * 0.25;
            a.peak(x, t, hgt * (0.45 + 0.15 * tier), t + hgt * 0.45, leaves);
        }
    }
}

void roundTrees(Art& a, double base, double height, int count, uint32_t leaves, uint32_t trunk) {
    const double step = static_cast<double>(a.w()) / count;
    for (int i = 0; i < count; ++i) {
        double x = step * (i + 0.5), r = height * 0.32;
        a.rect(x - 1.5, base - height * 0.45, 3, height * 0.45, trunk);
        // The centre is r below the crown's top, so the tree reaches exactly `height` above base.
        a.disc(x, base - height + r, r, leaves);
        // The side discs reach down to about 0.26 of the height above base, which hides the
        // trunk's top end at 0.45.
        a.disc(x - r * 0.6, base - height + r * 1.5, r * 0.8, leaves);
        a.disc(x + r * 0.6, base - height + r * 1.5, r * 0.8, leaves);
        a.disc(x - r * 0.3, base - height + r * 0.8, r * 0.35, mix(leaves, 0xFFFFFFFF, 0.25));
    }
}

void waves(Art& a, double top, uint32_t deep, uint32_t light, int k) {
    a.gradient(top, a.h() - top, light, deep);
    for (double y = top + 3; y < a.h(); y += 6) {
        // The phase changes with y, so the crests of successive lines don't stand in one column.
        double shift = y * 0.37;
        // Both edges use the same wave one unit apart, which keeps the crest line evenly thick.
        a.column([&](double x) { return y + 1.2 * a.wave(x, k, shift); },
                 [&](double x) { return y + 1 + 1.2 * a.wave(x, k, shift); }, mix(light, 0xFFFFFFFF, 0.5));
    }
}

void bricks(Art& a, uint32_t stone, uint32_t mortar, uint32_t lit) {
    // Mortar covers everything first; each 15 x 5 brick in its 16 x 6 cell then leaves joints one
    // unit wide.
    a.rect(0, 0, a.w(), a.h(), mortar);
    // Odd rows start at -8 for the half-brick shift. A height of 48 gives 8 rows, an even number,
    // so the bond continues when the picture is stacked.
    for (int row = 0; row * 6 < a.h(); ++row)
        for (double x = (row % 2) * -8.0; x < a.w(); x += 16)
            a.rect(x + 0.5, row * 6 + 0.5, 15, 5, mix(stone, mortar, ((row * 5 + static_cast<int>(x)) % 7) / 20.0));
    // Arched windows, lit from inside.
    for (double x = 16; x < a.w(); x += 32) {
        a.rect(x - 5, a.h() * 0.35, 10, a.h() * 0.4, 0xFF201008);
        a.disc(x, a.h() * 0.35, 5, 0xFF201008);
        // The lit shape is 2 units narrower on each side than the dark one, which remains visible
        // as a frame.
        a.rect(x - 3, a.h() * 0.38, 6, a.h() * 0.34, lit);
        a.disc(x, a.h() * 0.38, 3, lit);
    }
}

void battlements(Art& a, uint32_t stone, uint32_t shade) {
    a.rect(0, 24, a.w(), a.h() - 24, stone);
    // Merlons 9 wide with gaps of 7 make a period of 16, which divides the 192 units of "bg38", so
    // the seam doesn't show.
    for (double x = 0; x < a.w(); x += 16) a.rect(x, 14, 9, 10, stone);
    a.rect(0, 24, a.w(), 2, shade);
    for (double y = 30; y < a.h(); y += 6) a.rect(0, y, a.w(), 0.6, shade);
    // A tower with a pennant once per picture.
    a.rect(86, 0, 20, 26, stone);
    // The tip lies 8 units above the picture, so only the lower part of the roof appears.
    a.peak(96, -8, 26, 6, shade);
    a.rect(96, 0, 1, 8, 0xFF202020);
    a.rect(97, 0, 7, 4, 0xFFC02828);
}

void houses(Art& a, double base, uint32_t wall, uint32_t roof, uint32_t light) {
    for (double x = 8; x < a.w(); x += 48) {
        // Varies the half width by position: x = 8, 56, 104 and 152 give 18, 22, 16 and 20, hence
        // houses 32 to 44 wide at a spacing of 48.
        double hw = 14 + std::fmod(x, 20) / 2;
        a.rect(x, base - 22, hw * 2, 22, wall);
        // The roof is wider than the wall for its eaves and ends one unit below the wall's top, so
        // no gap opens between them.
        a.peak(x + hw, base - 22 - hw * 0.8, hw * 2.6, base - 21, roof);
        a.rect(x + hw - 3, base - 14, 6, 8, light);
    }
}

void stalactites(Art& a, uint32_t rock, int count) {
    const double step = static_cast<double>(a.w()) / count;
    a.rect(0, 0, a.w(), 6, rock);
    for (int i = 0; i < count; ++i) {
        // Lengths cycle through 0.35, 0.85 and 0.6 of the height: 21, 51 and 36 units for the
        // 60-unit "bg07".
        double x = step * (i + 0.5), len = a.h() * (0.35 + 0.5 * ((i * 5) % 3) / 2.0);
        // Stacked strips half a unit high narrow evenly from 0.7 of the step at the ceiling to a
        // point.
        for (double dy = 0; dy < len; dy += 0.5) a.rect(x - step * 0.35 * (1 - dy / len), 6 + dy, step * 0.7 * (1 - dy / len), 0.5, rock);
    }
}

void columns(Art& a, uint32_t stone, uint32_t shade) {
    for (double x = 20; x < a.w(); x += 64) {
        // The columns at x = 20 and 84 stand tall and the one at 148 is broken off lower: tops of
        // 22, 22 and 49.5 in a 110-unit picture.
        double top = a.h() * (x < 100 ? 0.2 : 0.45);
        a.rect(x, top, 12, a.h() - top, stone);
        a.rect(x + 9, top, 3, a.h() - top, shade);
        a.rect(x - 3, top, 18, 4, stone);
        a.rect(x + 30, a.h() - 10, 20, 10, shade);  // a fallen block
    }
    // Drawn last, so the floor covers the feet of the columns and blocks.
    a.rect(0, a.h() - 6, a.w(), 6, shade);
}

void deadTrees(Art& a, uint32_t wood, int count) {
    const double step = static_cast<double>(a.w()) / count;
    for (int i = 0; i < count; ++i) {
        // Tops cycle through 0.15, 0.35 and 0.55 of the height: 18, 42 and 66 for 120 units.
        double x = step * (i + 0.5), top = a.h() * (0.15 + 0.2 * (i % 3));
        a.rect(x - 2, top, 4, a.h() - top, wood);
        for (int b = 0; b < 3; ++b) {
            // Branches alternate sides up the trunk, and adding i mirrors the pattern from one
            // tree to the next.
            double y = top + (a.h() - top) * (0.15 + 0.2 * b), dir = (b + i) % 2 ? 1 : -1;
            // The half-unit steps are smaller than the 1.5-unit squares, so the branch has no
            // holes.
            for (double t = 0; t < 12; t += 0.5) a.rect(x + dir * t, y - t * 0.7, 1.5, 1.5, wood);
        }
    }
}

void volcano(Art& a, uint32_t rock, uint32_t lava) {
    // The cones stand 96 units apart, half of the 192-unit width, so they stay evenly spaced when
    // tiled. Another width needs other centres.
    for (double x : {48.0, 144.0}) {
        a.peak(x, 20, 150, a.h(), rock);
        a.rect(x - 8, 20, 16, 3, lava);
        // The stream swings 5 units to either side and its mix weight grows from 0 to about 0.8 on
        // the way down.
        for (double t = 0; t < a.h() - 24; t += 0.5)
            a.rect(x - 1 + 5 * std::sin(t / 9), 22 + t, 2, 0.5, mix(lava, rock, t / a.h()));
    }
}

// Glows behind the jagged rocks of a volcanic foreground.
void lavaRocks(Art& a, uint32_t rock, uint32_t lava) {
    // At a height of 120 and waves within -1 to 1, this edge stays between 53 and 79. The lava
    // band, which starts no higher than 94, therefore always has rock behind it.
    a.below([&](double x) { return a.h() * 0.55 + 8 * a.wave(x, 3) + 5 * a.wave(x, 7, 0.2); }, rock);
    a.column([&](double x) { return a.h() * 0.8 + 2 * a.wave(x, 5); },
             [&](double x) { return a.h() * 0.8 + 3 + 2 * a.wave(x, 5); }, lava);
    a.speckle(a.h() * 0.6, a.h(), a.w() / 5, 1.5, mix(rock, lava, 0.5), 15);
}

// A far layer that also holds the sky above its own shapes, starting from the type's colour.
void skyBand(Art& a, uint32_t sky, double to, uint32_t haze) { a.gradient(0, to, 0xFF000000 | sky, haze); }

// ---- the layer pictures ----------------------------------------------------------------------

struct LayerArt {
    // Becomes the file name, so it must be unique across both tables: writeBytes refuses a second
    // write to one path.
    const char* name;
    // Logical size before zoom; the saved picture is larger at zoom 2.
    int w, h;
    std::function<void(Art&)> draw;
};

// Each row is saved to its own file, so the order of rows doesn't affect the pictures. In a name
// the first digit is the layer and the rest the number: "bg010" is layer 0, number 10, and "bg113"
// is layer 1, number 13.
std::vector<LayerArt> layers() {
    return {
        // Type 0 (day) and 1 (autumn): two 24 px bands, 192 px hills in front, 64 px mountains.
        {"bg00", 24, 40, [](Art& a) { ground(a, 0, 0xFF4CAF50, 0xFF8D6E3F, 0xFF6D4C2F, 0); }},
        {"bg10", 24, 40, [](Art& a) {
             // The backdrop must come before the tree, which stands on the picture's bottom edge
             // at y = 40.
             a.gradient(0, 40, 0xFF5FB85F, 0xFF3E8E41);
             roundTrees(a, 40, 34, 1, 0xFF2E7D32, 0xFF5D4037);
         }},
        {"bg20", 192, 60, [](Art& a) { hills(a, 1, 7, 2, 0xFF66BB6A, 0xFF81C784, 20); }},
        {"bg30", 64, 90, [](Art& a) { mountains(a, 18, 70, 2, 0xFF7E9CC0, 0xFFF4F8FF); }},
        {"bg01", 24, 40, [](Art& a) { ground(a, 0, 0xFFD4892A, 0xFF7A5230, 0xFF5A3A20, 1); }},
        {"bg11", 24, 40, [](Art& a) {
             a.gradient(0, 40, 0xFFE0A040, 0xFFB86A28);
             roundTrees(a, 40, 34, 1, 0xFFC0471C, 0xFF5D4037);
         }},
        {"bg21", 192, 60, [](Art& a) { hills(a, 1, 7, 2, 0xFFC8953A, 0xFFDDB060, 21); }},
        {"bg31", 64, 90, [](Art& a) { mountains(a, 18, 70, 2, 0xFF8A74B0, 0xFFF0E8FF); }},
        // Type 3 (seaside): far sea with sky, islands, near sea, sand.
        {"bg02", 64, 40, [](Art& a) {
             a.rect(0, 0, 64, 40, 0xFFF0D890);
             a.speckle(2, 38, 24, 1, 0xFFC8A860, 3);
         }},
        {"bg12", 192, 40, [](Art& a) { waves(a, 0, 0xFF1565C0, 0xFF42A5F5, 4); }},
        {"bg22", 192, 50, [](Art& a) {
             // The hills begin at y = 24 and nothing is painted above but the tree crowns, which
             // reach up to y = 10.
             hills(a, 24, 10, 1, 0xFF2E8B57, 0xFF3CB371, 22);
             roundTrees(a, 30, 20, 3, 0xFF1E6B3E, 0xFF5D4037);
         }},
        {"bg32", 192, 100, [](Art& a) {
             // The sky ends at y = 70, exactly where the sea begins, so no transparent row is left
             // between them.
             skyBand(a, 0x28C7F7, 70, 0xFFB8ECFF);
             waves(a, 70, 0xFF1E88E5, 0xFF64B5F6, 6);
         }},
        // Type 4 (green valley).
        {"bg03", 64, 40, [](Art& a) { ground(a, 4, 0xFF43A047, 0xFF795548, 0xFF5D4037, 4); }},
        {"bg13", 192, 50, [](Art& a) {
             // The tallest trees reach y = 4, two units above this backing, and give it an uneven
             // upper edge.
             a.rect(0, 6, 192, 44, 0xFF2E7D32);
             pineTrees(a, 50, 46, 8, 0xFF1B5E20, 0xFF4E342E);
         }},
        {"bg23", 192, 60, [](Art& a) { hills(a, 8, 16, 2, 0xFF7CB342, 0xFF9CCC65, 23); }},
        {"bg33", 192, 100, [](Art& a) {
             skyBand(a, 0x31C7F7, 100, 0xFFD0F4FF);
             mountains(a, 30, 88, 4, 0xFF90A4AE, 0xFFFFFFFF);
         }},
        // Type 5 (night): dark rock ground under a starry range.
        {"bg04", 64, 40, [](Art& a) { ground(a, 0, 0xFF37474F, 0xFF263238, 0xFF455A64, 5); }},
        {"bg34", 192, 110, [](Art& a) {
             skyBand(a, 0x000000, 110, 0xFF1A1A3A);
             // Stars come after the sky and before the range, so the mountains hide those behind
             // them.
             a.speckle(2, 60, 40, 1, 0xFFFFFFE0, 34);
             mountains(a, 55, 100, 3, 0xFF20203A, 0xFF50506A);
         }},
        // Type 6 (snow).
        {"bg05", 64, 40, [](Art& a) {
             a.below([&](double x) { return 4 + 3 * (1 + a.wave(x, 1)); }, 0xFFF8FBFF);
             a.speckle(12, 40, 18, 1, 0xFFCFE0F0, 6);
         }},
        {"bg15", 192, 40, [](Art& a) {
             a.rect(0, 0, 192, 40, 0xFFE8F4F8);
             pineTrees(a, 40, 36, 8, 0xFF2F5D50, 0xFF4E342E);
             // Added after the trees so that the snow also lies on them.
             a.speckle(0, 36, 40, 1, 0xFFFFFFFF, 15);
         }},
        {"bg25", 192, 100, [](Art& a) {
             skyBand(a, 0xBDFFFF, 100, 0xFFF4FFFF);
             mountains(a, 26, 90, 3, 0xFFB0C8D8, 0xFFFFFFFF);
         }},
        // Type 7 (river valley, filled sky).
        {"bg06", 64, 40, [](Art& a) { ground(a, 8, 0xFF689F38, 0xFF8D6E63, 0xFFA1887F, 7); }},
        {"bg16", 192, 50, [](Art& a) { roundTrees(a, 50, 44, 6, 0xFF388E3C, 0xFF5D4037); }},
        {"bg26", 192, 70, [](Art& a) { hills(a, 10, 20, 2, 0xFF4E8F5A, 0xFF6FAF7A, 26); }},
        {"bg35", 192, 100, [](Art& a) { mountains(a, 20, 90, 3, 0xFF5C7A99, 0xFFE8F0FF); }},
        // Type 8 (cave): rock pillars and hanging roots around a mid-screen band.
        {"bg07", 64, 60, [](Art& a) { stalactites(a, 0xFF3A3A20, 3); }},
        {"bg17", 192, 120, [](Art& a) {
             // The longest stalactites end at y = 108, past the ground's edge at 80 to 100. The
             // ground is drawn second and covers their tips, which makes them pillars.
             stalactites(a, 0xFF24240F, 5);
             a.below([&](double x) { return 90 + 10 * a.wave(x, 3); }, 0xFF2C2C14);
         }},
        // Type 9 (blossom).
        {"bg08", 64, 40, [](Art& a) { ground(a, 6, 0xFFF48FB1, 0xFF8D6E63, 0xFFF8BBD0, 8); }},
        {"bg18", 192, 50, [](Art& a) { roundTrees(a, 50, 46, 5, 0xFFF06292, 0xFF5D4037); }},
        {"bg28", 192, 60, [](Art& a) { hills(a, 10, 16, 2, 0xFFB06A9A, 0xFFC98AB5, 28); }},
        {"bg37", 192, 90, [](Art& a) { mountains(a, 16, 80, 3, 0xFFB48AA8, 0xFFFFF0F6); }},
        // Type 10 (castle): one brick course stacked three times, battlements on top.
        {"bg09", 64, 48, [](Art& a) { bricks(a, 0xFF6B6B78, 0xFF3A3A44, 0xFFFFD060); }},
        {"bg38", 192, 60, [](Art& a) { battlements(a, 0xFF5E5E6A, 0xFF3A3A44); }},
        // Types 11 and 12 (sea): waves at the bottom, a shore or a pier in front.
        {"bg010", 192, 50, [](Art& a) {
             a.below([&](double x) { return 22 + 6 * a.wave(x, 2) + 3 * a.wave(x, 5, 0.3); }, 0xFFE8D088);
             a.speckle(30, 50, 30, 1.5, 0xFF9E8A60, 10);
             for (double x : {40.0, 140.0}) {
                 a.disc(x, 24, 5, 0xFF7A7A7A);
                 a.disc(x + 6, 27, 3, 0xFF8A8A8A);
             }
         }},
        {"bg39", 192, 90, [](Art& a) { waves(a, 10, 0xFF0D47A1, 0xFF26A6C8, 5); }},
        {"bg011", 192, 60, [](Art& a) {
             a.rect(0, 20, 192, 6, 0xFF8D6E63);
             a.rect(0, 26, 192, 2, 0xFF5D4037);
             // The posts are drawn over the planks, and their spacing of 32 divides 192, so they
             // tile evenly.
             for (double x = 8; x < 192; x += 32) a.rect(x, 20, 5, 40, 0xFF6D4C41);
         }},
        // Type 13 (night forest).
        {"bg013", 192, 80, [](Art& a) {
             a.below([&](double x) { return 30 + 5 * a.wave(x, 2) + 3 * a.wave(x, 7); }, 0xFF1C2A1C);
             a.speckle(40, 80, 16, 1, 0xFFB0FF80, 13);  // fireflies
         }},
        {"bg113", 192, 120, [](Art& a) { deadTrees(a, 0xFF2A2A30, 5); }},
        // Type 14 (village).
        {"bg014", 64, 40, [](Art& a) { ground(a, 4, 0xFF7CB342, 0xFF6D4C41, 0xFF8D6E63, 14); }},
        {"bg114", 192, 60, [](Art& a) { houses(a, 60, 0xFFD7CCC8, 0xFFB23A2A, 0xFFFFE082); }},
        {"bg214", 192, 80, [](Art& a) { hills(a, 12, 24, 2, 0xFF3F6A8A, 0xFF5A86A6, 214); }},
        // Type 15 (volcano).
        {"bg015", 192, 120, [](Art& a) { lavaRocks(a, 0xFF3A1A12, 0xFFFF7A1A); }},
        {"bg115", 192, 120, [](Art& a) { volcano(a, 0xFF4A2418, 0xFFFF9A30); }},
        // Type 16 (ruins in the forest).
        {"bg016", 192, 110, [](Art& a) { columns(a, 0xFF9AA4AA, 0xFF6A747A); }},
        {"bg116", 192, 120, [](Art& a) { pineTrees(a, 120, 100, 7, 0xFF1F3A44, 0xFF2A2A2A); }},
        {"bg216", 192, 80, [](Art& a) { mountains(a, 10, 70, 3, 0xFF56788C, 0xFFC8D8E0); }},
    };
}

// ---- sun, moon and clouds ---------------------------------------------------------------------

void cloud(Art& a, uint32_t body, uint32_t shade) {
    // Sizes are fractions of the picture, so one drawing serves every cloud format.
    const double w = a.w(), h = a.h();
    // The shade discs go first and reach down to 0.94 of the height, the body only to 0.88, so a
    // thin shaded rim remains underneath.
    a.disc(w * 0.3, h * 0.62, h * 0.32, shade);
    a.disc(w * 0.7, h * 0.62, h * 0.32, shade);
    a.disc(w * 0.5, h * 0.45, h * 0.4, body);
    a.disc(w * 0.28, h * 0.58, h * 0.3, body);
    a.disc(w * 0.72, h * 0.58, h * 0.3, body);
    a.rect(w * 0.25, h * 0.6, w * 0.5, h * 0.28, body);
}

struct PieceArt {
    const char* name;
    int w, h;
    std::function<void(Art&)> draw;
};

std::vector<PieceArt> pieces() {
    return {
        {"sun0", 32, 32, [](Art& a) {
             for (int i = 0; i < 8; ++i) {
                 double t = i * kTau / 8;
                 // The ray dots reach inward to 10 units from the centre, one unit clear of the
                 // disc of radius 9.
                 a.disc(16 + 12 * std::cos(t), 16 + 12 * std::sin(t), 2, 0xC0FFE082);
             }
             a.disc(16, 16, 9, 0xFFFFD54F);
             a.disc(14, 14, 4, 0xFFFFF3C0);
         }},
        {"cl0", 48, 20, [](Art& a) { cloud(a, 0xF0FFFFFF, 0xD0E0E8F0); }},
        {"cl1", 48, 20, [](Art& a) { cloud(a, 0xB0505870, 0x90404860); }},
        {"cl2", 96, 40, [](Art& a) { cloud(a, 0xA0B0A8A8, 0x80908888); }},
        {"cloud0", 64, 28, [](Art& a) { cloud(a, 0xF0FFFFFF, 0xD0E0E8F0); }},
        {"cloud1", 48, 24, [](Art& a) { cloud(a, 0xF0FFFFFF, 0xD0E0E8F0); }},
        {"cloud2", 80, 30, [](Art& a) { cloud(a, 0xE8FFFFFF, 0xC8E0E8F0); }},
        {"may0", 192, 30, [](Art& a) {
             // Four puffs 48 units apart fill 192: the next one after x = 160 would be at 208,
             // which is 16 in the following tile.
             for (double x = 16; x < 192; x += 48) a.disc(x, 18, 10, 0xD0FFFFFF);
             a.rect(0, 18, 192, 8, 0xD0FFFFFF);
         }},
        {"may1", 192, 30, [](Art& a) {
             for (double x = 40; x < 192; x += 64) a.disc(x, 16, 12, 0xB0F0F8FF);
             a.rect(0, 16, 192, 10, 0xB0F0F8FF);
         }},
    };
}

// The moon's dark bite is cut out, not painted over.
void moon(AssetContext& ctx, int z) {
    // Works on pixels directly, because blending can't remove the bite once the disc is painted.
    AssetCanvas c(24 * z, 24 * z);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Maps the pixel's centre back to logical units, so the crescent has the same shape at
            // each zoom: pixel 0 is at 0.5 for zoom 1 and at 0.25 for zoom 2.
            double lx = (x + 0.5) / z, ly = (y + 0.5) / z;
            bool lit = (lx - 12) * (lx - 12) + (ly - 12) * (ly - 12) <= 81;
            // The bite is a circle of radius 8 around (16, 9), against the moon's radius 9 around
            // (12, 12). The moon's own centre is 5 units from the bite's, so it stays dark.
            bool bite = (lx - 16) * (lx - 16) + (ly - 9) * (ly - 9) <= 64;
            if (lit && !bite) c.blend(x, y, 0xFFF0F0DC);
        }
    ctx.saveImage(z, "bg/sun1", *c.texture());
}

AssetRegistrar backgrounds("backgrounds", [](AssetContext& ctx) {
    // Both tables are built once and reused for each zoom.
    const auto layerList = layers();
    const auto pieceList = pieces();
    for (int z : kZooms) {
        for (const auto& l : layerList) {
            // A new Art per picture keeps one drawing from leaking into the next.
            Art a(l.w, l.h, z);
            l.draw(a);
            // The result is not checked here: a failed save is recorded in the context, and the
            // other pictures are still made.
            ctx.saveImage(z, std::string("bg/") + l.name, *a.canvas().texture());
        }
        for (const auto& p : pieceList) {
            Art a(p.w, p.h, z);
            p.draw(a);
            ctx.saveImage(z, std::string("bg/") + p.name, *a.canvas().texture());
        }
        moon(ctx, z);
    }
});

}  // namespace
