// The weather of snow and grass maps, on a seeded random source: particle counts, movement,
// respawns, the parallax of the snow layers and what is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Res.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/GraphicsSetup.h"
#include "support/RecordingRenderer.h"
#include "support/TempDir.h"
#include "world/AnimateEffect.h"
#include "world/Effect2.h"
#include "world/FrameImage.h"
#include "world/TileMap.h"

namespace {

using Op = RecordingRenderer::Op;
constexpr short kPackagedMap = 251;  // the test server's map

// The packaged pictures at zoom 2 on a 514 x 302 logical screen, the camera at the map's corner.
class Weather : public ::testing::Test {
protected:
    // The camera, the screen size, the effect list and the strips are static, so they outlive a
    // test and are set again here. On the 514 x 302 screen halfW is 257 and halfH is 151.
    void SetUp() override {
        platform::setLogThreshold(platform::LogLevel::Error);
        setUpScreen(2, &renderer);
        GameCanvas::halfW = GameCanvas::w / 2;
        GameCanvas::halfH = GameCanvas::h / 2;
        GameCanvas::isRunning = true;
        GameCanvas::lowGraphics = false;
        Main::isIpod = false;
        GameScr::cameraX = GameScr::cameraY = 0;
        Effect2::ambientEffectList.clear();
        // The strips are made once a run: each test starts as a fresh run.
        AnimateEffect::imgSnow = AnimateEffect::imgGrass = nullptr;
        AnimateEffect::snowFrames = AnimateEffect::grassFrames = nullptr;
        // With a fixed seed the drawn counts and positions repeat from run to run, and a test can
        // replay the draws by seeding again with the same number.
        Res::seedRandom(20261230);
    }
    void TearDown() override {
        Effect2::ambientEffectList.clear();
        // The renderer is a member of the fixture, so the static pointer to it must be dropped
        // before the fixture is destroyed.
        mGraphics::setRenderer(nullptr);
    }
    std::vector<RecordingRenderer::Call> draws() const { return renderer.callsOf(Op::DrawTexture); }

    RecordingRenderer renderer{1024, 600};
    mGraphics g;
};

// Gives null when the list holds no effect, more than one, or one of another type. The null check
// in the caller therefore also catches a second weather piling up when a map is entered again.
std::shared_ptr<AnimateEffect> theWeather() {
    if (Effect2::ambientEffectList.size() != 1) return nullptr;
    return std::dynamic_pointer_cast<AnimateEffect>(Effect2::ambientEffectList.get(0));
}

TEST_F(Weather, ASnowMapEnteredAgainGetsANewCountOf150To199Flakes) {
    // Collects the distinct counts of six entries; a count kept from the first entry would leave a
    // single element.
    std::set<int> counts;
    for (int entry = 0; entry < 6; ++entry) {
        GameScr::clearMapObjects();
        TileMap::mapID = 39;
        TileMap::loadMapFile(kPackagedMap);  // the snow map's tiles come from the server
        TileMap::loadMap(1);
        auto snow = theWeather();
        ASSERT_NE(snow, nullptr);
        EXPECT_EQ(snow->type, AnimateEffect::SNOW);
        EXPECT_GE(snow->count, 150);
        EXPECT_LE(snow->count, 199);
        EXPECT_EQ(snow->particles.size(), snow->count);
        counts.insert(snow->count);
    }
    EXPECT_GT(counts.size(), 1u);
}

TEST_F(Weather, ParticlesAreMadeWithTheDrawsInTheirOrder) {
    GameScr::cameraX = 100;
    GameScr::cameraY = 40;
    AnimateEffect again(AnimateEffect::SNOW, true, 3, 200);
    // Takes the source back to where it stood when the constructor above began. One extra, missing
    // or swapped draw in the constructor would shift the values compared from there on.
    Res::seedRandom(20261230);
    // Replay the draws by hand.
    for (const auto& p : again.particles) {
        // Positions are tenths of a pixel. With the camera at 100, a draw of k gives k * 50 + 800,
        // which is 80 + 5k px, so the flakes start 20 px left of the view.
        const int x = Res::random((GameCanvas::w + 40) / 5) * 50 + 100 * 10 - 200;
        const int y = Res::random(GameCanvas::h / 5) * 50 + 40 * 10 - 200;
        // Each draw has its own statement because the order is what is tested; several draws
        // within one call's arguments would have no fixed order.
        const int layer = Res::random(3);
        const int period = Res::random(3) * 4 + 16;
        const int vx = Res::randomRange(-1, 1);
        // The tick is drawn below the period, so the period has to be drawn before it.
        const int tick = Res::random(period);
        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.y, y);
        EXPECT_EQ(p.layer, layer);
        EXPECT_EQ(p.framePeriod, period);
        EXPECT_EQ(p.vx, vx);
        EXPECT_EQ(p.frameTick, tick);
        // The upper bound of randomRange is excluded: -1 to 1 yields -1 or 0.
        EXPECT_TRUE(vx == -1 || vx == 0);
        EXPECT_TRUE(period == 16 || period == 20 || period == 24);
        EXPECT_GE(x / 10, 100 - 20);
        EXPECT_LE(x / 10, 100 + GameCanvas::w + 20);
    }
    // A grass effect is capped at ten blades, here from a request for 50, and a negative count
    // gives an empty effect.
    AnimateEffect grass(AnimateEffect::GRASS, true, 50, 200);
    EXPECT_EQ(grass.particles.size(), 10);
    for (const auto& p : grass.particles) EXPECT_LT(p.layer, 4);
    AnimateEffect none(AnimateEffect::SNOW, true, -4, 200);
    EXPECT_EQ(none.particles.size(), 0);
    grass.update();  // runs only the ten it has
    grass.paint(g);
}

