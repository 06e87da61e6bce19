/*
 * Keeps the item templates in one table by id; a null template is not stored, and only the icon
 * lookup throws for an absent one.
 */
#include "world/ItemTemplates.h"

#include <stdexcept>
#include <string>

#include "world/ItemTemplate.h"

void ItemTemplates::add(const std::shared_ptr<ItemTemplate>& it) {
    if (it) templates.put(it->id, it);
}

std::shared_ptr<ItemTemplate> ItemTemplates::get(short id) { return templates.get(id); }

short ItemTemplates::getIconId(short id) {
    const auto t = get(id);
    if (!t) throw std::out_of_range("item template " + std::to_string(id));
    return t->iconId;
}
