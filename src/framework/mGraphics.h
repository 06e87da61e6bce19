#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Renderer.h"

class Image;

// The drawing context handed to every paint routine. Callers work in logical pixels; the
// context multiplies coordinates and sizes by the zoom level, adds its translation, clips and
// draws through the platform renderer in physical pixels.
class mGraphics {
public:
    // Anchor bits (combined with |; 0 is top-left).
    static constexpr int HCENTER = 1;
    static constexpr int VCENTER = 2;
    static constexpr int LEFT = 4;
    static constexpr int RIGHT = 8;
    static constexpr int TOP = 16;
    static constexpr int BOTTOM = 32;

    // Transform codes of drawRegion; any other value draws as NO_TRANSFORM.
    static constexpr int NO_TRANSFORM = 0;
    static constexpr int FLIP_VERTICAL = 1;
    static constexpr int FLIP_HORIZONTAL = 2;
    static constexpr int ROTATE_180 = 3;
    static constexpr int FLIP_ROTATE_270 = 4;
    static constexpr int ROTATE_90 = 5;
    static constexpr int ROTATE_270 = 6;
    static constexpr int FLIP_ROTATE_90 = 7;

    // Set once at start-up (1..4).
    static inline int zoomLevel = 1;
    // Colour fills and lines are drawn natively by the renderer, so no one-pixel textures are
    // made; the table stays empty and exists for the code that clears it with other images.
    static inline std::map<std::string, platform::TexturePtr> textureCache;

    // The renderer every context draws into (the host's in the application, a recording or
    // memory renderer in tests). Nothing is drawn while it is null.
    static void setRenderer(platform::Renderer* r);
    static platform::Renderer* renderer() { return renderer_; }

    // How a text label sits in its rectangle.
    enum class TextAlign { Left, Right, Center };
    // A label style: typeface (null draws nothing), colour and alignment.
    struct TextStyle {
        const platform::Font* font = nullptr;
        platform::Color color;
        TextAlign align = TextAlign::Left;
    };

    // Current colour, each channel 0..1.
    float red = 0, green = 0, blue = 0, alpha = 0;
    // Clip as set by setClip, already multiplied by the zoom.
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    bool isClip = false;
    bool isTranslate = false;
    int translateX = 0, translateY = 0;
    int clipTranslateX = 0, clipTranslateY = 0;

    void setColor(int rgb);
    void setColor(int rgb, float alpha);
    void fillRect(int x, int y, int w, int h);
    void drawRect(int x, int y, int w, int h);
    void fillRoundRect(int x, int y, int w, int h, int arcW, int arcH);
    void drawRoundRect(int x, int y, int w, int h, int arcW, int arcH);
    void drawLine(int x1, int y1, int x2, int y2);
    void drawImage(const std::shared_ptr<Image>& img, int x, int y, int anchor);
    void drawImage(const std::shared_ptr<Image>& img, int x, int y);
    void drawRegion(const std::shared_ptr<Image>& img, int x0, int y0, int w, int h, int transform,
                    int x, int y, int anchor);
    void drawString(std::string_view text, int x, int y, const TextStyle& style);
    void setClip(int x, int y, int w, int h);
    void translate(int dx, int dy);
    int getTranslateX() const;
    int getTranslateY() const;
    // Drops clip and translation (the clip values stay but are not used).
    void reset();

    static int getImageWidth(const std::shared_ptr<Image>& img);
    static int getImageHeight(const std::shared_ptr<Image>& img);

    // A 0..1 channel as the renderer's 0..255 byte.
    static uint8_t channelByte(float v);
    platform::Color currentColor() const;

private:
    // The clip in force in physical pixels, or none.
    std::optional<platform::Rect> clipInForce() const;
    int mapX(int x) const { return x * zoomLevel + (isTranslate ? translateX : 0); }
    int mapY(int y) const { return y * zoomLevel + (isTranslate ? translateY : 0); }
    // Gives the renderer the clip (or none); false when the clip is empty and nothing can show.
    static bool applyClip(const std::optional<platform::Rect>& clip);

    static inline platform::Renderer* renderer_ = nullptr;
    // Some context has handed the renderer a clip that is still in force.
    static inline bool clipSet_ = false;
};
