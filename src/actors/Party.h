#pragma once
#include <array>
#include <memory>
#include <string>

#include "framework/Types.h"

class Char;

// One entry of the own party (leader first) or of the party finder list.
class Party {
public:
    // The small images of the class icons, by class 0 to 6 (also the clan members' icons).
    static constexpr std::array<short, 7> CLASS_ICONS = {647, 1182, 1181, 643, 645, 676, 1119};
    // The class's icon; 0 for a class outside 0 to 6.
    static constexpr short classIcon(int classId) {
        return classId >= 0 && classId < static_cast<int>(CLASS_ICONS.size()) ? CLASS_ICONS[static_cast<size_t>(classId)]
                                                                              : 0;
    }

    int charId = 0;  // 0 for a finder entry
    int level = 0;   // finder entries
    short classIconId = 0;
    std::string name;  // finder entries: the name shown for the party
    // The lock flag, meaningful on the leader's entry.
    bool flag = false;
    // The member's character in the current map (the own character for the own entry), or null.
    std::shared_ptr<Char> c;
    int memberCount = 0;  // finder entries

    Party() = default;
    // An entry of the own party, linked to its character when the map holds it. The class is
    // read as an unsigned byte.
    Party(int charId, sbyte classId, std::string name, bool flag);
    // An entry of the party finder list.
    Party(sbyte classId, int level, std::string name, int memberCount);

    // The first entry of the own party with that id loses its character.
    static void clear(int charId);
    // The first entry of the own party with c's id is linked to c.
    static void setMemberChar(const std::shared_ptr<Char>& c);
    // Every entry but the own one is linked to its character in the map, or to none.
    static void refreshMemberChars();
};
