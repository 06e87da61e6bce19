/*
 * Supplies a Renderer that accepts drawing calls and discards them, remembering just its size.
 */
#include <memory>
#include <string_view>

#include "platform/Renderer.h"

namespace platform {

namespace {

// readPixels and stats are not overridden, so the base class answers: a null picture and counters
// at zero.
class NullRenderer final : public Renderer {
public:
    NullRenderer(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void beginFrame(Color) override {}
    void endFrame() override {}
    void setClip(const Rect&) override {}
    void clearClip() override {}
    void fillRect(const Rect&, Color) override {}
    void drawLine(int, int, int, int, Color) override {}
    void drawTexture(Texture&, const Rect&, const Rect&, int, uint8_t) override {}
    void drawText(const Font&, std::string_view, int, int, Color, int) override {}

private:
    int w_, h_;
};

}  // namespace

// The class is local to this file, so callers get it through this function and see only Renderer.
std::unique_ptr<Renderer> makeNullRenderer(int w, int h) { return std::make_unique<NullRenderer>(w, h); }

}  // namespace platform
