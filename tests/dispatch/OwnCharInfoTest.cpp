// The -30 envelope and the own character's information, -30/-127 and its refresh -30/115.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "actors/Skills.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/GameDataBuilder.h"
#include "support/MessageBuilder.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

// Item templates of the tests: a weapon, an armour, trousers (equipment, with an upgrade byte)
// and a potion (type 16: none); a second-set weapon of type -15; a mana potion (type 17) and the
// card ticket (template 340), without upgrade bytes either.
constexpr short kWeapon = 10, kArmour = 11, kTrousers = 12, kPotion = 13, kSecondWeapon = 14, kManaPotion = 15,
                kTicket = 340;

bool hasUpgradeByte(int id) { return id != kPotion && id != kManaPotion && id != kTicket; }

// The fields of -30/-127 that the tests vary; the rest are fixed.
struct OwnInfo {
    std::string clan;
    int role = 2;
    int gender = 0;
    std::vector<int> skillIds{1, 2};
    std::optional<int> skillCount;  // none: the number of skillIds
    std::vector<std::vector<int>> bag{{kPotion, 1, 0, 7}, {-1}};  // id, locked, flag, quantity (+ upgrade)
    std::vector<std::vector<int>> body{{kWeapon, 3, 1}};         // id, upgrade, extra level
    bool mainFlag = false, untouchable = false;
    std::vector<int> costumeParts{-1, -1, -1, -1};
    std::vector<std::vector<int>> body2;
    bool infoShort = true;
};

MessageBuilder ownInfo(const OwnInfo& o, int sub = -127) {
    MessageBuilder b(Cmd::CHAR_SUB, sub);
    b.i32(4242).utf(o.clan);
    if (!o.clan.empty()) b.byte(o.role);
    b.byte(3).byte(o.gender).i16(23).byte(5).utf("Hana").byte(1).byte(2);
    b.i32(1000).i32(900).i32(500).i32(450).i64(1500).i64(77);
    b.i16(5).i16(3).byte(1).i16(4).i16(10).i16(11).i32(12).i32(13).i16(6);
    b.byte(o.skillCount.value_or(static_cast<int>(o.skillIds.size())));
    for (int id : o.skillIds) b.i16(id);
    b.i32(5000).i32(100).i32(10);
    b.byte(static_cast<int>(o.bag.size()));
    for (const auto& e : o.bag) {
        b.i16(e[0]);
        if (e[0] == -1) continue;
        b.boolean(e[1] != 0);
        if (hasUpgradeByte(e[0])) b.byte(e.size() > 4 ? e[4] : 0);
        b.boolean(e[2] != 0).i16(e[3]);
    }
    const auto bodySet = [&b](const std::vector<std::vector<int>>& set) {
        for (const auto& e : set) b.i16(e[0]).byte(e[1]).byte(e[2]);
        for (size_t i = set.size(); i < 16; ++i) b.i16(-1);
    };
    bodySet(o.body);
    b.boolean(o.mainFlag).boolean(o.untouchable);
    for (int v : o.costumeParts) b.i16(v);
    for (int i = 0; i < 10; ++i) b.i16(100 + i);
    bodySet(o.body2);
    if (o.infoShort) b.i16(321);
    return b;
}

class OwnCharInfoTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        // Skill i belongs to template 4 - i (so the list sorts in reverse); all of attack type.
        for (int i = 1; i <= 3; ++i) {
            auto t = std::make_shared<SkillTemplate>();
            t->id = static_cast<sbyte>(4 - i);
            t->type = SkillTemplate::TYPE_ATTACK;
            t->maxPoint = 3;
            auto s = std::make_shared<Skill>();
            s->template_ = t;
            s->skillId = static_cast<short>(i);
            s->point = i == 3 ? 0 : 1;  // skill 3 is not learnt far enough to fight with
            templates.push_back(t);
            Skills::add(s);
        }
        const auto part = [](short id, sbyte type, short partId) {
            ItemTemplates::add(std::make_shared<ItemTemplate>(id, type, 0, "I", "", 0, 0, partId, false));
        };
        part(kWeapon, 1, 71);
        part(kArmour, 2, 72);
        part(kTrousers, 6, 73);
        part(kPotion, 16, 0);
        part(kSecondWeapon, -15, 74);
        part(kManaPotion, 17, 0);
        part(kTicket, 26, 0);
    }
    void TearDown() override {
        Skills::table.clear();
        DispatchFixture::TearDown();
    }
    // The keys of the stored-record requests sent (-30/-65), in order.
    std::vector<std::string> recordRequests() const {
        std::vector<std::string> out;
        for (const auto& m : capture->sent) {
            const auto d = m->getData();
            if (m->command != Cmd::CHAR_SUB || d.empty() || d[0] != static_cast<sbyte>(Cmd::CharSub::LOAD_RECORD)) continue;
            myReader r(d);
            r.readByte();
            out.push_back(r.readUTF());
        }
        return out;
    }
    static std::vector<short> skillIds(const MyVector<std::shared_ptr<Skill>>& v) {
        std::vector<short> out;
        for (const auto& s : v) out.push_back(s ? s->skillId : short(-1));
        return out;
    }
    const std::vector<std::string> kThree{"KSkill", "OSkill", "CSkill"};
    std::vector<std::shared_ptr<SkillTemplate>> templates;
};

