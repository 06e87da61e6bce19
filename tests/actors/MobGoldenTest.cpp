// Golden pictures of monsters drawn from the packaged stand-in art at zoom 1 and 2.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/mSystem.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "support/DesktopFixture.h"
#include "support/ImageCompare.h"
#include "support/MobArt.h"
#include "support/MobFixture.h"

namespace {

constexpr int kW = 200, kH = 100;  // logical

// The test parameter is the zoom. Each picture is painted in the same logical coordinates at both
// zooms, and the zoom becomes part of the golden's name, such as mob_plain_z2.
class MobGoldenTest : public MobTestBase, public ::testing::WithParamInterface<int> {
protected:
    std::unique_ptr<platform::Renderer> r;

    void SetUp() override {
        MobTestBase::SetUp();
        // The store must exist before the image table is saved into it, and the table is saved
        // before SmallImage loads its atlases and initialises.
        platform::setStore(platform::makeMemoryStore());
        r = platform::makeMemoryRenderer(kW * GetParam(), kH * GetParam());
        ASSERT_TRUE(r);
        setUpDesktop(GetParam(), r.get());
        auto table = platform::readResourceBytes("img/kv_image");
        ASSERT_TRUE(table);
        RMS::saveData(SmallImage::kTableRecord, RMS::Bytes(table->begin(), table->end()));
        SmallImage::loadAtlases();
        SmallImage::init();
        mResources::setLanguage(mResources::VIETNAMESE, false);
        GameScr::viewWidth = kW;
        GameScr::viewHeight = kH;
    }
    // The table, atlases, renderer and store are global state that outlives the fixture. The
    // renderer pointer is cleared here, before the member r is destroyed.
    void TearDown() override {
        SmallImage::table.reset();
        SmallImage::atlases.fill(nullptr);
        mGraphics::setRenderer(nullptr);
        platform::setStore(nullptr);
        MobTestBase::TearDown();
    }

    // The monsters painted by paint over a dark ground; the picture compared with the golden.
    template <class F>
    void check(const std::string& name, F paint) {
        r->beginFrame({24, 32, 40, 255});
        mGraphics g;
        g.setColor(0x3E2723);
        // The ground starts at y 80, the same y the monsters are given, so they stand on its edge.
        g.fillRect(0, 80, kW, kH - 80);
        paint(g);
        g.reset();
        r->endFrame();
        // Pixels are read after endFrame, when the whole picture has been drawn.
        auto pixels = r->readPixels();
        ASSERT_TRUE(pixels);
        EXPECT_TRUE(matchesGolden(*pixels, name + "_z" + std::to_string(GetParam())));
    }
};

TEST_P(MobGoldenTest, AFocusedRankedMonsterWithItsStateIcons) {
    usePlainMonsterArt(tmpl(10));
    auto m = mob(10, 60, 80, Mob::STATUS_STAND, false, 60, 100);
    m->levelBoss = 2;
    m->isDisable = m->isDontMove = m->isFire = m->isWind = true;
    me(0, 0)->mobFocus = m;
    // The contrast to the first monster: full health, no focus, facing left and on a later frame.
    auto n = mob(10, 150, 80, Mob::STATUS_STAND, false, 100, 100);
    n->levelBoss = 3;
    n->isIce = true;
    n->dir = -1;
    n->frame = 3;
    GameCanvas::gameTick = 5;
    check("mob_plain", [&](mGraphics& g) {
        m->paint(g);
        n->paint(g);
    });
}

TEST_P(MobGoldenTest, ABossOfPiecesFacingBothWays) {
    useBossArt(tmpl(150));
    auto right = mob(150, 50, 80, Mob::STATUS_STAND, true);
    right->dir = 1;
    auto left = mob(150, 150, 80, Mob::STATUS_STAND, true);
    left->dir = -1;
    left->frame = 1;
    check("mob_boss", [&](mGraphics& g) {
        right->paint(g);
        left->paint(g);
    });
}

TEST_P(MobGoldenTest, TheFadeOfTemplate98) {
    usePlainMonsterArt(tmpl(98));
    check("mob_fade98", [&](mGraphics& g) {
        int x = 30;
        // One time falls in each of the three fade steps, and 1300 ms lies past the end at 1200,
        // so the last place stays without a body. The four are 45 pixels apart, at x 30, 75, 120
        // and 165.
        for (int ms : {0, 500, 900, 1300}) {
            auto m = mob(98, x, 80, Mob::STATUS_DYING);
            m->dieTime = mSystem::currentTimeMs() - ms;
            GameCanvas::gameTick = ms / 100;
            m->paint(g);
            x += 45;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Zoom, MobGoldenTest, ::testing::Values(1, 2));

}  // namespace
