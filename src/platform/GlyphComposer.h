#pragma once
// Text coverage composed from glyph bitmaps rendered once per face (platform layer only). It
// lays a string out as SDL_ttf's blended rendering does (HarfBuzz shaping with kerning, FreeType
// bitmaps with normal hinting, each glyph's coverage OR-ed in at its pixel), so that a new string
// of glyphs drawn before costs a shaping and a few small copies, and gives the very same picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SoftDraw.h"

namespace platform {

// A string's coverage: w x h alpha bytes, as the alpha of SDL_ttf's blended picture of it.
struct TextCoverage {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
    int top = 0;  // where the picture's top lies relative to the line's top (<= 0)
    // Each row's first and one past its last non-zero byte ({w, 0} for a row without ink).
    using Ink = soft::Span;
    std::vector<Ink> ink;
};

class GlyphComposer {
public:
    // The face of the file at the pixel size; ascent and height are the line's as SDL_ttf
    // reports them for it. nullptr when the file does not open as a scalable face.
    static std::unique_ptr<GlyphComposer> open(const std::string& path, int pixelSize, int ascent, int height);
    ~GlyphComposer();
    GlyphComposer(const GlyphComposer&) = delete;
    GlyphComposer& operator=(const GlyphComposer&) = delete;

    // The coverage of non-empty UTF-8 text; false when a glyph is not a plain grey bitmap (or
    // FreeType fails), for the caller to rasterise the string another way.
    bool compose(std::string_view utf8, TextCoverage& out);
    // The width SDL_ttf measures for the text (its picture's); nullopt as compose's false.
    std::optional<int> width(std::string_view utf8);

private:
    struct Glyph {
        bool ok = false;
        int left = 0, top = 0, w = 0, rows = 0;  // the bitmap and where it lies from the pen
        int stride = 0;  // bytes per row of px: w rounded up to sixteen, zeros past w
        int boxLeft = 0, boxTop = 0, boxW = 0, boxRows = 0;  // the hinted metrics' box
        std::vector<uint8_t> px;
        std::vector<TextCoverage::Ink> ink;  // of each bitmap row
    };
    struct Placed { int x, y; const Glyph* g; };  // a bitmap's top-left from the line's
    struct Box { int minX, maxX, minY, maxY; };

    GlyphComposer() = default;
    const Glyph* glyph(unsigned index);
    // The hinted box top of the code point's own glyph; nullopt when it has no usable glyph.
    std::optional<int> topOf(char32_t cp);
    bool layOut(std::string_view utf8);  // shapes into placed_ and box_

    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    void* ftFont_ = nullptr;   // hb_font_t* of the face
    void* font_ = nullptr;     // hb_font_t* shaped with: ftFont_'s, its glyph mapping in nominal_
    std::vector<uint32_t> nominal_;  // the glyph of the first code points (or unknown, unmapped)
    void* buffer_ = nullptr;   // hb_buffer_t*, reused
    struct Plan;
    std::unique_ptr<Plan> plan_;  // the shaping plan, kept while the buffer's properties stay
    int ascent_ = 0, height_ = 0;
    std::vector<std::unique_ptr<Glyph>> glyphs_;  // by glyph index, rendered when first used
    std::vector<int> tops_;  // topOf for the first code points, kUnknown until asked
    std::vector<Placed> placed_;  // the layout of text_
    Box box_{};
    std::string text_;
    bool laidOut_ = false;
};

}  // namespace platform
