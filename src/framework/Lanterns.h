#pragma once

class mGraphics;

// A lantern rising from where it was lit; done after 150 px.
class Lanterns {
public:
    static constexpr int kRise = 150;
    static constexpr int kIconLit = 1292;
    static constexpr int kIconDim = 1291;

    int x = 0, y = 0;
    int startY = 0;
    int speed = 3;
    bool done = false;

    Lanterns(int x, int y);
    void update();
    void paint(mGraphics& g) const;
};
