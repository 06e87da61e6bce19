#pragma once

// Game key indices into the canvas's key tables. The desktop remaps the diagonal and direction
// digits onto the letter keys q, w, e, a, d, s.
class Key {
public:
    static inline int NUM0 = 0;
    static inline int NUM1 = 1;
    static inline int NUM2 = 2;
    static inline int NUM3 = 3;
    static inline int NUM4 = 4;
    static inline int NUM5 = 5;
    static inline int NUM6 = 6;
    static inline int NUM7 = 7;
    static inline int NUM8 = 8;
    static inline int NUM9 = 9;
    static inline int STAR = 10;
    static inline int POUND = 11;
    static inline int SOFT_LEFT = 12;
    static inline int SOFT_RIGHT = 13;
    static inline int KEY_Q = 14;
    static inline int KEY_E = 15;
    static inline int KEY_W = 16;
    static inline int KEY_S = 17;
    static inline int KEY_A = 18;
    static inline int KEY_D = 19;
    static inline int SPACE = 20;

    // On a desktop: 1, 2, 3, 4, 6, 8 become the indices of q, w, e, a, d, s. Nothing on a phone.
    static void mapDesktopKeys();
};
