// Placeholder pictures of the canvas and the frame painter: the wait spinner, the erase icon,
// the frame border pieces, the check mark, dust puffs, water splashes and the pointer arrow. Each
// is drawn on a grid of logical pixels and enlarged for every zoom folder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "AssetGen.h"

namespace {

using Canvas = AssetCanvas;

constexpr uint32_t kGold = 0xFFE8C04A, kGoldDark = 0xFF8A5A14, kOutline = 0xFF2A1606;

Canvas mirrored(const Canvas& c) {
    Canvas m(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) m.blend(c.width() - 1 - x, y, c.texture()->pixel(x, y));
    return m;
}

Canvas spinner() {
    // Three 16 x 16 frames stacked vertically: eight dots, the bright one steps round.
    Canvas c(16, 48);
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 8; ++k) {
            double a = k * 3.14159265 / 4;
            int cx = 8 + static_cast<int>(std::lround(5.5 * std::cos(a))) - 1;
            int cy = 16 * f + 8 + static_cast<int>(std::lround(5.5 * std::sin(a))) - 1;
            int lit = (k - f * 3 + 16) % 8;  // 0: the head of the tail
            uint32_t col = lit == 0 ? 0xFFFFFFFF : lit == 7 ? 0xFFB8C8E0 : lit == 6 ? 0xFF7088A8 : 0xFF404858;
            c.fillRect(cx, cy, 2, 2, col);
        }
    return c;
}

Canvas eraseIcon() {
    Canvas c(11, 11);
    c.disc(5, 5, 5, 0xFFC83020);
    c.circle(5, 5, 5, 0xFF6A1008);
    for (int i = 3; i <= 7; ++i) {
        c.blend(i, i, 0xFFFFFFFF);
        c.blend(10 - i, i, 0xFFFFFFFF);
    }
    return c;
}

Canvas check() {
    Canvas c(12, 12);
    c.fillRect(0, 0, 12, 12, 0xFF3C1400);
    c.rect(0, 0, 12, 12, kGold);
    const int pts[][2] = {{2, 6}, {3, 7}, {4, 8}, {5, 7}, {6, 6}, {7, 5}, {8, 4}, {9, 3}};
    for (auto& p : pts) c.fillRect(p[0], p[1], 1, 2, 0xFF60E040);
    return c;
}

// Frame border: 0 top-left corner, 1 top edge tile, 2 top ornament, 3 right edge, 4 left edge.
Canvas borderPiece(int piece) {
    switch (piece) {
        case 0: {
            // The top arm is longer than three edge tiles: the frame painter leaves up to that
            // much of the edge to the corners.
            Canvas c(40, 12);
            c.fillRect(0, 0, 40, 4, kGold);
            c.fillRect(0, 0, 4, 12, kGold);
            c.fillRect(1, 1, 39, 2, kGoldDark);
            c.fillRect(1, 1, 2, 11, kGoldDark);
            c.fillRect(4, 4, 3, 3, kGold);
            c.fillRect(38, 0, 2, 4, kOutline);
            c.blend(0, 0, kOutline);
            return c;
        }
        case 1: {
            Canvas c(12, 5);
            c.fillRect(0, 0, 12, 1, kOutline);
            c.fillRect(0, 1, 12, 2, kGold);
            c.fillRect(0, 3, 12, 1, kGoldDark);
            c.fillRect(0, 4, 12, 1, kOutline);
            c.blend(5, 2, kGoldDark);
            return c;
        }
        case 2: {
            Canvas c(24, 10);
            for (int y = 0; y < 10; ++y) {
                int half = y < 5 ? y + 1 : 10 - y;
                c.fillRect(12 - 2 * half, y, 4 * half, 1, y == 0 || y == 9 ? kOutline : kGold);
            }
            c.fillRect(10, 3, 4, 4, 0xFFC83020);
            return c;
        }
        default: {
            Canvas c(5, 12);
            c.fillRect(0, 0, 1, 12, kOutline);
            c.fillRect(1, 0, 2, 12, kGold);
            c.fillRect(3, 0, 1, 12, kGoldDark);
            c.fillRect(4, 0, 1, 12, kOutline);
            c.blend(2, 5, kGoldDark);
            return piece == 3 ? mirrored(c) : c;
        }
    }
}

// A dust puff grows and fades over five frames; the two slots drift the other way.
Canvas dust(int slot, int frame) {
    Canvas c(12, 12);
    int r = 2 + frame;
    uint32_t alpha = static_cast<uint32_t>(230 - frame * 40) << 24;
    uint32_t body = alpha | 0xB8A080, shade = alpha | 0x8A7050;
    int cx = slot == 0 ? 6 + frame / 2 : 5 - frame / 2;
    c.disc(cx, 7, std::min(r, 5), body);
    c.disc(cx + (slot == 0 ? 1 : -1), 8, std::max(1, std::min(r, 5) - 2), shade);
    return c;
}

// A splash: a ring of droplets that rises then falls apart.
Canvas splash(int frame) {
    Canvas c(16, 12);
    const uint32_t water = 0xFF58A8F0, foam = 0xFFE0F4FF;
    c.fillRect(2, 10, 12, 2, 0xC03878C8);
    int rise = frame == 1 ? 7 : frame == 0 ? 4 : 5;
    for (int k = 0; k < 5; ++k) {
        int x = 2 + k * 3;
        int top = 10 - rise + std::abs(2 - k) * (frame + 1);
        if (frame == 2) top += 2;
        c.fillRect(x, std::min(top, 9), 2, 2, k % 2 ? foam : water);
    }
    return c;
}

// The pointer arrow a character's effect throws sideways: a dart pointing right whose tail
// streaks longer and fainter from frame 0 to 2.
Canvas pointerArrow(int frame) {
    Canvas c(14, 7);
    const uint32_t head = 0xFFFFF0A0, edge = 0xFFC07010;
    for (int k = 0; k < 4; ++k) c.fillRect(9 + k, k, 1, 7 - 2 * k, k == 3 ? edge : head);
    const int tail = 4 + frame * 2;
    const uint32_t alpha = static_cast<uint32_t>(220 - frame * 60) << 24;
    c.fillRect(9 - tail, 3, tail, 1, alpha | 0xFFD060);
    c.fillRect(9 - tail / 2, 2, tail / 2, 3, alpha | 0xE09030);
    return c;
}

}  // namespace

static AssetRegistrar frameworkImages("framework-images", [](AssetContext& ctx) {
    AssetContext::forEachZoom({1, 2}, [&](int zoom) {
        auto put = [&](const std::string& name, const Canvas& c) { ctx.saveImage(zoom, name, *c.enlarged(zoom)); };
        put("u/f", spinner());
        put("er", eraseIcon());
        put("hd/check", check());
        for (int i = 0; i < 5; ++i) put("hd/bd" + std::to_string(i), borderPiece(i));
        for (int slot = 0; slot < 2; ++slot)
            for (int f = 0; f < 5; ++f) put("e/d" + std::to_string(slot) + std::to_string(f), dust(slot, f));
        for (int f = 0; f < 3; ++f) put("e/w" + std::to_string(f), splash(f));
        for (int f = 0; f < 3; ++f) put("e/sp" + std::to_string(f), pointerArrow(f));
    });
});
