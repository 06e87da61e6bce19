#pragma once
#include <cstdint>
#include <string>

#include "framework/MyVector.h"
#include "framework/Types.h"

// One guardian beast of the clan.
class Clan_ThanThu {
public:
    std::string name;
    sbyte stars = 0;    // drawn for a grown beast
    short icon = 0;     // small image of its list row
    short picture = 0;  // small image of the large view
    // 0 or above: milliseconds from receipt until the beast is ready; below 0: grown.
    int readyInMs = -1;
    std::string waitText;
    MyVector<std::string> statLines;
    int progress = -1;
    int progressMax = -1;
    int64_t receivedAt = 0;  // wall-clock ms

    Clan_ThanThu() = default;
    // Stamps receivedAt with the current time.
    Clan_ThanThu(std::string name, sbyte stars, short icon, short picture, int readyInMs, std::string waitText,
                 MyVector<std::string> statLines, int progress, int progressMax);
};
