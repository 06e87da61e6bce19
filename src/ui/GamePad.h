#pragma once

class mGraphics;

// The on-screen joystick of phones: a press in the lower left part of the screen places the pad
// under the finger, and the drag direction holds one of five direction keys (6 right, 4 left,
// 1 up-left, 2 up, 3 up-right). Does nothing on the desktop.
class GamePad {
public:
    static constexpr int kParkedX = 50;  // the parked centre is (50, screen height - 50)
    static constexpr int kParkedFromBottom = 50;

    int baseX = 0, baseY = 0;  // centre of the pad
    int knobX = 0, knobY = 0;  // centre of the knob
    int radius = 0;
    int dx = 0, dy = 0;        // pointer minus centre
    int dist = 0;
    int angle = 0;             // direction of (dx, dy) in degrees, y pointing down
    bool isActive = false;     // placed under the current press

    GamePad();

    void update();
    void paint(mGraphics& g);
    // Releases the held direction keys; the pressed entries stay.
    static void clearDirectionKeys();
    // False when the last two pointer steps both moved more than threshold pixels in x and in
    // y; always true while the own character jumps; false on the desktop.
    static bool isSteady(int threshold);
    // The direction key of an angle band, -1 for none.
    static int directionKey(int angle);

private:
    void park();
};
