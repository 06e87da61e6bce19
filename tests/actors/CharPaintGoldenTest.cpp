// Characters as the software renderer draws them with the packaged pictures and the stand-in
// parts: two facing each other with names, clan lines, role icons and PK marks (the left one
// focused, with its hp bar), one in a skill frame with two sprites, one riding a kind-C mount
// facing left.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "actors/SkillPaint.h"
#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "support/CharSceneSetup.h"
#include "support/ImageCompare.h"
#include "world/EffectCharPaint.h"

namespace {

constexpr int kW = 240, kH = 110;

std::shared_ptr<Char> character(int x, int dir, bool female, const std::string& name) {
    auto c = std::make_shared<Char>();
    c->x = x;
    c->y = 100;
    c->dir = dir;
    c->status = Char::STATUS_RUN;  // the head before the body, no cape step
    c->charId = x;
    c->name = name;
    c->gender = female ? 1 : 0;
    c->head = static_cast<short>(female ? 26 : 2);
    c->body = static_cast<short>(female ? 10 : 1);
    c->leg = static_cast<short>(female ? 9 : 0);
    c->weapon = 3;
    c->hp = 60;
    c->maxHp = 100;
    return c;
}

std::shared_ptr<platform::Texture> renderScene(int zoom) {
    auto r = platform::makeMemoryRenderer(kW * zoom, kH * zoom);
    if (!r || !setUpCharScene(zoom, r.get(), kW, kH)) return nullptr;
    GameScr::effectTable.clear();
    for (int id : {1366, 1368}) {
        auto e = std::make_shared<EffectCharPaint>();
        e->frames = {{0, 0, id}};
        GameScr::effectTable.add(e);
    }

    auto me = Char::myChar();
    me->charId = 1;
    auto hero = character(30, 1, false, "Hero");
    hero->clanName = "Moon";
    hero->clanRole = 2;
    hero->typePk = Char::pkTypeA;
    hero->nClass = std::make_shared<NClass>();
    hero->nClass->classId = 1;
    me->charFocus = hero;
    auto mira = character(90, -1, true, "Mira");
    mira->clanName = "Sun";
    mira->clanRole = 4;
    mira->typePk = Char::pkTypeE;
    auto caster = character(150, 1, false, "Kai");
    auto sp = std::make_shared<SkillPaint>();
    SkillInfoPaint f;
    f.status = 12;
    f.effect0Id = 1;
    f.effect0Dx = 18;
    f.effect0Dy = -20;
    f.effect1Id = 2;
    f.effect1Dx = 30;
    f.effect1Dy = -8;
    sp->standFrames = {f};
    caster->skillPaint = sp;
    auto rider = character(210, -1, false, "Rin");
    rider->isRidingC = true;
    rider->status = Char::STATUS_STAND;

    for (const auto& c : {hero, mira, caster, rider}) fetchHead(*c);
    r->beginFrame({118, 168, 216, 255});
    mGraphics g;
    for (const auto& c : {hero, mira, caster, rider}) c->paint(g);
    r->endFrame();
    auto pixels = r->readPixels();
    GameScr::effectTable.clear();
    tearDownCharScene();
    return pixels;
}

class CharPaintGolden : public ::testing::TestWithParam<int> {};

TEST_P(CharPaintGolden, NamesMarksASkillFrameAndAKindCRider) {
    const int zoom = GetParam();
    auto pixels = renderScene(zoom);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "char_paint_z" + std::to_string(zoom)));
}

INSTANTIATE_TEST_SUITE_P(Zooms, CharPaintGolden, ::testing::Values(1, 2));

}  // namespace
