/*
 * Builds bolts through Lightning::addLightning from a source point and a target list, then steps
 * update and paint by hand and inspects chains, targets and recorded lines. A manual clock and
 * GameCanvas::gameTick stand for time, so nothing waits in real time. A bolt enters the static
 * Effect2 list when made; the third argument chooses between hopping from target to target (true)
 * and a fan from the source (false).
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "framework/GameCanvas.h"
#include "framework/Res.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Clock.h"
#include "support/RecordingRenderer.h"
#include "ui/Lightning.h"
#include "world/EPosition.h"

namespace {

using Points = Lightning::Points;

std::shared_ptr<EPosition> at(int x, int y) { return std::make_shared<EPosition>(x, y); }

class LightningTest : public ::testing::Test {
protected:
    void SetUp() override {
        Res::init();
        platform::setClock(&clock);
        GameCanvas::gameTick = 1;  // odd: the geometry is rebuilt
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewWidth = 480;
        GameScr::viewHeight = 320;
    }
    // The clock is a member of the fixture, so the platform must let go of its pointer before the
    // fixture is destroyed.
    void TearDown() override { platform::setClock(nullptr); }

    bool inWorldList(const std::shared_ptr<Lightning>& b) const {
        return Effect2::effectList.contains(std::static_pointer_cast<Effect2>(b));
    }

    platform::ManualClock clock;
    std::shared_ptr<EPosition> source = at(200, 200);
};

// The limits are exclusive on either side of the source: 99 px in x and 49 in y pass, 100 or 50 do
// not. addLightning trims the caller's own list, so the survivors are fetched beforehand at
// positions 0 and 3 and found afterwards at 0 and 1.
TEST_F(LightningTest, TargetsTooFarFromTheSourceAreDropped) {
    Points targets;
    for (auto p : {at(299, 249), at(300, 200), at(200, 250), at(101, 151), at(100, 200)}) targets.add(p);
    const auto kept0 = targets.get(0), kept3 = targets.get(3);
    auto bolt = Lightning::addLightning(targets, source, true, 0x123456);
    ASSERT_EQ(targets.size(), 2);
    EXPECT_EQ(targets.get(0), kept0);  // 99 px in x and 49 in y stays
    EXPECT_EQ(targets.get(1), kept3);
    EXPECT_EQ(bolt->colors[1], 0x123456);
    EXPECT_TRUE(inWorldList(bolt));
}

TEST_F(LightningTest, BoltWithoutTargetsDrawsNothingAndLeaves) {
    // The lone target lies 200 px away in x and is dropped, so a single update already queues the
    // bolt for removal.
    Points none{std::vector<std::shared_ptr<EPosition>>{at(400, 200)}};
    auto bolt = Lightning::addLightning(none, source, true, 0);
    EXPECT_TRUE(bolt->chains.empty());
    RecordingRenderer rec;
    mGraphics::setRenderer(&rec);
    mGraphics g;
    bolt->paint(g);
    EXPECT_TRUE(rec.calls().empty());
    mGraphics::setRenderer(nullptr);
    bolt->update();
    EXPECT_TRUE(Effect2::removeList.contains(std::static_pointer_cast<Effect2>(bolt)));
}

TEST_F(LightningTest, FanModeServesEveryTargetOnceFromTheSource) {
    Points targets;
    for (auto p : {at(260, 210), at(150, 190), at(210, 170)}) targets.add(p);
    auto bolt = Lightning::addLightning(targets, source, false, 0);
    // Sorted by x; every chain is closed by its own target and starts at the source.
    ASSERT_EQ(bolt->chains.size(), 3u);
    EXPECT_EQ(bolt->targets.get(0)->x, 150);
    EXPECT_EQ(bolt->targets.get(2)->x, 260);
    EXPECT_EQ(bolt->chains[0].get(0), source);
    for (int i = 0; i < 3; ++i) {
        const Points& chain = bolt->chains[static_cast<size_t>(i)];
        const int closing = chain.indexOf(bolt->targets.get(i));
        ASSERT_GE(closing, 1) << "chain " << i;
        // Chain 0 opens with the source object itself, so the bolt's own starting point is at
        // index 1 there and at index 0 in the other chains.
        const auto first = chain.get(i == 0 ? 1 : 0);
        EXPECT_EQ(first->x, source->x);
        EXPECT_EQ(first->y, source->y);
        // Every point links back to an earlier one of its chain.
        for (int k = 1; k < chain.size(); ++k) {
            EXPECT_GE(chain.get(k)->link, 0);
            EXPECT_LT(chain.get(k)->link, k);
        }
    }
    // A second pick over the same list finds every target served.
    std::set<int> picked;
    // An index of -1 marks a target as not yet served. Three picks then give 0, 1 and 2 in some
    // order, and a fourth gives -1.
    for (auto& t : targets) t->index = -1;
    for (int k = 0; k < 3; ++k) picked.insert(bolt->pickRandomTarget(targets));
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(bolt->pickRandomTarget(targets), -1);
}

TEST_F(LightningTest, ChainHopsToTheFirstTargetAfter300Ms) {
    Points targets;
    const auto first = at(240, 200);
    for (auto p : {first, at(270, 210), at(290, 220)}) targets.add(p);
    auto bolt = Lightning::addLightning(targets, source, true, 0);
    // Each bolt starts where the previous one ended.
    EXPECT_EQ(bolt->chains[1].get(0)->x, 240);
    EXPECT_EQ(bolt->chains[2].get(0)->x, 270);

    clock.advance(200);
    bolt->update();
    EXPECT_EQ(bolt->source, source);
    EXPECT_EQ(bolt->chains.size(), 3u);

    // 200 + 110 ms passes the 300 ms limit, and the odd tick rebuilds the bolt: its source is now
    // the first target, leaving two targets and two chains.
    clock.advance(110);  // 310 ms since the bolt was made
    GameCanvas::gameTick = 3;
    bolt->update();
    EXPECT_EQ(bolt->source, first);
    EXPECT_EQ(bolt->targets.size(), 2);
    EXPECT_EQ(bolt->chains.size(), 2u);
}

TEST_F(LightningTest, EvenTicksKeepTheGeometryAndFiveUpdatesEndTheBolt) {
    Points targets{std::vector<std::shared_ptr<EPosition>>{at(250, 200)}};
    auto bolt = Lightning::addLightning(targets, source, true, 0);
    const auto before = bolt->chains[0].raw();
    GameCanvas::gameTick = 2;
    bolt->update();
    EXPECT_EQ(bolt->chains[0].raw(), before);
    EXPECT_EQ(bolt->updateCount, 0);
    // The ticks are 1, 3, 5, 7 and 9. The even update above did not count, so the bolt is still
    // listed before the fifth of these and gone after it.
    for (int k = 0; k < 5; ++k) {
        GameCanvas::gameTick = 2 * k + 1;
        EXPECT_TRUE(inWorldList(bolt)) << k;
        bolt->update();
    }
    EXPECT_FALSE(inWorldList(bolt));
    EXPECT_FALSE(bolt->isActive);
}

TEST_F(LightningTest, ChainBoltsGrowSevenSegmentsPerFrame) {
    Points targets;
    for (auto p : {at(290, 240), at(200, 160), at(120, 190)}) targets.add(p);
    auto bolt = Lightning::addLightning(targets, source, true, 0xFF00FF);
    RecordingRenderer rec;
    mGraphics::setRenderer(&rec);
    mGraphics g;
    bolt->paint(g);
    EXPECT_EQ(bolt->segmentsDrawn, 7);
    EXPECT_EQ(bolt->segmentLimit, 14);
    // A bolt point gets its core line and a glow line on each side; a twig only the core.
    const auto lines = rec.callsOf(RecordingRenderer::Op::DrawLine);
    // Seven segments give 7 lines if all are twigs and 3 x 7 = 21 if all are bolt points.
    EXPECT_GE(lines.size(), 7u);
    EXPECT_LE(lines.size(), 21u);
    rec.clear();
    bolt->paint(g);
    EXPECT_EQ(bolt->segmentLimit, 21);
    mGraphics::setRenderer(nullptr);
}

}  // namespace
