/*
 * Drives the static background state of GameCanvas and GameScr and checks the layer positions it
 * yields, the draw calls it makes and the pixels it leaves. The fixture tests read calls back from
 * a recording renderer, while the golden tests paint through a software renderer and compare the
 * result with stored pictures. Both set the screen and view size first, then load a background,
 * then paint, because loading computes the positions from the view. That state is static and
 * outlives a test, so it is reset before use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "support/GraphicsSetup.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Lanterns.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/StaticObj.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "support/ImageCompare.h"
#include "support/RecordingRenderer.h"
#include "support/TempDir.h"
#include "world/TileMap.h"

namespace {

using Op = RecordingRenderer::Op;
using platform::Color;

// The backdrop on a desktop screen at one zoom level, the game view covering the screen.
class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLogThreshold(platform::LogLevel::Error);
        // No background loaded yet, as at start.
        GameCanvas::loadedBgType = -10;
        GameCanvas::bgLayered = false;
        GameCanvas::bgLayerImages.clear();
        GameCanvas::isFlashing = GameCanvas::lowGraphics = false;
        useZoom(2);
    }
    // mGraphics keeps the renderer in static state, while the renderer itself is a fixture member
    // that dies with the test, so the pointer is dropped here.
    void TearDown() override { mGraphics::setRenderer(nullptr); }

    // Resets the view to the full canvas, so a test that wants another view size must set it after
    // this call and before loadBackground.
    void useZoom(int zoom) {
        setUpScreen(zoom, &renderer);
        GameScr::viewWidth = GameCanvas::w;
        GameScr::viewHeight = GameCanvas::h;
    }
    // Clears the recorded calls first, so the counts that follow belong to a single paint.
    void paint() {
        renderer.clear();
        GameCanvas::paintBackground(g);
    }
    // Tiles drawn from a picture of that physical width, left to right.
    std::vector<platform::Rect> tilesOf(const std::shared_ptr<Image>& img) const {
        std::vector<platform::Rect> out;
        // Pictures are told apart by physical texture size alone, so two layers of equal size
        // would both match. A null picture gives an empty list.
        for (const auto& c : renderer.callsOf(Op::DrawTexture))
            if (img && c.texW == img->w && c.texH == img->h) out.push_back(c.rect);
        return out;
    }
    static int height(int layer) { return mGraphics::getImageHeight(GameCanvas::bgLayerImages[static_cast<size_t>(layer)]); }

    RecordingRenderer renderer{1024, 600};
    mGraphics g;
};

TEST_F(BackgroundTest, TheLoadedTypeIsNotLoadedAgain) {
    GameCanvas::loadBackground(3);
    // A copy, not a reference: it keeps the old pictures alive, so a freshly loaded one can't
    // reuse an address and pass for the same object in the comparisons below.
    const auto first = GameCanvas::bgLayerImages;
    ASSERT_EQ(first.size(), 4u);
    for (const auto& img : first) EXPECT_TRUE(img);
    GameCanvas::loadBackground(3);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(GameCanvas::bgLayerImages[k], first[k]);
    GameCanvas::loadBackground(4);
    EXPECT_NE(GameCanvas::bgLayerImages[0], first[0]);

    GameCanvas::loadBackground(-4);  // a negative type is type 0
    EXPECT_EQ(GameCanvas::bgType, 0);
    EXPECT_EQ(GameCanvas::bgColor, 0x5AB2EF);
    const auto zero = GameCanvas::bgLayerImages[0];
    // Asking for 0 after -4 must count as the same type, which holds only if the loaded type is
    // remembered after negatives are turned into 0.
    GameCanvas::loadBackground(0);
    EXPECT_EQ(GameCanvas::bgLayerImages[0], zero);
}

TEST_F(BackgroundTest, LayersStackFromTheBottomOfTheView) {
    const int vh = GameScr::viewHeight, vw = GameScr::viewWidth;
    GameCanvas::loadBackground(0);
    EXPECT_TRUE(GameCanvas::bgLayered);
    EXPECT_EQ(GameCanvas::skyLayer0Y, vh - height(0));
    EXPECT_EQ(GameCanvas::skyLayer1Y, vh - height(0) - height(1));
    // Layers 2 and 3 both stand on the top of layer 1 rather than on each other; layer 3 is raised
    // 10 further.
    EXPECT_EQ(GameCanvas::bgLayer2Y, GameCanvas::skyLayer1Y - height(2));
    EXPECT_EQ(GameCanvas::bgLayer3Y, GameCanvas::skyLayer1Y - height(3) - 10);
    EXPECT_EQ(GameCanvas::bgSkyBottom, GameCanvas::bgLayer2Y + 11);
    EXPECT_EQ(GameCanvas::sunX, 3 * vw / 4);
    EXPECT_EQ(GameCanvas::sunY, GameCanvas::bgSkyBottom / 3);
    EXPECT_EQ(GameCanvas::cloudX, (std::vector<int>{vw / 3, 2 * vw / 3}));

    // Offsets of type 9: layer 1 sinks 16 px into layer 0, layers 2 and 3 into layer 1.
    GameCanvas::loadBackground(9);
    // With made-up sizes, a view of 300 and heights of 60 and 50 give y0 = 240 and y1 = 206, so
    // layer 1 ends at 256, which is 16 below the top of layer 0.
    const int y0 = vh - height(0), y1 = y0 + 16 - height(1);
    EXPECT_EQ(GameCanvas::bgLayer0Y, y0);
    EXPECT_EQ(GameCanvas::bgLayer1Y, y1);
    EXPECT_EQ(GameCanvas::bgLayer3Y, y1 + 6 - height(3));
    EXPECT_EQ(GameCanvas::bgSkyBottom, GameCanvas::bgLayer3Y);
    EXPECT_EQ(GameCanvas::bgLayer2Y, 10 + y1 - height(2));
    EXPECT_EQ(GameCanvas::bgLayerShift, (std::array<int, 4>{1, 2, 3, 4}));

    GameCanvas::loadBackground(8);  // the cave's band hangs from the middle
    EXPECT_EQ(GameCanvas::bgLayer0Y, vh / 2 - 50);
    EXPECT_EQ(GameCanvas::bgLayer1Y, vh / 2 - 50);

    GameCanvas::loadBackground(2);  // the night sky: five clouds over the whole screen
    EXPECT_EQ(GameCanvas::bgSkyBottom, GameCanvas::h);
    EXPECT_EQ(GameCanvas::cloudX.size(), 5u);
    EXPECT_EQ(GameCanvas::sunY, GameCanvas::h / 5);

    GameCanvas::loadBackground(10);  // the castle repeats its wall course
    EXPECT_EQ(height(1), height(0));
    EXPECT_EQ(height(2), height(0));
    EXPECT_EQ(GameCanvas::bgLayer3Y, GameCanvas::bgLayer2Y - height(3));
}

TEST_F(BackgroundTest, ALowViewPushesTheSceneDown) {
    GameScr::viewHeight = 160;
    GameCanvas::loadBackground(0);
    // Where the top of layer 1 would lie with no push. If the two heights came to 100, this would
    // be 60, l would be 106 - 60 = 46, and both layers would move down by 46, leaving layer 1 at
    // two thirds of the view.
    const int natural = 160 - height(0) - height(1);
    const int l = 2 * 160 / 3 - natural;
    // Guards the premise: with shorter pictures the scene would already lie low enough and the
    // test would prove nothing.
    ASSERT_GT(l, 0);
    EXPECT_EQ(GameCanvas::skyLayer1Y, natural + l);
    EXPECT_EQ(GameCanvas::skyLayer0Y, 160 - height(0) + l);
}

TEST_F(BackgroundTest, LayersTileWithTheirParallaxShift) {
    GameScr::cameraX = 100;
    GameCanvas::loadBackground(5);  // layers 0 and 3 only, both shifted by 1
    EXPECT_FALSE(GameCanvas::bgLayerImages[1]);
    EXPECT_FALSE(GameCanvas::bgLayerImages[2]);
    paint();
    for (int k : {0, 3}) {
        SCOPED_TRACE(k);
        const auto& img = GameCanvas::bgLayerImages[static_cast<size_t>(k)];
        const int w = img->getWidth();
        const auto tiles = tilesOf(img);
        ASSERT_FALSE(tiles.empty());
        // The camera's 100 shifted right by 1 is 50, and the remainder by the picture width is how
        // far the first tile starts left of the view. A width of 40 gives -10, then 30, then 70,
        // doubled to physical pixels as -20, 60 and 140.
        for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(tiles[i].x, 2 * (-(50 % w) + w * static_cast<int>(i)));
        // Together these two bounds say the last tile starts inside the view and reaches its right
        // edge: no gap and no surplus tile.
        EXPECT_LT(tiles.back().x, GameScr::viewWidth * 2);
        EXPECT_GE(tiles.back().x + 2 * w, GameScr::viewWidth * 2);
    }
    EXPECT_EQ(renderer.callsOf(Op::DrawTexture).size(), tilesOf(GameCanvas::bgLayerImages[0]).size() +
                                                            tilesOf(GameCanvas::bgLayerImages[3]).size());
    // SetUp doesn't touch the camera, so it is put back for the tests that follow.
    GameScr::cameraX = 0;
}

TEST_F(BackgroundTest, AtZoomOneTheBackgroundIsItsFlatColour) {
    useZoom(1);
    GameCanvas::loadBackground(0);
    EXPECT_FALSE(GameCanvas::bgLayered);
    paint();
    EXPECT_TRUE(renderer.callsOf(Op::DrawTexture).empty());
    const auto fills = renderer.callsOf(Op::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect.w, GameScr::viewWidth);
    EXPECT_EQ(fills[0].rect.h, GameScr::viewHeight);
    // The expected colour goes through setColor too, so both sides share the same channel
    // conversion.
    mGraphics expected;
    expected.setColor(0x5AB2EF);
    EXPECT_EQ(fills[0].color.r, expected.currentColor().r);
    EXPECT_EQ(fills[0].color.b, expected.currentColor().b);
    const int x = GameCanvas::cloudX[0];
    GameCanvas::gameTick = 16;
    GameCanvas::updateClouds();
    EXPECT_EQ(GameCanvas::cloudX[0], x);  // clouds stand still with the effects off
}

TEST_F(BackgroundTest, ATypeAboveSixteenKeepsThePreviousPictures) {
    GameCanvas::loadBackground(3);
    const auto images = GameCanvas::bgLayerImages;
    GameCanvas::loadBackground(20);
    EXPECT_EQ(GameCanvas::bgType, 20);
    EXPECT_EQ(GameCanvas::bgColor, StaticObj::bgColors[3]);
    EXPECT_EQ(GameCanvas::bgLayerImages, images);
    // The pictures of type 3 are still held at this point, yet none of them may be drawn for type
    // 20.
    paint();
    EXPECT_TRUE(renderer.callsOf(Op::DrawTexture).empty());
    EXPECT_EQ(renderer.callsOf(Op::FillRect).size(), 1u);  // the sky fill only
}

TEST_F(BackgroundTest, AMissingLayerPictureCountsAsAbsent) {
    TempDir res;
    std::filesystem::create_directories(res.file("x2/bg"));
    // Only the picture of layer 0 is supplied, so the other three fail to load.
    std::filesystem::copy_file(std::string(TEST_RES_DIR) + "/x2/bg/bg02.png", res.file("x2/bg/bg02.png"));
    platform::setResourceRoot(res.path());
    GameCanvas::loadBackground(3);
    ASSERT_TRUE(GameCanvas::bgLayerImages[0]);
    for (size_t k = 1; k < 4; ++k) EXPECT_FALSE(GameCanvas::bgLayerImages[k]);
    EXPECT_EQ(GameCanvas::bgLayer0Y, GameScr::viewHeight - height(0));
    // An absent layer has no height, so the top of layer 1 falls on the top of layer 0.
    EXPECT_EQ(GameCanvas::bgLayer1Y, GameCanvas::bgLayer0Y);
    paint();
    const auto textures = renderer.callsOf(Op::DrawTexture);
    EXPECT_FALSE(textures.empty());
    EXPECT_EQ(textures.size(), tilesOf(GameCanvas::bgLayerImages[0]).size());
}

TEST_F(BackgroundTest, AFlashBlinksBlackAndWhite) {
    GameCanvas::loadBackground(0);
    GameCanvas::isFlashing = true;
    for (int tick : {7, 8}) {
        GameCanvas::gameTick = tick;
        paint();
        // A single call in all: the flash replaces the sky and the layers instead of covering
        // them.
        ASSERT_EQ(renderer.calls().size(), 1u);
        EXPECT_EQ(renderer.calls()[0].color.r, tick == 7 ? 0 : mGraphics::channelByte(255 / 256.f));
    }
    GameCanvas::isFlashing = false;
}

TEST_F(BackgroundTest, CloudsDriftRightAndComeBackFromTheLeft) {
    GameScr::viewWidth = 400;
    GameCanvas::loadBackground(0);
    const int half = GameCanvas::cloudImage->getWidth() / 2;
    // The first cloud sits exactly at the wrap point and the second well inside. For a picture 60
    // wide, 430 becomes -30 at tick 32 while 100 stays; tick 48 moves both by one, and tick 50
    // moves neither.
    GameCanvas::cloudX = {400 + half, 100};
    GameCanvas::gameTick = 32;  // a multiple of 16 but not of 24
    GameCanvas::updateClouds();
    EXPECT_EQ(GameCanvas::cloudX, (std::vector<int>{-half, 100}));
    GameCanvas::gameTick = 48;
    GameCanvas::updateClouds();
    EXPECT_EQ(GameCanvas::cloudX, (std::vector<int>{-half + 1, 101}));
    GameCanvas::gameTick = 50;
    GameCanvas::updateClouds();
    EXPECT_EQ(GameCanvas::cloudX, (std::vector<int>{-half + 1, 101}));
}

TEST_F(BackgroundTest, ALanternRisesOneHundredAndFiftyPixels) {
    Lanterns lantern(10, 500);
    // Fifty updates take y from 500 to 350, an average of 3 each. Reaching the top doesn't yet
    // finish the lantern; the next update does.
    for (int i = 0; i < 50; ++i) lantern.update();
    EXPECT_EQ(lantern.y, 350);
    EXPECT_FALSE(lantern.done);
    lantern.update();
    EXPECT_TRUE(lantern.done);

    platform::markMainThread();
    // The store has to be in place before saveData, and the table saved before SmallImage is
    // initialised, since the lantern's icons are looked up in that table.
    platform::setStore(platform::makeMemoryStore());
    auto table = platform::readResourceBytes("img/kv_image");
    ASSERT_TRUE(table);
    RMS::saveData(SmallImage::kTableRecord, RMS::Bytes(table->begin(), table->end()));
    SmallImage::loadAtlases();
    SmallImage::init();
    for (int tick : {7, 8}) {
        GameCanvas::gameTick = tick;
        renderer.clear();
        lantern.paint(g);
        const auto draws = renderer.callsOf(Op::DrawTexture);
        ASSERT_EQ(draws.size(), 1u);
        const auto& row = (*SmallImage::table)[tick == 7 ? Lanterns::kIconLit : Lanterns::kIconDim];
        EXPECT_EQ(draws[0].src.x, row[1] * 2);
        // The icon is centred on the lantern's x, with the halving done in whole logical units
        // before scaling. An x of 10 and a width of 25 give 10 - 12 = -2, so -4 in physical
        // pixels.
        EXPECT_EQ(draws[0].rect.x, (lantern.x - row[3] / 2) * 2);
    }
}

// The backdrop of one type as the software renderer draws it, the camera a little way in.
std::shared_ptr<platform::Texture> render(int type, int zoom) {
    auto r = platform::makeMemoryRenderer(zoom == 1 ? 480 : 1024, zoom == 1 ? 320 : 600);
    if (!r) return nullptr;
    setUpScreen(zoom, r.get());
    GameScr::viewWidth = GameCanvas::w;
    GameScr::viewHeight = GameCanvas::h;
    GameScr::cameraX = 150;
    // Loaded afresh at this zoom, as at start: an earlier test may have loaded the type at another.
    GameCanvas::loadedBgType = -10;
    GameCanvas::isFlashing = GameCanvas::lowGraphics = false;
    r->beginFrame({255, 0, 255, 255});  // anything left unpainted shows magenta
    mGraphics g;
    GameCanvas::loadBackground(type);
    GameCanvas::paintBackground(g);
    r->endFrame();
    auto pixels = r->readPixels();
    // The renderer is local to this function, so it is detached before it is destroyed on return;
    // the pixels have already been read out.
    mGraphics::setRenderer(nullptr);
    return pixels;
}

// The parameters are the background type and the zoom. There is no SetUp here, as render()
// prepares the state it needs for each case.
class BackgroundGolden : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(BackgroundGolden, MatchesTheReferencePicture) {
    platform::setLogThreshold(platform::LogLevel::Error);
    const auto [type, zoom] = GetParam();
    auto pixels = render(type, zoom);
    ASSERT_TRUE(pixels);
    // The name is built from the parameters, so type 9 at zoom 2 is compared with
    // background_t9_z2.
    EXPECT_TRUE(matchesGolden(*pixels, "background_t" + std::to_string(type) + "_z" + std::to_string(zoom)));
}

// Three types at two zooms make six cases, and a value added here needs a reference picture for
// each new pair.
INSTANTIATE_TEST_SUITE_P(DayBlossomCastle, BackgroundGolden,
                         ::testing::Combine(::testing::Values(0, 9, 10), ::testing::Values(1, 2)));

}  // namespace
