/*
 * Checks the animations attached to a MainObject through its effects list: how addEffect adds or
 * refreshes an entry, and when updateEffects removes one. A ManualClock stands in for real time,
 * so a timed animation ends when the test advances the clock. The last two tests use Char and Mob
 * through base pointers and build a MovePoint with each of its two constructors.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/Char.h"
#include "actors/MainObject.h"
#include "actors/Mob.h"
#include "actors/MovePoint.h"
#include "platform/Clock.h"
#include "world/DataSkillEff.h"

namespace {

class MainObjectTest : public ::testing::Test {
protected:
    // Installed before the test body runs, as addEffect takes its end time from this clock.
    // TearDown removes the pointer because the clock is a member and dies with the fixture.
    void SetUp() override { platform::setClock(&clock); }
    void TearDown() override { platform::setClock(nullptr); }

    // An attached animation that plays: n frames in a sequence of n entries.
    static void giveFrames(DataSkillEff& e, int n) {
        // The sequence is 0 to n - 1, so one pass shows each frame once; the pictures may be null
        // since nothing here paints.
        for (int i = 0; i < n; ++i) {
            e.frames.add(nullptr);
            e.sequence.push_back(static_cast<sbyte>(i));
        }
    }

    platform::ManualClock clock;
};

// The second argument picks the mode: 0 plays once, -1 repeats, and a positive number is a
// duration in milliseconds. The third is the pause.
TEST_F(MainObjectTest, AddEffectRefreshesAnAttachedIdAndAddsNothing) {
    MainObject o;
    o.addEffect(7, 0, 0, true);
    o.addEffect(8, -1, 100, false);
    ASSERT_EQ(o.effects.size(), 2);
    auto e = o.effects.get(0);
    EXPECT_EQ(e->playMode, DataSkillEff::PLAY_ONCE);
    EXPECT_TRUE(e->overhead);
    EXPECT_EQ(o.effects.get(1)->playMode, DataSkillEff::PLAY_REPEAT);
    // Set by hand so that a refresh which restarted the animation would show up below.
    e->position = 3;
    e->frame = 2;

    clock.advance(1000);
    o.addEffect(7, 5000, 300, false);
    ASSERT_EQ(o.effects.size(), 2);
    EXPECT_EQ(o.effects.get(0), e);
    EXPECT_EQ(e->endTime, clock.wallMs() + 5000);
    EXPECT_EQ(e->pauseMs, 300);
    EXPECT_EQ(e->playMode, DataSkillEff::PLAY_TIMED);
    EXPECT_EQ(e->position, 3);  // the frame position is kept
    EXPECT_EQ(e->frame, 2);
    EXPECT_TRUE(e->overhead);

    o.addEffect(7, -1, 0, false);
    EXPECT_EQ(e->playMode, DataSkillEff::PLAY_REPEAT);
    o.addEffect(7, 0, 0, false);
    EXPECT_EQ(e->playMode, DataSkillEff::PLAY_ONCE);
    EXPECT_EQ(o.effects.size(), 2);
}

TEST_F(MainObjectTest, AnimationsOfADeadCharacterOrAGoneMonsterAreDropped) {
    struct Case { sbyte kind; int status; bool cleared; };
    // The dead status depends on the kind: 14 clears for kind 0 but not for kind 1, and 0 clears
    // for kind 1 but not for kind 0.
    const Case cases[] = {{0, 14, true}, {1, 14, false}, {1, 0, true}, {0, 0, false}, {0, 6, false}, {1, 5, false}};
    for (const auto& k : cases) {
        MainObject o;
        o.addEffect(1, -1, 0, false);
        o.addEffect(2, 5000, 0, false);
        o.updateEffects(k.kind, k.status);
        EXPECT_EQ(o.effects.empty(), k.cleared) << int(k.kind) << " " << k.status;
        if (!k.cleared) {
            EXPECT_EQ(o.effects.size(), 2);
        }
    }
}

TEST_F(MainObjectTest, FinishedAnimationsAreDroppedInOrder) {
    MainObject o;
    o.addEffect(1, 0, 0, false);  // one pass of two frames
    o.addEffect(2, -1, 0, false);
    o.addEffect(3, 1000, 0, false);
    for (const auto& e : o.effects) giveFrames(*e, 2);
    // With two frames, the first update leaves the single pass running and the second ends it.
    o.updateEffects(0, 6);
    EXPECT_EQ(o.effects.size(), 3);
    o.updateEffects(0, 6);  // the one pass has ended
    ASSERT_EQ(o.effects.size(), 2);
    EXPECT_EQ(o.effects.get(0)->id, 2);
    EXPECT_EQ(o.effects.get(1)->id, 3);
    clock.advance(1001);
    o.updateEffects(0, 6);  // the timed one has run out
    ASSERT_EQ(o.effects.size(), 1);
    EXPECT_EQ(o.effects.get(0)->id, 2);
}

TEST_F(MainObjectTest, CharactersAndMonstersAreMainObjects) {
    std::shared_ptr<MainObject> c = std::make_shared<Char>();
    std::shared_ptr<MainObject> m =
        std::make_shared<Mob>(1, false, false, false, false, false, 0, 0, 10, 1, 10, 0, 0, 5, 0, false, false);
    EXPECT_TRUE(c->effects.empty());
    EXPECT_TRUE(m->effects.empty());
    EXPECT_EQ(m->getOverheadOffset(), 0);
}

TEST(MovePointTest, BothConstructors) {
    // The short constructor leaves type and dir at 0.
    const MovePoint a(10, 20);
    EXPECT_EQ((std::array<int, 4>{a.x, a.y, a.type, a.dir}), (std::array<int, 4>{10, 20, 0, 0}));
    const MovePoint b(10, 20, 3, -1);
    EXPECT_EQ((std::array<int, 4>{b.x, b.y, b.type, b.dir}), (std::array<int, 4>{10, 20, 3, -1}));
}

}  // namespace
