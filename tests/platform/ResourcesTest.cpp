/*
 * Builds a small resource root in a temporary folder, with symlinks in it and other files beside
 * it, and checks which paths the resource functions serve. SetUp points the lookups at that root
 * before each test. One test reads through paths that end inside the root, the other expects no
 * value for those that end outside it or name no resource.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"
#include "platform/Files.h"
#include "platform/Resources.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// <tmp>/res is the root; <tmp>/res2 and <tmp>/secret lie beside it.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(createDirectories(dir.file("res/x2/u")));
        // The name res2 begins with res, so comparing paths as plain string prefixes would wrongly
        // let ../res2/other through.
        ASSERT_TRUE(createDirectories(dir.file("res2")));
        ASSERT_TRUE(writeFileText(dir.file("res/x2/u/f.png"), "png"));
        ASSERT_TRUE(writeFileText(dir.file("res/agent"), "tag\n"));
        ASSERT_TRUE(writeFileText(dir.file("res2/other"), "beside"));
        ASSERT_TRUE(writeFileText(dir.file("secret"), "outside"));
        // A link counts by where it leads: out-link and out-dir lie in the root but point beside
        // it, while in-link stays inside.
        fs::create_symlink(dir.file("secret"), dir.file("res/out-link"));
        fs::create_symlink(dir.file("res2"), dir.file("res/out-dir"));
        fs::create_symlink(dir.file("res/x2/u/f.png"), dir.file("res/in-link"));
        setResourceRoot(dir.file("res"));
    }
    TempDir dir;
};
}  // namespace

TEST_F(ResourcesTest, ResolvesUnderTheRootWhateverTheLeadingPart) {
    for (const char* p : {"x2/u/f.png", "/x2/u/f.png", "res/x2/u/f.png", "/res/x2/u/f.png", "x2/../x2/u/f.png",
                          "x2//u/./f.png"})
        EXPECT_EQ(readResourceText(p), "png") << p;
    EXPECT_EQ(readResourceText("res/agent"), "tag\n");
    EXPECT_EQ(readResourceText("in-link"), "png");
    EXPECT_TRUE(resourceExists("x2/u"));
    EXPECT_FALSE(resourceExists("x2/u/missing.png"));
    EXPECT_FALSE(readResourceBytes("x2").has_value());  // a folder is no resource
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
    for (const char* p : {"../secret", "x2/../../secret", "res/../secret", "../res2/other", "out-link", "out-dir/other",
                          "x2/u/../../../res2/other", "", "/", "res/"}) {
        EXPECT_FALSE(resolveResource(p).has_value()) << p;
        EXPECT_FALSE(readResourceText(p).has_value()) << p;
    }
    // An absolute path is taken as relative to the root, not as a way out of it.
    EXPECT_FALSE(readResourceText(dir.file("secret")).has_value());
}
