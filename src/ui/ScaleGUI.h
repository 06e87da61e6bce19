#pragma once
#include <array>
#include <vector>

// The platform screen size taken at start.
class ScaleGUI {
public:
    static inline bool isScaling = false;
    static inline float screenWidth = 0;
    static inline float screenHeight = 0;
    static inline std::vector<std::array<float, 6>> matrixStack;  // saved 2D GUI transforms; unused

    // Stores the platform screen size in pixels (called once at start).
    static void initScreenSize(int width, int height);
};
