#pragma once
#include <string>
#include <utility>

#include "framework/Types.h"

// One entry of the friend or the enemy list.
class Friend {
public:
    std::string name;
    sbyte type = 0;  // the kind byte the server sends with the entry

    Friend() = default;
    Friend(std::string name, sbyte type) : name(std::move(name)), type(type) {}
};
