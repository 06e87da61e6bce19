#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/PictureLoader.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/Threads.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Resources of a test's own: a.png (3 x 2), b.png (bytes that are no picture), c.png (5 x 4).
class PictureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        markMainThread();
        ASSERT_TRUE(writeFileBytes(res.file("a.png"), *Texture::create(3, 2, 0xFF112233)->encodePng()));
        ASSERT_TRUE(writeFileBytes(res.file("b.png"), std::vector<uint8_t>{1, 2, 3, 4}));
        ASSERT_TRUE(writeFileBytes(res.file("c.png"), *Texture::create(5, 4, 0x80FFFFFF)->encodePng()));
        setResourceRoot(res.path());
    }
    TempDir res;
};

}  // namespace

TEST_F(PictureLoaderTest, EachPictureIsTakenOnceInAnyOrder) {
    PictureLoader loader({"c.png", "missing.png", "a.png", "b.png", "../a.png"});
    ASSERT_EQ(loader.size(), 5u);
    auto a = loader.take(2);  // waits for the two before it
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->pixel(2, 1), 0xFF112233u);
    auto c = loader.take(0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->width(), 5);
    EXPECT_EQ(c->pixel(0, 0), 0x80FFFFFFu);
    EXPECT_FALSE(loader.take(1));  // missing
    EXPECT_FALSE(loader.take(3));  // not a picture
    EXPECT_FALSE(loader.take(4));  // outside the resources
    EXPECT_FALSE(loader.take(0));  // taken before
    EXPECT_FALSE(loader.take(5));  // no such picture
}

TEST_F(PictureLoaderTest, AnUntakenLoaderStopsWhenDropped) {
    std::vector<std::string> many(50, "c.png");
    auto loader = std::make_unique<PictureLoader>(many);
    loader.reset();  // returns once the worker has ended; nothing is left running
    PictureLoader again({"a.png"});
    EXPECT_TRUE(again.take(0));
}
