/*
 * Checks a skill from its use to what is drawn and shown of it: the cool-down overlay and texts,
 * the option texts, the hits and the lightning bolt that a use creates, and the registry of skills
 * by id. A use reads its targets from the static lists in Auto, finds its paint in
 * GameScr::skillPaints by the template's id, and leaves its results on the own character and in
 * Effect2::effectList. Because those are all static, the fixture fills and empties them around
 * each test. Time comes from a manual clock, so elapsed times are exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Skill.h"
#include "actors/SkillOption.h"
#include "actors/SkillOptionTemplate.h"
#include "actors/SkillPaint.h"
#include "actors/SkillTemplate.h"
#include "actors/Skills.h"
#include "automation/Auto.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "platform/Clock.h"
#include "support/RecordingRenderer.h"
#include "ui/Lightning.h"
#include "world/EPosition.h"
#include "world/EffectCharPaint.h"
#include "world/EffectPaint.h"

namespace {

// Serves both as the template's id and as the index of its paint in GameScr::skillPaints.
constexpr int kTemplateId = 5;
constexpr int kHitEffect = 3;  // 1-based

class SkillTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setClock(&clock);
        // Moved away from 0 so that a last use of, say, 1050 ms ago is still a positive time and
        // can't be confused with 0, which means never used.
        clock.advance(100000);
        Effect2::effectList.clear();
        Auto::targetMobs.clear();
        Auto::targetChars.clear();
        GameScr::skillPaints.clear();
        GameScr::effectTable.clear();
        // Four entries with the images 700 to 703. The image number tells which entry a hit took:
        // hit effect 3 is index 2, image 702.
        for (int i = 0; i < 4; ++i) {
            auto e = std::make_shared<EffectCharPaint>();
            e->id = 100 + i;
            e->frames.push_back({0, 0, 700 + i});
            GameScr::effectTable.add(e);
        }
        paint->id = kTemplateId;
        paint->hitEffectId = kHitEffect;
        paint->standFrames.resize(2);
        paint->flyFrames.resize(3);
        // Slots 0 to 4 stay null and the paint goes to slot 5, which also ends the list.
        // WithoutAPaintShowOnlyStampsTheSkill uses the empty slot 4 and the missing slot 6.
        for (int i = 0; i <= kTemplateId; ++i) GameScr::skillPaints.add(i == kTemplateId ? paint : nullptr);
        tmpl->id = kTemplateId;
        tmpl->iconId = 77;
        skill->template_ = tmpl;
        skill->coolDown = 1000;
    }
    void TearDown() override {
        Effect2::effectList.clear();
        Auto::targetMobs.clear();
        Auto::targetChars.clear();
        GameScr::skillPaints.clear();
        GameScr::effectTable.clear();
        Char::clearMyChar();
        mGraphics::setRenderer(nullptr);
        // The clock is a member of the fixture, so the global pointer to it has to go before the
        // fixture does.
        platform::setClock(nullptr);
    }

    int64_t now() const { return mSystem::currentTimeMs(); }

    static std::shared_ptr<Mob> mobAt(int x, int y) {
        return std::make_shared<Mob>(1, false, false, false, false, false, 0, 1, 10, 1, 10, static_cast<short>(x),
                                     static_cast<short>(y), 5, 0, false, false);
    }
    static std::shared_ptr<Char> charAt(int x, int y) {
        auto c = std::make_shared<Char>();
        c->x = x;
        c->y = y;
        return c;
    }
    // The effect list can hold effects of other types; the cast lets through only the lightning.
    std::vector<std::shared_ptr<Lightning>> bolts() const {
        std::vector<std::shared_ptr<Lightning>> out;
        for (const auto& e : Effect2::effectList)
            if (auto b = std::dynamic_pointer_cast<Lightning>(e)) out.push_back(b);
        return out;
    }
    // Draws the icon at (50, 60) as if the skill had been used usedAgo ms before, and returns only
    // the filled rectangles, which is what the overlay is made of. A negative usedAgo puts the
    // last use in the future. The recorder is local, so it is taken out again before returning.
    std::vector<RecordingRenderer::Call> paintIcon(int64_t usedAgo, int coolDown) {
        RecordingRenderer rec;
        mGraphics::zoomLevel = 1;
        mGraphics::setRenderer(&rec);
        mGraphics g;
        skill->coolDown = coolDown;
        skill->lastTimeUse = now() - usedAgo;
        skill->paint(50, 60, g);
        mGraphics::setRenderer(nullptr);
        return rec.callsOf(RecordingRenderer::Op::FillRect);
    }

    platform::ManualClock clock;
    // The skill holds the same template object, so a test that changes tmpl or paint after SetUp
    // changes what the next show() finds.
    std::shared_ptr<SkillPaint> paint = std::make_shared<SkillPaint>();
    std::shared_ptr<SkillTemplate> tmpl = std::make_shared<SkillTemplate>();
    std::shared_ptr<Skill> skill = std::make_shared<Skill>();
};

TEST_F(SkillTest, TheCoolDownOverlayShrinksFromTheTop) {
    auto fills = paintIcon(250, 1000);
    ASSERT_EQ(fills.size(), 1u);
    // h = 250 * 18 / 1000 = 4: from 4 px below the icon's top, 14 high.
    EXPECT_EQ(fills[0].rect.x, 41);
    // The 18 px icon is centred on (50, 60), which puts its corner at (41, 51). The overlay starts
    // 4 px lower and ends at the icon's bottom edge.
    EXPECT_EQ(fills[0].rect.y, 51 + 4);
    EXPECT_EQ(fills[0].rect.w, 18);
    EXPECT_EQ(fills[0].rect.h, 14);
    EXPECT_EQ(fills[0].color.r, 0);
    EXPECT_EQ(fills[0].color.g, 0);
    EXPECT_EQ(fills[0].color.b, 0);
    EXPECT_EQ(fills[0].color.a, 128);

    // Once the whole cool-down has passed, with 1000 of 1000 ms already counting, painting draws
    // no overlay and also clears this flag.
    skill->paintCanNotUseSkill = true;
    EXPECT_TRUE(paintIcon(1000, 1000).empty());
    EXPECT_FALSE(skill->paintCanNotUseSkill);
}

TEST_F(SkillTest, NoOverlayWithoutACoolDownEvenWhenTheClockSteppedBack) {
    // The elapsed time is -500, less than a cool-down of 0 or -20, so comparing the two alone
    // would ask for an overlay, and its height is a division by the cool-down.
    EXPECT_TRUE(paintIcon(-500, 0).empty());
    EXPECT_TRUE(paintIcon(-500, -20).empty());
}

TEST_F(SkillTest, CoolingDownWithAndWithoutExtraTime) {
    // With 100 ms added the skill is busy until 1100 ms after its use, so 1050 still counts as
    // cooling down; without them it ended at 1000.
    skill->lastTimeUse = now() - 1050;  // ran out 50 ms ago
    EXPECT_TRUE(skill->isCoolingDown(100));
    EXPECT_FALSE(skill->isCoolingDown());
    skill->lastTimeUse = now() - 999;
    EXPECT_TRUE(skill->isCoolingDown());
    skill->lastTimeUse = 0;  // never used
    EXPECT_FALSE(skill->isCoolingDown(100));
}

TEST_F(SkillTest, CoolDownTexts) {
    // Seconds are cut, not rounded, to two decimals (1255 gives 1.25), and zeros at the end are
    // dropped while inner ones stay: 1500 gives 1.5 but 1050 gives 1.05.
    const std::vector<std::pair<int, std::string>> cases{{2000, "2"},   {3000, "3"},    {2500, "2.5"}, {1500, "1.5"},
                                                         {1250, "1.25"}, {1050, "1.05"}, {800, "0.8"},  {1255, "1.25"},
                                                         {0, "0"}};
    for (const auto& [ms, text] : cases) {
        skill->coolDown = ms;
        EXPECT_EQ(skill->getCoolDownText(), text) << ms;
    }
}

TEST_F(SkillTest, OptionTextsPutTheValueInPlaceOfEveryMark) {
    auto seconds = std::make_shared<SkillOptionTemplate>();
    seconds->id = 64;
    seconds->name = "Giảm # giây (#)";
    auto plain = std::make_shared<SkillOptionTemplate>();
    plain->id = 63;
    plain->name = "Tăng # sát thương";
    // Template 64 turns milliseconds into seconds and keeps all three decimals, so 1001 gives
    // 1.001, unlike the cool-down text. Template 63 puts the number in as it is.
    const std::vector<std::tuple<std::shared_ptr<SkillOptionTemplate>, int, std::string>> cases{
        {seconds, 1500, "Giảm 1.5 giây (1.5)"}, {seconds, 2000, "Giảm 2 giây (2)"},
        {seconds, 250, "Giảm 0.25 giây (0.25)"}, {seconds, 1001, "Giảm 1.001 giây (1.001)"},
        {plain, 1500, "Tăng 1500 sát thương"},  {plain, -3, "Tăng -3 sát thương"},
    };
    for (const auto& [t, param, text] : cases) {
        SkillOption o;
        o.optionTemplate = t;
        o.param = param;
        EXPECT_EQ(o.getOptionString(), text) << t->id << " " << param;
    }
    // These two ids are converted to seconds as well, though 63 between them is not.
    for (int id : {62, 70}) {
        SkillOption o;
        o.optionTemplate = std::make_shared<SkillOptionTemplate>();
        o.optionTemplate->id = id;
        o.optionTemplate->name = "#";
        o.param = 1500;
        EXPECT_EQ(o.getOptionString(), "1.5") << id;
    }
}

TEST_F(SkillTest, AnOptionTextIsBuiltOnce) {
    SkillOption o;
    o.optionTemplate = std::make_shared<SkillOptionTemplate>();
    o.optionTemplate->name = "+#";
    o.param = 5;
    EXPECT_EQ(o.getOptionString(), "+5");
    // The first call keeps its text, so changing the value or the template's name afterwards has
    // no effect on it. An option must be complete before its text is asked for.
    o.param = 6;
    o.optionTemplate->name = "-#";
    EXPECT_EQ(o.getOptionString(), "+5");
    SkillOption orphan;
    EXPECT_EQ(orphan.getOptionString(), "");
}

TEST_F(SkillTest, ShowWithOneTargetBuildsOneHitAndNoBolt) {
    auto me = Char::myChar();
    // Values left from an earlier skill, chosen so that the reset to null and 0 can be seen.
    me->skillSprite1 = GameScr::effectTable.get(0);
    me->skillSprite1Frame = 4;
    me->skillPaintFrame = 9;
    auto target = mobAt(120, 100);
    Auto::targetMobs.add(target);
    skill->show(1);
    EXPECT_EQ(skill->lastTimeUse, now());
    EXPECT_TRUE(skill->paintCanNotUseSkill);
    EXPECT_EQ(me->skillPaint, paint);
    EXPECT_EQ(me->skillPaintVariant, 1);
    EXPECT_EQ(me->skillPaintFrame, 0);
    EXPECT_EQ(me->skillSprite1, nullptr);
    EXPECT_EQ(me->skillSprite1Frame, 0);
    ASSERT_EQ(me->effectPaints.size(), 1u);
    const auto& hit = *me->effectPaints[0];
    EXPECT_EQ(hit.targetMob, target);
    EXPECT_EQ(hit.targetChar, nullptr);
    EXPECT_EQ(hit.effCharPaint, GameScr::effectTable.get(kHitEffect - 1));
    EXPECT_EQ(hit.index, 0);
    EXPECT_FALSE(hit.isStarted);
    EXPECT_EQ(hit.getImageId(), 702);
    // A bolt runs from the first target to further ones, so a single target gives a hit but no
    // bolt.
    EXPECT_TRUE(bolts().empty());
}

TEST_F(SkillTest, ShowWithFourTargetsChainsABoltFromTheFirstThroughTheOthers) {
    auto me = Char::myChar();
    Auto::targetMobs.add(mobAt(100, 100));
    Auto::targetMobs.add(mobAt(130, 110));
    Auto::targetMobs.add(mobAt(150, 90));
    Auto::targetChars.add(charAt(170, 100));
    skill->show(0);
    ASSERT_EQ(me->effectPaints.size(), 4u);
    EXPECT_NE(me->effectPaints[2]->targetMob, nullptr);
    // Monsters come before players in the hits, so the one player is the fourth.
    EXPECT_EQ(me->effectPaints[3]->targetChar, Auto::targetChars.get(0));
    auto all = bolts();
    ASSERT_EQ(all.size(), 1u);
    const auto& bolt = all[0];
    EXPECT_TRUE(bolt->isChain);
    EXPECT_EQ(bolt->colors[1], me->getClassColor());
    // The first target is where the bolt starts and is not repeated among its points; the other
    // three follow in target order.
    ASSERT_NE(bolt->source, nullptr);
    EXPECT_EQ(bolt->source->x, 100);
    EXPECT_EQ(bolt->source->y, 100);
    ASSERT_EQ(bolt->targets.size(), 3);
    const std::vector<std::pair<int, int>> through{{130, 110}, {150, 90}, {170, 100}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bolt->targets.get(i)->x, through[static_cast<size_t>(i)].first);
        EXPECT_EQ(bolt->targets.get(i)->y, through[static_cast<size_t>(i)].second);
    }
}

TEST_F(SkillTest, TheBoltRunsThroughAtMostSixFurtherTargets) {
    // Target i stands at x = 100 + 5 * i. The bolt starts at target 0 and passes targets 1 to 6,
    // so its last point is at 130. The limit is the bolt's alone: all nine targets get a hit.
    for (int i = 0; i < 9; ++i) Auto::targetMobs.add(mobAt(100 + 5 * i, 100));
    skill->show(0);
    EXPECT_EQ(Char::myChar()->effectPaints.size(), 9u);
    auto all = bolts();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0]->targets.size(), 6);
    EXPECT_EQ(all[0]->targets.get(5)->x, 130);
}

TEST_F(SkillTest, EntriesWithoutATargetAddNoPointAndAFirstOneMakesNoBolt) {
    Auto::targetMobs.add(mobAt(100, 100));
    // An empty entry in the middle is skipped by the bolt, which leaves one point, the monster at
    // 120.
    Auto::targetMobs.add(nullptr);
    Auto::targetMobs.add(mobAt(120, 100));
    skill->show(0);
    auto all = bolts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->targets.size(), 1);

    Effect2::effectList.clear();
    Auto::targetMobs.clear();
    // Without a first target the bolt has no starting point and is not made, yet both entries
    // still count as hits.
    Auto::targetMobs.add(nullptr);
    Auto::targetMobs.add(mobAt(120, 100));
    skill->show(0);
    EXPECT_EQ(Char::myChar()->effectPaints.size(), 2u);
    EXPECT_TRUE(bolts().empty());
}

TEST_F(SkillTest, WithoutAPaintShowOnlyStampsTheSkill) {
    Auto::targetMobs.add(mobAt(100, 100));
    Auto::targetMobs.add(mobAt(120, 100));
    // 4 is an empty slot, 6 lies past the end of the paints and -1 before their start. In each
    // case the use is stamped, so the cool-down runs although nothing is drawn.
    for (int id : {4, 6, -1}) {
        SCOPED_TRACE(id);
        tmpl->id = static_cast<sbyte>(id);
        skill->lastTimeUse = 0;
        skill->show(0);
        EXPECT_EQ(skill->lastTimeUse, now());
        EXPECT_EQ(Char::myChar()->skillPaint, nullptr);
        EXPECT_TRUE(Char::myChar()->effectPaints.empty());
        EXPECT_TRUE(bolts().empty());
    }
}

TEST_F(SkillTest, AHitEffectOutsideTheTableDrawsNothing) {
    Auto::targetMobs.add(mobAt(100, 100));
    // Hit effects count from 1 and the table has four, so 1 to 4 are valid and these fall outside.
    // The size of 1 in each round also shows that a new use replaces the hits of the one before.
    for (int id : {0, 5, -7}) {
        paint->hitEffectId = id;
        skill->show(0);
        ASSERT_EQ(Char::myChar()->effectPaints.size(), 1u);
        EXPECT_EQ(Char::myChar()->effectPaints[0]->effCharPaint, nullptr);
        EXPECT_EQ(Char::myChar()->effectPaints[0]->getImageId(), -1) << id;
    }
}

TEST_F(SkillTest, TheRegistryKeepsTheLastSkillOfAnIdAndCutsIdsTo16Bits) {
    auto first = std::make_shared<Skill>(), second = std::make_shared<Skill>(), low = std::make_shared<Skill>();
    first->skillId = second->skillId = 300;
    low->skillId = -2;
    Skills::add(first);
    Skills::add(second);
    Skills::add(low);
    EXPECT_EQ(Skills::get(300), second);
    // 300 + 65536 has the same low 16 bits as 300. In the same way 65534 read as a signed 16-bit
    // number is -2, so both find the skill added under -2.
    EXPECT_EQ(Skills::get(300 + 65536), second);
    EXPECT_EQ(Skills::get(65534), low);
    EXPECT_EQ(Skills::get(-2), low);
    EXPECT_EQ(Skills::get(301), nullptr);
}

}  // namespace
