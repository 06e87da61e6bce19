/*
 * Checks the character's state and rules without painting: creation and defaults, class and mount
 * queries, speed, focus, task lookup, skill sounds and costume values. Most cases are tables of
 * inputs and expected results run against fresh characters. The own character, the automation
 * settings, the map id and the sound hook are static, so tests that change them have to put them
 * back. Time comes from a manual clock and random sounds from a seeded source, which makes exact
 * comparisons possible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/NClass.h"
#include "actors/SkillPaint.h"
#include "actors/Npc.h"
#include "automation/Code.h"
#include "framework/Res.h"
#include "framework/Sound.h"
#include "net/Message.h"
#include "platform/Clock.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace {

// The clock is installed before each test because characters read it while being constructed. It
// is a member of the fixture, so TearDown has to take it out again before the fixture is
// destroyed, or the platform would keep a pointer to a dead object.
class CharTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setClock(&clock); }
    void TearDown() override {
        Char::clearMyChar();
        Code::fakeSpeedOn = false;
        Code::fakeSpeed = 0;
        Sound::playObserver = nullptr;
        Sound::muted = false;
        platform::setClock(nullptr);
    }

    static std::shared_ptr<Char> withClass(std::optional<int> classId) {
        auto c = std::make_shared<Char>();
        // Without a class id, nClass stays null. That is a case of its own in the tables below and
        // differs from a class with an unknown id.
        if (classId) {
            c->nClass = std::make_shared<NClass>();
            c->nClass->classId = *classId;
        }
        return c;
    }

    static ItemPtr mountItem(short templateId) {
        auto item = std::make_shared<Item>();
        item->template_ = std::make_shared<ItemTemplate>(templateId, static_cast<sbyte>(33));
        return item;
    }

    // The slot and volume of every sound played while f runs.
    template <typename F>
    static std::vector<std::pair<int, float>> soundsOf(F f) {
        std::vector<std::pair<int, float>> played;
        // The hook writes into the local vector by reference, so it must be removed before this
        // function returns. A sound played later would otherwise write to a vector that no longer
        // exists.
        Sound::playObserver = [&](int slot, float volume, bool) { played.emplace_back(slot, volume); };
        f();
        Sound::playObserver = nullptr;
        return played;
    }

    platform::ManualClock clock;
};

// myChar creates the object on first use and then hands out the same one, while clearMyChar drops
// it so that the next call builds another. Clearing also switches off the nine automatic flags but
// keeps the three threshold values, which act as settings that outlive the character.
TEST_F(CharTest, OwnCharacterIsOneObjectUntilCleared) {
    clock.advance(5000);
    auto first = Char::myChar();
    EXPECT_EQ(Char::myChar(), first);
    EXPECT_TRUE(first->isMe);
    EXPECT_TRUE(first->camFollow);
    EXPECT_EQ(first->lastWarpTime, clock.wallMs());

    Char::isAHP = Char::isAMP = Char::isAFood = Char::isABuff = Char::isAReviveParty = true;
    Char::isAPickYen = Char::isAPickYenHpMp = Char::isAPickYenHpMpMaterial = Char::isAPickNone = true;
    Char::aHpValue = 35;
    Char::aMpValue = 45;
    Char::aFoodValue = 50;
    Char::clearMyChar();
    EXPECT_EQ(Char::myCharInstance, nullptr);
    for (bool flag : {Char::isAHP, Char::isAMP, Char::isAFood, Char::isABuff, Char::isAReviveParty,
                      Char::isAPickYen, Char::isAPickYenHpMp, Char::isAPickYenHpMpMaterial, Char::isAPickNone})
        EXPECT_FALSE(flag);
    EXPECT_EQ(Char::aHpValue, 35);
    EXPECT_EQ(Char::aMpValue, 45);
    EXPECT_EQ(Char::aFoodValue, 50);

    // Moving the clock on gives the second character a different expected warp time, so a value
    // carried over from the first would be noticed.
    clock.advance(700);
    auto second = Char::myChar();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isMe);
    EXPECT_EQ(second->lastWarpTime, clock.wallMs());
    // clearMyChar leaves these alone, so they are put back by hand. StaticDefaults expects 20, 20
    // and 70 and would otherwise depend on the order of the tests.
    Char::aHpValue = Char::aMpValue = 20;
    Char::aFoodValue = 70;
    EXPECT_FALSE(Char().camFollow);  // other characters do not lead the camera
}

// The clock is moved off its start first, so that fields stamped at construction differ from
// fields that begin at 0: lastAutoHpTime takes the current time, lastRestoreTime does not. Where 0
// is a valid id, as in the costume fields, -1 stands for none.
TEST_F(CharTest, ConstructionDefaults) {
    clock.advance(1234);
    const Char c;
    struct Want { const char* field; long got, want; };
    const Want ints[] = {
        {"x", c.x, 24},       {"y", c.y, 24},        {"dir", c.dir, 1},     {"status", c.status, Char::STATUS_IDLE},
        {"status is 6", c.status, 6},
        {"cw", c.cw, 22},     {"ch", c.ch, 32},      {"chw", c.chw, 11},    {"chh", c.chh, 16},
        {"testCharId", c.testCharId, -9999},         {"testCharId2", c.testCharId2, -9999},
        {"accessoryTemplateId", c.accessoryTemplateId, -1},
        {"accessory2TemplateId", c.accessory2TemplateId, -1},
        {"costumeEff0", c.costumeEff0, -1}, {"costumeEff1", c.costumeEff1, -1}, {"costumeEff2", c.costumeEff2, -1},
        {"costumeEff3", c.costumeEff3, -1}, {"costumeEff4", c.costumeEff4, -1}, {"costumeEff5", c.costumeEff5, -1},
        {"costumeEff6", c.costumeEff6, -1}, {"costumeEff7", c.costumeEff7, -1}, {"costumeEff8", c.costumeEff8, -1},
        {"costumeEff9", c.costumeEff9, -1}, {"infoShort", c.infoShort, -1},
        {"lastAutoHpTime", static_cast<long>(c.lastAutoHpTime), static_cast<long>(clock.wallMs())},
        {"arrItemMounts", static_cast<long>(c.arrItemMounts.size()), 5},
        {"arrItemOther", static_cast<long>(c.arrItemOther.size()), 5},
        {"arrItemBag", static_cast<long>(c.arrItemBag.size()), 0},
        {"arrItemBox", static_cast<long>(c.arrItemBox.size()), 0},
        {"arrItemBody", static_cast<long>(c.arrItemBody.size()), 0},
        {"hp", c.hp, 0},      {"speed", c.speed, 0}, {"pose", c.pose, 0},   {"titleStyle", c.titleStyle, 0},
        {"lastRestoreTime", static_cast<long>(c.lastRestoreTime), 0},
        {"lastPosSendTime", static_cast<long>(c.lastPosSendTime), 0},
    };
    for (const auto& w : ints) EXPECT_EQ(w.got, w.want) << w.field;
    EXPECT_TRUE(c.useRollFrames);
    EXPECT_FALSE(c.isMe || c.camFollow || c.isRidingA || c.isRidingB || c.isRidingC);
    EXPECT_EQ(c.clanName, "");
    EXPECT_EQ(c.potentials, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(c.extraParts, (std::array<short, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(c.mountRunFrames, (std::array<int, 4>{1715, 1737, 1714, 1738}));
    // The six rows have different lengths, and some repeat an image to hold it for several steps.
    // Code indexing a row has to use that row's own size.
    EXPECT_EQ(c.mountFrames, (std::vector<std::vector<int>>{{3049, 3050},
                                                            {3051, 3051, 3052, 3052, 3053, 3053},
                                                            {3054},
                                                            {3055},
                                                            {3056},
                                                            {3049, 3049, 3049, 3050, 3050, 3050}}));
    EXPECT_EQ(Char::rideStepPoses, (std::array<short, 10>{2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
    for (const auto& slot : c.arrItemMounts) EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(c.effects.empty() && c.vSkill.empty() && c.vSkillFight.empty() && c.vEff.empty() &&
                c.vDomsang.empty() && c.focusList.empty() && c.vTaskOrder.empty() && c.vMovePoints.empty());
    EXPECT_FALSE(c.teleport.has_value());
    EXPECT_EQ(c.nClass, nullptr);
}

// These are the values before anything has changed them, so the test relies on other tests
// restoring the statics they write.
TEST_F(CharTest, StaticDefaults) {
    EXPECT_EQ(Char::aHpValue, 20);
    EXPECT_EQ(Char::aMpValue, 20);
    EXPECT_EQ(Char::aFoodValue, 70);
    EXPECT_EQ((std::array<int, 5>{Char::pkTypeA, Char::pkTypeB, Char::pkTypeC, Char::pkTypeD, Char::pkTypeE}),
              (std::array<int, 5>{1, 4, 5, 6, 7}));
    EXPECT_TRUE(Char::sendPosNeeded);
    EXPECT_EQ(Char::STAND_SEND_DELAY, 250);
    EXPECT_EQ(Char::mobFrameOffsets, (std::array<sbyte, 12>{0, 0, 0, -1, -1, -1, -2, -2, -2, -1, -1, -1}));
}

// Both calls use the same character, so the second also shows that parts already set are
// overwritten and not just filled in when missing.
TEST_F(CharTest, DefaultPartsByGender) {
    Char c;
    c.gender = 1;
    c.setDefaultParts();
    EXPECT_EQ((std::array<short, 3>{c.body, c.leg, c.weapon}), (std::array<short, 3>{1, 0, 15}));
    c.gender = 0;
    c.setDefaultParts();
    EXPECT_EQ((std::array<short, 3>{c.body, c.leg, c.weapon}), (std::array<short, 3>{10, 9, 15}));
}

// Each threshold belongs to the higher level: 199 points give level 0 and 200 give level 1. The
// remaining steps are at 600, 1500 and 4000.
TEST_F(CharTest, PointRankLevelAtTheEdges) {
    const std::pair<int, int> cases[] = {{199, 0}, {200, 1}, {599, 1}, {600, 2}, {1499, 2},
                                         {1500, 3}, {3999, 3}, {4000, 4}};
    for (auto [points, level] : cases) {
        Char::pointTotal = points;
        EXPECT_EQ(Char::getPointRankLevel(), level) << points;
    }
    Char::pointTotal = 0;
}

// Classes 1 to 6 form pairs that share a colour and a group, (id + 1) / 2 in whole numbers: 3 and
// 4 both give 2. The even test is not plain arithmetic, since class 0 answers false. Id 7 gets the
// colour and group of class 0.
TEST_F(CharTest, ClassColoursGroupsAndEvenClasses) {
    struct Case { std::optional<int> classId; int colour, group; bool even; };
    const Case cases[] = {
        {0, 0x8B8B8B, 0, false}, {1, 0xFF0000, 1, false}, {2, 0xFF0000, 1, true},  {3, 0x0080FF, 2, false},
        {4, 0x0080FF, 2, true},  {5, 0x719563, 3, false}, {6, 0x719563, 3, true},  {7, 0x8B8B8B, 0, false},
        {std::nullopt, 0x8B8B8B, 0, false},  // no class: answered as class 0
    };
    for (const auto& k : cases) {
        const auto c = withClass(k.classId);
        const int id = k.classId.value_or(-1);
        EXPECT_EQ(c->getClassColor(), k.colour) << id;
        EXPECT_EQ(c->getClassGroup(), k.group) << id;
        EXPECT_EQ(c->isEvenClass(), k.even) << id;
    }
}

// Any form value other than -1 switches all three tests off, including 0, which is a valid layer
// and not an empty one. With the layer off, a mount answers to exactly one of the tests in these
// rows: 485 and 524 are kind A, 443 and 523 kind B, 100 and 0 plain.
TEST_F(CharTest, MountTestsByTemplateAndFormLayer) {
    struct Case { std::optional<short> mount; short form; bool plain, kindA, kindB; };
    const Case cases[] = {
        {485, 0, false, false, false},  // the form layer is on
        {485, 7, false, false, false},
        {485, -1, false, true, false},  {524, -1, false, true, false},
        {443, -1, false, false, true},  {523, -1, false, false, true},
        {100, -1, true, false, false},  {0, -1, true, false, false},
        {std::nullopt, -1, false, false, false},
    };
    for (const auto& k : cases) {
        Char c;
        c.costumeEff6 = k.form;
        if (k.mount) c.arrItemMounts[4] = mountItem(*k.mount);
        const int id = k.mount.value_or(-1);
        EXPECT_EQ(c.hasPlainMount(), k.plain) << id << " " << k.form;
        EXPECT_EQ(c.hasMountKindA(), k.kindA) << id << " " << k.form;
        EXPECT_EQ(c.hasMountKindB(), k.kindB) << id << " " << k.form;
    }
    // An item whose template has not been set, and an array too short to have a slot 4, must both
    // answer false without being dereferenced or indexed.
    Char noTemplate;
    noTemplate.arrItemMounts[4] = std::make_shared<Item>();
    EXPECT_FALSE(noTemplate.hasPlainMount() || noTemplate.hasMountKindA() || noTemplate.hasMountKindB());
    Char shortArray;
    shortArray.arrItemMounts = ItemArray(2);
    EXPECT_FALSE(shortArray.hasPlainMount() || shortArray.hasMountKindA() || shortArray.hasMountKindB());
}

// The fixed speed is looked at first and wins even while riding: 9, not 6. Otherwise kinds A and B
// give 6 whatever the character's own speed is, while kind C leaves that speed of 4 in force.
TEST_F(CharTest, SpeedWithTheFixedSpeedSwitchWhileRidingAndOtherwise) {
    struct Case { bool fake, a, b, c; int want; };
    const Case cases[] = {
        {true, false, false, false, 9}, {true, true, false, false, 9},
        {false, true, false, false, 6}, {false, false, true, false, 6},
        {false, false, false, true, 4}, {false, false, false, false, 4},
    };
    Code::fakeSpeed = 9;
    for (const auto& k : cases) {
        Code::fakeSpeedOn = k.fake;
        Char c;
        c.speed = 4;
        c.isRidingA = k.a;
        c.isRidingB = k.b;
        c.isRidingC = k.c;
        EXPECT_EQ(c.getSpeed(), k.want) << k.fake << k.a << k.b << k.c;
    }
}

// The ids follow no range, so the negative list takes direct neighbours such as 11, 71 and 73 to
// catch a range test put in place of the list.
TEST_F(CharTest, VillageMaps) {
    for (short id : {1, 10, 17, 22, 27, 32, 38, 43, 48, 72}) {
        TileMap::mapID = id;
        EXPECT_TRUE(Char::isVillageMap()) << id;
    }
    for (short id : {0, 2, 11, 71, 73, 111}) {
        TileMap::mapID = id;
        EXPECT_FALSE(Char::isVillageMap()) << id;
    }
    TileMap::mapID = 0;
}

// The message is one signed byte and two big-endian 32-bit values: 00 00 03 E8 is 1000 and 00 00
// 01 F4 is 500. Fields are assigned as they are read, so a cut value keeps its old content (66 or
// 77) while the ones before it are already new. The end of the data must not surface as an
// exception.
TEST_F(CharTest, ReadSpeedHpMpKeepsWhatWasReadBeforeATruncation) {
    struct Case { std::vector<sbyte> bytes; int speed, maxHp, maxMp; };
    const Case cases[] = {
        {{5, 0, 0, 3, (sbyte)0xE8, 0, 0, 1, (sbyte)0xF4}, 5, 1000, 500},
        {{5, 0, 0, 3, (sbyte)0xE8, 0, 0}, 5, 1000, 77},  // maxMp cut short
        {{-3, 0, 1}, -3, 66, 77},                          // maxHp cut short
    };
    for (const auto& k : cases) {
        Char c;
        c.maxHp = 66;
        c.maxMp = 77;
        Message m(static_cast<sbyte>(11), k.bytes);
        EXPECT_NO_THROW(c.readSpeedHpMp(m, "ignored"));
        EXPECT_EQ(c.speed, k.speed);
        EXPECT_EQ(c.maxHp, k.maxHp);
        EXPECT_EQ(c.maxMp, k.maxMp);
    }
}

// The argument names the focus to keep: 0 mob, 1 NPC, 2 character, 3 item. Values outside that
// range, tried as -1 and 4, clear nothing. Dropping the NPC must also clear its link back, or the
// NPC would still point at a character that has moved on.
TEST_F(CharTest, ClearOtherFocusKeepsOneKind) {
    auto me = Char::myChar();
    for (int kind = -1; kind <= 4; ++kind) {
        auto mob = std::make_shared<Mob>(0, false, false, false, false, false, 0, 0, 10, 1, 10, 0, 0, 5, 0, false,
                                         false);
        auto npc = std::make_shared<Npc>();
        npc->charFocus = me;  // the NPC's link back to its focuser
        // The character focus is a weak link, so this local pointer is what keeps the other
        // character alive until the checks.
        auto other = std::make_shared<Char>();
        auto item = std::make_shared<ItemMap>();
        me->mobFocus = mob;
        me->npcFocus = npc;
        me->charFocus = other;
        me->itemFocus = item;
        me->clearOtherFocus(kind);
        const bool all = kind < 0 || kind > 3;
        EXPECT_EQ(me->mobFocus == mob, all || kind == 0) << kind;
        EXPECT_EQ(me->npcFocus == npc, all || kind == 1) << kind;
        EXPECT_EQ(npc->charFocus.lock() == me, all || kind == 1) << kind;
        EXPECT_EQ(me->charFocus.lock() == other, all || kind == 2) << kind;
        EXPECT_EQ(me->itemFocus == item, all || kind == 3) << kind;
        npc->charFocus.reset();
    }
}

// On another character the call does nothing and the focus stays.
TEST_F(CharTest, OnlyTheOwnCharacterDropsItsNpcFocusThisWay) {
    Char other;
    other.npcFocus = std::make_shared<Npc>();
    other.clearNpcFocus();
    EXPECT_NE(other.npcFocus, nullptr);
    auto me = Char::myChar();
    me->npcFocus = std::make_shared<Npc>();
    me->clearNpcFocus();
    EXPECT_EQ(me->npcFocus, nullptr);
}

// The search goes through the own character's list in order, steps over null entries and stops at
// the first match, so of the two orders with id 4 it returns b. An id that is not there gives
// null.
TEST_F(CharTest, FindTaskOrderGivesTheFirstOfTheId) {
    auto me = Char::myChar();
    auto a = std::make_shared<TaskOrder>(3, 0, 5, "a", "", 0, 0);
    auto b = std::make_shared<TaskOrder>(4, 0, 5, "b", "", 0, 0);
    auto c = std::make_shared<TaskOrder>(4, 0, 5, "c", "", 0, 0);
    me->vTaskOrder.add(a);
    me->vTaskOrder.add(nullptr);
    me->vTaskOrder.add(b);
    me->vTaskOrder.add(c);
    EXPECT_EQ(Char::findTaskOrder(4), b);
    EXPECT_EQ(Char::findTaskOrder(3), a);
    EXPECT_EQ(Char::findTaskOrder(9), nullptr);
}

// In class 5 the paint id chooses the sound: 41 gives 31, 45 gives 32 and 1 gives 24. The other
// classes here have one fixed sound. A missing class plays the sound of class 0, whereas an
// unknown id such as 7 plays nothing. Other characters are heard at half the own volume.
TEST_F(CharTest, SkillSoundByClassAtTheOwnAndTheOthersVolume) {
    struct Case { std::optional<int> classId; int paintId; int sound; };
    const Case cases[] = {
        {0, 1, 19}, {2, 1, 21}, {3, 1, 22}, {5, 41, 31}, {5, 45, 32}, {5, 1, 24}, {6, 1, 25}, {std::nullopt, 1, 19},
    };
    for (bool own : {true, false}) {
        for (const auto& k : cases) {
            auto c = withClass(k.classId);
            c->isMe = own;
            SkillPaint sp;
            sp.id = k.paintId;
            const auto played = soundsOf([&] { c->playSkillSound(sp); });
            ASSERT_EQ(played.size(), 1u) << k.classId.value_or(-1);
            EXPECT_EQ(played[0].first, k.sound) << k.classId.value_or(-1) << " paint " << k.paintId;
            EXPECT_FLOAT_EQ(played[0].second, own ? 0.8f : 0.4f);
        }
    }
    for (int classId : {7, -1, 200}) {
        auto c = withClass(classId);
        EXPECT_TRUE(soundsOf([&] { c->playSkillSound(SkillPaint{}); }).empty()) << classId;
    }
}

TEST_F(CharTest, SkillSoundOfTheRandomClassesFollowsTheSeededSource) {
    const std::pair<int, std::array<int, 3>> classes[] = {{1, {20, 29, 30}}, {4, {23, 26, 33}}};
    for (const auto& [classId, sounds] : classes) {
        constexpr int n = 40;
        // The draws are recorded first, then the same seed is set again so that playSkillSound
        // sees the same numbers. This holds only if each call takes exactly one Res::random(3); an
        // additional draw would shift all later sounds. A draw of 0 in class 1 means sound 20, a
        // draw of 2 means sound 30.
        Res::seedRandom(2026);
        std::vector<int> draws;
        for (int i = 0; i < n; ++i) draws.push_back(Res::random(3));
        Res::seedRandom(2026);
        auto c = withClass(classId);
        c->isMe = true;
        SkillPaint sp;
        sp.id = 41;  // chooses only among the sounds of class 5
        const auto played = soundsOf([&] {
            for (int i = 0; i < n; ++i) c->playSkillSound(sp);
        });
        ASSERT_EQ(played.size(), size_t(n));
        std::array<int, 3> seen{};
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(played[size_t(i)].first, sounds[size_t(draws[size_t(i)])]) << classId << " draw " << i;
            ++seen[size_t(draws[size_t(i)])];
        }
        for (int count : seen) EXPECT_GT(count, 0) << classId;  // every sound of the class is reached
    }
}

// The value at index 5 has two uses. Above 3000 it is a style, value minus 3000, and the costume
// field is set to -1: 3005 gives style 5. At exactly 3000 it is still a costume effect and the
// style goes back to 0. The other nine values are stored unchanged.
TEST_F(CharTest, CostumeValueFiveAboveThreeThousandIsATitleStyle) {
    Char c;
    c.setCostumeEffects({10, 11, 12, 13, 14, 3005, 16, 17, 18, 19});
    EXPECT_EQ(c.titleStyle, 5);
    EXPECT_EQ(c.costumeEff5, -1);
    EXPECT_EQ((std::array<short, 9>{c.costumeEff0, c.costumeEff1, c.costumeEff2, c.costumeEff3, c.costumeEff4,
                                    c.costumeEff6, c.costumeEff7, c.costumeEff8, c.costumeEff9}),
              (std::array<short, 9>{10, 11, 12, 13, 14, 16, 17, 18, 19}));
    c.setCostumeEffects({0, 0, 0, 0, 0, 3000, 0, 0, 0, 0});
    EXPECT_EQ(c.titleStyle, 0);
    EXPECT_EQ(c.costumeEff5, 3000);
    c.setCostumeEffects({1, 2, 3});  // too few values: ignored
    // The 0 comes from the call before. A list that is too short is rejected as a whole, so not
    // even its first value is taken.
    EXPECT_EQ(c.costumeEff0, 0);
    MainObject& base = c;  // the base's virtual reaches the character's
    // 3127 gives 127, the largest style a signed byte can hold.
    base.setCostumeEffects({-1, -1, -1, -1, -1, 3127, -1, -1, -1, -1});
    EXPECT_EQ(c.titleStyle, 127);
}

}  // namespace
