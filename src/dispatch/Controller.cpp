#include "dispatch/Controller.h"

#include "framework/Image.h"

std::shared_ptr<Image> Controller::createImage(const std::vector<sbyte>& bytes) {
    if (bytes.empty()) return nullptr;
    return Image::createImage(bytes, 0, static_cast<int>(bytes.size()));
}
