// The icon atlases "/img/Big0" to "/img/Big4" and the matching icon table, written as the raw
// bytes of the record "kv_image" to "img/kv_image" (tests load it into the record store).
// Row i of the table places icon i: atlas, x, y, w, h in logical pixels of the atlas.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AssetGen.h"
#include "Digits.h"
#include "LogicalArt.h"

namespace {

using art::Art;
using art::kTau;
using art::mix;

constexpr int kZooms[] = {1, 2};
constexpr int kAtlases = 5;
constexpr int kAtlasSide = 512;  // logical
constexpr int kCell = 24;        // grid icons
constexpr int kPerRow = kAtlasSide / kCell;
constexpr int kGridAtlases = 3;  // atlases 0..2 hold the grid icons
constexpr int kIconCount = 1293;
// The clan window's stage icons lie past the table's end: per-id pictures ("Small" + id).
constexpr int kStageIconFirst = 1692, kLockedStageIcon = 1697;
constexpr int kSkillFirst = 1100, kSkillLast = 1199;  // large skill icons in atlas 4
constexpr int kSkillCell = 32;

struct Place {
    int atlas, x, y, w, h;
};

// Pictures of their own size in atlas 3: the empty cell frame, the star, the row markers, the
// title and exit arrows, the two lantern frames, the training dummy and its hit flash, the class
// icons and the single-picture NPCs.
struct Special {
    int id, w, h;
    std::function<void(Art&, double, double)> draw;  // at the top-left corner (logical)
};

constexpr int kStar = 628;  // the star of mounts and clan beasts, and the orange upgrade mark

uint32_t hue(int id) {
    static const uint32_t colours[] = {0xFFE57373, 0xFFFFB74D, 0xFFFFF176, 0xFF81C784, 0xFF4FC3F7,
                                       0xFF9575CD, 0xFFF06292, 0xFFA1887F, 0xFF90A4AE, 0xFF4DB6AC};
    return colours[(id * 7) % 10];
}

void arrowRight(Art& a, double x, double y, double w, double h, uint32_t c) {
    for (double dx = 0; dx < w; dx += 0.5) {
        double half = h / 2 * (1 - dx / w);
        a.rect(x + dx, y + h / 2 - half, 0.5, 2 * half, c);
    }
}

// A plate of colour c, w x h, with its id in white digits in the middle.
Special numbered(int id, int w, int h, uint32_t c) {
    return {id, w, h, [id, w, h, c](Art& a, double x, double y) {
                a.rect(x, y, w, h, mix(c, 0xFF000000, 0.5));
                a.rect(x + 1, y + 1, w - 2, h - 2, c);
                const int dx = (w - digits::width(id)) / 2, dy = (h - digits::kHeight) / 2;
                digits::draw(id, static_cast<int>(x) + dx, static_cast<int>(y) + dy,
                             [&](int px, int py) { a.rect(px, py, 1, 1, 0xFFFFFFFF); });
            }};
}

// The character painter's icons below the table's end, each showing its id: the duel, test and
// PK marks, the clan roles and the NPC focus arrow; then the game screen's buff icons.
std::vector<Special> numberedIcons() {
    std::vector<Special> out;
    for (int id : {1116, 1117, 1118, 1121, 1122, 1123, 1124, 1126, 1240, 1241})
        out.push_back(numbered(id, 18, 11, id == 1117 || id == 1118 || id == 1126 ? 0xFFC62828 : 0xFF6A1B9A));
    for (int id : {1214, 1215, 1216, 1217}) out.push_back(numbered(id, 18, 9, 0xFF2E7D32));
    out.push_back(numbered(988, 14, 9, 0xFFF9A825));
    // The buff icons of the game screen's info column.
    for (int id = 300; id < 310; ++id) out.push_back(numbered(id, 16, 16, 0xFF00897B));
    return out;
}

// The clan window's five stage cells: an open gate numbered 1 to 5, and the closed one.
std::vector<Special> stageIcons() {
    std::vector<Special> out;
    for (int j = 0; j < 5; ++j)
        out.push_back({kStageIconFirst + j, 22, 22, [j](Art& a, double x, double y) {
                           const uint32_t c = hue(j + 3);
                           a.disc(x + 11, y + 11, 10.5, mix(c, 0xFF000000, 0.5));
                           a.disc(x + 11, y + 11, 9, c);
                           a.rect(x + 7, y + 8, 8, 10, 0xFF263238);
                           digits::draw(j + 1, static_cast<int>(x) + 11 - digits::width(j + 1) / 2,
                                        static_cast<int>(y) + 10,
                                        [&](int px, int py) { a.rect(px, py, 1, 1, 0xFFFFFFFF); });
                       }});
    out.push_back({kLockedStageIcon, 22, 22, [](Art& a, double x, double y) {
                       a.disc(x + 11, y + 11, 10.5, 0xFF37474F);
                       a.disc(x + 11, y + 11, 9, 0xFF607D8B);
                       a.disc(x + 11, y + 9, 3.5, 0xFFCFD8DC);
                       a.disc(x + 11, y + 9, 2, 0xFF607D8B);
                       a.rect(x + 6.5, y + 10, 9, 7, 0xFFCFD8DC);
                       a.rect(x + 10.5, y + 12, 1, 3, 0xFF37474F);
                   }});
    return out;
}

// A class badge, 14 x 14: a ring in the class colour round a dark face with the class's glyph.
Special classBadge(int id, uint32_t c, std::function<void(Art&, double, double, uint32_t)> glyph) {
    return {id, 14, 14, [c, glyph](Art& a, double x, double y) {
                a.disc(x + 7, y + 7, 6.5, mix(c, 0xFF000000, 0.45));
                a.disc(x + 7, y + 7, 5.5, c);
                a.disc(x + 7, y + 7, 4.5, 0xFF263238);
                glyph(a, x, y, mix(c, 0xFFFFFFFF, 0.5));
            }};
}

// The class icons of the party and clan lists, classes 0 to 6.
std::vector<Special> classBadges() {
    return {
        classBadge(647, 0xFF9E9E9E, [](Art& a, double x, double y, uint32_t l) { a.disc(x + 7, y + 7, 1.5, l); }),
        // a sword
        classBadge(1182, 0xFFE53935, [](Art& a, double x, double y, uint32_t l) {
            for (double t = 0; t < 6; t += 0.5) a.rect(x + 4 + t, y + 9.5 - t, 1, 1, l);
            a.rect(x + 3.5, y + 8, 3, 1, l);
        }),
        // a throwing star
        classBadge(1181, 0xFFFB8C00, [](Art& a, double x, double y, uint32_t l) {
            a.rect(x + 6.5, y + 3.5, 1, 7, l);
            a.rect(x + 3.5, y + 6.5, 7, 1, l);
            a.disc(x + 7, y + 7, 1.2, l);
        }),
        // a blade
        classBadge(643, 0xFF1E88E5, [](Art& a, double x, double y, uint32_t l) {
            a.rect(x + 6.5, y + 3, 1.5, 6, l);
            a.rect(x + 5, y + 9, 4.5, 1, l);
            a.rect(x + 6.5, y + 10, 1.5, 1.5, l);
        }),
        // a bow
        classBadge(645, 0xFF43A047, [](Art& a, double x, double y, uint32_t l) {
            for (double t = -3.5; t <= 3.5; t += 0.5) a.rect(x + 5 + std::fabs(t) * 0.5, y + 7 + t, 1, 0.5, l);
            a.rect(x + 6.5, y + 3.5, 0.5, 7, l);
            a.rect(x + 5.5, y + 6.75, 4.5, 0.5, l);
        }),
        // a fan
        classBadge(676, 0xFF8E24AA, [](Art& a, double x, double y, uint32_t l) {
            for (int i = 0; i < 5; ++i) {
                const double t = kTau * (0.6 + i * 0.075);
                for (double r = 0; r < 4; r += 0.5) a.rect(x + 7 + r * std::cos(t), y + 9 + r * std::sin(t), 1, 1, l);
            }
        }),
        // a staff
        classBadge(1119, 0xFFFDD835, [](Art& a, double x, double y, uint32_t l) {
            a.rect(x + 6.5, y + 5, 1, 6.5, l);
            a.disc(x + 7, y + 4.5, 1.5, l);
        }),
    };
}

// The zone board of NPC template 13: a wooden plate on a post, the zone number written on the
// plate's middle.
Special zoneBoard() {
    return {1060, 24, 34, [](Art& a, double x, double y) {
                a.rect(x + 10, y + 20, 4, 14, 0xFF5D4037);
                a.rect(x + 8, y + 32, 8, 2, 0xFF3E2723);
                a.rect(x + 1, y + 3, 22, 19, 0xFF4E342E);
                a.rect(x + 2, y + 4, 20, 17, 0xFFA1887F);
                a.rect(x + 4, y + 6, 16, 13, 0xFFD7CCC8);
                a.rect(x + 3, y + 1, 2, 3, 0xFF4E342E);
                a.rect(x + 19, y + 1, 2, 3, 0xFF4E342E);
            }};
}

// NPC template 27: a stone guardian on a plinth.
Special stoneGuardian() {
    return {1224, 22, 34, [](Art& a, double x, double y) {
                a.rect(x + 1, y + 28, 20, 6, 0xFF616161);
                a.rect(x + 2, y + 29, 18, 4, 0xFF9E9E9E);
                a.rect(x + 5, y + 12, 12, 16, 0xFF78909C);
                a.rect(x + 6, y + 13, 10, 14, 0xFFB0BEC5);
                a.disc(x + 11, y + 7.5, 5.5, 0xFF78909C);
                a.disc(x + 11, y + 7.5, 4.5, 0xFFB0BEC5);
                a.rect(x + 8.5, y + 6.5, 1.5, 1.5, 0xFF37474F);
                a.rect(x + 12, y + 6.5, 1.5, 1.5, 0xFF37474F);
                a.rect(x + 3, y + 14, 3, 9, 0xFF90A4AE);
                a.rect(x + 16, y + 14, 3, 9, 0xFF90A4AE);
            }};
}

// The body paint's icons: the grave, the own invisible character's marker in its two blinks,
// and the rider images that the built-in rider tables give the stand-in parts: heads 33 (male)
// and 436 (female), bodies 9 and 133 sitting and 13 and 137 leaning in a jump, legs 26 and 123
// (only their height places the body).
std::vector<Special> riderIcons() {
    std::vector<Special> out;
    out.push_back({1040, 16, 20, [](Art& a, double x, double y) {
                       a.disc(x + 8, y + 7, 7, 0xFF9E9E9E);
                       a.rect(x + 1, y + 7, 14, 12, 0xFF9E9E9E);
                       a.rect(x, y + 18, 16, 2, 0xFF5D4037);
                       a.rect(x + 7, y + 4, 2, 9, 0xFF616161);
                       a.rect(x + 4, y + 6, 8, 2, 0xFF616161);
                   }});
    for (int id : {1195, 1196})
        out.push_back({id, 14, 10, [id](Art& a, double x, double y) {
                           a.disc(x + 7, y + 5, 5, id == 1196 ? 0xFFFFFFFF : 0xC0B3E5FC);
                           a.disc(x + 7, y + 5, 2, 0xFF1565C0);
                       }});
    for (auto [id, hair] : {std::pair{33, 0xFF4E342E}, std::pair{436, 0xFFD84315}})
        out.push_back({id, 14, 14, [hair = hair](Art& a, double x, double y) {
                           a.disc(x + 7, y + 8, 6, 0xFFFFCC80);
                           a.rect(x + 1, y + 1, 12, 5, hair);
                           a.rect(x + 9, y + 7, 2, 2, 0xFF000000);  // the eye, facing right
                       }});
    for (auto [id, shirt, lean] : {std::tuple{9, 0xFF1E88E5, 0}, std::tuple{133, 0xFFD81B60, 0},
                                   std::tuple{13, 0xFF1E88E5, 2}, std::tuple{137, 0xFFD81B60, 2}})
        out.push_back({id, 16, 14, [shirt = shirt, lean = lean](Art& a, double x, double y) {
                           a.rect(x + 4 + lean, y, 8, 9, shirt);       // the chest
                           a.rect(x + 10 + lean, y + 2, 5, 2, shirt);  // an arm holding the reins
                           a.rect(x + 2, y + 9, 12, 3, 0xFF37474F);     // the thighs, astride
                           a.rect(x + 2, y + 12, 3, 2, 0xFF3E2723);
                       }});
    for (int id : {26, 123}) out.push_back({id, 10, 14, [](Art& a, double x, double y) { a.rect(x + 3, y, 4, 14, 0x00000000); }});
    return out;
}

void puff(Art& a, double x, double y, double r, uint32_t c) {
    a.disc(x + 8, y + 16 - r, r, c);
    a.disc(x + 8 - r / 2, y + 16 - r * 1.5, r / 2, c);
}

void rope(Art& a, double x, double y, int turn) {
    for (int i = 0; i < 16; ++i) {
        const double t = i * kTau / 16;
        const uint32_t c = (i + turn) % 2 ? 0xFFA1887F : 0xFFD7CCC8;
        a.rect(x + 10 + 9 * std::cos(t) - 1, y + 6 + 5 * std::sin(t) - 1, 2, 2, c);
    }
}

void gust(Art& a, double x, double y, int turn) {
    for (int l = 0; l < 3; ++l)
        for (double t = 0; t < 14; t += 0.5) {
            const double dx = std::fmod(t + turn * 4 + l * 5, 18);
            a.rect(x + 1 + dx, y + 2 + l * 4 + std::sin(t / 2) * 1.5, 1, 1, 0xD0E0F7FA);
        }
}

void flame(Art& a, double x, double y, int turn) {
    const double top = 2 + turn;
    a.disc(x + 5, y + 10, 4, 0xFFFF7043);
    for (double t = top; t < 10; t += 0.5) a.rect(x + 5 - (t - top) / 3, y + t, 2 * (t - top) / 3 + 0.5, 0.5, 0xFFFF7043);
    a.disc(x + 5, y + 11, 2, 0xFFFFE082);
}

// The upgrade marks of the item information, 8 x 8 each: a diamond per two levels in the band's
// colour (its blink picture lighter), the small dot of an odd level, and the grey ring of an
// item without upgrade. The orange band's mark is the star (kStar), which the mount and clan
// panels also show.
std::vector<Special> upgradeMarks() {
    const auto diamond = [](uint32_t c) {
        return [c](Art& a, double x, double y) {
            for (double t = 0; t < 4; t += 0.5) {
                a.rect(x + 4 - t, y + t, 2 * t, 0.5, mix(c, 0xFF000000, 0.35));
                a.rect(x + 4 - t, y + 7.5 - t, 2 * t, 0.5, mix(c, 0xFF000000, 0.35));
            }
            for (double t = 0.5; t < 3.5; t += 0.5) {
                a.rect(x + 4 - t, y + 0.5 + t, 2 * t, 0.5, c);
                a.rect(x + 4 - t, y + 7 - t, 2 * t, 0.5, c);
            }
            a.rect(x + 3, y + 2.5, 1, 1, mix(c, 0xFFFFFFFF, 0.6));
        };
    };
    const auto dot = [](uint32_t c) {
        return [c](Art& a, double x, double y) {
            a.disc(x + 4, y + 4, 2.5, mix(c, 0xFF000000, 0.35));
            a.disc(x + 4, y + 4, 1.8, c);
        };
    };
    // Blue, green, orange, purple and red; the blinking bands have a lighter second picture.
    const uint32_t bands[] = {0xFF2979FF, 0xFF00C853, 0xFFFF9100, 0xFFD500F9, 0xFFFF1744};
    std::vector<Special> out;
    out.push_back({625, 8, 8, diamond(bands[0])});
    out.push_back({626, 8, 8, diamond(bands[1])});
    for (int b = 2; b < 5; ++b) {
        const int first = 627 + 2 * (b - 2);
        out.push_back({first, 8, 8, diamond(mix(bands[b], 0xFFFFFFFF, 0.5))});
        if (first + 1 != kStar) out.push_back({first + 1, 8, 8, diamond(bands[b])});
    }
    out.push_back({633, 8, 8, [](Art& a, double x, double y) {
                       a.disc(x + 4, y + 4, 3.5, 0xFF9E9E9E);
                       a.disc(x + 4, y + 4, 2.5, 0xFF424242);
                   }});
    out.push_back({635, 8, 8, dot(bands[0])});
    out.push_back({636, 8, 8, dot(bands[1])});
    for (int b = 2; b < 5; ++b) {
        const int first = 637 + 2 * (b - 2);
        out.push_back({first, 8, 8, dot(mix(bands[b], 0xFFFFFFFF, 0.5))});
        out.push_back({first + 1, 8, 8, dot(bands[b])});
    }
    return out;
}

std::vector<Special> specials() {
    std::vector<Special> list = {
        {154, 22, 22, [](Art& a, double x, double y) {
             a.rect(x, y, 22, 22, 0xFF7A4A1A);
             a.rect(x + 1, y + 1, 20, 20, 0xFF2A1A0A);
             a.rect(x + 2, y + 2, 18, 18, 0xFF3A2A16);
         }},
        {kStar, 14, 14, [](Art& a, double x, double y) {
             for (int i = 0; i < 5; ++i) {
                 double t = -kTau / 4 + i * kTau / 5;
                 for (double r = 0; r < 7; r += 0.5)
                     a.rect(x + 7 + r * std::cos(t) - 0.75, y + 7.5 + r * std::sin(t) - 0.75, 1.5 + (7 - r) / 3,
                            1.5 + (7 - r) / 3, 0xFFFFD54F);
             }
             a.disc(x + 7, y + 7.5, 3, 0xFFFFD54F);
         }},
        {941, 8, 8, [](Art& a, double x, double y) { arrowRight(a, x, y, 8, 8, 0xFFFFFFFF); }},
        {942, 8, 8, [](Art& a, double x, double y) { arrowRight(a, x, y, 8, 8, 0xFFFFC107); }},
        {989, 12, 10, [](Art& a, double x, double y) {
             arrowRight(a, x + 2, y, 10, 10, 0xFFFFE082);
             a.rect(x, y + 4, 3, 2, 0xFFFFE082);
         }},
        {992, 12, 12, [](Art& a, double x, double y) {
             a.disc(x + 6, y + 6, 5, 0xFF4FC3F7);
             a.rect(x + 5, y + 2, 2, 6, 0xFFFFFFFF);
             a.rect(x + 5, y + 9, 2, 1.5, 0xFFFFFFFF);
         }},
        {1213, 16, 12, [](Art& a, double x, double y) {
             a.rect(x, y + 4, 8, 4, 0xFF66BB6A);
             arrowRight(a, x + 7, y, 9, 12, 0xFF66BB6A);
         }},
        {1291, 12, 16, [](Art& a, double x, double y) {
             a.rect(x + 4, y, 4, 2, 0xFF5D4037);
             a.disc(x + 6, y + 8, 5, 0xFFB0401C);
             a.rect(x + 4, y + 13, 4, 2, 0xFF5D4037);
         }},
        {1292, 12, 16, [](Art& a, double x, double y) {
             a.rect(x + 4, y, 4, 2, 0xFF5D4037);
             a.disc(x + 6, y + 8, 5, 0xFFFF7043);
             a.disc(x + 6, y + 8, 3, 0xFFFFE082);
             a.rect(x + 4, y + 13, 4, 2, 0xFF5D4037);
         }},
        // The puffs over a corpse of templates 98 and 99 fading away, large to small.
        {457, 16, 16, [](Art& a, double x, double y) { puff(a, x, y, 7, 0xE0E0E0E0); }},
        {458, 16, 16, [](Art& a, double x, double y) { puff(a, x, y, 5, 0xC0D0D0D0); }},
        {459, 16, 16, [](Art& a, double x, double y) { puff(a, x, y, 3, 0xA0C0C0C0); }},
        // A monster that cannot act: a grey bar across a red ring.
        {494, 14, 14, [](Art& a, double x, double y) {
             a.disc(x + 7, y + 7, 6, 0xFFD32F2F);
             a.disc(x + 7, y + 7, 4, 0xFF4A1010);
             a.rect(x + 2, y + 6, 10, 2, 0xFFBDBDBD);
         }},
        // A held monster: a rope ring in two turns.
        {1082, 20, 12, [](Art& a, double x, double y) { rope(a, x, y, 0); }},
        {1084, 20, 12, [](Art& a, double x, double y) { rope(a, x, y, 1); }},
        // Wind around a monster, in three turns.
        {998, 20, 14, [](Art& a, double x, double y) { gust(a, x, y, 0); }},
        {999, 20, 14, [](Art& a, double x, double y) { gust(a, x, y, 1); }},
        {1000, 20, 14, [](Art& a, double x, double y) { gust(a, x, y, 2); }},
        // A small flame at four heights.
        {1013, 10, 14, [](Art& a, double x, double y) { flame(a, x, y, 0); }},
        {1014, 10, 14, [](Art& a, double x, double y) { flame(a, x, y, 1); }},
        {1015, 10, 14, [](Art& a, double x, double y) { flame(a, x, y, 2); }},
        {1016, 10, 14, [](Art& a, double x, double y) { flame(a, x, y, 3); }},
        // A frozen monster's ice block, standing on its bottom edge.
        {290, 28, 24, [](Art& a, double x, double y) {
             a.rect(x, y + 2, 28, 22, 0x9080D8F8);
             a.rect(x + 2, y + 4, 24, 18, 0x70B3E5FC);
             for (double t = 0; t < 8; t += 0.5) a.rect(x + 4 + t, y + 6 + t, 1, 1, 0xE0FFFFFF);
             a.rect(x, y + 2, 28, 1, 0xFFE1F5FE);
         }},
        // The training dummy: a straw head and arms on a post, standing on its bottom edge.
        {1180, 20, 30, [](Art& a, double x, double y) {
             a.rect(x + 9, y + 8, 2, 22, 0xFF6D4C41);
             a.rect(x + 1, y + 12, 18, 2, 0xFF8D6E63);
             a.rect(x + 5, y + 10, 10, 12, 0xFFD7B56D);
             a.disc(x + 10, y + 5, 4.5, 0xFFE6C77E);
             a.rect(x + 8, y + 4, 1, 1, 0xFF3E2723);
             a.rect(x + 11, y + 4, 1, 1, 0xFF3E2723);
             a.rect(x + 6, y + 28, 8, 2, 0xFF4E342E);
         }},
        // The flash over a dummy that was hit, over its body when drawn at the same point.
        {288, 24, 30, [](Art& a, double x, double y) {
             for (int i = 0; i < 8; ++i) {
                 double t = i * kTau / 8;
                 for (double r = 2; r < 10; r += 0.5)
                     a.rect(x + 12 + r * std::cos(t) - 1, y + 16 + r * std::sin(t) - 1, 2, 2, 0xE0FF7043);
             }
             a.disc(x + 12, y + 16, 4, 0xF0FFE082);
         }},
    };
    for (const auto& m : upgradeMarks()) list.push_back(m);
    for (const auto& n : numberedIcons()) list.push_back(n);
    for (const auto& b : classBadges()) list.push_back(b);
    list.push_back(zoneBoard());
    list.push_back(stoneGuardian());
    for (const auto& r : riderIcons()) list.push_back(r);
    return list;
}

// An item or skill pictogram inside a cell of side s at (x, y), chosen by the id.
void pictogram(Art& a, int id, double x, double y, double s) {
    const uint32_t c = hue(id), dark = mix(c, 0xFF000000, 0.55), light = mix(c, 0xFFFFFFFF, 0.45);
    const double k = s / 24.0;
    a.rect(x + 1 * k, y + 1 * k, 22 * k, 22 * k, mix(dark, 0xFF000000, 0.5));
    a.rect(x + 2 * k, y + 2 * k, 20 * k, 20 * k, mix(dark, 0xFF202020, 0.5));
    auto R = [&](double px, double py, double w, double h, uint32_t col) { a.rect(x + px * k, y + py * k, w * k, h * k, col); };
    auto D = [&](double px, double py, double r, uint32_t col) { a.disc(x + px * k, y + py * k, r * k, col); };
    switch (id % 8) {
        case 0:  // sword
            for (double t = 0; t < 13; t += 0.5) R(6 + t, 17 - t, 2, 2, light);
            R(5, 15, 6, 2, dark);
            R(4, 18, 3, 3, c);
            break;
        case 1:  // potion
            R(10, 4, 4, 4, 0xFFD7CCC8);
            D(12, 14, 6, c);
            D(10, 12, 2, light);
            break;
        case 2:  // shield
            R(6, 5, 12, 8, c);
            for (double t = 0; t < 7; t += 0.5) R(6 + t * 0.85, 13 + t, 12 - t * 1.7, 0.5, c);
            R(11, 6, 2, 12, light);
            break;
        case 3:  // gem
            for (double t = 0; t < 6; t += 0.5) R(12 - t, 5 + t, 2 * t, 0.5, light);
            for (double t = 0; t < 9; t += 0.5) R(6 + t * 0.66, 11 + t, 12 - t * 1.33, 0.5, c);
            break;
        case 4:  // scroll
            R(6, 6, 12, 12, 0xFFF5E6C8);
            R(5, 5, 14, 2, c);
            R(5, 17, 14, 2, c);
            for (int l = 0; l < 3; ++l) R(8, 9 + 3 * l, 8, 1, dark);
            break;
        case 5:  // ring
            D(12, 13, 6, c);
            D(12, 13, 4, mix(dark, 0xFF202020, 0.5));
            D(12, 6, 2.5, light);
            break;
        case 6:  // boots
            R(7, 5, 6, 11, c);
            R(7, 15, 11, 4, c);
            R(7, 12, 6, 1.5, light);
            break;
        default:  // burst of a skill
            for (int i = 0; i < 8; ++i) {
                double t = i * kTau / 8;
                for (double r = 2; r < 9; r += 0.5) R(12 + r * std::cos(t) - 0.75, 12 + r * std::sin(t) - 0.75, 1.5, 1.5, light);
            }
            D(12, 12, 4, c);
            break;
    }
}

// Pictures past the table's end, written per id ("x<z>/Small<id>", where the icon loader looks
// for an id the table does not place): the card grid's card back.
std::vector<Special> perIdIcons() {
    return {{1414, 18, 20, [](Art& a, double x, double y) {
                 a.rect(x, y, 18, 20, 0xFF5D1A00);
                 a.rect(x + 1, y + 1, 16, 18, 0xFFB03A10);
                 a.rect(x + 3, y + 3, 12, 14, 0xFF7A2400);
                 for (double t = 0; t < 5; t += 0.5) {
                     a.rect(x + 9 - t, y + 5 + t, 2 * t + 0.5, 0.5, 0xFFFFD54F);
                     a.rect(x + 9 - t, y + 15 - t, 2 * t + 0.5, 0.5, 0xFFFFD54F);
                 }
             }}};
}

std::map<int, Place> layout() {
    std::map<int, Place> places;
    int grid = 0;
    for (int id = 0; id < kIconCount; ++id) {
        if (id >= kSkillFirst && id <= kSkillLast) {
            int i = id - kSkillFirst, per = kAtlasSide / kSkillCell;
            places[id] = {4, (i % per) * kSkillCell, (i / per) * kSkillCell, kSkillCell, kSkillCell};
            continue;
        }
        int atlas = grid / (kPerRow * kPerRow), i = grid % (kPerRow * kPerRow);
        places[id] = {atlas, (i % kPerRow) * kCell, (i / kPerRow) * kCell, kCell, kCell};
        ++grid;
    }
    // Atlas 3 holds the special pictures in rows, left to right.
    int sx = 0, sy = 0, rowHeight = 0;
    for (const auto& sp : specials()) {
        if (sx + sp.w > kAtlasSide) {
            sx = 0;
            sy += rowHeight + 2;
            rowHeight = 0;
        }
        if (sy + sp.h > kAtlasSide) throw std::runtime_error("icons: atlas 3 is full");
        places[sp.id] = {3, sx, sy, sp.w, sp.h};
        sx += sp.w + 2;
        rowHeight = std::max(rowHeight, sp.h);
    }
    return places;
}

std::vector<uint8_t> tableBytes(const std::map<int, Place>& places) {
    std::vector<uint8_t> out;
    auto s16 = [&](int v) {
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        out.push_back(static_cast<uint8_t>(v & 0xFF));
    };
    s16(kIconCount);
    for (int id = 0; id < kIconCount; ++id) {
        const Place& p = places.at(id);
        out.push_back(static_cast<uint8_t>(p.atlas));
        s16(p.x);
        s16(p.y);
        s16(p.w);
        s16(p.h);
    }
    return out;
}

AssetRegistrar icons("icons", [](AssetContext& ctx) {
    static_assert(kGridAtlases * kPerRow * kPerRow >= kIconCount, "grid atlases too small");
    const auto places = layout();
    const auto specialList = specials();
    for (int z : kZooms) {
        std::vector<Art> atlases;
        for (int i = 0; i < kAtlases; ++i) atlases.emplace_back(kAtlasSide, kAtlasSide, z);
        for (const auto& [id, p] : places)
            if (p.atlas != 3) pictogram(atlases[static_cast<size_t>(p.atlas)], id, p.x, p.y, p.w);
        for (const auto& sp : specialList) {
            const Place& p = places.at(sp.id);
            sp.draw(atlases[3], p.x, p.y);
        }
        for (int i = 0; i < kAtlases; ++i)
            ctx.saveImage(z, "img/Big" + std::to_string(i), *atlases[static_cast<size_t>(i)].canvas().texture());
        // Per-id pictures live one zoom folder deeper: the icon loader asks for "/x<z>/Small<id>".
        for (const auto& st : stageIcons()) {
            Art a(st.w, st.h, z);
            st.draw(a, 0, 0);
            ctx.saveImage(z, "x" + std::to_string(z) + "/Small" + std::to_string(st.id), *a.canvas().texture());
        }
    }
    for (int z : kZooms)
        for (const auto& sp : perIdIcons()) {
            Art picture(sp.w, sp.h, z);
            sp.draw(picture, 0, 0);
            ctx.saveImage(z, "x" + std::to_string(z) + "/Small" + std::to_string(sp.id), *picture.canvas().texture());
        }
    ctx.writeBytes("img/kv_image", tableBytes(places));
});

}  // namespace
