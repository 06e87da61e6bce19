#pragma once
#include <string>
#include <vector>

#include "framework/Types.h"

// The own character's main quest.
class Task {
public:
    static constexpr int WRAP_WIDTH = 155;  // pixels of the name's and the detail's fonts

    int step = 0;               // the current sub-step
    std::vector<short> counts;  // required count per sub-step, -1 for a step without one
    short taskId = 0;
    std::vector<std::string> nameLines;    // the name wrapped in font7
    std::vector<std::string> detailLines;  // the detail wrapped in font8
    std::vector<std::string> stepNames;
    short count = 0;  // reached in the current sub-step

    Task() = default;
    Task(short taskId, sbyte step, const std::string& name, const std::string& detail,
         std::vector<std::string> stepNames, std::vector<short> counts, short count);
};
