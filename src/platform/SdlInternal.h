#pragma once
// Shared SDL helpers of the platform layer (not part of the platform API).
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Font.h"
#include "platform/GlyphComposer.h"
#include "platform/Texture.h"

namespace platform {
enum class KeyCode : int32_t;
}

namespace platform::sdl {

// The backend-independent code of an SDL key (Unknown when it has none).
KeyCode keyFromSdl(SDL_Keycode key);

// Owning pointers for SDL objects.
struct SurfaceDeleter { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A read/write stream that appends to (and seeks within) a byte vector it does not own.
// Freed by SDL_RWclose.
SDL_RWops* vectorWriter(std::vector<uint8_t>* out);

// A surface that views the texture's pixels (ARGB8888, no copy); valid while the texture is
// unchanged.
SurfacePtr viewSurface(const Texture& tex);

// Copies a surface of any format into a new texture (nullptr when too large).
std::shared_ptr<Texture> textureFromSurface(SDL_Surface* s);
// The same pixels without a texture (any thread); nullopt when too large.
std::optional<DecodedPicture> pixelsFromSurface(SDL_Surface* s);

// Starts SDL_ttf once per process (never shut down, so fonts may outlive any host).
bool ensureTtf();

// Rasterises UTF-8 text in one colour with coverage alpha (ARGB8888); nullptr for empty text.
// *top is where the picture's top lies relative to the line's top: 0, or negative when marks
// reach above the font's ascent (SDL_ttf then grows the picture upwards and moves the baseline
// down; drawing at line top + *top puts every string's baseline at the same height).
SurfacePtr renderTextSurface(const Font& font, std::string_view utf8, SDL_Color color, int* top);
// The coverage renderTextSurface's picture would have (its alpha), composed from the face's
// cached glyphs; false when the string must go through renderTextSurface. out.w == 0: no picture.
bool composeCoverage(const Font& font, std::string_view utf8, TextCoverage& out);
// The face's composer, opened on first use (nullptr when it cannot be); the caller holds the
// face's lock.
GlyphComposer* composerOf(const Font& font);

}  // namespace platform::sdl
