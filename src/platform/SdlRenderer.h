#pragma once
// The SDL renderer behind platform::Renderer (platform layer only).
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "platform/GlyphComposer.h"
#include "platform/Renderer.h"
#include "platform/SoftDraw.h"
#include "platform/TextCache.h"

namespace platform {

class SdlRenderer final : public Renderer {
public:
    // Bytes the text cache may hold (GPU textures of ARGB, or one coverage byte per pixel).
    static constexpr size_t kTextCacheBytes = size_t(128) << 20;

    // Draws into the window (accelerated when available); nullptr on failure.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window);
    // Draws into a memory surface; nullptr on failure. Fills, unscaled pictures and unscaled
    // text go through the renderer's own pixel loops, the rest through SDL's software renderer;
    // with ownDrawing false everything does (the reference the own loops match exactly).
    static std::unique_ptr<SdlRenderer> forMemory(int w, int h, bool ownDrawing = true);
    ~SdlRenderer() override;

    // Memory renderers only: a new surface of w x h (contents cleared).
    bool resizeMemory(int w, int h);
    // Window renderers: follows a change of the window's size (the picture is cleared then).
    void prepareFrame();

    int width() const override;
    int height() const override;
    void beginFrame(Color clear) override;
    void endFrame() override;
    void setClip(const Rect& r) override;
    void clearClip() override;
    void fillRect(const Rect& r, Color c) override;
    void drawLine(int x1, int y1, int x2, int y2, Color c) override;
    void drawTexture(Texture& tex, const Rect& src, const Rect& dst, int transform, uint8_t alpha = 255) override;
    void drawText(const Font& font, std::string_view utf8, int x, int y, Color c, int scale = 1) override;
    std::shared_ptr<Texture> readPixels() override;
    RendererStats stats() const override;

private:
    struct TextureDeleter { void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); } };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

    // A rasterised string: an SDL texture, or for the own loops its coverage (the alpha of
    // each pixel, w per row) with the inked columns of each row. Coverage and textures drawn
    // under a colour modulation are cached by face and text alone, so that every colour and
    // every pass of a shadowed style draws from one picture.
    struct TextPicture {
        int w = 0, h = 0;
        int top = 0;  // offset of the picture from the line's top (<= 0)
        TexturePtr tex;
        std::vector<uint8_t> coverage;
        using Ink = soft::Span;
        std::vector<Ink> ink;
        size_t bytes() const { return tex ? size_t(w) * size_t(h) * 4 : coverage.capacity() + ink.capacity() * sizeof(Ink); }
    };

    SdlRenderer() = default;
    bool createMemory(int w, int h);
    bool createTarget();
    void destroyBackend();
    SDL_Texture* upload(Texture& tex);  // the texture's copy, current
    // Own loops: marks the texture as drawn by this renderer (counts a new version as an upload).
    void noteSoftDraw(Texture& tex);
    // Draws through SDL a texture made for this one draw (own loops: what they leave to SDL).
    void drawThroughSdl(const uint32_t* px, int w, int h, const SDL_Rect& src, const SDL_Rect& dst, uint8_t alpha);
    const TextPicture* text(const Font& font, std::string_view utf8, Color c);
    static void noteInk(TextPicture& p);  // the inked columns of each row of the coverage
    void setSdlClip();
    uint32_t* row(int y) { return static_cast<uint32_t*>(surface_->pixels) + size_t(y) * size_t(pitch_); }

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* r_ = nullptr;
    // Window renderers draw into this picture, shown at each endFrame, so that it persists from
    // one frame to the next (a frame that draws nothing shows the previous one).
    SDL_Texture* target_ = nullptr;
    // Textures uploaded by this renderer check it is still alive through this token.
    std::shared_ptr<SDL_Renderer*> token_;
    uint64_t id_ = 0;  // tells this renderer's texture copies from another's
    bool own_ = false;           // memory surface drawn by the own loops
    // A GPU renderer: text textures are white, coloured when drawn, and pictures are turned by
    // the renderer (SDL's software renderer rounds both differently).
    bool accelerated_ = false;
    int pitch_ = 0;              // pixels per surface row
    bool clipEmpty_ = false;
    SDL_Rect clip_{0, 0, 0, 0};  // w == 0: no clip
    Rect area_;                  // own loops: the clip cut to the surface
    TextCache<TextPicture> text_{kTextCacheEntries, kTextCacheBytes};
    std::vector<uint32_t> turned_;  // own loops: the visible part of a turned or mirrored region
    TextCoverage composed_;         // the last string composed from the face's cached glyphs
    RendererStats stats_;
};

}  // namespace platform
