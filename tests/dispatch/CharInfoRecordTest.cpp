// The appearance record of a character, read by Controller::readCharInfo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Party.h"
#include "actors/ServerEffect.h"
#include "gamescreen/GameScr.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "world/Effect.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/EffectTemplate.h"

namespace {

// The fields a test may vary in one appearance record; record() fixes the others. The defaults
// describe a valid record of a visible, living character without clan, pet or effects. In the
// parts, the pet and the overrides, -1 means none.
struct Record {
    std::string clan;
    int gender = 1;
    int classIndex = 1;
    int hp = 300;
    std::vector<int> parts{-1, -1, -1};  // weapon, body, leg
    int pet = -1;
    std::vector<std::vector<int>> effects;  // template id, start, length, parameter
    bool invisible = false, untouchable = false;
    // In the order head, weapon, body, leg, so unlike parts it starts with the head.
    std::vector<int> overrides{-1, -1, -1, -1};
    int costumes = 10;  // how many of the ten costume shorts are there
    bool infoShort = true;
};

// Writes the fields in the order in which readCharInfo takes them. The fixed values, such as head
// 30, maximum hp 500, level 200 and position 150, 96, are the ones the tests expect to find in the
// character.
MessageBuilder record(const Record& o) {
    MessageBuilder b(3);
    b.utf(o.clan);
    // The role follows only a non-empty clan name; otherwise the next byte is already the
    // invisible flag.
    if (!o.clan.empty()) b.byte(4);
    b.boolean(o.invisible).byte(1).byte(o.classIndex).byte(o.gender).i16(30).utf("Ari");
    b.i32(o.hp).i32(500).byte(200);
    for (int p : o.parts) b.i16(p);
    b.byte(o.pet).i16(150).i16(96).i16(7).i16(8);
    b.byte(static_cast<int>(o.effects.size()));
    for (const auto& e : o.effects) b.byte(e[0]).i32(e[1]).i32(e[2]).i16(e[3]);
    b.boolean(true).boolean(o.untouchable);
    for (int v : o.overrides) b.i16(v);
    // Each costume short is 50 plus its index, so a value found in the wrong field shows where it
    // came from.
    for (int i = 0; i < o.costumes; ++i) b.i16(50 + i);
    if (o.infoShort) b.i16(9);
    return b;
}

class CharInfoRecordTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        // Effect templates 0..2 of types 0, 11 and 12, in place of the fixture world's.
        Effect::templates.clear();
        for (int i = 0; i < 3; ++i) {
            auto t = std::make_shared<EffectTemplate>();
            t->id = static_cast<sbyte>(i);
            // The type differs from the id: templates 0, 1 and 2 get types 0, 11 and 12. The
            // records name effects by template id.
            t->type = static_cast<sbyte>(i == 0 ? 0 : 10 + i);
            Effect::templates.push_back(t);
        }
        // The table must reach past 141, the highest effect id these tests expect. The entries are
        // alike and are told apart by their index alone.
        for (int i = 0; i < 150; ++i) GameScr::effectTable.add(std::make_shared<EffectCharPaint>());
        c = std::make_shared<Char>();
        c->charId = 2005;
        // This position differs from the record's 150, 96, so a test can tell whether something
        // was placed before or after the move.
        c->x = 40;
        c->y = 60;
    }
    void TearDown() override {
        Effect::templates.clear();
        GameScr::effectTable.clear();
        Effect2::effectList.clear();
        DispatchFixture::TearDown();
    }
    // Reads into whatever c points to at the moment of the call, so a test can aim the next record
    // at another character by assigning c.
    bool read(const std::shared_ptr<Message>& m) { return Controller::readCharInfo(c, *m); }
    // The server effects started, as "id@character" or "id@x,y".
    static std::vector<std::string> effectsStarted() {
        std::vector<std::string> out;
        for (const auto& e : Effect2::effectList) {
            const auto* s = dynamic_cast<ServerEffect*>(e.get());
            if (!s) continue;
            // The id is recovered by looking up the effect's paint in the table, since the set-up
            // gives the entries no number of their own.
            const int id = static_cast<int>(GameScr::effectTable.indexOf(s->eff));
            out.push_back(std::to_string(id) + (s->c ? "@char" : "@" + std::to_string(s->x) + "," + std::to_string(s->y)));
        }
        return out;
    }
    std::shared_ptr<Char> c;
};

