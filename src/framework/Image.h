#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/Types.h"
#include "platform/Texture.h"

class Image;

// The image mailbox: a thread other than the main thread posts one creation at a time and
// waits for the main thread to run it. Status: 0 idle, 1 being served, 2 bare image, 3 path,
// 4 bytes, 5 region of a source image, 6 blank image.
struct ImageRequest {
    std::atomic<int> status{0};
    std::shared_ptr<Image> result;
    std::string path;
    std::vector<uint8_t> bytes;
    std::shared_ptr<Image> source;
    int x = 0, y = 0, width = 0, height = 0, transform = 0;
};

// A picture: a texture of physical pixels. Sizes reported to paint code are logical.
class Image {
public:
    // Pictures whose sides exceed this are refused before they are decoded.
    static constexpr int kMaxSide = platform::Texture::kMaxSide;

    platform::TexturePtr texture;
    int w = 0;
    int h = 0;

    // A one-pixel texture, w = h = 0.
    Image();

    // A blank w x h picture (physical pixels); none when the size is not 1..kMaxSide.
    static std::shared_ptr<Image> createImage(int w, int h);
    // data[offset .. offset + length - 1] decoded; none when the range lies outside data.
    static std::shared_ptr<Image> createImage(const std::vector<sbyte>& data, int offset, int length);
    // The packaged picture at path + ".png", or at path itself when its last name has an
    // extension (path includes the zoom folder); none when absent.
    static std::shared_ptr<Image> createImage(const std::string& path);
    // PNG or JPEG bytes; none when empty, undecodable or larger than kMaxSide on a side.
    static std::shared_ptr<Image> newImage(const std::vector<uint8_t>& bytes);
    // A w x h opaque picture of 0xRRGGBB values, top row first (the top byte is ignored).
    static std::shared_ptr<Image> fromPixels(const std::vector<int>& pixels, int w, int h, bool flag);
    // A new width x height picture holding that region of src's pixels, mirrored left to right
    // for transform 2; none when src is none or the size is not 1..kMaxSide. Pixels outside src
    // are transparent.
    static std::shared_ptr<Image> createImage(const std::shared_ptr<Image>& src, int x, int y, int width,
                                              int height, int transform);

    int getWidth() const;
    int getHeight() const;
    static int getImageHeight(const std::shared_ptr<Image>& img);

    // Serves the image mailbox once; the fixed step calls it on the main thread.
    static void update();

    // The mailbox (see ImageRequest).
    static inline ImageRequest request;
    static inline std::mutex requestLock;  // one poster at a time

    // The picture of a texture; none for none (main thread).
    static std::shared_ptr<Image> wrap(platform::TexturePtr tex);

private:
    // Runs the creation on the main thread through the mailbox; used off the main thread.
    static std::shared_ptr<Image> viaMailbox(int status, const std::function<void(ImageRequest&)>& fill);
    static bool mustPost();
};
