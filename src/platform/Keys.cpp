/*
 * Turns SDL key codes and written key names into KeyCode values. Both lookups try the ASCII keys
 * first, where the number itself is the KeyCode, and then search kSpecialKeys for the rest. Codes
 * that arrive from SDL are also looked up in the number pad table. Whatever matches nothing
 * becomes KeyCode::Unknown, so callers have one value to test for.
 */
#include <SDL2/SDL.h>

#include <cctype>
#include <utility>

#include "platform/Host.h"
#include "platform/SdlInternal.h"

namespace platform {

namespace {

// Keys whose SDL code is not their ASCII code.
constexpr std::pair<SDL_Keycode, KeyCode> kSpecialKeys[] = {
    {SDLK_F1, KeyCode::F1}, {SDLK_F2, KeyCode::F2}, {SDLK_F3, KeyCode::F3}, {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5}, {SDLK_F6, KeyCode::F6}, {SDLK_F7, KeyCode::F7}, {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9}, {SDLK_F10, KeyCode::F10}, {SDLK_F11, KeyCode::F11}, {SDLK_F12, KeyCode::F12},
    {SDLK_UP, KeyCode::Up}, {SDLK_DOWN, KeyCode::Down}, {SDLK_LEFT, KeyCode::Left}, {SDLK_RIGHT, KeyCode::Right},
    {SDLK_HOME, KeyCode::Home}, {SDLK_END, KeyCode::End}, {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_INSERT, KeyCode::Insert},
    {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftCtrl}, {SDLK_RCTRL, KeyCode::RightCtrl},
    {SDLK_LALT, KeyCode::LeftAlt}, {SDLK_RALT, KeyCode::RightAlt},
};

// The number pad types what the digit row types.
constexpr std::pair<SDL_Keycode, KeyCode> kKeypadKeys[] = {
    {SDLK_KP_0, KeyCode::Num0}, {SDLK_KP_1, KeyCode::Num1}, {SDLK_KP_2, KeyCode::Num2},
    {SDLK_KP_3, KeyCode::Num3}, {SDLK_KP_4, KeyCode::Num4}, {SDLK_KP_5, KeyCode::Num5},
    {SDLK_KP_6, KeyCode::Num6}, {SDLK_KP_7, KeyCode::Num7}, {SDLK_KP_8, KeyCode::Num8},
    {SDLK_KP_9, KeyCode::Num9}, {SDLK_KP_ENTER, KeyCode::Return},
};

// The printable and control keys whose code is their ASCII code.
bool isAsciiKey(int c) {
    // Upper-case letters are left out: SDL reports a letter key by its lower-case code, so 'A'
    // (65) gives false and 'a' (97) true.
    switch (c) {
        case 8: case 9: case 13: case 27: case 32: case 39: case 44: case 45: case 46: case 47:
        case 59: case 61: case 64: case 91: case 92: case 93: case 96: case 127:
            return true;
        default:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
    }
}

// Equal only when both strings end together: "Left" against "Left Shift" stops at i = 4 with the
// second unfinished, so it is false. The unsigned char casts keep bytes above 127 from reaching
// tolower as negative numbers, which is undefined.
bool sameName(const char* a, const std::string& b) {
    size_t i = 0;
    for (; a[i] && i < b.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return a[i] == 0 && i == b.size();
}

}  // namespace

namespace sdl {

KeyCode keyFromSdl(SDL_Keycode key) {
    // The cast works only while KeyCode gives these keys their ASCII values.
    if (isAsciiKey(key)) return KeyCode(key);
    for (auto [sdlKey, code] : kSpecialKeys)
        if (sdlKey == key) return code;
    for (auto [sdlKey, code] : kKeypadKeys)
        if (sdlKey == key) return code;
    return KeyCode::Unknown;
}

}  // namespace sdl

KeyCode keyCodeFromName(const std::string& name) {
    if (name.empty()) return KeyCode::Unknown;
    if (name.size() == 1) {
        // One character stands for itself, so "A" and "a" both give 97, the code of the A key.
        int c = std::tolower(static_cast<unsigned char>(name[0]));
        return isAsciiKey(c) ? KeyCode(c) : KeyCode::Unknown;
    }
    // SDL's names ("Return", "Left Shift", "PageUp"); letter case does not matter.
    for (int c = 1; c < 128; ++c)
        if (isAsciiKey(c) && sameName(SDL_GetKeyName(c), name)) return KeyCode(c);
    // The number pad table is not searched by name; a digit is named by its single character.
    for (auto [sdlKey, code] : kSpecialKeys)
        if (sameName(SDL_GetKeyName(sdlKey), name)) return code;
    return KeyCode::Unknown;
}

}  // namespace platform
