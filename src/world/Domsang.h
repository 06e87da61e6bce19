#pragma once

class mGraphics;

// A short sprite animation at a map position: the trail of a mount (kinds 0 and 1) or of a
// monster dart (kinds 2..5). Its owner drops it after its last frame.
class Domsang {
public:
    int x = 0;
    int y = 0;
    int frame = 0;  // counts up from 0
    int type = 0;   // kind 0..5; any other neither advances nor draws
    int tick = 0;   // calls counted by kinds 1..5

    Domsang(int x, int y, int type) : x(x), y(y), type(type) {}

    // Kind 0 shows a new frame every call, kinds 1..5 every second call.
    void update();
    void paint(mGraphics& g) const;
};
