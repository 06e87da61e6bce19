#pragma once
#include <array>
#include <memory>
#include <string>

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

    int charId = 0;
    std::string name;
    // The lock flag, meaningful on the leader's entry.
    bool flag = false;
    // The member's character in the current map, or null.
    std::shared_ptr<Char> c;
};
