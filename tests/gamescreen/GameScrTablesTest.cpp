/*
 * Saves hand-built binary records in the RMS store, runs the game screen's loaders on them and
 * checks the static tables and version numbers that result. The table tests follow one path:
 * MessageBuilder lays out the bytes, store() saves them under the loader's key, the loader runs,
 * and the table is read back. The tables are static members of GameScr, so each loader must
 * replace what an earlier load left there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/NClass.h"
#include "actors/Part.h"
#include "actors/SkillPaint.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "support/CanvasFixture.h"
#include "support/MessageBuilder.h"
#include "ui/mScreen.h"
#include "world/Arrowpaint.h"
#include "world/EffectCharPaint.h"

namespace {

class GameScrTablesTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        RMS::clearGameData();
    }
    void TearDown() override {
        // The class list is static and the skill test puts its own class in it, so it must not
        // outlive the test.
        GameScr::classes = {};
        CanvasFixture::TearDown();
    }
    static void store(const char* key, const MessageBuilder& b) { RMS::saveData(key, b.payload()); }
};

TEST_F(GameScrTablesTest, EffectAndArrowRecordsFillTheirTablesInRecordOrder) {
    store("kv_effect", MessageBuilder(0).i16(0));
    GameScr::getInstance()->loadEffectData();
    EXPECT_EQ(GameScr::effectTable.size(), 0);

    // One effect with id 42 and one frame: image 700, then the offsets as signed bytes, so -3 must
    // come back negative.
    store("kv_effect", MessageBuilder(0).i16(1).i16(42).byte(1).i16(700).byte(-3).byte(4));
    GameScr::getInstance()->loadEffectData();
    ASSERT_EQ(GameScr::effectTable.size(), 1);
    const auto& f = GameScr::effectTable.get(0)->frames.at(0);
    EXPECT_EQ(GameScr::effectTable.get(0)->id, 42);
    EXPECT_EQ((std::vector<int>{f.imageId, f.dx, f.dy}), (std::vector<int>{700, -3, 4}));

    store("kv_arrow", MessageBuilder(0).i16(1).i16(7).i16(100).i16(101).i16(102));
    GameScr::getInstance()->loadArrowData();
    ASSERT_EQ(GameScr::arrowTable.size(), 1);
    const auto arrow = GameScr::arrowTable.get(1 - 1);  // arrow kind 1
    EXPECT_EQ(arrow->id, 7);
    EXPECT_EQ(arrow->imgId, (std::array<int, 3>{100, 101, 102}));
}

TEST_F(GameScrTablesTest, APartReadsTheImageSlotsOfItsType) {
    // Three parts are announced. Type 3 takes 2 images and type 1 takes 18, each a short id and
    // two bytes, so the type alone tells the loader how far to read.
    auto b = MessageBuilder(0).i16(3).byte(3);
    for (int i = 0; i < 2; ++i) b.i16(10 + i).byte(1).byte(2);
    b.byte(1);
    for (int i = 0; i < 18; ++i) b.i16(20 + i).byte(0).byte(0);
    b.byte(7);  // no such type: the loader ends here
    store("kv_part", b);
    GameScr::loadPartData();
    ASSERT_EQ(GameScr::partTable.size(), 2u);
    EXPECT_EQ(GameScr::getPart(0)->images.size(), 2u);
    EXPECT_EQ(GameScr::getPart(1)->images.size(), 18u);
    EXPECT_EQ(GameScr::getPart(1)->images[17].id, 37);
}

TEST_F(GameScrTablesTest, SkillAnimationsArePlacedByTheirId) {
    auto c = std::make_shared<NClass>();
    // Eight skill templates give a table of eight slots, with valid ids 0 to 7.
    for (int i = 0; i < 8; ++i) c->skillTemplates.push_back(std::make_shared<SkillTemplate>());
    GameScr::classes = {};
    GameScr::classes.add(c);
    // Skill id 5, hit effect 3, a byte, one stand frame with status 2, then twelve shorts 1 to 12,
    // the last being arrowDy. The closing 0 means no fly frames.
    auto b = MessageBuilder(0).i16(1).i16(5).i16(3).byte(0).byte(1).byte(2);
    for (int s = 0; s < 12; ++s) b.i16(s + 1);
    b.byte(0);
    store("kv_skill", b);
    GameScr::getInstance()->loadSkillData();
    ASSERT_EQ(GameScr::skillPaints.size(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(GameScr::skillPaints.get(i) != nullptr, i == 5) << i;
    const auto& paint = *GameScr::skillPaints.get(5);
    EXPECT_EQ(paint.hitEffectId, 3);
    ASSERT_EQ(paint.standFrames.size(), 1u);
    EXPECT_EQ(paint.standFrames[0].status, 2);
    EXPECT_EQ(paint.standFrames[0].arrowDy, 12);
    EXPECT_TRUE(paint.flyFrames.empty());

    // An id outside the table ends the loader, keeping the new table.
    store("kv_skill", MessageBuilder(0).i16(1).i16(8));
    // Id 8 is one past the last slot. Slot 5 is now empty because the table was made anew before
    // the entry was read.
    GameScr::getInstance()->loadSkillData();
    EXPECT_EQ(GameScr::skillPaints.size(), 8);
    EXPECT_FALSE(GameScr::skillPaints.get(5));
}

TEST_F(GameScrTablesTest, VersionsAreTheFirstByteOfTheirRecordsOrZero) {
    RMS::saveData("mapVersion", {-1});
    RMS::saveData("skillVersion", {});
    RMS::saveData("itemVersion", {5, 9});
    // No record is saved for this one, so the 7 must be overwritten with 0 and not kept.
    GameScr::dataVersion = 7;
    GameScr::loadImages();
    EXPECT_EQ(GameScr::dataVersion, 0);
    EXPECT_EQ(GameScr::mapVersion, -1);
    EXPECT_EQ(GameScr::skillVersion, 0);
    EXPECT_EQ(GameScr::itemVersion, 5);
    GameScr::mapVersion = GameScr::itemVersion = 0;
}

}  // namespace
