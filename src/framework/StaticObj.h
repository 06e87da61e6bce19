#pragma once
#include <array>

// Anchor combinations used across the drawing code, and the tables of the scene backgrounds.
class StaticObj {
public:
    static constexpr int TOP_HCENTER = 17;
    static constexpr int TOP_LEFT = 20;
    static constexpr int TOP_RIGHT = 24;
    static constexpr int BOTTOM_HCENTER = 33;
    static constexpr int BOTTOM_LEFT = 36;
    static constexpr int BOTTOM_RIGHT = 40;
    static constexpr int VCENTER_HCENTER = 3;
    static constexpr int VCENTER_LEFT = 6;

    static constexpr int kBgTypes = 17;
    static constexpr int kBgLayers = 4;

    // Per background type, the image number of layers 0 to 3 (-1: no such layer). Layer i of a
    // type is the picture "/bg/bg" followed by i and the number.
    static constexpr std::array<std::array<int, kBgLayers>, kBgTypes> bgLayerTable{{
        {0, 0, 0, 0},     {1, 1, 1, 1},     {0, 0, 0, 0},    {2, 2, 2, 2},   {3, 3, 3, 3},    {4, -1, -1, 4},
        {5, 5, 5, -1},    {6, 6, 6, 5},     {7, 7, -1, -1},  {8, 8, 8, 7},   {9, -1, -1, 8},  {10, -1, -1, 9},
        {11, -1, -1, -1}, {13, 13, -1, -1}, {14, 14, 14, -1}, {15, 15, -1, -1}, {16, 16, 16, -1},
    }};

    // The fill colour of each background type (0xRRGGBB).
    static constexpr std::array<int, kBgTypes> bgColors{
        0x5AB2EF, 0x4880F8, 0x101010, 0x28C7F7, 0x31C7F7, 0x000000, 0xBDFFFF, 0x3192C6, 0x171808,
        0xFFBFBC, 0x000000, 0x139CAA, 0x139CAA, 0x000000, 0x4A7EB5, 0x2E100A, 0x426A84,
    };
};
