// The clan window's member order.
#include <memory>
#include <utility>

#include "gamescreen/GameScr.h"
#include "platform/Text.h"
#include "world/Member.h"

namespace {

bool nameAfter(const Member& a, const Member& b) { return platform::compareNames(a.name, b.name) > 0; }

// a (earlier) and b (later) are out of order in the default order: role, contribution, the
// week's contribution and level descending, then names ascending.
bool outOfDefaultOrder(const Member& a, const Member& b) {
    if (a.role != b.role) return b.role > a.role;
    if (a.contribution != b.contribution) return b.contribution > a.contribution;
    if (a.weekContribution != b.weekContribution) return b.weekContribution > a.weekContribution;
    if (a.level != b.level) return b.level > a.level;
    return nameAfter(a, b);
}

// By the week: the week's contribution, contribution and role descending; equal in those, two
// members of one level swap when their names are out of order.
bool outOfWeekOrder(const Member& a, const Member& b) {
    if (a.weekContribution != b.weekContribution) return b.weekContribution > a.weekContribution;
    if (a.contribution != b.contribution) return b.contribution > a.contribution;
    if (a.role != b.role) return b.role > a.role;
    return a.level == b.level && nameAfter(a, b);
}

bool outOfOrder(const Member& a, const Member& b) {
    const auto active = [&] { return GameScr::clanByWeek ? outOfWeekOrder(a, b) : outOfDefaultOrder(a, b); };
    if (!GameScr::clanOnlineOnly) return active();
    if (a.online != b.online) return b.online;
    // Two offline members keep their order unless the list is by the week.
    if (!a.online && !GameScr::clanByWeek) return false;
    return active();
}

}  // namespace

void GameScr::sortClanMembers() {
    // An exchange sort over every pair of positions, as the order above is not always a strict
    // weak ordering (offline members keep their places).
    const int n = clanMembers.size();
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            auto a = clanMembers.get(i), b = clanMembers.get(j);
            if (a && b && outOfOrder(*a, *b)) {
                clanMembers.set(b, i);
                clanMembers.set(a, j);
            }
        }
}