TEST_F(OwnCharInfoTest, AClanRoleByteFollowsOnlyAClanName) {
    struct Case {
        std::string clan;
        int role;
    };
    for (const Case& c : {Case{"", 0}, Case{"Dragons", 3}}) {
        SCOPED_TRACE(c.clan);
        Char::myChar()->clanRole = 0;
        OwnInfo o;
        o.clan = c.clan;
        o.role = 3;
        receive(ownInfo(o).message());
        const auto me = Char::myChar();
        EXPECT_EQ(me->charId, 4242);
        EXPECT_EQ(me->clanName, c.clan);
        EXPECT_EQ(me->clanRole, c.role);
        EXPECT_EQ(me->taskId, 3);
        EXPECT_EQ(me->name, "Hana");
        EXPECT_EQ((std::vector<int>{me->pkPoint, me->typePk, me->maxHp, me->hp, me->maxMp, me->mp}),
                  (std::vector<int>{1, 2, 1000, 900, 500, 450}));
        EXPECT_EQ(me->expExtra, 77);
        EXPECT_EQ(me->nClass, GameScr::classes.get(1));
        EXPECT_EQ(me->potentials, (std::array<int, 4>{10, 11, 12, 13}));
        EXPECT_EQ((std::vector<int>{me->xu, me->yen, me->luong}), (std::vector<int>{5000, 100, 10}));
        EXPECT_EQ(me->infoShort, 321);
        EXPECT_EQ(me->status, Char::STATUS_FALL);
        EXPECT_EQ(me->costumeEff9, 109);
        EXPECT_EQ(GameScr::viewedChar, me);
        EXPECT_TRUE(guardLines().empty());
    }
}

TEST_F(OwnCharInfoTest, SkillsFillTheListsSortedAndOnlyFightReadyOnesFight) {
    OwnInfo o;
    o.skillIds = {1, 3, 2};
    receive(ownInfo(o).message());
    const auto me = Char::myChar();
    EXPECT_EQ(skillIds(me->vSkill), (std::vector<short>{3, 2, 1}));  // by template id
    EXPECT_EQ(skillIds(me->vSkillFight), (std::vector<short>{1, 2}));
    EXPECT_EQ(me->mySkill, Skills::get(1));
}

TEST_F(OwnCharInfoTest, AnEmptyKeyRecordAfterAnUnsortedLoadGivesTheFirstThreeSkillsAndSavesThem) {
    OwnInfo o;
    o.skillIds = {2, 1, 3};  // templates 2, 3, 1
    receive(ownInfo(o).message());
    capture->sent.clear();
    receive(MessageBuilder(Cmd::CHAR_SUB, Cmd::CharSub::LOAD_RECORD).utf("KSkill").i32(0).message());
    const MyVector<std::shared_ptr<Skill>> keys(
        std::vector<std::shared_ptr<Skill>>(GameScr::keySkills.begin(), GameScr::keySkills.end()));
    EXPECT_EQ(skillIds(keys), (std::vector<short>{3, 2, 1}));
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(hex(capture->sent[0]->getData()), "BD 00 06 4B 53 6B 69 6C 6C 00 00 00 03 01 02 03 01");
    EXPECT_TRUE(guardLines().empty());
    GameScr::keySkills = {};
    GameScr::skillSlots = {};
}

