/*
 * Lays strings out with HarfBuzz and builds their coverage from glyph bitmaps that FreeType
 * renders once per face. Both width and compose go through layOut, which leaves glyph positions
 * and the picture's box in members and keeps them for the last string; compose then merges the
 * placed bitmaps into the output. The glyph, mapping and top tables fill as text comes in, without
 * any locking, so calls on one object must be serialised by the caller. A false or empty result
 * tells the caller to use another way of rendering.
 */
#include "platform/GlyphComposer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "platform/Text.h"

namespace platform {

namespace {

// A picture this large is left to SDL_ttf (which refuses what it cannot allocate).
constexpr size_t kMaxCoveragePixels = size_t(64) << 20;
// These flags go both to the HarfBuzz font and to the glyph loading, so that advances and bitmaps
// come from the same hinting.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// FreeType's 26.6 rounding, for negative positions too.
int floor26(long v) { return int((v & -64) / 64); }
// Masking with -64 rounds towards minus infinity, where plain division would round towards zero:
// floor26(-10) is -1, not 0, and ceil26(65) is 2.
int ceil26(long v) { return int(((v + 63) & -64) / 64); }

FT_Face ftFace(void* p) { return static_cast<FT_Face>(p); }

// Code points below this keep their glyph's top in a table.
constexpr char32_t kTopTable = 0x2000;
// kUnknown marks a top not asked for yet, kNoGlyph one that was asked for and has no usable glyph.
constexpr int kUnknown = INT_MIN, kNoGlyph = INT_MIN + 1;
// Both marks sit at the top of the range, so a single test against kUnmapped separates real glyph
// indices from them.
constexpr uint32_t kUnknownGlyph = UINT32_MAX, kUnmapped = UINT32_MAX - 1;

// The parent font's glyph for the code point, remembered in the table (the font data) below
// kTopTable.
hb_bool_t nominalGlyph(hb_font_t* font, void* data, hb_codepoint_t u, hb_codepoint_t* glyph, void*) {
    auto& table = *static_cast<std::vector<uint32_t>*>(data);
    // Null for code points past the table, which are looked up in the parent each time.
    uint32_t* known = u < table.size() ? &table[u] : nullptr;
    if (known && *known < kUnmapped) {
        *glyph = *known;
        return true;
    }
    if (known && *known == kUnmapped) return false;
    // The parent has to be asked: this function is the sub-font's own lookup, and asking font
    // would call it again without end.
    const hb_bool_t found = hb_font_get_nominal_glyph(hb_font_get_parent(font), u, glyph);
    // An index equal to one of the marks is left out of the table, where it would be misread.
    if (known && (!found || *glyph < kUnmapped)) *known = found ? *glyph : kUnmapped;
    return found;
}

// Stops at the first code point without a glyph and returns how many were mapped. The strides
// count bytes, hence the steps through char pointers.
unsigned nominalGlyphs(hb_font_t* font, void* data, unsigned count, const hb_codepoint_t* unicode, unsigned unicodeStride,
                       hb_codepoint_t* glyph, unsigned glyphStride, void* user) {
    unsigned done = 0;
    for (; done < count; ++done) {
        if (!nominalGlyph(font, data, *unicode, glyph, user)) break;
        unicode = reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(unicode) + unicodeStride);
        glyph = reinterpret_cast<hb_codepoint_t*>(reinterpret_cast<char*>(glyph) + glyphStride);
    }
    return done;
}

hb_font_funcs_t* nominalFuncs() {
    // One immutable set serves all composers; what differs between them, the table, arrives as the
    // font data.
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* f = hb_font_funcs_create();
        hb_font_funcs_set_nominal_glyph_func(f, nominalGlyph, nullptr, nullptr);
        hb_font_funcs_set_nominal_glyphs_func(f, nominalGlyphs, nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

}  // namespace

// Owns the plan together with the segment properties it was made for, which layOut compares with
// the buffer's.
struct GlyphComposer::Plan {
    hb_shape_plan_t* plan = nullptr;
    hb_segment_properties_t props{};
    ~Plan() {
        if (plan) hb_shape_plan_destroy(plan);
    }
};

std::unique_ptr<GlyphComposer> GlyphComposer::open(const std::string& path, int pixelSize, int ascent, int height) {
    std::unique_ptr<GlyphComposer> c(new GlyphComposer());
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return nullptr;
    // Each handle is stored as soon as it exists, so any early return below lets the destructor
    // release what has been made so far.
    c->library_ = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return nullptr;
    c->face_ = face;
    // The size is in 26.6 points, and a resolution of 0 means 72 dpi, where a point is a pixel:
    // pixelSize 12 is passed as 768.
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, FT_F26Dot6(pixelSize) * 64, 0, 0) != 0) return nullptr;
    hb_font_t* ft = hb_ft_font_create_referenced(face);
    if (!ft) return nullptr;
    c->ftFont_ = ft;
    hb_ft_font_set_load_flags(ft, kLoadFlags);
    // Shaping goes through a font of the same scale whose code point to glyph mapping is the
    // FreeType font's, kept in a table.
    hb_font_t* font = hb_font_create_sub_font(ft);
    // HarfBuzz signals a failed creation with its shared empty font, not with null.
    if (font == hb_font_get_empty()) return nullptr;
    c->font_ = font;
    c->nominal_.assign(kTopTable, kUnknownGlyph);
    // The font keeps this pointer, so nominal_ must stay at its address as long as the font lives;
    // the composer sits on the heap and cannot be copied.
    hb_font_set_funcs(font, nominalFuncs(), &c->nominal_, nullptr);
    hb_buffer_t* buffer = hb_buffer_create();
    if (!hb_buffer_allocation_successful(buffer)) {
        hb_buffer_destroy(buffer);
        return nullptr;
    }
    c->buffer_ = buffer;
    c->ascent_ = ascent;
    c->height_ = height;
    // Sized once and not resized afterwards. Placed entries point at the heap-allocated glyphs,
    // which stay put until the composer is destroyed.
    c->glyphs_.resize(size_t(std::max<FT_Long>(face->num_glyphs, 0)));
    return c;
}

