// The generator's entry point and its drawing and file helpers.
#include "AssetGen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// ---- AssetCanvas ----

AssetCanvas::AssetCanvas(int w, int h, uint32_t fill)
    : tex_(platform::Texture::create(std::clamp(w, 1, platform::Texture::kMaxSide),
                                     std::clamp(h, 1, platform::Texture::kMaxSide), fill)) {}

// A null argument is replaced by a 1 x 1 picture. Otherwise the canvas draws into the caller's own
// texture, not a copy.
AssetCanvas::AssetCanvas(std::shared_ptr<platform::Texture> tex)
    : tex_(tex ? std::move(tex) : platform::Texture::create(1, 1, 0)) {}

// Every drawing method ends here, directly or through fillRect or blit, so shapes may pass
// coordinates outside the picture.
void AssetCanvas::blend(int x, int y, uint32_t src) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    uint32_t sa = src >> 24;
    // An alpha of 0 changes nothing, so drawing can't erase a pixel back to transparent.
    if (sa == 0) return;
    if (sa == 255) {
        tex_->setPixel(x, y, src);
        return;
    }
    uint32_t dst = tex_->pixel(x, y), da = dst >> 24;
    // Source over destination, with straight (not premultiplied) alpha.
    uint32_t oa = sa + da * (255 - sa) / 255;
    // Half-transparent red 0x80FF0000 over opaque blue 0xFF0000FF has sa = 128 and oa = 255, which
    // gives red 128 and blue 127: 0xFF80007F.
    auto channel = [&](int shift) {
        uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return oa == 0 ? 0u : (s * sa + d * da * (255 - sa) / 255) / oa;
    };
    tex_->setPixel(x, y, (oa << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0));
}

// The new canvas starts fully transparent, so blending a source pixel into it keeps its colour and
// alpha exactly.
std::shared_ptr<platform::Texture> AssetCanvas::enlarged(int zoom) const {
    AssetCanvas big(width() * zoom, height() * zoom);
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) big.fillRect(x * zoom, y * zoom, zoom, zoom, tex_->pixel(x, y));
    return big.texture();
}

void AssetCanvas::fillRect(int x, int y, int w, int h, uint32_t argb) {
    // Clipping before the loops bounds the work by the visible area: x = -3 with w = 5 fills
    // columns 0 and 1. A negative w or h fills nothing.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width()), y1 = std::min(y + h, height());
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) blend(xx, yy, argb);
}

void AssetCanvas::rect(int x, int y, int w, int h, uint32_t argb) {
    if (w <= 0 || h <= 0) return;
    fillRect(x, y, w, 1, argb);
    if (h > 1) fillRect(x, y + h - 1, w, 1, argb);
    // The side columns leave out the top and bottom rows, so no corner is blended twice and a
    // translucent outline keeps one even tone.
    fillRect(x, y + 1, 1, h - 2, argb);
    if (w > 1) fillRect(x + w - 1, y + 1, 1, h - 2, argb);
}

// Bresenham's line with dy held negative. From (0, 0) to (2, 1) it draws (0, 0), (1, 1) and (2,
// 1).
void AssetCanvas::line(int x1, int y1, int x2, int y2, uint32_t argb) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
    while (true) {
        blend(x1, y1, argb);
        // Testing after the drawing includes the end point, and a line of zero length still gives
        // one pixel.
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

void AssetCanvas::circle(int cx, int cy, int r, uint32_t argb) {
    if (r < 0) return;
    // Every pixel whose centre lies within half a pixel of the circle.
    for (int y = -r - 1; y <= r + 1; ++y)
        for (int x = -r - 1; x <= r + 1; ++x) {
            double d = std::sqrt(double(x * x + y * y));
            if (std::abs(d - r) <= 0.5) blend(cx + x, cy + y, argb);
        }
}

void AssetCanvas::disc(int cx, int cy, int r, uint32_t argb) {
    if (r < 0) return;
    // For whole numbers, r * r + r is the same limit as a distance of r + 0.5, so a disc fills
    // exactly to the outer edge of circle() with the same r.
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r + r) blend(cx + x, cy + y, argb);
}

void AssetCanvas::gradient(int x, int y, int w, int h, uint32_t from, uint32_t to, bool horizontal) {
    int steps = horizontal ? w : h;
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 gives the first strip exactly `from` and the last exactly `to`; a
        // single strip takes `from` and avoids a division by zero.
        double t = steps > 1 ? double(i) / (steps - 1) : 0.0;
        uint32_t c = 0;
        // All four bytes are interpolated, alpha included, so a gradient can also fade out.
        for (int shift = 0; shift < 32; shift += 8) {
            double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
            c |= uint32_t(std::lround(a + (b - a) * t)) << shift;
        }
        if (horizontal) fillRect(x + i, y, 1, h, c);
        else fillRect(x, y + i, w, 1, c);
    }
}

int AssetCanvas::text(const platform::Font& font, int x, int y, std::string_view utf8, uint32_t argb) {
    int top = 0;
    // The rasterized picture is placed lower by the offset reported in top. Without a picture
    // nothing is drawn, but the width is still returned.
    if (auto t = font.rasterize(utf8, argb, &top)) blit(*t, x, y + top);
    return font.measure(utf8);
}

