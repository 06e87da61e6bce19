#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Font.h"
#include "platform/Texture.h"

namespace platform {

struct Rect { int x = 0, y = 0, w = 0, h = 0; };
struct Color { uint8_t r = 0, g = 0, b = 0, a = 255; };

// The eight picture transforms (same codes as the game's drawRegion).
enum Transform : int {
    TRANS_NONE = 0, TRANS_MIRROR_ROT180 = 1, TRANS_MIRROR = 2, TRANS_ROT180 = 3,
    TRANS_MIRROR_ROT270 = 4, TRANS_ROT90 = 5, TRANS_ROT270 = 6, TRANS_MIRROR_ROT90 = 7,
};

// Strings the SDL renderer keeps rasterised (least recently drawn go first): a busy frame
// draws a few thousand.
constexpr size_t kTextCacheEntries = 8192;

// Counters for tests and benchmarks.
struct RendererStats {
    uint64_t textureUploads = 0;   // texture pixels copied to the backend
    uint64_t textRasterised = 0;   // strings rasterised (cache misses)
    uint64_t textComposed = 0;     // of those, composed from the face's cached glyphs (not by SDL_ttf)
    size_t textCacheEntries = 0;   // strings held in the text cache
};

// Draws in physical pixels. Nearest-neighbour sampling everywhere.
// Transforms follow the classic mobile sprite rules: "mirror" reverses the columns, turns are
// clockwise on screen, and the mirror comes before the turn.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void beginFrame(Color clear) = 0;
    virtual void endFrame() = 0;
    // Clip in physical pixels; reset with clearClip. An empty clip draws nothing.
    virtual void setClip(const Rect& r) = 0;
    virtual void clearClip() = 0;
    virtual void fillRect(const Rect& r, Color c) = 0;          // blends by c.a
    virtual void drawLine(int x1, int y1, int x2, int y2, Color c) = 0;
    // Draws the src region of the texture, transformed, into dst (dst is the size after the
    // transform: width and height swap for the 90/270 turns), scaled to fit dst; alpha 0..255.
    // A src reaching outside the texture is cut to it (dst shrinks to match); codes outside 0..7
    // draw as 0.
    virtual void drawTexture(Texture& tex, const Rect& src, const Rect& dst, int transform, uint8_t alpha = 255) = 0;
    // Draws UTF-8 text with its line's top-left at (x, y), scaled by `scale` (marks that reach
    // above the font's ascent may draw above y); rasterised strings are cached.
    virtual void drawText(const Font& font, std::string_view utf8, int x, int y, Color c, int scale = 1) = 0;
    // Reads back the frame (0xAARRGGBB); empty for renderers that keep no pixels.
    virtual std::shared_ptr<Texture> readPixels() { return nullptr; }
    virtual RendererStats stats() const { return {}; }
};

// SDL renderer into a window (created by the host) or into a memory surface of w x h.
std::unique_ptr<Renderer> makeMemoryRenderer(int w, int h);
// A memory renderer that draws everything through SDL's software renderer: slower, and the
// reference whose pixels the memory renderer gives exactly.
std::unique_ptr<Renderer> makeReferenceMemoryRenderer(int w, int h);
// Takes every call and draws nothing: what the drawing code costs without the pixels.
std::unique_ptr<Renderer> makeNullRenderer(int w, int h);

}  // namespace platform
