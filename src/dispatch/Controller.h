#pragma once
#include <memory>
#include <vector>

#include "framework/Types.h"

class Image;

// The message dispatcher.
class Controller {
public:
    // The picture of PNG or JPEG bytes; none when they cannot be decoded.
    static std::shared_ptr<Image> createImage(const std::vector<sbyte>& bytes);
};
