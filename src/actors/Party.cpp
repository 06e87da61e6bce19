/*
 * Builds party entries and keeps their links to characters on the map up to date. Entries are
 * found by charId in GameScr::partyMembers; where an id occurs twice, clear and setMemberChar
 * touch the first entry only.
 */
#include "actors/Party.h"

#include <cstdint>
#include <utility>

#include "actors/Char.h"
#include "gamescreen/GameScr.h"

namespace {
std::shared_ptr<Party> firstEntryOf(int charId) {
    for (const auto& p : GameScr::partyMembers)
        if (p && p->charId == charId) return p;
    return nullptr;
}

// A class byte of -1 becomes 255, which is outside 0 to 6, so its icon is 0.
short iconOf(sbyte classId) { return Party::classIcon(static_cast<uint8_t>(classId)); }
}  // namespace

Party::Party(int charId, sbyte classId, std::string name, bool flag)
    : charId(charId), classIconId(iconOf(classId)), name(std::move(name)), flag(flag) {
    const auto me = Char::myChar();
    c = charId == me->charId ? me : GameScr::findCharById(charId);
}

Party::Party(sbyte classId, int level, std::string name, int memberCount)
    : level(level), classIconId(iconOf(classId)), name(std::move(name)), memberCount(memberCount) {}

void Party::clear(int charId) {
    if (const auto p = firstEntryOf(charId)) p->c = nullptr;
}

void Party::setMemberChar(const std::shared_ptr<Char>& c) {
    if (!c) return;
    if (const auto p = firstEntryOf(c->charId)) p->c = c;
}

void Party::refreshMemberChars() {
    const int ownId = Char::myChar()->charId;
    // The own entry is passed over, so its link stays as it was.
    for (const auto& p : GameScr::partyMembers)
        if (p && p->charId != ownId) p->c = GameScr::findCharById(p->charId);
}
