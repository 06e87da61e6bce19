/*
 * Finds the small image for the current frame, checking the animation and index first.
 */
#include "world/EffectPaint.h"

#include "world/EffectCharPaint.h"

int EffectPaint::getImageId() const {
    if (!effCharPaint || index < 0 || index >= static_cast<int>(effCharPaint->frames.size())) return -1;
    return effCharPaint->frames[static_cast<size_t>(index)].imageId;
}
