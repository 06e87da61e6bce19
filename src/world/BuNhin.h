#pragma once
#include <string>
#include <utility>

class mGraphics;

// A training dummy standing in the map; monsters and their darts hit it.
class BuNhin {
public:
    // The small images of the dummy and of its hit flash.
    static constexpr int kImageId = 1180;
    static constexpr int kHitImageId = 288;

    short x = 0;  // the feet, map pixels
    short y = 0;
    std::string name;
    bool isHit = false;  // shown and cleared by the next paint

    BuNhin(std::string name, short x, short y) : x(x), y(y), name(std::move(name)) {}

    bool isVisible() const;
    void takeDamage() { isHit = true; }
    // The name, the dummy and, once after a hit, the hit flash; nothing outside the view.
    void paint(mGraphics& g);
};
