/*
 * Checks the file helpers on real files in a temporary folder, and the path helpers on strings
 * alone. Writes are read back through the matching reader, and each refusal is tested beside a
 * case that succeeds. The data folder depends on process-wide state, namely the chosen folder and
 * two environment variables, so the tests that use it set what they rely on first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/TempDir.h"
#include "platform/Files.h"

using namespace platform;

TEST(Files, WriteReadReplaceAndRemove) {
    TempDir dir;
    const std::string path = dir.file("buffmap");
    // The zeros, the 0xFF and the newline would expose a reader or writer that stops at a NUL or
    // translates text.
    const std::vector<uint8_t> bytes = {0, 1, 0xFF, '\n', 0};
    EXPECT_FALSE(fileExists(path));
    EXPECT_FALSE(readFileBytes(path).has_value());
    ASSERT_TRUE(writeFileBytes(path, bytes));
    EXPECT_EQ(readFileBytes(path), bytes);
    ASSERT_TRUE(writeFileText(path, "Ti\u1EBFng Vi\u1EC7t"));
    EXPECT_EQ(readFileText(path), "Ti\u1EBFng Vi\u1EC7t");
    // The temporary file of the replacement is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // Writing does not create missing parent folders; createDirectories has to come first.
    EXPECT_FALSE(writeFileText(dir.file("no/such/folder/f"), "x"));
    EXPECT_TRUE(removeFile(path));
    EXPECT_FALSE(fileExists(path));
    EXPECT_FALSE(removeFile(path));

    ASSERT_TRUE(createDirectories(dir.file("a/b/c")));
    EXPECT_TRUE(createDirectories(dir.file("a/b/c")));
    EXPECT_FALSE(removeFile(dir.file("a/b/c")));  // folders are not removed
    EXPECT_FALSE(readFileBytes(dir.file("a")).has_value());
}

TEST(Files, CombinePath) {
    const struct { const char* a; const char* b; const char* joined; } cases[] = {
        {"/data", "buffmap", "/data/buffmap"},
        {"/data/", "buffmap", "/data/buffmap"},
        {"/data", "/buffzone", "/data/buffzone"},
        {"", "x", "x"},
        {"/data", "", "/data"},
    };
    for (const auto& c : cases) EXPECT_EQ(combinePath(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST(Files, DataDirFollowsOverrideThenXdgThenHome) {
    // A chosen folder outranks both variables, so it must be cleared before they can show any
    // effect.
    setDataDir("");  // no folder chosen, as at start
    setenv("HOME", "/home/player", 1);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(dataDir(), "/home/player/.local/share/client");
    // A relative XDG_DATA_HOME counts as unset, so the result falls back to HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(dataDir(), "/home/player/.local/share/client");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(dataDir(), "/xdg/client");
    setDataDir("/chosen");
    EXPECT_EQ(dataDir(), "/chosen");
    EXPECT_EQ(dataFilePath("buffmap"), "/chosen/buffmap");
}

TEST(Files, DataFilePathRefusesAnythingButAPlainName) {
    setDataDir("/chosen");
    // The explicit length 3 keeps the NUL inside the last name; built from the bare literal, the
    // string would end after "a" and be a valid name.
    const std::string bads[] = {"", ".", "..", "../x", "a/b", "/buffmap", "a\\b", std::string("a\0b", 3)};
    for (const std::string& bad : bads)
        EXPECT_FALSE(dataFilePath(bad).has_value()) << bad;
    // Only the exact names "." and ".." are refused, not each name that starts with dots.
    EXPECT_EQ(dataFilePath("..hidden"), "/chosen/..hidden");
}

TEST(Files, WriteProblemsAreNamedBeforeWriting) {
    TempDir dir;
    EXPECT_EQ(fileWriteProblem(dir.file("x.png")), std::nullopt);
    EXPECT_EQ(fileWriteProblem(dir.path()), "this is a folder, not a file name");
    EXPECT_EQ(fileWriteProblem(dir.file("missing/x.png")), "the folder " + dir.file("missing") + " does not exist");
    std::string why;
    EXPECT_FALSE(writeFileBytes(dir.file("missing/x.png"), {1, 2}, &why));
    EXPECT_EQ(why, "No such file or directory");
}