// Users go before what they use: the fonts before the face, and the face before the library, since
// FT_Done_FreeType also destroys the faces still open in it.
GlyphComposer::~GlyphComposer() {
    plan_.reset();
    if (buffer_) hb_buffer_destroy(static_cast<hb_buffer_t*>(buffer_));
    if (font_) hb_font_destroy(static_cast<hb_font_t*>(font_));
    if (ftFont_) hb_font_destroy(static_cast<hb_font_t*>(ftFont_));  // holds its own reference to the face
    if (face_) FT_Done_Face(ftFace(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

const GlyphComposer::Glyph* GlyphComposer::glyph(unsigned index) {
    if (index >= glyphs_.size()) return nullptr;
    std::unique_ptr<Glyph>& slot = glyphs_[index];
    if (!slot) {
        // The slot is filled before loading, so a glyph that fails stays there with ok false and
        // is not loaded again.
        slot = std::make_unique<Glyph>();
        FT_Face face = ftFace(face_);
        // FT_LOAD_COLOR lets a colour glyph show itself as one, and the pixel mode test below then
        // refuses it.
        if (FT_Load_Glyph(face, index, kLoadFlags | FT_LOAD_COLOR) == 0) {
            const FT_Glyph_Metrics& m = face->glyph->metrics;
            slot->boxLeft = floor26(m.horiBearingX);
            slot->boxTop = floor26(m.horiBearingY);
            slot->boxW = ceil26(m.width);
            slot->boxRows = ceil26(m.height);
            FT_GlyphSlot s = face->glyph;
            // A space has an outline without points; it counts as usable and only moves the pen.
            const bool blank = s->format == FT_GLYPH_FORMAT_OUTLINE && s->outline.n_points == 0;
            if (FT_Render_Glyph(s, FT_RENDER_MODE_NORMAL) == 0 &&
                (blank || s->bitmap.width == 0 || s->bitmap.rows == 0 ||
                 (s->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && s->bitmap.num_grays == 256))) {
                slot->left = s->bitmap_left;
                slot->top = s->bitmap_top;
                slot->w = int(s->bitmap.width);
                slot->rows = int(s->bitmap.rows);
                // Rounds up to a multiple of sixteen: 17 becomes 32, 16 stays 16 and 0 stays 0.
                slot->stride = (slot->w + 15) & ~15;
                slot->px.assign(size_t(slot->stride) * size_t(slot->rows), 0);
                slot->ink.resize(size_t(slot->rows));
                for (int y = 0; y < slot->rows; ++y) {
                    uint8_t* row = slot->px.data() + size_t(y) * size_t(slot->stride);
                    // FreeType's rows are pitch bytes apart, a signed distance that can differ
                    // from w, so rows are found through pitch and only w bytes are taken.
                    std::memcpy(row, s->bitmap.buffer + ptrdiff_t(y) * s->bitmap.pitch, size_t(slot->w));
                    int from = 0, to = slot->w;
                    while (from < to && !row[from]) ++from;
                    while (to > from && !row[to - 1]) --to;
                    // A row 0 0 9 5 0 gives {2, 4}. An empty row gives {5, 0}, whose start lies
                    // past its end, so that compose skips it.
                    slot->ink[size_t(y)] = from < to ? TextCoverage::Ink{from, to} : TextCoverage::Ink{slot->w, 0};
                }
                slot->ok = true;
            }
        }
    }
    return slot->ok ? slot.get() : nullptr;
}

// A code point the face does not map gets index 0 from FreeType, and so the top of the face's
// missing-glyph picture.
std::optional<int> GlyphComposer::topOf(char32_t cp) {
    int* known = nullptr;
    if (cp < kTopTable) {
        if (tops_.empty()) tops_.assign(kTopTable, kUnknown);
        known = &tops_[cp];
        if (*known == kNoGlyph) return std::nullopt;
        if (*known != kUnknown) return *known;
    }
    const Glyph* g = glyph(FT_Get_Char_Index(ftFace(face_), FT_ULong(cp)));
    if (known) *known = g ? g->boxTop : kNoGlyph;
    if (!g) return std::nullopt;
    return g->boxTop;
}

bool GlyphComposer::layOut(std::string_view utf8) {
    // A string is often measured and then drawn: the second asks for the layout just made.
    if (laidOut_ && utf8 == text_) return true;
    // Cleared before anything changes, so that a failure halfway does not leave a partial layout
    // to be reused for the same string.
    laidOut_ = false;
    text_.assign(utf8);
    // The layout stops where a C string would.
    const std::string_view shaped = utf8.substr(0, std::min(utf8.size(), utf8.find('\0')));
    auto* buffer = static_cast<hb_buffer_t*>(buffer_);
    auto* font = static_cast<hb_font_t*>(font_);
    // Clearing also resets direction and script, so they are set again for each string.
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(buffer, shaped.data(), int(shaped.size()), 0, int(shaped.size()));
    const hb_feature_t kerning{HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    // The plan hb_shape would look up for these properties (and the font's variation), made once.
    hb_segment_properties_t props;
    hb_buffer_get_segment_properties(buffer, &props);
    if (!plan_) plan_ = std::make_unique<Plan>();
    // A plan fits only the properties it was made for. Direction and script are the same for each
    // string here, so the plan is normally made once.
    if (!plan_->plan || !hb_segment_properties_equal(&props, &plan_->props)) {
        if (plan_->plan) hb_shape_plan_destroy(plan_->plan);
        unsigned coords = 0;
        const int* coord = hb_font_get_var_coords_normalized(font, &coords);
        plan_->plan = hb_shape_plan_create_cached2(hb_font_get_face(font), &props, &kerning, 1, coord, coords, nullptr);
        plan_->props = props;
    }
    hb_shape_plan_execute(plan_->plan, font, buffer, &kerning, 1);
    if (!hb_buffer_allocation_successful(buffer)) return false;
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);

    // Pen positions in 26.6; the picture's box takes every glyph's hinted box and the pen's end.
    placed_.clear();
    long penX = 0, penY = 0;
    // Starting from the origin and the line height keeps minX and minY at or below 0 and the
    // picture at least height_ rows high, even for text without ink.
    box_ = Box{0, 0, 0, height_};
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, the codepoint field holds a glyph index. One unusable glyph gives up the
        // whole string.
        const Glyph* g = glyph(info[i].codepoint);
        if (!g) return false;
        // Font coordinates grow upwards and picture rows downwards, so the baseline lies ascent_
        // below the line's top and y_offset is subtracted. The offsets move this glyph only, while
        // the advances move the pen for those that follow.
        const long x = penX + pos[i].x_offset, y = penY + long(ascent_) * 64 - pos[i].y_offset;
        penX += pos[i].x_advance;
        penY += pos[i].y_advance;
        // The box uses the hinted metrics and placed_ the bitmap's own position. The two can
        // differ, which is why compose cuts glyphs to the picture.
        const int boxX = floor26(x) + g->boxLeft, boxY = floor26(y) - g->boxTop;
        box_.minX = std::min(box_.minX, boxX);
        box_.maxX = std::max(box_.maxX, boxX + g->boxW);
        box_.minY = std::min(box_.minY, boxY);
        box_.maxY = std::max(box_.maxY, boxY + g->boxRows);
        placed_.push_back(Placed{floor26(x) + g->left, floor26(y) - g->top, g});
    }
    // The pen's end counts as well, so a trailing space widens the picture: a pen at 650 makes
    // maxX at least 10.
    box_.maxX = std::max(box_.maxX, floor26(penX));
    laidOut_ = true;
    return true;
}

std::optional<int> GlyphComposer::width(std::string_view utf8) {
    if (!layOut(utf8)) return std::nullopt;
    // Ink left of the origin adds to the width: minX -2 and maxX 30 give 32.
    return box_.maxX - box_.minX;
}

bool GlyphComposer::compose(std::string_view utf8, TextCoverage& out) {
    // The top follows every code point's own glyph.
    int highest = ascent_;
    for (size_t i = 0; i < utf8.size();) {
        // nextCodePoint moves i forward; the loop has no step of its own.
        const std::optional<int> top = topOf(nextCodePoint(utf8, i));
        if (!top) return false;
        highest = std::max(highest, *top);
    }
    if (!layOut(utf8)) return false;
    out.top = ascent_ - highest;
    out.w = box_.maxX - box_.minX;
    out.h = box_.maxY - box_.minY;
    if (out.w <= 0) {  // nothing to draw, as SDL_ttf gives no picture
        out.w = out.h = 0;
        out.alpha.clear();
        out.ink.clear();
        return true;
    }
    const size_t size = size_t(out.w) * size_t(out.h);
    if (size > kMaxCoveragePixels) return false;
    if (out.alpha.capacity() < size) {  // room to spare, so that the buffer takes other strings again
        out.alpha.clear();
        // For 1000 bytes this reserves 2048, the power of two at or above 1500. The clear before
        // it spares copying old contents into the new storage.
        out.alpha.reserve(std::bit_ceil(size + size / 2));
    }
    out.alpha.assign(size, 0);
    // {out.w, 0} is the empty span: the first ink merged in by min and max replaces both ends.
    out.ink.assign(size_t(out.h), TextCoverage::Ink{out.w, 0});
    // Shifts the layout so that the box's corner becomes pixel 0, 0: with minX -2, a bitmap at x 0
    // lands in column 2.
    const int startX = -box_.minX, startY = -box_.minY;  // minX, minY <= 0
    uint8_t* const alpha = out.alpha.data();
    TextCoverage::Ink* const rowInk = out.ink.data();
    const size_t w = size_t(out.w);
    for (const Placed& p : placed_) {
        const Glyph& g = *p.g;
        const int x0 = startX + p.x, y0 = startY + p.y;
        // Glyphs are cut to the picture as SDL_ttf cuts them.
        const int c0 = std::max(0, -x0), c1 = std::min(g.w, out.w - x0);
        const int r0 = std::max(0, -y0), r1 = std::min(g.rows, out.h - y0);
        // A glyph not cut at the sides is OR-ed in sixteen bytes at a time: the zeros padding
        // its rows leave what they reach of the picture's next row as it is.
        const bool whole = c0 == 0 && c1 == g.w;
        const size_t stride = size_t(g.stride);
        const uint8_t* const px = g.px.data();
        const TextCoverage::Ink* const glyphInk = g.ink.data();
        for (int r = r0; r < r1; ++r) {
            const size_t at = size_t(y0 + r) * w + size_t(x0);
            uint8_t* to = alpha + at;
            const uint8_t* from = px + size_t(r) * stride;
            // The second test keeps the wide copy inside the buffer: with size 2000, a row at 1990
            // with stride 16 would end at 2006, so it goes byte by byte.
            if (whole && at + stride <= size) {
                for (size_t c = 0; c < stride; c += 16) {
                    uint64_t a[2], b[2];
                    // memcpy is used because the destination can lie at any alignment.
                    std::memcpy(a, to + c, 16);
                    std::memcpy(b, from + c, 16);
                    a[0] |= b[0];
                    a[1] |= b[1];
                    std::memcpy(to + c, a, 16);
                }
            } else {
                // OR keeps the coverage of a neighbour that overlaps this glyph, where a plain
                // copy would erase it.
                for (int c = c0; c < c1; ++c) to[c] |= from[c];
            }
            // The row's ink takes the glyph row's, found again within what the cut leaves.
            int inkFrom = glyphInk[r].from, inkTo = glyphInk[r].to;
            // A cut can take away the glyph row's first or last inked byte, so the ends are
            // searched again only then.
            if (inkFrom < c0 || inkTo > c1) {
                inkFrom = std::max(inkFrom, c0);
                inkTo = std::min(inkTo, c1);
                while (inkFrom < inkTo && !from[inkFrom]) ++inkFrom;
                while (inkTo > inkFrom && !from[inkTo - 1]) --inkTo;
            }
            if (inkFrom < inkTo) {
                TextCoverage::Ink& ink = rowInk[y0 + r];
                ink.from = std::min(ink.from, x0 + inkFrom);
                ink.to = std::max(ink.to, x0 + inkTo);
            }
        }
    }
    return true;
}

}  // namespace platform
