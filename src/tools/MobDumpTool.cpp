#include "tools/MobDumpTool.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Texture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kButtonX = 20, kButtonY = 50, kButtonW = 420, kButtonH = 40, kButtonGap = 50;
constexpr int kFontSize = 14;
constexpr size_t kAllInOneCapacity = 1048576;
constexpr size_t kTemplateCapacity = 4096;

const char* const kTitle = "MobDumpTool: xuất PNG pack và Mob data (chạy trong client)";

bool inside(const platform::Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

std::string pictureName(const std::string& base, size_t index, bool only) {
    if (only) return base + ".png";
    char digits[24];
    std::snprintf(digits, sizeof digits, "%03zu", index);
    return base + "_" + digits + ".png";
}

template <class T>
void appendNumbers(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(static_cast<int>(list[i]));
    }
    out += ']';
}

template <class List>
void appendNumberLists(std::string& out, const List& lists) {
    out += '[';
    bool first = true;
    for (const auto& inner : lists) {
        if (!first) out += ',';
        first = false;
        appendNumbers(out, inner);
    }
    out += ']';
}

}  // namespace

std::string MobDumpTool::getOutputFolder() const {
    return outputFolder.empty() ? platform::combinePath(platform::dataDir(), "MobDump") : outputFolder;
}

// ---- drawing and clicks ----

platform::Rect MobDumpTool::buttonRect(int button) {
    return {kButtonX, kButtonY + kButtonGap * button, kButtonW, kButtonH};
}

const char* MobDumpTool::buttonText(int button) {
    switch (button) {
        case kPngPackButton: return "1) Export PNG (theo pngPackPath)";
        case kPngBatchButton: return "2) Export PNG HÀNG LOẠT (Resources base + id range)";
        case kDataAllInOneButton: return "3) Export Mob data JSON (1 file)";
        case kDataPerIdButton: return "4) Export Mob data PER ID (mỗi id 1 file)";
        default: return "";
    }
}

bool MobDumpTool::onGuiEvent(const platform::GuiEvent& e, const platform::InputState& in) {
    // The input holds for the whole frame and every event of the frame brings it: its press and
    // release are taken once, at the first event, and the frame ends with its repaint.
    if (e.type == platform::GuiEventType::Repaint) {
        edgesTaken_ = false;
        return pressed_ >= 0;
    }
    if (edgesTaken_) return holdsThisFrame_;
    edgesTaken_ = true;
    if (in.mouseWentDown && pressed_ < 0) {
        for (int b = 0; b < kButtonCount; ++b)
            if (inside(buttonRect(b), in.mouseX, in.mouseY)) pressed_ = b;
    }
    holdsThisFrame_ = pressed_ >= 0;
    if (pressed_ >= 0 && in.mouseWentUp) {
        const int b = pressed_;
        pressed_ = -1;
        if (inside(buttonRect(b), in.mouseX, in.mouseY)) run(b);
    }
    return holdsThisFrame_;
}

void MobDumpTool::drawText(platform::Renderer& r, const std::string& text, int x, int y, int h, platform::Color c) {
    if (!font_) font_ = platform::Font::loadDefault(kFontSize);
    if (!font_) return;
    r.drawText(*font_, text, x, y + (h - font_->height()) / 2, c);
}

void MobDumpTool::paint(platform::Renderer& r) {
    r.clearClip();
    const platform::Color white{255, 255, 255, 255};
    const platform::Color shade{0, 0, 0, 170};
    auto label = [&](const std::string& text, int y) {
        if (!font_) font_ = platform::Font::loadDefault(kFontSize);
        const int w = font_ ? font_->measure(text) + 8 : 0;
        r.fillRect({kButtonX - 4, y, w, 25}, shade);
        drawText(r, text, kButtonX, y, 25, white);
    };
    label(kTitle, 20);
    for (int b = 0; b < kButtonCount; ++b) {
        const platform::Rect rect = buttonRect(b);
        r.fillRect(rect, b == pressed_ ? platform::Color{90, 90, 110, 235} : platform::Color{50, 50, 60, 225});
        r.fillRect({rect.x, rect.y, rect.w, 1}, platform::Color{200, 200, 210, 255});
        r.fillRect({rect.x, rect.y + rect.h - 1, rect.w, 1}, platform::Color{200, 200, 210, 255});
        r.fillRect({rect.x, rect.y, 1, rect.h}, platform::Color{200, 200, 210, 255});
        r.fillRect({rect.x + rect.w - 1, rect.y, 1, rect.h}, platform::Color{200, 200, 210, 255});
        r.setClip(rect);
        drawText(r, buttonText(b), rect.x + 10, rect.y, rect.h, white);
        r.clearClip();
    }
    label("Output: " + getOutputFolder(), 250);
    label("PNG input: " + pngPackPath, 275);
}

