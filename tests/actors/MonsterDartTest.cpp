// Monster darts: homing and the straight flight at a dummy, the life that ends a flight, the
// blow on arrival, the statics every dart shares, the boss sprites and the dart sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/MonsterDart.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/MyImage.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/KeyValueStore.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/Threads.h"
#include "support/GraphicsSetup.h"
#include "support/ImageCompare.h"
#include "support/RecordingRenderer.h"
#include "world/BuNhin.h"
#include "world/Domsang.h"
#include "world/Effect2.h"

namespace {

using Op = RecordingRenderer::Op;

// A character that keeps the blows it takes.
class Target : public Char {
public:
    struct Blow {
        int damage, mpLoss;
        bool useKindEffect;
        int kind;
        bool operator==(const Blow&) const = default;
    };
    void takeDamage(int damage, int mpLoss, bool useKindEffect, int kind) override {
        blows.push_back({damage, mpLoss, useKindEffect, kind});
    }
    std::vector<Blow> blows;
};

class Darts : public ::testing::Test {
protected:
    void SetUp() override {
        platform::markMainThread();
        platform::setStore(platform::makeMemoryStore());
        Res::init();
        setUpScreen(2, &renderer);
        SmallImage::table = std::vector<SmallImage::Row>{};
        SmallImage::cache.clear();
        GameScr::loadImages();
        reset();
    }
    void TearDown() override {
        reset();
        mGraphics::setRenderer(nullptr);
    }
    static void reset() {
        Effect2::effectList.clear();
        MonsterDart::level = 0;
        MonsterDart::transform = 0;
        MonsterDart::trail.clear();
        GameCanvas::gameTick = 0;
    }
    static std::shared_ptr<MonsterDart> dart(int i) {
        return std::dynamic_pointer_cast<MonsterDart>(Effect2::effectList.get(i));
    }
    // The game screen's step over the world list.
    static void step() {
        for (int i = 0; i < Effect2::effectList.size(); ++i)
            if (auto e = Effect2::effectList.get(i)) e->update();
        ++GameCanvas::gameTick;
    }
    std::shared_ptr<Target> target(int x, int y) const {
        auto t = std::make_shared<Target>();
        t->x = x;
        t->y = y;
        return t;
    }