TEST_F(OwnCharInfoTest, NoSkillsEmptyTheListsAndKeepTheCurrentSkill) {
    for (int count : {0, -1, -128}) {
        SCOPED_TRACE(count);
        const auto me = Char::myChar();
        me->vSkill.add(Skills::get(1));
        me->vSkillFight.add(Skills::get(1));
        me->mySkill = Skills::get(3);
        OwnInfo o;
        o.skillIds = {};
        o.skillCount = count;
        receive(ownInfo(o).message());
        EXPECT_TRUE(me->vSkill.empty());
        EXPECT_TRUE(me->vSkillFight.empty());
        EXPECT_EQ(me->mySkill, Skills::get(3));
        EXPECT_EQ(me->xu, 5000);  // no skill id was read
    }
}

// An id the skill table lacks joins no list, does not become the current skill, and the rest of
// the message is read.
TEST_F(OwnCharInfoTest, AnUnknownSkillIdIsSkipped) {
    OwnInfo o;
    o.skillIds = {99, 2};
    receive(ownInfo(o).message());
    const auto me = Char::myChar();
    EXPECT_EQ(skillIds(me->vSkill), std::vector<short>{2});
    EXPECT_EQ(me->mySkill, Skills::get(2));
    EXPECT_EQ(me->xu, 5000);
    EXPECT_EQ(me->arrItemBag.size(), 2u);
    EXPECT_EQ(me->infoShort, 321);
}

TEST_F(OwnCharInfoTest, BagEntriesAreReadByKind) {
    OwnInfo o;
    // An empty slot is one short; the weapon has an upgrade byte, the potion none.
    o.bag = {{-1}, {kWeapon, 1, 1, 1, 4}, {-1}, {kPotion, 0, 0, 65535}};
    receive(ownInfo(o).message());
    const auto& bag = Char::myChar()->arrItemBag;
    ASSERT_EQ(bag.size(), 4u);
    EXPECT_EQ(bag[0], nullptr);
    EXPECT_EQ(bag[2], nullptr);
    ASSERT_TRUE(bag[1] && bag[3]);
    EXPECT_EQ((std::vector<int>{bag[1]->template_->id, bag[1]->listKind, bag[1]->listIndex, bag[1]->locked,
                                bag[1]->upgrade, bag[1]->expires, bag[1]->quantity}),
              (std::vector<int>{kWeapon, 3, 1, 1, 4, 1, 1}));
    EXPECT_EQ((std::vector<int>{bag[3]->listIndex, bag[3]->locked, bag[3]->upgrade, bag[3]->quantity}),
              (std::vector<int>{3, 0, 0, 65535}));
    EXPECT_EQ(Char::myChar()->infoShort, 321);
}

TEST_F(OwnCharInfoTest, WornItemsAndCostumePartsChooseTheLook) {
    struct Case {
        int gender;
        std::vector<int> parts;
        std::vector<int> look;  // head, weapon, body, leg
    };
    const std::vector<Case> cases = {
        // -1 leaves what the worn weapon and the gender's defaults give.
        {0, {-1, -1, -1, -1}, {23, 71, 10, 9}},
        {1, {-1, -1, -1, -1}, {23, 71, 1, 0}},
        {1, {40, -1, 0, 42}, {40, 71, 0, 42}},
    };
    for (const Case& c : cases) {
        OwnInfo o;
        o.gender = c.gender;
        o.costumeParts = c.parts;
        receive(ownInfo(o).message());
        const auto me = Char::myChar();
        EXPECT_EQ((std::vector<int>{me->head, me->weapon, me->body, me->leg}), c.look);
        ASSERT_EQ(me->arrItemBody.size(), 32u);
        ASSERT_TRUE(me->arrItemBody[1]);
        EXPECT_EQ((std::vector<int>{me->arrItemBody[1]->listKind, me->arrItemBody[1]->locked,
                                    me->arrItemBody[1]->upgrade, me->arrItemBody[1]->extraLevel}),
                  (std::vector<int>{5, 1, 3, 1}));
    }
}

