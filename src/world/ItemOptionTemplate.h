#pragma once
#include <string>

// The definition of one item option: its name with a "#" for the value.
class ItemOptionTemplate {
public:
    int id = 0;
    std::string name;
    int type = 0;
};
