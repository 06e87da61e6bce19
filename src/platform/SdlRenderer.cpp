#include "platform/SdlRenderer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "platform/SdlInternal.h"
#include "platform/SoftDraw.h"

namespace platform {

namespace {

constexpr int kMaxSurfaceSide = 8192;
std::atomic<uint64_t> g_nextRendererId{1};

// How each transform code maps onto a transpose and the two flips.
struct TransformParts { bool transpose, flipH, flipV; };
constexpr TransformParts kTransformParts[8] = {
    {false, false, false},  // none
    {false, false, true},   // mirror + 180: rows reversed
    {false, true, false},   // mirror: columns reversed
    {false, true, true},    // 180
    {true, false, false},   // mirror + 270: transposed
    {true, true, false},    // 90
    {true, false, true},    // 270
    {true, true, true},     // mirror + 90
};

// The GPU copy of one texture made by one renderer: the picture as it is, drawn turned or
// mirrored by the renderer.
struct SdlTextureBackend final : Texture::Backend {
    uint64_t rendererId = 0;
    std::weak_ptr<SDL_Renderer*> owner;
    SDL_Texture* copy = nullptr;
    uint64_t version = 0;
    ~SdlTextureBackend() override {
        // A renderer that is gone has freed its textures already.
        if (copy && owner.lock()) SDL_DestroyTexture(copy);
    }
};

// What the own loops of one memory renderer know of a texture they draw from its own pixels
// under every transform: the version last seen (counted as an upload when it changes).
struct SoftTextureBackend final : Texture::Backend {
    uint64_t rendererId = 0;
    uint64_t version = 0;
};

// Where the pixels of a transformed region come from: the source pixel of the region's
// transformed column 0 on transformed row r is at first + r * rowStep, and each next column is
// colStep further on.
struct SourceWalk {
    const uint32_t* first;
    ptrdiff_t rowStep, colStep;
    // The source pixel of transformed column x0 on transformed row y0.
    const uint32_t* at(int x0, int y0) const { return first + y0 * rowStep + x0 * colStep; }
};

// The walk over region r (source coordinates, inside the w x h picture px) drawn under the
// transform.
SourceWalk walkOf(const uint32_t* px, int w, const Rect& r, int transform) {
    const TransformParts& p = kTransformParts[transform];
    // Along a transformed row the source moves along x (or along y when transposed), backwards
    // when that axis is flipped; from one row to the next along the other axis likewise.
    const ptrdiff_t alongX = 1, alongY = w;
    const bool colsBack = p.flipH, rowsBack = p.flipV;
    const ptrdiff_t col = p.transpose ? alongY : alongX, row = p.transpose ? alongX : alongY;
    const int cols = p.transpose ? r.h : r.w, rows = p.transpose ? r.w : r.h;
    const uint32_t* first = px + size_t(r.y) * size_t(w) + size_t(r.x);
    if (colsBack) first += (cols - 1) * col;
    if (rowsBack) first += (rows - 1) * row;
    return SourceWalk{first, rowsBack ? -row : row, colsBack ? -col : col};
}

// Where the region r of a w x h picture lies in the picture transformed as a whole.
Rect transformedRegion(const Rect& r, int w, int h, int transform) {
    const TransformParts& p = kTransformParts[transform];
    Rect o = p.transpose ? Rect{r.y, r.x, r.h, r.w} : r;
    const int ow = p.transpose ? h : w, oh = p.transpose ? w : h;
    if (p.flipH) o.x = ow - o.x - o.w;
    if (p.flipV) o.y = oh - o.y - o.h;
    return o;
}

// The w x h block of the walk's transformed pixels from column x0 and row y0, into out.
void readBlock(uint32_t* out, const SourceWalk& walk, int x0, int y0, int w, int h) {
    soft::readBlock(out, walk.at(x0, y0), walk.rowStep, walk.colStep, w, h);
}

SDL_Rect toSdl(const Rect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

Rect intersect(const Rect& a, const Rect& b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int r = std::min(int64_t(a.x) + a.w, int64_t(b.x) + b.w), bottom = std::min(int64_t(a.y) + a.h, int64_t(b.y) + b.h);
    return Rect{x, y, std::max(0, r - x), std::max(0, bottom - y)};
}

void setDrawColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = window;
    r->r_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->r_) r->r_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->r_) return nullptr;
    r->token_ = std::make_shared<SDL_Renderer*>(r->r_);
    r->id_ = g_nextRendererId.fetch_add(1);
    SDL_RendererInfo info{};
    r->accelerated_ = SDL_GetRendererInfo(r->r_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    r->createTarget();  // without one, frames are drawn straight to the window
    r->beginFrame(Color{0, 0, 0, 255});
    return r;
}

bool SdlRenderer::createTarget() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    SDL_SetRenderTarget(r_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    if (w < 1 || h < 1 || !SDL_RenderTargetSupported(r_)) return false;
    target_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) return false;
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    if (SDL_SetRenderTarget(r_, target_) != 0) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
        return false;
    }
    return true;
}

