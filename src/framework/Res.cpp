/*
 * Does angles, distances, countdown texts and number parsing in integer arithmetic. The sine table
 * is a constant, while init derives the cosine and tangent tables from it, so init has to run
 * before cos or angle gives usable results. angle turns a slope into degrees by searching the
 * tangent table, and distance rests on the integer square root. Random numbers come from one
 * shared generator, and the narrower parsers share one range-checked parser.
 */
#include "framework/Res.h"

#include <climits>

#include "framework/GameCanvas.h"
#include "framework/MyRandom.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"

void Res::init() {
    for (int i = 0; i <= 90; ++i) cosine[i] = sine[90 - i];
    // Cosine is 0 only at 90 degrees; INT_MAX there lets atan find an entry for every argument.
    for (int i = 0; i <= 90; ++i)
        tangent[i] = cosine[i] != 0 ? sine[i] * 1024 / cosine[i] : INT_MAX;
}

int Res::fixAngle(int a) {
    // The remainder keeps the sign of a, so -90 stays -90 here and becomes 270 below.
    a %= 360;
    return a < 0 ? a + 360 : a;
}

int Res::sin(int a) {
    // Each quadrant is mirrored onto the 0..90 table: 120 gives sine[60] = 887, 210 gives
    // -sine[30] = -512.
    a = fixAngle(a);
    if (a < 90) return sine[a];
    if (a < 180) return sine[180 - a];
    if (a < 270) return -sine[a - 180];
    return -sine[360 - a];
}

int Res::cos(int a) {
    a = fixAngle(a);
    if (a < 90) return cosine[a];
    if (a < 180) return -cosine[180 - a];
    if (a < 270) return -cosine[a - 180];
    return cosine[360 - a];
}

int Res::atan(int t) {
    for (int i = 0; i <= 90; ++i)
        if (tangent[i] >= t) return i;
    return 0;
}

int Res::angle(int dx, int dy) {
    if (dx == 0) return dy > 0 ? 90 : 270;
    // In 64 bits, so that the one quotient that overflows (INT_MIN / -1) cannot trap; the
    // value is then taken modulo 2^32 as in 32-bit arithmetic.
    int q = static_cast<int>(static_cast<int64_t>(dy * 1024) / dx);
    // The table search yields 0..90 and the signs then choose the quadrant: (10, 10) has slope
    // 1024 and gives 45, (-10, 10) gives 180 - 45 = 135.
    int a = atan(abs(q));
    if (dx > 0) return dy >= 0 ? a : 360 - a;
    return dy >= 0 ? 180 - a : a + 180;
}

int Res::sqrt(int n) {
    if (n <= 0) return 0;
    // 64-bit steps: the same results as 32-bit ones, without the overflow at INT_MAX.
    int64_t x = (static_cast<int64_t>(n) + 1) / 2;
    // x never drops below 1, so the division is always defined. For n = 100, x runs 50, 26, 14, 10
    // and the result is 10.
    for (;;) {
        int64_t y = n / (2 * x) + x / 2;
        if (x - y <= 1 && y - x <= 1) return static_cast<int>(y);
        x = y;
    }
}

int Res::distance(int x1, int y1, int x2, int y2) {
    int dx = x1 - x2, dy = y1 - y2;
    return sqrt(dx * dx + dy * dy);
}

void Res::resetTranslate(mGraphics& g) {
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, GameCanvas::w, GameCanvas::h);
}

MyRandom& Res::rnd() {
    // Constructed on first use and shared, so a seed affects every later call of random.
    static MyRandom r;
    return r;
}

int Res::random(int n) { return rnd().nextInt(n); }

void Res::seedRandom(uint32_t seed) { rnd().seed(seed); }

std::vector<std::string> Res::split(const std::string& text, const std::string& separator,
                                    int firstIndex) {
    std::vector<std::string> pieces = mFont::split(text, separator);
    // With firstIndex 2, the pieces "a" and "b" end up at indexes 2 and 3.
    if (firstIndex > 0) pieces.insert(pieces.begin(), static_cast<size_t>(firstIndex), std::string());
    return pieces;
}

std::string Res::twoDigits(int64_t v) {
    std::string s = std::to_string(v);
    return v >= 0 && v < 10 ? "0" + s : s;
}

std::string Res::remainingTimeText(int64_t t, int duration) {
    int64_t r = t + duration - mSystem::currentTimeMs();
    if (r < 1000) return "";
    // Each branch takes its larger unit out of s and drops what is below the second unit: 93784000
    // ms is 1 day and (93784 - 86400) / 3600 = 2 hours, giving "1d02h".
    int64_t s = r / 1000;
    if (r >= 86400000) {
        int64_t days = r / 86400000, hours = (s - days * 86400) / 3600;
        return std::to_string(days) + "d" + (hours == 0 ? "" : twoDigits(hours) + "h");
    }
    if (r >= 3600000) {
        int64_t hours = r / 3600000, minutes = (s - hours * 3600) / 60;
        return std::to_string(hours) + "h" + (minutes == 0 ? "" : twoDigits(minutes) + "m");
    }
    if (r >= 60000) {
        int64_t minutes = r / 60000, seconds = s - minutes * 60;
        return std::to_string(minutes) + "m" + twoDigits(seconds) + "s";
    }
    return twoDigits(s) + "s";
}

std::optional<int64_t> Res::parseInteger(std::string_view text, int64_t lo, int64_t hi) {
    size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    // Accumulated as a negative number so that the lowest int64 fits too.
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        const int d = c - '0';
        // Tests before multiplying, since signed overflow is undefined. With v at
        // -922337203685477580, a last digit 8 still fits and 9 is refused.
        if (v < (INT64_MIN + d) / 10) return std::nullopt;
        v = v * 10 - d;
    }
    if (!negative) {
        // The lowest int64 has no positive counterpart, so it is accepted only with a minus sign.
        if (v == INT64_MIN) return std::nullopt;
        v = -v;
    }
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<int> Res::parseInt(std::string_view text) {
    const auto v = parseInteger(text, INT32_MIN, INT32_MAX);
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

std::optional<short> Res::parseShort(std::string_view text) {
    const auto v = parseInteger(text, INT16_MIN, INT16_MAX);
    return v ? std::optional<short>(static_cast<short>(*v)) : std::nullopt;
}

std::optional<sbyte> Res::parseByte(std::string_view text) {
    // The range is checked before the cast, so "200" gives nullopt and not a wrapped value.
    const auto v = parseInteger(text, INT8_MIN, INT8_MAX);
    return v ? std::optional<sbyte>(static_cast<sbyte>(*v)) : std::nullopt;
}
