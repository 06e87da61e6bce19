#include "automation/AutoTask.h"

void AutoTask::update(const std::string& weaponKind_, int levelLimit_) {
    resetPlace();
    weaponKind = weaponKind_;
    levelLimit = levelLimit_;
}
