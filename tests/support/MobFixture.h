#pragma once
// For tests of monsters on a builder map: the movement fixture's clock, canvas and screen state,
// with a template table of every id (type, speed and range set per test), four 20 x 24 images a
// template, a view covering the map and the monster list emptied at the end.
#include <memory>
#include <vector>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "framework/Image.h"
#include "support/MovementFixture.h"
#include "world/EffectCharPaint.h"

class MobTestBase : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        GameScr::effectTable.clear();
        for (int i = 0; i < 200; ++i) {
            auto e = std::make_shared<EffectCharPaint>();
            e->id = i;
            GameScr::effectTable.add(e);
        }
        GameScr::mobs.clear();
        Mob::arrMobTemplate.clear();
        for (int id = 0; id < 260; ++id) {
            auto t = std::make_shared<MobTemplate>();
            t->mobTemplateId = static_cast<short>(id);
            t->hp = 500;
            t->type = 1;
            t->speed = 2;
            t->rangeMove = 100;
            t->imgs.emplace();
            for (int i = 0; i < 4; ++i) t->imgs->push_back(Image::createImage(20, 24));
            Mob::arrMobTemplate.push_back(t);
        }
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewWidth = 1000;
        GameScr::viewHeight = 600;
        GameScr::viewTileX0 = GameScr::viewTileY0 = 0;
        GameScr::viewTileX1 = 40;
        GameScr::viewTileY1 = 25;
        GameScr::shakeOn = GameScr::shakeTicks = 0;
    }

    void TearDown() override {
        GameScr::mobs.clear();
        Mob::arrMobTemplate.clear();
        GameScr::cameraX = GameScr::cameraY = GameScr::viewWidth = GameScr::viewHeight = 0;
        GameScr::viewTileX0 = GameScr::viewTileY0 = GameScr::viewTileX1 = GameScr::viewTileY1 = 0;
        GameScr::shakeOn = GameScr::shakeTicks = 0;
        MovementTest::TearDown();
    }

    static MobTemplate& tmpl(int id) { return *Mob::arrMobTemplate[static_cast<size_t>(id)]; }

    // A monster of the map at (x, y), added to GameScr::mobs.
    static std::shared_ptr<Mob> mob(int templateId, int x, int y, int status = Mob::STATUS_MOVE, bool boss = false,
                                    int hp = 100, int maxHp = 100, bool removeWhenDead = false) {
        auto m = std::make_shared<Mob>(1, false, false, false, false, false, templateId, 1, hp, 10, maxHp,
                                       static_cast<short>(x), static_cast<short>(y), static_cast<sbyte>(status), 0,
                                       boss, removeWhenDead);
        m->status = status;  // some templates start hidden
        GameScr::mobs.add(m);
        return m;
    }

    static void run(Mob& m, int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            ++GameCanvas::gameTick;
            m.update();
        }
    }
};
