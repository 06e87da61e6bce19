#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/MyVector.h"
#include "framework/Types.h"
#include "platform/Font.h"
#include "platform/Renderer.h"

class mGraphics;

// A text style: a typeface for the current zoom level and a style id that fixes the colours
// and the shadow. The 33 styles are made once by init.
class mFont {
public:
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;
    static constexpr int CENTER = 2;  // 3 is treated as 2

    // Typeface sizes in pixels at zoom level 1, by font file ("normalFont0" .. "normalFont5");
    // a zoom level multiplies them. The big figures of "normalFont0" fit the HUD's bars.
    static constexpr int kPixelSizes[6] = {11, 10, 10, 11, 11, 12};

    static inline std::shared_ptr<mFont> font0, font1, font2, font3, font4, font5, font7, font8, font9, font10,
        font11, font12, font13, font14, font15, font16, font17, font18, font19, font20, font21, font22, font23,
        font24, font25, font26, font27, font28, font29, font30, font31, font32, font33;

    platform::FontPtr font;  // null only when no typeface at all could be loaded
    sbyte styleId = 0;
    int height = 0;          // physical pixels, measured at first use
    int widthOfO = 0;        // logical pixels
    platform::Color color;   // colour of the pass being drawn

    explicit mFont(sbyte styleId);

    // Creates the 33 styles; call once the zoom level is known.
    static void init();
    // The font file name of a style ("normalFont3" for style 1).
    static const char* fontName(int styleId);

    void drawString(mGraphics& g, std::string_view text, int x, int y, int align);
    // Draws the text one pixel lower with shadowFont's passes, then normally.
    void drawString(mGraphics& g, std::string_view text, int x, int y, int align, const mFont& shadowFont);
    int getWidth(std::string_view text) const;
    // This style in the largest typeface, from its own size down to kSmallestPixelSize (at zoom
    // 1) a pixel at a time, in which text is at most maxWidth wide; the smallest when none is.
    mFont& fitting(std::string_view text, int maxWidth);
    static constexpr int kSmallestPixelSize = 6;

    // Lines broken between words into rows at most maxWidth wide, in one typeface, rowStep apart.
    struct Block {
        mFont* font = nullptr;
        std::vector<std::string> rows;
        int rowStep = 0;
    };
    // The lines as a block in this style's largest typeface (down to kSmallestPixelSize) in
    // which no word is wider than maxWidth and the rows, lineStep apart at this style's own size
    // and proportionally closer in a smaller one, take at most maxHeight; the smallest when
    // none does. A line that fits stays one row.
    Block fittingBlock(const std::vector<std::string>& lines, int maxWidth, int maxHeight, int lineStep);
    // Draws fittingBlock's rows from (x, y) down, each aligned at x.
    void drawBlock(mGraphics& g, const std::vector<std::string>& lines, int x, int y, int align, int maxWidth,
                   int maxHeight, int lineStep);
    int getHeight();
    MyVector<std::string> wrapToVector(std::string_view text, int maxWidth) const;
    std::vector<std::string> wrapToArray(std::string_view text, int maxWidth) const;
    std::vector<std::string> wrapTextSafe(std::string_view text, int maxWidth) const;
    static std::vector<std::string> split(std::string_view text, std::string_view separator);

private:
    int pixelSize = 0;  // of the typeface at zoom 1
    // This style in the typeface of the given size, made on first use for the zoom in force;
    // null when no typeface of that size loads.
    mFont* atSize(int size);
    void drawPasses(mGraphics& g, std::string_view text, int x, int y, int align, int style);
    void drawPass(mGraphics& g, std::string_view text, int x, int y, int align, platform::Color c);
};
