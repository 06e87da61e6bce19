#include "framework/mGraphics.h"

void mGraphics::setColor(int) {}
void mGraphics::fillRect(int, int, int, int) {}
void mGraphics::drawImage(const std::shared_ptr<Image>&, int, int, int) {}
void mGraphics::drawRegion(const std::shared_ptr<Image>&, int, int, int, int, int, int, int, int) {}
void mGraphics::setClip(int, int, int, int) { isClip = true; }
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
    translateX = translateY = 0;
}
