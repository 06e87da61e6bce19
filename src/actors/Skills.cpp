/*
 * Stores skill levels under their own skillId; a null skill is ignored.
 */
#include "actors/Skills.h"

#include "actors/Skill.h"

void Skills::add(const std::shared_ptr<Skill>& skill) {
    if (skill) table.put(skill->skillId, skill);
}

std::shared_ptr<Skill> Skills::get(int id) { return table.get(static_cast<short>(id)); }
