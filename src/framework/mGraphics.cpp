#include "framework/mGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "ui/ScaleGUI.h"

namespace {

// One axis of a region: the part of [start, start + size) that lies inside [lo, hi).
struct Span {
    int off = 0;  // first visible position, relative to start
    int len = 0;  // visible length (0 or less: nothing visible)
};
Span visibleSpan(int start, int size, int lo, int hi) {
    int a = std::max(start, lo);
    int b = std::min(start + size, hi);
    return {a - start, b - a};
}

}  // namespace

void mGraphics::setRenderer(platform::Renderer* r) {
    renderer_ = r;
    clipSet_ = false;
}

uint8_t mGraphics::channelByte(float v) {
    float c = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}

platform::Color mGraphics::currentColor() const {
    return {channelByte(red), channelByte(green), channelByte(blue), channelByte(alpha)};
}

void mGraphics::setColor(int rgb) { setColor(rgb, 255.0f); }

void mGraphics::setColor(int rgb, float a) {
    red = static_cast<float>((rgb >> 16) & 0xFF) / 256.0f;
    green = static_cast<float>((rgb >> 8) & 0xFF) / 256.0f;
    blue = static_cast<float>(rgb & 0xFF) / 256.0f;
    alpha = a;
}

std::optional<platform::Rect> mGraphics::clipInForce() const {
    if (!isClip) return std::nullopt;
    int t = isTranslate ? clipTranslateX : 0;
    int u = isTranslate ? clipTranslateY : 0;
    return platform::Rect{clipX + t, clipY + u, clipW, clipH};
}

bool mGraphics::applyClip(const std::optional<platform::Rect>& clip) {
    // A clip is handed over before every clipped draw, so nothing depends on what else the
    // renderer did between frames; it is cleared once when unclipped drawing follows.
    if (clip) {
        if (clip->w <= 0 || clip->h <= 0) return false;
        renderer_->setClip(*clip);
        clipSet_ = true;
    } else if (clipSet_) {
        renderer_->clearClip();
        clipSet_ = false;
    }
    return true;
}

void mGraphics::fillRect(int x, int y, int w, int h) {
    if (!renderer_ || w < 0 || h < 0) return;
    if (!applyClip(clipInForce())) return;
    renderer_->fillRect({mapX(x), mapY(y), w * zoomLevel, h * zoomLevel}, currentColor());
}

void mGraphics::drawRect(int x, int y, int w, int h) {
    fillRect(x, y, w, 1);
    fillRect(x, y, 1, h);
    fillRect(x + w, y, 1, h + 1);
    fillRect(x, y + h, w + 1, 1);
}

void mGraphics::fillRoundRect(int x, int y, int w, int h, int, int) { fillRect(x, y, w, h); }

void mGraphics::drawRoundRect(int x, int y, int w, int h, int, int) { drawRect(x, y, w, h); }

void mGraphics::drawLine(int x1, int y1, int x2, int y2) {
    if (y1 == y2) {
        fillRect(std::min(x1, x2), y1, std::abs(x2 - x1), 1);
        return;
    }
    if (x1 == x2) {
        fillRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1));
        return;
    }
    if (!renderer_ || !applyClip(clipInForce())) return;
    // Diagonal lines are one physical pixel thick and always opaque.
    platform::Color c = currentColor();
    c.a = 255;
    renderer_->drawLine(mapX(x1), mapY(y1), mapX(x2), mapY(y2), c);
}

void mGraphics::drawImage(const std::shared_ptr<Image>& img, int x, int y, int anchor) {
    if (!img) return;
    drawRegion(img, 0, 0, img->getWidth(), img->getHeight(), NO_TRANSFORM, x, y, anchor);
}

void mGraphics::drawImage(const std::shared_ptr<Image>& img, int x, int y) { drawImage(img, x, y, TOP | LEFT); }

