/*
 * Paints the current message on a half-transparent strip across the top of the screen, whose
 * height on touch devices is switched by the update and empty hooks.
 */
#include "ui/Info.h"

#include "framework/mGraphics.h"

namespace {
constexpr int kTouchBarHeight = 20;
constexpr int kMarqueeHeight = 16;
}  // namespace

void Info::addInfo(const std::string& text, int time, std::shared_ptr<mFont> font) {
    enqueue(text, time, std::move(font));
}

void Info::onUpdate() {
    if (GameCanvas::isTouch) barHeight = kTouchBarHeight;
}

void Info::onEmpty() {
    if (GameCanvas::isTouch) barHeight = 0;
}

void Info::paint(mGraphics& g) {
    const int w = GameCanvas::w, h = GameCanvas::h;
    g.setClip(0, -200, w, h + 200);
    // The strip moves down 16 pixels to leave room for the marquee.
    int top = GameCanvas::showMarquee ? kMarqueeHeight : 0;
    if (!current) return;
    g.setClip(0, 0, w, h);
    g.setColor(0x000001, 0.5f);
    g.fillRect(0, top, w, barHeight);
    // Five extra pixels let the text reach slightly below the strip.
    g.setClip(0, top, w, barHeight + 5);
    if (current->font) current->font->drawString(g, current->text, x, top, mFont::LEFT);
}
