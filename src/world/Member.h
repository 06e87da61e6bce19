#pragma once
#include <string>

// One row of the clan member list.
class Member {
public:
    int icon = 0;  // the class icon; 0 for an unknown class
    int level = 0;
    int role = 0;  // 0 member; 1 to 4 officers, 4 the leader
    std::string name;
    bool online = false;
    int contribution = 0;
    int weekContribution = 0;  // set by the handler from a second list of the message

    Member() = default;
    // kind is the member's class.
    Member(int kind, int level, int role, std::string name, int contribution, bool online);
};
