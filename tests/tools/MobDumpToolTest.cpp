/*
 * Tests the picture side of the dump tool: finding PNGs inside packs of bytes, enlarging them and
 * writing them under names that stay in the output folder. Inputs are packs built from small
 * generated pictures and filler, written to a temporary folder and passed to the exporter by path;
 * the results are read back from the folder, the files and the captured log. The direct export
 * calls finish before they return. A button click only starts an export, which step() carries on
 * piece by piece and finish() runs to its end. The log threshold is shared by the whole process,
 * so a test that needs more than errors lowers it, and TearDown puts it back to Info.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "support/LogCapture.h"
#include "support/RecordingRenderer.h"
#include "support/TempDir.h"
#include "tools/MobDumpTool.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A PNG of w x h whose every pixel differs from its neighbours.
Bytes png(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(static_cast<size_t>(w * h));
    // Alpha is always full and the colour moves on by an odd amount modulo 2^24 per pixel, so
    // pixels side by side or one above the other never match and a shifted or swapped pixel is
    // noticed. The seed moves the starting colour, which keeps pictures of one size apart.
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | ((seed * 0x9E3779B1u + static_cast<uint32_t>(i) * 0x01234567u) & 0xFFFFFFu);
    return *platform::Texture::fromPixels(w, h, std::move(px))->encodePng();
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The byte differs from 0x89, the first of a PNG signature, so a search can never start a match
// inside filler.
Bytes filler(size_t n) { return Bytes(n, 0x2A); }

// The file names in a folder, sorted; none when it is missing.
std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> out;
    // With an error code the iterator of a missing folder is simply at its end instead of
    // throwing, which gives the empty set.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.insert(e.path().filename().string());
    return out;
}

// The input as the exporter names its files: separators become "_".
std::string stem(std::string input) {
    // Enough for the paths used here. The exporter's cleaning also cuts names at 200 bytes, so
    // this matches it only for shorter paths.
    std::replace(input.begin(), input.end(), '/', '_');
    return input;
}

class MobDumpToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLogThreshold(platform::LogLevel::Error);
        tool.outputFolder = tmp.file("out");
        // The default of 4 would encode the pictures anew; at 1 the written bytes can be compared
        // directly with the input.
        tool.scaleFactor = 1;
    }
    void TearDown() override { platform::setLogThreshold(platform::LogLevel::Info); }

    // Returns the full path, which is what the exporter takes as its input and builds the file
    // name from.
    std::string pack(const std::string& name, const Bytes& bytes) {
        const std::string path = tmp.file(name);
        platform::createDirectories(fs::path(path).parent_path().string());
        EXPECT_TRUE(platform::writeFileBytes(path, bytes));
        return path;
    }
    std::string pngFolder() const { return tmp.file("out/png"); }

    TempDir tmp;
    MobDumpTool tool;
    LogCapture log{"mobdump"};
};

TEST_F(MobDumpToolTest, DefaultsAndOutputFolder) {
    const MobDumpTool fresh;
    EXPECT_EQ(fresh.pngPackPath, "res/x4/18");
    EXPECT_EQ(fresh.resourcesBase, "res/x4");
    EXPECT_EQ(fresh.exportIdFrom, 0);
    EXPECT_EQ(fresh.exportIdTo, 300);
    EXPECT_TRUE(fresh.idsToExport.empty());
    EXPECT_EQ(fresh.stopAfterConsecutiveMiss, 20);
    EXPECT_EQ(fresh.scaleFactor, 4);
    EXPECT_TRUE(fresh.extractAllPng);
    platform::setDataDir(tmp.path());
    // With no output folder set, the tool falls back to MobDump in the data folder. That folder is
    // a global setting, so it is cleared again below.
    EXPECT_EQ(fresh.getOutputFolder(), tmp.path() + "/MobDump");
    platform::setDataDir("");
}

TEST_F(MobDumpToolTest, OnePngIsWrittenUnderTheBaseNameAndSeveralAreNumbered) {
    const Bytes a = png(3, 2, 1), b = png(4, 4, 2), c = png(2, 5, 3);
    struct Case {
        const char* name;
        Bytes bytes;
        bool extractAll;
        std::vector<std::string> suffixes;
        std::vector<Bytes> written;
    };
    // The number depends on how many pictures are written, not on how many the pack holds: a
    // single one gets the plain name even when all were asked for.
    const Case cases[] = {
        {"one", cat({filler(5), a, filler(3)}), true, {".png"}, {a}},
        {"two", cat({a, filler(7), b}), true, {"_000.png", "_001.png"}, {a, b}},
        {"three, only the first", cat({a, b, c}), false, {".png"}, {a}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The folder is compared as a whole below, so files of the previous case must be gone.
        fs::remove_all(pngFolder());
        const std::string input = pack(k.name, k.bytes);
        tool.extractAllPng = k.extractAll;
        tool.ExportMobPngPack(input);
        std::set<std::string> expected;
        for (size_t i = 0; i < k.suffixes.size(); ++i) {
            const std::string name = stem(input) + k.suffixes[i];
            expected.insert(name);
            EXPECT_EQ(platform::readFileBytes(pngFolder() + "/" + name), k.written[i]) << name;
        }
        EXPECT_EQ(filesIn(pngFolder()), expected);
    }
}

TEST_F(MobDumpToolTest, ACutPngIsNotExportedAndEndsTheSearch) {
    const Bytes a = png(3, 3, 4), b = png(5, 2, 5);
    // An IEND chunk takes 12 bytes: length, type and checksum. Without the last 5, only the length
    // and three letters of the type are left.
    const Bytes cutB(b.begin(), b.end() - 5);
    using Spans = std::vector<MobDumpTool::Span>;
    const auto sa = static_cast<int64_t>(a.size());
    EXPECT_EQ(MobDumpTool::findAllPngs(cat({a, cutB})), (Spans{{0, sa}}));
    // Four filler bytes bring the 7 left over to 11, still one short of a chunk, and the type no
    // longer reads IEND. Bytes after a cut picture therefore do not complete it.
    EXPECT_EQ(MobDumpTool::findAllPngs(cat({a, cutB, filler(4)})), (Spans{{0, sa}}));
    EXPECT_EQ(MobDumpTool::findAllPngs(cutB), Spans{});
    EXPECT_EQ(MobDumpTool::findFirstPng(cutB), Spans{});

    // Its signature is there: the log says where it breaks off, not that there is none.
    platform::setLogThreshold(platform::LogLevel::Warning);
    const std::string cutShort = " is cut short: no IEND chunk before the end of the data at ";
    tool.ExportMobPngPack(pack("cut", cat({filler(3), cutB})));
    EXPECT_TRUE(filesIn(pngFolder()).empty());
    EXPECT_TRUE(log.contains("PNG in " + tmp.file("cut") + " (start=3)" + cutShort)) << log.text();
    EXPECT_FALSE(log.contains("Không tìm thấy PNG signature"));
    // After a whole one, the whole one is written and the cut one named.
    tool.ExportMobPngPack(pack("whole then cut", cat({a, cutB})));
    // Two signatures but only one whole picture, so the name carries no number.
    EXPECT_EQ(filesIn(pngFolder()), (std::set<std::string>{stem(tmp.file("whole then cut")) + ".png"}));
    EXPECT_TRUE(log.contains("PNG in " + tmp.file("whole then cut") + " (start=" + std::to_string(sa) + ")" + cutShort));
    tool.ExportMobPngPack(pack("none", filler(40)));
    EXPECT_TRUE(log.contains("Không tìm thấy PNG signature trong: " + tmp.file("none")));
    // A file that cannot be read has its own message, apart from the one for a readable pack
    // without a signature.
    tool.ExportMobPngPack(tmp.file("missing"));
    EXPECT_TRUE(log.contains("Không đọc được bytes từ: " + tmp.file("missing")));
}

TEST_F(MobDumpToolTest, ADamagedPngSaysWhereItBreaksOff) {
    const Bytes a = png(3, 3, 6);
    const Bytes sig(MobDumpTool::kPngSignature.begin(), MobDumpTool::kPngSignature.end());
    // The length field is read as a signed number, so a first byte of 0x80 makes it negative.
    const Bytes negative = cat({sig, Bytes{0x80, 0, 0, 0}, Bytes{'I', 'D', 'A', 'T'}, Bytes(8, 0)});
    // The header chunk of a is 13 bytes of data: it ends at 8 + 25 = 33.
    struct Case {
        const char* name;
        Bytes bytes;
        int64_t start;
        std::string damage;
    };
    // Positions in the texts count from the start of the data, not of the picture: after 2 bytes
    // of filler the first chunk is at 2 + 8 = 10. Cut at 40, the chunk that begins at 33 has 7
    // bytes left, too few for its length and type, so the walk ends without a chunk to blame.
    const Case cases[] = {
        {"whole", a, 0, ""},
        {"cut inside the header chunk", Bytes(a.begin(), a.begin() + 30), 0,
         "is cut short: the chunk at 8 ends at 33, past the end of the data at 30"},
        {"cut after the header chunk, before the next one's length", Bytes(a.begin(), a.begin() + 40), 0,
         "is cut short: no IEND chunk before the end of the data at 40"},
        {"only the signature, after filler", cat({filler(5), sig}), 5,
         "is cut short: no IEND chunk before the end of the data at 13"},
        {"a chunk of a negative length", cat({filler(2), negative}), 2, "is damaged: a negative chunk length at 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MobDumpTool::pngDamage(c.bytes, c.start), c.damage);
    }
}

TEST_F(MobDumpToolTest, ChunkWalkStopsOnABadLengthAndEndsExactlyAtTheData) {
    const Bytes sig(MobDumpTool::kPngSignature.begin(), MobDumpTool::kPngSignature.end());
    // Writes only the length and the type. The caller adds data and checksum, so a case can claim
    // a length that its bytes do not have.
    auto chunk = [](uint32_t length, const char* type) {
        Bytes b{static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 8),
                static_cast<uint8_t>(length)};
        b.insert(b.end(), type, type + 4);
        return b;
    };
    // All zero, and whole cases still pass: the walk goes by lengths and types and does not check
    // checksums.
    const Bytes crc(4, 0);
    const Bytes iend = cat({chunk(0, "IEND"), crc});
    const Bytes whole = cat({sig, iend});
    struct Case {
        const char* name;
        Bytes bytes;
        int64_t end;
    };
    // A chunk takes 12 bytes besides its data, so the first case ends at 8 + 12 = 20 and the
    // second at 8 + 15 + 12 = 35. The huge length is the largest positive one; adding it to a
    // position must not wrap round to a place inside the data.
    const Case cases[] = {
        {"IEND right after the signature, ending the data", cat({sig, iend}), 20},
        {"a chunk of 3 bytes, then IEND", cat({sig, chunk(3, "abcd"), Bytes(3, 9), crc, iend}), 35},
        {"negative length", cat({sig, chunk(0x80000000u, "IDAT"), crc, iend}), -1},
        {"length -1", cat({sig, chunk(0xFFFFFFFFu, "IDAT"), crc, iend}), -1},
        {"huge length", cat({sig, chunk(0x7FFFFFFFu, "IDAT"), crc, iend}), -1},
        {"length one past the data", cat({sig, chunk(1, "IDAT"), crc}), -1},
        {"IEND one byte short", Bytes(whole.begin(), whole.end() - 1), -1},
        {"no IEND", cat({sig, chunk(0, "IDAT"), crc}), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MobDumpTool::findPngEnd(c.bytes, 0), c.end);
        // The search must agree with the walk: a picture without an end is not listed at all.
        EXPECT_EQ(MobDumpTool::findAllPngs(c.bytes).size(), c.end < 0 ? 0u : 1u);
    }
    EXPECT_EQ(MobDumpTool::findPngSignature(sig, 0), 0);
    EXPECT_EQ(MobDumpTool::findPngSignature(sig, 1), -1);
    EXPECT_EQ(MobDumpTool::findPngSignature(Bytes(sig.begin(), sig.end() - 1), 0), -1);
    EXPECT_EQ(MobDumpTool::readInt32BE(Bytes{0xFF, 0xFF, 0xFF, 0xFE}, 0), -2);
    // Four bytes from position 1 would need five in the vector; the read throws instead of running
    // past the end.
    EXPECT_THROW(MobDumpTool::readInt32BE(Bytes{1, 2, 3, 4}, 1), std::out_of_range);
}

TEST_F(MobDumpToolTest, ScaleOneKeepsTheBytesAndScaleTwoDoublesEveryPixel) {
    const Bytes small = png(3, 2, 7);
    EXPECT_EQ(MobDumpTool::scaled(small, 1), small);

    tool.scaleFactor = 2;
    tool.ExportMobPngPack(pack("pack", cat({filler(2), small})));
    const auto written = platform::readFileBytes(pngFolder() + "/" + stem(tmp.file("pack")) + ".png");
    ASSERT_TRUE(written);
    const auto src = platform::Texture::decode(small), big = platform::Texture::decode(*written);
    ASSERT_TRUE(src && big);
    ASSERT_EQ(big->width(), 6);
    ASSERT_EQ(big->height(), 4);
    // Each source pixel becomes a block of 2 x 2: the last one at column 5, row 3 comes from
    // column 2, row 1.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(big->pixel(c, r), src->pixel(c / 2, r / 2)) << c << "," << r;
}

TEST_F(MobDumpToolTest, APictureThatCannotBeEnlargedIsWrittenUnscaled) {
    const Bytes wide = png(1025, 1, 8);    // 4100 pixels wide at 4
    const Bytes edge = png(1024, 1, 9);    // 4096 at 4: the largest side a texture takes
    Bytes broken = png(2, 2, 10);
    broken[40] ^= 0xFF;                    // inside the pixel data: no longer decodes
    platform::setLogThreshold(platform::LogLevel::Warning);
    // A picture that cannot be enlarged comes back byte for byte, so the export still has
    // something to write.
    EXPECT_EQ(MobDumpTool::scaled(wide, 4), wide);
    EXPECT_EQ(MobDumpTool::scaled(broken, 4), broken);
    const auto big = platform::Texture::decode(MobDumpTool::scaled(edge, 4));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width(), 4096);
}

TEST_F(MobDumpToolTest, BatchStopsAfterTwentyMissesInARowAndAnIdListSkipsTheRange) {
    const std::string base = tmp.file("packs");
    // present lists the packs on disk, ids the tool's id list and exported the pictures expected.
    // A null stopLine means that the run must not break off.
    struct Case {
        const char* name;
        std::vector<int> present;
        std::vector<int> ids;
        std::vector<int> exported;
        const char* stopLine;
    };
    // A hit starts the count of misses again: with 19 present, the misses run from 20 to 39 and
    // the batch stops before 40. With a list only its ids are tried, so 0 and 22 stay unwritten
    // although they exist, and the absent 9 is passed over.
    const Case cases[] = {
        {"ids 0 to 19 missing", {20, 21}, {}, {}, "Dừng vì miss liên tiếp 20 file. id hiện tại=19"},
        {"ids 0 to 18 missing", {19, 40}, {}, {19}, "Dừng vì miss liên tiếp 20 file. id hiện tại=39"},
        {"an id list", {0, 5, 21, 22}, {21, 5, 9}, {21, 5}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(base);
        fs::remove_all(tmp.file("out"));
        for (int id : c.present) pack("packs/" + std::to_string(id), cat({filler(1), png(2, 2, static_cast<uint32_t>(id))}));
        tool.resourcesBase = base;
        tool.idsToExport = c.ids;
        // A capture of its own for each case, so that a stop line of an earlier case cannot
        // satisfy this one.
        LogCapture lines{"mobdump-batch"};
        platform::setLogThreshold(platform::LogLevel::Info);
        tool.ExportPngBatchFromResources();
        platform::setLogThreshold(platform::LogLevel::Error);
        std::set<std::string> expected;
        for (int id : c.exported) expected.insert(stem(base) + "_" + std::to_string(id) + ".png");
        EXPECT_EQ(filesIn(tmp.file("out/png_batch")), expected);
        if (c.stopLine) EXPECT_TRUE(lines.contains(c.stopLine)) << lines.text();
        else EXPECT_FALSE(lines.contains("Dừng vì miss"));
        // The closing line comes after an early stop too, even with 0 files.
        EXPECT_TRUE(lines.contains("DONE PNG BATCH. Exported file(s): " + std::to_string(c.exported.size()) + ". Out: " +
                                   tmp.file("out/png_batch")));
    }
}

TEST_F(MobDumpToolTest, AnInputThatClimbsOutStillWritesInsideTheOutputFolder) {
    pack("work/x", png(2, 2, 11));
    platform::createDirectories(tmp.file("work/a/b"));
    const fs::path before = fs::current_path();
    // From work/a/b the input ../../x is work/x, so it can be read. The current folder belongs to
    // the whole process and is put back right after the export, before any check.
    fs::current_path(tmp.file("work/a/b"));
    tool.outputFolder = tmp.file("out");
    tool.ExportMobPngPack("../../x");
    fs::current_path(before);
    // The dots stay and only the separators are replaced, which leaves one plain file name with
    // nothing to climb by.
    EXPECT_EQ(filesIn(pngFolder()), (std::set<std::string>{".._.._x.png"}));
    // Listing the folders above shows that no file was left beside the expected ones.
    EXPECT_EQ(filesIn(tmp.path()), (std::set<std::string>{"out", "work"}));
    EXPECT_EQ(filesIn(tmp.file("work")), (std::set<std::string>{"a", "x"}));
}

// A name that the base-name cleaning lets through but that a link inside the folder would take
// out of it is refused: the link and what it points at stay as they were.
TEST_F(MobDumpToolTest, ANameThatALinkInsideTheFolderTakesOutIsRefused) {
    const Bytes picture = png(2, 2, 13);
    const std::string input = pack("linked", picture);
    // The name the export will choose; each case puts its link exactly there beforehand.
    const std::string name = stem(input) + ".png";
    platform::createDirectories(tmp.file("outside/dir"));
    pack("outside/victim.png", Bytes{1, 2, 3});
    struct Case {
        const char* name;
        std::string target;  // of the link, relative to the png folder or absolute
        bool refused;
    };
    // The relative link starts from out/png, so ../../outside is the folder beside out. Links to
    // other.png appear twice: with no such file the write is refused, with one it goes through.
    // The looping case is a link whose target is its own name.
    const Case cases[] = {
        {"a file outside", tmp.file("outside/victim.png"), true},
        {"a file outside, by a relative link", "../../outside/victim.png", true},
        {"a folder outside", tmp.file("outside/dir"), true},
        {"a file outside not there yet", tmp.file("outside/new.png"), true},
        {"a file inside not there yet", "other.png", true},
        {"the folder itself", ".", true},
        {"a link that loops", name, true},
        {"a file inside", "other.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(pngFolder());
        platform::createDirectories(pngFolder());
        const fs::path link = fs::path(pngFolder()) / name;
        fs::create_symlink(c.target, link);
        // Only the accepted case gets its target, which is what sets it apart from the same link
        // without one.
        if (!c.refused) pack("out/png/" + c.target, Bytes{4, 5});
        LogCapture lines{"mobdump-link"};
        tool.ExportMobPngPack(input);
        EXPECT_EQ(lines.contains("refused to write outside the output folder: " + name), c.refused) << lines.text();
        // symlink_status looks at the link itself, so it also answers for links that lead nowhere
        // or in a circle. After an accepted write a regular file has taken the link's place.
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(link)), c.refused);
        EXPECT_EQ(platform::readFileBytes(link.string()) == picture, !c.refused);
        std::set<std::string> there{name};
        // The file the link pointed at is still there under its own name, beside the new picture.
        if (!c.refused) there.insert(c.target);
        EXPECT_EQ(filesIn(pngFolder()), there);
    }
    // Checked once after all the cases: new.png was never created, and the victim keeps its three
    // bytes.
    EXPECT_EQ(filesIn(tmp.file("outside")), (std::set<std::string>{"dir", "victim.png"}));
    EXPECT_EQ(platform::readFileBytes(tmp.file("outside/victim.png")), (Bytes{1, 2, 3}));
    EXPECT_TRUE(filesIn(tmp.file("outside/dir")).empty());
}

TEST_F(MobDumpToolTest, BaseNamesLoseSeparatorsAndControlCharactersAndStayShort) {
    EXPECT_EQ(MobDumpTool::baseName(""), "out");
    EXPECT_EQ(MobDumpTool::baseName("res/x4/18"), "res_x4_18");
    EXPECT_EQ(MobDumpTool::baseName("C:\\a\\b:c"), "C__a_b_c");
    // The literal is split because d is a hex digit and would be read as part of the escape.
    EXPECT_EQ(MobDumpTool::baseName("a\nb\tc\x7f" "d"), "a_b_c_d");
    // The limit counts bytes. The accented letter below takes three, from 199 to 202, so it would
    // be split at 200; it goes whole, and the z after it goes too.
    EXPECT_EQ(MobDumpTool::baseName(std::string(300, 'k')), std::string(200, 'k'));
    // A character across the cut is left out whole.
    EXPECT_EQ(MobDumpTool::baseName(std::string(199, 'k') + "ầz"), std::string(199, 'k'));
}

TEST_F(MobDumpToolTest, AClickRunsItsButtonOnceAndTheToolHoldsThePointerMeanwhile) {
    tool.pngPackPath = pack("pack", png(2, 2, 12));
    platform::GuiEvent mouse;
    mouse.type = platform::GuiEventType::Mouse;
    // A default event is not a mouse event and stands for the repaint that closes a frame.
    const platform::GuiEvent repaint{};
    platform::InputState in;
    in.mouseX = 30;
    in.mouseY = 89;  // the first button's last row
    LogCapture lines{"mobdump-click"};
    platform::setLogThreshold(platform::LogLevel::Info);
    // Counts the closing lines in the log, one for each finished pack export.
    auto exports = [&] {
        const std::string text = lines.text();
        int n = 0;
        for (size_t at = text.find("DONE PNG:"); at != std::string::npos; at = text.find("DONE PNG:", at + 1)) ++n;
        return n;
    };

    // Pressed and released in one frame of two events: one export.
    in.mouseWentDown = in.mouseWentUp = true;
    // Both events see the same input state with press and release set, yet only the first may
    // start an export. The tool claims both, and gives the pointer back at the repaint.
    EXPECT_TRUE(tool.onGuiEvent(mouse, in));
    EXPECT_TRUE(tool.onGuiEvent(mouse, in));
    EXPECT_FALSE(tool.onGuiEvent(repaint, in));
    tool.finish();
    EXPECT_EQ(exports(), 1);

    // Held over three frames, then released on the button.
    in = {};
    // The far right column and the top row of the button; with the first click at the bottom row,
    // the corners of its area are covered.
    in.mouseX = 439;
    in.mouseY = 50;
    in.mouseWentDown = in.mouseHeld = true;
    EXPECT_TRUE(tool.onGuiEvent(mouse, in));
    EXPECT_TRUE(tool.onGuiEvent(repaint, in));
    in.mouseWentDown = false;
    // Still held and no longer newly pressed: the tool keeps the pointer from the press until the
    // release, and starts nothing before it.
    EXPECT_TRUE(tool.onGuiEvent(repaint, in));
    EXPECT_EQ(exports(), 1);
    in.mouseHeld = false;
    in.mouseWentUp = true;
    EXPECT_TRUE(tool.onGuiEvent(mouse, in));
    EXPECT_FALSE(tool.onGuiEvent(repaint, in));
    tool.finish();
    EXPECT_EQ(exports(), 2);

    // Just outside the button: the client keeps the pointer.
    for (const auto& [x, y] : {std::pair{19, 70}, {440, 70}, {100, 49}, {100, 90}}) {
        in = {};
        // Each point lies one pixel beyond one edge: left, right, top and bottom. The button
        // covers 20 to 439 across and 50 to 89 down.
        in.mouseX = x;
        in.mouseY = y;
        in.mouseWentDown = in.mouseWentUp = true;
        EXPECT_FALSE(tool.onGuiEvent(mouse, in)) << x << "," << y;
        // Closes the frame, so that the next point counts as a new click.
        tool.onGuiEvent(repaint, in);
    }
    EXPECT_FALSE(tool.busy());
    EXPECT_EQ(exports(), 2);
    platform::setLogThreshold(platform::LogLevel::Error);
}

// A click starts the export; it writes a picture a step between frames, its line shows how far
// it is, and clicks on the buttons meanwhile start nothing.
TEST_F(MobDumpToolTest, AnExportRunsInStepsShowingItsProgressAndClicksMeanwhileDoNothing) {
    platform::setResourceRoot(TEST_RES_DIR);
    tool.pngPackPath = pack("pack", cat({png(2, 2, 14), filler(3), png(3, 2, 15), png(2, 3, 16)}));
    tool.resourcesBase = tmp.file("packs");
    pack("packs/0", png(2, 2, 17));
    LogCapture lines{"mobdump-steps"};
    platform::setLogThreshold(platform::LogLevel::Info);
    auto click = [&](int button) {
        // Takes the place from the tool's own layout, so the clicks still hit when buttons move.
        const platform::Rect r = MobDumpTool::buttonRect(button);
        platform::GuiEvent mouse;
        mouse.type = platform::GuiEventType::Mouse;
        platform::InputState in;
        in.mouseX = r.x + 5;
        in.mouseY = r.y + 5;
        in.mouseWentDown = in.mouseWentUp = true;
        tool.onGuiEvent(mouse, in);
        tool.onGuiEvent(platform::GuiEvent{}, in);
    };
    // Paints into a recorder and returns the progress text drawn, or "none" when no text begins
    // with the label.
    auto progressLine = [&] {
        RecordingRenderer r;
        tool.paint(r);
        for (const auto& c : r.callsOf(RecordingRenderer::Op::DrawText))
            if (c.text.rfind("Đang xuất: ", 0) == 0) return c.text;
        return std::string("none");
    };
    using Progress = std::pair<int64_t, int64_t>;

    click(MobDumpTool::kPngPackButton);
    EXPECT_TRUE(tool.busy());
    EXPECT_EQ(tool.runningButton(), MobDumpTool::kPngPackButton);
    // The click reads nothing yet, so the total is still 0; it becomes known with the first step.
    EXPECT_EQ(tool.progress(), (Progress{0, 0}));
    EXPECT_FALSE(fs::exists(pngFolder()));
    tool.step(0);  // reads the input
    EXPECT_EQ(tool.progress(), (Progress{0, 3}));
    EXPECT_EQ(progressLine(), "Đang xuất: 0 / 3");
    // One of these is the button already running: it must not start over or queue a second run.
    for (int b : {MobDumpTool::kPngBatchButton, MobDumpTool::kPngPackButton, MobDumpTool::kDataAllInOneButton})
        click(b);
    EXPECT_EQ(tool.runningButton(), MobDumpTool::kPngPackButton);
    for (int64_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(tool.busy());
        // With a budget of 0 a step does exactly one piece, here one picture, so the file count
        // follows n.
        tool.step(0);
        EXPECT_EQ(filesIn(pngFolder()).size(), static_cast<size_t>(n));
        // The third step also ends the export, so there is no progress left to ask for.
        if (n < 3) {
            EXPECT_EQ(tool.progress(), (Progress{n, 3}));
            EXPECT_EQ(progressLine(), "Đang xuất: " + std::to_string(n) + " / 3");
        }
    }
    EXPECT_FALSE(tool.busy());
    EXPECT_EQ(tool.runningButton(), -1);
    EXPECT_EQ(progressLine(), "none");
    const std::string text = lines.text();
    // The first and the last hit are the same place, so the line is there once; the three files
    // above show that the export did run.
    EXPECT_EQ(text.find("DONE PNG:"), text.rfind("DONE PNG:")) << "one export";
    EXPECT_EQ(text.find("DONE PNG BATCH"), std::string::npos);
    // A data export would have complained about the empty template table, so the missing line
    // shows that its click was ignored.
    EXPECT_EQ(text.find("Mob.arrMobTemplate"), std::string::npos);
    EXPECT_FALSE(fs::exists(tmp.file("out/png_batch")));

    // Once it has ended, a click starts the next.
    click(MobDumpTool::kPngBatchButton);
    EXPECT_EQ(tool.runningButton(), MobDumpTool::kPngBatchButton);
    tool.finish();
    EXPECT_EQ(filesIn(tmp.file("out/png_batch")), (std::set<std::string>{stem(tmp.file("packs")) + "_0.png"}));

    // One that is left running at quit keeps what it wrote and says where it stopped.
    {
        // Lives in its own block so that it is destroyed in the middle of an export. The first
        // step reads the pack and the second writes one picture of three, which is where the log
        // line comes from.
        MobDumpTool quitting;
        quitting.outputFolder = tmp.file("quit");
        quitting.scaleFactor = 1;
        quitting.pngPackPath = tool.pngPackPath;
        quitting.run(MobDumpTool::kPngPackButton);
        quitting.step(0);
        quitting.step(0);
    }
    EXPECT_EQ(filesIn(tmp.file("quit/png")).size(), 1u);
    EXPECT_TRUE(lines.contains("ExportMobPngPack stopped at quit after 1 / 3")) << lines.text();
    platform::setLogThreshold(platform::LogLevel::Error);
}

}  // namespace
