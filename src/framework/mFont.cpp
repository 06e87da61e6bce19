/*
 * Draws, measures and wraps text in numbered styles. A style id selects a typeface through
 * fontIndex and a list of coloured passes through passesOf, and loadTypeface shares typefaces
 * between styles. Drawing runs from drawString through drawPasses and drawPass to mGraphics;
 * getWidth drives wrapToVector and the search for a smaller size in fitting and fittingBlock.
 * Typefaces are sized in physical pixels but callers work in logical ones, so measurements are
 * divided by the zoom level, which must be known before a style is made.
 */
#include "framework/mFont.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/mGraphics.h"
#include "platform/Text.h"

namespace {

// Components run from 0 to 1; drawPasses turns them into bytes.
struct Rgb { float r, g, b; };
constexpr Rgb kWhite{1, 1, 1}, kBlack{0, 0, 0}, kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1},
    kPurple{206 / 256.f, 0, 255 / 256.f}, kOrange{255 / 256.f, 170 / 256.f, 0}, kCyan{0, 255 / 256.f, 255 / 256.f},
    kYellow{1, 235 / 255.f, 4 / 255.f}, kGrey{85 / 256.f, 85 / 256.f, 85 / 256.f}, kSky{0, 128 / 256.f, 255 / 256.f},
    kLeaf{132 / 256.f, 199 / 256.f, 41 / 256.f}, kGold{238 / 256.f, 225 / 256.f, 23 / 256.f},
    kAmber{245 / 256.f, 156 / 256.f, 56 / 256.f};

// One pass draws the whole text in one colour, offset from the caller's point.
struct Pass { Rgb c; int dx, dy; };
// Only the first count entries of p are drawn, in order, so a shadow must come first to lie under
// the text.
struct Passes { int count; Pass p[2]; };

constexpr Passes plain(Rgb c) { return {1, {{c, -1, 0}, {}}}; }
// The black copy lands one pixel to the right of the coloured one; in shadowed the shadow lands
// two logical units minus one offset apart, at y + 1 against y.
constexpr Passes big(Rgb c) { return {2, {{kBlack, -2, -3}, {c, -3, -3}}}; }
constexpr Passes shadowed(Rgb shadow, Rgb c) { return {2, {{shadow, -1, 1}, {c, -1, 0}}}; }

// Passes by style id; style 0 (and 6) draw nothing.
Passes passesOf(int style) {
    // Ids that share a case have the same colours but different typefaces: 7, 10 and 27 are all
    // plain white, in typefaces 3, 1 and 4.
    switch (style) {
        case 1: case 13: return plain(kRed);
        case 2: return plain(kBlue);
        case 3: return plain(kPurple);
        case 4: return plain(kOrange);
        case 5: return plain(kGreen);
        case 7: case 10: case 27: return plain(kWhite);
        case 8: return plain(kBlack);
        case 9: return plain(kCyan);
        case 11: return plain(kYellow);
        case 12: return plain(kGrey);
        case 14: return plain(kSky);
        case 15: return plain(kLeaf);
        case 16: return plain(kGold);
        case 17: return big(kYellow);
        case 18: return big(kRed);
        case 19: return big(kGreen);
        case 20: return big(kWhite);
        case 21: return big(kAmber);
        case 22: return shadowed(kGrey, kYellow);
        case 23: case 28: return shadowed(kGrey, kRed);
        case 24: case 31: return shadowed(kGrey, kGreen);
        case 25: case 29: return shadowed(kGrey, kWhite);
        case 26: case 32: return shadowed(kGrey, kAmber);
        case 30: return shadowed(kBlack, kYellow);
        case 33: return shadowed(kGrey, kBlue);
        default: return {0, {}};
    }
}

// Ids outside the tested ranges, 28 to 33 among them, get 5, so the result always fits the six
// entries of kPixelSizes and of the name table.
int fontIndex(int style) {
    if (style == 0) return 2;
    if ((style >= 1 && style <= 7) || style == 16) return 3;
    if (style >= 8 && style <= 15) return 1;
    if (style >= 17 && style <= 21) return 0;
    if (style >= 22 && style <= 27) return 4;
    return 5;
}

// Each typeface file is loaded once per size and shared by the styles that use it.
platform::FontPtr loadTypeface(int index, int pixelSize) {
    static std::map<std::pair<int, int>, platform::FontPtr> loaded;
    // The cache key holds the size in physical pixels: size 11 at zoom 2 is stored under 22.
    int size = pixelSize * mGraphics::zoomLevel;
    auto& slot = loaded[{index, size}];
    // A slot stays null when neither the file nor the default typeface loads, and the next call
    // then tries again.
    if (!slot) {
        std::string path = "x" + std::to_string(mGraphics::zoomLevel) + "/normalFont" + std::to_string(index) + ".ttf";
        slot = platform::Font::load(path, size);
        if (!slot) slot = platform::Font::loadDefault(size);
    }
    return slot;
}

