#pragma once
#include <memory>
#include <string>

class Char;

// One entry of the own party (leader first) or of the party finder list.
class Party {
public:
    int charId = 0;
    std::string name;
    // The lock flag, meaningful on the leader's entry.
    bool flag = false;
    // The member's character in the current map, or null.
    std::shared_ptr<Char> c;
};
