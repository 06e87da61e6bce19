#pragma once
#include <memory>
#include <vector>

class Image;
class mGraphics;

// An image strip cut into equal frames stacked from top to bottom.
class FrameImage {
public:
    int frameWidth = 0;
    int frameHeight = 0;
    int frameCount = 0;  // whole frames in the strip; 0 when the frame height is 0
    std::shared_ptr<Image> image;
    std::vector<int> framePos;  // top y of each frame
    int totalHeight = 0;        // logical height of the strip

    // A missing image gives a strip of no frames.
    FrameImage(std::shared_ptr<Image> image, int frameWidth, int frameHeight);

    // Draws one frame; a frame outside 0 .. frameCount - 1 draws nothing.
    void drawFrame(int frame, int x, int y, int transform, int anchor, mGraphics& g) const;
};