// An empty text counts as blank; wrapToVector relies on this to drop an empty or blank remainder.
bool isBlank(std::u32string_view s) {
    for (char32_t c : s)
        if (c != U' ' && c != U'\t' && c != U'\r' && c != U'\n') return false;
    return true;
}

}  // namespace

const char* mFont::fontName(int styleId) {
    static const char* names[6] = {"normalFont0", "normalFont1", "normalFont2",
                                   "normalFont3", "normalFont4", "normalFont5"};
    return names[fontIndex(styleId)];
}

mFont::mFont(sbyte id)
    : font(loadTypeface(fontIndex(id), kPixelSizes[fontIndex(id)])), styleId(id), pixelSize(kPixelSizes[fontIndex(id)]) {
    // Without a typeface this is 0, so getWidth then answers 0 for any text.
    widthOfO = font ? font->measure("o") / mGraphics::zoomLevel : 0;
}

void mFont::init() {
    // The position in this table is the style id given to the constructor, so the order matters.
    // There is no style 6, and its null entry keeps the later ids in place.
    std::shared_ptr<mFont>* slots[34] = {&font0,  &font1,  &font2,  &font3,  &font4,  &font5,  nullptr, &font7,
                                         &font8,  &font9,  &font10, &font11, &font12, &font13, &font14, &font15,
                                         &font16, &font17, &font18, &font19, &font20, &font21, &font22, &font23,
                                         &font24, &font25, &font26, &font27, &font28, &font29, &font30, &font31,
                                         &font32, &font33};
    for (int id = 0; id < 34; ++id)
        if (slots[id]) *slots[id] = std::make_shared<mFont>(static_cast<sbyte>(id));
}

void mFont::drawString(mGraphics& g, std::string_view text, int x, int y, int align) {
    drawPasses(g, text, x, y, align, styleId);
}

void mFont::drawString(mGraphics& g, std::string_view text, int x, int y, int align, const mFont& shadowFont) {
    drawPasses(g, text, x, y + 1, align, shadowFont.styleId);
    drawPasses(g, text, x, y, align, styleId);
}

// The style is a parameter so that the shadow overload can use another style's colours and offsets
// while keeping this object's typeface.
void mFont::drawPasses(mGraphics& g, std::string_view text, int x, int y, int align, int style) {
    if (mGraphics::zoomLevel == 4) y += 2;
    Passes ps = passesOf(style);
    for (int i = 0; i < ps.count; ++i) {
        const Pass& p = ps.p[i];
        platform::Color c{mGraphics::channelByte(p.c.r), mGraphics::channelByte(p.c.g), mGraphics::channelByte(p.c.b),
                          255};
        drawPass(g, text, x + p.dx, y + p.dy, align, c);
    }
}

void mFont::drawPass(mGraphics& g, std::string_view text, int x, int y, int align, platform::Color c) {
    color = c;
    mGraphics::TextStyle st{font.get(), c, mGraphics::TextAlign::Left};
    switch (align) {
        case LEFT: break;
        case RIGHT:
            st.align = mGraphics::TextAlign::Right;
            // For right alignment x becomes an offset from the right edge of the canvas, for
            // centring an offset from its middle: on a canvas 320 wide, a centred x of 160 is
            // passed on as 0.
            x -= GameCanvas::w;
            break;
        case CENTER: case 3:
            st.align = mGraphics::TextAlign::Center;
            x -= GameCanvas::w / 2;
            break;
        // Any other align value discards the caller's point together with the pass offset and
        // draws from the origin.
        default: x = 0, y = 0; break;
    }
    g.drawString(text, x, y, st);
}

int mFont::getWidth(std::string_view text) const {
    if (!font) return static_cast<int>(platform::codePointCount(text)) * widthOfO;
    // The division rounds down: 25 physical pixels at zoom 2 count as 12.
    return font->measure(text) / mGraphics::zoomLevel;
}

