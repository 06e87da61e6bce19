#pragma once
#include <memory>

class Image;

// Painter of the recurring frames and bars.
class Paint {
public:
    static inline int barOffset = 24;
    static inline std::shared_ptr<Image> checkImage;
};
