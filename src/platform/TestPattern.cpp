/*
 * Draws a fixed test picture that shows at a glance whether drawing, text, clipping and input
 * work. onStart fetches the sprite and fonts, onGuiEvent collects keys and typed text and starts a
 * paint on Repaint, and onFixedStep advances the counter that moves the marker. paint keeps no
 * state of its own: it redraws everything from these members, later shapes covering earlier ones.
 */
#include "platform/TestPattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Resources.h"

namespace platform {

namespace {
constexpr Color kBackground{24, 28, 40, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kGrey{150, 160, 175, 255};
constexpr int kSpriteZoom = 4;
// Counted in bytes, not characters; a Vietnamese letter can take three.
constexpr size_t kMaxTyped = 40;
}  // namespace

std::shared_ptr<Texture> TestPattern::makeSprite() {
    // Rows of a 12 x 8 picture: '.' transparent, R/G/B/Y opaque colours, h half-transparent white.
    static const char* kRows[8] = {
        "RRRR....GGG.",
        "R.......G...",
        "RRR.YY..G...",
        "R...YYYY....",
        "R...YYYYYY..",
        "....YYYY..hh",
        "B...YY....hh",
        "BBBBBB......",
    };
    auto tex = Texture::create(12, 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            // Colours are 0xAARRGGBB. Dots keep 0, fully transparent, and h has alpha 0x80, so
            // blending can be seen in the sprite too.
            uint32_t c = 0;
            switch (kRows[y][x]) {
                case 'R': c = 0xFFE03030; break;
                case 'G': c = 0xFF30C040; break;
                case 'B': c = 0xFF3060F0; break;
                case 'Y': c = 0xFFF0D020; break;
                case 'h': c = 0x80FFFFFF; break;
                default: break;
            }
            tex->setPixel(x, y, c);
        }
    return tex;
}

void TestPattern::onStart(Host& host) {
    host_ = &host;
    if (auto bytes = readResourceBytes(kSpritePath)) sprite_ = Texture::decode(*bytes);
    // paint uses sprite_ without a null test, so a missing or undecodable resource is replaced by
    // the built picture. The fonts have no such fallback and are tested before use.
    if (!sprite_) sprite_ = makeSprite();
    small_ = Font::loadDefault(16);
    large_ = Font::loadDefault(30);
}

void TestPattern::onGuiEvent(const GuiEvent& e) {
    switch (e.type) {
        case GuiEventType::KeyDown:
            lastKey_ = int(e.key);
            if (e.key == KeyCode::Escape && host_) host_->requestQuit();
            break;
        case GuiEventType::Text:
            typed_ += e.text;
            // Drops the oldest bytes: 38 kept plus 5 new make 43, so the first 3 go.
            if (typed_.size() > kMaxTyped) typed_.erase(0, typed_.size() - kMaxTyped);
            break;
        case GuiEventType::Repaint:
            if (host_) paint(host_->renderer());
            break;
        default:
            break;
    }
}

void TestPattern::paint(Renderer& r) {
    const int w = r.width(), h = r.height();
    r.fillRect(Rect{0, 0, w, h}, kBackground);

    if (large_) r.drawText(*large_, kSampleText, 16, 10, kWhite);
    if (small_) {
        r.drawText(*small_, kSampleText, 16, 52, Color{255, 235, 4, 255});
        r.drawText(*small_, "The quick brown fox jumps over the lazy dog 0123456789", 16, 72, kGrey);
    }

    // Translucent rectangles over an opaque one.
    r.fillRect(Rect{16, 100, 120, 80}, Color{224, 48, 48, 255});
    // The second rectangle overlaps the first and the third overlaps the second. The first ends at
    // column 136, where the third begins, so those two never mix.
    r.fillRect(Rect{76, 130, 120, 80}, Color{48, 192, 64, 128});
    r.fillRect(Rect{136, 110, 120, 80}, Color{48, 96, 240, 64});

    // A fan of lines with horizontal and vertical ones beside it.
    const int cx = 420, cy = 200;
    // Thirteen lines, 15 degrees apart. The sine is subtracted because rows grow downwards: i = 0
    // ends at (510, 200), i = 6 at (420, 110), i = 12 at (330, 200). The colour terms stay within
    // a byte, reaching 248 and 87.
    for (int i = 0; i <= 12; ++i) {
        double a = std::numbers::pi * i / 12.0;
        r.drawLine(cx, cy, cx + int(std::lround(90 * std::cos(a))), cy - int(std::lround(90 * std::sin(a))),
                   Color{uint8_t(80 + i * 14), 200, uint8_t(255 - i * 14), 255});
    }
    for (int i = 0; i < 5; ++i) {
        r.drawLine(540, 110 + i * 20, 700, 110 + i * 20, kGrey);
        r.drawLine(720 + i * 20, 110, 720 + i * 20, 200, kGrey);
    }

    // The picture in each transform; the quarter turns swap the cell's width and height.
    const int sw = sprite_->width(), sh = sprite_->height();
    for (int t = 0; t < 8; ++t) {
        int x = 16 + t * 124, y = 250;
        bool turned = t >= 4;
        // The 12 x 8 sprite becomes 48 x 32, or 32 x 48 for transforms 4 to 7. The backing drawn
        // next is 2 pixels larger on each side and shows through the transparent parts.
        Rect dst{x, y, (turned ? sh : sw) * kSpriteZoom, (turned ? sw : sh) * kSpriteZoom};
        r.fillRect(Rect{x - 2, y - 2, dst.w + 4, dst.h + 4}, Color{60, 66, 80, 255});
        r.drawTexture(*sprite_, Rect{0, 0, sw, sh}, dst, t);
        if (small_) r.drawText(*small_, std::to_string(t), x, y + 54, kWhite);
    }

    // A clipped fill: only the clip's rectangle shows.
    r.fillRect(Rect{14, 378, 204, 44}, kGrey);
    r.setClip(Rect{16, 380, 200, 40});
    r.fillRect(Rect{0, 300, w, 200}, Color{245, 156, 56, 255});
    if (small_) r.drawText(*small_, "clipped text runs past the edge of its box", 20, 390, Color{0, 0, 0, 255});
    // Without this the marker at row 440 would fall outside the clip, which ends at row 420.
    r.clearClip();

    // A marker moving with the fixed steps.
    const int track = std::max(1, w - 64);
    r.fillRect(Rect{16 + (steps_ * 4) % track, 440, 16, 16}, kWhite);

    const InputState& in = host_->input();
    if (in.mouseHeld || in.mouseWentDown) {
        r.fillRect(Rect{in.mouseX - 10, in.mouseY, 21, 1}, Color{255, 0, 255, 255});
        r.fillRect(Rect{in.mouseX, in.mouseY - 10, 1, 21}, Color{255, 0, 255, 255});
    }
    if (small_) {
        std::string status = "steps " + std::to_string(steps_) + "   key " + std::to_string(lastKey_) + "   text " + typed_;
        r.drawText(*small_, status, 16, h - 30, kGrey);
    }
}

}  // namespace platform
