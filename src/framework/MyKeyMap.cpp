/*
 * Translates a host key to a game key code, by range for letters and digits and by a table for the
 * rest; handleInput in Main ignores a result of 0.
 */
#include "framework/MyKeyMap.h"

int MyKeyMap::map(platform::KeyCode key) {
    using platform::KeyCode;
    const int code = static_cast<int>(key);
    // The enum value itself is returned, so this relies on KeyCode numbering letters and digits by
    // the character codes the game expects.
    if (code >= static_cast<int>(KeyCode::A) && code <= static_cast<int>(KeyCode::Z)) return code;
    if (code >= static_cast<int>(KeyCode::Num0) && code <= static_cast<int>(KeyCode::Num9)) return code;
    switch (key) {
        case KeyCode::Space: return 32;
        case KeyCode::Period: return 46;
        case KeyCode::At: return 64;
        case KeyCode::F1: return -21;
        case KeyCode::F2: return -22;
        case KeyCode::Equals: return -25;
        case KeyCode::Minus: return -24;
        case KeyCode::F3: return -23;
        case KeyCode::Up: return -1;
        case KeyCode::Down: return -2;
        case KeyCode::Left: return -3;
        case KeyCode::Right: return -4;
        case KeyCode::Backspace: return -8;
        case KeyCode::Return: return -5;
        case KeyCode::Tab: return -26;
        case KeyCode::Escape: return kEscape;
        default: return 0;
    }
}
