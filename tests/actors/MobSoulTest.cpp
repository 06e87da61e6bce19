// Monster souls and sparks: the rise, the flight into the character, the timer that seats a
// soul on it, a soul without a character, the sway of the sparks and the two pictures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/Char.h"
#include "actors/MobSoul.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/MyImage.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/KeyValueStore.h"
#include "platform/Threads.h"
#include "support/GraphicsSetup.h"
#include "support/RecordingRenderer.h"

namespace {

using Op = RecordingRenderer::Op;

class Souls : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random stop heights and spark positions the same on every run.
        Res::seedRandom(31);
        GameScr::mobSouls.clear();
        GameCanvas::gameTick = 0;
        c->x = 400;
        c->y = 300;
    }
    void TearDown() override {
        GameScr::mobSouls.clear();
        mGraphics::setRenderer(nullptr);
    }
    std::shared_ptr<MobSoul> add(std::shared_ptr<MobSoul> s) const {
        GameScr::mobSouls.add(s);
        return s;
    }
    // The update sees the counter before it is raised, so the first step of a test runs at tick 0.
    // The sparks' rise depends on this order.
    static void step() {
        GameScr::updateMobSouls();
        ++GameCanvas::gameTick;
    }
    static bool present(const std::shared_ptr<MobSoul>& s) { return GameScr::mobSouls.contains(s); }

    std::shared_ptr<Char> c = std::make_shared<Char>();
};

TEST_F(Souls, ASoulRisesToItsStopHeightThenFliesIntoItsCharacterAndLeaves) {
    auto s = add(std::make_shared<MobSoul>(100, 320, c));
    // The stop height is random, 20 to 59 pixels above the start.
    EXPECT_GE(s->yStop, 320 - 59);
    EXPECT_LE(s->yStop, 320 - 20);
    int rising = 0;
    // The limit of 100 steps ends the test with a failure instead of a hang if the state does not
    // change.
    while (s->state == 1 && rising < 100) {
        step();
        ++rising;
        // The timer does not run while the soul rises; it starts to count in the flight.
        EXPECT_EQ(s->timer, 100);
    }
    EXPECT_EQ(s->state, 2);
    EXPECT_LE(s->y, s->yStop);
    // The soul may pass its stop height by one pixel at most.
    EXPECT_GE(s->y, s->yStop - 1);
    int flying = 0;
    while (present(s) && flying < 100) {
        step();
        ++flying;
    }
    EXPECT_FALSE(present(s));
    EXPECT_LT(flying, 100);  // on arrival, before its timer ran out
    // Arrival means within 9 pixels on both axes, not an exact hit.
    EXPECT_LE(Res::abs(c->x - s->x), 9);
    EXPECT_LE(Res::abs(c->y - s->y), 9);
}

TEST_F(Souls, AfterItsTimerASoulSitsOnItsCharacterForFiveUpdatesAndLeaves) {
    auto s = add(std::make_shared<MobSoul>(100, 320, c));
    // Skips the rise, so the count below starts with the first update of the flight and a full
    // timer.
    s->state = 2;
    s->timer = 100;
    for (int n = 1; n <= 100; ++n) {
        // The first gap of 300 becomes 340, the soul covers 85 of it, and 255 remain. With 40
        // added each time, the gap settles near 120, far from an arrival.
        c->x += 40;  // outruns it: a quarter of the way is never within 9 px
        step();
        ASSERT_TRUE(present(s)) << n;
    }
    // With the timer used up, the soul is placed on the character at half its height. It stays for
    // updates 101 to 105, and the 106th removes it.
    for (int n = 101; n <= 105; ++n) {
        step();
        ASSERT_TRUE(present(s)) << n;
        EXPECT_EQ(s->x, c->x);
        EXPECT_EQ(s->y, c->y - c->ch / 2);
    }
    step();
    EXPECT_FALSE(present(s));
}

TEST_F(Souls, ASoulWithoutACharacterLeavesAtItsFirstUpdate) {
    auto s = add(std::make_shared<MobSoul>(100, 320, nullptr));
    // A second soul, with a character, shows that removing the first during the update leaves its
    // neighbour in the list.
    auto other = add(std::make_shared<MobSoul>(100, 320, c));
    step();
    EXPECT_FALSE(present(s));
    EXPECT_TRUE(present(other));
}