TEST_F(OwnCharInfoTest, TheSecondBodySetSitsSixteenFurther) {
    OwnInfo o;
    o.body = {{kArmour, 0, 0}, {kTrousers, 0, 0}};
    o.body2 = {{kWeapon, 5, 0}, {kSecondWeapon, 1, 0}};
    receive(ownInfo(o).message());
    const auto me = Char::myChar();
    ASSERT_TRUE(me->arrItemBody[17] && me->arrItemBody[1]);
    EXPECT_EQ(me->arrItemBody[17]->template_->id, kWeapon);
    EXPECT_EQ(me->arrItemBody[17]->upgrade, 5);
    EXPECT_EQ(me->arrItemBody[1]->template_->id, kSecondWeapon);  // type -15 + 16
    // The armour and trousers of the first set, the weapon part of the type -15 item.
    EXPECT_EQ((std::vector<int>{me->weapon, me->body, me->leg}), (std::vector<int>{74, 72, 73}));
}

// A worn item at a slot outside the body ends its set only.
TEST_F(OwnCharInfoTest, AFailedBodySetEndsThatSetOnly) {
    ItemTemplates::add(std::make_shared<ItemTemplate>(short(15), sbyte(40)));
    OwnInfo o;
    o.body = {{15, 0, 0}, {kArmour, 0, 0}};
    receive(ownInfo(o).message());
    const auto me = Char::myChar();
    EXPECT_EQ(me->arrItemBody[2], nullptr);
    EXPECT_EQ(me->body, 10);
    // The flags are read where the failed set left off: the armour's id, 0x00 0x0B.
    EXPECT_FALSE(me->infoFlag1);
    EXPECT_TRUE(me->isUntouchable);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnCharInfoTest, AMissingInfoShortGivesMinusOneAndTheRecordsAreStillAskedFor) {
    OwnInfo o;
    o.infoShort = false;
    receive(ownInfo(o).message());
    EXPECT_EQ(Char::myChar()->infoShort, -1);
    EXPECT_EQ(recordRequests(), kThree);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnCharInfoTest, EitherFlagAsksForTheRecordsTwice) {
    struct Case {
        bool main, untouchable;
        size_t requests;
    };
    for (int sub : {-127, 115})
        for (const Case& c : {Case{false, false, 3}, Case{true, false, 6}, Case{false, true, 6}, Case{true, true, 6}}) {
            SCOPED_TRACE(std::to_string(sub) + " " + std::to_string(c.main) + std::to_string(c.untouchable));
            capture->sent.clear();
            OwnInfo o;
            o.mainFlag = c.main;
            o.untouchable = c.untouchable;
            receive(ownInfo(o, sub).message());
            const auto sent = recordRequests();
            ASSERT_EQ(sent.size(), c.requests);
            EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()), kThree);
            EXPECT_EQ(Char::myChar()->infoFlag1, c.main);
            EXPECT_EQ(Char::myChar()->isUntouchable, c.untouchable);
        }
}

TEST_F(OwnCharInfoTest, TheClanRequestSettingIsTheOwnNamesRecord) {
    receive(ownInfo({}).message());
    EXPECT_FALSE(GameScr::blockClanRequests);  // no record reads -1
    RMS::saveInt("Hanavci", 1);
    receive(ownInfo({}).message());
    EXPECT_TRUE(GameScr::blockClanRequests);  // set: requests are accepted
    RMS::saveInt("Hanavci", 0);
    receive(ownInfo({}).message());
    EXPECT_FALSE(GameScr::blockClanRequests);
}

// -127 empties the map's characters and ground items and reads the stored skill data again; 115
// leaves both alone, and asks for the records before its second body set.
TEST_F(OwnCharInfoTest, TheRefreshLeavesTheMapAndTheStoredSkillsAlone) {
    GameDataBuilder data;
    data.classes = 4;
    RMS::saveData("skill", data.skillTemplates());
    receive(ownInfo({}, 115).message());
    EXPECT_EQ(GameScr::charsInMap.size(), 2);
    EXPECT_EQ(GameScr::itemsOnGround.size(), 2);
    EXPECT_EQ(GameScr::classes.size(), 3);
    EXPECT_EQ(recordRequests(), kThree);

    // A refresh that ends in its second body set has asked for the records all the same.
    capture->sent.clear();
    OwnInfo cut;
    cut.body2 = {{kWeapon, 1, 0}};
    const auto b = ownInfo(cut, 115);
    receive(b.cutTo(b.payload().size() - 15 * 2 - 2));  // the set's last 15 entries and the info short
    EXPECT_EQ(recordRequests(), kThree);
    EXPECT_EQ(Char::myChar()->infoShort, -1);

    receive(ownInfo({}).message());
    EXPECT_TRUE(GameScr::charsInMap.empty());
    EXPECT_TRUE(GameScr::itemsOnGround.empty());
    EXPECT_EQ(GameScr::classes.size(), 5);  // the stored skill data: class 0 and four more
}

