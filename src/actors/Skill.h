#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/SkillOption.h"

class SkillTemplate;
class mGraphics;

// One level of a skill; a learnt skill of a character is one of these.
class Skill {
public:
    // `template` in the design (a C++ keyword).
    std::shared_ptr<SkillTemplate> template_;
    short skillId = 0;  // the key in Skills
    int point = 0;      // the level this record describes
    int level = 0;      // the lowest character level allowed to use it
    int coolDown = 0;   // ms
    int64_t lastTimeUse = 0;  // ms since 1970; 0 until first used
    int dx = 0;  // reach: half-width of the box round the main target
    int dy = 0;  // half-height
    int maxFight = 0;  // most targets of one use
    int manaUse = 0;
    std::vector<SkillOption> options;
    // Set when the skill is played or refused by its cool-down; cleared once the cool-down is over.
    bool paintCanNotUseSkill = false;

    bool isCoolingDown() const { return isCoolingDown(0); }
    // Still cooling down with extra ms added to the cool-down.
    bool isCoolingDown(int64_t extra) const;
    // The cool-down in seconds: "2", "1.5", "1.25" (thousandths dropped).
    std::string getCoolDownText() const;
    // The icon centred on (x, y), darkened from the top for the cool-down left.
    void paint(int x, int y, mGraphics& g);
    // Plays the skill on the own character at the automation's targets: variant 0 standing, 1 in
    // the air.
    void show(int variant);
};
