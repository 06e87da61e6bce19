// Skill arrows: the aim, the easing approach, the end of the flight and the attack it runs, the
// sixteen directions and their pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../assets/StandInArrows.h"
#include "actors/Char.h"
#include "actors/Mob.h"
#include "framework/GameCanvas.h"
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
#include "world/Arrow.h"
#include "world/Arrowpaint.h"

namespace {

// A character that counts the attacks and skill switch-backs its arrows run.
class Shooter : public Char {
public:
    void setAttack() override { ++attacks; }
    void restoreAttackSkill() override { ++restores; }
    int attacks = 0;
    int restores = 0;
};

class ArrowFlight : public ::testing::Test {
protected:
    void SetUp() override {
        Res::init();
        owner->charFocus = focus;
    }
    // The focus placed so that the aim point is (x, y); its box is 5 x 8 px either side.
    void aimAt(int x, int y) const {
        focus->x = x;
        focus->y = y + focus->ch / 4;
    }
    // A new arrow at (x, y) held by the owner, as the skill animation launches it.
    std::shared_ptr<Arrow> launch(int x, int y) const {
        auto a = std::make_shared<Arrow>(owner, nullptr);
        a->life = Arrow::kLaunchLife;
        a->x = x;
        a->y = y;
        owner->arrow = a;
        return a;
    }

    std::shared_ptr<Shooter> owner = std::make_shared<Shooter>();
    std::shared_ptr<Char> focus = std::make_shared<Char>();
};

TEST_F(ArrowFlight, ATargetWithinFourPixelsOnAnAxisIsReachedOnThatAxisInOneStep) {
    struct Case {
        int dx, dy;
    };
    for (const auto& c : std::vector<Case>{{3, 200}, {-4, -200}, {200, 4}, {-200, -1}, {4, -300}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        auto a = launch(100, 500);
        aimAt(100 + c.dx, 500 + c.dy);
        a->update();
        ASSERT_EQ(owner->arrow, a);  // still flying
        if (c.dx >= -4 && c.dx <= 4) {
            EXPECT_EQ(a->x, 100 + c.dx);
        } else {
            EXPECT_EQ(a->y, 500 + c.dy);
        }
    }
}

TEST_F(ArrowFlight, ItEasesByTheSignedSumAQuarterTowardTheLowerRightAndHalfTowardTheUpperLeft) {
    struct Case {
        int dx, dy;
        int x1, y1;  // after one update from (0, 0)
    };
    const std::vector<Case> cases = {
        {400, 400, 100, 100},     // far to the lower right: a quarter
        {-400, -400, -200, -200}, // far to the upper left: half
        {-400, 500, -100, 125},   // the sum 100 is above 59: a quarter on both axes
        {400, -400, 200, -200},   // the sum 0: half, however far
        {40, 20, 10, 5},          // the sum 60: a quarter
        {40, 19, 20, 9},          // the sum 59: half
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        auto a = launch(0, 0);
        aimAt(c.dx, c.dy);
        a->update();
        EXPECT_EQ(a->x, c.x1);
        EXPECT_EQ(a->y, c.y1);
    }
}

TEST_F(ArrowFlight, TheLowBitsOfTheEasingCarryAndTheShiftRoundsDown) {
    // 4 x 37 = 148: 18 px and 4 carried; then 4 + 4 x 19 = 80: 10 px and nothing carried.
    auto a = launch(0, 500);
    aimAt(37, 500);
    a->update();
    EXPECT_EQ(a->x, 18);
    EXPECT_EQ(a->xRemainder, 4);
    aimAt(37, 520);  // keeps it out of the box
    a->update();
    EXPECT_EQ(a->x, 28);
    EXPECT_EQ(a->xRemainder, 0);

    // Leftward: -148 >> 3 is -19 with 12 carried; then 12 - 72 = -60: -8 with 4 carried.
    a = launch(0, 500);
    aimAt(-37, 500);
    a->update();
    EXPECT_EQ(a->x, -19);
    EXPECT_EQ(a->xRemainder, 12);
    aimAt(-37, 520);
    a->update();
    EXPECT_EQ(a->x, -27);
    EXPECT_EQ(a->xRemainder, 4);
}

TEST_F(ArrowFlight, TheAimFollowsAMovingTarget) {
    auto a = launch(0, 0);
    for (int step = 0; step < 4; ++step) {
        aimAt(300 + 50 * step, 200 - 30 * step);
        const int x0 = a->x;
        a->update();
        ASSERT_EQ(owner->arrow, a);
        EXPECT_EQ(a->targetX, 300 + 50 * step);
        EXPECT_EQ(a->targetY, 200 - 30 * step);
        EXPECT_GT(a->x, x0);
    }
}

TEST_F(ArrowFlight, AMonsterFocusIsAimedAtAQuarterOfItsHeightWithABoxOfAQuarterOfItsSize) {
    auto mob = std::make_shared<Mob>(1, false, false, false, false, false, 0, 1, 50, 3, 50, 200, 300, 0, 0, false,
                                     false);
    mob->w = 40;
    mob->h = 42;
    owner->mobFocus = mob;  // before the character focus
    auto a = launch(220, 250);
    a->update();
    EXPECT_EQ(a->targetX, 200);
    EXPECT_EQ(a->targetY, 300 - 10);
    EXPECT_EQ(owner->arrow, a);  // (210, 270): on the box's edge on x, 20 px off on y
    a->update();                // (205, 280): inside
    EXPECT_EQ(owner->arrow, nullptr);
    EXPECT_EQ(owner->attacks, 1);
}

TEST_F(ArrowFlight, AnArrowThatNeverEntersTheBoxFinishesAndAttacksAtItsTenthUpdate) {
    auto a = launch(0, 0);
    for (int step = 1; step <= 10; ++step) {
        aimAt(1000 * step, 0);  // runs away faster than the arrow
        EXPECT_EQ(owner->arrow, a) << step;
        EXPECT_EQ(owner->attacks, 0) << step;
        a->update();
    }
    EXPECT_EQ(owner->arrow, nullptr);
    EXPECT_EQ(owner->attacks, 1);
    EXPECT_EQ(owner->restores, 0);  // only the own character switches its skill back
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->targetX, 0);
}

TEST_F(ArrowFlight, WithoutAFocusItFinishesAtOnceAndTheOwnCharacterSwitchesBack) {
    owner->charFocus.reset();
    owner->isMe = true;
    auto a = launch(40, 50);
    a->xRemainder = 3;
    a->update();
    EXPECT_EQ(owner->arrow, nullptr);
    EXPECT_EQ(owner->attacks, 1);
    EXPECT_EQ(owner->restores, 1);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->y, 0);
    EXPECT_EQ(a->xRemainder, 0);
}

