#pragma once

// A point in logical pixels.
struct Position {
    int x = 0;
    int y = 0;
    Position() = default;
    Position(int x_, int y_) : x(x_), y(y_) {}
};
