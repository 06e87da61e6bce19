// Stand-in monster pictures for the tests of monster drawing: an ordinary monster of four frames
// "mob/plain0" to "mob/plain3" (stand, step, hurt, attack), and a boss sheet "mob/boss" whose
// regions, listed beside it in tests/support/MobArt.h, are a body, a head, an arm, a leg and a
// wing.
#include <string>

#include "AssetGen.h"
#include "LogicalArt.h"

namespace {

using art::Art;

constexpr int kZooms[] = {1, 2};

// A round green beetle, 24 x 28, standing on its bottom edge.
void plainFrame(Art& a, int frame) {
    const double lift = frame == 1 ? 1 : 0;
    const uint32_t shell = frame == 2 ? 0xFFE57373 : 0xFF66BB6A;
    a.rect(5, 24 - lift, 4, 4, 0xFF33691E);
    a.rect(15, 24 + lift - 1, 4, 4, 0xFF33691E);
    a.disc(12, 16, 9, shell);
    a.disc(12, 14, 6, 0xFFA5D6A7);
    a.rect(7, 11, 3, 3, 0xFF1B1B1B);
    a.rect(15, 11, 3, 3, 0xFF1B1B1B);
    if (frame == 3) a.rect(18, 16, 6, 3, 0xFFFFEB3B);  // the bite
    a.rect(11, 3, 2, 5, 0xFF33691E);
}

// The boss sheet, 64 x 48.
void bossSheet(Art& a) {
    a.rect(0, 0, 32, 28, 0xFF5E35B1);  // body
    a.rect(3, 3, 26, 22, 0xFF7E57C2);
    a.disc(42, 9, 9, 0xFFB39DDB);  // head
    a.rect(37, 6, 3, 3, 0xFFFFEB3B);
    a.rect(44, 6, 3, 3, 0xFFFFEB3B);
    a.rect(32, 18, 16, 10, 0xFF4527A0);  // arm
    a.rect(44, 20, 4, 6, 0xFFD1C4E9);
    a.rect(0, 28, 12, 16, 0xFF311B92);  // leg
    a.rect(0, 40, 12, 4, 0xFF1A237E);
    for (int i = 0; i < 18; ++i) a.rect(12 + i * 1.5, 28 + i / 2.0, 1.5, 18 - i, 0xC09FA8DA);  // wing
}

AssetRegistrar monsterArt("monster art", [](AssetContext& ctx) {
    for (int z : kZooms) {
        for (int f = 0; f < 4; ++f) {
            Art a(24, 28, z);
            plainFrame(a, f);
            ctx.saveImage(z, "mob/plain" + std::to_string(f), *a.canvas().texture());
        }
        Art b(64, 48, z);
        bossSheet(b);
        ctx.saveImage(z, "mob/boss", *b.canvas().texture());
    }
});

}  // namespace
