#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "actors/Frame.h"
#include "framework/ImageInfo.h"
#include "framework/Types.h"

// The template of an auto effect, as the server sends it: regions of the effect's image,
// frames of pieces of them and the order the frames play in.
class EffAtutoTemp {
public:
    short id = 0;
    std::vector<ImageInfo> images;
    std::vector<Frame> frames;
    std::optional<std::vector<short>> sequence;  // none while the template is not loaded
    int64_t lastRequest = 0;  // ms
    int64_t createdAt = 0;    // ms

    EffAtutoTemp();

    // The region at index; null when there is none.
    const ImageInfo* getImageInfo(int index) const;
};
