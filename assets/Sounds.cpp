// Placeholder sound clips: one short tone per sound slot, as WAV files "music/<n>" (no
// extension, as the sound manager asks for them). Slot 20 plays file "29", so "20" is not made.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "AssetGen.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Byte by byte: GCC 12 at -O2 takes the insert of a literal's range into a fresh vector for a
// write past its first allocation (a false -Wstringop-overflow).
void tag(std::vector<uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}

// A 16-bit mono PCM WAV file.
std::vector<uint8_t> wav(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    tag(b, "RIFF");
    put32(b, 36 + dataBytes);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    tag(b, "data");
    put32(b, dataBytes);
    for (int16_t s : samples) put16(b, uint16_t(s));
    return b;
}

// Slot n: its own pitch (a semitone apart) and, by n % 3, a plain, a bright or a falling tone,
// with a short fade in and out so that it neither clicks nor rings.
std::vector<int16_t> tone(int n) {
    const double freq = 220.0 * std::pow(2.0, n / 12.0);
    const int count = kRate / 4;
    std::vector<int16_t> out(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        double f = n % 3 == 2 ? freq * (1.0 - 0.4 * i / count) : freq;
        double v = std::sin(2 * kPi * f * t);
        if (n % 3 == 1) v = 0.7 * v + 0.3 * std::sin(6 * kPi * f * t);
        const double fade = std::min({1.0, i / (0.01 * kRate), (count - i) / (0.05 * kRate)});
        out[size_t(i)] = int16_t(std::lround(v * fade * 0.4 * 32767));
    }
    return out;
}

}  // namespace

static AssetRegistrar sounds("sounds", [](AssetContext& ctx) {
    for (int n = 0; n < 34; ++n)
        if (n != 20) ctx.writeBytes("music/" + std::to_string(n), wav(tone(n)));
});