void SdlRenderer::prepareFrame() {
    if (!window_ || !target_) return;
    int w = 0, h = 0, tw = 0, th = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    SDL_QueryTexture(target_, nullptr, nullptr, &tw, &th);
    if (w == tw && h == th) return;
    if (createTarget()) beginFrame(Color{0, 0, 0, 255});
}

std::unique_ptr<SdlRenderer> SdlRenderer::forMemory(int w, int h, bool ownDrawing) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->own_ = ownDrawing;
    if (!r->createMemory(w, h)) return nullptr;
    return r;
}

std::unique_ptr<Renderer> makeMemoryRenderer(int w, int h) { return SdlRenderer::forMemory(w, h); }
std::unique_ptr<Renderer> makeReferenceMemoryRenderer(int w, int h) { return SdlRenderer::forMemory(w, h, false); }

bool SdlRenderer::createMemory(int w, int h) {
    if (w < 1 || h < 1 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return false;
    r_ = SDL_CreateSoftwareRenderer(surface_);
    if (!r_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    token_ = std::make_shared<SDL_Renderer*>(r_);
    id_ = g_nextRendererId.fetch_add(1);
    pitch_ = surface_->pitch / 4;
    clipEmpty_ = false;
    clip_ = SDL_Rect{0, 0, 0, 0};
    area_ = Rect{0, 0, w, h};
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_RenderFlush(r_);
    return true;
}

void SdlRenderer::destroyBackend() {
    text_.clear();
    token_.reset();  // texture backends made here now know not to touch their SDL textures
    target_ = nullptr;  // freed with the renderer
    if (r_) SDL_DestroyRenderer(r_);
    r_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

SdlRenderer::~SdlRenderer() { destroyBackend(); }

bool SdlRenderer::resizeMemory(int w, int h) {
    if (!surface_) return false;
    if (w == surface_->w && h == surface_->h) return true;
    if (w < 1 || h < 1 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) return false;
    destroyBackend();
    return createMemory(w, h);
}

int SdlRenderer::width() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    if (r_) SDL_GetRendererOutputSize(r_, &w, &h);  // the target's size while one is set
    return w;
}

int SdlRenderer::height() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    if (r_) SDL_GetRendererOutputSize(r_, &w, &h);
    return h;
}

void SdlRenderer::beginFrame(Color clear) {
    if (!r_) return;
    clearClip();
    if (own_) {
        const uint32_t argb = 0xFF000000u | uint32_t(clear.r) << 16 | uint32_t(clear.g) << 8 | clear.b;
        for (int y = 0; y < surface_->h; ++y) soft::fillRow(row(y), surface_->w, argb);
        return;
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(r_);
}

void SdlRenderer::endFrame() {
    if (!r_) return;
    if (!window_) {
        SDL_RenderFlush(r_);
        return;
    }
    if (target_) {
        SDL_SetRenderTarget(r_, nullptr);
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_RenderCopy(r_, target_, nullptr, nullptr);
        SDL_RenderPresent(r_);
        SDL_SetRenderTarget(r_, target_);
        if (!clipEmpty_) SDL_RenderSetClipRect(r_, clip_.w > 0 ? &clip_ : nullptr);
    } else {
        SDL_RenderPresent(r_);
    }
}

void SdlRenderer::setClip(const Rect& r) {
    if (!r_) return;
    clipEmpty_ = r.w <= 0 || r.h <= 0;
    if (clipEmpty_) return;
    clip_ = toSdl(r);
    if (own_) area_ = intersect(r, Rect{0, 0, surface_->w, surface_->h});  // SDL's clip is set when it draws
    else SDL_RenderSetClipRect(r_, &clip_);
}

void SdlRenderer::clearClip() {
    clipEmpty_ = false;
    clip_ = SDL_Rect{0, 0, 0, 0};
    if (own_) area_ = Rect{0, 0, surface_->w, surface_->h};
    else if (r_) SDL_RenderSetClipRect(r_, nullptr);
}

void SdlRenderer::setSdlClip() { SDL_RenderSetClipRect(r_, clip_.w > 0 ? &clip_ : nullptr); }

void SdlRenderer::fillRect(const Rect& r, Color c) {
    if (!r_ || clipEmpty_ || r.w <= 0 || r.h <= 0 || c.a == 0) return;
    if (own_) {
        const Rect v = intersect(r, area_);
        if (v.w <= 0 || v.h <= 0) return;
        const uint32_t rgb = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        for (int y = v.y; y < v.y + v.h; ++y) {
            if (c.a == 255) soft::fillRow(row(y) + v.x, v.w, 0xFF000000u | rgb);
            else soft::blendFillRow(row(y) + v.x, v.w, rgb, c.a);
        }
        return;
    }
    setDrawColor(r_, c);
    SDL_Rect s = toSdl(r);
    SDL_RenderFillRect(r_, &s);
}

void SdlRenderer::drawLine(int x1, int y1, int x2, int y2, Color c) {
    if (!r_ || clipEmpty_ || c.a == 0) return;
    if (own_) setSdlClip();
    setDrawColor(r_, c);
    SDL_RenderDrawLine(r_, x1, y1, x2, y2);
    if (own_) SDL_RenderFlush(r_);
}

void SdlRenderer::noteSoftDraw(Texture& tex) {
    auto* b = dynamic_cast<SoftTextureBackend*>(tex.backend().get());
    if (!b || b->rendererId != id_) {
        auto fresh = std::make_unique<SoftTextureBackend>();
        fresh->rendererId = id_;
        b = fresh.get();
        tex.backend() = std::move(fresh);
    }
    if (b->version != tex.version()) {
        b->version = tex.version();
        tex.backendVersion = tex.version();
        ++stats_.textureUploads;
    }
}

void SdlRenderer::drawThroughSdl(const uint32_t* px, int w, int h, const SDL_Rect& src, const SDL_Rect& dst,
                                 uint8_t alpha) {
    TexturePtr t(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!t) return;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    SDL_UpdateTexture(t.get(), nullptr, px, w * 4);
    SDL_SetTextureAlphaMod(t.get(), alpha);
    setSdlClip();
    SDL_RenderCopy(r_, t.get(), &src, &dst);
    SDL_RenderFlush(r_);
}

SDL_Texture* SdlRenderer::upload(Texture& tex) {
    auto* b = dynamic_cast<SdlTextureBackend*>(tex.backend().get());
    if (!b || b->rendererId != id_) {
        auto fresh = std::make_unique<SdlTextureBackend>();
        fresh->rendererId = id_;
        fresh->owner = token_;
        b = fresh.get();
        tex.backend() = std::move(fresh);
    }
    if (b->copy && b->version == tex.version()) return b->copy;
    if (!b->copy) {
        b->copy = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tex.width(), tex.height());
        if (!b->copy) return nullptr;
        SDL_SetTextureBlendMode(b->copy, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(b->copy, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(b->copy, nullptr, tex.pixels().data(), tex.width() * 4);
    b->version = tex.version();
    tex.backendVersion = tex.version();
    ++stats_.textureUploads;
    return b->copy;
}

void SdlRenderer::drawTexture(Texture& tex, const Rect& src, const Rect& dst, int transform, uint8_t alpha) {
    if (!r_ || clipEmpty_ || alpha == 0) return;
    if (transform < 0 || transform > 7) transform = 0;
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    const TransformParts& parts = kTransformParts[transform];
    Rect s = src, d = dst;
    // Cut the source to the texture and the destination by the matching amount on the side
    // where each cut source edge lands after the transform.
    int cutL = std::max(0, -s.x), cutT = std::max(0, -s.y);
    int cutR = std::max(0, s.x + s.w - tex.width()), cutB = std::max(0, s.y + s.h - tex.height());
    if (cutL | cutT | cutR | cutB) {
        if (cutL + cutR >= s.w || cutT + cutB >= s.h) return;
        int left = cutL, right = cutR, top = cutT, bottom = cutB;
        int extentX = s.w, extentY = s.h;
        if (parts.transpose) {
            std::swap(left, top);
            std::swap(right, bottom);
            std::swap(extentX, extentY);
        }
        if (parts.flipH) std::swap(left, right);
        if (parts.flipV) std::swap(top, bottom);
        auto scale = [](int cut, int dstExtent, int srcExtent) { return int(int64_t(cut) * dstExtent / srcExtent); };
        int dl = scale(left, d.w, extentX), dr = scale(right, d.w, extentX);
        int dt = scale(top, d.h, extentY), db = scale(bottom, d.h, extentY);
        d = Rect{d.x + dl, d.y + dt, d.w - dl - dr, d.h - dt - db};
        s = Rect{s.x + cutL, s.y + cutT, s.w - cutL - cutR, s.h - cutT - cutB};
        if (d.w <= 0 || d.h <= 0) return;
    }
    const Rect region = transformedRegion(s, tex.width(), tex.height(), transform);
    const bool scaled = region.w != d.w || region.h != d.h;
    const SourceWalk walk = walkOf(tex.pixels().data(), tex.width(), s, transform);
    const Rect v = own_ ? intersect(d, area_) : d;
    if (own_) {
        if (v.w <= 0 || v.h <= 0) return;
        noteSoftDraw(tex);
    }
    if (own_ && !scaled) {
        // The region is read turned as it is drawn: the picture itself is never copied.
        soft::blendBlock(row(v.y) + v.x, pitch_, walk.at(v.x - d.x, v.y - d.y), walk.rowStep, walk.colStep, v.w, v.h,
                         alpha, turned_);
        return;
    }
    if (own_ || (transform != TRANS_NONE && (scaled || !accelerated_))) {
        // What the own loops leave to SDL (scaled: SDL's stepping decides which source pixel
        // each one shows), and turns that SDL's software renderer would place differently or
        // that would scale after turning: the region as drawn, through a texture made for it.
        std::vector<uint32_t> px(size_t(region.w) * size_t(region.h));
        readBlock(px.data(), walk, 0, 0, region.w, region.h);
        drawThroughSdl(px.data(), region.w, region.h, SDL_Rect{0, 0, region.w, region.h}, toSdl(d), alpha);
        return;
    }
    SDL_Texture* t = upload(tex);
    if (!t) return;
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_Rect sr = toSdl(s);
    if (transform == TRANS_NONE) {
        SDL_Rect dr = toSdl(d);
        SDL_RenderCopy(r_, t, &sr, &dr);
        return;
    }
    // SDL mirrors the source, then turns it clockwise about the centre of the rectangle it is
    // drawn in unturned. A turning code (transpose, then its flips) is a quarter turn of the
    // source mirrored: its columns where the code reverses rows, its rows where the code does
    // not reverse columns.
    const bool quarter = parts.transpose;
    const bool mirrorCols = quarter ? parts.flipV : parts.flipH, mirrorRows = quarter ? !parts.flipH : parts.flipV;
    const int flip = (mirrorCols ? SDL_FLIP_HORIZONTAL : 0) | (mirrorRows ? SDL_FLIP_VERTICAL : 0);
    const float w = float(s.w), h = float(s.h);
    const SDL_FRect dr{float(d.x) + (float(d.w) - w) / 2, float(d.y) + (float(d.h) - h) / 2, w, h};
    const SDL_FPoint centre{w / 2, h / 2};
    SDL_RenderCopyExF(r_, t, &sr, &dr, quarter ? 90.0 : 0.0, &centre, SDL_RendererFlip(flip));
}

namespace {

// The first and one past the last non-zero byte of n bytes (from == n when all are zero).
std::pair<int, int> inkedSpan(const uint8_t* p, int n) {
    int from = 0, to = n;
    while (from + 8 <= n) {
        uint64_t v;
        std::memcpy(&v, p + from, 8);
        if (v) break;
        from += 8;
    }
    while (from < n && !p[from]) ++from;
    if (from == n) return {n, 0};
    while (to - 8 >= from) {
        uint64_t v;
        std::memcpy(&v, p + to - 8, 8);
        if (v) break;
        to -= 8;
    }
    while (!p[to - 1]) --to;
    return {from, to};
}

}  // namespace

void SdlRenderer::noteInk(TextPicture& p) {
    p.ink.resize(size_t(p.h));
    for (int y = 0; y < p.h; ++y) {
        const auto [from, to] = inkedSpan(p.coverage.data() + size_t(y) * size_t(p.w), p.w);
        p.ink[size_t(y)] = TextPicture::Ink{from, to};
    }
}

const SdlRenderer::TextPicture* SdlRenderer::text(const Font& font, std::string_view utf8, Color c) {
    // Coverage does not depend on the colour, nor does a white picture drawn under a colour
    // modulation; SDL's software renderer rounds a modulated blend differently, so there the
    // picture is made in its colour.
    const uint32_t rgb = own_ || accelerated_ ? 0 : uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    const TextCache<TextPicture>::Key key{font.id(), rgb, utf8};
    if (TextPicture* hit = text_.find(key)) return hit;
    TextPicture p = text_.spare();  // the oldest's, its buffers refilled
    composed_.alpha = std::move(p.coverage);
    const SDL_Color ink = accelerated_ ? SDL_Color{255, 255, 255, 255} : SDL_Color{c.r, c.g, c.b, 255};
    // The own loops and window renderers compose the string from the face's cached glyphs (the
    // picture SDL_ttf would make); the reference renderer keeps to SDL_ttf, to be checked against.
    const bool composed = (own_ || window_) && sdl::composeCoverage(font, utf8, composed_);
    sdl::SurfacePtr s;
    if (composed) {
        if (composed_.w == 0) return nullptr;
        p.w = composed_.w;
        p.h = composed_.h;
        p.top = composed_.top;
        if (own_) {
            p.coverage = std::move(composed_.alpha);
            p.ink.swap(composed_.ink);  // each keeps the other's buffer for the next string
        } else {
            s.reset(SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!s) return nullptr;
            const uint32_t colour = uint32_t(ink.r) << 16 | uint32_t(ink.g) << 8 | ink.b;
            for (int y = 0; y < p.h; ++y) {
                auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
                const uint8_t* a = composed_.alpha.data() + size_t(y) * size_t(p.w);
                for (int x = 0; x < p.w; ++x) line[x] = uint32_t(a[x]) << 24 | colour;
            }
        }
        ++stats_.textComposed;
    } else {
        s = sdl::renderTextSurface(font, utf8, ink, &p.top);
        if (!s) return nullptr;
        p.w = s->w;
        p.h = s->h;
        if (own_ && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (!s) return nullptr;
        }
        if (own_) {
            p.coverage.resize(size_t(p.w) * size_t(p.h));
            for (int y = 0; y < p.h; ++y) {
                const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                soft::alphaOf(p.coverage.data() + size_t(y) * size_t(p.w), line, p.w);
            }
        }
    }
    if (own_) {
        if (!composed) noteInk(p);
    } else {
        p.tex.reset(SDL_CreateTextureFromSurface(r_, s.get()));
        if (!p.tex) return nullptr;
        SDL_SetTextureBlendMode(p.tex.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.tex.get(), SDL_ScaleModeNearest);
    }
    // A reused buffer does not hold on to much more than the picture takes.
    if (p.coverage.capacity() > 4 * p.coverage.size() + 4096) p.coverage.shrink_to_fit();
    ++stats_.textRasterised;
    return &text_.insert(key, std::move(p));
}

void SdlRenderer::drawText(const Font& font, std::string_view utf8, int x, int y, Color c, int scale) {
    if (!r_ || clipEmpty_ || utf8.empty() || c.a == 0 || scale < 1) return;
    const TextPicture* e = text(font, utf8, c);
    if (!e) return;
    SDL_Rect dr{x, y + e->top * scale, e->w * scale, e->h * scale};
    if (own_) {
        const Rect v = intersect(Rect{dr.x, dr.y, dr.w, dr.h}, area_);
        if (v.w <= 0 || v.h <= 0) return;
        const uint32_t rgb = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        if (scale != 1) {
            std::vector<uint32_t> px(e->coverage.size());
            for (size_t i = 0; i < px.size(); ++i) px[i] = uint32_t(e->coverage[i]) << 24 | rgb;
            drawThroughSdl(px.data(), e->w, e->h, SDL_Rect{0, 0, e->w, e->h}, dr, c.a);
            return;
        }
        const int ty = v.y - dr.y;
        soft::blendCoverageBlock(row(v.y) + v.x, pitch_, e->coverage.data() + size_t(ty) * size_t(e->w), e->w,
                                 e->ink.data() + ty, v.x - dr.x, v.x + v.w - dr.x, v.h, rgb, c.a);
        return;
    }
    if (accelerated_) SDL_SetTextureColorMod(e->tex.get(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->tex.get(), c.a);
    SDL_RenderCopy(r_, e->tex.get(), nullptr, &dr);
}

std::shared_ptr<Texture> SdlRenderer::readPixels() {
    int w = width(), h = height();
    std::shared_ptr<Texture> out = Texture::create(std::min(w, Texture::kMaxSide), std::min(h, Texture::kMaxSide));
    if (!r_ || !out) return nullptr;
    std::vector<uint32_t> px(size_t(out->width()) * size_t(out->height()));
    if (own_) {
        for (int y = 0; y < out->height(); ++y)
            for (int x = 0; x < out->width(); ++x) px[size_t(y) * size_t(out->width()) + size_t(x)] = row(y)[x] | 0xFF000000u;
        out->setPixels(std::move(px));
        return out;
    }
    SDL_Rect area{0, 0, out->width(), out->height()};
    if (SDL_RenderReadPixels(r_, &area, SDL_PIXELFORMAT_ARGB8888, px.data(), out->width() * 4) != 0) return nullptr;
    for (uint32_t& p : px) p |= 0xFF000000u;  // a frame is opaque
    out->setPixels(std::move(px));
    return out;
}

RendererStats SdlRenderer::stats() const {
    RendererStats s = stats_;
    s.textCacheEntries = text_.size();
    return s;
}

}  // namespace platform
