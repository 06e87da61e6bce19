/*
 * Stands in for a real renderer: each drawing call is appended to calls_ as a Call value, and
 * nothing reaches a screen. The small helper call() fills the common fields, and the line, texture
 * and text methods add their own. Tests then look at the list in drawing order, by kind through
 * callsOf(), by visible text through drewText(), or as printed lines through dump().
 */
#include "support/RecordingRenderer.h"

#include <cstdio>
#include <sstream>

#include "platform/Font.h"
#include "platform/Texture.h"

using platform::Color;
using platform::Rect;

namespace {
// The switch has no default, so a compiler that warns about unhandled enum values points out a new
// Op; "?" is left for values outside the enum.
const char* opName(RecordingRenderer::Op op) {
    switch (op) {
        case RecordingRenderer::Op::BeginFrame: return "begin";
        case RecordingRenderer::Op::EndFrame: return "end";
        case RecordingRenderer::Op::SetClip: return "clip";
        case RecordingRenderer::Op::ClearClip: return "noclip";
        case RecordingRenderer::Op::FillRect: return "fill";
        case RecordingRenderer::Op::DrawLine: return "line";
        case RecordingRenderer::Op::DrawTexture: return "texture";
        case RecordingRenderer::Op::DrawText: return "text";
    }
    return "?";
}
std::string rectStr(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}
// An opaque red prints as "#ff0000ff"; alpha comes last.
std::string colorStr(const Color& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return buf;
}
}  // namespace

// Prints only the fields its op fills in; EndFrame and ClearClip give just their name.
std::string RecordingRenderer::Call::str() const {
    std::ostringstream s;
    s << opName(op);
    switch (op) {
        case Op::BeginFrame: s << " " << colorStr(color); break;
        case Op::SetClip: s << " " << rectStr(rect); break;
        case Op::FillRect: s << " " << rectStr(rect) << " " << colorStr(color); break;
        case Op::DrawLine: s << " " << x1 << "," << y1 << " " << x2 << "," << y2 << " " << colorStr(color); break;
        // The colour of a texture call carries nothing but alpha. The cast makes it print as a
        // number, where a uint8_t would come out as a character.
        case Op::DrawTexture:
            s << " " << texW << "x" << texH << " src " << rectStr(src) << " dst " << rectStr(rect) << " t" << transform
              << " a" << int(color.a);
            break;
        case Op::DrawText:
            s << " \"" << text << "\" " << rect.x << "," << rect.y << " " << colorStr(color) << " size " << fontSize
              << " x" << scale;
            break;
        default: break;
    }
    return s.str();
}

namespace {
RecordingRenderer::Call call(RecordingRenderer::Op op, Rect rect = {}, Color color = {}) {
    RecordingRenderer::Call c;
    c.op = op;
    c.rect = rect;
    c.color = color;
    return c;
}
}  // namespace

void RecordingRenderer::beginFrame(Color clear) { calls_.push_back(call(Op::BeginFrame, {}, clear)); }
void RecordingRenderer::endFrame() { calls_.push_back(call(Op::EndFrame)); }
void RecordingRenderer::setClip(const Rect& r) { calls_.push_back(call(Op::SetClip, r)); }
void RecordingRenderer::clearClip() { calls_.push_back(call(Op::ClearClip)); }
void RecordingRenderer::fillRect(const Rect& r, Color c) { calls_.push_back(call(Op::FillRect, r, c)); }

void RecordingRenderer::drawLine(int x1, int y1, int x2, int y2, Color c) {
    Call l = call(Op::DrawLine, {}, c);
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    calls_.push_back(l);
}

void RecordingRenderer::drawTexture(platform::Texture& tex, const Rect& src, const Rect& dst, int transform,
                                    uint8_t alpha) {
    // The destination goes into rect, so it is found in the same field as a filled area.
    Call t = call(Op::DrawTexture, dst, Color{0, 0, 0, alpha});
    t.src = src;
    t.transform = transform;
    t.texW = tex.width();
    t.texH = tex.height();
    // The pointer is borrowed and valid only while the texture lives. Width and height are copied
    // above, so str() works without it.
    t.texture = &tex;
    calls_.push_back(t);
}

void RecordingRenderer::drawText(const platform::Font& font, std::string_view utf8, int x, int y, Color c, int scale) {
    Call t = call(Op::DrawText, Rect{x, y, 0, 0}, c);
    // Copied, because the view may point to text that is gone when a test reads the call.
    t.text = std::string(utf8);
    t.fontSize = font.pixelSize();
    t.scale = scale;
    // Measured size times scale: a text 30 wide at scale 2 is stored as 60. The rect keeps only
    // the position, with width and height 0.
    t.textW = font.measure(utf8) * scale;
    t.textH = font.height() * scale;
    calls_.push_back(t);
}

std::vector<RecordingRenderer::Call> RecordingRenderer::callsOf(Op op) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

// Finds a text even when it was wrapped over several rows, by joining successive rows with spaces.
// "Hello", "Hello", "world" become the rows "Hello" and "world", and "Hello world" is found.
bool RecordingRenderer::drewText(const std::string& text) const {
    std::vector<std::string> rows;
    // A text drawn several times in a row counts as one row, even with other kinds of calls
    // between; otherwise the repeats would break the joined sentence.
    for (const Call& c : calls_)
        if (c.op == Op::DrawText && (rows.empty() || rows.back() != c.text)) rows.push_back(c.text);
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string joined = rows[i];
        // Stops once the joined text is as long as the one sought. The comparison is exact, so
        // part of a row is not found.
        for (size_t j = i + 1; joined.size() < text.size() && j < rows.size(); ++j) joined += " " + rows[j];
        if (joined == text) return true;
    }
    return false;
}

std::string RecordingRenderer::dump() const {
    std::string out;
    for (const Call& c : calls_) out += c.str() + "\n";
    return out;
}
