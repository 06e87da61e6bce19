#include "platform/SdlRenderer.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>

#include "platform/SdlInternal.h"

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

// The GPU copies of one texture made by one renderer: one per transform in use, each holding the
// whole picture already transformed, so that every draw is a plain (exact, fast) copy.
struct SdlTextureBackend final : Texture::Backend {
    uint64_t rendererId = 0;
    std::weak_ptr<SDL_Renderer*> owner;
    SDL_Texture* copies[8] = {};
    uint64_t versions[8] = {};
    ~SdlTextureBackend() override {
        // A renderer that is gone has freed its textures already.
        if (owner.lock())
            for (SDL_Texture* t : copies)
                if (t) SDL_DestroyTexture(t);
    }
};

// The picture's pixels after a transform (w x h before it).
std::vector<uint32_t> transformed(const std::vector<uint32_t>& src, int w, int h, int transform) {
    const TransformParts& p = kTransformParts[transform];
    const int ow = p.transpose ? h : w, oh = p.transpose ? w : h;
    std::vector<uint32_t> out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int tx = p.transpose ? y : x, ty = p.transpose ? x : y;
            if (p.flipH) tx = ow - 1 - tx;
            if (p.flipV) ty = oh - 1 - ty;
            out[size_t(ty) * size_t(ow) + size_t(tx)] = src[size_t(y) * size_t(w) + size_t(x)];
        }
    return out;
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

SDL_Rect toSdl(const Rect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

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

std::unique_ptr<SdlRenderer> SdlRenderer::forMemory(int w, int h) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (!r->createMemory(w, h)) return nullptr;
    return r;
}

std::unique_ptr<Renderer> makeMemoryRenderer(int w, int h) { return SdlRenderer::forMemory(w, h); }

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
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    return true;
}

void SdlRenderer::destroyBackend() {
    for (TextEntry& e : lru_) SDL_DestroyTexture(e.tex);
    lru_.clear();
    textIndex_.clear();
    textPixels_ = 0;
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
    int w = 0, h = 0;
    if (r_) SDL_GetRendererOutputSize(r_, &w, &h);  // the target's size while one is set
    return w;
}

int SdlRenderer::height() const {
    int w = 0, h = 0;
    if (r_) SDL_GetRendererOutputSize(r_, &w, &h);
    return h;
}

void SdlRenderer::beginFrame(Color clear) {
    if (!r_) return;
    clearClip();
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
    SDL_RenderSetClipRect(r_, &clip_);
}

void SdlRenderer::clearClip() {
    clipEmpty_ = false;
    clip_ = SDL_Rect{0, 0, 0, 0};
    if (r_) SDL_RenderSetClipRect(r_, nullptr);
}

void SdlRenderer::fillRect(const Rect& r, Color c) {
    if (!r_ || clipEmpty_ || r.w <= 0 || r.h <= 0 || c.a == 0) return;
    setDrawColor(r_, c);
    SDL_Rect s = toSdl(r);
    SDL_RenderFillRect(r_, &s);
}

void SdlRenderer::drawLine(int x1, int y1, int x2, int y2, Color c) {
    if (!r_ || clipEmpty_ || c.a == 0) return;
    setDrawColor(r_, c);
    SDL_RenderDrawLine(r_, x1, y1, x2, y2);
}

