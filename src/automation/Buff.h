#pragma once
#include "automation/Auto.h"

// The party healer: revives and buffs the party members.
class Buff : public Auto {
public:
    void update(bool revive, bool buff);
    void execute() override {}

    bool revive = false;
    bool buff = false;
};
