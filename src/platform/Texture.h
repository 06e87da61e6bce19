#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Pixels decoded off the main thread, to be made into a texture on it (0xAARRGGBB, row-major).
struct DecodedPicture {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
};

// An RGBA picture. Its pixels (0xAARRGGBB, row-major) stay on the CPU side where code reads or
// writes them; renderers upload a copy on first draw and again after a change. Create, draw and
// destroy on the main thread; a texture released on another thread hands its GPU copy to the main
// thread to free.
class Texture {
public:
    static constexpr int kMaxSide = 4096;

    // nullptr when a side is not within 1..kMaxSide (or, for fromPixels, pixels is not w*h).
    static std::shared_ptr<Texture> create(int w, int h, uint32_t fill = 0);
    static std::shared_ptr<Texture> fromPixels(int w, int h, std::vector<uint32_t> pixels);
    // Decodes PNG or JPEG bytes; nullptr when they cannot be decoded or a side exceeds kMaxSide
    // (the size is read from the header first, so an oversized picture is never allocated).
    static std::shared_ptr<Texture> decode(const uint8_t* data, size_t size);
    static std::shared_ptr<Texture> decode(const std::vector<uint8_t>& bytes) { return decode(bytes.data(), bytes.size()); }
    // As decode, without making a texture: safe on any thread.
    static std::optional<DecodedPicture> decodePixels(const uint8_t* data, size_t size);
    static std::shared_ptr<Texture> fromDecoded(DecodedPicture p) { return fromPixels(p.w, p.h, std::move(p.pixels)); }

    ~Texture();
    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    uint32_t pixel(int x, int y) const;           // 0 outside
    void setPixel(int x, int y, uint32_t argb);   // ignored outside
    void setPixels(std::vector<uint32_t> pixels); // must hold w*h entries; ignored otherwise
    std::optional<std::vector<uint8_t>> encodePng() const;
    uint64_t version() const { return version_; }  // bumps on every change

    // Backend slot used by the SDL renderer (opaque here).
    struct Backend { virtual ~Backend() = default; };
    std::unique_ptr<Backend>& backend() { return backend_; }
    uint64_t backendVersion = 0;

private:
    Texture(int w, int h, std::vector<uint32_t> px) : w_(w), h_(h), pixels_(std::move(px)) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    int w_, h_;
    std::vector<uint32_t> pixels_;
    uint64_t version_ = 1;
    std::unique_ptr<Backend> backend_;
};

using TexturePtr = std::shared_ptr<Texture>;

// Frees the GPU copies handed over by other threads; the host calls it every frame.
void drainTextureReleases();
// GPU copies waiting for drainTextureReleases.
size_t pendingTextureReleases();

}  // namespace platform