SDL_Texture* SdlRenderer::upload(Texture& tex, int transform) {
    auto* b = dynamic_cast<SdlTextureBackend*>(tex.backend().get());
    if (!b || b->rendererId != id_) {
        auto fresh = std::make_unique<SdlTextureBackend>();
        fresh->rendererId = id_;
        fresh->owner = token_;
        b = fresh.get();
        tex.backend() = std::move(fresh);
    }
    SDL_Texture*& slot = b->copies[transform];
    uint64_t& version = b->versions[transform];
    if (slot && version == tex.version()) return slot;
    const bool turned = kTransformParts[transform].transpose;
    const int w = turned ? tex.height() : tex.width(), h = turned ? tex.width() : tex.height();
    if (!slot) {
        slot = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!slot) return nullptr;
        SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(slot, SDL_ScaleModeNearest);
    }
    if (transform == TRANS_NONE) {
        SDL_UpdateTexture(slot, nullptr, tex.pixels().data(), w * 4);
    } else {
        std::vector<uint32_t> px = transformed(tex.pixels(), tex.width(), tex.height(), transform);
        SDL_UpdateTexture(slot, nullptr, px.data(), w * 4);
    }
    version = tex.version();
    tex.backendVersion = tex.version();
    ++stats_.textureUploads;
    return slot;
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
    SDL_Texture* t = upload(tex, transform);
    if (!t) return;
    SDL_Rect sr = toSdl(transformedRegion(s, tex.width(), tex.height(), transform));
    SDL_Rect dr = toSdl(d);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_RenderCopy(r_, t, &sr, &dr);
}

size_t SdlRenderer::TextKeyHash::operator()(const TextKey& k) const {
    return (std::hash<std::string>()(k.text) * 31u + std::hash<int>()(k.font)) * 31u + k.rgb;
}

const SdlRenderer::TextEntry* SdlRenderer::text(const Font& font, std::string_view utf8, Color c) {
    TextKey key{font.id(), (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b, std::string(utf8)};
    auto it = textIndex_.find(key);
    if (it != textIndex_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return &*it->second;
    }
    int top = 0;
    sdl::SurfacePtr s = sdl::renderTextSurface(font, utf8, SDL_Color{c.r, c.g, c.b, 255}, &top);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s.get());
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    ++stats_.textRasterised;
    lru_.push_front(TextEntry{key, t, s->w, s->h, top});
    textIndex_.emplace(std::move(key), lru_.begin());
    textPixels_ += size_t(s->w) * size_t(s->h);
    evictText();
    return lru_.empty() ? nullptr : &lru_.front();
}

void SdlRenderer::evictText() {
    // The newest entry always stays, however large.
    while (lru_.size() > 1 && (lru_.size() > kTextCacheEntries || textPixels_ > kTextCachePixels)) {
        TextEntry& e = lru_.back();
        textPixels_ -= size_t(e.w) * size_t(e.h);
        SDL_DestroyTexture(e.tex);
        textIndex_.erase(e.key);
        lru_.pop_back();
    }
}

void SdlRenderer::drawText(const Font& font, std::string_view utf8, int x, int y, Color c, int scale) {
    if (!r_ || clipEmpty_ || utf8.empty() || c.a == 0 || scale < 1) return;
    const TextEntry* e = text(font, utf8, c);
    if (!e) return;
    SDL_SetTextureAlphaMod(e->tex, c.a);
    SDL_Rect dr{x, y + e->top * scale, e->w * scale, e->h * scale};
    SDL_RenderCopy(r_, e->tex, nullptr, &dr);
}

std::shared_ptr<Texture> SdlRenderer::readPixels() {
    int w = width(), h = height();
    std::shared_ptr<Texture> out = Texture::create(std::min(w, Texture::kMaxSide), std::min(h, Texture::kMaxSide));
    if (!r_ || !out) return nullptr;
    std::vector<uint32_t> px(size_t(out->width()) * size_t(out->height()));
    SDL_Rect area{0, 0, out->width(), out->height()};
    if (SDL_RenderReadPixels(r_, &area, SDL_PIXELFORMAT_ARGB8888, px.data(), out->width() * 4) != 0) return nullptr;
    for (uint32_t& p : px) p |= 0xFF000000u;  // a frame is opaque
    out->setPixels(std::move(px));
    return out;
}

RendererStats SdlRenderer::stats() const {
    RendererStats s = stats_;
    s.textCacheEntries = lru_.size();
    return s;
}

}  // namespace platform
