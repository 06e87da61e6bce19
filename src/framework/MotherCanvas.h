#pragma once
#include <memory>

class GameCanvas;

// The logical screen: chooses the zoom level from the platform screen size.
class MotherCanvas {
public:
    static inline std::shared_ptr<MotherCanvas> instance;
    int zoom = 1;
    int w = 0, h = 0;
    GameCanvas* canvas = nullptr;

    MotherCanvas();
    int getLogicalWidth() const;
    int getLogicalHeight() const;
};
