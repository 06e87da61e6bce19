#pragma once
// The SDL renderer behind platform::Renderer (platform layer only).
#include <SDL2/SDL.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Renderer.h"

namespace platform {

class SdlRenderer final : public Renderer {
public:
    static constexpr size_t kTextCachePixels = 16u << 20;  // 64 MiB of ARGB

    // Draws into the window (accelerated when available); nullptr on failure.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window);
    // Draws into a memory surface with SDL's software renderer; nullptr on failure.
    static std::unique_ptr<SdlRenderer> forMemory(int w, int h);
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
    SdlRenderer() = default;
    bool createMemory(int w, int h);
    bool createTarget();
    void destroyBackend();
    SDL_Texture* upload(Texture& tex, int transform);  // the copy for this transform, current

    struct TextKey {
        int font;
        uint32_t rgb;  // each colour is a picture of its own: the blits then need no modulation
        std::string text;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash { size_t operator()(const TextKey& k) const; };
    struct TextEntry {
        TextKey key;
        SDL_Texture* tex;
        int w, h;
        int top;  // offset of the picture from the line's top (<= 0)
    };
    const TextEntry* text(const Font& font, std::string_view utf8, Color c);
    void evictText();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* r_ = nullptr;
    // Window renderers draw into this picture, shown at each endFrame, so that it persists from
    // one frame to the next (a frame that draws nothing shows the previous one).
    SDL_Texture* target_ = nullptr;
    // Textures uploaded by this renderer check it is still alive through this token.
    std::shared_ptr<SDL_Renderer*> token_;
    uint64_t id_ = 0;  // tells this renderer's texture copies from another's
    bool clipEmpty_ = false;
    SDL_Rect clip_{0, 0, 0, 0};  // w == 0: no clip
    std::list<TextEntry> lru_;  // most recent first
    std::unordered_map<TextKey, std::list<TextEntry>::iterator, TextKeyHash> textIndex_;
    size_t textPixels_ = 0;
    RendererStats stats_;
};

}  // namespace platform