void MobDumpTool::run(int button) {
    switch (button) {
        case kPngPackButton: ExportMobPngPack(pngPackPath); break;
        case kPngBatchButton: ExportPngBatchFromResources(); break;
        case kDataAllInOneButton: ExportMobDataJson_AllInOne(); break;
        case kDataPerIdButton: ExportMobDataJson_PerId(); break;
        default: break;
    }
}

// ---- reading and finding ----

std::optional<std::vector<uint8_t>> MobDumpTool::loadBytes(const std::string& input) {
    if (input.empty()) return std::nullopt;
    try {
        if (platform::fileExists(input) && !platform::isDirectory(input))
            if (auto bytes = platform::readFileBytes(input)) return bytes;
    } catch (const std::exception&) {
    }
    try {
        return platform::readResourceBytes(input);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

int64_t MobDumpTool::findPngSignature(std::span<const uint8_t> bytes, int64_t from) {
    const int64_t size = static_cast<int64_t>(bytes.size());
    const int64_t n = static_cast<int64_t>(kPngSignature.size());
    for (int64_t p = std::max<int64_t>(from, 0); p <= size - n; ++p)
        if (std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin() + p)) return p;
    return -1;
}

int32_t MobDumpTool::readInt32BE(std::span<const uint8_t> bytes, int64_t offset) {
    if (offset < 0 || offset > static_cast<int64_t>(bytes.size()) - 4) throw std::out_of_range("read past the end");
    const auto at = static_cast<size_t>(offset);
    return static_cast<int32_t>((uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]});
}

int64_t MobDumpTool::findPngEnd(std::span<const uint8_t> bytes, int64_t start) {
    const int64_t size = static_cast<int64_t>(bytes.size());
    if (start < 0) return -1;
    int64_t pos = start + 8;
    while (size - pos >= 12) {
        const int64_t length = readInt32BE(bytes, pos);
        if (length < 0) return -1;
        const int64_t end = pos + 12 + length;
        if (end > size) return -1;
        const auto type = bytes.subspan(static_cast<size_t>(pos + 4), 4);
        if (type[0] == 'I' && type[1] == 'E' && type[2] == 'N' && type[3] == 'D') return end;
        pos = end;
    }
    return -1;
}

std::vector<MobDumpTool::Span> MobDumpTool::findFirstPng(std::span<const uint8_t> bytes) {
    const int64_t start = findPngSignature(bytes, 0);
    if (start < 0) return {};
    const int64_t end = findPngEnd(bytes, start);
    if (end <= start) return {};
    return {{start, end}};
}

std::vector<MobDumpTool::Span> MobDumpTool::findAllPngs(std::span<const uint8_t> bytes) {
    std::vector<Span> found;
    int64_t from = 0;
    while (true) {
        const int64_t start = findPngSignature(bytes, from);
        if (start < 0) break;
        const int64_t end = findPngEnd(bytes, start);
        if (end <= start) break;
        found.emplace_back(start, end);
        from = end;
    }
    return found;
}

// ---- writing ----

std::string MobDumpTool::baseName(const std::string& input) {
    if (input.empty()) return "out";
    std::string base;
    for (char c : input) {
        const auto u = static_cast<unsigned char>(c);
        base += (c == '\\' || c == '/' || c == ':' || u < 0x20 || u == 0x7F) ? '_' : c;
    }
    if (base.size() > kMaxBaseNameBytes) {
        size_t cut = kMaxBaseNameBytes;
        // Never inside a character's bytes.
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
        base.resize(cut);
    }
    return base;
}

bool MobDumpTool::writeInside(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = platform::combinePath(folder, name);
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    const fs::path target = ec ? fs::path() : fs::weakly_canonical(fs::absolute(path, ec), ec);
    const fs::path rel = ec ? fs::path() : target.lexically_relative(root);
    if (ec || rel.empty() || rel.is_absolute() || *rel.begin() == ".." || *rel.begin() == ".") {
        platform::logError("refused to write outside the output folder: " + name);
        return false;
    }
    std::string why;
    if (!platform::writeFileBytes(path, bytes, &why)) {
        platform::logError("cannot write " + path + ": " + why);
        return false;
    }
    return true;
}

bool MobDumpTool::writeJson(const std::string& folder, const std::string& name, const std::string& json) {
    static constexpr uint8_t kBom[] = {0xEF, 0xBB, 0xBF};
    std::vector<uint8_t> bytes(std::size(kBom) + json.size());
    std::copy(std::begin(kBom), std::end(kBom), bytes.begin());
    std::copy(json.begin(), json.end(), bytes.begin() + std::size(kBom));
    return writeInside(folder, name, bytes);
}

