#pragma once

// A point in logical pixels; the weather's particles also keep their depth and frame counters.
struct Position {
    int x = 0;
    int y = 0;
    int z = 0;
    int vx = 0;           // particles: drift per update
    int layer = 0;        // particles: depth layer
    int frameTick = 0;    // particles: 0 .. framePeriod - 1
    int framePeriod = 0;  // particles: updates for the four frames
    Position() = default;
    Position(int x_, int y_) : x(x_), y(y_) {}
    Position(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
};
