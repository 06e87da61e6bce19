/*
 * Checks the JSON made from monster templates, first as returned text and then as the files of the
 * two data exports. boss() and snail() build the inputs, and kBossJson and kSnailJson hold their
 * exact expected text, so a change to one side needs the same change on the other. The exports
 * read the static table Mob::arrMobTemplate, which the fixture empties before and after each test.
 * The last test runs the per-id export step by step and changes the table in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/MobDumpTool.h"

namespace {

// Expected at the start of the written files only; the text returned by the conversion functions
// goes without it.
const std::string kBom = "\xEF\xBB\xBF";

// A boss with every list, a quote, a backslash, a line feed, a tab and a control character in
// its name, negative bytes, an empty move (left out) and empty inner lists.
std::shared_ptr<MobTemplate> boss() {
    auto t = std::make_shared<MobTemplate>();
    t->mobTemplateId = 12;
    // The literal is split after \x01 because a hex escape takes every hex digit that follows, and
    // the e would become part of it.
    t->name = "Big \"Boss\" a\\b\nc\td\x01" "e";
    t->type = 1;
    t->hp = 500;
    t->rangeMove = 30;
    t->speed = -2;
    t->typeFly = 0;
    t->attack = {{1, -2}, {}};
    Frame f;
    f.dx = {-5, 300};
    f.dy = {7};
    f.imageIndex = {-1, 2};
    f.onTop = {1};
    t->frames = {f};
    t->sequence = {0, 1, -128};
    t->frameChar = {std::vector<sbyte>{1}, {}, {-2, 3}, {}};
    t->indexSplash = {1, -1, 0, 2};
    return t;
}
// Compared byte for byte, so key order counts. An empty list of the template itself is left out,
// as move is here, while an empty one inside a frame or an outer list stays as [], as flip does.
const char* const kBossJson =
    R"({"id":12,"name":"Big \"Boss\" a\\b\nc\td\u0001e","type":1,"hp":500,"range_move":30,"speed":-2,)"
    R"("type_fly":0,"attack":[[1,-2],[]],"frames":[{"dx":[-5,300],"dy":[7],"id":[-1,2],"onTop":[1],"flip":[]}],)"
    R"("sequence":[0,1,-128],"frame_char":[[1],[],[-2,3],[]],"index_splash":[1,-1,0,2]})";

// A plain monster: only a move list; its character table goes without a sequence.
std::shared_ptr<MobTemplate> snail() {
    auto t = std::make_shared<MobTemplate>();
    t->mobTemplateId = 3;
    t->name = "Ốc \r";
    t->hp = 10;
    t->move = {2, -3};
    // Filled although sequence is empty: the expected text has no frame_char, which shows that the
    // table is written only together with a sequence.
    t->frameChar[0] = {5};
    return t;
}
const char* const kSnailJson =
    R"({"id":3,"name":"Ốc \r","type":0,"hp":10,"range_move":0,"speed":0,"type_fly":0,"move":[2,-3]})";

class MobDumpToolJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests look for the exports' DONE lines, so the threshold must let them through.
        platform::setLogThreshold(platform::LogLevel::Info);
        tool.outputFolder = tmp.file("out");
        Mob::arrMobTemplate.clear();
    }
    void TearDown() override {
        Mob::arrMobTemplate.clear();
        platform::setLogThreshold(platform::LogLevel::Info);
    }
    std::string read(const std::string& rel) const {
        const auto text = platform::readFileText(tmp.file(rel));
        // A missing file gives a text that matches no expected JSON, so the comparison fails and
        // shows the reason.
        return text.value_or("<missing>");
    }

    TempDir tmp;
    MobDumpTool tool;
    LogCapture log{"mobdump-json"};
};

TEST_F(MobDumpToolJsonTest, TemplatesAreWrittenInTheirOrderWithMissingListsLeftOut) {
    EXPECT_EQ(MobDumpTool::mobTemplateToJson(*boss()), kBossJson);
    EXPECT_EQ(MobDumpTool::mobTemplateToJson(*snail()), kSnailJson);
    // count is the length of the table with its null slots, mobs holds only the real templates: 3
    // slots give two objects here, and a single null gives count 1 with an empty list.
    EXPECT_EQ(MobDumpTool::mobTemplatesToJson({boss(), nullptr, snail()}),
              std::string(R"({"count":3,"mobs":[)") + kBossJson + "," + kSnailJson + "]}");
    EXPECT_EQ(MobDumpTool::mobTemplatesToJson({nullptr}), R"({"count":1,"mobs":[]})");
}

TEST_F(MobDumpToolJsonTest, EveryControlCharacterIsEscapedAndOtherTextIsKept) {
    // The length 7 is passed because the text begins with a zero byte, which would otherwise end
    // it at once. 0x7F is no escape case and comes out as it is.
    EXPECT_EQ(MobDumpTool::jsonString(std::string("\x00\x08\x0c\x1f ~\x7f", 7)), R"("\u0000\b\f\u001F ~)" "\x7f\"");
    EXPECT_EQ(MobDumpTool::jsonString("Rồng Lửa ✓"), "\"Rồng Lửa ✓\"");
    // A byte that starts no character comes out as the replacement character.
    EXPECT_EQ(MobDumpTool::jsonString("a\xff"), "\"a\xEF\xBF\xBD\"");
}

TEST_F(MobDumpToolJsonTest, BothDataExportsWriteUtf8FilesWithTheByteOrderMark) {
    Mob::arrMobTemplate = {boss(), nullptr, snail()};
    tool.ExportMobDataJson_AllInOne();
    tool.ExportMobDataJson_PerId();
    EXPECT_EQ(read("out/mob_data/mob_templates.json"),
              kBom + R"({"count":3,"mobs":[)" + kBossJson + "," + kSnailJson + "]}");
    // The file number is the template's own id, not its slot: slot 0 becomes mob_12. The null slot
    // in the middle gives no file and is not counted in the log.
    EXPECT_EQ(read("out/mob_data_per_id/mob_12.json"), kBom + kBossJson);
    EXPECT_EQ(read("out/mob_data_per_id/mob_3.json"), kBom + kSnailJson);
    EXPECT_TRUE(log.contains("DONE DATA (1 file): " + tmp.file("out/mob_data/mob_templates.json")));
    EXPECT_TRUE(log.contains("DONE DATA PER ID: 2 file. Out: " + tmp.file("out/mob_data_per_id")));
}

TEST_F(MobDumpToolJsonTest, DataExportsBeforeEnteringTheGameOnlyLogTheError) {
    tool.run(MobDumpTool::kDataAllInOneButton);
    tool.run(MobDumpTool::kDataPerIdButton);
    EXPECT_FALSE(std::filesystem::exists(tmp.file("out")));
    const std::string text = log.text();
    const std::string line = "Mob.arrMobTemplate null/0. Vào game để nó load data trước.";
    const size_t first = text.find(line);
    ASSERT_NE(first, std::string::npos);
    // Searching on from just after the first hit proves a second line, one for each button.
    EXPECT_NE(text.find(line, first + 1), std::string::npos) << "both exports say so";
    EXPECT_EQ(text.find("DONE"), std::string::npos);
}

// A click takes the templates as they are; the steps then write a file each and touch the
// table no more, whatever the game does to it meanwhile.
TEST_F(MobDumpToolJsonTest, ThePerIdExportTakesTheTemplatesAtTheClickAndWritesAFileAStep) {
    Mob::arrMobTemplate = {boss(), nullptr, snail()};
    ASSERT_TRUE(tool.run(MobDumpTool::kDataPerIdButton));
    // The total already leaves out the null slot: three slots, two files.
    EXPECT_EQ(tool.progress(), (std::pair<int64_t, int64_t>{0, 2}));
    // Changes the object itself, not just the table. An export that had kept only the pointers
    // would write the new name.
    Mob::arrMobTemplate[0]->name = "changed";
    Mob::arrMobTemplate.clear();
    tool.step(0);
    EXPECT_EQ(tool.progress(), (std::pair<int64_t, int64_t>{1, 2}));
    EXPECT_EQ(read("out/mob_data_per_id/mob_12.json"), kBom + kBossJson);
    EXPECT_FALSE(std::filesystem::exists(tmp.file("out/mob_data_per_id/mob_3.json")));
    // The step that writes the last file also ends the export, so no further step is needed before
    // busy() turns false and the DONE line is logged.
    tool.step(0);
    EXPECT_FALSE(tool.busy());
    EXPECT_EQ(read("out/mob_data_per_id/mob_3.json"), kBom + kSnailJson);
    EXPECT_TRUE(log.contains("DONE DATA PER ID: 2 file. Out: " + tmp.file("out/mob_data_per_id")));
}

}  // namespace