std::vector<uint8_t> MobDumpTool::scaled(std::vector<uint8_t> png, int scale) {
    if (scale <= 1) return png;
    const auto src = platform::Texture::decode(png);
    if (!src) {
        platform::logWarning("cannot decode a picture: written unscaled");
        return png;
    }
    const int64_t w = int64_t{src->width()} * scale, h = int64_t{src->height()} * scale;
    if (w > platform::Texture::kMaxSide || h > platform::Texture::kMaxSide) {
        platform::logWarning("a picture of " + std::to_string(src->width()) + " x " + std::to_string(src->height()) +
                             " enlarged " + std::to_string(scale) + " times would pass " +
                             std::to_string(platform::Texture::kMaxSide) + " pixels: written unscaled");
        return png;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
    for (int64_t r = 0; r < h; ++r)
        for (int64_t c = 0; c < w; ++c)
            pixels[static_cast<size_t>(r * w + c)] = src->pixel(static_cast<int>(c / scale), static_cast<int>(r / scale));
    const auto big = platform::Texture::fromPixels(static_cast<int>(w), static_cast<int>(h), std::move(pixels));
    auto encoded = big ? big->encodePng() : std::nullopt;
    if (!encoded) {
        platform::logWarning("cannot encode an enlarged picture: written unscaled");
        return png;
    }
    return std::move(*encoded);
}

int MobDumpTool::writePngs(const std::string& input, std::span<const uint8_t> bytes, const std::vector<Span>& found,
                           const std::string& folder, bool logEach) {
    const std::string base = baseName(input);
    int written = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        const auto [start, end] = found[i];
        const auto picture = bytes.subspan(static_cast<size_t>(start), static_cast<size_t>(end - start));
        const std::string name = pictureName(base, i, found.size() == 1);
        if (!writeInside(folder, name, scaled({picture.begin(), picture.end()}, scaleFactor))) continue;
        ++written;
        if (logEach)
            platform::logInfo("Xuất PNG: " + platform::combinePath(folder, name) + " (start=" + std::to_string(start) +
                              ", end=" + std::to_string(end) + ", scale=" + std::to_string(scaleFactor) + ")");
    }
    return written;
}

void MobDumpTool::ExportMobPngPack(const std::string& input) {
    try {
        const auto bytes = loadBytes(input);
        if (!bytes || bytes->empty()) {
            platform::logError("Không đọc được bytes từ: " + input +
                               "\n- Nếu là file thật: nhập full path (C:\\...)"
                               "\n- Nếu là Resources: nhập key kiểu res/x4/18 (không đuôi)");
            return;
        }
        const std::string folder = platform::combinePath(getOutputFolder(), "png");
        platform::createDirectories(folder);
        const auto found = extractAllPng ? findAllPngs(*bytes) : findFirstPng(*bytes);
        if (found.empty()) {
            platform::logWarning("Không tìm thấy PNG signature trong: " + input);
            return;
        }
        const int written = writePngs(input, *bytes, found, folder, true);
        platform::logInfo("DONE PNG: " + input + " => " + std::to_string(written) + " ảnh. Out: " + folder);
    } catch (const std::exception& e) {
        platform::logError(std::string("ExportMobPngPack lỗi: ") + e.what());
    }
}

bool MobDumpTool::exportPngs(const std::string& input, const std::string& folder) {
    const auto bytes = loadBytes(input);
    if (!bytes || bytes->empty()) return false;
    const auto found = extractAllPng ? findAllPngs(*bytes) : findFirstPng(*bytes);
    if (found.empty()) return false;
    const int written = writePngs(input, *bytes, found, folder, false);
    if (written == 0) return false;
    platform::logInfo("OK: " + input + " -> " + std::to_string(written) + " PNG");
    return true;
}

void MobDumpTool::ExportPngBatchFromResources() {
    try {
        const std::string folder = platform::combinePath(getOutputFolder(), "png_batch");
        platform::createDirectories(folder);
        auto key = [&](int64_t id) { return resourcesBase + "/" + std::to_string(id); };
        int exported = 0;
        if (!idsToExport.empty()) {
            for (int id : idsToExport)
                if (exportPngs(key(id), folder)) ++exported;
        } else {
            int miss = 0;
            for (int64_t id = exportIdFrom; id <= exportIdTo; ++id) {
                if (exportPngs(key(id), folder)) {
                    ++exported;
                    miss = 0;
                    continue;
                }
                if (++miss >= stopAfterConsecutiveMiss) {
                    platform::logWarning("Dừng vì miss liên tiếp " + std::to_string(miss) +
                                         " file. id hiện tại=" + std::to_string(id));
                    break;
                }
            }
        }
        platform::logInfo("DONE PNG BATCH. Exported file(s): " + std::to_string(exported) + ". Out: " + folder);
    } catch (const std::exception& e) {
        platform::logError(std::string("ExportPngBatchFromResources lỗi: ") + e.what());
    }
}

