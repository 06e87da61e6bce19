// The minimap: easing, centring on the own character, and what it paints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Party.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Texture.h"
#include "support/RecordingRenderer.h"
#include "support/TileMapBuilder.h"
#include "world/TileMap.h"

namespace {

using T = TileMap;
using Op = RecordingRenderer::Op;

// An empty map of w x h cells (its minimap is 2w x 2h).
void mapOfCells(int w, int h) { buildTileMap(std::vector<std::string>(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'))); }

class TileMapMiniMap : public ::testing::Test {
protected:
    void SetUp() override {
        mGraphics::zoomLevel = 1;
        mGraphics::setRenderer(&renderer);
        GameCanvas::w = 480;
        GameCanvas::h = 320;
        GameCanvas::gameTick = 0;
        GameCanvas::isTouch = false;
        Char::clearMyChar();
        GameScr::partyMembers.clear();
        T::miniX = T::miniY = T::miniTargetX = T::miniTargetY = 0;
        T::miniFracX = T::miniFracY = T::miniStepX = T::miniStepY = 0;
        T::setMiniMapRect(420, 0, 60, 42);
    }
    void TearDown() override {
        mGraphics::setRenderer(nullptr);
        Char::clearMyChar();
        GameScr::partyMembers.clear();
    }
    // The fills of colour rgb, as "x,y wxh" in screen pixels.
    std::vector<std::string> fillsOf(int rgb) const {
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::FillRect)) {
            const int got = c.color.r << 16 | c.color.g << 8 | c.color.b;
            if (got == rgb)
                out.push_back(std::to_string(c.rect.x) + "," + std::to_string(c.rect.y) + " " + std::to_string(c.rect.w) +
                              "x" + std::to_string(c.rect.h));
        }
        return out;
    }
    void addPartyMember(int x, int y) {
        auto c = std::make_shared<Char>();
        c->x = x;
        c->y = y;
        auto p = std::make_shared<Party>();
        p->c = c;
        GameScr::partyMembers.add(p);
    }
    void paint() {
        renderer.clear();
        T::paintMiniMap(g);
    }

    RecordingRenderer renderer{480, 320};
    mGraphics g;
};

// mGraphics keeps channels as value / 256: what a colour comes back as from the renderer.
int asDrawn(int rgb) {
    mGraphics g;
    g.setColor(rgb);
    const auto c = g.currentColor();
    return c.r << 16 | c.g << 8 | c.b;
}

TEST_F(TileMapMiniMap, EasingCoversAQuarterOfTheRestAndCarriesSixteenths) {
    mapOfCells(100, 50);
    struct Step {
        int x, frac, step;
    };
    auto expectSteps = [](const std::vector<Step>& steps) {
        for (const auto& s : steps) {
            T::scrollMiniMap();
            EXPECT_EQ(T::miniX, s.x);
            EXPECT_EQ(T::miniFracX, s.frac);
            EXPECT_EQ(T::miniStepX, s.step);
        }
    };
    // From 0 to 100.
    T::miniTargetX = 100;
    expectSteps({{25, 0, 400}, {43, 12, 300}, {58, 0, 228}});
    // From 10 to 0: -40 >> 4 is -3 (the shift rounds down), -40 & 15 is 8; then (8 - 28) >> 4
    // is -2, -20 & 15 is 12.
    T::miniX = 10;
    T::miniTargetX = 0;
    expectSteps({{7, 8, -40}, {5, 12, -28}});
    T::miniTargetY = 8;
    T::scrollMiniMap();
    EXPECT_EQ(T::miniY, 2);
    EXPECT_EQ(T::miniStepY, 32);
    // At its target nothing moves, the last step stays.
    T::miniX = T::miniTargetX = 30;
    const int last = T::miniStepX;
    T::scrollMiniMap();
    EXPECT_EQ(T::miniX, 30);
    EXPECT_EQ(T::miniStepX, last);
}

TEST_F(TileMapMiniMap, CentringKeepsTheViewInsideTheMap) {
    mapOfCells(100, 50);  // 200 x 100 minimap pixels, view 60 x 42
    struct Case {
        int x, y, targetX, targetY;
    };
    const std::vector<Case> cases = {
        {240, 120, 0, 0},         // 20 < 30, 10 < 21
        {1200, 600, 70, 29},      // 100 - 30, 50 - 21
        {2390, 1190, 140, 58},    // 199 > 200 - 30: 200 - 60; 99 - 21 > 100 - 42: 58
        {2040, 0, 140, 0},        // 170 is not past 200 - 30: 170 - 30
        {2052, 0, 140, 0},        // 171 is
        {360, 252, 0, 0},         // 30 is not below 30: 0; 21 - 21
    };
    for (const auto& c : cases) {
        Char::myChar()->x = c.x;
        Char::myChar()->y = c.y;
        T::centerMiniMap();
        EXPECT_EQ(T::miniTargetX, c.targetX) << c.x;
        EXPECT_EQ(T::miniTargetY, c.targetY) << c.y;
    }
}

TEST_F(TileMapMiniMap, AMapThatFitsNeverScrollsAndIsDrawnAtTheViewsCorner) {
    mapOfCells(20, 15);  // 40 x 30: fits 60 x 42
    T::miniMap = Image::createImage(40, 30);
    T::miniX = 7;
    T::miniY = 5;
    T::miniTargetX = 90;
    T::miniTargetY = 90;
    for (int i = 0; i < 5; ++i) T::scrollMiniMap();
    EXPECT_EQ(T::miniX, 7);
    EXPECT_EQ(T::miniY, 5);
    paint();
    const auto draws = renderer.callsOf(Op::DrawTexture);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].rect.x, 421);  // miniPosX + 1, not moved by miniX
    EXPECT_EQ(draws[0].rect.y, 2);
    // A map as wide as the view (width x 2 = miniW) scrolls.
    mapOfCells(30, 5);
    T::scrollMiniMap();
    EXPECT_NE(T::miniX, 7);
}

