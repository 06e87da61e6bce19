#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

class Command;
class Image;
class mGraphics;

// Painter of the recurring frames and bars: the framed box of panels, dialogs and lists, its
// border alone, flat boxes, the soft-key bar, a framed box of centred lines and the tiled input
// bar of a text field. Coordinates are logical pixels. The canvas makes one (GameCanvas::painter).
class Paint {
public:
    // Shared palette, 0xRRGGBB.
    static inline const int COLOR_1 = 0x642200;  // body of a framed box and of fillBox
    static inline const int COLOR_2 = 0x923200;  // fillBoxHighlight
    static inline const int COLOR_3 = 0x3C1400;
    static inline const int COLOR_4 = 0xE84F00;
    static inline const int COLOR_5 = 0xFFFFFF;

    // Subtracted from the screen height by the bars and menus; 15 on screens at most 160 high.
    static inline int barOffset = 24;
    // Width of the caption paintCmdBar measured last.
    static inline int lastCaptionWidth = 0;
    static inline std::shared_ptr<Image> checkImage;  // "/hd/check"

    std::array<int, 7> colorTable{0xF3B060, 0xAFE7DB, 0x225544, 0xF9DB83, 0xF2B76D, 0xC55035, 0x2F705A};

    // A framed box: the body in COLOR_1 and the border.
    void paintFrame(int x, int y, int w, int h, mGraphics& g);
    // The border of paintFrame without the body.
    void paintFrameBorder(int x, int y, int w, int h, mGraphics& g);
    void fillBox(int x, int y, int w, int h, mGraphics& g);
    void fillBoxHighlight(int x, int y, int w, int h, mGraphics& g);
    // The soft-key bar; each command may be absent.
    void paintCmdBar(mGraphics& g, const std::shared_ptr<Command>& left, const std::shared_ptr<Command>& center,
                     const std::shared_ptr<Command>& right);
    // A framed box of centred lines, with an optional picture above them.
    void paintTextBox(mGraphics& g, int x, int y, int w, int h, const std::vector<std::string>& lines,
                      const std::shared_ptr<Image>& picture);
    // The tiled input bar of a text field, its text clipped to the bar.
    void paintInputBar(mGraphics& g, bool focused, int x, int y, int w, int h, int textX, int textY,
                       const std::string& text);
    // The same without the clip.
    void paintInputBarUnclipped(mGraphics& g, bool focused, int x, int y, int w, int h, int textX, int textY,
                                const std::string& text);

private:
    void paintBorder(int x, int y, int w, int h, mGraphics& g, bool body);
    static void paintInputBarPieces(mGraphics& g, bool focused, int x, int y, int w);
};
