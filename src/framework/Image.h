#pragma once
#include <memory>
#include <string>

#include "platform/Texture.h"

// A picture: a texture of physical pixels. Sizes reported to paint code are logical.
class Image {
public:
    platform::TexturePtr texture;
    int w = 0;
    int h = 0;

    // The packaged picture at path (path includes the zoom folder); none when absent.
    static std::shared_ptr<Image> createImage(const std::string& path);
    int getWidth() const;
    int getHeight() const;
    // Serves the image mailbox once.
    static void update();
};
