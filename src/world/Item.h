#pragma once
#include <memory>
#include <vector>

#include "framework/MyVector.h"
#include "world/ItemOption.h"

class ItemTemplate;

// One stack of one item template in one list (bag, box, body, shop, stall, warehouse...).
class Item {
public:
    // `template` in the design (a C++ keyword).
    std::shared_ptr<ItemTemplate> template_;
    MyVector<ItemOption> options;
    int itemId = 0;
    int listIndex = 0;
    int quantity = 0;
    long expiryTime = 0;
    bool locked = false;
    int extraLevel = 0;
    int upgrade = 0;
    int listKind = 0;
};

using ItemPtr = std::shared_ptr<Item>;
// An array of item slots; an empty slot is null.
using ItemArray = std::vector<ItemPtr>;
