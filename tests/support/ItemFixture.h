#pragma once
// Items for the item, inventory and ground-item tests: registered templates, option templates
// named after their id, items in a slot of a list.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamescreen/GameScr.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

// Registers a template named "T<id>" (icon 100 + id, part 200 + id).
inline std::shared_ptr<ItemTemplate> addTemplate(short id, sbyte type, sbyte level = 1, bool stackable = false) {
    auto t = std::make_shared<ItemTemplate>(id, type, static_cast<sbyte>(1), "T" + std::to_string(id), "", level,
                                            static_cast<short>(100 + id), static_cast<short>(200 + id), stackable);
    ItemTemplates::add(t);
    return t;
}

// Option templates 0 .. count - 1, named "O<id> #" and of type 0 unless given in types.
inline void addOptionTemplates(int count, const std::vector<std::pair<int, int>>& types = {}) {
    GameScr::itemOptionTemplates.clear();
    for (int id = 0; id < count; ++id) {
        auto t = std::make_shared<ItemOptionTemplate>();
        t->id = id;
        t->name = "O" + std::to_string(id) + " #";
        for (auto [tid, type] : types)
            if (tid == id) t->type = type;
        GameScr::itemOptionTemplates.add(t);
    }
}

// An item of a template in a list slot.
inline ItemPtr makeItem(const std::shared_ptr<ItemTemplate>& t, int listKind, int listIndex, int quantity = 1) {
    auto item = std::make_shared<Item>();
    item->template_ = t;
    item->listKind = listKind;
    item->listIndex = listIndex;
    item->quantity = quantity;
    return item;
}

// Options by (option template id, param).
inline void setOptions(Item& item, const std::vector<std::pair<int, int>>& options) {
    item.options = MyVector<ItemOption>();
    for (auto [id, param] : options) item.options->add(ItemOption(id, param));
}
