#pragma once
#include <string>

#include "automation/Auto.h"

// The kill-all task: keeps to the map and zone it was started on and fights every monster, or
// those of one template, picking up items and using potions between attacks.
class TanSat : public Auto {
public:
    void update(int templateId, int mobId);
    // "Tàn sát + HS lượng: Bật", or with the template's name "Tàn sát: <name> + HS lượng: Tắt".
    std::string ToString() const override;
    void execute() override;

    int mobTemplateId = 0;  // -1: every template
    int mobId = 0;          // -1: any monster
};
