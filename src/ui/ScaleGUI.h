#pragma once

// The platform screen size taken at start.
class ScaleGUI {
public:
    static inline bool isScaling = false;
    static inline float screenWidth = 0;
    static inline float screenHeight = 0;

    static void initScreenSize(int width, int height) {
        screenWidth = static_cast<float>(width);
        screenHeight = static_cast<float>(height);
        isScaling = false;
    }
};
