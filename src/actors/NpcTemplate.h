#pragma once
#include <string>
#include <vector>

// The shared data of one kind of NPC.
class NpcTemplate {
public:
    int npcTemplateId = 0;  // its index in the template table
    std::string name;
    // Part ids into GameScr::partTable.
    int headId = 0, bodyId = 0, legId = 0;
    // Menu rows in the order sent; the first entry of a row is its caption.
    std::vector<std::vector<std::string>> menu;
};
