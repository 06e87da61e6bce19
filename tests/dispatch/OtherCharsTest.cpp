// The other characters of the map: commands 3, 1, 2, 0, 4, 25 and 27.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MovePoint.h"
#include "actors/Party.h"
#include "actors/ServerEffect.h"
#include "actors/SkillPaint.h"
#include "automation/Code.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/AppearanceRecord.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/TileMapBuilder.h"
#include "support/WorldEffects.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/TileMap.h"

namespace {

// The raw bytes 0, 0, 0x07, 0xD1 in the move test spell 2001, Ari's id. Several tests send 3000 or
// 3001 as an id that nobody on the map has.
constexpr int kAri = WorldFixture::kOtherIds[0], kBo = WorldFixture::kOtherIds[1];

// The fixture's world on a floor: row 4 (y 96..119), where the characters stand, and row 5
// (y 120..143), where the monsters do, are ground; the rows above are air.
class OtherCharsTest : public DispatchFixture {
protected:
    // The base fixture has to run first, because the pointers taken at the end are looked up in
    // the world it builds. The tile map must be in place before a test sends a cast, since the
    // handler picks the paint's variant by whether the caster stands on ground.
    void SetUp() override {
        DispatchFixture::SetUp();
        buildTileMap({"................", "................", "................", "................",
                      "################", "################"});
        WorldEffects::fillEffectTable();
        GameScr::skillPaints.clear();
        // Paints are added in id order, so a paint's id is also its index. The table holds 0 to
        // 39, which makes 40 the first id outside it, the value the unknown-paint test sends.
        for (int i = 0; i < 40; ++i) {
            auto p = std::make_shared<SkillPaint>();
            p->id = i;
            GameScr::skillPaints.add(p);
        }
        // The fixture shares ownership of the three characters, so a test can still inspect Ari or
        // Bo after a handler has taken them out of the map's list.
        me = Char::myChar();
        ari = GameScr::findCharById(kAri);
        bo = GameScr::findCharById(kBo);
    }
    // What is cleared here is static and would otherwise leak into the next test: a leftover
    // revive id, for example, could set the trigger on an unrelated death. The base fixture's own
    // teardown comes last.
    void TearDown() override {
        GameScr::effectTable.clear();
        GameScr::skillPaints.clear();
        GameScr::partyMembers.clear();
        Char::reviveCharId = 0;
        Char::isAReviveParty = false;
        TileMap::width = TileMap::height = TileMap::pixelWidth = TileMap::pixelHeight = 0;
        TileMap::tiles.clear();
        TileMap::tileTypes.clear();
        DispatchFixture::TearDown();
    }

    // The server effects started: id, loops and where ("@name" on a character, else "x,y").
    static std::vector<std::string> serverEffects() {
        // Effects of other kinds on the list fail the cast and are passed over, so a test sees
        // server effects alone, in list order. Effect 60 played once reads "60x1@Bo" when it is
        // tied to Bo and "60x1 200,96" when it is placed at a point.
        std::vector<std::string> out;
        for (const auto& e : Effect2::effectList)
            if (const auto s = std::dynamic_pointer_cast<ServerEffect>(e))
                out.push_back(std::to_string(s->eff->id) + "x" + std::to_string(s->loopCount) +
                              (s->c ? "@" + s->c->name : " " + std::to_string(s->x) + "," + std::to_string(s->y)));
        return out;
    }