void AssetCanvas::blit(const platform::Texture& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (sx + x < 0 || sy + y < 0 || sx + x >= src.width() || sy + y >= src.height()) continue;
            blend(dx + x, dy + y, src.pixel(sx + x, sy + y));
        }
}

// ---- AssetContext ----

AssetContext::AssetContext(std::string outRoot, std::string fontsDir, std::string sourceDir)
    : outRoot_(std::move(outRoot)), fontsDir_(std::move(fontsDir)), sourceDir_(std::move(sourceDir)) {}

std::string AssetContext::outPath(const std::string& rel) const { return (fs::path(outRoot_) / rel).string(); }
std::string AssetContext::fontPath(const std::string& file) const { return (fs::path(fontsDir_) / file).string(); }
std::string AssetContext::sourcePath(const std::string& rel) const { return (fs::path(sourceDir_) / rel).string(); }

// All output passes through here, which keeps the duplicate check and the file count in one place.
bool AssetContext::writeBytes(const std::string& rel, const std::vector<uint8_t>& bytes) {
    fs::path p = outPath(rel);
    // The path is normalised first, so "a/./b" and "a/b" count as one file. It stays claimed even
    // when the write below fails.
    if (!written_.insert(p.lexically_normal().string()).second) {
        fail("written twice: " + p.string());
        return false;
    }
    std::error_code ec;
    // The error code is not examined: a folder that could not be made shows up as a failed stream
    // below.
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a late write error is seen by the test that follows.
    out.close();
    if (!out) {
        fail("cannot write " + p.string());
        return false;
    }
    ++filesWritten_;
    return true;
}

bool AssetContext::writeText(const std::string& rel, const std::string& text) {
    return writeBytes(rel, std::vector<uint8_t>(text.begin(), text.end()));
}

bool AssetContext::copyFile(const std::string& from, const std::string& rel) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        fail("cannot read " + from);
        return false;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return writeBytes(rel, bytes);
}

bool AssetContext::savePng(const std::string& rel, const platform::Texture& tex) {
    std::optional<std::vector<uint8_t>> png = tex.encodePng();
    if (!png) {
        fail("cannot encode " + rel);
        return false;
    }
    return writeBytes(rel, *png);
}

std::string AssetContext::imagePath(int zoom, const std::string& name) {
    return "x" + std::to_string(zoom) + "/" + name + ".png";
}

bool AssetContext::saveImage(int zoom, const std::string& name, const platform::Texture& tex) {
    return savePng(imagePath(zoom, name), tex);
}

void AssetContext::forEachZoom(std::initializer_list<int> zooms, const std::function<void(int)>& fn) {
    for (int z : zooms) fn(z);
}

std::shared_ptr<platform::Font> AssetContext::font(const std::string& file, int pixelSize) {
    auto f = platform::Font::loadFile(fontPath(file), pixelSize);
    if (!f) fail("cannot load the font " + fontPath(file));
    return f;
}

// Only records the message; the generator goes on unless it returns by itself.
void AssetContext::fail(const std::string& message) { failures_.push_back(message); }

// ---- registry and entry point ----

AssetRegistrar::AssetRegistrar(std::string name, AssetGenerator fn) {
    entries().push_back(Entry{std::move(name), std::move(fn)});
}

std::vector<AssetRegistrar::Entry>& AssetRegistrar::entries() {
    // A function-local static exists as soon as the first registrar asks for it, whatever order
    // the source files are initialised in.
    static std::vector<Entry> list;
    return list;
}

int main(int argc, char** argv) {
    std::string out, fonts, source;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string* target = a == "--out" ? &out : a == "--fonts" ? &fonts : a == "--source" ? &source : nullptr;
        if (!target || i + 1 >= argc) {
            std::fprintf(stderr, "assetgen: usage: assetgen --out DIR --fonts DIR --source DIR\n");
            return 2;
        }
        *target = argv[++i];
    }
    if (out.empty()) {
        std::fprintf(stderr, "assetgen: --out is required\n");
        return 2;
    }
    AssetContext ctx(out, fonts, source);
    // Registration order across source files is not fixed, so a copy is sorted by name to make
    // runs repeatable.
    auto entries = AssetRegistrar::entries();
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& e : entries) {
        // Failures from this index on belong to the current generator and are printed under its
        // name.
        size_t before = ctx.failures().size();
        try {
            e.fn(ctx);
        } catch (const std::exception& ex) {
            // An exception becomes a failure of this generator, and the remaining ones still run.
            ctx.fail(std::string("exception: ") + ex.what());
        }
        for (size_t i = before; i < ctx.failures().size(); ++i)
            std::fprintf(stderr, "assetgen: %s: %s\n", e.name.c_str(), ctx.failures()[i].c_str());
    }
    // Exit codes are 2 for bad arguments, 1 when any generator failed and 0 otherwise.
    if (!ctx.failures().empty()) return 1;
    std::printf("assetgen: %d files in %s\n", ctx.filesWritten(), out.c_str());
    return 0;
}
