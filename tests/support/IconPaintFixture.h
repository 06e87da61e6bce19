#pragma once
// A painter against a recording renderer: every small image is a blank picture of its own
// (icon(id) makes it, IconRecorder.h), so each drawn texture names the image id it stands for.
// Parts 0 to 3 are a head, body, leg and weapon whose slot i of part p shows image 5000 + 20 p + i;
// the view is 400 x 300 at the origin on tick 0, the effect table is empty and the own character
// has id 1.
#include <gtest/gtest.h>

#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/IconRecorder.h"
#include "support/RecordingRenderer.h"

class IconPaintFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setUpDesktop(1, &renderer);
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewWidth = 400;
        GameScr::viewHeight = 300;
        GameCanvas::gameTick = 0;
        IconRecorder::numberedParts();
        GameScr::effectTable.clear();
        Char::myChar()->charId = 1;
    }
    void TearDown() override {
        GameScr::partTable.clear();
        GameScr::effectTable.clear();
        Char::clearMyChar();
        mGraphics::setRenderer(nullptr);
    }

    void icon(int id) { recorder.icon(id); }
    void icons(int from, int to) { recorder.icons(from, to); }
    std::vector<IconRecorder::Drawn> drawn() const { return recorder.drawn(); }
    std::vector<int> drawnIds() const { return recorder.drawnIds(); }

    RecordingRenderer renderer{640, 480};
    mGraphics g;
    IconRecorder recorder{renderer};  // every id a picture of its own while the test runs
};
