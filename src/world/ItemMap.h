#pragma once
#include <memory>

class ItemTemplate;

// An item lying on the ground of the current map.
class ItemMap {
public:
    int x = 0, y = 0;  // bottom centre, map pixels
    // `template` in the design (a C++ keyword).
    std::shared_ptr<ItemTemplate> template_;
};
