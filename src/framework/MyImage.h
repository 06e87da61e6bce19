#pragma once
#include <cstdint>
#include <memory>

class Image;

// An entry of the icon cache.
class MyImage {
public:
    int id = 0;
    std::shared_ptr<Image> img;
    int64_t requestTime = 0;  // ms: when the picture was last asked of the server
    int64_t lastUsed = 0;     // ms

    MyImage();
};
