#pragma once

// One exit of the current map: a rectangle in world pixels.
class Waypoint {
public:
    short minX = 0, minY = 0, maxX = 0, maxY = 0;

    Waypoint() = default;
    Waypoint(short minX, short minY, short maxX, short maxY) : minX(minX), minY(minY), maxX(maxX), maxY(maxY) {}
};
