#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/DispatchFixture.h"
#include "support/WorldFixture.h"

namespace {

// The committed seeds of the message fuzz target stay valid: each is a screen byte and whole
// messages, every one of which its handler reads to the end without failing.
using SeedsTest = DispatchFixture;

TEST_F(SeedsTest, EverySeedIsWholeMessagesThatTheirHandlersRead) {
    const std::filesystem::path dir = std::filesystem::path(TEST_GOLDEN_DIR) / "../../fuzz/corpus/fuzz_messages";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GE(data.size(), 4u);
        ASSERT_LT(data[0], 8) << "screen byte";
        WorldFixture::build();
        const size_t before = guardLines().size();
        size_t at = 1;
        while (at < data.size()) {
            ASSERT_LE(at + 3, data.size());
            const auto command = static_cast<sbyte>(data[at]);
            const size_t length = (size_t(data[at + 1]) << 8) | data[at + 2];
            at += 3;
            ASSERT_LE(at + length, data.size()) << "a message cut short";
            receive(command, std::vector<sbyte>(data.begin() + long(at), data.begin() + long(at + length)));
            at += length;
        }
        EXPECT_EQ(guardLines().size(), before);
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
