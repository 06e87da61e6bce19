#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "framework/Types.h"

// The definition bytes of one skill effect as the server sent them; none until they arrive.
class EffectData {
public:
    std::optional<std::vector<sbyte>> bytes;

    // Keeps the bytes unless there are none.
    void setData(std::optional<std::vector<sbyte>> data) {
        if (data) bytes = std::move(data);
    }
};
