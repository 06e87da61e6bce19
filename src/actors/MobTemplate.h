#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Frame.h"
#include "framework/ImageInfo.h"
#include "framework/Types.h"

class Image;

// The definition of one monster kind; its images, regions, frames and sequences arrive on request.
class MobTemplate {
public:
    sbyte rangeMove = 0;  // half-width of the walking strip around the spawn x
    sbyte speed = 0;      // pixels per moving frame
    // 0 stays, 1 to 3 walk, 4 flies, 5 flies and lands; other values do not move.
    sbyte type = 0;
    sbyte typeFly = 0;  // 1: a flying pet
    short mobTemplateId = 0;
    int hp = 0;  // full hit points
    std::string name;
    // Absent until requested; an empty list while the answer is awaited. Bosses keep one sheet.
    std::optional<std::vector<std::shared_ptr<Image>>> imgs;
    std::vector<ImageInfo> imgInfo;  // regions of the sheet
    std::vector<Frame> frames;       // boss frames built of pieces
    std::vector<sbyte> move;         // boss stand and move sequence
    std::vector<std::vector<sbyte>> attack;  // boss attack sequences: 0 near, 1 far, others by skill
    std::array<std::vector<sbyte>, 4> frameChar;
    std::vector<sbyte> sequence;
    std::array<sbyte, 4> indexSplash{};

    // The region at index, taken as a signed byte; null when there is none.
    const ImageInfo* getImageInfo(int index) const {
        const int i = static_cast<sbyte>(index);
        if (i < 0 || i >= static_cast<int>(imgInfo.size())) return nullptr;
        return &imgInfo[static_cast<size_t>(i)];
    }
};
