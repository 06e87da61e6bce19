#pragma once
#include <cstdint>
#include <string>

// A countdown bar: the share of its duration that has passed.
class CharCountDown {
public:
    int64_t endTime = 0;  // wall-clock ms
    int duration = 0;     // ms
    int percent = 0;
    bool finished = false;
    std::string text;

    // percent = 100 - remaining * 100 / duration (100 for a duration of 0); finished once the
    // end has come. percent passes 100 after the end.
    void update();
};
