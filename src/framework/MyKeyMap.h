#pragma once
#include "platform/Host.h"

// Keyboard keys to game key codes: printable keys give their character code (letters in lower
// case), the others a negative code (-1 up, -2 down, -3 left, -4 right, -5 fire, -8 clear,
// -21 F1, -22 F2, -23 F3, -24 minus, -25 equals, -26 tab, -27 escape).
class MyKeyMap {
public:
    static constexpr int kEscapeCode = -27;  // the canvas closes the topmost dialog, menu or screen part

    // The game code of the key, or 0 when the key has none.
    static int map(platform::KeyCode key);
};
