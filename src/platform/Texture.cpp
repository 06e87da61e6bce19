#include "platform/Texture.h"

#include <SDL2/SDL_image.h>

#include <cstring>
#include <mutex>

#include "platform/SdlInternal.h"
#include "platform/Threads.h"

namespace platform {

namespace {

std::mutex g_releaseMutex;
std::vector<std::unique_ptr<Texture::Backend>>& releaseQueue() {
    static auto* q = new std::vector<std::unique_ptr<Texture::Backend>>();  // outlives every texture
    return *q;
}

bool validSize(int w, int h) { return w >= 1 && h >= 1 && w <= Texture::kMaxSide && h <= Texture::kMaxSide; }

uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
int be16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

enum class ImageKind { Unknown, Png, Jpeg };

bool isType(const uint8_t* p, const char* type) { return std::memcmp(p, type, 4) == 0; }

// The chunk list after the signature: every chunk lies within the bytes, IHDR comes first and
// only first, and IEND ends the list after at least one IDAT. The decoder is never handed a
// length the bytes do not hold (it would read on past the end for as long as the length says).
bool pngChunksHold(const uint8_t* d, size_t n) {
    size_t i = 8;
    bool first = true, data = false;
    for (;;) {
        if (n - i < 12) return false;
        const uint32_t len = be32(d + i);
        if (len > n - i - 12) return false;
        const uint8_t* type = d + i + 4;
        if (first != isType(type, "IHDR")) return false;
        if (isType(type, "IDAT")) data = true;
        i += 12 + size_t(len);
        if (isType(type, "IEND")) return data;
        first = false;
    }
}

// Walks the JPEG's segments: every segment's length lies within the bytes, a frame header comes
// before the first scan, and the walk ends at the end-of-image marker (or inside the entropy-coded
// data of a scan, which a decoder ends by itself). Reads the frame header's size.
bool jpegSegmentsHold(const uint8_t* d, size_t n, int64_t* w, int64_t* h) {
    bool frame = false;
    size_t i = 2;
    while (i + 1 < n) {
        if (d[i] != 0xFF) return false;
        const uint8_t marker = d[i + 1];
        if (marker == 0xFF) { ++i; continue; }  // fill byte
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9) return frame;                                     // end of image
        if (i + 2 > n) return false;
        const int len = be16(d + i);
        if (len < 2 || size_t(len) > n - i) return false;
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof && !frame) {
            if (len < 7) return false;
            *h = be16(d + i + 3);
            *w = be16(d + i + 5);
            frame = true;
        }
        i += size_t(len);
        if (marker == 0xDA) {
            if (!frame) return false;
            // Entropy-coded data up to the next marker (0xFF 0x00 is a data byte, RSTn a restart).
            while (i + 1 < n && !(d[i] == 0xFF && d[i + 1] != 0x00 && !(d[i + 1] >= 0xD0 && d[i + 1] <= 0xD7))) ++i;
            if (i + 1 >= n) return true;
        }
    }
    return false;
}

// Reads the picture's kind and size from its header and checks its structure without decoding it.
ImageKind readHeader(const uint8_t* d, size_t n, int64_t* w, int64_t* h) {
    static const uint8_t kPngSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 24 && std::memcmp(d, kPngSig, 8) == 0) {
        if (!isType(d + 12, "IHDR") || !pngChunksHold(d, n)) return ImageKind::Unknown;
        *w = be32(d + 16);
        *h = be32(d + 20);
        return ImageKind::Png;
    }
    if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8 && jpegSegmentsHold(d, n, w, h)) return ImageKind::Jpeg;
    return ImageKind::Unknown;
}

}  // namespace

std::shared_ptr<Texture> Texture::create(int w, int h, uint32_t fill) {
    if (!validSize(w, h)) return nullptr;
    return std::shared_ptr<Texture>(new Texture(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), fill)));
}

std::shared_ptr<Texture> Texture::fromPixels(int w, int h, std::vector<uint32_t> pixels) {
    if (!validSize(w, h) || pixels.size() != size_t(w) * size_t(h)) return nullptr;
    return std::shared_ptr<Texture>(new Texture(w, h, std::move(pixels)));
}

