/*
 * Sends character-information, refresh and map-decoration messages through the dispatcher and
 * checks the state they leave in the viewed character, the information panel and the map's picture
 * and tree lists. A builder writes the long information message with valid filler, so that a test
 * names only the clan and the worn items it cares about. Item templates added at set-up turn those
 * items into visible body parts. Malformed messages are covered too: they keep what was read
 * before the break and leave one guard line each.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/NClass.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "platform/Texture.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "ui/ItemTree.h"
#include "world/EggMonters.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

namespace {

// The position in a set does not choose the body slot; the template's type does. Template 12 has
// type 2 and lands in slot 2 even as the first entry. A negative templateId stands for an empty
// entry.
struct Worn {
    int templateId, upgrade = 0, level = 0;
};

// 93: the fields before the worn entries, with the clan name given, then the two sets.
MessageBuilder charInfo(int id, const std::string& clan, const std::vector<Worn>& first,
                        const std::vector<Worn>& second) {
    MessageBuilder b(Cmd::In::CHAR_INFO);
    b.i32(id).utf("Viewed").i16(7).byte(1).byte(2).byte(4).i32(80).i32(90).i32(20).i32(30).byte(6);
    b.i16(0).i16(0).i16(0).i32(1234).i32(0);
    for (int i = 0; i < 6; ++i) b.i16(0);
    b.byte(200).i16(0).utf(clan);
    // The role byte exists only behind a non-empty clan name. Written after an empty one, it would
    // shift every later field by one byte.
    if (!clan.empty()) b.byte(3);
    for (int i = 0; i < 11; ++i) b.i16(0);
    for (int i = 0; i < 5; ++i) b.byte(0);
    // Both sets have exactly 16 entries on the wire, whatever the test gives; the rest are filled
    // with -1.
    for (const auto* set : {&first, &second})
        for (int i = 0; i < 16; ++i) {
            if (i < static_cast<int>(set->size())) {
                const Worn& w = (*set)[static_cast<size_t>(i)];
                b.i16(w.templateId);
                // An empty entry is the short alone, without the upgrade and level bytes.
                if (w.templateId >= 0) b.byte(w.upgrade).byte(w.level);
            } else {
                b.i16(-1);
            }
        }
    return b;
}

// Item templates 10 (a weapon, part 41), 11 (a weapon, part 42), 12 (a shirt, part 43) and 13
// (pants, part 44) besides the fixture's 0..2.
class CharInfoDecorationsTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        const auto add = [](short id, sbyte type, short part) {
            ItemTemplates::add(std::make_shared<ItemTemplate>(id, type, 0, "t", "", 1, 0, part, false));
        };
        add(10, 1, 41);
        add(11, 1, 42);
        add(12, 2, 43);
        add(13, 6, 44);
        GameScr::getInstance();
    }
    void TearDown() override {
        // The flag is static and would stay open for the next test.
        GameScr::charPanelOpen = false;
        DispatchFixture::TearDown();
    }
    // A real encoded picture, so that the client can decode it, in contrast to the junk bytes sent
    // beside it.
    static std::vector<sbyte> png() {
        auto bytes = platform::Texture::create(4, 4, 0xFF112233)->encodePng();
        return std::vector<sbyte>(bytes->begin(), bytes->end());
    }
    // Flattens a list to icon, x, y for each tree, so that one comparison covers content and
    // order.
    static std::vector<int> trees(const MyVector<std::shared_ptr<ItemTree>>& list) {
        std::vector<int> out;
        for (const auto& t : list) out.insert(out.end(), {t->iconId, t->x, t->y});
        return out;
    }
};

TEST_F(CharInfoDecorationsTest, AnotherCharactersInformationOpensTheInfoTabWithItsWornItems) {
    const auto ari = GameScr::findCharById(2001);
    receive(charInfo(2001, "Wolves", {{10, 3, 1}, {12}}, {{11, 5, 2}, {-1}, {13}}).message());
    ASSERT_EQ(GameScr::viewedChar, ari);
    EXPECT_TRUE(GameScr::charPanelOpen);
    EXPECT_EQ(GameScr::panelTab, GameScr::kInfoTab);
    EXPECT_EQ(GameScr::getInstance()->right, GameScr::getInstance()->cmdClose);
    EXPECT_EQ(ari->name, "Viewed");
    EXPECT_EQ(ari->head, 7);
    EXPECT_EQ(ari->gender, 1);
    EXPECT_EQ(ari->nClass, GameScr::classes.get(2));
    EXPECT_EQ(ari->pkPoint, 4);
    EXPECT_EQ(std::vector<int>({ari->hp, ari->maxHp, ari->mp, ari->maxMp, ari->speed}),
              std::vector<int>({80, 90, 20, 30, 6}));
    EXPECT_EQ(ari->infoStat, 1234);
    EXPECT_EQ(ari->level, 200);
    EXPECT_EQ(ari->clanName, "Wolves");
    EXPECT_EQ(ari->clanRole, 3);
    EXPECT_EQ(ari->status, Char::STATUS_STAND);
    // The weapon of the second set replaces the first one's.
    ASSERT_EQ(ari->arrItemBody.size(), 32u);
    const auto weapon = ari->arrItemBody[1];
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->template_->id, 11);
    EXPECT_EQ(weapon->upgrade, 5);
    EXPECT_EQ(weapon->extraLevel, 2);
    EXPECT_EQ(weapon->listKind, 5);
    EXPECT_EQ(weapon->listIndex, 1);
    EXPECT_TRUE(weapon->locked);
    // The look is drawn from both sets: weapon 42 and pants 44 come from the second, and shirt 43
    // from the first, because the second has no shirt to replace it.
    EXPECT_EQ(std::vector<int>({ari->weapon, ari->body, ari->leg}), std::vector<int>({42, 43, 44}));
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CharInfoDecorationsTest, EmptyWornEntriesLeaveTheDefaultPartsAndNoClanNameReadsNoRole) {
    // A character not in the map is a new one; without a clan the next byte is not the role.
    receive(charInfo(4242, "", {}, {}).message());
    const auto c = GameScr::viewedChar;
    ASSERT_TRUE(c);
    // The new character is only shown in the panel's data; it does not join the characters of the
    // map.
    EXPECT_EQ(GameScr::findCharById(4242), nullptr);
    EXPECT_EQ(c->charId, 4242);
    EXPECT_EQ(c->clanRole, 0);
    EXPECT_EQ(c->clanName, "");
    for (const auto& it : c->arrItemBody) EXPECT_FALSE(it);
    EXPECT_EQ(std::vector<int>({c->weapon, c->body, c->leg}), std::vector<int>({15, 1, 0}));  // gender 1
    EXPECT_TRUE(GameScr::charPanelOpen);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CharInfoDecorationsTest, TheOwnInformationOpensNoPanelAndAMissingTemplateEndsTheSets) {
    const auto me = Char::myChar();
    // Template 99 does not exist. The shirt before it is kept, but reading stops there, so weapon
    // 10 behind it never reaches slot 1 and one guard line is logged.
    receive(charInfo(WorldFixture::kOwnId, "", {{12}, {99}, {10}}, {}).message());
    EXPECT_EQ(GameScr::viewedChar, me);
    EXPECT_FALSE(GameScr::charPanelOpen);
    EXPECT_EQ(me->name, "Viewed");
    EXPECT_TRUE(me->arrItemBody[2]);
    EXPECT_FALSE(me->arrItemBody[1]);  // after the unknown template
    EXPECT_EQ(guardLines().size(), 1u);
}

// 116: int char id, the appearance record; 101: int, byte, byte.
TEST_F(CharInfoDecorationsTest, ARefreshReadsNothingForACharacterNotInTheMap) {
    const auto before = WorldFixture::snapshot();
    // The own id counts as not in the map here. The bytes behind the id do not form a full record,
    // so an attempt to read them would show up as a guard line.
    receive(MessageBuilder(Cmd::In::CHAR_REFRESH).i32(WorldFixture::kOwnId).byte(1).i32(5).message());
    receive(MessageBuilder(Cmd::In::EXTRA_INFO).i32(1).byte(2).byte(3).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
    // A record cut short keeps what was read and is reported.
    receive(MessageBuilder(Cmd::In::CHAR_REFRESH).i32(2001).utf("Clan").byte(2).byte(0).message());
    EXPECT_EQ(GameScr::findCharById(2001)->clanName, "Clan");
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command 116"), std::string::npos);
}

// 117: byte n; n x (short id, int length, bytes); three lists of (ubyte count; count x ubyte
// picture, column, row).
TEST_F(CharInfoDecorationsTest, DecorationsReplaceTheMapsPicturesAndTreeLists) {
    // The class name is needed because the local variable already hides the function inside its
    // own initializer.
    const auto png = CharInfoDecorationsTest::png();
    MessageBuilder b(Cmd::In::MAP_DECORATIONS);
    // Picture 5 holds the valid PNG and picture 6 three bytes that are no image. The three tree
    // lists follow, with 1, 0 and 2 entries.
    b.byte(2).i16(5).i32(static_cast<int>(png.size())).bytes(png).i16(6).i32(3).bytes({1, 2, 3});
    b.byte(1).byte(5).byte(2).byte(3);
    b.byte(0);
    b.byte(2).byte(6).byte(0).byte(0).byte(5).byte(10).byte(1);
    receive(b.message());
    ASSERT_TRUE(TileMap::mapObjectImages.get("5"));
    EXPECT_TRUE(TileMap::mapObjectImages.containsKey("6"));
    EXPECT_FALSE(TileMap::mapObjectImages.get("6"));  // junk is kept as none
    // A tile is 24 wide: x is column * 24 + 12 and y is row * 24 + 26. Column 2, row 3 gives 60,
    // 98, and column 10, row 1 gives 252, 50.
    EXPECT_EQ(trees(GameScr::treesBehind), (std::vector<int>{5, 2 * 24 + 12, 3 * 24 + 26}));
    EXPECT_TRUE(GameScr::treesOverTiles.empty());
    EXPECT_EQ(trees(GameScr::treesInFront), (std::vector<int>{6, 12, 26, 5, 252, 50}));
    EXPECT_TRUE(guardLines().empty());

    // -1: a character's extras; the decorations stay.
    receive(MessageBuilder(Cmd::In::MAP_DECORATIONS).byte(-1).byte(0).i32(1).message());
    EXPECT_EQ(GameScr::treesInFront.size(), 2);
    EXPECT_TRUE(TileMap::mapObjectImages.get("5"));

    // n = 0 and three empty lists clear them all, and the eggs.
    Mob::eggList.add(nullptr);
    // The null egg added just before serves only to make the list non-empty, so that its clearing
    // can be seen.
    receive(MessageBuilder(Cmd::In::MAP_DECORATIONS).byte(0).byte(0).byte(0).byte(0).message());
    EXPECT_TRUE(TileMap::mapObjectImages.size() == 0);
    EXPECT_TRUE(GameScr::treesBehind.empty() && GameScr::treesOverTiles.empty() && GameScr::treesInFront.empty());
    EXPECT_TRUE(Mob::eggList.empty());
    EXPECT_TRUE(guardLines().empty());

    // A list cut short keeps what was read; a picture longer than the message reads none.
    receive(MessageBuilder(Cmd::In::MAP_DECORATIONS).byte(0).byte(3).byte(1).byte(1).byte(1).byte(2).message());
    // The list announces 3 trees, but only the first is complete. It lands at 24 + 12 = 36 and 24
    // + 26 = 50, and the lone picture byte of the second is dropped.
    EXPECT_EQ(trees(GameScr::treesBehind), (std::vector<int>{1, 36, 50}));
    receive(MessageBuilder(Cmd::In::MAP_DECORATIONS).byte(1).i16(4).i32(1000).bytes({1, 2}).message());
    EXPECT_TRUE(TileMap::mapObjectImages.size() == 0);
    // One line for each of the two broken messages; the valid ones before them logged none.
    EXPECT_EQ(guardLines().size(), 2u);
}

}  // namespace
