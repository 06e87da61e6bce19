#pragma once
#include <string>

#include "framework/Types.h"

// The definition of one item template, sent by the server in the item data.
class ItemTemplate {
public:
    ItemTemplate() = default;
    ItemTemplate(short id, sbyte type) : id(id), type(type) {}

    short id = 0;
    sbyte type = 0;
    sbyte level = 0;  // the level needed to use it
};