std::optional<DecodedPicture> Texture::decodePixels(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > size_t(INT32_MAX)) return std::nullopt;
    int64_t w = 0, h = 0;
    ImageKind kind = readHeader(data, size, &w, &h);
    if (kind == ImageKind::Unknown || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return std::nullopt;
    // The decoder of the kind the header names, and no other: the typed loader picks its decoder
    // by content, so bytes that open as a broken JPEG could reach the SVG parser.
    sdl::SurfacePtr s(kind == ImageKind::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
    SDL_RWclose(rw);
    if (!s || s->w != w || s->h != h) return std::nullopt;
    return sdl::pixelsFromSurface(s.get());
}

std::shared_ptr<Texture> Texture::decode(const uint8_t* data, size_t size) {
    std::optional<DecodedPicture> p = decodePixels(data, size);
    return p ? fromDecoded(std::move(*p)) : nullptr;
}

Texture::~Texture() {
    if (backend_ && !isMainThread()) {
        std::lock_guard<std::mutex> lock(g_releaseMutex);
        releaseQueue().push_back(std::move(backend_));
    }
}

uint32_t Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return pixels_[size_t(y) * size_t(w_) + size_t(x)];
}

void Texture::setPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    pixels_[size_t(y) * size_t(w_) + size_t(x)] = argb;
    ++version_;
}

void Texture::setPixels(std::vector<uint32_t> pixels) {
    if (pixels.size() != pixels_.size()) return;
    pixels_ = std::move(pixels);
    ++version_;
}

std::optional<std::vector<uint8_t>> Texture::encodePng() const {
    sdl::SurfacePtr s = sdl::viewSurface(*this);
    if (!s) return std::nullopt;
    std::vector<uint8_t> out;
    SDL_RWops* rw = sdl::vectorWriter(&out);
    if (!rw) return std::nullopt;
    if (IMG_SavePNG_RW(s.get(), rw, 1) != 0 || out.empty()) return std::nullopt;
    return out;
}

void drainTextureReleases() {
    std::vector<std::unique_ptr<Texture::Backend>> doomed;
    {
        std::lock_guard<std::mutex> lock(g_releaseMutex);
        doomed.swap(releaseQueue());
    }
}

size_t pendingTextureReleases() {
    std::lock_guard<std::mutex> lock(g_releaseMutex);
    return releaseQueue().size();
}

namespace sdl {

namespace {
struct VectorStream { std::vector<uint8_t>* out; size_t pos; };

Sint64 vsSize(SDL_RWops* rw) { return Sint64(static_cast<VectorStream*>(rw->hidden.unknown.data1)->out->size()); }
Sint64 vsSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* vs = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(vs->pos) : Sint64(vs->out->size());
    Sint64 p = base + offset;
    if (p < 0) return SDL_SetError("seek before start");
    vs->pos = size_t(p);
    return p;
}
size_t vsRead(SDL_RWops* rw, void* ptr, size_t size, size_t num) {
    auto* vs = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    if (size == 0 || vs->pos >= vs->out->size()) return 0;
    size_t n = std::min(num, (vs->out->size() - vs->pos) / size);
    std::memcpy(ptr, vs->out->data() + vs->pos, n * size);
    vs->pos += n * size;
    return n;
}
size_t vsWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
    auto* vs = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    size_t bytes = size * num;
    if (vs->out->size() < vs->pos + bytes) vs->out->resize(vs->pos + bytes);
    if (bytes) std::memcpy(vs->out->data() + vs->pos, ptr, bytes);
    vs->pos += bytes;
    return num;
}
int vsClose(SDL_RWops* rw) {
    delete static_cast<VectorStream*>(rw->hidden.unknown.data1);
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

SDL_RWops* vectorWriter(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = vsSize;
    rw->seek = vsSeek;
    rw->read = vsRead;
    rw->write = vsWrite;
    rw->close = vsClose;
    rw->hidden.unknown.data1 = new VectorStream{out, 0};
    return rw;
}

SurfacePtr viewSurface(const Texture& tex) {
    // SDL only reads through this view; the cast does not let anything write.
    void* px = const_cast<uint32_t*>(tex.pixels().data());
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(px, tex.width(), tex.height(), 32, tex.width() * 4,
                                                         SDL_PIXELFORMAT_ARGB8888));
}

std::optional<DecodedPicture> pixelsFromSurface(SDL_Surface* s) {
    if (!s || s->w < 1 || s->h < 1 || s->w > Texture::kMaxSide || s->h > Texture::kMaxSide) return std::nullopt;
    // Converting the whole surface (rather than raw pixels) handles palettes and colour keys.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return std::nullopt;
    DecodedPicture p{s->w, s->h, std::vector<uint32_t>(size_t(s->w) * size_t(s->h))};
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(p.pixels.data() + size_t(y) * size_t(argb->w), static_cast<uint8_t*>(argb->pixels) + y * argb->pitch,
                    size_t(argb->w) * 4);
    return p;
}

std::shared_ptr<Texture> textureFromSurface(SDL_Surface* s) {
    std::optional<DecodedPicture> p = pixelsFromSurface(s);
    return p ? Texture::fromDecoded(std::move(*p)) : nullptr;
}

}  // namespace sdl

}  // namespace platform
