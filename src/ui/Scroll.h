#pragma once

// Drag scrolling of a clipped list or grid.
class Scroll {
public:
    int cmx = 0, cmy = 0;  // current scroll position
};
