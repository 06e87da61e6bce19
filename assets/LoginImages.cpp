// Pictures of the way in: the login screen's logo "tt1" and the stand-in body parts of the
// character screens ("Small" + id, the per-id small pictures, see StandInParts.h), drawn on
// logical pixels and enlarged per zoom.
#include <cstdint>
#include <string>

#include "AssetGen.h"
#include "Emblem.h"
#include "StandInParts.h"

namespace {

using Canvas = AssetCanvas;

std::shared_ptr<platform::Texture> enlarged(const Canvas& c, int zoom) {
    Canvas big(c.width() * zoom, c.height() * zoom);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) big.fillRect(x * zoom, y * zoom, zoom, zoom, c.texture()->pixel(x, y));
    return big.texture();
}

uint32_t hairColour(int style, bool female) {
    static const uint32_t male[] = {0xFF3A2A1A, 0xFF1A1A2A, 0xFF6A3A1A, 0xFFB0A060};
    static const uint32_t fem[] = {0xFF5A2A10, 0xFF2A1A1A, 0xFFA05A20, 0xFFC0503A};
    return style < 0 ? 0xFF404040 : (female ? fem : male)[style & 3];
}

// A head, 20 x 18: a face with eyes under the gender's hair style (female: tomboy, brooch, pony
// tail, curly; male: head band, afro, samurai, spike), or plain hair for the default head.
Canvas head(int part) {
    Canvas c(20, 18);
    const bool female = standin::isFemale(part);
    const int style = standin::hairOf(part);
    const uint32_t skin = 0xFFF2C8A0, hair = hairColour(style, female), outline = 0xFF3A2010;
    if (!female && style == 1) c.disc(10, 7, 9, hair);  // afro, behind the face
    c.disc(10, 10, 7, skin);
    c.circle(10, 10, 7, outline);
    c.fillRect(6, 10, 2, 2, 0xFF202020);
    c.fillRect(12, 10, 2, 2, 0xFF202020);
    c.fillRect(8, 14, 4, 1, 0xFFB05040);
    c.fillRect(3, 2, 14, 5, hair);
    if (female) {
        c.fillRect(2, 6, 2, 9, hair);
        c.fillRect(16, 6, 2, 9, hair);
        switch (style) {
            case 0: c.fillRect(2, 4, 3, 4, hair); break;  // tomboy: short, a side lock
            case 1: c.disc(16, 4, 2, 0xFFE8C04A); break;  // a brooch
            case 2:                                        // a pony tail
                c.disc(17, 4, 2, hair);
                c.fillRect(17, 5, 3, 11, hair);
                break;
            case 3:  // curls all round
                for (int y = 3; y < 16; y += 3) {
                    c.disc(2, y, 2, hair);
                    c.disc(17, y, 2, hair);
                }
                break;
            default: break;
        }
        return c;
    }
    switch (style) {
        case 0: c.fillRect(3, 6, 14, 2, 0xFFC83020); break;  // a head band
        case 2:                                               // samurai: a top knot
            c.fillRect(8, 0, 4, 3, hair);
            c.disc(10, 0, 2, hair);
            break;
        case 3:  // spikes
            for (int x = 3; x < 17; x += 3) c.fillRect(x, 0, 2, 3, hair);
            break;
        default: break;
    }
    return c;
}

// A body, 22 x 10: shoulders, a belt and arms.
Canvas body(int part) {
    Canvas c(22, 10);
    const bool female = standin::isFemale(part);
    const uint32_t cloth = female ? 0xFFC03A50 : 0xFF3A60C0, dark = female ? 0xFF7A1A2A : 0xFF1A306A;
    c.fillRect(4, 0, 14, 10, cloth);
    c.fillRect(0, 1, 4, 7, cloth);
    c.fillRect(18, 1, 4, 7, cloth);
    c.fillRect(0, 8, 4, 2, 0xFFF2C8A0);
    c.fillRect(18, 8, 4, 2, 0xFFF2C8A0);
    c.fillRect(4, 7, 14, 2, dark);
    c.fillRect(10, 7, 2, 2, 0xFFE8C04A);
    c.rect(4, 0, 14, 10, dark);
    return c;
}

// Legs, 14 x 8: two trouser legs and boots.
Canvas leg(int part) {
    Canvas c(14, 8);
    const uint32_t cloth = standin::isFemale(part) ? 0xFF6A2A3A : 0xFF2A3A5A;
    c.fillRect(1, 0, 5, 6, cloth);
    c.fillRect(8, 0, 5, 6, cloth);
    c.fillRect(0, 6, 6, 2, 0xFF3A2010);
    c.fillRect(8, 6, 6, 2, 0xFF3A2010);
    return c;
}

// A weapon, 6 x 30: a sword held upright.
Canvas weapon() {
    Canvas c(6, 30);
    c.fillRect(2, 0, 2, 22, 0xFFD8D8E0);
    c.fillRect(2, 0, 1, 22, 0xFFFFFFFF);
    c.fillRect(0, 22, 6, 2, 0xFFE8C04A);
    c.fillRect(2, 24, 2, 6, 0xFF6A3A1A);
    return c;
}

Canvas part(int p) {
    switch (standin::typeOf(p)) {
        case standin::Head: return head(p);
        case standin::Body: return body(p);
        case standin::Leg: return leg(p);
        default: return weapon();
    }
}

}  // namespace

static AssetRegistrar loginImages("login-images", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int z) {
        auto put = [&](const std::string& name, const Canvas& c) { ctx.saveImage(z, name, *enlarged(c, z)); };
        // Per-id pictures live one zoom folder deeper: the icon loader asks for "/x<z>/Small<id>".
        const std::string small = "x" + std::to_string(z) + "/Small";
        for (int p = 0; p < standin::kPartCount; ++p) {
            const Canvas c = part(p);
            for (int i = 0; i < standin::imageSlots(standin::typeOf(p)); ++i)
                put(small + std::to_string(standin::imageId(p, i)), c);
        }

        // The login screen's logo: the splash's, smaller, 150 x 60.
        ctx.saveImage(z, "tt1", *paintLogo(ctx, 150, 60, 26, z));
    });
});
