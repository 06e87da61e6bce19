#pragma once
#include <string>

#include "automation/Auto.h"

// The quest task: the weapon kind to play with and the level to stop at.
class AutoTask : public Auto {
public:
    void update(const std::string& weaponKind, int levelLimit);
    void execute() override {}

    std::string weaponKind;
    int levelLimit = 0;
};
