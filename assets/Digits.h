#pragma once
// A 3 x 5 pixel digit font for stand-in pictures that show their own id.
#include <string>

namespace digits {

// Rows of each digit, top first; bit 2 is the left column.
constexpr unsigned char kGlyphs[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr int kAdvance = 4;  // glyph width and a gap
constexpr int kHeight = 5;

inline int width(int n) { return static_cast<int>(std::to_string(n).size()) * kAdvance - 1; }

// Draws n with its top-left corner at (x, y): fill(x, y) sets one pixel.
template <typename Fill>
void draw(int n, int x, int y, Fill fill) {
    const std::string s = std::to_string(n);
    for (size_t i = 0; i < s.size(); ++i) {
        const auto& g = kGlyphs[s[i] - '0'];
        for (int row = 0; row < kHeight; ++row)
            for (int col = 0; col < 3; ++col)
                if (g[row] & (4 >> col)) fill(x + static_cast<int>(i) * kAdvance + col, y + row);
    }
}

}  // namespace digits
