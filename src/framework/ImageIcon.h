#pragma once
#include <cstdint>
#include <memory>

class Image;

// An entry of the effect-image caches.
class ImageIcon {
public:
    std::shared_ptr<Image> img;
    int16_t id = 0;
    int lastUse = 0;          // seconds
    bool isWaiting = false;   // a request for the picture is outstanding
    int64_t requestTime = 0;  // seconds
};
