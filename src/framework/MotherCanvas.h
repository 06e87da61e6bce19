#pragma once
#include <memory>

class GameCanvas;

// The logical screen: chooses the zoom level once from the platform screen size and derives
// the logical width and height that every layout uses.
class MotherCanvas {
public:
    static inline std::shared_ptr<MotherCanvas> instance;
    static inline int rawWidth = 0;   // platform screen size in pixels
    static inline int rawHeight = 0;
    // One-pixel corrections of the right-hand frame pieces: 1 and 1 at zoom 3, 0 and 1 at zoom 2.
    static inline int edgeFixZoom3 = 0;
    static inline int edgeFixZoom23 = 0;

    int zoom = 1;
    int w = 0;  // logical size for zoom levels 2 to 4
    int h = 0;
    GameCanvas* canvas = nullptr;  // set by the canvas's constructor

    MotherCanvas();

    int getLogicalWidth() const;
    int getLogicalHeight() const;
    static int getWidth();
    static int getHeight();
};
