/*
 * Checks the rules of monsters without painting them: what the constructor sets up, the lookups
 * over the map's monsters, the tie between an egg and its monster, distances, and the frame
 * numbers per template. The constructor does more than store values, as it can hide the monster,
 * ask for images or lay an egg. Those effects reach static lists and the Service session, so the
 * fixture resets the lists and records requests in a CapturingSession. A monster made here joins
 * the map only when a test adds it to GameScr::mobs, which the lookups search.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "gamescreen/GameScr.h"
#include "support/RequestCapture.h"
#include "world/EggMonters.h"

namespace {

class MobTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Requests go to this recorder, so a test can count the messages and read their bytes.
        Service::getInstance().session = capture;
        GameScr::mobs.clear();
        Mob::eggList.clear();
        Mob::lastEgg.reset();
        EggMonters::mob = nullptr;
        Mob::arrMobTemplate.clear();
        // Fills ids 0 to 259, with each entry at the index equal to its id. Larger and negative
        // ids serve as templates that do not exist.
        for (int id = 0; id < 260; ++id) {
            auto t = std::make_shared<MobTemplate>();
            t->mobTemplateId = static_cast<short>(id);
            t->name = "mob" + std::to_string(id);
            t->imgs.emplace();  // images known: no request
            Mob::arrMobTemplate.push_back(t);
        }
    }
    void TearDown() override {
        // These lists are static and would carry monsters, eggs and templates into the next test.
        GameScr::mobs.clear();
        Mob::eggList.clear();
        Mob::lastEgg.reset();
        Mob::arrMobTemplate.clear();
        Char::clearMyChar();
    }

    // Returns the monster without adding it to the map; a test that needs it found must add it.
    static std::shared_ptr<Mob> make(int templateId, short mobId = 0, sbyte status = Mob::STATUS_MOVE,
                                     short x = 100, short y = 200) {
        return std::make_shared<Mob>(mobId, false, false, false, false, false, templateId, 1, 50, 3, 50, x, y,
                                     status, 0, false, false);
    }

    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
};

TEST_F(MobTest, TheConstructorKeepsItsArgumentsAndTheSpawnPoint) {
    // The five flags alternate and the numbers mostly differ, so two swapped arguments would show.
    // The negative y shows that the sign is kept.
    Mob m(9, true, false, true, false, true, 12, 2, 70, 33, 90, 140, -20, 2, 3, true, true);
    EXPECT_EQ(m.mobId, 9);
    EXPECT_TRUE(m.isDisable);
    EXPECT_FALSE(m.isDontMove);
    EXPECT_TRUE(m.isFire);
    EXPECT_FALSE(m.isIce);
    EXPECT_TRUE(m.isWind);
    EXPECT_EQ(m.templateId, 12);
    EXPECT_EQ(m.element, 2);
    EXPECT_EQ(m.hp, 70);
    EXPECT_EQ(m.level, 33);
    EXPECT_EQ(m.maxHp, 90);
    EXPECT_EQ(m.x, 140);
    // The spawn position is stored three times; x and y may move later while xFirst and yFirst
    // still hold the start.
    EXPECT_EQ(m.xFirst, 140);
    EXPECT_EQ(m.pointX, 140);
    EXPECT_EQ(m.y, -20);
    EXPECT_EQ(m.yFirst, -20);
    EXPECT_EQ(m.pointY, -20);
    EXPECT_EQ(m.status, 2);
    EXPECT_EQ(m.levelBoss, 3);
    EXPECT_TRUE(m.isBoss);
    EXPECT_TRUE(m.removeWhenDead);
    EXPECT_EQ(m.dir, 1);
    EXPECT_EQ(m.dirY, 1);
    EXPECT_TRUE(m.damagePending);
    EXPECT_EQ(m.bobIndex, -1);
    EXPECT_GE(Mob::randomStandTime, 2000);
    EXPECT_LE(Mob::randomStandTime, 3499);
}

TEST_F(MobTest, TwoMonstersWithOneIdFindTheOneAddedLast) {
    auto first = make(1, 7), second = make(2, 7), other = make(3, 8);
    GameScr::mobs.add(first);
    GameScr::mobs.add(second);
    GameScr::mobs.add(other);
    // With a duplicate id the later entry wins, so the order in which monsters are added matters.
    EXPECT_EQ(Mob::findMobById(7), second);
    EXPECT_EQ(Mob::findMobById(8), other);
    EXPECT_EQ(Mob::findMobById(9), nullptr);
}

TEST_F(MobTest, TemplateQueriesLookAtTheMonstersOfTheMapNotAtTheTable) {
    // The table already holds a template 4 named mob4, yet the answer is empty until such a
    // monster is in the map.
    EXPECT_EQ(Mob::getTemplateName(4), "");
    EXPECT_FALSE(Mob::hasMobOfTemplate(4));
    GameScr::mobs.add(make(5));
    GameScr::mobs.add(make(4));
    EXPECT_EQ(Mob::getTemplateName(4), "mob4");
    EXPECT_TRUE(Mob::hasMobOfTemplate(4));
    EXPECT_FALSE(Mob::hasMobOfTemplate(6));
}

TEST_F(MobTest, SomeTemplatesStartHiddenWhateverTheStatusSent) {
    for (int id : {168, 175, 177, 179, 202}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(make(id, 0, Mob::STATUS_MOVE)->status, Mob::STATUS_HIDDEN);
    }
    // Mostly direct neighbours of the hidden ids, which shows that the rule is a list of ids and
    // not a range.
    for (int id : {0, 169, 176, 178, 203}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(make(id, 0, Mob::STATUS_MOVE)->status, Mob::STATUS_MOVE);
    }
}

TEST_F(MobTest, ImagesAreAskedForOncePerTemplateAndNeverWithoutATemplate) {
    Mob::arrMobTemplate[5]->imgs.reset();
    auto a = make(5);
    // The first constructor marks the images as known when it sends the request, so this one sends
    // nothing, even though no images have arrived.
    auto b = make(5);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, -28);
    // The last two bytes are template id 5, high byte first.
    EXPECT_EQ(hex(capture->sent[0]->getData()), "94 00 05");
    EXPECT_TRUE(Mob::arrMobTemplate[5]->imgs.has_value());

    capture->sent.clear();
    // Three ways to have no template: an empty entry, an id past the table's end and a negative
    // id. Each must give a null template and no request.
    Mob::arrMobTemplate[6].reset();
    auto none = make(6);    // an empty entry
    auto beyond = make(400);  // outside the table
    auto negative = make(-1);
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_EQ(beyond->getTemplate(), nullptr);
    EXPECT_EQ(negative->getTemplate(), nullptr);
}

TEST_F(MobTest, TheEggMonsterLaysItsEgg100PxAboveAndOwnsIt) {
    // The constructor lays the egg, at y 240 - 100 = 140, and records it both in eggList and as
    // lastEgg.
    auto m = make(Mob::EGG_TEMPLATE, 3, Mob::STATUS_MOVE, 300, 240);
    ASSERT_EQ(Mob::eggList.size(), 1);
    auto egg = Mob::eggList.get(0);
    EXPECT_EQ(Mob::lastEgg, egg);
    EXPECT_EQ(egg->x, 300);
    EXPECT_EQ(egg->y, 140);
    EXPECT_EQ(egg->state, 0);
    EXPECT_EQ(egg->vy, 0);
    EXPECT_EQ(EggMonters::mob, m.get());
    // Other monsters lay nothing; the egg forgets its monster when the monster goes.
    make(201);
    EXPECT_EQ(Mob::eggList.size(), 1);
    // Drops the last owner. EggMonters::mob is a plain pointer, so it has to be cleared when the
    // monster is destroyed or it would dangle.
    m.reset();
    EXPECT_EQ(EggMonters::mob, nullptr);
}

TEST_F(MobTest, AnEggTakesTheLastEggMonsterOfTheMap) {
    auto older = make(Mob::EGG_TEMPLATE), newer = make(Mob::EGG_TEMPLATE);
    // Added in the reverse of their creation order, so the result shows that the place in the list
    // decides, not the age.
    GameScr::mobs.add(newer);
    GameScr::mobs.add(older);
    GameScr::mobs.add(make(3));
    // Both constructors above have set this pointer, so it is cleared to see what the egg finds by
    // itself.
    EggMonters::mob = nullptr;
    EggMonters egg(0, 0);
    EXPECT_EQ(EggMonters::mob, older.get());
    // None in the map: unchanged.
    GameScr::mobs.clear();
    EggMonters again(0, 0);
    EXPECT_EQ(EggMonters::mob, older.get());
}

TEST_F(MobTest, TheSquareRootIsTheDocumentedApproximation) {
    // These are not the usual rounded-down roots: 1 gives 0, 10 gives 2 and 24 gives 5. Code that
    // relies on these distances would change with an exact root. Zero and negative input give 0.
    const std::vector<std::pair<int, int>> cases{{0, 0},  {-3, 0},  {1, 0},   {4, 2},     {10, 2},
                                                 {16, 3}, {24, 5},  {100, 10}, {14400, 120}};
    for (auto [n, r] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Mob::sqrt(n), r);
    }
    EXPECT_EQ(Mob::distance(3, 4), 5);
    EXPECT_EQ(Mob::distance(10, 20, 13, 24), 5);
    EXPECT_EQ(Mob::distance(13, 24, 10, 20), 5);
}

TEST_F(MobTest, ElementColours) {
    // Elements 2 and 3 have their own colours; the others tried, 0 and 4 included, share the red
    // of element 1.
    const std::vector<std::pair<int, int>> cases{
        {0, 0xFF0000}, {1, 0xFF0000}, {2, 0x0080FF}, {3, 0x719563}, {4, 0xFF0000}};
    for (auto [element, colour] : cases) {
        auto m = make(0);
        m->element = element;
        EXPECT_EQ(m->getElementColor(), colour) << element;
    }
}

TEST_F(MobTest, DistancesToMeAreMeasuredFromTheSpawnPoint) {
    auto me = Char::myChar();
    me->x = 24;
    me->y = 300;
    auto m = make(0, 0, Mob::STATUS_MOVE, 100, 200);
    // Moved far away on purpose: the distances must still be |24 - 100| = 76 and |300 - 200| =
    // 100, from the spawn point.
    m->x = 900;
    m->y = 900;
    EXPECT_EQ(m->distXToMe(), 76);
    EXPECT_EQ(m->distYToMe(), 100);
}

// One row for all the frame tests: the template, the tick passed in and the frame expected.
struct FrameCase {
    int templateId;
    int tick;
    int frame;
};

TEST_F(MobTest, StandFrames) {
    const std::vector<FrameCase> cases{
        {168, 0, 3}, {168, 5, 4}, {170, 4, 3},   {178, 13, 3}, {187, 2, 7}, {198, 1, 0},  {203, 7, 0},
        {206, 9, 4}, {218, 7, 3}, {220, 1, 1},   {202, 2, 2},
        {221, 3, 11}, {0, 3, 11}, {-5, 3, 11},  // no row: the monster keeps its frame
    };
    for (const auto& c : cases) {
        auto m = make(c.templateId);
        // A frame that no listed template returns, so a result of 11 means the monster's own frame
        // was kept.
        m->frame = 11;
        EXPECT_EQ(m->getStandFrame(c.tick), c.frame) << c.templateId << " at " << c.tick;
    }
}

TEST_F(MobTest, ResetAndVanishFrames) {
    // Template 100 gives 0 here, unlike getStandFrame, which falls back to the current frame.
    const std::vector<FrameCase> reset{{168, 3, 1}, {218, 7, 3}, {219, 5, 0}, {220, 3, 0}, {100, 3, 0}};
    for (const auto& c : reset)
        EXPECT_EQ(make(c.templateId)->getResetFrame(c.tick), c.frame) << c.templateId << " at " << c.tick;
    // Ids next to the listed ones, such as 167, 170 and 212, give 0.
    const std::vector<FrameCase> vanish{{168, 0, 5}, {176, 6, 4}, {179, 4, 1}, {170, 3, 0}, {212, 3, 0},
                                        {213, 5, 2}, {222, 7, 3}, {223, 9, 0}, {224, 1, 0}, {167, 1, 0}};
    for (const auto& c : vanish)
        EXPECT_EQ(make(c.templateId)->getVanishFrame(c.tick), c.frame) << c.templateId << " at " << c.tick;
}

TEST_F(MobTest, AttackFramesByTemplate) {
    const std::vector<FrameCase> cases{
        {168, 3, 4}, {177, 5, 1}, {174, 2, 7}, {175, 1, 2}, {179, 4, 5}, {175, 0, 0}, {176, 8, 5},
        {178, 3, 8}, {178, 4, 0}, {170, 2, 0}, {300, 1, 0}, {168, -3, 1},  // a negative tick counts as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(make(c.templateId)->getAttackFrame(c.tick), c.frame) << c.templateId << " at " << c.tick;
}

TEST_F(MobTest, TemplateRegionsAreTakenBySignedByteIndex) {
    MobTemplate t;
    EXPECT_EQ(t.frameChar.size(), 4u);
    EXPECT_TRUE(t.frameChar[3].empty());
    EXPECT_EQ(t.indexSplash, (std::array<sbyte, 4>{0, 0, 0, 0}));
    // Three regions make 0 to 2 the valid indexes, so 3 is the first one past the end and gives
    // null.
    t.imgInfo.resize(3);
    t.imgInfo[2].id = 42;
    ASSERT_NE(t.getImageInfo(2), nullptr);
    EXPECT_EQ(t.getImageInfo(2)->id, 42);
    // The index is narrowed to a signed byte first: 258 - 256 = 2 finds a region, while 255
    // becomes -1 and gives null instead of reading before the start.
    EXPECT_EQ(t.getImageInfo(258)->id, 42);  // 258 as a signed byte is 2
    EXPECT_EQ(t.getImageInfo(3), nullptr);
    EXPECT_EQ(t.getImageInfo(255), nullptr);  // -1
}

}  // namespace
