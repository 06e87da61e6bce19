#pragma once

// One queued movement step of another character.
class MovePoint {
public:
    MovePoint(int x, int y) : x(x), y(y) {}
    MovePoint(int x, int y, int type, int dir) : x(x), y(y), dir(dir), type(type) {}

    int x = 0;  // target position, map pixels
    int y = 0;
    int dir = 0;   // -1 left, 0 none, 1 right
    int type = 0;  // 2 run, 3 jump, 4 fall, 10 swim; any other: placed at the point directly
};
