// Character bodies as the software renderer draws them with the packaged pictures: on foot facing
// right and left, mount 443 at level 3 running, mount 524 at level 4 standing with its wings,
// mount 485 at level 2 in its dash, a dead character by its grave and its mount, and one wearing
// the stand-in aura (layer 4) and armour (layer 1) in the stand-in form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "support/CharSceneSetup.h"
#include "support/ImageCompare.h"
#include "support/LayerFixture.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

constexpr int kW = 400, kH = 80, kFeet = 72;

std::shared_ptr<Char> character(int x, int dir, int status) {
    auto c = std::make_shared<Char>();
    c->x = x;
    c->y = kFeet;
    c->dir = dir;
    c->status = status;
    c->head = 2;
    c->body = 1;
    c->leg = 0;
    c->weapon = 3;
    return c;
}

void ride(Char& c, short mount, int level) {
    auto item = std::make_shared<Item>();
    item->template_ = std::make_shared<ItemTemplate>(mount, static_cast<sbyte>(29));
    item->extraLevel = level;
    c.arrItemMounts[4] = item;
    c.isRidingA = mount == 485 || mount == 524;
    c.isRidingB = mount == 443 || mount == 523;
}

std::shared_ptr<platform::Texture> renderScene(int zoom) {
    auto r = platform::makeMemoryRenderer(kW * zoom, kH * zoom);
    if (!r || !setUpCharScene(zoom, r.get(), kW, kH)) return nullptr;
    for (const auto& d : {standin::auraLayer(), standin::bodyLayer(), standin::formLayer()}) seedLayer(d);
    GameScr::imgMat = GameCanvas::loadImage("/hd/mat");  // the eye of mount 443

    auto right = character(25, 1, Char::STATUS_STAND);
    auto left = character(65, -1, Char::STATUS_STAND);
    left->head = 26;
    left->body = 10;
    left->leg = 9;
    left->gender = 1;
    auto wolf = character(115, 1, Char::STATUS_RUN);
    ride(*wolf, 443, 3);
    wolf->pose = 2;
    wolf->eyeFrame = 2;
    GameCanvas::gameTick = 8;  // its stride: mount frame 2, bob 4
    auto griffin = character(175, 1, Char::STATUS_STAND);
    ride(*griffin, 524, 4);
    auto horse = character(235, 1, Char::STATUS_RUN);
    ride(*horse, 485, 2);
    horse->isMountDash = true;
    auto dead = character(300, 1, Char::STATUS_DEAD);
    ride(*dead, 485, 1);
    dead->isRidingA = false;
    dead->lastStandX = 285;
    dead->lastStandY = kFeet;
    auto dressed = character(360, 1, Char::STATUS_STAND);
    dressed->costumeEff4 = standin::kAuraLayer;
    dressed->costumeEff1 = standin::kBodyLayer;
    dressed->costumeEff6 = standin::kFormLayer;
    dressed->stepForm();  // the form's pose and offsets

    r->beginFrame({118, 168, 216, 255});
    mGraphics g;
    for (const auto& c : {right, left, wolf, griffin, horse, dead, dressed}) {
        fetchHead(*c);
        c->paintBody(g);
    }
    r->endFrame();
    auto pixels = r->readPixels();
    Char::effDataCache.clear();
    GameData::images.clear();
    GameData::effectData.clear();
    GameCanvas::gameTick = 0;
    GameScr::imgMat = nullptr;
    tearDownCharScene();
    return pixels;
}

class CharBodyGolden : public ::testing::TestWithParam<int> {};

TEST_P(CharBodyGolden, OnFootRidersTheDeadAndTheLayers) {
    const int zoom = GetParam();
    auto pixels = renderScene(zoom);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(matchesGolden(*pixels, "char_body_z" + std::to_string(zoom)));
}

INSTANTIATE_TEST_SUITE_P(Zooms, CharBodyGolden, ::testing::Values(1, 2));

}  // namespace
