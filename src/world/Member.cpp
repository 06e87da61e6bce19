/*
 * Fills one member row, turning the class into its icon through Party; weekContribution stays 0
 * here.
 */
#include "world/Member.h"

#include <utility>

#include "actors/Party.h"

Member::Member(int kind, int level, int role, std::string name, int contribution, bool online)
    : icon(Party::classIcon(kind)),
      level(level),
      role(role),
      name(std::move(name)),
      online(online),
      contribution(contribution) {}
