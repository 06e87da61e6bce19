#pragma once

// The canvas: current screen, frame update and paint.
class GameCanvas {
public:
    static inline bool isGPRS = true;
    static inline bool isTouch = true;
    static inline int w = 0;  // logical screen width
    static inline int h = 0;  // logical screen height
};
