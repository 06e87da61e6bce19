#pragma once
#include <string>

#include "world/Item.h"

// The own clan's information, as the clan window shows it, and its log.
class Clan {
public:
    static constexpr int WAREHOUSE_SLOTS = 30;

    std::string name;
    int exp = 0;
    int expNext = 0;
    int level = 0;        // member limit: level * 5 + 45
    int unlockCount = 0;  // unlocked clan slots, 0 to 5
    int budget = 0;
    int maintenanceFee = 0;
    int upgradeFee = 0;
    std::string leader;
    std::string name3;  // a third text of the clan information; not shown
    std::string founded;
    std::string log;  // one line per entry, each with its colour tag
    std::string notice;
    int memberCount = 0;
    int cardUsesLeft = 0;
    int territoryEntriesLeft = 0;
    ItemArray warehouse = ItemArray(WAREHOUSE_SLOTS);

    // Rebuilds the log from the server's text: one "name,type,amount,time" entry a line. A line
    // with fewer than four fields or a type that is not a number is left out.
    void parseLog(const std::string& text);
};