TEST_F(ArrowFlight, TheAttackRunsOncePerFinishedArrowAndNeverForAReplacedOne) {
    aimAt(300, 300);
    auto first = launch(0, 0);
    first->update();
    auto second = launch(0, 0);  // the next skill frame's arrow replaces it
    for (int i = 0; i < 20 && owner->arrow; ++i) owner->arrow->update();
    EXPECT_EQ(owner->arrow, nullptr);
    EXPECT_EQ(owner->attacks, 1);
    first.reset();
    second.reset();
    EXPECT_EQ(owner->attacks, 1);
}

TEST_F(ArrowFlight, FinishingInsideAnUpdateReachedThroughTheOwnersFieldIsSafe) {
    // The owner's field is the arrow's only reference; finish() clears it mid-update. Made
    // apart from its control block, so that its memory goes the moment it is released.
    owner->charFocus.reset();
    owner->arrow = std::shared_ptr<Arrow>(new Arrow(owner, nullptr));
    std::weak_ptr<Arrow> seen = owner->arrow;
    owner->arrow->update();
    EXPECT_EQ(owner->arrow, nullptr);
    EXPECT_TRUE(seen.expired());
    EXPECT_EQ(owner->attacks, 1);
}

TEST(ArrowDirections, EachAngleFallsInItsDirectionAndASharedBoundInTheLowerOne) {
    struct Case {
        int angle, dir;
    };
    const std::vector<Case> cases = {
        {0, 0},    {15, 0},   {16, 1},   {37, 1},   {38, 2},   {52, 2},   {53, 3},   {75, 3},
        {76, 4},   {105, 4},  {106, 5},  {127, 5},  {128, 6},  {142, 6},  {143, 7},  {165, 7},
        {166, 8},  {195, 8},  {196, 9},  {217, 9},  {218, 10}, {232, 10}, {233, 11}, {255, 11},
        {256, 12}, {285, 12}, {286, 13}, {307, 13}, {308, 14}, {322, 14}, {323, 15}, {345, 15},
        {360, 0},  {370, 0},  {-1, 0},   {371, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Arrow::findDirIndex(c.angle), c.dir) << c.angle;
    for (int a = 346; a <= 359; ++a) EXPECT_EQ(Arrow::findDirIndex(a), 0) << a;
}

// The sixteen directions around a point: each arrow 40 px out from the centre, aimed outward
// at the middle of its direction, drawn with the stand-in arrow's pictures.
std::shared_ptr<platform::Texture> renderCompass(int zoom) {
    auto r = platform::makeMemoryRenderer(120 * zoom, 120 * zoom);
    if (!r) return nullptr;
    platform::markMainThread();
    platform::setStore(platform::makeMemoryStore());
    setUpScreen(zoom, r.get());
    Res::init();
    SmallImage::table = std::vector<SmallImage::Row>{};  // every id is a picture of its own
    SmallImage::cache.clear();
    auto look = std::make_shared<Arrowpaint>();
    look->id = standin::kArrowId;
    look->imgId = standin::kArrowImages;
    GameScr::arrowTable.clear();
    GameScr::arrowTable.add(look);
    auto owner = std::make_shared<Char>();
    r->beginFrame({30, 34, 48, 255});
    mGraphics g;
    for (int d = 0; d < 16; ++d) {
        const int mid = d == 0 ? 0 : (Arrow::dirAngles[static_cast<size_t>(d)] + Arrow::dirAngles[static_cast<size_t>(d) + 1]) / 2;
        Arrow a(owner, GameScr::arrowTable.get(standin::kArrowId));
        a.x = 60 + Res::cosMul(mid, 44);
        a.y = 60 - Res::sinMul(mid, 44);
        a.targetX = 60 + Res::cosMul(mid, 200);
        a.targetY = 60 - Res::sinMul(mid, 200);
        EXPECT_EQ(Arrow::findDirIndex(Res::angle(a.targetX - a.x, a.y - a.targetY)), d);
        a.paint(g);
    }
    r->endFrame();
    auto pixels = r->readPixels();
    mGraphics::setRenderer(nullptr);
    return pixels;
}

class ArrowGolden : public ::testing::TestWithParam<int> {};

TEST_P(ArrowGolden, SixteenDirectionsAroundAPoint) {
    const int zoom = GetParam();
    auto pixels = renderCompass(zoom);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "arrow_directions_z" + std::to_string(zoom)));
}

INSTANTIATE_TEST_SUITE_P(Zooms, ArrowGolden, ::testing::Values(1, 2));

}  // namespace