TEST_F(Weather, FarthestFlakesMoveButNeverShowAndTheOthersShowTheirLayersFrame) {
    AnimateEffect snow(AnimateEffect::SNOW, true, 60, 200);
    ASSERT_NE(AnimateEffect::snowFrames, nullptr);
    ASSERT_EQ(AnimateEffect::snowFrames->frameCount, 3);
    // Inside the view, away from any respawn or wrap.
    for (auto& p : snow.particles) p.x = 2000, p.y = 1000;
    // A copy, not a reference, so the update below leaves it alone.
    const auto before = snow.particles.raw();
    snow.update();
    int farthest = 0;
    std::vector<const Position*> shown;
    for (int i = 0; i < snow.particles.size(); ++i) {
        const Position& p = snow.particles.raw()[static_cast<size_t>(i)];
        // Nearer layers move faster: a step takes layer 0 by 2 right and 5 down, and layer 2 by 6
        // and 15, in tenths of a pixel.
        const int a = p.layer + 1;
        EXPECT_EQ(p.x, before[static_cast<size_t>(i)].x + 2 * a);
        EXPECT_EQ(p.y, before[static_cast<size_t>(i)].y + 5 * a);
        if (p.layer == 0) ++farthest;
        else shown.push_back(&p);
    }
    // Both groups must have members, or the checks on hidden and shown flakes would pass without
    // testing anything.
    ASSERT_GT(farthest, 0);
    ASSERT_GT(shown.size(), 0u);
    snow.paint(g);
    const auto calls = draws();
    ASSERT_EQ(calls.size(), shown.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        // The strip has one 5 px frame per layer, doubled by the zoom: layer 2 starts at texture
        // row 20.
        EXPECT_EQ(calls[i].src.y, shown[i]->layer * 5 * 2);
        EXPECT_EQ(calls[i].src.h, 5 * 2);
        EXPECT_EQ(calls[i].transform, mGraphics::FLIP_HORIZONTAL);
        // The division comes before the zoom, so the fraction of a pixel is dropped first: 2006
        // becomes 200, then 400.
        EXPECT_EQ(calls[i].rect.x, shown[i]->x / 10 * 2);
        EXPECT_EQ(calls[i].rect.y, shown[i]->y / 10 * 2);
    }
}

