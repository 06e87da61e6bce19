#pragma once
#include <string>
#include <utility>

// One entry of the arena match list: the two sides, and the id sent back when it is chosen.
class DunItem {
public:
    DunItem() = default;
    DunItem(int id, std::string first, std::string second)
        : id(id), first(std::move(first)), second(std::move(second)) {}

    int id = 0;
    std::string first;
    std::string second;
};
