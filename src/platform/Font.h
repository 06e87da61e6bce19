#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A TrueType face at one pixel size (SDL2_ttf). Measuring uses advance widths with no padding.
class Font {
public:
    // Loads a font file from the resources (e.g. "x2/normalFont0.ttf"); nullptr when missing.
    static std::shared_ptr<Font> load(const std::string& resourcePath, int pixelSize);
    ~Font();
    int pixelSize() const { return size_; }
    int height() const;    // line height in pixels
    int ascent() const;
    int measure(std::string_view utf8) const;  // advance width in pixels; cached
    void* handle() const { return handle_; }   // backend use only
    int id() const { return id_; }
private:
    Font() = default;
    void* handle_ = nullptr;
    int size_ = 0;
    int id_ = 0;
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace platform
