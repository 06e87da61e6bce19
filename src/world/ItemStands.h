#pragma once
#include <memory>
#include <string>
#include <utility>

#include "world/Item.h"

// One entry of the stand list the server sends: an item offered by a seller for a price.
class ItemStands {
public:
    ItemStands() = default;
    ItemStands(std::shared_ptr<Item> item, std::string seller, int price)
        : item(std::move(item)), price(price), seller(std::move(seller)) {}

    std::shared_ptr<Item> item;
    int price = 0;       // xu
    int extra = 0;       // the seconds the offer has left when it arrived
    int receivedAt = 0;  // whole seconds of the wall clock when the entry arrived
    std::string seller;
};
