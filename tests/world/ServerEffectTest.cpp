// Server effects: passes and end times, effects that follow a character and leave with it, the
// screen flash that effect 120 ends, the checked effect id and the drawing of a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/ServerEffect.h"
#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Threads.h"
#include "support/GraphicsSetup.h"
#include "support/RecordingRenderer.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"

namespace {

using Op = RecordingRenderer::Op;

// The id given to addServerEffect is a position in GameScr::effectTable, not the id stored in the
// animation: slot 0 holds the animation with id 7.
constexpr int kThreeFrames = 0;  // table slot of a three-frame animation
constexpr int kFlash = 1;        // slot of the animation stored as id 120
constexpr int kEmpty = 2;        // a slot the table left empty
constexpr int kImage = 1434;     // a packaged per-id picture, 12 x 12

// Effects live in static lists and read static screen state, so each test starts from cleared
// lists and a known tick. The manual clock moves only when a test advances it, which makes end
// times exact.
class ServerEffects : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setClock(&clock);
        platform::markMainThread();
        platform::setStore(platform::makeMemoryStore());
        setUpScreen(2, &renderer);
        SmallImage::table = std::vector<SmallImage::Row>{};
        SmallImage::cache.clear();
        GameScr::effectTable.clear();
        // The order of these three adds gives the slots their numbers and has to match
        // kThreeFrames, kFlash and kEmpty.
        GameScr::effectTable.add(animation(7, {{0, 0}, {5, -10}, {-3, 4}}));
        GameScr::effectTable.add(animation(ServerEffect::kFlashEffectId, {{0, 0}, {0, 0}}));
        GameScr::effectTable.add(nullptr);
        GameScr::charsInMap.clear();
        Effect2::effectList.clear();
        Char::clearMyChar();
        GameCanvas::gameTick = 1;
        GameCanvas::isFlashing = false;
    }
    void TearDown() override {
        Effect2::effectList.clear();
        GameScr::effectTable.clear();
        GameScr::charsInMap.clear();
        Char::clearMyChar();
        // The renderer and the clock are members of this fixture and die with it, so the static
        // pointers to them are reset first.
        mGraphics::setRenderer(nullptr);
        platform::setClock(nullptr);
    }
    static std::shared_ptr<EffectCharPaint> animation(int id, const std::vector<std::pair<int, int>>& offsets) {
        auto a = std::make_shared<EffectCharPaint>();
        a->id = id;
        for (auto [dx, dy] : offsets) {
            EffectInfoPaint f;
            f.dx = dx;
            f.dy = dy;
            f.imageId = kImage;
            a->frames.push_back(f);
        }
        return a;
    }
    // New effects are added at the end of the list. The list must not be empty here, and the
    // result is null if the last entry is another kind of effect.
    static std::shared_ptr<ServerEffect> last() {
        return std::dynamic_pointer_cast<ServerEffect>(Effect2::effectList.get(Effect2::effectList.size() - 1));
    }
    // The game screen's step: each effect of the list by index, the frame counter moving on.
    static void step() {
        // The size is read again on every turn because an update can take its own effect off the
        // list, which would invalidate the iterators of a range-for.
        for (int i = 0; i < Effect2::effectList.size(); ++i)
            if (auto e = Effect2::effectList.get(i)) e->update();
        ++GameCanvas::gameTick;
    }
    // Updates until the effect has left the list; the number of updates, or -1 after limit.
    static int updatesUntilGone(const std::shared_ptr<ServerEffect>& e, int limit) {
        for (int n = 1; n <= limit; ++n) {
            step();
            if (!Effect2::effectList.contains(e)) return n;
        }
        return -1;
    }

    platform::ManualClock clock;
    RecordingRenderer renderer{1024, 600};
};

TEST_F(ServerEffects, ItPlaysItsPassesAndNoPassesPlaysOnceLikeOne) {
    struct Case {
        int loops, updates;
    };
    // A pass takes one update per frame, so three frames and two passes make 6 updates. Zero and
    // negative counts play a single pass.
    for (const auto& c : std::vector<Case>{{0, 3}, {1, 3}, {2, 6}, {3, 9}, {-5, 3}}) {
        ServerEffect::addServerEffect(kThreeFrames, 100, 100, c.loops);
        EXPECT_EQ(updatesUntilGone(last(), 20), c.updates) << c.loops;
    }
}

TEST_F(ServerEffects, ATimedEffectLoopsItsFramesUntilItsEndTimeTestedAtEveryUpdate) {
    // The last argument is in seconds, so 1 puts the end time 1000 ms ahead.
    ServerEffect::addServerEffectTimed(kThreeFrames, Char::myChar(), 1);
    const auto e = last();
    EXPECT_EQ(e->endTime, clock.wallMs() + 1000);
    std::vector<int> frames;
    for (int n = 0; n < 10; ++n) {  // 1000 ms in steps of 100: still playing at the end time
        clock.advance(100);
        step();
        ASSERT_TRUE(Effect2::effectList.contains(e)) << n;
        frames.push_back(e->frameIndex);
    }
    // The index starts at 0 and moves before it is recorded, so the first value is 1, and it wraps
    // to 0 after frame 2. The tenth update falls exactly on the end time and still plays: the
    // effect ends only once the clock is past it.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2, 0, 1}));
    clock.advance(1);
    step();  // mid-pass, one ms past its end
    EXPECT_FALSE(Effect2::effectList.contains(e));
}

