#pragma once
#include <memory>
#include <string>
#include <vector>

class SkillTemplate;

// A character class: 0 none, 1 to 6 the six classes.
class NClass {
public:
    int classId = 0;  // its index in GameScr::classes
    std::string name;
    std::vector<std::shared_ptr<SkillTemplate>> skillTemplates;  // in the order sent
};
