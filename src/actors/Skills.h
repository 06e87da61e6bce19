#pragma once
#include <memory>

#include "framework/Types.h"
#include "framework/mHashtable.h"

class Skill;

// Every skill level by its id, for the whole run.
class Skills {
public:
    static inline mHashtable<short, std::shared_ptr<Skill>> table;

    // Replaces an entry with the same id.
    static void add(const std::shared_ptr<Skill>& skill);
    // The skill under the id cut to 16 bits; null when there is none.
    static std::shared_ptr<Skill> get(int id);
};