TEST_F(ServerEffects, AnEffectOnAnotherCharacterLeavesWithinElevenFramesAfterItLeftTheMap) {
    auto other = std::make_shared<Char>();
    GameScr::charsInMap.add(other);
    // So many passes cannot run out during the test, so only the character's departure can end the
    // effect.
    ServerEffect::addServerEffect(kThreeFrames, other, 30000);
    const auto onOther = last();
    ServerEffect::addServerEffect(kThreeFrames, Char::myChar(), 30000);  // never in the list
    const auto onMe = last();
    for (int n = 0; n < 30; ++n) step();
    ASSERT_TRUE(Effect2::effectList.contains(onOther));
    for (int tick : {0, 5, 10}) {
        SCOPED_TRACE(tick);
        if (!GameScr::charsInMap.contains(other)) GameScr::charsInMap.add(other);  // back in the map
        if (!Effect2::effectList.contains(onOther)) Effect2::effectList.add(onOther);
        step();
        ASSERT_TRUE(Effect2::effectList.contains(onOther));
        // The counter becomes 111, 116 and 121, which is 1, 6 and 0 modulo 11, so the departure
        // falls at different points of an eleven-tick cycle. The effect may take up to 11 updates
        // to notice it.
        GameCanvas::gameTick = 11 * 10 + tick + 1;
        GameScr::charsInMap.remove(other);
        const int n = updatesUntilGone(onOther, 30);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 11);
    }
    // The own character is not in charsInMap either. Thirty more steps span the eleven-tick cycle
    // more than twice, so a membership test that did not exempt it would have removed this effect
    // too.
    for (int n = 0; n < 30; ++n) step();
    EXPECT_TRUE(Effect2::effectList.contains(onMe));
}

TEST_F(ServerEffects, EndingTheAnimationStoredAs120EndsTheScreenFlash) {
    GameCanvas::isFlashing = true;
    ServerEffect::addServerEffect(kThreeFrames, 0, 0, 1);
    EXPECT_EQ(updatesUntilGone(last(), 10), 3);
    EXPECT_TRUE(GameCanvas::isFlashing);
    // The id 120 is the one stored in the animation; the slot passed in is 1. With two frames, the
    // first update leaves the flash on and the second ends the effect and the flash together.
    ServerEffect::addServerEffect(kFlash, 0, 0, 1);
    step();
    EXPECT_TRUE(GameCanvas::isFlashing);
    step();
    EXPECT_FALSE(GameCanvas::isFlashing);
    EXPECT_TRUE(Effect2::effectList.empty());
}

TEST_F(ServerEffects, AnIdOutsideTheTableOrAnEmptySlotAddsNoEffect) {
    auto c = std::make_shared<Char>();
    // The table has three slots, so 3 is the first id past its end. Each way of adding an effect
    // has to check the id by itself.
    for (int id : {kEmpty, 3, 1000, -1}) {
        ServerEffect::addServerEffect(id, c, 1);
        ServerEffect::addServerEffect(id, 10, 10, 1);
        ServerEffect::addServerEffect(id, 10, 10, 1, -1);
        ServerEffect::addServerEffectTimed(id, c, 5);
    }
    EXPECT_TRUE(Effect2::effectList.empty());
}

TEST_F(ServerEffects, AFrameIsDrawnAtItsOffsetMirroredByFacingAndFollowsItsCharacter) {
    GameScr::cameraX = GameScr::cameraY = 0;
    GameScr::viewWidth = 500;
    GameScr::viewHeight = 280;
    mGraphics g;
    // Turns the single recorded draw into its centre in logical pixels, halving the device pixels
    // of zoom 2, plus its transform. Any other number of draws gives an empty result. The record
    // is cleared so that the next call sees only new draws.
    auto frameBox = [&] {
        const auto calls = renderer.callsOf(Op::DrawTexture);
        renderer.clear();
        if (calls.size() != 1) return std::vector<int>{};
        const auto& d = calls[0].rect;
        return std::vector<int>{(d.x + d.w / 2) / 2, (d.y + d.h / 2) / 2, calls[0].transform};
    };
    ServerEffect::addServerEffect(kThreeFrames, 100, 100, 5, -1);
    auto e = last();
    e->frameIndex = 1;
    e->paint(g);
    // Frame 1 has the offset (5, -10). Facing -1 mirrors only the horizontal part: 100 - 5 = 95
    // and 100 - 10 = 90.
    EXPECT_EQ(frameBox(), (std::vector<int>{95, 90, mGraphics::FLIP_HORIZONTAL}));

    auto c = std::make_shared<Char>();
    c->x = 200;
    c->y = 150;
    ServerEffect::addServerEffect(kThreeFrames, c, 5);
    e = last();
    e->frameIndex = 2;
    e->paint(g);
    EXPECT_EQ(frameBox(), (std::vector<int>{197, 154, 0}));
    // Only the character moves. paint takes its position anew and stores it in the effect, so x
    // becomes 260 and the frame, with its offset of -3, lands at 257.
    c->x = 260;
    e->paint(g);
    EXPECT_EQ(frameBox(), (std::vector<int>{257, 154, 0}));
    EXPECT_EQ(e->x, 260);

    c->x = 600;  // out of the view
    e->paint(g);
    EXPECT_TRUE(frameBox().empty());
}

}  // namespace
