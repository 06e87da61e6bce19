/*
 * Cuts a strip into frames once, then draws them by index.
 */
#include "world/FrameImage.h"

#include "framework/Image.h"
#include "framework/mGraphics.h"

FrameImage::FrameImage(std::shared_ptr<Image> img, int frameWidth, int frameHeight)
    : frameWidth(frameWidth), frameHeight(frameHeight), image(std::move(img)) {
    totalHeight = Image::getImageHeight(image);
    // The division drops a partial last frame: height 100 with frames of 32 gives 3, with tops at
    // 0, 32 and 64.
    frameCount = frameHeight > 0 ? totalHeight / frameHeight : 0;
    // A negative count cast to size_t would ask resize for a huge vector.
    if (frameCount < 0) frameCount = 0;
    framePos.resize(static_cast<size_t>(frameCount));
    for (int i = 0; i < frameCount; ++i) framePos[static_cast<size_t>(i)] = i * frameHeight;
}

void FrameImage::drawFrame(int frame, int x, int y, int transform, int anchor, mGraphics& g) const {
    if (frame < 0 || frame >= frameCount) return;
    g.drawRegion(image, 0, framePos[static_cast<size_t>(frame)], frameWidth, frameHeight, transform, x, y, anchor);
}