TEST_F(Weather, TheSnowIsDrawnInScreenCoordinatesAndTheContextIsHandedBack) {
    GameScr::cameraX = 600;
    GameScr::cameraY = 200;
    AnimateEffect snow(AnimateEffect::SNOW, true, 1, 200);
    Position& p = snow.particles.raw()[0];
    p.layer = 1;
    p.x = 7000;
    p.y = 3000;
    g.translate(-600, -200);  // the world view's translation
    snow.paint(g);
    // The translation must come back unchanged, or whatever is painted next with this context
    // would be displaced.
    EXPECT_EQ(g.getTranslateX(), -600);
    EXPECT_EQ(g.getTranslateY(), -200);
    const auto calls = draws();
    ASSERT_EQ(calls.size(), 1u);
    // 700 + 600 / 6 - 600 across, 300 - 200 down.
    EXPECT_EQ(calls[0].rect.x, 200 * 2);
    EXPECT_EQ(calls[0].rect.y, 100 * 2);
}

TEST_F(Weather, TheParallaxShiftIsNoneAtTheMapsLeftAndASixthAndAThirdOfTheCameraBelow) {
    struct Case {
        int cameraX, layer, shift;
    };
    // The shift is a whole number of pixels, rounded down: at camera 605, layer 1 gets 605 / 6 =
    // 100 and layer 0 gets 605 / 3 = 201.
    for (const auto& c : std::vector<Case>{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {600, 2, 0}, {600, 1, 100},
                                           {600, 0, 200}, {605, 1, 100}, {605, 0, 201}}) {
        GameScr::cameraX = c.cameraX;
        EXPECT_EQ(AnimateEffect::parallaxShift(c.layer), c.shift) << c.cameraX << " " << c.layer;
    }
}

TEST_F(Weather, AFlakeThatLagsOutOfTheViewWrapsToTheOtherSide) {
    GameScr::cameraX = 600;
    GameScr::cameraY = 0;
    AnimateEffect snow(AnimateEffect::SNOW, true, 2, 200);
    Position& left = snow.particles.raw()[0];
    Position& right = snow.particles.raw()[1];
    left.layer = right.layer = 0;  // shift 200
    left.y = right.y = 500;
    left.x = (600 - 10 - 200 - 5) * 10;              // 5 px too far left once shifted
    right.x = (600 + GameCanvas::w + 10 - 200 + 5) * 10;  // 5 px too far right once shifted
    const int leftX = left.x + 2, rightX = right.x + 2;
    snow.update();
    // A wrap moves the flake by the screen width plus 20 px, the view with its 10 px margins. The
    // left one goes from 3852 to 9192; shifted by 200 it shows at 1119 px, just inside the right
    // limit of 1124.
    EXPECT_EQ(left.x, leftX + GameCanvas::w * 10 + 200);
    EXPECT_EQ(right.x, rightX - (GameCanvas::w * 10 + 200));
}

TEST_F(Weather, AFlakeBelowItsLayersLineRespawnsFromHalfAScreenAboveTheView) {
    GameScr::cameraY = 100;
    AnimateEffect snow(AnimateEffect::SNOW, true, 1, 200);
    Position& p = snow.particles.raw()[0];
    p.layer = 2;
    p.x = 2000;
    // The line is at 60 + 100 + 302 - 90 = 372 px. A layer 2 step adds 15 tenths, so 3720 becomes
    // 3735, which is 373 px and below it.
    p.y = (2 * 30 + 100 + GameCanvas::h - 90) * 10;  // on the line: one step takes it below
    snow.update();
    EXPECT_GE(p.y / 10, 100 - GameCanvas::halfH);
    EXPECT_LE(p.y / 10, 100 + GameCanvas::halfH);
    // Respawn heights lie on a 5 px grid starting at -51. This also shows that the new flake is
    // not moved in the same update, since a step would take it off the grid.
    EXPECT_EQ((p.y / 10 - (100 - GameCanvas::halfH)) % 5, 0);
}

