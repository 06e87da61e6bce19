#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Texture;

// A TrueType face at one pixel size (SDL2_ttf). Measuring uses advance widths with no padding.
// Safe to measure from any thread; each face serialises its own use.
class Font {
public:
    // Loads a font file from the resources (e.g. "x2/normalFont0.ttf"); nullptr when missing.
    static std::shared_ptr<Font> load(const std::string& resourcePath, int pixelSize);
    // Loads a font file by file-system path; nullptr when missing or unreadable.
    static std::shared_ptr<Font> loadFile(const std::string& path, int pixelSize);
    // The platform's default face ("fonts/DejaVuSans.ttf" of the resources, else the system's).
    static std::shared_ptr<Font> loadDefault(int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    int pixelSize() const { return size_; }
    int height() const;    // line height in pixels
    int ascent() const;
    int measure(std::string_view utf8) const;  // advance width in pixels; cached
    // The text as a picture in one colour (alpha from the glyph coverage); nullptr for empty text.
    // *top (when given) is where the picture's top lies relative to the line's top: negative
    // when marks reach above the ascent, so that baselines line up when drawn at top + *top.
    std::shared_ptr<Texture> rasterize(std::string_view utf8, uint32_t argb, int* top = nullptr) const;
    void* handle() const { return handle_; }   // backend use only
    int id() const { return id_; }             // unique per loaded face
    struct Cache;
    Cache& cache() const { return *cache_; }   // backend use only
private:
    Font() = default;
    void* handle_ = nullptr;
    int size_ = 0;
    int id_ = 0;
    std::unique_ptr<Cache> cache_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace platform
