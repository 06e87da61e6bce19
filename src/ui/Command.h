#pragma once
#include <any>
#include <memory>
#include <string>

class IActionListener;

// A user action: a caption, an action id with an optional object, and its receiver.
class Command {
public:
    std::string caption;
    std::weak_ptr<IActionListener> listener;  // empty: the game screen's dispatcher
    int actionId = 0;
    std::any p;
    int x = 0, y = 0, w = 0, h = 0;

    Command();
    Command(std::string caption, std::weak_ptr<IActionListener> listener, int actionId, std::any p);
};