    RecordingRenderer renderer{1024, 600};
};

TEST_F(Darts, ADartAtADyingOrDeadTargetClosesHalfTheDistanceEachUpdate) {
    for (sbyte status : {Char::STATUS_DYING, Char::STATUS_DEAD}) {
        SCOPED_TRACE(status);
        reset();
        auto t = target(1200, 900);
        t->status = status;
        MonsterDart::fireAtChar(0, 900, false, 0, 7, 10, 0, t);
        const auto d = dart(0);
        int updates = 0;
        while (t->blows.empty() && updates < 30) {
            const int before = Res::abs(t->x - d->x);
            step();
            ++updates;
            // A homing move, half of what is left, then one more move of about 12 px.
            if (t->blows.empty()) {
                EXPECT_LE(Res::abs(t->x - d->x), (before + 13) / 2 + 14) << updates;
            }
        }
        EXPECT_EQ(t->blows.size(), 1u);
        EXPECT_LE(updates, 8);
    }
    // A living target at that distance is still far after eight updates.
    reset();
    auto t = target(1200, 900);
    MonsterDart::fireAtChar(0, 900, false, 0, 7, 10, 0, t);
    for (int i = 0; i < 8; ++i) step();
    EXPECT_TRUE(t->blows.empty());
    EXPECT_GT(Res::abs(t->x - dart(0)->x), 600);
}

TEST_F(Darts, ACharacterAimedDartHitsByItsThirtyFirstUpdateAndADummyAimedOneByItsSixtyFirst) {
    auto t = target(3000, 900);
    MonsterDart::fireAtChar(0, 900, false, 0, 7, 10, 0, t);
    for (int n = 1; n <= 30; ++n) {
        t->x += 100;  // never caught
        step();
    }
    EXPECT_TRUE(t->blows.empty());
    EXPECT_EQ(dart(0)->life, 60);
    step();
    EXPECT_EQ(t->blows.size(), 1u);
    EXPECT_TRUE(Effect2::effectList.empty());

    // The dummy sits below and left of a dart that starts up and to the right: it never turns.
    auto dummy = std::make_shared<BuNhin>("dummy", 100, 900);
    MonsterDart::fireAtDummy(400, 300, dummy);
    const auto d = dart(0);
    EXPECT_EQ(d->angle, 240);  // the dummy is to its left
    const int vx = d->vx, vy = d->vy;
    for (int n = 1; n <= 60; ++n) {
        const int x0 = d->x, y0 = d->y;
        step();
        ASSERT_FALSE(dummy->isHit) << n;
        // Straight on: the launch velocity, off by at most the pixel the distance adds.
        EXPECT_NEAR(d->x - x0, vx >> 10, 1) << n;
        EXPECT_NEAR(d->y - y0, vy >> 10, 1) << n;
    }
    EXPECT_EQ(d->vx, vx);
    EXPECT_EQ(d->vy, vy);
    step();
    EXPECT_TRUE(dummy->isHit);
    EXPECT_TRUE(Effect2::effectList.empty());
}

TEST_F(Darts, TheBlowReachesTheCharacterWithTheDartsBossFlagAndTemplateId) {
    auto t = target(500, 300);
    MonsterDart::fireAtChar(498, 292, true, 10, 115, 120, 35, t);
    MonsterDart::fireAtChar(503, 285, false, 10, 42, 7, 0, t);
    step();  // the first hits; the second moves into its place and waits for the next step
    EXPECT_EQ(t->blows.size(), 1u);
    step();
    EXPECT_EQ(t->blows, (std::vector<Target::Blow>{{120, 35, true, 115}, {7, 0, false, 42}}));
    EXPECT_TRUE(Effect2::effectList.empty());
}

TEST_F(Darts, TheHeadingTurnsByFifteenDegreesTheShortWayUnlessTheTargetIsBehindAndNear) {
    struct Case {
        int angle, dx, dy, after;
    };
    const std::vector<Case> cases = {
        {0, 100, 10, 6},       // within 15 degrees: straight onto it (its angle is 6)
        {0, 100, 100, 15},     // 45 degrees clockwise: +15
        {350, 100, 17, 5},     // over 0 the short way: 350 + 15
        {10, 100, -27, 355},   // back over 0 the short way: 10 - 15
        {90, -100, 0, 105},    // behind but far: 180 - 90 = 90, +15
        {90, -30, -30, 90},    // behind (225) and near: unchanged
        {270, 0, -20, 270},    // straight on
    };
    for (const auto& c : cases) {
        MonsterDart d(0, 0, nullptr);
        d.setAngle(c.angle);
        d.steer(c.dx, c.dy);
        EXPECT_EQ(d.angle, c.after) << c.angle << " to " << c.dx << "," << c.dy;
    }
    MonsterDart d(0, 0, nullptr);
    d.setAngle(300);
    EXPECT_EQ(d.vx, MonsterDart::kSpeed * Res::cos(300) >> 10);
    EXPECT_EQ(d.vy, MonsterDart::kSpeed * Res::sin(300) >> 10);
    EXPECT_GT(d.vx, 0);
    EXPECT_LT(d.vy, 0);  // up on the screen
}

TEST_F(Darts, SeveralDartsShareTheLevelTheTransformAndTheTrail) {
    auto t = target(0, 1000);
    MonsterDart::fireAtChar(600, 500, false, 40, 7, 1, 0, t);
    MonsterDart::fireAtDummy(600, 500, std::make_shared<BuNhin>("d", 2000, 2000));
    MonsterDart::fireAtChar(600, 500, false, 120, 7, 1, 0, t);
    EXPECT_EQ(MonsterDart::level, 120);  // the dummy-aimed dart left it alone
    step();
    // Three darts: three sprites of the level's kind, the first advanced by all three updates.
    ASSERT_EQ(MonsterDart::trail.size(), 3);
    for (const auto& s : MonsterDart::trail) EXPECT_EQ(s->type, 2);
    EXPECT_EQ(MonsterDart::trail.get(0)->tick, 3);
    EXPECT_EQ(MonsterDart::transform,
              MonsterDart::transformOfDir[static_cast<size_t>(dart(2)->index)]);  // the last homing move

    renderer.clear();
    mGraphics g;
    dart(0)->paint(g);
    dart(1)->paint(g);
    const auto calls = renderer.callsOf(Op::DrawTexture);
    // Each dart: its 31 x 23 row (level 120 for all), then the whole trail.
    ASSERT_EQ(calls.size(), 8u);
    for (size_t i : {size_t{0}, size_t{4}}) {
        EXPECT_EQ(calls[i].src.w, 62);
        EXPECT_EQ(calls[i].src.h, 46);
        EXPECT_EQ(calls[i].transform, MonsterDart::transform);
    }
}

TEST_F(Darts, ADartOfLevelZeroOrBelowDrawsNeitherTrailNorImageUnlessABossThrewIt) {
    mGraphics g;
    for (short level : {short{0}, short{-3}}) {
        reset();
        renderer.clear();
        MonsterDart::fireAtChar(600, 500, false, level, 7, 1, 0, target(0, 1000));
        step();
        dart(0)->paint(g);
        EXPECT_TRUE(MonsterDart::trail.empty());
        EXPECT_TRUE(renderer.callsOf(Op::DrawTexture).empty()) << level;

        renderer.clear();
        MonsterDart::fireAtChar(600, 500, true, level, 114, 1, 0, target(0, 1000));
        GameCanvas::gameTick = 0;
        dart(1)->paint(g);
        EXPECT_EQ(renderer.callsOf(Op::DrawTexture).size(), 1u);
    }
}

TEST_F(Darts, ABossDartShowsItsTemplatesSpriteByPhase) {
    struct Case {
        int templateId;
        std::vector<int> byTick;  // from tick 0, one entry per tick of the cycle
    };
    auto run = [](int id, int n) { return std::vector<int>(static_cast<size_t>(n), id); };
    auto join = [](std::vector<std::vector<int>> parts) {
        std::vector<int> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const std::vector<Case> cases = {
        {114, join({run(1299, 4), run(1307, 3)})},
        {115, join({run(1379, 4), run(1380, 4), run(1379, 4), run(1382, 4), run(-1, 4)})},
        {116, join({run(1399, 4), run(1400, 4), run(1401, 4), run(1402, 4), run(-1, 1)})},
        {139, join({run(1459, 4), run(1380, 4), run(1461, 4), run(1382, 4), run(-1, 4)})},
        {144, join({run(1459, 4), run(1380, 4), run(1461, 4), run(1382, 4), run(-1, 4)})},
        {163, join({run(1459, 4), run(1380, 4), run(1461, 4), run(1382, 4), run(-1, 4)})},
        {117, run(-1, 20)},
    };
    for (const auto& c : cases)
        for (int cycle = 0; cycle < 2; ++cycle)
            for (size_t p = 0; p < c.byTick.size(); ++p) {
                const int tick = cycle * static_cast<int>(c.byTick.size()) + static_cast<int>(p) + 100 * c.templateId;
                const int phase = tick % static_cast<int>(c.byTick.size());
                EXPECT_EQ(MonsterDart::bossImageId(c.templateId, tick), c.byTick[static_cast<size_t>(phase)])
                    << c.templateId << " at " << tick;
            }

    // The sprite is the packaged picture of that id, centred on the dart.
    mGraphics g;
    MonsterDart boss(300, 200, true, 116, 0, 0, target(0, 0));
    GameCanvas::gameTick = 9;  // phase 9: 1401
    boss.paint(g);
    const auto calls = renderer.callsOf(Op::DrawTexture);
    ASSERT_EQ(calls.size(), 1u);
    const auto entry = SmallImage::cache.get("1401");
    ASSERT_TRUE(entry && entry->img);
    EXPECT_EQ(calls[0].texture, entry->img->texture.get());
    EXPECT_EQ(calls[0].rect.x + calls[0].rect.w / 2, 600);
    EXPECT_EQ(calls[0].rect.y + calls[0].rect.h / 2, 400);
}

// The three sizes of the dart sheet: the three rows of the large dart, the 14 x 14 and the 8 x 8.
std::shared_ptr<platform::Texture> renderDartSizes(int zoom) {
    auto r = platform::makeMemoryRenderer(130 * zoom, 40 * zoom);
    if (!r) return nullptr;
    platform::markMainThread();
    setUpScreen(zoom, r.get());
    GameScr::imgEff132 = GameCanvas::loadImage("/eff/g132");
    if (!GameScr::imgEff132) return nullptr;
    MonsterDart::trail.clear();
    MonsterDart::transform = 0;
    r->beginFrame({30, 34, 48, 255});
    mGraphics g;
    struct Shot {
        int level, frame, x;
    };
    for (const auto& s : std::vector<Shot>{{120, 0, 4}, {101, 1, 38}, {200, 2, 72}, {51, 0, 106}, {50, 2, 122}}) {
        MonsterDart d(s.x, 8, nullptr);
        d.frame = s.frame;
        MonsterDart::level = s.level;
        d.paint(g);
    }
    r->endFrame();
    auto pixels = r->readPixels();
    mGraphics::setRenderer(nullptr);
    return pixels;
}

class DartGolden : public ::testing::TestWithParam<int> {};

TEST_P(DartGolden, TheThreeSizesOfTheDartSheet) {
    const int zoom = GetParam();
    auto pixels = renderDartSizes(zoom);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "dart_sizes_z" + std::to_string(zoom)));
}

INSTANTIATE_TEST_SUITE_P(Zooms, DartGolden, ::testing::Values(1, 2));

}  // namespace