void mGraphics::drawRegion(const std::shared_ptr<Image>& img, int x0, int y0, int w, int h, int transform, int x,
                           int y, int anchor) {
    if (!img || !img->texture || !renderer_) return;
    if (transform < NO_TRANSFORM || transform > FLIP_ROTATE_90) transform = NO_TRANSFORM;
    const int z = zoomLevel;
    x0 *= z, y0 *= z, w *= z, h *= z, x *= z, y *= z;
    if (isTranslate) x += translateX, y += translateY;

    // The anchor places the unturned rectangle; a turn happens about its centre, so a turned
    // picture keeps the centre the unturned one would have had.
    double dx = 0, dy = 0;
    if (anchor & HCENTER) dx -= w / 2.0;
    if (anchor & RIGHT) dx -= w;
    if (anchor & VCENTER) dy -= h / 2.0;
    if (anchor & BOTTOM) dy -= h;
    const int ux = x + static_cast<int>(dx);  // top-left of the unturned rectangle
    const int uy = y + static_cast<int>(dy);
    const bool turned = transform >= FLIP_ROTATE_270;
    // Top-left of the turned picture: the pivot less half the swapped sides (a half pixel
    // rounds down).
    const int bx = ux + static_cast<int>(std::floor((w - h) / 2.0));
    const int by = uy + static_cast<int>(std::floor((h - w) / 2.0));

    Span sx{0, w}, sy{0, h};
    if (isClip) {
        platform::Rect c = *clipInForce();
        if (transform == ROTATE_90 && uy > clipY && uy + w < clipY + clipH) {
            c = {0, 0, GameCanvas::w * z, GameCanvas::h * z};
            if (isTranslate) c.x += clipTranslateX, c.y += clipTranslateY;
        }
        sx = visibleSpan(ux, w, c.x, c.x + c.w);
        sy = visibleSpan(uy, h, c.y, c.y + c.h);
    }
    if (sx.len <= 0 || sy.len <= 0) return;
    if (!applyClip(std::nullopt)) return;

    // Source columns run backwards for the mirroring codes and rows for the upside-down ones,
    // so the visible part takes its pixels from the far side of the region.
    const bool revCols = transform == FLIP_HORIZONTAL || transform == ROTATE_180 || transform == FLIP_ROTATE_270;
    const bool revRows = transform == FLIP_VERTICAL || transform == ROTATE_180 || transform == FLIP_ROTATE_90;
    platform::Rect src{revCols ? x0 + w - sx.off - sx.len : x0 + sx.off,
                       revRows ? y0 + h - sy.off - sy.len : y0 + sy.off, sx.len, sy.len};

    platform::Rect dst;
    if (!turned) {
        dst = {ux + sx.off, uy + sy.off, sx.len, sy.len};
    } else if (transform == ROTATE_90) {
        // A clockwise quarter turn takes unturned pixel (c, r) to drawn pixel (h - 1 - r, c).
        dst = {bx + h - sy.off - sy.len, by + sx.off, sy.len, sx.len};
    } else {
        // Three quarters clockwise: (c, r) goes to (r, w - 1 - c).
        dst = {bx + sy.off, by + w - sx.off - sx.len, sy.len, sx.len};
    }
    renderer_->drawTexture(*img->texture, src, dst, transform);
}

void mGraphics::drawString(std::string_view text, int x, int y, const TextStyle& style) {
    if (!renderer_ || !style.font || text.empty()) return;
    if (!applyClip(clipInForce())) return;
    // The label rectangle starts at x and is as wide as the screen.
    const int rectW = static_cast<int>(ScaleGUI::screenWidth);
    int px = mapX(x);
    if (style.align != TextAlign::Left) {
        int textW = style.font->measure(text);
        px += style.align == TextAlign::Right ? rectW - textW : (rectW - textW) / 2;
    }
    renderer_->drawText(*style.font, text, px, mapY(y), style.color);
}

void mGraphics::setClip(int x, int y, int w, int h) {
    clipX = x * zoomLevel;
    clipY = y * zoomLevel;
    clipW = w * zoomLevel;
    clipH = h * zoomLevel;
    isClip = true;
    clipTranslateX = translateX;
    clipTranslateY = translateY;
}

void mGraphics::translate(int dx, int dy) {
    translateX += dx * zoomLevel;
    translateY += dy * zoomLevel;
    isTranslate = translateX != 0 || translateY != 0;
}

int mGraphics::getTranslateX() const { return translateX / zoomLevel; }
int mGraphics::getTranslateY() const { return translateY / zoomLevel; }

void mGraphics::reset() {
    isClip = false;
    isTranslate = false;
    translateX = 0;
    translateY = 0;
    if (renderer_) applyClip(std::nullopt);
}

int mGraphics::getImageWidth(const std::shared_ptr<Image>& img) { return img ? img->getWidth() : 0; }
int mGraphics::getImageHeight(const std::shared_ptr<Image>& img) { return img ? img->getHeight() : 0; }