    std::shared_ptr<Char> me, ari, bo;
};

// 3: int id, then the appearance record.
TEST_F(OtherCharsTest, AnIdThatEntersTwiceGetsASecondEntryAndLookUpsFindTheFirst) {
    MessageBuilder b(Cmd::In::CHAR_ENTERS);
    b.i32(kAri);
    AppearanceRecord{"Ari the second", 64, 96}.appendTo(b);
    receive(b.message());
    // Ari and Bo are already on the map, so the new entry is the third, at index 2. The handler
    // appends without searching for the id first.
    ASSERT_EQ(GameScr::charsInMap.size(), 3);
    const auto second = GameScr::charsInMap.get(2);
    EXPECT_EQ(second->charId, kAri);
    EXPECT_EQ(second->name, "Ari the second");
    EXPECT_EQ(second->x, 64);
    EXPECT_EQ(second->serverX, 64);
    // Lookup by id stops at the earliest entry, so the original Ari still answers for 2001 and the
    // second entry can be reached only through its index.
    EXPECT_EQ(GameScr::findCharById(kAri), ari);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OtherCharsTest, ACharacterWhoseRecordEndsEarlyIsNotAdded) {
    MessageBuilder b(Cmd::In::CHAR_ENTERS);
    b.i32(3001);
    AppearanceRecord{"Lan", 64, 96}.appendTo(b);
    // Twenty payload bytes are the four of the id and sixteen of the record, so reading stops
    // inside the record. The character must not be listed until its record has been read to the
    // end.
    receive(b.cutTo(20));
    EXPECT_EQ(GameScr::charsInMap.size(), 2);
    EXPECT_EQ(GameScr::findCharById(3001), nullptr);
    EXPECT_TRUE(guardLines().empty());  // the record's reader catches its own failure
}

// 1: int id, short x, short y.
TEST_F(OtherCharsTest, AMoveQueuesAWalkToTheServersPointAndStampsTheUpdateTime) {
    // Zeroed so that the stamp checked below can only have come from this message.
    ari->lastUpdateTime = 0;
    // Big-endian fields: 0x000007D1 is 2001, 0x00F0 is 240 and 0x0048 is 72. Values above 0x7F
    // need the cast because sbyte is signed.
    receive(Cmd::In::CHAR_MOVES, {0, 0, 0x07, static_cast<sbyte>(0xD1), 0, static_cast<sbyte>(0xF0), 0, 72});
    EXPECT_EQ(ari->serverX, 240);
    EXPECT_EQ(ari->serverY, 72);
    EXPECT_EQ(ari->x, 200);  // walked there by its update
    ASSERT_EQ(ari->vMovePoints.size(), 1);
    EXPECT_EQ(ari->vMovePoints.get(0)->x, 240);
    EXPECT_EQ(ari->vMovePoints.get(0)->y, 72);
    EXPECT_EQ(ari->lastUpdateTime, mSystem::currentTimeMs());
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OtherCharsTest, AMoveOfAnUnknownIdConsumesOnlyTheId) {
    const std::string before = WorldFixture::snapshot();
    receive(Cmd::In::CHAR_MOVES, {0, 0, 0x0B, static_cast<sbyte>(0xB8)});  // 3000, and no point
    EXPECT_EQ(WorldFixture::snapshot(), before);
    // No line was logged, so the handler did not try to read a point after failing to find the id.
    // Such a read would have run past the end, as the next message does.
    EXPECT_TRUE(guardLines().empty());
    // A known id without its point is dropped.
    receive(MessageBuilder(Cmd::In::CHAR_MOVES).i32(kAri).i16(5).message());
    EXPECT_EQ(guardLines().size(), 1u);
    // The y was missing, and nothing was queued from the x alone: both coordinates have to be read
    // before a walk is added.
    EXPECT_TRUE(ari->vMovePoints.empty());
}

// 2: int id.
TEST_F(OtherCharsTest, ALeavingCharacterIsRemovedWithTheEffectUnlessInvisible) {
    // The party entry holds its own pointer to the character on the map. The leave handler must
    // reset it, or the entry would keep pointing at someone who is gone.
    auto member = std::make_shared<Party>(kAri, sbyte{1}, "Ari", false);
    member->c = ari;
    GameScr::partyMembers.add(member);
    // Bo leaves first and invisible, so an empty effect list at that stage shows that the flag
    // suppressed the effect. Ari, still visible, then adds exactly one.
    bo->isInvisible = true;
    receive(MessageBuilder(Cmd::In::CHAR_LEAVES).i32(kBo).message());
    EXPECT_EQ(GameScr::findCharById(kBo), nullptr);
    EXPECT_TRUE(serverEffects().empty());

    receive(MessageBuilder(Cmd::In::CHAR_LEAVES).i32(kAri).message());
    EXPECT_TRUE(GameScr::charsInMap.empty());
    // Placed at the coordinates Ari had, not tied to him, since he is no longer on the map to
    // carry it.
    EXPECT_EQ(serverEffects(), std::vector<std::string>{"60x1 200,96"});
    EXPECT_EQ(member->c, nullptr);
    // Gone already: nothing more.
    receive(MessageBuilder(Cmd::In::CHAR_LEAVES).i32(kAri).message());
    EXPECT_EQ(serverEffects().size(), 1u);
    EXPECT_TRUE(guardLines().empty());
}

// 0: int id, byte PK points, short x, short y.
TEST_F(OtherCharsTest, TheDeathOfThePartyMemberToReviveSetsTheTriggerWithTheAutomationIdle) {
    Code::currentTask = nullptr;  // the automation idle
    Code::isRunning = false;
    // Bo is both the member to revive and the current focus, and Ari dies first. That first death
    // must leave the trigger and the focus alone; only the matching id changes them.
    Char::reviveCharId = kBo;
    me->charFocus = bo;
    receive(MessageBuilder(Cmd::In::CHAR_DIES).i32(kAri).byte(3).i16(210).i16(90).message());
    EXPECT_FALSE(Char::isAReviveParty);
    EXPECT_EQ(ari->pkPoint, 3);
    EXPECT_EQ(ari->dieX, 210);
    EXPECT_EQ(ari->dieY, 90);
    EXPECT_EQ(me->charFocus.lock(), bo);

    receive(MessageBuilder(Cmd::In::CHAR_DIES).i32(kBo).byte(0).i16(250).i16(96).message());
    EXPECT_TRUE(Char::isAReviveParty);
    EXPECT_EQ(bo->dieX, 250);
    // The focus is dropped when the focused character dies. After Ari's death it still pointed at
    // Bo.
    EXPECT_EQ(me->charFocus.lock(), nullptr);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OtherCharsTest, TheDeathOfAnUnknownIdStopsAfterTheId) {
    // The revive id matches the id in the message, yet the trigger stays off: the character has to
    // be found on the map before the comparison counts.
    Char::reviveCharId = 3000;
    const std::string before = WorldFixture::snapshot();
    receive(MessageBuilder(Cmd::In::CHAR_DIES).i32(3000).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_FALSE(Char::isAReviveParty);
    EXPECT_TRUE(guardLines().empty());
}

// 4: int id, byte skill paint, byte n, n x unsigned byte monster, then up to 10 x int character.
TEST_F(OtherCharsTest, ACastAtThreeMonstersAndTwoCharactersTakesThemAllAndFocusesTheFirstOfEach) {
    // Bo starts mounted so that the checks below can tell that casting takes him off both mounts
    // and sets isRidingAOff.
    bo->isRidingA = true;
    bo->isRidingB = true;
    bo->mountOption66 = 500;
    receive(MessageBuilder(Cmd::In::CHAR_CASTS).i32(kBo).byte(7).byte(3).byte(2).byte(0).byte(1)
                .i32(kAri).i32(WorldFixture::kOwnId).message());
    // The targets keep the order of the message, 2, 0, 1, not the order of their ids. The focus
    // then goes to monster 2, the first one named.
    ASSERT_EQ(bo->attackMobs.size(), 3u);
    EXPECT_EQ(bo->attackMobs[0], Mob::findMobById(2));
    EXPECT_EQ(bo->attackMobs[1], Mob::findMobById(0));
    EXPECT_EQ(bo->attackMobs[2], Mob::findMobById(1));
    EXPECT_EQ(bo->mobFocus, Mob::findMobById(2));
    // The own character is a valid target too, although it is not an entry of the map's character
    // list.
    EXPECT_EQ(charTargets(*bo), (std::vector<std::shared_ptr<Char>>{ari, me}));
    EXPECT_EQ(bo->charFocus.lock(), ari);
    EXPECT_EQ(bo->dir, -1);  // Bo at 248 faces Ari at 200, the last target faced
    ASSERT_NE(bo->skillPaint, nullptr);
    EXPECT_EQ(bo->skillPaint->id, 7);
    EXPECT_EQ(bo->skillPaintVariant, 0);  // on the ground
    EXPECT_FALSE(bo->isRidingA);
    EXPECT_FALSE(bo->isRidingB);
    EXPECT_TRUE(bo->isRidingAOff);
    EXPECT_EQ(bo->lastStandTime, mSystem::currentTimeMs());
    EXPECT_EQ(serverEffects(), std::vector<std::string>{"60x1@Bo"});
    EXPECT_TRUE(guardLines().empty());
}

// Unlike 60 and 61, a paint outside the table does not abandon the cast.
TEST_F(OtherCharsTest, ACastWithAnUnknownPaintPlaysNoneAndStillTakesItsTargets) {
    // An old paint is set beforehand, so the null below means that the cast cleared it and did not
    // merely leave it unset.
    bo->skillPaint = GameScr::skillPaints.get(3);
    receive(MessageBuilder(Cmd::In::CHAR_CASTS).i32(kBo).byte(40).byte(1).byte(2).i32(kAri).message());
    EXPECT_EQ(bo->skillPaint, nullptr);
    EXPECT_EQ(bo->mobFocus, Mob::findMobById(2));
    EXPECT_EQ(bo->charFocus.lock(), ari);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OtherCharsTest, ACastTakesCharacterTargetsOnlyWhenTheFirstIsThere) {
    // The first character id decides the whole list. If it resolves, later ids are all kept, with
    // null for an unknown one; if it does not, the list and the focus from the previous cast
    // survive.
    const struct {
        const char* name;
        std::vector<int> ids;  // the character ids after the monsters
        bool taken;
    } cases[] = {
        {"a first that names no character: the old targets stay", {3000, kBo}, false},
        {"a later one that names no character: a null entry", {kBo, 3000}, true},
        {"none at all: the old targets stay", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The target list and the focus hold weak pointers, so this local has to outlive the
        // checks; otherwise lock() would give null even where the handler left the old target in
        // place.
        const auto old = std::make_shared<Char>();
        ari->attackChars = {old};
        ari->charFocus = old;
        // At 100 Ari stands between monster 0 at 60 and Bo at 248. The direction therefore tells
        // which target he faced last: -1 for the monster, 1 for Bo.
        ari->x = 100;
        MessageBuilder b(Cmd::In::CHAR_CASTS);
        b.i32(kAri).byte(1).byte(1).byte(0);
        for (int id : c.ids) b.i32(id);
        receive(b.message());
        EXPECT_EQ(ari->mobFocus, Mob::findMobById(0));
        if (!c.taken) {
            EXPECT_EQ(charTargets(*ari), std::vector<std::shared_ptr<Char>>{old});
            EXPECT_EQ(ari->charFocus.lock(), old);
            EXPECT_EQ(ari->dir, -1);  // at 100 facing monster 0 at 60
        } else {
            ASSERT_EQ(ari->attackChars.size(), 2u);
            EXPECT_EQ(ari->attackChars[0].lock(), bo);
            EXPECT_EQ(ari->attackChars[1].lock(), nullptr);
            EXPECT_EQ(ari->charFocus.lock(), bo);
            EXPECT_EQ(ari->dir, 1);
        }
    }
    EXPECT_TRUE(guardLines().empty());
}

// The handler works in the order paint, monster list, focus, characters. A missing first monster
// ends it at the focus, so the paint and the list have changed while the focus, the direction and
// the character targets have not.
TEST_F(OtherCharsTest, ACastWhoseFirstMonsterIsMissingDropsTheRest) {
    const auto old = std::make_shared<Char>();
    ari->attackChars = {old};
    ari->charFocus = old;
    ari->mobFocus = Mob::findMobById(1);
    ari->dir = 1;
    // Row 0, well above the ground that begins at y 96, so the paint has to come out in its air
    // variant.
    ari->y = 20;  // in the air
    receive(MessageBuilder(Cmd::In::CHAR_CASTS).i32(kAri).byte(5).byte(2).byte(99).byte(0).i32(kBo).message());
    ASSERT_EQ(ari->attackMobs.size(), 2u);
    EXPECT_EQ(ari->attackMobs[0], nullptr);
    EXPECT_EQ(ari->attackMobs[1], Mob::findMobById(0));
    EXPECT_EQ(ari->mobFocus, Mob::findMobById(1));
    // Still facing right. Turning to monster 0 at 60 from 200 would have given -1.
    EXPECT_EQ(ari->dir, 1);
    EXPECT_EQ(charTargets(*ari), std::vector<std::shared_ptr<Char>>{old});
    EXPECT_EQ(ari->charFocus.lock(), old);
    ASSERT_NE(ari->skillPaint, nullptr);
    EXPECT_EQ(ari->skillPaintVariant, 1);  // the paint came first: in the air
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command 4:"), std::string::npos) << guardLines()[0];

    // No monster at all: the same.
    receive(MessageBuilder(Cmd::In::CHAR_CASTS).i32(kAri).byte(5).byte(0).i32(kBo).message());
    // The list is replaced by an empty one before the handler fails on the absent first monster,
    // which adds the second logged line.
    EXPECT_TRUE(ari->attackMobs.empty());
    EXPECT_EQ(ari->charFocus.lock(), old);
    EXPECT_EQ(guardLines().size(), 2u);
}

TEST_F(OtherCharsTest, ACastOfAnUnknownCharacterChangesNothing) {
    const std::string before = WorldFixture::snapshot();
    receive(MessageBuilder(Cmd::In::CHAR_CASTS).i32(3000).byte(5).byte(1).byte(0).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

// 25: byte n, then n x (int id, short x, short y, int hp).
TEST_F(OtherCharsTest, PositionsPlaceTheKnownCharactersAtOnce) {
    // With a count of 0 the entry that follows is ignored, so Ari keeps his position and hp.
    receive(MessageBuilder(Cmd::In::CHAR_POSITIONS).byte(0).i32(kAri).i16(1).i16(2).i32(3).message());
    EXPECT_EQ(ari->x, 200);
    EXPECT_EQ(ari->hp, 300);

    ari->lastUpdateTime = 0;
    // The unknown 3000 comes first, and its point and hp, eight bytes, must still be consumed.
    // Otherwise Ari's entry would be read from the wrong offset.
    receive(MessageBuilder(Cmd::In::CHAR_POSITIONS).byte(2).i32(3000).i16(1).i16(2).i32(3)
                .i32(kAri).i16(150).i16(48).i32(120).message());
    EXPECT_EQ(ari->x, 150);
    EXPECT_EQ(ari->y, 48);
    EXPECT_EQ(ari->hp, 120);
    // Unlike a move, a position is applied directly and queues no walk.
    EXPECT_TRUE(ari->vMovePoints.empty());
    EXPECT_EQ(ari->lastUpdateTime, mSystem::currentTimeMs());
    EXPECT_EQ(bo->x, 248);
    EXPECT_TRUE(guardLines().empty());
}

// 27: unsigned byte monster, int character.
TEST_F(OtherCharsTest, ATeleportOntoAMonsterMovesTheOwnCharacterThereAfterTheDelay) {
    receive(MessageBuilder(Cmd::In::CHAR_TELEPORTS_TO_MOB).byte(1).i32(WorldFixture::kOwnId).message());
    ASSERT_TRUE(me->teleport.has_value());
    // The three values are a counter starting at 0 and the target point, which is monster 1's
    // position.
    EXPECT_EQ(*me->teleport, (std::array<short, 3>{0, 100, 120}));
    // Ten updates only advance the counter, so x is still 120. The eleventh performs the jump and
    // empties the teleport.
    for (int i = 0; i < 10; ++i) me->update();
    EXPECT_EQ(me->x, 120);
    me->update();
    EXPECT_EQ(me->x, 100);
    EXPECT_EQ(me->y, 120);
    EXPECT_FALSE(me->teleport.has_value());

    receive(MessageBuilder(Cmd::In::CHAR_TELEPORTS_TO_MOB).byte(2).i32(kBo).message());
    ASSERT_TRUE(bo->teleport.has_value());
    EXPECT_EQ(*bo->teleport, (std::array<short, 3>{0, 140, 120}));
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OtherCharsTest, ATeleportNamingNoMonsterOrNoCharacterChangesNothing) {
    // One message has a monster that does not exist and a known character, the other the reverse.
    // Both must resolve before a teleport is stored, and neither failure is logged.
    receive(MessageBuilder(Cmd::In::CHAR_TELEPORTS_TO_MOB).byte(200).i32(kBo).message());
    receive(MessageBuilder(Cmd::In::CHAR_TELEPORTS_TO_MOB).byte(0).i32(3000).message());
    EXPECT_FALSE(bo->teleport.has_value());
    EXPECT_FALSE(me->teleport.has_value());
    EXPECT_TRUE(guardLines().empty());
}

}  // namespace
