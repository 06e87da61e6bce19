#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Types.h"

class mGraphics;
class MyRandom;

// Integer trigonometry on whole degrees (values scaled by 1024), integer square root and
// distance, random numbers, point tests, text splitting and countdown texts.
class Res {
public:
    // sin(i degrees) * 1024 to the nearest integer.
    static constexpr std::array<short, 91> sine = {
        0,    18,   36,   54,   71,   89,   107,  125,  143,  160,  178,  195,  213,  230,
        248,  265,  282,  299,  316,  333,  350,  367,  384,  400,  416,  433,  449,  465,
        481,  496,  512,  527,  543,  558,  573,  587,  602,  616,  630,  644,  658,  672,
        685,  698,  711,  724,  737,  749,  761,  773,  784,  796,  807,  818,  828,  839,
        849,  859,  868,  878,  887,  896,  904,  912,  920,  928,  935,  943,  949,  956,
        962,  968,  974,  979,  984,  989,  994,  998,  1002, 1005, 1008, 1011, 1014, 1016,
        1018, 1020, 1022, 1023, 1023, 1024, 1024};
    static inline std::array<short, 91> cosine{};  // filled by init
    static inline std::array<int, 91> tangent{};   // filled by init

    // Builds the cosine and tangent tables; cos, cosMul and angle need it.
    static void init();

    // The angle in 0..359 (any int: angles may come from outside).
    static int fixAngle(int a);
    static int sin(int a);
    static int cos(int a);
    static int sinMul(int a, int r) { return (r * sin(a)) >> 10; }
    static int cosMul(int a, int r) { return (r * cos(a)) >> 10; }
    // The smallest i in 0..90 with tangent[i] >= t; 0 when there is none.
    static int atan(int t);
    // Direction of (dx, dy) in degrees 0..360; with y growing downwards it grows clockwise.
    static int angle(int dx, int dy);
    // Integer square root by Newton steps; 0 for n <= 0 and, as callers expect, for 1.
    static int sqrt(int n);
    static int distance(int x1, int y1, int x2, int y2);
    static int abs(int n) { return n < 0 ? -n : n; }

    static int random(int n);
    // Makes random (and VardoUtil::randomInt) repeat one sequence (tests).
    static void seedRandom(uint32_t seed);
    static int randomRange(int a, int b) { return a + random(b - a); }

    // Edges included.
    static bool inRect(int x, int y, int w, int h, int px, int py) {
        return x <= px && px <= x + w && y <= py && py <= y + h;
    }
    // The pieces between occurrences of separator, empty pieces included, placed from index
    // firstIndex on; the entries before it are empty texts.
    static std::vector<std::string> split(const std::string& text, const std::string& separator,
                                          int firstIndex);
    // Time left until t + duration (wall-clock ms): "" below one second, else "45s", "4m05s",
    // "3h07m" / "3h", "2d14h" / "1d".
    static std::string remainingTimeText(int64_t t, int duration);
    // Translation back to (0, 0) and the clip to the whole screen.
    static void resetTranslate(mGraphics& g);
    // The value with a leading zero below 10 ("05", "45", "120").
    static std::string twoDigits(int64_t v);

    // A plain decimal integer: an optional '+' or '-' and at least one digit, nothing else (no
    // blanks), within lo..hi; nullopt otherwise.
    static std::optional<int64_t> parseInteger(std::string_view text, int64_t lo, int64_t hi);
    static std::optional<int> parseInt(std::string_view text);
    static std::optional<short> parseShort(std::string_view text);
    static std::optional<sbyte> parseByte(std::string_view text);

private:
    static MyRandom& rnd();
};
