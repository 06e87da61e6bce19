/*
 * Advances and draws a short animation taken from a vertical strip of frames. The type picks the
 * pace in update and the image, frame count and offset in paint. Nothing here stops at the last
 * frame, so the owner has to drop the object in time.
 */
#include "world/Domsang.h"

#include <memory>

#include "framework/Image.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"

void Domsang::update() {
    if (type == 0) {
        ++frame;
    } else if (type >= 1 && type <= 5) {
        ++tick;
        if (tick % 2 == 0) ++frame;
    }
}

void Domsang::paint(mGraphics& g) const {
    // Kinds 0 and 1 have six frames at the point; the dart trails four, 20 px right, 4 px down.
    static constexpr int kDartAnchor = mGraphics::LEFT | mGraphics::TOP;
    std::shared_ptr<Image> img;
    int frames = 4, px = x + 20, py = y + 4, anchor = kDartAnchor;
    switch (type) {
        case 0:
            img = GameScr::imgMat;
            frames = 6;
            px = x;
            py = y;
            anchor = 0;
            break;
        case 1:
            img = GameScr::imgLua;
            frames = 6;
            px = x;
            py = y;
            anchor = mGraphics::HCENTER | mGraphics::BOTTOM;
            break;
        case 2: img = GameScr::imgEff9; break;
        case 3: img = GameScr::imgEff10; break;
        case 4: img = GameScr::imgEff6; break;
        case 5: img = GameScr::imgEff99; break;
        default: return;
    }
    const int w = mGraphics::getImageWidth(img), h = mGraphics::getImageHeight(img);
    // Multiplying before dividing loses less to rounding: with h 50 and 4 frames, frame 3 starts
    // at 150 / 4 = 37, not 3 * 12 = 36.
    g.drawRegion(img, 0, frame * h / frames, w, h / frames, 0, px, py, anchor);
}
