#include "framework/Image.h"

#include "framework/mGraphics.h"

std::shared_ptr<Image> Image::createImage(const std::string&) { return nullptr; }
int Image::getWidth() const { return w / mGraphics::zoomLevel; }
int Image::getHeight() const { return h / mGraphics::zoomLevel; }
void Image::update() {}