TEST_F(CharInfoRecordTest, AnEmptyClanNameIsFollowedByTheInvisibleFlag) {
    Record o;
    o.invisible = true;
    ASSERT_TRUE(read(record(o).message()));
    EXPECT_EQ(c->clanName, "");
    EXPECT_TRUE(c->isInvisible);
    EXPECT_EQ(c->typePk, 1);
    EXPECT_EQ(c->name, "Ari");
    EXPECT_EQ((std::vector<int>{c->hp, c->maxHp, c->level, c->x, c->y, c->serverX, c->serverY, c->hpRegen, c->mpRegen}),
              (std::vector<int>{300, 500, 200, 150, 96, 150, 96, 7, 8}));
    EXPECT_TRUE(c->infoFlag1);
    EXPECT_TRUE(effectsStarted().empty());  // invisible: no appearance flash

    // The second record goes to the same character, so it also shows that a visible one clears the
    // flag left by the first.
    o.clan = "Dragons";
    o.invisible = false;
    ASSERT_TRUE(read(record(o).message()));
    EXPECT_EQ(c->clanName, "Dragons");
    EXPECT_EQ(c->clanRole, 4);
    EXPECT_FALSE(c->isInvisible);
    EXPECT_EQ(effectsStarted(), std::vector<std::string>{"60@char"});
}

TEST_F(CharInfoRecordTest, MissingPartsAreTheGendersAndNegativeOverridesLeaveThem) {
    struct Case {
        int gender;
        std::vector<int> parts, overrides, look;  // look: head, weapon, body, leg
    };
    // With -1 the parts depend on the gender: 15, 10, 9 for 0 and 15, 1, 0 for 1. In the last row
    // the overrides replace head, weapon and leg, while the -1 keeps body 10. An override of 0 is
    // a real part, not a missing one.
    const std::vector<Case> cases = {
        {0, {-1, -1, -1}, {-1, -1, -1, -1}, {30, 15, 10, 9}},
        {1, {-1, -1, -1}, {-1, -1, -1, -1}, {30, 15, 1, 0}},
        {1, {20, 21, 22}, {-1, -1, -1, -1}, {30, 20, 21, 22}},
        {0, {-1, -1, -1}, {5, 0, -1, 7}, {5, 0, 10, 7}},
    };
    for (const Case& k : cases) {
        Record o;
        o.gender = k.gender;
        o.parts = k.parts;
        o.overrides = k.overrides;
        ASSERT_TRUE(read(record(o).message()));
        EXPECT_EQ((std::vector<int>{c->head, c->weapon, c->body, c->leg}), k.look);
    }
}

