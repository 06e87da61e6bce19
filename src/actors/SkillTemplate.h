#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/Types.h"

class Skill;

// One skill of a class, shared by all its levels.
class SkillTemplate {
public:
    static constexpr int TYPE_PASSIVE = 0;
    static constexpr int TYPE_ATTACK = 1;
    static constexpr int TYPE_BUFF = 2;        // on oneself: no target list
    static constexpr int TYPE_NOT_ON_CHAR = 3;  // never on another character
    static constexpr int TYPE_REVIVE = 4;       // the target must be dead

    sbyte id = 0;  // the server's id, sent in requests and kept in the shortcut records
    sbyte paintId = -1;  // a local stand-in for id in what is drawn; -1 none
    // The index of the skill's paint in GameScr::skillPaints.
    int paintedId() const { return paintId >= 0 ? paintId : id; }
    int classId = 0;  // not sent; unused
    std::string name;
    int maxPoint = 0;
    int type = 0;
    int iconId = 0;  // small-image id
    std::vector<std::string> description;  // wrapped into lines
    // The record of each level, in the order sent; the registry owns them.
    std::vector<std::weak_ptr<Skill>> skills;
};
