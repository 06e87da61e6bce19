// NPCs as the software renderer draws them with the packaged pictures and the stand-in parts: a
// focused NPC of three parts with its quest marker, name and focus arrow beside the zone board
// with the zone number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "support/DesktopFixture.h"
#include "support/IconSetup.h"
#include "support/ImageCompare.h"
#include "world/EffectCharPaint.h"
#include "world/TileMap.h"

namespace {

// Size of the scene before zoom; the renderer gets it multiplied, so zoom 2 draws 300 by 200
// pixels.
constexpr int kW = 150, kH = 100;
constexpr int kMarkImage = 992;  // the "!" disc

// Builds a standing NPC with a template of its own. The y of 92 leaves 8 px below it in the
// picture.
std::shared_ptr<Npc> npcOf(int templateId, const std::string& name, int x) {
    auto t = std::make_shared<NpcTemplate>();
    t->npcTemplateId = templateId;
    t->name = name;
    t->headId = 24;
    t->bodyId = 1;
    t->legId = 0;
    auto n = std::make_shared<Npc>();
    n->template_ = t;
    n->x = x;
    n->y = 92;
    n->status = Char::STATUS_STAND;
    return n;
}

// Draws the scene once and returns its pixels, or null when no renderer can be made. It fills
// shared tables and empties them again before returning, so the next zoom starts afresh.
std::shared_ptr<platform::Texture> renderScene(int zoom) {
    auto r = platform::makeMemoryRenderer(kW * zoom, kH * zoom);
    if (!r) return nullptr;
    setUpDesktop(zoom, r.get());
    platform::setLogThreshold(platform::LogLevel::Error);
    SmallImage::cache.clear();
    setUpIcons(r.get(), zoom);
    setUpStandInParts();
    // The marker is animated by the tick, so a fixed tick keeps the picture the same from run to
    // run.
    GameCanvas::gameTick = 0;
    GameScr::cameraX = GameScr::cameraY = 0;
    GameScr::viewWidth = kW;
    GameScr::viewHeight = kH;
    TileMap::zoneID = 3;
    GameScr::effectTable.clear();
    // The marker is looked up by its index, so the table is filled with empty entries up to
    // MARK_FINISH before that one gets its frames.
    for (int i = 0; i <= Npc::MARK_FINISH; ++i) GameScr::effectTable.add(std::make_shared<EffectCharPaint>());
    GameScr::effectTable.get(Npc::MARK_FINISH)->frames = {{0, -62, kMarkImage}, {0, -63, kMarkImage}};

    auto elder = npcOf(5, "Elder", 50);
    elder->setEffectPaint2(Npc::MARK_FINISH);
    auto board = npcOf(Npc::ZONE_BOARD_TEMPLATE, "Board", 112);
    Char::myChar()->npcFocus = elder;

    r->beginFrame({118, 168, 216, 255});
    mGraphics g;
    for (const auto& n : {elder, board}) n->paint(g);
    r->endFrame();
    auto pixels = r->readPixels();
    // The renderer ends with this function; the graphics layer must not keep a pointer to it.
    mGraphics::setRenderer(nullptr);
    GameScr::effectTable.clear();
    GameScr::partTable.clear();
    SmallImage::cache.clear();
    TileMap::zoneID = 0;
    Char::clearMyChar();
    return pixels;
}

class NpcPaintGolden : public ::testing::TestWithParam<int> {};

TEST_P(NpcPaintGolden, AFocusedNpcOfPartsWithItsMarkerBesideTheZoneBoard) {
    const int zoom = GetParam();
    auto pixels = renderScene(zoom);
    ASSERT_TRUE(pixels);
    // Each zoom has its own reference picture, for example npc_paint_z2.
    EXPECT_TRUE(matchesGolden(*pixels, "npc_paint_z" + std::to_string(zoom)));
}

INSTANTIATE_TEST_SUITE_P(Zooms, NpcPaintGolden, ::testing::Values(1, 2));

}  // namespace
