#include "framework/mFont.h"

void mFont::init() {}
void mFont::drawString(mGraphics&, std::string_view, int, int, int) {}
int mFont::getWidth(std::string_view) const { return 0; }
int mFont::getHeight() { return 0; }
