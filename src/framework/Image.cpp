/*
 * Creates pictures from sizes, files, encoded bytes, raw pixels or regions of other pictures,
 * keeping texture creation on the main thread once the application has started. Another thread
 * fills the shared request, publishes it through its status and waits; update, on the main thread,
 * claims the request, calls the same creation functions and returns the result through the
 * mailbox. Failure is reported as a null picture, so callers must test for it.
 */
#include "framework/Image.h"

#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Threads.h"

namespace {

// 500 polls of 5 ms give the main thread about 2.5 seconds before the poster tries to withdraw.
constexpr int kPollMs = 5;
constexpr int kMaxPolls = 500;

// The packaged file of a picture path: ".png" is added unless the last name has an extension.
std::string pictureFile(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // The dot must follow the last slash: v1.5/icon becomes v1.5/icon.png, while icon.jpg stays as
    // it is.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? path : path + ".png";
}

}  // namespace

Image::Image() : texture(platform::Texture::create(1, 1)) {}

std::shared_ptr<Image> Image::wrap(platform::TexturePtr tex) {
    if (!tex) return nullptr;
    auto img = std::make_shared<Image>();
    // The size is read before tex is moved away.
    img->w = tex->width();
    img->h = tex->height();
    img->texture = std::move(tex);
    return img;
}

// Before Main::started is set, threads create directly. Afterwards update can reuse the creation
// functions without posting again, because it runs on the main thread.
bool Image::mustPost() { return Main::started && !platform::isMainThread(); }

std::shared_ptr<Image> Image::viaMailbox(int status, const std::function<void(ImageRequest&)>& fill) {
    std::lock_guard<std::mutex> one(requestLock);
    fill(request);
    request.result = nullptr;
    // Storing the status publishes the request, so the fields must be filled and the old result
    // cleared first.
    request.status.store(status);
    for (int i = 0; i < kMaxPolls && request.status.load() != 0; ++i) {
        // A poster holding the world lock gives it up while waiting, so that it does not hold off
        // the main thread.
        if (platform::holdsWorldLock())
            platform::waitReleasingWorld(kPollMs, platform::noStop());
        else
            platform::sleepMs(kPollMs);
    }
    if (request.status.load() != 0) {
        // Not served in time: withdraw the request unless the main thread has started on it.
        int expected = status;
        // Succeeds only while the status is still the posted one. Otherwise the main thread has
        // claimed the request, and leaving now would let the next poster overwrite fields in use.
        if (!request.status.compare_exchange_strong(expected, 0)) {
            while (request.status.load() != 0) platform::sleepMs(kPollMs);
        } else {
            return nullptr;
        }
    }
    auto result = std::move(request.result);
    request.result = nullptr;
    request.source = nullptr;
    request.bytes.clear();
    return result;
}

std::shared_ptr<Image> Image::createImage(int w, int h) {
    if (mustPost())
        return viaMailbox(6, [&](ImageRequest& r) { r.width = w; r.height = h; });
    return wrap(platform::Texture::create(w, h));
}

std::shared_ptr<Image> Image::createImage(const std::vector<sbyte>& data, int offset, int length) {
    // The sum is taken in 64 bits because offset + length could overflow an int.
    if (offset < 0 || length < 0 || static_cast<int64_t>(data.size()) < int64_t(offset) + length) return nullptr;
    std::vector<uint8_t> bytes(data.begin() + offset, data.begin() + offset + length);
    return newImage(bytes);
}

std::shared_ptr<Image> Image::createImage(const std::string& path) {
    if (mustPost())
        return viaMailbox(3, [&](ImageRequest& r) { r.path = path; });
    auto bytes = platform::readResourceBytes(pictureFile(path));
    if (!bytes) return nullptr;
    return wrap(platform::Texture::decode(*bytes));
}

std::shared_ptr<Image> Image::newImage(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        platform::logError("Create Image from byte array fail");
        return nullptr;
    }
    if (mustPost())
        return viaMailbox(4, [&](ImageRequest& r) { r.bytes = bytes; });
    // The decoder reads the size from the header first and refuses sides above kMaxSide.
    auto img = wrap(platform::Texture::decode(bytes));
    if (!img) platform::logError("CREAT IMAGE FROM ARRAY FAIL \n");
    return img;
}

std::shared_ptr<Image> Image::fromPixels(const std::vector<int>& pixels, int w, int h, bool) {
    auto img = createImage(w, h);
    if (!img) return nullptr;
    // Starts as opaque black, which remains wherever pixels is too short; surplus values are
    // ignored.
    std::vector<uint32_t> argb(size_t(w) * size_t(h), 0xFF000000u);
    size_t n = std::min(argb.size(), pixels.size());
    for (size_t i = 0; i < n; ++i) {
        auto v = static_cast<uint32_t>(pixels[i]);
        // Each channel goes through the same 0..1 scale (channel / 256) as the drawing colours.
        uint32_t r = mGraphics::channelByte(float((v >> 16) & 0xFF) / 256);
        uint32_t g = mGraphics::channelByte(float((v >> 8) & 0xFF) / 256);
        uint32_t b = mGraphics::channelByte(float(v & 0xFF) / 256);
        argb[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    img->texture->setPixels(std::move(argb));
    return img;
}

std::shared_ptr<Image> Image::createImage(const std::shared_ptr<Image>& src, int x, int y, int width, int height,
                                          int transform) {
    if (mustPost())
        return viaMailbox(5, [&](ImageRequest& r) {
            r.source = src;
            r.x = x, r.y = y, r.width = width, r.height = height, r.transform = transform;
        });
    if (!src || !src->texture) return nullptr;
    auto img = createImage(width, height);
    // Leaving here keeps a refused size, such as a negative width, out of the allocation below.
    if (!img) return nullptr;
    std::vector<uint32_t> px(size_t(width) * size_t(height), 0);
    bool mirror = transform == mGraphics::FLIP_HORIZONTAL;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            // Mirrored with x = 10 and width = 4, columns 0 to 3 read source columns 13 down to
            // 10.
            int sx = mirror ? x + width - 1 - i : x + i;
            px[size_t(j) * size_t(width) + size_t(i)] = src->texture->pixel(sx, y + j);
        }
    img->texture->setPixels(std::move(px));
    return img;
}

// Integer division drops the remainder: 33 pixels at zoom 2 report 16.
int Image::getWidth() const { return w / mGraphics::zoomLevel; }
int Image::getHeight() const { return h / mGraphics::zoomLevel; }

int Image::getImageHeight(const std::shared_ptr<Image>& img) { return img ? img->getHeight() : 0; }

void Image::update() {
    int status = request.status.load();
    if (status < 2 || status > 6) return;
    // Moving the status to 1 claims the request, so the poster can no longer withdraw it.
    if (!request.status.compare_exchange_strong(status, 1)) return;  // withdrawn meanwhile
    std::shared_ptr<Image> result;
    switch (status) {
        case 2: result = std::make_shared<Image>(); break;
        case 3: result = createImage(request.path); break;
        case 4: result = newImage(request.bytes); break;
        case 5:
            result = createImage(request.source, request.x, request.y, request.width, request.height,
                                 request.transform);
            break;
        case 6: result = createImage(request.width, request.height); break;
    }
    request.result = std::move(result);
    // Must follow the result, since the waiting thread collects it as soon as it sees 0.
    request.status.store(0);
}
