// The own character at the edges of a map without walls: it stops where the camera, held off
// the map's border columns, still shows it whole, and walks on into an exit at the edge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "gamescreen/GameScr.h"
#include "support/MovementFixture.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

// A floor of the given number of cells at y 48, no wall anywhere.
void floorMap(int cells) {
    buildTileMap({std::string(static_cast<size_t>(cells), '.'), std::string(static_cast<size_t>(cells), '.'),
                  std::string(static_cast<size_t>(cells), '#')});
}

class CharMapEdgeTest : public MovementTest {
protected:
    void TearDown() override {
        GameScr::viewWidth = GameScr::halfViewWidth = GameScr::cameraLeadX = GameScr::cameraMaxX = 0;
        GameScr::cameraX = GameScr::cameraY = GameScr::cameraTargetX = GameScr::cameraTargetY = 0;
        GameScr::cameraVelX = GameScr::cameraVelY = GameScr::cameraFracX = GameScr::cameraFracY = 0;
        MovementTest::TearDown();
    }

    // The view of a screen of that logical width over the current map, as the layout sets it.
    static void view(int width) {
        GameScr::viewWidth = width;
        GameScr::halfViewWidth = width / 2;
        GameScr::cameraLeadX = width / 6;
        GameScr::cameraMaxX = TileMap::size * (TileMap::width - 1) - width;
        GameScr::cameraMaxY = 1000;
    }

    // Runs towards `towards` for long enough to cross the map, then stands while the camera settles.
    static void runToTheEdge(Char& me, int towards) {
        me.dir = towards;
        for (int i = 0; i < 600 && !Char::isChangingMap; ++i) {
            me.status = Char::STATUS_RUN;
            me.vx = towards * 5;
            run(me);
            GameScr::updateCamera();
        }
        me.status = Char::STATUS_STAND;
        for (int i = 0; i < 200; ++i) {
            run(me);
            GameScr::updateCamera();
        }
    }
};

TEST_F(CharMapEdgeTest, TheOwnCharacterStopsWhereTheCameraShowsItWhole) {
    struct Case {
        int cells, viewWidth, towards;
    };
    const Case cases[] = {
        // a map wider than the view: the camera stops at x 24 and at the last column's edge
        {60, 240, -1}, {60, 240, 1},    // a phone at zoom 2
        {60, 480, -1}, {60, 480, 1},    // the small desktop window
        {60, 514, -1}, {60, 514, 1},    // the large desktop window at zoom 2
        {60, 1026, -1}, {60, 1026, 1},  // the large window at zoom 1
        // a map narrower than the view: the camera stands still on it
        {15, 480, -1}, {15, 480, 1}, {15, 514, -1}, {15, 514, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("cells " + std::to_string(k.cells) + ", view " + std::to_string(k.viewWidth) + ", towards " +
                     std::to_string(k.towards));
        floorMap(k.cells);
        view(k.viewWidth);
        auto c = me(TileMapCells::x(k.cells / 2), 48);
        runToTheEdge(*c, k.towards);
        EXPECT_GE(c->x - c->chw, GameScr::cameraX);
        EXPECT_LE(c->x + c->chw, GameScr::cameraX + GameScr::viewWidth);
        EXPECT_GE(c->x, 10);
        EXPECT_LE(c->x, TileMap::pixelWidth - 10);
        if (k.cells == 60) {
            // It goes as far as it can be seen: up to the edge of the camera's furthest view.
            if (k.towards < 0)
                EXPECT_EQ(c->x - c->chw, GameScr::kCameraMinX);
            else
                EXPECT_EQ(c->x + c->chw, TileMap::pixelWidth - TileMap::size);
        }
        EXPECT_EQ(c->vx, 0);
        Char::clearMyChar();
    }
}

TEST_F(CharMapEdgeTest, AnExitAtTheEdgeIsStillWalkedInto) {
    for (int towards : {-1, 1}) {
        SCOPED_TRACE(towards);
        floorMap(60);
        view(480);
        TileMap::waypoints.clear();
        const int w = TileMap::pixelWidth;
        // The exit's rectangle lies in the border column, beyond what the camera shows.
        TileMap::waypoints.add(towards < 0 ? std::make_shared<Waypoint>(0, 0, 20, 48)
                                                 : std::make_shared<Waypoint>(static_cast<short>(w - 20), 0,
                                                                              static_cast<short>(w), 48));
        auto c = me(TileMapCells::x(30), 48);
        runToTheEdge(*c, towards);
        EXPECT_TRUE(Char::isChangingMap);
        Char::isChangingMap = Char::isWaitMapChange = false;
        Char::clearMyChar();
    }
}

}  // namespace