TEST_F(CharInfoRecordTest, TheCostumeIdsAndTheInfoShortMayBeMissing) {
    Record o;
    o.costumes = 0;
    o.infoShort = false;
    // Left-over values from an earlier record: a missing costume id must become 0 and a missing
    // info short -1, not keep these.
    c->costumeEff3 = 44;
    c->infoShort = 12;
    ASSERT_TRUE(read(record(o).message()));
    EXPECT_EQ((std::vector<int>{c->costumeEff0, c->costumeEff3, c->costumeEff9}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(c->infoShort, -1);

    // infoShort is still false here. A short behind only four costume ids would be taken for the
    // fifth.
    o.costumes = 4;  // the first four; the rest stay 0
    ASSERT_TRUE(read(record(o).message()));
    EXPECT_EQ((std::vector<int>{c->costumeEff0, c->costumeEff3, c->costumeEff4}), (std::vector<int>{50, 53, 0}));

    o.costumes = 10;
    o.infoShort = true;
    ASSERT_TRUE(read(record(o).message()));
    EXPECT_EQ(c->costumeEff9, 59);
    EXPECT_EQ(c->infoShort, 9);
}

TEST_F(CharInfoRecordTest, TheOwnCharacterWithoutHitPointsIsDeadAndItsPanelsClose) {
    const auto me = Char::myChar();
    const auto gs = GameScr::getInstance();
    GameScr::charPanelOpen = true;
    Record o;
    o.hp = 0;
    c->charId = 7;  // another character: dead, the panels stay
    ASSERT_TRUE(read(record(o).message()));
    EXPECT_EQ(c->status, Char::STATUS_DEAD);
    EXPECT_TRUE(GameScr::charPanelOpen);
    // The same record now goes to the own character, and only this time does the panel close.
    c = me;
    ASSERT_TRUE(read(record(o).message()));
    EXPECT_EQ(me->status, Char::STATUS_DEAD);
    EXPECT_FALSE(GameScr::charPanelOpen);
}

TEST_F(CharInfoRecordTest, EffectsAreAddedAndThoseThatHideTheCharacterSuppressTheFlash) {
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        Effect2::effectList.clear();
        // Both rounds share one character, so its list is emptied to let the count of 2 speak for
        // this round alone.
        c->vEff.clear();
        Record o;
        // type is a template id here, so the second effect has type 11 or 12. The record's own
        // flag stays false, which means that isInvisible can come only from that effect.
        o.effects = {{0, 1000, 5000, 3}, {type, 1000, 9000, 0}};
        ASSERT_TRUE(read(record(o).message()));
        ASSERT_EQ(c->vEff.size(), 2);
        EXPECT_EQ(c->vEff.get(0)->timeStart, 1000);
        EXPECT_EQ(c->vEff.get(0)->param, 3);
        EXPECT_TRUE(c->isInvisible);
        EXPECT_TRUE(effectsStarted().empty());
    }
}

TEST_F(CharInfoRecordTest, AnUntouchableCharacterGetsItsMark) {
    Record o;
    o.untouchable = true;
    ASSERT_TRUE(read(record(o).message()));
    EXPECT_TRUE(c->isUntouchable);
    // The flash is tied to the character, while the mark stands at the position the record has
    // just given.
    EXPECT_EQ(effectsStarted(), (std::vector<std::string>{"60@char", "141@150,96"}));
}

TEST_F(CharInfoRecordTest, APetIsPlacedWhereTheCharacterWasBefore) {
    Record o;
    o.pet = 1;
    ASSERT_TRUE(read(record(o).message()));
    ASSERT_TRUE(c->mobMe);
    // The pet takes the old position 40, 60, raised by 40 to y = 20, so it is made before the
    // record's 150, 96 is applied.
    EXPECT_EQ((std::vector<int>{c->mobMe->mobId, c->mobMe->templateId, c->mobMe->x, c->mobMe->y, c->mobMe->status}),
              (std::vector<int>{-1, 1, 40, 20, Mob::STATUS_MOVE}));
    o.pet = -1;
    ASSERT_TRUE(read(record(o).message()));
    EXPECT_EQ(c->mobMe, nullptr);
}

TEST_F(CharInfoRecordTest, AClassIndexPastTheTableFailsWithTheFirstFieldsApplied) {
    Record o;
    o.clan = "Dragons";
    o.invisible = true;
    o.classIndex = 3;
    // The record says gender 1. Keeping 0, and the empty name, shows that nothing behind the class
    // index was applied, while clan, flag and type in front of it were.
    c->gender = 0;
    EXPECT_FALSE(read(record(o).message()));
    EXPECT_EQ(c->clanName, "Dragons");
    EXPECT_EQ(c->clanRole, 4);
    EXPECT_TRUE(c->isInvisible);
    EXPECT_EQ(c->typePk, 1);
    EXPECT_EQ(c->gender, 0);
    EXPECT_EQ(c->name, "");
}

TEST_F(CharInfoRecordTest, TheOwnClonesNpcIsHiddenAndThePartyEntryLinked) {
    // The NPC gets the name the record carries. A character whose id is the own one negated is the
    // own clone, and the NPC of the same name has to disappear for it.
    GameScr::npcs.get(0)->template_->name = "Ari";
    GameScr::npcs.get(0)->status = Char::STATUS_STAND;
    auto member = std::make_shared<Party>();
    member->charId = -WorldFixture::kOwnId;
    GameScr::partyMembers.add(member);
    c->charId = -WorldFixture::kOwnId;
    ASSERT_TRUE(read(record({}).message()));
    EXPECT_EQ(GameScr::npcs.get(0)->status, Char::STATUS_HIDDEN);
    EXPECT_EQ(member->c, c);
    // The party list is static and would keep this entry for later tests.
    GameScr::partyMembers.clear();
}

}  // namespace
