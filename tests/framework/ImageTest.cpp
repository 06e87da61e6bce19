/*
 * Creates images from a size, encoded bytes, packed pixels, a packaged path or a region of another
 * image, and checks the result along with the inputs that must give a null pointer. The stored w
 * and h count texture pixels, while the getters divide them by mGraphics::zoomLevel, a static that
 * several tests change. A second group drives Image::request, a shared slot that is filled in,
 * marked with a status and then served by Image::update on the main thread. The last test looks at
 * the starting state of two small cache records and needs no screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "support/GraphicsSetup.h"
#include "framework/Image.h"
#include "framework/ImageIcon.h"
#include "framework/Main.h"
#include "framework/MyImage.h"
#include "platform/Clock.h"
#include "platform/Threads.h"

namespace {

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override { setUpScreen(1, nullptr); }
    // Runs a solid picture through the real encoder, so the decoding tests get valid PNG bytes of
    // a chosen size without a data file.
    static std::vector<uint8_t> png(int w, int h) {
        auto tex = platform::Texture::create(w, h, 0xFF336699);
        return *tex->encodePng();
    }
};

TEST_F(ImageTest, SizesAreLogical) {
    auto img = Image::createImage(7, 5);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->w, 7);
    for (int zoom = 1; zoom <= 4; ++zoom) {
        // The zoom changes after the image was made, so the getters must divide at call time: at
        // zoom 3 they give 7 / 3 = 2 and 5 / 3 = 1.
        mGraphics::zoomLevel = zoom;
        EXPECT_EQ(img->getWidth(), 7 / zoom);
        EXPECT_EQ(Image::getImageHeight(img), 5 / zoom);
        // A default-built Image reports size 0 but still owns a texture one pixel wide, so code
        // that reads its texture does not meet a null.
        Image bare;
        EXPECT_EQ(bare.getWidth(), 0);
        EXPECT_EQ(bare.getHeight(), 0);
        ASSERT_TRUE(bare.texture);
        EXPECT_EQ(bare.texture->width(), 1);
    }
    // One zero side, or a side one past the limit, is enough to get no image.
    EXPECT_FALSE(Image::createImage(0, 5));
    EXPECT_FALSE(Image::createImage(5, Image::kMaxSide + 1));
}

TEST_F(ImageTest, PicturesFromBytes) {
    std::vector<uint8_t> good = png(5, 3);
    // As signed values, bytes above 127 turn negative: the first PNG byte, 0x89, becomes -119. The
    // sbyte overload has to hand the same bits to the decoder.
    std::vector<sbyte> signedGood(good.begin(), good.end());
    auto img = Image::createImage(signedGood, 0, static_cast<int>(signedGood.size()));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->w, 5);
    EXPECT_EQ(img->h, 3);
    // (4, 2) is the last pixel of the 5 x 3 picture, so this covers the far corner as well as the
    // channel order.
    EXPECT_EQ(img->texture->pixel(4, 2), 0xFF336699u);

    // A picture inside a larger array.
    // Copied into place: GCC 12 at -O2 takes an insert into the 3-byte vector for a write past
    // its end (a false -Warray-bounds).
    std::vector<sbyte> framed(3 + signedGood.size() + 1, 0);
    std::copy(signedGood.begin(), signedGood.end(), framed.begin() + 3);
    EXPECT_TRUE(Image::createImage(framed, 3, static_cast<int>(signedGood.size())));

    // A range past the end, or negative, gives none.
    std::vector<sbyte> ten(10, 0);
    // 4 + 7 = 11 runs one byte past the ten.
    EXPECT_FALSE(Image::createImage(ten, 4, 7));
    EXPECT_FALSE(Image::createImage(ten, -1, 3));
    EXPECT_FALSE(Image::createImage(ten, 2, -1));

    // Empty, undecodable or oversized pictures are none (not an empty image).
    EXPECT_FALSE(Image::newImage({}));
    EXPECT_FALSE(Image::newImage({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The PNG signature and header chunk take 33 bytes, so the first 40 still state a size, but
    // the pixel data is cut off.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 40);
    EXPECT_FALSE(Image::newImage(truncated));
    std::vector<uint8_t> huge = good;
    // The width is stored high byte first, so 00 00 10 01 reads as 0x1001.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x10, huge[19] = 0x01;  // width 4097 in the header
    EXPECT_FALSE(Image::newImage(huge));
}

TEST_F(ImageTest, PicturesFromPixels) {
    // With the last argument true, a pixel of value 0 comes out as opaque black.
    auto black = Image::fromPixels({0}, 1, 1, true);
    ASSERT_TRUE(black);
    EXPECT_EQ(black->texture->pixel(0, 0), 0xFF000000u);
    // Top row first; the top byte is ignored; channels go through the 0..1 colour scale.
    auto img = Image::fromPixels({0x12FF0000, 0x00000080, 0x00102030, static_cast<int>(0xFF00FF00)}, 2, 2, false);
    ASSERT_TRUE(img);
    // A full channel loses one step, 0xFF to 0xFE, while 0x80, 0x10, 0x20 and 0x30 come through
    // unchanged.
    EXPECT_EQ(img->texture->pixel(0, 0), 0xFFFE0000u);
    EXPECT_EQ(img->texture->pixel(1, 0), 0xFF000080u);
    EXPECT_EQ(img->texture->pixel(0, 1), 0xFF102030u);
    EXPECT_EQ(img->texture->pixel(1, 1), 0xFF00FE00u);
    EXPECT_FALSE(Image::fromPixels({1, 2}, 0, 2, false));
}

TEST_F(ImageTest, PackagedPicturesOfTheZoomFolder) {
    for (int zoom : {1, 2}) {
        mGraphics::zoomLevel = zoom;
        // The folder number has to follow the zoom: the x2 file is 32 pixels wide, and dividing by
        // zoom 2 gives the same logical 16 as the x1 file.
        auto spinner = Image::createImage("res/x" + std::to_string(zoom) + "/u/f");
        ASSERT_TRUE(spinner) << zoom;
        EXPECT_EQ(spinner->w, 16 * zoom);
        EXPECT_EQ(spinner->getWidth(), 16);
        EXPECT_EQ(spinner->getHeight(), 48);
        // The dust puffs and border pieces the canvas loads are there too.
        EXPECT_TRUE(Image::createImage("res/x" + std::to_string(zoom) + "/e/d14"));
        EXPECT_TRUE(Image::createImage("res/x" + std::to_string(zoom) + "/hd/bd4"));
    }
    EXPECT_FALSE(Image::createImage("res/x1/no/such/picture"));
    // A path that climbs with parent steps gives no image.
    EXPECT_FALSE(Image::createImage("res/x1/../../x1/u/f"));
}

TEST_F(ImageTest, APathWithAnExtensionNamesItsFile) {
    mGraphics::zoomLevel = 1;
    auto named = Image::createImage("res/x1/u/f.png");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->getHeight(), 48);
    // Only the plain name with its one extension finds the file; a doubled extension is taken
    // literally.
    EXPECT_FALSE(Image::createImage("res/x1/u/f.png.png"));
}

TEST_F(ImageTest, RegionCopiesKeepRowsAndMirrorColumns) {
    auto src = Image::createImage(3, 2);
    // The rows are 1 2 3 and 4 5 6. The region starting at column 1, two wide, therefore holds 2 3
    // and 5 6.
    src->texture->setPixels({1, 2, 3, 4, 5, 6});
    auto plain = Image::createImage(src, 1, 0, 2, 2, 0);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->texture->pixels(), (std::vector<uint32_t>{2, 3, 5, 6}));
    // Transform 2 reverses the columns inside each row and keeps the row order: 2 3 becomes 3 2.
    auto mirrored = Image::createImage(src, 1, 0, 2, 2, 2);
    EXPECT_EQ(mirrored->texture->pixels(), (std::vector<uint32_t>{3, 2, 6, 5}));
    EXPECT_FALSE(Image::createImage(nullptr, 0, 0, 2, 2, 0));
}

TEST_F(ImageTest, MailboxServesEachRequestOnce) {
    struct Case { int status; int w, h; };
    // Each size points to the input its status uses: 2 gives an empty image, 3 the path's picture,
    // 4 the 5 x 3 bytes, 5 the region of the source, 6 the plain width and height.
    const Case cases[] = {{2, 0, 0}, {3, 16, 48}, {4, 5, 3}, {5, 2, 2}, {6, 4, 7}};
    auto source = Image::createImage(3, 3);
    for (const Case& c : cases) {
        auto& r = Image::request;
        // The inputs for the different kinds are filled in each time, so the status alone decides
        // which of them is used.
        r.path = "res/x1/u/f";
        r.bytes = png(5, 3);
        r.source = source;
        r.x = 0, r.y = 0, r.width = c.status == 5 ? 2 : 4, r.height = c.status == 5 ? 2 : 7, r.transform = 2;
        r.result = nullptr;
        // Set last, because the status is what turns the filled fields into a request. Update puts
        // it back to 0 once the result is there.
        r.status = c.status;
        Image::update();
        EXPECT_EQ(r.status.load(), 0);
        ASSERT_TRUE(r.result) << c.status;
        EXPECT_EQ(r.result->w, c.w) << c.status;
        EXPECT_EQ(r.result->h, c.h) << c.status;
    }
    Image::request.result = nullptr;
    // A status outside the known kinds is left as it is and produces no result, so the test itself
    // has to return the slot to 0.
    Image::request.status = 7;
    Image::update();
    EXPECT_EQ(Image::request.status.load(), 7);
    EXPECT_FALSE(Image::request.result);
    Image::request.status = 0;
}

TEST_F(ImageTest, OtherThreadsCreateThroughTheMailbox) {
    platform::markMainThread();
    Main::started = true;
    std::atomic<bool> done{false};
    std::shared_ptr<Image> made;
    platform::Thread worker("worker", [&](std::stop_token) {
        made = Image::createImage(6, 2);
        done = true;
    });
    // The worker's request is served here, on the main thread. Joining first would leave the
    // worker waiting for an update that does not come.
    while (!done) {
        Image::update();
        platform::sleepMs(1);
    }
    worker.join();
    Main::started = false;
    ASSERT_TRUE(made);
    EXPECT_EQ(made->w, 6);
    EXPECT_EQ(Image::request.status.load(), 0);
}

TEST(ImageRecords, CacheEntriesStartEmpty) {
    ImageIcon icon;
    EXPECT_FALSE(icon.img);
    EXPECT_FALSE(icon.isWaiting);
    platform::ManualClock clock;
    platform::setClock(&clock);
    clock.advance(1234);
    MyImage entry;
    EXPECT_EQ(entry.lastUsed, platform::wallClockMs());
    EXPECT_FALSE(entry.img);
    // The manual clock is a local object, so it must be uninstalled before the test returns and
    // destroys it.
    platform::setClock(nullptr);
}

}  // namespace
