#pragma once
#include <memory>

#include "framework/mHashtable.h"

class ItemTemplate;

// The registry of item templates by id.
class ItemTemplates {
public:
    static inline mHashtable<short, std::shared_ptr<ItemTemplate>> templates;

    // Stores the template under its id, replacing an earlier one.
    static void add(const std::shared_ptr<ItemTemplate>& it);
    // The template with that id, or null.
    static std::shared_ptr<ItemTemplate> get(short id);
    // The icon id of that template; throws std::out_of_range for an id not registered.
    static short getIconId(short id);
};
