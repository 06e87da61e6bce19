#pragma once

// The drawing context.
class mGraphics {
public:
    static inline int zoomLevel = 1;
};