mFont* mFont::atSize(int size) {
    if (size == pixelSize) return this;
    // The other faces of a style, by style, size and zoom.
    static std::map<std::tuple<int, int, int>, std::unique_ptr<mFont>> faces;
    // Entries are never erased and each face is held by its own pointer, so a returned face stays
    // valid while the map grows.
    auto& slot = faces[{styleId, size, mGraphics::zoomLevel}];
    if (!slot) {
        slot = std::make_unique<mFont>(*this);
        slot->font = loadTypeface(fontIndex(styleId), size);
        slot->pixelSize = size;
        // The copied height belongs to the old typeface; 0 makes getHeight measure again.
        slot->height = 0;
        slot->widthOfO = slot->font ? slot->font->measure("o") / mGraphics::zoomLevel : 0;
    }
    // A face whose typeface failed to load stays in the map, so later calls get null without
    // another attempt.
    return slot->font ? slot.get() : nullptr;
}

mFont& mFont::fitting(std::string_view text, int maxWidth) {
    if (!font || getWidth(text) <= maxWidth) return *this;
    mFont* best = this;
    // best follows the last face that loaded, so the smallest of them is returned when none fits.
    // A style of size 11 tries 10, 9, 8, 7 and 6.
    for (int size = pixelSize - 1; size >= kSmallestPixelSize; --size) {
        mFont* face = atSize(size);
        if (!face) break;
        best = face;
        if (best->getWidth(text) <= maxWidth) break;
    }
    return *best;
}

mFont::Block mFont::fittingBlock(const std::vector<std::string>& lines, int maxWidth, int maxHeight, int lineStep) {
    Block block;
    for (int size = pixelSize; size >= kSmallestPixelSize; --size) {
        mFont* face = atSize(size);
        if (!face) break;
        // The row step shrinks with the size and is rounded up: lineStep 12 at size 8 of 11 gives
        // (96 + 10) / 11 = 9.
        Block b{face, {}, pixelSize > 0 ? (lineStep * size + pixelSize - 1) / pixelSize : lineStep};
        bool wordsFit = true;
        for (const auto& line : lines) {
            // wrapToArray would cut a word that is too wide in the middle, so such a size is
            // refused even when its rows fit the height.
            for (const auto& word : split(line, " ")) wordsFit = wordsFit && face->getWidth(word) <= maxWidth;
            auto rows = face->wrapToArray(line, maxWidth);
            // An empty or blank line wraps to no rows; the empty row added here keeps its place in
            // the block.
            if (rows.empty()) rows.emplace_back();
            b.rows.insert(b.rows.end(), rows.begin(), rows.end());
        }
        const bool fits = wordsFit && static_cast<int>(b.rows.size()) * b.rowStep <= maxHeight;
        // The block is stored before the test, so the smallest size tried remains when none fits.
        block = std::move(b);
        if (fits || !font) break;
    }
    return block;
}

void mFont::drawBlock(mGraphics& g, const std::vector<std::string>& lines, int x, int y, int align, int maxWidth,
                      int maxHeight, int lineStep) {
    const Block b = fittingBlock(lines, maxWidth, maxHeight, lineStep);
    if (!b.font) return;
    for (size_t i = 0; i < b.rows.size(); ++i)
        b.font->drawString(g, b.rows[i], x, y + b.rowStep * static_cast<int>(i), align);
}

int mFont::getHeight() {
    // Two physical pixels are added to the typeface's height before the zoom division: 24 at zoom
    // 2 gives 26 / 2 = 13.
    if (height < 1) height = font ? font->height() + 2 : 20;
    return height / mGraphics::zoomLevel;
}

