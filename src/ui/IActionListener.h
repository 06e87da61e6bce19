#pragma once
#include <any>

// Receives a user action: an action id and an optional object (a boxed int, a text, an item,
// a list, or nothing).
class IActionListener {
public:
    virtual ~IActionListener() = default;
    virtual void perform(int actionId, const std::any& p) = 0;
};