TEST_F(TileMapMiniMap, ALargerMapIsDrawnScrolledInsideItsFrame) {
    mapOfCells(100, 50);
    T::miniMap = Image::createImage(200, 100);
    T::miniX = 40;
    T::miniY = 10;
    paint();
    const auto draws = renderer.callsOf(Op::DrawTexture);
    ASSERT_EQ(draws.size(), 1u);
    // Scrolled by (miniX, miniY) and cut to (0, 0, miniW - 2, miniH - 3) of the view.
    EXPECT_EQ(draws[0].src.x, 40);
    EXPECT_EQ(draws[0].src.y, 10);
    EXPECT_EQ(draws[0].rect.x, 421);
    EXPECT_EQ(draws[0].rect.y, 2);
    EXPECT_EQ(draws[0].rect.w, 58);
    EXPECT_EQ(draws[0].rect.h, 39);
    EXPECT_EQ(fillsOf(0), std::vector<std::string>{"419,0 62x42"});  // the black back
}

TEST_F(TileMapMiniMap, TheOwnMarkAndThePartyMarksPinnedToTheViewAndBlinking) {
    mapOfCells(100, 50);
    T::miniMap = Image::createImage(200, 100);
    T::miniX = 40;
    T::miniY = 10;
    const auto me = Char::myChar();
    me->x = 600;  // minimap (50, 20)
    me->y = 240;
    addPartyMember(720, 300);   // (60, 25): inside
    addPartyMember(2400, 0);    // (200, 0): pinned to (100, 10)
    addPartyMember(0, 1200);    // (0, 100): pinned to (40, 52)
    GameScr::partyMembers.add(std::make_shared<Party>());  // not on the map
    auto own = std::make_shared<Party>();
    own->c = me;
    GameScr::partyMembers.add(own);  // the own entry has the own mark only
    // Screen = minimap position + (miniPosX + 1 - miniX, miniPosY + 2 - miniY) = + (381, -8).
    auto at = [](int mx, int my, int side) {
        const int r = side / 2;
        return std::to_string(mx + 381 - r) + "," + std::to_string(my - 8 - r) + " " + std::to_string(side) + "x" +
               std::to_string(side);
    };
    for (int tick : {0, 7, 8, 9, 17}) {
        GameCanvas::gameTick = tick;
        paint();
        EXPECT_EQ(fillsOf(asDrawn(0xFF0000)), std::vector<std::string>{at(50, 20, 3)});
        const bool lit = tick % 10 <= 7;
        std::vector<std::string> white = {at(50, 20, 5)};
        std::vector<std::string> green;
        if (lit) {
            for (auto [x, y] : {std::pair{60, 25}, {100, 10}, {40, 52}}) {
                white.push_back(at(x, y, 5));
                green.push_back(at(x, y, 3));
            }
        }
        EXPECT_EQ(fillsOf(asDrawn(0xFFFFFF)), white) << "tick " << tick;
        EXPECT_EQ(fillsOf(asDrawn(0x00FF00)), green) << "tick " << tick;
    }
}

TEST_F(TileMapMiniMap, TheTouchLayoutDrawsTheBorderPicture) {
    mapOfCells(20, 15);
    T::miniMap = Image::createImage(40, 30);
    GameScr::imgMapBorder = Image::createImage(62, 42);
    paint();
    EXPECT_EQ(renderer.callsOf(Op::DrawTexture).size(), 1u);
    GameCanvas::isTouch = true;
    paint();
    const auto draws = renderer.callsOf(Op::DrawTexture);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].texture, GameScr::imgMapBorder->texture.get());
    EXPECT_EQ(draws[1].rect.x, 419);
    EXPECT_EQ(draws[1].rect.y, 0);
    GameScr::imgMapBorder = nullptr;
}

}  // namespace
