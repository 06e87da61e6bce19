/*
 * Puts one standing character beside effect and arrow tables with known contents, so that a test
 * can tell from the picture ids what was painted. SetUp fills the static GameScr tables; a test
 * then adjusts the character or gives it a skill, calls paint() and asks drew() about an id.
 */
#pragma once
// The character painter on the icon paint fixture (IconPaintFixture.h): the effect table's entry
// i shows 6000 + i and 6100 + i, and the character stands at (100, 200).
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
#include "support/IconPaintFixture.h"
#include "support/IconRecorder.h"
#include "support/RecordingRenderer.h"
#include "world/Arrow.h"
#include "world/Arrowpaint.h"
#include "world/EffectCharPaint.h"
#include "world/EffectPaint.h"

inline constexpr int kIconW = IconRecorder::kW, kIconH = IconRecorder::kH;
using Drawn = IconRecorder::Drawn;

class CharPaintFixture : public IconPaintFixture {
protected:
    void SetUp() override {
        IconPaintFixture::SetUp();
        GameScr::pointerArrowKind = {-1, -1};
        GameScr::autoFireState = 0;
        for (int i = 0; i < 60; ++i) {
            auto e = std::make_shared<EffectCharPaint>();
            e->id = i;
            // Two frames per entry, told apart by picture id: entry 7 shows 6007 and 6107. With 60
            // entries the ranges 6000 to 6059 and 6100 to 6159 never meet.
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
    }
    void TearDown() override {
        GameScr::arrowTable.clear();
        GameScr::pointerArrowKind = {-1, -1};
        IconPaintFixture::TearDown();
    }

    bool drew(int id) const {
        for (int d : drawnIds())
            if (d == id) return true;
        return false;
    }
    void paint() {
        // Emptied first, so that the recording covers this one paint and not an earlier one.
        renderer.clear();
        c->paint(g);
    }
    // Makes these the standing frames of a new skill and rewinds the character to its frame 0. The
    // returned object is the one the character was given, so a test can still change it before
    // painting.
    std::shared_ptr<SkillPaint> skill(std::vector<SkillInfoPaint> frames) {
        auto sp = std::make_shared<SkillPaint>();
        sp->standFrames = std::move(frames);
        c->skillPaint = sp;
        c->skillPaintVariant = 0;
        c->skillPaintFrame = 0;
        return sp;
    }

    std::shared_ptr<Char> c;
};