// ---- monster data ----

namespace {
const char* const kNoTemplates = "Mob.arrMobTemplate null/0. Vào game để nó load data trước.";
}

void MobDumpTool::ExportMobDataJson_AllInOne() {
    try {
        if (Mob::arrMobTemplate.empty()) {
            platform::logError(kNoTemplates);
            return;
        }
        const std::string folder = platform::combinePath(getOutputFolder(), "mob_data");
        platform::createDirectories(folder);
        const std::string name = "mob_templates.json";
        if (writeJson(folder, name, mobTemplatesToJson(Mob::arrMobTemplate)))
            platform::logInfo("DONE DATA (1 file): " + platform::combinePath(folder, name));
    } catch (const std::exception& e) {
        platform::logError(std::string("ExportMobDataJson_AllInOne lỗi: ") + e.what());
    }
}

void MobDumpTool::ExportMobDataJson_PerId() {
    try {
        if (Mob::arrMobTemplate.empty()) {
            platform::logError(kNoTemplates);
            return;
        }
        const std::string folder = platform::combinePath(getOutputFolder(), "mob_data_per_id");
        platform::createDirectories(folder);
        int files = 0;
        for (const auto& t : Mob::arrMobTemplate) {
            if (!t) continue;
            if (writeJson(folder, "mob_" + std::to_string(t->mobTemplateId) + ".json", mobTemplateToJson(*t))) ++files;
        }
        platform::logInfo("DONE DATA PER ID: " + std::to_string(files) + " file. Out: " + folder);
    } catch (const std::exception& e) {
        platform::logError(std::string("ExportMobDataJson_PerId lỗi: ") + e.what());
    }
}

std::string MobDumpTool::jsonString(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = platform::nextCodePoint(text, i);
        switch (cp) {
            case U'\\': out += "\\\\"; break;
            case U'"': out += "\\\""; break;
            case U'\n': out += "\\n"; break;
            case U'\r': out += "\\r"; break;
            case U'\t': out += "\\t"; break;
            case U'\b': out += "\\b"; break;
            case U'\f': out += "\\f"; break;
            default:
                if (cp < 0x20) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04X", static_cast<unsigned>(cp));
                    out += esc;
                } else {
                    platform::appendUtf8(out, cp);
                }
        }
    }
    out += '"';
    return out;
}

std::string MobDumpTool::mobTemplateToJson(const MobTemplate& t) {
    std::string out;
    out.reserve(kTemplateCapacity);
    out += "{\"id\":" + std::to_string(t.mobTemplateId);
    out += ",\"name\":" + jsonString(t.name);
    out += ",\"type\":" + std::to_string(t.type);
    out += ",\"hp\":" + std::to_string(t.hp);
    out += ",\"range_move\":" + std::to_string(t.rangeMove);
    out += ",\"speed\":" + std::to_string(t.speed);
    out += ",\"type_fly\":" + std::to_string(t.typeFly);
    if (!t.move.empty()) {
        out += ",\"move\":";
        appendNumbers(out, t.move);
    }
    if (!t.attack.empty()) {
        out += ",\"attack\":";
        appendNumberLists(out, t.attack);
    }
    if (!t.frames.empty()) {
        out += ",\"frames\":[";
        for (size_t i = 0; i < t.frames.size(); ++i) {
            const Frame& f = t.frames[i];
            if (i > 0) out += ',';
            out += "{\"dx\":";
            appendNumbers(out, f.dx);
            out += ",\"dy\":";
            appendNumbers(out, f.dy);
            out += ",\"id\":";
            appendNumbers(out, f.imageIndex);
            out += ",\"onTop\":";
            appendNumbers(out, f.onTop);
            out += ",\"flip\":";
            appendNumbers(out, f.flip);
            out += '}';
        }
        out += ']';
    }
    // The long frame layout brings the sequence, the per-frame character table and the splash
    // indices together.
    if (!t.sequence.empty()) {
        out += ",\"sequence\":";
        appendNumbers(out, t.sequence);
        out += ",\"frame_char\":";
        appendNumberLists(out, t.frameChar);
        out += ",\"index_splash\":";
        appendNumbers(out, std::vector<sbyte>(t.indexSplash.begin(), t.indexSplash.end()));
    }
    out += '}';
    return out;
}

std::string MobDumpTool::mobTemplatesToJson(const std::vector<std::shared_ptr<MobTemplate>>& templates) {
    std::string out;
    out.reserve(kAllInOneCapacity);
    out += "{\"count\":" + std::to_string(templates.size()) + ",\"mobs\":[";
    bool first = true;
    for (const auto& t : templates) {
        if (!t) continue;
        if (!first) out += ',';
        first = false;
        out += mobTemplateToJson(*t);
    }
    out += "]}";
    return out;
}