TEST_F(Souls, SparksSwayTwentyPixelsEitherSideAndLeaveWhenOnePassesTheTop) {
    // Without a character argument the object is a set of five sparks. They start 10 pixels above
    // the given y and sway alternately right and left around the given x.
    auto s = add(std::make_shared<MobSoul>(100, 60));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_GE(s->xs[i], 80);
        EXPECT_LT(s->xs[i], 120);
        EXPECT_EQ(s->ys[i], 50);
        EXPECT_EQ(s->dir[i], i % 2 == 0 ? 1 : -1);
    }
    int updates = 0;
    while (present(s) && updates < 200) {
        // Both the rise and the old heights are read before step, which changes the heights and
        // the counter.
        const int rise = GameCanvas::gameTick % 5;
        const auto ys = s->ys;
        step();
        ++updates;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_GE(s->xs[i], 80);
            EXPECT_LE(s->xs[i], 120);
            EXPECT_EQ(s->ys[i], ys[i] - rise);
        }
    }
    EXPECT_FALSE(present(s));
    // 50 px at 0, 1, 2, 3, 4 by the frame counter: 0 after 25 updates, below it two later.
    EXPECT_EQ(updates, 27);
    EXPECT_LT(s->ys[0], 0);

    // A spark turns on reaching either end of its sway.
    auto one = add(std::make_shared<MobSoul>(100, 5000));
    // Spark 0 moves right one pixel per update: 119, then 120 at index 1, where it turns. Forty
    // updates later, at index 41, it reaches 80 and turns again.
    one->xs[0] = 118;
    std::vector<int> path;
    for (int n = 0; n < 44; ++n) {
        step();
        path.push_back(one->xs[0]);
    }
    EXPECT_EQ(path[1], 120);
    EXPECT_EQ(path[2], 119);
    EXPECT_EQ(path[41], 80);
    EXPECT_EQ(path[42], 81);
}

TEST_F(Souls, ThePictureBlinksBetweenTheTwoSoulImages) {
    platform::markMainThread();
    platform::setStore(platform::makeMemoryStore());
    RecordingRenderer renderer(1024, 600);
    setUpScreen(2, &renderer);
    // An empty table and cache send both pictures through the cache by name, where the test can
    // look them up.
    SmallImage::table = std::vector<SmallImage::Row>{};
    SmallImage::cache.clear();
    mGraphics g;
    const MobSoul soul(50, 60, c);
    const MobSoul sparks(200, 100);
    for (int tick = 0; tick < 5; ++tick) {
        GameCanvas::gameTick = tick;
        renderer.clear();
        soul.paint(g);
        sparks.paint(g);
        const auto calls = renderer.callsOf(Op::DrawTexture);
        // One draw for the soul and one for each of the five sparks.
        ASSERT_EQ(calls.size(), 6u);
        // The picture repeats over five ticks: 1434 for ticks 0 to 2, 1433 for 3 and 4.
        const auto entry = SmallImage::cache.get(tick < 3 ? "1434" : "1433");
        ASSERT_TRUE(entry && entry->img);
        for (const auto& call : calls) EXPECT_EQ(call.texture, entry->img->texture.get()) << tick;
        // At zoom 2 the logical centre 50, 60 lands on 100, 120.
        EXPECT_EQ(calls[0].rect.x + calls[0].rect.w / 2, 100);
        EXPECT_EQ(calls[0].rect.y + calls[0].rect.h / 2, 120);
    }
}

}  // namespace

namespace {

TEST(SoulList, AMapChangeEmptiesTheSouls) {
    // One object of each kind, sparks and a soul, as both live in the same list.
    GameScr::mobSouls.add(std::make_shared<MobSoul>(10, 10));
    GameScr::mobSouls.add(std::make_shared<MobSoul>(10, 10, std::make_shared<Char>()));
    GameScr::clearMapObjects();
    EXPECT_TRUE(GameScr::mobSouls.empty());
}

}  // namespace
