#pragma once
// The packaged-resource generator. Each assets/*.cpp adds its generators with a static
// registrar, e.g.
//   static AssetRegistrar reg("fonts", [](AssetContext& ctx) { ctx.copyFile(ctx.fontPath("DejaVuSans.ttf"), "fonts/DejaVuSans.ttf"); });
// Generators run in the order of their names; a generator reports a problem with ctx.fail.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Font.h"
#include "platform/Texture.h"

// A picture to draw on in software. Colours are 0xAARRGGBB; drawing blends by alpha and
// ignores whatever falls outside the picture.
class AssetCanvas {
public:
    AssetCanvas(int w, int h, uint32_t fill = 0);  // sides are clamped to 1..Texture::kMaxSide
    explicit AssetCanvas(std::shared_ptr<platform::Texture> tex);
    int width() const { return tex_->width(); }
    int height() const { return tex_->height(); }
    const std::shared_ptr<platform::Texture>& texture() const { return tex_; }

    void blend(int x, int y, uint32_t argb);
    void fillRect(int x, int y, int w, int h, uint32_t argb);
    void rect(int x, int y, int w, int h, uint32_t argb);  // one-pixel outline inside (x, y, w, h)
    void line(int x1, int y1, int x2, int y2, uint32_t argb);
    void circle(int cx, int cy, int r, uint32_t argb);  // outline
    void disc(int cx, int cy, int r, uint32_t argb);    // filled
    // Linear gradient from `from` to `to`: top to bottom, or left to right when horizontal.
    void gradient(int x, int y, int w, int h, uint32_t from, uint32_t to, bool horizontal = false);
    // Text with its top-left at (x, y); returns the advance width.
    int text(const platform::Font& font, int x, int y, std::string_view utf8, uint32_t argb);
    // Copies (blending) the region (sx, sy, w, h) of src to (dx, dy).
    void blit(const platform::Texture& src, int sx, int sy, int w, int h, int dx, int dy);
    void blit(const platform::Texture& src, int dx, int dy) { blit(src, 0, 0, src.width(), src.height(), dx, dy); }
    // A copy where each pixel becomes zoom x zoom pixels.
    std::shared_ptr<platform::Texture> enlarged(int zoom) const;

private:
    std::shared_ptr<platform::Texture> tex_;
};

class AssetContext {
public:
    AssetContext(std::string outRoot, std::string fontsDir, std::string sourceDir);

    const std::string& outRoot() const { return outRoot_; }
    const std::string& fontsDir() const { return fontsDir_; }    // --fonts: the system's font files
    const std::string& sourceDir() const { return sourceDir_; }  // --source: the assets folder
    std::string outPath(const std::string& rel) const;            // outRoot/rel
    std::string fontPath(const std::string& file) const;          // fontsDir/file
    std::string sourcePath(const std::string& rel) const;         // sourceDir/rel

    // Writes under the output root, creating folders; false (and a failure) on error.
    bool writeBytes(const std::string& rel, const std::vector<uint8_t>& bytes);
    bool writeText(const std::string& rel, const std::string& text);
    bool copyFile(const std::string& from, const std::string& rel);
    bool savePng(const std::string& rel, const platform::Texture& tex);
    // Images live under "x<zoom>/": saveImage(2, "u/f", t) writes "x2/u/f.png".
    static std::string imagePath(int zoom, const std::string& name);
    bool saveImage(int zoom, const std::string& name, const platform::Texture& tex);
    static void forEachZoom(std::initializer_list<int> zooms, const std::function<void(int)>& fn);

    // A font from the fonts folder at a pixel size (nullptr and a failure when missing).
    std::shared_ptr<platform::Font> font(const std::string& file, int pixelSize);

    void fail(const std::string& message);
    const std::vector<std::string>& failures() const { return failures_; }
    int filesWritten() const { return filesWritten_; }

private:
    std::string outRoot_, fontsDir_, sourceDir_;
    std::vector<std::string> failures_;
    int filesWritten_ = 0;
    std::set<std::string> written_;  // two generators must not write one file
};

using AssetGenerator = std::function<void(AssetContext&)>;

class AssetRegistrar {
public:
    AssetRegistrar(std::string name, AssetGenerator fn);
    struct Entry {
        std::string name;
        AssetGenerator fn;
    };
    static std::vector<Entry>& entries();
};
