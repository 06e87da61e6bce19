/*
 * Opens font faces with SDL_ttf, measures strings and turns them into surfaces, textures or
 * coverage. Each face has a cache whose mutex serialises the face, the stored widths and a
 * GlyphComposer that is opened on first need. Measuring prefers the composer's layout and falls
 * back to SDL_ttf when the composer is absent or gives up. The functions that touch the face take
 * the lock themselves, except composerOf, which runs under its caller's lock.
 */
#include "platform/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/GlyphComposer.h"
#include "platform/Resources.h"
#include "platform/SdlInternal.h"
#include "platform/TextCache.h"
#include "platform/Text.h"
#include "platform/Texture.h"

namespace platform {

namespace {
constexpr int kMaxPixelSize = 512;
constexpr size_t kMeasureCacheLimit = 16384;
constexpr const char* kDefaultFontResource = "fonts/DejaVuSans.ttf";
constexpr const char* kSystemDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
std::atomic<int> g_nextFontId{1};
}  // namespace

struct Font::Cache {
    struct Width {
        int w = 0;
        size_t bytes() const { return 0; }
    };
    std::mutex mutex;  // guards the face, the widths and the composer
    TextCache<Width> widths{kMeasureCacheLimit, SIZE_MAX};  // by text alone
    std::string path;
    std::unique_ptr<GlyphComposer> composer;  // opened on first use
    // Remembers a failed open, so that the file is not tried again for each string.
    bool composerFailed = false;
};

std::shared_ptr<Font> Font::loadFile(const std::string& path, int pixelSize) {
    // ensureTtf comes last, so a request with a bad size or an empty path does not start the
    // library.
    if (pixelSize < 1 || pixelSize > kMaxPixelSize || path.empty() || !sdl::ensureTtf()) return nullptr;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) return nullptr;
    // The constructor is private, which rules out make_shared. Once handle_ is set, the destructor
    // closes the face.
    std::shared_ptr<Font> font(new Font());
    font->handle_ = f;
    font->size_ = pixelSize;
    font->id_ = g_nextFontId.fetch_add(1);
    font->cache_ = std::make_unique<Cache>();
    font->cache_->path = path;
    return font;
}

std::shared_ptr<Font> Font::load(const std::string& resourcePath, int pixelSize) {
    std::optional<std::string> path = resolveResource(resourcePath);
    if (!path) return nullptr;
    return loadFile(*path, pixelSize);
}

std::shared_ptr<Font> Font::loadDefault(int pixelSize) {
    if (auto f = load(kDefaultFontResource, pixelSize)) return f;
    return loadFile(kSystemDefaultFont, pixelSize);
}

Font::~Font() {
    if (handle_) TTF_CloseFont(static_cast<TTF_Font*>(handle_));
}

int Font::height() const {
    std::lock_guard<std::mutex> lock(cache_->mutex);
    return TTF_FontHeight(static_cast<TTF_Font*>(handle_));
}

int Font::ascent() const {
    std::lock_guard<std::mutex> lock(cache_->mutex);
    return TTF_FontAscent(static_cast<TTF_Font*>(handle_));
}

int Font::measure(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    std::lock_guard<std::mutex> lock(cache_->mutex);
    const TextCache<Cache::Width>::Key key{0, 0, utf8};
    if (const Cache::Width* known = cache_->widths.find(key)) return known->w;
    int w = 0, h = 0;
    // composerOf fills cache_->composer under the lock held here, so the pointer can be used
    // directly when it returns non-null.
    if (std::optional<int> laidOut = sdl::composerOf(*this) ? cache_->composer->width(utf8) : std::nullopt)
        w = *laidOut;  // the layout a drawing of the string then takes
    else if (TTF_SizeUTF8(static_cast<TTF_Font*>(handle_), std::string(utf8).c_str(), &w, &h) != 0)  // terminated
        w = 0;
    // A failed measurement is stored as 0 too, so the same string does not fail again at full cost
    // while its entry lasts.
    cache_->widths.insert(key, Cache::Width{w});
    return w;
}

std::shared_ptr<Texture> Font::rasterize(std::string_view utf8, uint32_t argb, int* top) const {
    int y = 0;
    // The text is drawn opaque here, and the alpha of argb is applied to the finished pixels
    // below.
    SDL_Color color{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), 255};
    sdl::SurfacePtr s = sdl::renderTextSurface(*this, utf8, color, &y);
    if (top) *top = y;
    if (!s) return nullptr;
    std::shared_ptr<Texture> t = sdl::textureFromSurface(s.get());
    if (!t) return nullptr;
    uint32_t a = argb >> 24;
    if (a != 255) {
        std::vector<uint32_t> px = t->pixels();
        // Scales only the alpha byte: coverage 200 with a = 128 gives 200 * 128 / 255 = 100, and
        // the colour bits stay as they are.
        for (uint32_t& p : px) p = (((p >> 24) * a / 255) << 24) | (p & 0x00FFFFFFu);
        t->setPixels(std::move(px));
    }
    return t;
}

namespace sdl {

bool ensureTtf() {
    // The static runs TTF_Init once, even with several threads calling, and a failure stays the
    // answer for the rest of the process.
    static bool ok = TTF_Init() == 0;
    return ok;
}

SurfacePtr renderTextSurface(const Font& font, std::string_view utf8, SDL_Color color, int* top) {
    *top = 0;
    if (utf8.empty() || !font.handle()) return nullptr;
    std::string text(utf8);
    auto* f = static_cast<TTF_Font*>(font.handle());
    std::lock_guard<std::mutex> lock(font.cache().mutex);
    const int ascent = TTF_FontAscent(f);
    // Starting at the ascent keeps the top at or above the line's top: with ascent 20, a glyph
    // reaching 24 gives *top = -4, and one reaching 15 gives 0.
    int highest = ascent;
    for (char32_t cp : decodeUtf8(text)) {
        int minx, maxx, miny, maxy, advance;
        if (TTF_GlyphMetrics32(f, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) highest = std::max(highest, maxy);
    }
    *top = ascent - highest;
    return SurfacePtr(TTF_RenderUTF8_Blended(f, text.c_str(), color));
}

// The caller must hold the cache's mutex. Locking it here would block for good, since measure and
// composeCoverage already hold it and std::mutex is not recursive.
GlyphComposer* composerOf(const Font& font) {
    Font::Cache& cache = font.cache();
    if (!cache.composer && !cache.composerFailed && font.handle()) {
        auto* f = static_cast<TTF_Font*>(font.handle());
        cache.composer = GlyphComposer::open(cache.path, font.pixelSize(), TTF_FontAscent(f), TTF_FontHeight(f));
        cache.composerFailed = !cache.composer;
    }
    return cache.composer.get();
}

// What out holds counts only when the result is true.
bool composeCoverage(const Font& font, std::string_view utf8, TextCoverage& out) {
    if (utf8.empty() || !font.handle()) return false;
    std::lock_guard<std::mutex> lock(font.cache().mutex);
    GlyphComposer* composer = composerOf(font);
    return composer && composer->compose(utf8, out);
}

}  // namespace sdl

}  // namespace platform
