#pragma once
#include <string>

#include "platform/Host.h"

namespace platform {

// A stand-in application that exercises the platform: translucent rectangles, lines, a clip, an
// asymmetric picture in each of the eight transforms, text in two sizes with Vietnamese marks, a
// marker that moves with the fixed steps, and the latest pointer and key input.
class TestPattern : public Application {
public:
    // The asymmetric picture (12 x 8, transparent background); also packaged as kSpritePath.
    static std::shared_ptr<Texture> makeSprite();
    static constexpr const char* kSpritePath = "x1/testpattern.png";
    static constexpr const char* kSampleText = "Tiếng Việt: Xin chào, đăng nhập";

    void onStart(Host& host) override;
    void onFixedStep() override { ++steps_; }
    void onGuiEvent(const GuiEvent& e) override;
    void onQuit() override {}
    int steps() const { return steps_; }

private:
    void paint(Renderer& r);
    Host* host_ = nullptr;
    std::shared_ptr<Texture> sprite_;
    std::shared_ptr<Font> small_, large_;
    int steps_ = 0;
    std::string typed_;
    int lastKey_ = 0;
};

}  // namespace platform
