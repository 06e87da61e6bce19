#pragma once
// The character painter against a recording renderer: every small image is a blank picture of
// its own (icon(id) makes it, IconRecorder.h), so each drawn texture names the image id it stands
// for. Parts 0 to 3 are a head, body, leg and weapon whose slot i of part p shows image
// 5000 + 20 p + i, the effect table's entry i shows 6000 + i and 6100 + i, and the character
// stands at (100, 200).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Part.h"
#include "actors/SkillPaint.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/IconRecorder.h"
#include "support/RecordingRenderer.h"
#include "world/Arrow.h"
#include "world/Arrowpaint.h"
#include "world/EffectCharPaint.h"
#include "world/EffectPaint.h"

inline constexpr int kIconW = IconRecorder::kW, kIconH = IconRecorder::kH;
using Drawn = IconRecorder::Drawn;

class CharPaintFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setUpDesktop(1, &renderer);
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewWidth = 400;
        GameScr::viewHeight = 300;
        GameScr::pointerArrowKind = {-1, -1};
        GameCanvas::gameTick = 0;
        GameScr::autoFireState = 0;
        IconRecorder::numberedParts();
        GameScr::effectTable.clear();
        for (int i = 0; i < 60; ++i) {
            auto e = std::make_shared<EffectCharPaint>();
            e->id = i;
            e->frames = {{1, 2, 6000 + i}, {3, 4, 6100 + i}};
            GameScr::effectTable.add(e);
        }
        GameScr::arrowTable.clear();
        GameScr::arrowTable.add(std::make_shared<Arrowpaint>());
        c = std::make_shared<Char>();
        c->charId = 5;
        c->name = "Hero";
        c->x = 100;
        c->y = 200;
        c->head = 0;
        c->body = 1;
        c->leg = 2;
        c->weapon = 3;
        c->status = Char::STATUS_STAND;
        Char::myChar()->charId = 1;
    }
    void TearDown() override {
        GameScr::partTable.clear();
        GameScr::effectTable.clear();
        GameScr::arrowTable.clear();
        GameScr::pointerArrowKind = {-1, -1};
        Char::clearMyChar();
        mGraphics::setRenderer(nullptr);
    }

    void icon(int id) { recorder.icon(id); }
    void icons(int from, int to) { recorder.icons(from, to); }
    std::vector<Drawn> drawn() const { return recorder.drawn(); }
    std::vector<int> drawnIds() const { return recorder.drawnIds(); }
    bool drew(int id) const {
        for (int d : drawnIds())
            if (d == id) return true;
        return false;
    }
    void paint() {
        renderer.clear();
        c->paint(g);
    }
    std::shared_ptr<SkillPaint> skill(std::vector<SkillInfoPaint> frames) {
        auto sp = std::make_shared<SkillPaint>();
        sp->standFrames = std::move(frames);
        c->skillPaint = sp;
        c->skillPaintVariant = 0;
        c->skillPaintFrame = 0;
        return sp;
    }

    RecordingRenderer renderer{640, 480};
    mGraphics g;
    std::shared_ptr<Char> c;
    IconRecorder recorder{renderer};  // every id a picture of its own while the test runs
};

