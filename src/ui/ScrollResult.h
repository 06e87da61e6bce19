#pragma once

// What one pass of Scroll::handleKeys saw.
class ScrollResult {
public:
    bool pressed = false;   // a drag is in progress
    int selected = -1;      // the item chosen, -1 none
    bool released = false;  // the release of this tick chose `selected`
};