MyVector<std::string> mFont::wrapToVector(std::string_view text, int maxWidth) const {
    MyVector<std::string> lines;
    const std::u32string t = platform::decodeUtf8(text);
    const std::u32string_view all(t);
    // The text encoded once, with the byte offset of each character: a piece of it is a view,
    // not a new encoding.
    std::string utf8;
    utf8.reserve(text.size());
    // The extra last entry holds the total byte length, so that a piece may reach the end of the
    // text.
    std::vector<size_t> offset(t.size() + 1);
    for (size_t c = 0; c < t.size(); ++c) {
        offset[c] = utf8.size();
        platform::appendUtf8(utf8, t[c]);
    }
    offset[t.size()] = utf8.size();
    const auto piece = [&](size_t from, size_t count) {
        return std::string_view(utf8).substr(offset[from], offset[from + count] - offset[from]);
    };
    size_t i = 0;
    while (i < t.size()) {
        // The line grows a character at a time until it overflows. Widths grow with the
        // prefix, so the first overflowing prefix is searched for (doubling, then halving):
        // a long run of characters without width costs a few measurements, not one each.
        const size_t newline = std::min(t.find(U'\n', i), t.size());
        const size_t n = newline - i;
        // A prefix of fits characters is known to fit, one of overflows characters is known not
        // to; n + 1 means that no overflow has been found. With n = 10 and the first overflow at
        // 6, the lengths measured are 1, 3, 7, 5 and 6.
        size_t fits = 0, overflows = n + 1, step = 1;
        while (fits + 1 < overflows) {
            const size_t k = overflows > n ? std::min(fits + step, n) : fits + (overflows - fits) / 2;
            if (getWidth(piece(i, k)) <= maxWidth) {
                fits = k;
                step *= 2;
            } else {
                overflows = k;
            }
        }
        if (overflows > n) {
            // The rest up to the newline fits: a line of its own (an empty one at a newline).
            const std::u32string_view buf = all.substr(i, n);
            // Blank text is kept before a newline but dropped at the end: "a\n\nb" gives "a", ""
            // and "b", while "a\n" gives only "a".
            if (newline < t.size() || !isBlank(buf)) lines.add(std::string(piece(i, n)));
            i = newline + (newline < t.size() ? 1 : 0);
            continue;
        }
        // The piece includes the character that overflowed, so when that one is a space the whole
        // word before it stays on this line. In "ab cd" with an overflow at 4 characters, the line
        // is "ab" and reading resumes at "cd".
        const std::u32string_view buf = all.substr(i, overflows);
        const size_t space = buf.rfind(U' ');
        if (space != std::u32string_view::npos) {
            // Break at the last space; what followed it is read again.
            lines.add(std::string(piece(i, space)));
            i += space + 1;
        } else if (buf.size() > 1) {
            // No space: the last character starts the next line.
            lines.add(std::string(piece(i, buf.size() - 1)));
            i += buf.size() - 1;
        } else {
            // One character wider than the line on its own: an empty line, and it is skipped.
            lines.add(std::string());
            ++i;
        }
    }
    return lines;
}

std::vector<std::string> mFont::wrapToArray(std::string_view text, int maxWidth) const {
    return wrapToVector(text, maxWidth).raw();
}

std::vector<std::string> mFont::wrapTextSafe(std::string_view text, int maxWidth) const {
    std::vector<std::string> lines;
    const std::u32string t = platform::decodeUtf8(text);
    const int len = static_cast<int>(t.size());
    // Up to four characters come back as one line whatever their width, so the code below can
    // count on at least five.
    if (len <= 4) return {std::string(text)};
    // The width of a piece is estimated from its length.
    auto estimate = [&](int count) { return count * widthOfO; };
    const int last = len - 1;
    // Both are inclusive character positions: a piece runs from start to end.
    int start = 0, end = 0;
    for (;;) {
        // Fill: take characters until the estimate reaches the width or a newline comes.
        int count = 0;
        bool toLast = false;
        for (;;) {
            if (estimate(count) >= maxWidth) break;
            ++count;
            ++end;
            if (t[end] == U'\n') break;
            if (end == last) { toLast = true; break; }
        }
        // Cut: prefer the end of a word.
        if (!toLast && end != last && t[end + 1] != U' ') {
            int stoppedAt = end;
            // In "hello world foo" a stop at position 8, inside "world", walks back to 4, and the
            // line is "hello".
            auto wordEnd = [&] { return t[end + 1] == U'\n' || (t[end + 1] == U' ' && t[end] != U' '); };
            while (!wordEnd() && end > start) --end;
            if (!wordEnd()) end = stoppedAt;  // one word wider than the line: cut it where it ran out
        }
        std::u32string piece = t.substr(start, end - start + 1);
        // A stop on a newline is usually walked back to the character before it, so the newline
        // opens the next piece and is removed here. When a space follows the newline it stays at
        // the back and is removed below.
        if (!piece.empty() && piece.front() == U'\n') piece.erase(0, 1);
        if (!piece.empty() && piece.back() == U'\n') piece.pop_back();
        lines.push_back(platform::encodeUtf8(piece));
        if (end == last) break;
        // Skip the spaces before the next piece.
        bool done = false;
        do {
            // The fill moves end before it looks at a character, so a piece must not start on the
            // last one: end would step past the text and never equal last.
            if (end == len - 2) {
                // Only the last character is left: it makes a line of its own.
                if (t[last] != U' ' && t[last] != U'\n') lines.push_back(platform::encodeUtf8(t.substr(last)));
                done = true;
                break;
            }
            ++end;
        } while (t[end] == U' ');
        if (done) break;
        start = end;
    }
    return lines;
}

std::vector<std::string> mFont::split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would match at the same position forever.
    if (separator.empty()) return {std::string(text)};
    size_t from = 0;
    for (;;) {
        size_t at = text.find(separator, from);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // The rest is added even when empty, so there is one piece more than separators: "a,,b" gives
    // "a", "" and "b", and an empty text gives one empty piece.
    pieces.emplace_back(text.substr(from));
    return pieces;
}