// Every sub-command byte but -127 and 115 leaves the model as it was, for now: the other codes of
// the table have no handler yet, and codes outside it none at all.
TEST_F(OwnCharInfoTest, EverySubCommandWithoutHandlerChangesNothing) {
    const std::string before = WorldFixture::snapshot();
    for (int sub = -128; sub <= 127; ++sub) {
        if (sub == -127 || sub == 115) continue;
        if (sub >= Controller::kFirstCharSub && sub <= Controller::kLastCharSub &&
            Controller::charSubHandlers()[static_cast<size_t>(sub - Controller::kFirstCharSub)])
            continue;  // a handler of its own
        SCOPED_TRACE(sub);
        receive(ownInfo({}, sub).message());
        ASSERT_EQ(WorldFixture::snapshot(), before);
    }
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_TRUE(guardLines().empty());
    receive(Cmd::CHAR_SUB, {});  // no sub-command byte: reads as 0
    EXPECT_EQ(WorldFixture::snapshot(), before);
}

// A message that ends early keeps what was read and is dropped with a line naming its command.
TEST_F(OwnCharInfoTest, AShortMessageIsDroppedWithItsCommand) {
    const auto b = ownInfo({});
    receive(b.cutTo(8));  // the id and part of the clan name's length
    EXPECT_EQ(Char::myChar()->charId, 4242);
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command -30/-127"), std::string::npos) << guardLines()[0];
}

// ---------------------------------------------------------------- the potion and card counters

// The HP, MP and card-ticket counters.
std::vector<int> counters() {
    return {GameScr::hpPotionCount, GameScr::mpPotionCount, GameScr::getInstance()->flipsLeft};
}

TEST_F(OwnCharInfoTest, EveryWholeBagSetsTheCountersAndTheSmallCommandsMoveThemFromThere) {
    // Left by an earlier character or map.
    GameScr::hpPotionCount = 40;
    GameScr::mpPotionCount = 9;
    GameScr::getInstance()->flipsLeft = 3;
    OwnInfo o;
    o.bag = {{kPotion, 0, 0, 5}, {kManaPotion, 0, 0, 2}, {-1}, {kTicket, 0, 0, 1}, {kManaPotion, 1, 0, 4}, {kWeapon, 0, 0, 1}};
    receive(ownInfo(o).message());
    EXPECT_EQ(counters(), (std::vector<int>{5, 6, 1}));

    receive(Cmd::In::BAG_STACK_GROWN, {0, 0, 3});  // three picked up onto the stack
    EXPECT_EQ(counters(), (std::vector<int>{8, 6, 1}));
    receive(Cmd::In::BAG_STACK_USED, {0, 0, 1});  // one used
    EXPECT_EQ(counters(), (std::vector<int>{7, 6, 1}));
    EXPECT_EQ(Char::myChar()->arrItemBag[0]->quantity, 7);

    // Back on the map, and after a reconnection: the new bag's counts, never added to the old.
    o.bag = {{-1}, {kPotion, 0, 0, 6}, {kTicket, 0, 0, 2}};
    receive(ownInfo(o, 115).message());
    EXPECT_EQ(counters(), (std::vector<int>{6, 0, 2}));
    o.bag = {{kPotion, 0, 0, 9}};
    receive(ownInfo(o).message());
    EXPECT_EQ(counters(), (std::vector<int>{9, 0, 0}));
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnCharInfoTest, ABagCutShortCountsWhatOfItArrived) {
    GameScr::hpPotionCount = 40;
    OwnInfo o;
    o.bag = {{kPotion, 0, 0, 5}, {kPotion, 0, 0, 4}};
    o.body = {};
    // Cut before the second entry's quantity: after the bag come 96 bytes (two body sets of
    // empty entries, two flags, four parts, ten effects, the info short).
    const auto whole = ownInfo(o);
    receive(whole.cutTo(whole.payload().size() - 96 - 2));
    EXPECT_EQ(counters(), (std::vector<int>{5, 0, 0}));
}

}  // namespace
