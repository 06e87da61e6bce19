#pragma once
#include <functional>

class mGraphics;

// A scene object made of two callbacks that its creator fills: one paints at (x, y), one updates.
class Layer {
public:
    std::function<void(mGraphics&, int, int)> paint;
    std::function<void()> update;

    Layer() = default;
};
