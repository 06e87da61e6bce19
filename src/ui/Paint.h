#pragma once
#include <memory>

class Command;
class Image;
class mGraphics;

// Painter of the recurring frames and bars.
class Paint {
public:
    static inline int barOffset = 24;
    static inline std::shared_ptr<Image> checkImage;

    // The soft-key bar; each command may be absent.
    void paintCmdBar(mGraphics& g, const std::shared_ptr<Command>& left, const std::shared_ptr<Command>& center,
                     const std::shared_ptr<Command>& right);
};
