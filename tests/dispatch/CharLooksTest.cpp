/*
 * Sends the sub-commands that change a character's looks, hit points, mounts or pet and checks the
 * character they name. Two kinds of lookup are told apart: some codes find only other characters
 * and ignore the own id, while others accept the own id as well. Tests for ids that match nobody
 * compare a snapshot of the world before and after, and an empty guard log shows that no read
 * failed. The effect, item and option tables are filled at set-up, because the messages refer to
 * their entries by number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/CharPartInfo.h"
#include "actors/Mob.h"
#include "actors/ServerEffect.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/WorldFixture.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

using Sub = Cmd::CharSub;
constexpr int kOther = WorldFixture::kOtherIds[0];
constexpr int kOwn = WorldFixture::kOwnId;

class CharLooksTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        me = Char::myChar();
        other = GameScr::findCharById(kOther);
        // Ids 20 and 21, which the revive and clan tests expect, must exist in this table. Each
        // entry sits at the index equal to its id.
        GameScr::effectTable.clear();
        for (int i = 0; i < 30; ++i) {
            auto e = std::make_shared<EffectCharPaint>();
            e->id = i;
            GameScr::effectTable.add(e);
        }
        for (short id : {443, 485, 600}) ItemTemplates::add(std::make_shared<ItemTemplate>(id, 29));
        GameScr::itemOptionTemplates.clear();
        // Only options 0 to 2 exist, so the mount test has one option that is found and one that
        // is not.
        for (int i = 0; i < 3; ++i) GameScr::itemOptionTemplates.add(std::make_shared<ItemOptionTemplate>());
    }
    void TearDown() override {
        GameScr::effectTable.clear();
        GameScr::itemOptionTemplates.clear();
        // The frame cache is static; entries left in it could give a later test frames it never
        // put there.
        CharPartInfo::mountFrames.clear();
        DispatchFixture::TearDown();
    }
    // Starts a message with the sub-command code as its first payload byte; the test appends the
    // fields.
    static MessageBuilder sub(Sub s) { return MessageBuilder(Cmd::CHAR_SUB, s); }

    std::shared_ptr<Char> me, other;
};

// Every code that looks up another character, each with a payload it would apply.
std::vector<MessageBuilder> otherLookups(int id) {
    // The payloads behind the id are complete. If a lookup wrongly found a character, the values
    // would be applied and the snapshot would change.
    const auto s = [id](Sub code) { return MessageBuilder(Cmd::CHAR_SUB, code).i32(id); };
    return {
        s(Sub::CHAR_HP_LEVEL).i32(1).i32(2).byte(3),
        s(Sub::CHAR_INFO).utf("x"),
        s(Sub::CHAR_HP).i32(1).i32(2),
        s(Sub::CHAR_WEAPON).i32(1).i32(2).i16(3).i16(4).i16(-1),
        s(Sub::CHAR_BODY).i32(1).i32(2).i16(3).i16(4).i16(-1),
        s(Sub::CHAR_LEG).i32(1).i32(2).i16(3).i16(4).i16(-1),
        s(Sub::CHAR_REGEN).i32(1).i32(2).i16(3).i16(4),
        s(Sub::CHAR_HP_ONLY).i32(1),
        s(Sub::CHAR_REVIVE).i32(1).i32(2).i16(3).i16(4),
        s(Sub::CHAR_HEAD).i32(1).i32(2).i16(3).i16(4).i16(5),
        s(Sub::CHAR_HP_EXTRA).i32(1).i32(2).i16(3),
        s(Sub::CHAR_ACCESSORY).i32(1).i32(2).i16(3),
        s(Sub::CHAR_PET).i16(7).byte(1),
    };
}

TEST_F(CharLooksTest, OtherLookupsGivenTheOwnIdOrAnAbsentOneChangeNothing) {
    const std::string before = WorldFixture::snapshot();
    // The own id exists but belongs to the character these codes leave out; 4242 belongs to
    // nobody.
    for (int id : {kOwn, 4242}) {
        for (const auto& b : otherLookups(id)) {
            // The first payload byte is the sub-command, so a failure names the id and the code.
            SCOPED_TRACE(std::to_string(id) + " " + std::to_string(b.payload()[0]));
            receive(b.message());
            EXPECT_EQ(WorldFixture::snapshot(), before);
        }
    }
    EXPECT_TRUE(Effect2::effectList.empty());
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CharLooksTest, OwnOrOtherLookupsTakeTheOwnCharacterByItsId) {
    receive(sub(Sub::CHAR_PK_TYPE).i32(kOwn).byte(3).message());
    receive(sub(Sub::CHAR_HP_MAX).i32(kOwn).i32(70).i32(80).message());
    receive(sub(Sub::CLAN_INVITE_ACCEPT).i32(kOwn).utf("Wolves").byte(2).message());
    EXPECT_EQ(me->typePk, 3);
    EXPECT_EQ(me->hp, 70);
    EXPECT_EQ(me->maxHp, 80);
    EXPECT_EQ(me->clanName, "Wolves");
    EXPECT_EQ(me->clanRole, 2);
    // Only a clan acceptance for the own character starts effect 21; the same message for the
    // other character leaves effectPaint2 null.
    EXPECT_EQ(me->effectPaint2, GameScr::effectTable.get(21));

    receive(sub(Sub::CHAR_PK_TYPE).i32(kOther).byte(1).message());
    receive(sub(Sub::CHAR_HP_MAX).i32(kOther).i32(7).i32(8).message());
    receive(sub(Sub::CLAN_INVITE_ACCEPT).i32(kOther).utf("Owls").byte(0).message());
    EXPECT_EQ(other->typePk, 1);
    EXPECT_EQ(other->hp, 7);
    EXPECT_EQ(other->maxHp, 8);
    EXPECT_EQ(other->clanName, "Owls");
    EXPECT_EQ(other->effectPaint2, nullptr);  // the effect is the own character's only
    EXPECT_EQ(me->typePk, 3);

    // An id in neither place reads nothing more.
    const std::string before = WorldFixture::snapshot();
    receive(sub(Sub::CHAR_HP_MAX).i32(4242).i32(1).i32(2).message());
    // The mount record stops after one template id. Were it read, it would run out of bytes and
    // log a line, so the empty guard log shows that reading ended at the unknown id.
    receive(sub(Sub::CHAR_MOUNTS).i32(4242).i16(443).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CharLooksTest, HpLevelRegenerationAndTheSlot13Look) {
    // Exact bytes: id 2001, hp 300 -> 0x0102, max 0x0203, level 200 (unsigned).
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::CHAR_HP_LEVEL), 0, 0, 7, -47, 0, 0, 1, 2, 0, 0, 2, 3, -56});
    // The id bytes 0, 0, 7, -47 are 0x07D1, which is 7 * 256 + 209 = 2001. The last byte, -56,
    // gives level 200 when taken unsigned.
    EXPECT_EQ(other->hp, 0x0102);
    EXPECT_EQ(other->maxHp, 0x0203);
    EXPECT_EQ(other->level, 200);

    // Each message from here on carries new numbers, so a passing check cannot be due to the
    // message before it.
    receive(sub(Sub::CHAR_REGEN).i32(kOther).i32(5).i32(6).i16(7).i16(8).message());
    EXPECT_EQ((std::vector<int>{other->hp, other->maxHp, other->hpRegen, other->mpRegen}),
              (std::vector<int>{5, 6, 7, 8}));
    receive(sub(Sub::CHAR_HP_ONLY).i32(kOther).i32(4).message());
    EXPECT_EQ(other->hp, 4);
    receive(sub(Sub::CHAR_HP).i32(kOther).i32(9).i32(10).message());
    EXPECT_EQ(other->maxHp, 10);
    receive(sub(Sub::CHAR_HP_EXTRA).i32(kOther).i32(11).i32(12).i16(-1).message());
    EXPECT_EQ(other->maxHp, 12);
    receive(sub(Sub::CHAR_ACCESSORY).i32(kOther).i32(13).i32(14).i16(812).message());
    EXPECT_EQ(other->maxHp, 14);
    EXPECT_EQ(other->accessory2TemplateId, 812);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CharLooksTest, APartOfMinusOneGivesTheDefaultExceptTheHead) {
    // The defaults for body and leg depend on the gender; with 1 they are 1 and 0.
    other->gender = 1;
    struct Case {
        Sub code;
        // A pointer to member lets one loop preset and check a different field for each code.
        short Char::*part;
        short given, expected;
    };
    // For weapon, body and leg, -1 picks the default, while 40 and 33 are taken as given. For the
    // head, -1 is stored unchanged. The field is set to 99 first, so a message that did nothing
    // would fail.
    for (const Case& c : {Case{Sub::CHAR_WEAPON, &Char::weapon, -1, 15}, Case{Sub::CHAR_WEAPON, &Char::weapon, 40, 40},
                          Case{Sub::CHAR_BODY, &Char::body, -1, 1}, Case{Sub::CHAR_LEG, &Char::leg, -1, 0},
                          Case{Sub::CHAR_LEG, &Char::leg, 33, 33}, Case{Sub::CHAR_HEAD, &Char::head, -1, -1}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.code)) + " " + std::to_string(c.given));
        (*other).*c.part = 99;
        receive(sub(c.code).i32(kOther).i32(1).i32(2).i16(3).i16(4).i16(c.given).message());
        EXPECT_EQ((*other).*c.part, c.expected);
        EXPECT_EQ(other->mpRegen, 4);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CharLooksTest, AReviveStandsTheCharacterAtThePositionWithTheEffect) {
    other->status = Char::STATUS_DEAD;
    receive(sub(Sub::CHAR_REVIVE).i32(kOther).i32(50).i32(60).i16(333).i16(144).message());
    EXPECT_EQ(other->hp, 50);
    EXPECT_EQ(other->maxHp, 60);
    EXPECT_EQ(other->x, 333);
    EXPECT_EQ(other->y, 144);
    EXPECT_EQ(other->status, Char::STATUS_STAND);
    ASSERT_EQ(Effect2::effectList.size(), 1);
    const auto e = std::dynamic_pointer_cast<ServerEffect>(Effect2::effectList.get(0));
    ASSERT_NE(e, nullptr);
    // The effect is tied to the revived character rather than to a position, and it plays with a
    // loop count of 2.
    EXPECT_EQ(e->eff, GameScr::effectTable.get(20));
    EXPECT_EQ(e->c, other);
    EXPECT_EQ(e->loopCount, 2);
}

TEST_F(CharLooksTest, FiveEmptyMountEntriesLeaveNoMountAndNoRiding) {
    // A mount in slot 4 and all riding flags are set beforehand, so the test shows that the record
    // clears them and not merely that they were never set.
    other->arrItemMounts[4] = std::make_shared<Item>();
    other->isRidingA = other->isRidingB = other->isRidingC = other->isRidingAOff = true;
    auto b = sub(Sub::CHAR_MOUNTS).i32(kOther);
    // An empty entry is only the short -1, with no upgrade, expiry or options behind it.
    for (int i = 0; i < 5; ++i) b.i16(-1);
    receive(b.message());
    ASSERT_EQ(other->arrItemMounts.size(), 5u);
    for (const auto& it : other->arrItemMounts) EXPECT_EQ(it, nullptr);
    EXPECT_FALSE(other->isRidingA || other->isRidingB || other->isRidingC || other->isRidingAOff);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CharLooksTest, TheMountSlotPicksTheRidingKindAndKindCLoadsItsFrames) {
    // Frames are available for 600 and for 485. That 485 still leaves the character's frames empty
    // shows that loading depends on the riding kind, not on what the cache holds.
    CharPartInfo::mountFrames.put(CharPartInfo::key(600), CharPartInfo::MountFrames{{1, 2, 3}});
    CharPartInfo::mountFrames.put(CharPartInfo::key(485), CharPartInfo::MountFrames{{4, 5, 6}});
    struct Case {
        short templateId;
        bool a, b, c;
        bool framesLoaded;
    };
    // The template in slot 4 decides the kind: 485 gives A, 443 gives B and 600 gives C. The
    // saddle in slot 1 is also a 443, yet it does not set B in the other two rows.
    for (const Case& c : {Case{485, true, false, false, false}, Case{443, false, true, false, false},
                          Case{600, false, false, true, true}}) {
        SCOPED_TRACE(c.templateId);
        // All rows use the own character, so frames from an earlier row must not count for this
        // one.
        me->mountFrames.clear();
        // Slots 0..3 empty but slot 1, a saddle of template 443 with two options; slot 4 the mount.
        auto b = sub(Sub::CHAR_MOUNTS).i32(kOwn).i16(-1);
        // After the template come upgrade 3, the expiry time, level 2 and the option count 2. Each
        // option is an unsigned byte id and an int: 1 with 50, then 200 with -7.
        b.i16(443).byte(3).i64(1700000000000).byte(2).byte(2).byte(1).i32(50).byte(200).i32(-7);
        b.i16(-1).i16(-1);
        b.i16(c.templateId).byte(5).i64(0).byte(1).byte(0);
        receive(b.message());
        EXPECT_EQ(me->isRidingA, c.a);
        EXPECT_EQ(me->isRidingB, c.b);
        EXPECT_EQ(me->isRidingC, c.c);
        EXPECT_EQ(!me->mountFrames.empty(), c.framesLoaded);
        const auto& saddle = me->arrItemMounts[1];
        ASSERT_NE(saddle, nullptr);
        EXPECT_EQ(saddle->template_, ItemTemplates::get(443));
        EXPECT_EQ(saddle->listKind, 41);
        EXPECT_EQ(saddle->listIndex, 1);
        EXPECT_EQ(saddle->upgrade, 3);
        EXPECT_EQ(saddle->expiryTime, 1700000000000);
        EXPECT_EQ(saddle->extraLevel, 2);
        EXPECT_TRUE(saddle->locked);
        ASSERT_TRUE(saddle->options.has_value());
        ASSERT_EQ(saddle->options->size(), 2);
        EXPECT_EQ(saddle->options->get(0).template_, GameScr::itemOptionTemplates.get(1));
        EXPECT_EQ(saddle->options->get(0).param, 50);
        // Option 200 is not in the table: the option has none.
        EXPECT_EQ(saddle->options->get(1).template_, nullptr);
        EXPECT_EQ(saddle->options->get(1).param, -7);
        const auto& mount = me->arrItemMounts[4];
        ASSERT_NE(mount, nullptr);
        EXPECT_EQ(mount->listIndex, 4);
        // An option count of 0 gives an empty list rather than an absent one, so the pointer
        // access is valid.
        EXPECT_TRUE(mount->options->empty());
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(CharLooksTest, PetsAreMadeAboveTheFeetAndATemplateBelowOneDropsThem) {
    me->x = 120;
    me->y = 96;
    receive(sub(Sub::ME_PET).i16(12).byte(1).message());
    ASSERT_NE(me->mobMe, nullptr);
    EXPECT_EQ(me->mobMe->templateId, 12);
    EXPECT_EQ(me->mobMe->mobId, -1);
    EXPECT_EQ(me->mobMe->x, 120);
    // The pet hangs 40 above the feet: 96 - 40 = 56.
    EXPECT_EQ(me->mobMe->y, 56);
    EXPECT_TRUE(me->mobMe->isBoss);
    EXPECT_EQ(me->mobMe->status, Mob::STATUS_MOVE);

    receive(sub(Sub::CHAR_PET).i32(kOther).i16(13).byte(0).message());
    ASSERT_NE(other->mobMe, nullptr);
    EXPECT_EQ(other->mobMe->templateId, 13);
    EXPECT_FALSE(other->mobMe->isBoss);
    EXPECT_EQ(other->mobMe->x, other->x);

    // Template 0 for the own pet and -1 for the other's both count as no pet, and the pet made
    // above is dropped. The byte behind the template is still sent.
    receive(sub(Sub::ME_PET).i16(0).byte(1).message());
    EXPECT_EQ(me->mobMe, nullptr);
    receive(sub(Sub::CHAR_PET).i32(kOther).i16(-1).byte(0).message());
    EXPECT_EQ(other->mobMe, nullptr);
    EXPECT_TRUE(guardLines().empty());
}

}  // namespace
