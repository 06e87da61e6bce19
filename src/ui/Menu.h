#pragma once

class mGraphics;

// The popup menu of commands.
class Menu {
public:
    bool isShowing = false;

    virtual ~Menu() = default;
    virtual void updateMenu() {}
    virtual void handleMenuKeys() {}
    virtual void paintMenu(mGraphics&) {}
};
