#pragma once
#include <memory>
#include <string>

class Command;
class Image;
class mGraphics;

// Painter of the recurring frames and bars.
class Paint {
public:
    static inline int barOffset = 24;
    static inline std::shared_ptr<Image> checkImage;

    // A framed box: body and border.
    void paintFrame(int x, int y, int w, int h, mGraphics& g);
    // The soft-key bar; each command may be absent.
    void paintCmdBar(mGraphics& g, const std::shared_ptr<Command>& left, const std::shared_ptr<Command>& center,
                     const std::shared_ptr<Command>& right);
    // The tiled input bar of a text field, its text clipped to the bar.
    void paintInputBar(mGraphics& g, bool focused, int x, int y, int w, int h, int textX, int textY,
                       const std::string& text);
    // The same without the clip.
    void paintInputBarUnclipped(mGraphics& g, bool focused, int x, int y, int w, int h, int textX, int textY,
                                const std::string& text);

private:
    static void paintInputBarPieces(mGraphics& g, bool focused, int x, int y, int w);
};
