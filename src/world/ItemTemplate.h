#pragma once
#include <string>

#include "framework/Types.h"

// The definition of one item template, sent by the server in the item data.
class ItemTemplate {
public:
    ItemTemplate() = default;
    ItemTemplate(short id, sbyte type) : id(id), type(type) {}
    ItemTemplate(short id, sbyte type, sbyte gender, std::string name, std::string description, sbyte level,
                 short iconId, short partId, bool isStackable)
        : id(id),
          type(type),
          gender(gender),
          name(std::move(name)),
          description(std::move(description)),
          level(level),
          iconId(iconId),
          partId(partId),
          isStackable(isStackable) {}

    short id = 0;
    // 0 hat, 1 weapon, 2 shirt, 3 necklace, 4 gloves, 5 ring, 6 pants, 7 jade, 8 shoes, 9 amulet;
    // 16 and 17 potions, 23 to 25 quest items, 29 to 33 mounts.
    sbyte type = 0;
    sbyte gender = 0;  // 0 female, 1 male, any other: none shown
    std::string name;
    std::string description;
    sbyte level = 0;  // required level; also chooses the maximum upgrade
    short iconId = 0;
    short partId = 0;  // the body part shown when worn
    bool isStackable = false;

    bool isType25To28() const { return type >= 25 && type <= 28; }
};
