#pragma once
#include "automation/Auto.h"

// The kill-all task: every monster of a template (-1: any).
class TanSat : public Auto {
public:
    void update(int templateId, int value);
    void execute() override {}

    int templateId = -1;
    int value = 0;
};
