/*
 * Stamps a template with its creation time, from which EffectAuto counts its age, and looks up
 * regions by checked index.
 */
#include "world/EffAtutoTemp.h"

#include "framework/mSystem.h"

EffAtutoTemp::EffAtutoTemp() : createdAt(mSystem::currentTimeMs()) {}

const ImageInfo* EffAtutoTemp::getImageInfo(int index) const {
    if (index < 0 || index >= static_cast<int>(images.size())) return nullptr;
    return &images[static_cast<size_t>(index)];
}
