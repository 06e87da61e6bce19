#pragma once
#include <memory>

#include "platform/Renderer.h"

class Image;

// The drawing context handed to every paint routine, in logical pixels.
class mGraphics {
public:
    static constexpr int HCENTER = 1;
    static constexpr int VCENTER = 2;
    static constexpr int LEFT = 4;
    static constexpr int RIGHT = 8;
    static constexpr int TOP = 16;
    static constexpr int BOTTOM = 32;

    static inline int zoomLevel = 1;

    static void setRenderer(platform::Renderer* r) { renderer_ = r; }
    static platform::Renderer* renderer() { return renderer_; }

    bool isClip = false;
    bool isTranslate = false;
    int translateX = 0, translateY = 0;

    void setColor(int rgb);
    void fillRect(int x, int y, int w, int h);
    void drawImage(const std::shared_ptr<Image>& img, int x, int y, int anchor);
    void drawRegion(const std::shared_ptr<Image>& img, int x0, int y0, int w, int h, int transform, int x, int y,
                    int anchor);
    void setClip(int x, int y, int w, int h);
    void translate(int dx, int dy);
    int getTranslateX() const;
    int getTranslateY() const;
    void reset();

private:
    static inline platform::Renderer* renderer_ = nullptr;
};
