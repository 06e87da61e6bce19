#pragma once
#include <memory>

#include "framework/Types.h"

class ItemOptionTemplate;

// One option of one item: its template and its value.
class ItemOption {
public:
    ItemOption() = default;
    // Takes the template at index id of the option-template table (null when there is none).
    ItemOption(int id, int param);

    int param = 0;
    sbyte isActive = 0;
    // `template` in the design (a C++ keyword).
    std::shared_ptr<ItemOptionTemplate> template_;
};
