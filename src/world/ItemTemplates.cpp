#include "world/ItemTemplates.h"

#include "world/ItemTemplate.h"

void ItemTemplates::add(const std::shared_ptr<ItemTemplate>& it) {
    if (it) templates.put(it->id, it);
}

std::shared_ptr<ItemTemplate> ItemTemplates::get(short id) { return templates.get(id); }
