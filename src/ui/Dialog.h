#pragma once
#include <memory>

class Command;
class mGraphics;

// A dialog drawn over the current screen; it takes the keys instead of it.
class Dialog : public std::enable_shared_from_this<Dialog> {
public:
    std::shared_ptr<Command> left, center, right;

    virtual ~Dialog() = default;
    virtual void paint(mGraphics&) {}
    virtual void handleKeyPressed(int) {}
    virtual void update() {}
    virtual void show() {}
};
