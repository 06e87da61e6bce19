/*
 * Feeds binary template blobs to the Controller loaders and checks the global tables they fill.
 * Most tests hand bytes straight to a loader through parse, so a ReadFailure reaches the test
 * itself, while the monster image tests send whole messages through receive and look at guardLines
 * for messages that were dropped. The tables are static and shared by the tests, so a test either
 * loads its own data first or seeds a table to show that it gets replaced. The cases cover full
 * data, empty counts, input cut short and ids outside a table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillOptionTemplate.h"
#include "actors/SkillTemplate.h"
#include "actors/Skills.h"
#include "dispatch/Controller.h"
#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "net/myReader.h"
#include "platform/KeyValueStore.h"
#include "support/DesktopFixture.h"
#include "support/DispatchFixture.h"
#include "support/GameDataBuilder.h"
#include "support/MessageBuilder.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

namespace {

// The reader made in parse holds the bare payload, without command or length, just as the loaders
// take it. SetUp clears the stored game data after the base set-up, so that the check for stored
// records is not met by what an earlier test wrote.
class TemplateBlobsTest : public DesktopFixture<DispatchFixture> {
protected:
    void SetUp() override {
        DesktopFixture<DispatchFixture>::SetUp();
        RMS::clearGameData();
    }
    // A template, so that any loader taking a myReader by reference can be passed by name. The
    // reader lives for one call only, and bytes left unread at the end go unnoticed.
    template <typename Parse>
    static void parse(Parse p, const std::vector<sbyte>& bytes) {
        myReader r(bytes);
        p(r);
    }
    GameDataBuilder data;
};

TEST_F(TemplateBlobsTest, SkillDataFillsClassesTemplatesSkillsAndTheRegistry) {
    parse(Controller::loadSkillTemplates, data.skillTemplates());
    ASSERT_EQ(GameScr::classes.size(), data.classes + 1);
    EXPECT_EQ(GameScr::skillOptionTemplates.size(), data.skillOptions);
    const auto c = GameScr::classes.get(2);
    ASSERT_EQ(c->skillTemplates.size(), 2u);
    const auto& t = c->skillTemplates[1];
    EXPECT_EQ(t->id, 3);
    ASSERT_EQ(t->skills.size(), 2u);
    // The same skill is reached by two ways, through its class and through the registry by id. The
    // checks below compare the linked objects themselves, so a copy of the template or of the
    // option with equal contents would not pass.
    const auto skill = Skills::get(data.skillId(3, 1));
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->template_, t);
    EXPECT_EQ(skill->coolDown, 1100);
    ASSERT_EQ(skill->options.size(), 1u);
    EXPECT_EQ(skill->options[0].optionTemplate, GameScr::skillOptionTemplates.get(1));

    // No classes: the class table empties, the options are still replaced.
    parse(Controller::loadSkillTemplates,
          MessageBuilder(0).byte(4).byte(1).utf("Only #").byte(0).payload());
    // The blob above is version 4, one option named "Only #", then a class count of 0.
    EXPECT_EQ(GameScr::skillVersion, 4);
    EXPECT_EQ(GameScr::classes.size(), 0);
    ASSERT_EQ(GameScr::skillOptionTemplates.size(), 1);
    EXPECT_EQ(GameScr::skillOptionTemplates.get(0)->name, "Only #");
}

TEST_F(TemplateBlobsTest, DescriptionsWrapNarrowOnSmallScreens) {
    const std::string text = "Deals damage to the targets around the character and slows them for a while.";
    struct Case {
        int w, h, width;
    };
    // The narrow width of 100 has two causes: 128x400 is too narrow and 240x208 is too low,
    // although it is wider than 176x220, which gets 150. Testing widths alone would miss the
    // second.
    for (const Case& c : {Case{128, 400, 100}, Case{176, 220, 150}, Case{240, 208, 100}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The size has to be set before the parse, because the description is wrapped while it is
        // loaded and stored as lines.
        GameCanvas::w = c.w;
        GameCanvas::h = c.h;
        parse(Controller::loadSkillTemplates, data.skillTemplates());
        const auto& t = GameScr::classes.get(1)->skillTemplates[0];
        EXPECT_EQ(t->description, mFont::font10->wrapToArray(text, c.width));
    }
    // Shows that the text tells the two widths apart; with equal results the loop above could not
    // notice a wrong width.
    EXPECT_NE(mFont::font10->wrapToArray(text, 100).size(), mFont::font10->wrapToArray(text, 150).size());
}

TEST_F(TemplateBlobsTest, ASkillOptionOutsideTheTableEndsTheParse) {
    // The option table sent here has the single entry "#", so index 0 is the only valid one. Skill
    // 77 closes with one option that points outside it.
    auto bytes = MessageBuilder(0).byte(1).byte(1).utf("#").byte(1).utf("Class").byte(1)
                     .byte(0).utf("S").byte(1).byte(1).i16(0).utf("d").byte(1)
                     .i16(77).byte(1).byte(1).i16(1).i32(0).i16(0).i16(0).byte(1).byte(1).i16(5).byte(1)
                     .payload();
    myReader r(bytes);
    EXPECT_THROW(Controller::loadSkillTemplates(r), ReadFailure);
    // The failure comes while the options of the skill are read, and a skill that is not complete
    // must not be found in the registry.
    EXPECT_FALSE(Skills::get(77));
}

TEST_F(TemplateBlobsTest, ItemDataAddsTemplatesAndAnEmptyListKeepsTheOldOnes) {
    parse(Controller::loadItemTemplates, data.itemTemplates());
    EXPECT_EQ(GameScr::itemOptionTemplates.size(), data.itemOptions);
    const auto t = ItemTemplates::get(3);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "Item 3");
    EXPECT_EQ(t->iconId, 503);
    EXPECT_EQ(t->gender, 0);
    // Each blob is version 2, no options, then the template count as a short. Zero and -1 both
    // mean that no templates follow; a negative count must not be taken for a size.
    for (int count : {0, -1}) {
        parse(Controller::loadItemTemplates, MessageBuilder(0).byte(2).byte(0).i16(count).payload());
        // Compares with the object held from before, so reloading an equal template would fail
        // too. The option table has no such exception and is emptied by its count of 0.
        EXPECT_EQ(ItemTemplates::get(3), t);
        EXPECT_EQ(GameScr::itemVersion, 2);
        EXPECT_EQ(GameScr::itemOptionTemplates.size(), 0);
    }
}

TEST_F(TemplateBlobsTest, MapDataReplacesNamesNpcAndMonsterTemplates) {
    parse(Controller::loadMapTemplates, data.mapTemplates());
    EXPECT_EQ(TileMap::mapNames, (std::vector<std::string>{"Map 0", "Map 1", "Map 2"}));
    ASSERT_EQ(Npc::arrNpcTemplate.size(), 2u);
    EXPECT_EQ(Npc::arrNpcTemplate[1]->headId, 15);
    EXPECT_EQ(Npc::arrNpcTemplate[1]->menu[1], (std::vector<std::string>{"Talk 1", "Leave"}));
    ASSERT_EQ(Mob::arrMobTemplate.size(), 2u);
    EXPECT_EQ(Mob::arrMobTemplate[1]->hp, 200);
    EXPECT_EQ(Mob::arrMobTemplate[1]->mobTemplateId, 1);
}

// Monster templates 0..240, so that the ids the layouts turn on exist.
class MobImagesTest : public TemplateBlobsTest {
protected:
    void SetUp() override {
        TemplateBlobsTest::SetUp();
        // Filled from zero, so that the index in the vector equals the template id. The last one
        // is 240, which makes 241 the first unknown id.
        Mob::arrMobTemplate.clear();
        for (int i = 0; i <= 240; ++i) {
            auto t = std::make_shared<MobTemplate>();
            t->mobTemplateId = static_cast<short>(i);
            Mob::arrMobTemplate.push_back(t);
        }
    }
    static MessageBuilder header(int id, int images) {
        return MessageBuilder(Cmd::GENERAL_SUB, Cmd::GeneralSub::REQUEST_MOB_IMAGE).i16(id).byte(1).byte(images);
    }
    // Two image regions, each an id followed by x, y, width and height in one byte each. The y of
    // 200 is -56 as a signed byte, so the expected y0 of 200 shows that it is read unsigned.
    static void regions(MessageBuilder& b) {
        b.byte(2);
        for (int i = 0; i < 2; ++i) b.byte(i).byte(10).byte(200).byte(30).byte(40);
    }
};

TEST_F(MobImagesTest, TemplatesNinetyEightAndNinetyNineReadOneSheetIntoThreeSlots) {
    // The header announces 5 images but one sheet of 3 bytes follows. A reader that trusted the
    // count would take the next bytes for the length of a second sheet. After the sheet come the
    // flag for the movement lists, the list 7, 8, an empty second list and a zero for no frame
    // data.
    auto b = header(99, 5).i32(3).bytes({1, 2, 3}).boolean(true).byte(2).byte(7).byte(8).byte(0).i32(0);
    receive(b.message());
    const auto& t = *Mob::arrMobTemplate[99];
    ASSERT_TRUE(t.imgs);
    EXPECT_EQ(t.imgs->size(), 3u);
    EXPECT_EQ(t.move, (std::vector<sbyte>{7, 8}));  // read right after the one sheet
    EXPECT_EQ(t.typeFly, 1);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(MobImagesTest, TemplateTwoThirtyFiveSendsTheShortLayoutAndLaterOnesTheLong) {
    // The false skips the movement lists and the nonzero int says that frame data follows.
    auto s = header(235, 0).boolean(false).i32(1);
    regions(s);
    s.i16(1).byte(1).i16(-3).i16(4).byte(1);  // one frame of one part
    s.i16(2).i16(9).i16(9);                   // shorts read and dropped
    receive(s.message());
    const auto& shortT = *Mob::arrMobTemplate[235];
    ASSERT_EQ(shortT.imgInfo.size(), 2u);
    EXPECT_EQ(shortT.imgInfo[1].y0, 200);
    ASSERT_EQ(shortT.frames.size(), 1u);
    EXPECT_EQ(shortT.frames[0].dx, std::vector<short>{-3});
    // A part in the short layout is dx, dy and a region. It has no flip byte, so the list stays
    // empty and is not filled with zeros.
    EXPECT_TRUE(shortT.frames[0].flip.empty());

    auto l = header(236, 0).boolean(false).i32(1);
    regions(l);
    // The long layout adds two bytes to each part, here 1 and 0; the first of them is the flip.
    l.i16(1).byte(1).i16(-3).i16(4).byte(1).byte(1).byte(0);
    l.byte(2).i16(0x0105).i16(2);  // sequence: the low bytes
    l.byte(9);                     // not used
    l.byte(1).byte(5).byte(2).byte(6).byte(7).byte(1).byte(8);  // rows 0, 1, 3
    l.byte(4).byte(5).byte(6);
    receive(l.message());
    const auto& longT = *Mob::arrMobTemplate[236];
    EXPECT_EQ(longT.frames.at(0).flip, std::vector<sbyte>{1});
    EXPECT_EQ(longT.sequence, (std::vector<sbyte>{5, 2}));
    EXPECT_EQ(longT.frameChar[0], std::vector<sbyte>{5});
    EXPECT_EQ(longT.frameChar[1], (std::vector<sbyte>{6, 7}));
    // The rows are sent as count and values: 1 with 5, 2 with 6 and 7, 1 with 8. They go to rows
    // 0, 1 and 3, so row 2 must stay empty.
    EXPECT_TRUE(longT.frameChar[2].empty());
    EXPECT_EQ(longT.frameChar[3], std::vector<sbyte>{8});
    // Three bytes are sent for four places; the last place repeats the third value.
    EXPECT_EQ(longT.indexSplash, (std::array<sbyte, 4>{4, 5, 6, 6}));
    EXPECT_TRUE(guardLines().empty());

    // No frames: those of before stay.
    receive(header(235, 0).boolean(false).i32(0).message());
    EXPECT_EQ(Mob::arrMobTemplate[235]->frames.size(), 1u);
}

TEST_F(MobImagesTest, AFrameLayoutCutShortKeepsWhatItReadAndAnUnknownTemplateIsDropped) {
    auto s = header(10, 0).boolean(false).i32(1);
    regions(s);
    s.i16(2).byte(1).i16(1).i16(1).byte(0).byte(1).i16(2);  // the second frame ends inside a part
    receive(s.message());
    EXPECT_EQ(Mob::arrMobTemplate[10]->imgInfo.size(), 2u);
    EXPECT_EQ(Mob::arrMobTemplate[10]->frames.at(0).dx, std::vector<short>{1});
    // Running out of bytes in the frame data ends the reading quietly: the regions and the
    // complete first frame stay, and the guard has nothing to report. The unknown template below
    // does leave a line.
    EXPECT_TRUE(guardLines().empty());

    receive(header(241, 0).boolean(false).i32(0).message());
    EXPECT_EQ(guardLines().size(), 1u);
}

TEST_F(TemplateBlobsTest, AnEmptyGameDataBlobWritesFiveEmptyRecordsAndEmptyTables) {
    // Version 3, then five records with a length of 0 in four bytes each. The 13 zero bytes that
    // follow are the counts of the quest table, the experience table, ten int tables and the
    // effects, 34 bytes in all.
    std::vector<sbyte> bytes{3};
    for (int i = 0; i < 5; ++i) bytes.insert(bytes.end(), {0, 0, 0, 0});
    bytes.resize(bytes.size() + 1 + 1 + 10 + 1, 0);
    // Seeded, so that an empty table afterwards shows that the count of 0 replaced it.
    GameScr::expTable = {1};
    parse(Controller::loadGameData, bytes);
    EXPECT_EQ(GameScr::dataVersion, 3);
    for (const char* key : {"kv_arrow", "kv_effect", "kv_image", "kv_part", "kv_skill"})
        EXPECT_TRUE(platform::store().contains(key)) << key;  // empty: read back as absent
    EXPECT_TRUE(GameScr::taskNpcTable.empty());
    EXPECT_TRUE(GameScr::expTable.empty());
    EXPECT_TRUE(GameScr::upgradeChanceCap.empty());
    EXPECT_TRUE(Effect::templates.empty());
}

TEST_F(TemplateBlobsTest, GameDataFillsTheQuestExperienceIntAndEffectTables) {
    parse(Controller::loadGameData, data.gameData());
    ASSERT_EQ(GameScr::taskNpcTable.size(), 2u);
    EXPECT_EQ(GameScr::taskMapTable[1], (std::vector<sbyte>{1, 2}));
    ASSERT_EQ(GameScr::expTable.size(), 10u);
    EXPECT_EQ(GameScr::expTable[9], 100000);
    // The tables in the order sent; the gold costs before the chance caps.
    EXPECT_EQ(GameScr::stoneLevelValues, (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(GameScr::upgradePointsWeapon[0], 400);
    EXPECT_EQ(GameScr::upgradeGoldCost[0], 900);
    EXPECT_EQ(GameScr::upgradeChanceCap[0], 1000);
    ASSERT_EQ(Effect::templates.size(), 3u);
    EXPECT_EQ(Effect::templates[2]->name, "Effect 2");
    EXPECT_EQ(Effect::templates[2]->iconId, 302);

    // As a signed byte 200 would be -56, and the table would come out empty or fail to load
    // instead of holding 200 levels.
    GameDataBuilder big;
    big.expLevels = 200;  // an unsigned count
    parse(Controller::loadGameData, big.gameData());
    EXPECT_EQ(GameScr::expTable.size(), 200u);
}

}  // namespace
