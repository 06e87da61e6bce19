#pragma once
#include <string>
#include <vector>

#include "platform/Renderer.h"

// A renderer of a fixed size that keeps no pixels: it logs every call for tests to inspect.
class RecordingRenderer final : public platform::Renderer {
public:
    enum class Op { BeginFrame, EndFrame, SetClip, ClearClip, FillRect, DrawLine, DrawTexture, DrawText };
    struct Call {
        Op op = Op::BeginFrame;
        platform::Rect rect;    // SetClip, FillRect; DrawTexture: dst; DrawText: (x, y, 0, 0)
        platform::Rect src;     // DrawTexture
        platform::Color color;  // BeginFrame, FillRect, DrawLine, DrawText; DrawTexture: alpha in a
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // DrawLine
        int transform = 0;                   // DrawTexture
        int texW = 0, texH = 0;              // DrawTexture
        const platform::Texture* texture = nullptr;  // DrawTexture: which texture (identity only)
        std::string text;                    // DrawText
        int fontSize = 0, scale = 1;         // DrawText
        int textW = 0, textH = 0;            // DrawText: the text's advance width and line height
        std::string str() const;             // one readable line
    };

    RecordingRenderer(int w = 1024, int h = 600) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void beginFrame(platform::Color clear) override;
    void endFrame() override;
    void setClip(const platform::Rect& r) override;
    void clearClip() override;
    void fillRect(const platform::Rect& r, platform::Color c) override;
    void drawLine(int x1, int y1, int x2, int y2, platform::Color c) override;
    void drawTexture(platform::Texture& tex, const platform::Rect& src, const platform::Rect& dst, int transform,
                     uint8_t alpha = 255) override;
    void drawText(const platform::Font& font, std::string_view utf8, int x, int y, platform::Color c,
                  int scale = 1) override;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(Op op) const;
    // Whether the text was drawn whole, or as rows broken between words drawn one after another
    // (a row drawn twice in a row, as a shadow and its text, counts once).
    bool drewText(const std::string& text) const;
    void clear() { calls_.clear(); }
    std::string dump() const;  // every call, one a line

private:
    int w_, h_;
    std::vector<Call> calls_;
};
