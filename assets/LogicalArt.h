#pragma once
// Drawing in logical pixels on a picture made for one zoom level, for the generated art.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "AssetGen.h"

namespace art {

inline constexpr double kTau = 6.283185307179586;

inline uint32_t mix(uint32_t a, uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [&](int s) {
        double x = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
        return static_cast<uint32_t>(std::lround(x)) << s;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

class Art {
public:
    Art(int w, int h, int z) : c_(w * z, h * z), z_(z), w_(w), h_(h) {}
    int w() const { return w_; }
    int h() const { return h_; }
    AssetCanvas& canvas() { return c_; }

    // A periodic wave over the picture width: k whole periods, phase in periods.
    double wave(double x, int k, double phase = 0) const { return std::sin(kTau * (k * x / w_ + phase)); }

    void rect(double x, double y, double w, double h, uint32_t argb) {
        int x0 = px(x), y0 = px(y);
        c_.fillRect(x0, y0, px(x + w) - x0, px(y + h) - y0, argb);
    }
    void disc(double cx, double cy, double r, uint32_t argb) { c_.disc(px(cx), px(cy), std::max(1, px(r)), argb); }
    void gradient(double y, double h, uint32_t from, uint32_t to) {
        int y0 = px(y);
        c_.gradient(0, y0, c_.width(), px(y + h) - y0, from, to);
    }
    // Fills every column from top(x) down to bottom(x), both in logical pixels.
    void column(const std::function<double(double)>& top, const std::function<double(double)>& bottom,
                uint32_t argb) {
        for (int p = 0; p < c_.width(); ++p) {
            double x = (p + 0.5) / z_;
            int y0 = px(top(x)), y1 = px(bottom(x));
            for (int y = std::max(0, y0); y < std::min(c_.height(), y1); ++y) c_.blend(p, y, argb);
        }
    }
    void below(const std::function<double(double)>& top, uint32_t argb) {
        column(top, [this](double) { return h_; }, argb);
    }
    // A triangle with its apex at (x, top) and its base (width w) at y = base, wrapped round the
    // picture's edges.
    void peak(double x, double top, double w, double base, uint32_t argb) {
        column(
            [&](double px) {
                double d = std::fmod(std::fabs(px - x), w_);
                d = std::min(d, w_ - d);
                return d >= w / 2 ? base : top + (base - top) * d / (w / 2);
            },
            [&](double) { return base; }, argb);
    }
    // Speckles placed by a fixed pattern (same art every run).
    void speckle(double y0, double y1, int count, double r, uint32_t argb, int seed) {
        uint32_t s = 2166136261u ^ static_cast<uint32_t>(seed);
        for (int i = 0; i < count; ++i) {
            s = s * 1664525u + 1013904223u;
            double x = (s >> 8) % static_cast<uint32_t>(w_ * 16) / 16.0;
            s = s * 1664525u + 1013904223u;
            double y = y0 + (s >> 8) % static_cast<uint32_t>(std::max(1.0, (y1 - y0) * 16)) / 16.0;
            rect(x, y, r, r, argb);
        }
    }

private:
    int px(double v) const { return static_cast<int>(std::lround(v * z_)); }
    AssetCanvas c_;
    int z_, w_, h_;
};

}  // namespace art
