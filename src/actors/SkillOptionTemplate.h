#pragma once
#include <string>

// The definition of a skill option: its name with a "#" where the value goes.
class SkillOptionTemplate {
public:
    int id = 0;  // the index in GameScr::skillOptionTemplates
    std::string name;
};