TEST_F(Weather, AGrassBladeHalfAScreenLeftOfTheViewRespawnsAboveIt) {
    GameScr::cameraX = 300;
    GameScr::cameraY = 50;
    AnimateEffect grass(AnimateEffect::GRASS, true, 10, 200);
    ASSERT_EQ(grass.count, 10);
    for (auto& p : grass.particles) {
        p.x = 4000;
        p.y = 1000;
        p.vx = -1;
        p.layer = 3;
    }
    Position& gone = grass.particles.raw()[0];
    Position& edge = grass.particles.raw()[1];
    // The limit is 300 - 257 = 43 px. From 430 a step left falls to 42 px and respawns the blade;
    // from 440 it still reads 43 px, which is not yet past.
    gone.x = (300 - GameCanvas::halfW) * 10;  // one step left takes it past half a screen
    edge.x = (300 - GameCanvas::halfW) * 10 + 10;  // one step left leaves it on the limit
    const int tick = edge.frameTick;
    grass.update();
    EXPECT_LT(gone.y / 10, 50 + GameCanvas::halfH);
    EXPECT_GE(gone.y / 10, 50 - GameCanvas::halfH);
    EXPECT_GE(gone.x / 10, 300 - 20);
    EXPECT_LE(gone.x / 10, 300 + GameCanvas::w + 20);
    EXPECT_LT(gone.layer, 4);
    EXPECT_EQ(edge.x / 10, 300 - GameCanvas::halfW);
    EXPECT_EQ(edge.y, 1010);
    EXPECT_EQ(edge.frameTick, (tick + 1) % edge.framePeriod);
}

TEST_F(Weather, GrassBladesShowTheirQuarterOfTheFramePeriod) {
    AnimateEffect grass(AnimateEffect::GRASS, true, 10, 200);
    ASSERT_EQ(AnimateEffect::grassFrames->frameCount, 4);
    const int periods[] = {16, 20, 24};
    for (int i = 0; i < 10; ++i) {
        Position& p = grass.particles.raw()[static_cast<size_t>(i)];
        p.framePeriod = periods[i % 3];
        // These ticks all fall in the last quarter of their period, so frame 3 is expected: period
        // 20 with tick 18 gives 18 / 5 = 3, and texture row 60.
        p.frameTick = p.framePeriod - 1 - i % 4;
        // The 10 px spacing gives each blade its own x, so the checks below also prove that blades
        // are drawn in list order.
        p.x = 2000 + 100 * i;
        p.y = 1000;
    }
    grass.paint(g);
    const auto calls = draws();
    ASSERT_EQ(calls.size(), 10u);
    for (size_t i = 0; i < calls.size(); ++i) {
        const Position& p = grass.particles.raw()[i];
        EXPECT_EQ(calls[i].src.y, p.frameTick / (p.framePeriod / 4) * 10 * 2) << i;
        EXPECT_EQ(calls[i].rect.x, (p.x / 10 - 8) * 2);  // centred
        EXPECT_EQ(calls[i].rect.y, (p.y / 10 - 5) * 2);
    }
}

TEST_F(Weather, WeatherWithoutItsPictureMovesAndDrawsNothing) {
    TempDir empty;
    // The root is changed before the effects are built, because building them loads the strips
    // that SetUp cleared.
    platform::setResourceRoot(empty.path());
    AnimateEffect snow(AnimateEffect::SNOW, true, 20, 200);
    AnimateEffect grass(AnimateEffect::GRASS, true, 10, 200);
    ASSERT_EQ(AnimateEffect::imgSnow, nullptr);
    // The frame object still exists without a picture but has no frames, so painting has to cope
    // with a count of zero.
    EXPECT_EQ(AnimateEffect::snowFrames->frameCount, 0);
    EXPECT_EQ(snow.particles.size(), 20);
    const int y = snow.particles.raw()[0].y;
    snow.update();
    grass.update();
    EXPECT_NE(snow.particles.raw()[0].y, y);
    snow.paint(g);
    grass.paint(g);
    EXPECT_TRUE(draws().empty());
}

}  // namespace
