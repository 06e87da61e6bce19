/*
 * Steps the world map screen tick by tick with taps, drags and keys, and checks its static cursor
 * and selection against the target requests caught by the capturing session. Three coordinate
 * systems meet here: a map's point in the world picture, the same point plus worldOffset in the
 * view, where the cursor lives, and 10 px more on the screen. Cursor and selection outlast a
 * screen object, so SetUp shows the screen on map 1 for a known start. The painting tests read
 * drawn texts from a recording renderer, and the last test compares a whole frame with a stored
 * picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/DesktopFixture.h"
#include "support/UiFixture.h"
#include "actors/Char.h"
#include "actors/Npc.h"
#include "support/GraphicsSetup.h"
#include "framework/Image.h"
#include "framework/Key.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/RequestCapture.h"
#include "platform/Resources.h"
#include "support/ImageCompare.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/MapScr.h"
#include "ui/mResources.h"
#include "world/TileMap.h"

namespace {

using Op = RecordingRenderer::Op;

std::vector<std::string> mapNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("Map " + std::to_string(i));
    return names;
}

// A 480 x 320 screen: the 320 x 290 world picture sits with its point (0, 0) at (68, 15) of the
// view, and the view cannot scroll.
class MapScrTest : public DesktopFixture<UiFixture> {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH);
        Service::getInstance().session = capture;
        TileMap::mapNames = mapNames(MapScr::kMapCount);
        TileMap::mapID = 1;
        scr = MapScr::getInstance();
        scr->showScreen();
    }

    // The screen position of a map's point (the view is drawn 10 px in).
    static int screenX(int id) { return MapScr::worldOffsetX + MapScr::mapX[static_cast<size_t>(id)] + 10; }
    // Map 1 has its point at (156, 68), so on the screen it lies at x 68 + 156 + 10 = 234 and y 15
    // + 68 + 10 = 93.
    static int screenY(int id) { return MapScr::worldOffsetY + MapScr::mapY[static_cast<size_t>(id)] + 10; }

    void tick() { scr->handleKeys(); }
    // Each tap is shifted 2 px up and left: with dx -7 and dy 7 it lands 9 px left of the point
    // and 5 px below it.
    void tapPoint(int id, int dx = 0, int dy = 0) {
        tap(screenX(id) - 2 + dx, screenY(id) - 2 + dy);
        tick();
    }
    // The world-map target requests sent so far, as their map ids.
    std::vector<int> targetsSent() const {
        // A request is command -30 with exactly two bytes, -70 and the map id; other messages are
        // passed over.
        std::vector<int> ids;
        for (const auto& m : capture->sent)
            if (m->command == -30 && m->getData().size() == 2 && m->getData()[0] == -70) ids.push_back(m->getData()[1]);
        return ids;
    }
    void placeCursor(int x, int y) {
        MapScr::cursorX = MapScr::worldOffsetX + x;
        MapScr::cursorY = MapScr::worldOffsetY + y;
    }

    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    std::shared_ptr<MapScr> scr;
};

TEST_F(MapScrTest, ShowingPutsTheCursorOnTheCurrentMapWithoutAsking) {
    EXPECT_EQ(MapScr::worldW, 320);
    EXPECT_EQ(MapScr::worldOffsetX, 240 - 160 - 12);
    EXPECT_EQ(MapScr::worldOffsetY, 160 - 145);
    EXPECT_EQ(MapScr::cursorX, MapScr::worldOffsetX + 156);
    EXPECT_EQ(MapScr::cursorY, MapScr::worldOffsetY + 68);
    EXPECT_EQ(MapScr::selected, 1);
    EXPECT_EQ(TileMap::lastMusicMapId, 1);
    // The selection persists, and showing again is still no choice.
    scr->showScreen();
    EXPECT_EQ(MapScr::selected, 1);
    EXPECT_TRUE(targetsSent().empty());
}

TEST_F(MapScrTest, TwoTapsOnAPointAskForTheWayOnce) {
    tapPoint(2);
    EXPECT_EQ(MapScr::selected, 2);
    EXPECT_TRUE(targetsSent().empty());
    tapPoint(2, -7, 7);  // within 9 px of the point
    EXPECT_EQ(targetsSent(), std::vector<int>{2});
    EXPECT_EQ(MapScr::selected, -1);
    EXPECT_EQ(MapScr::lastSelected, -1);
    // Another point in between restarts the pair.
    tapPoint(2);
    tapPoint(3);
    tapPoint(2);
    EXPECT_EQ(targetsSent(), std::vector<int>{2});
    // Of the taps 2, 3, 2 only the last still counts; this one completes the pair and sends the
    // second request.
    tapPoint(2);
    EXPECT_EQ(targetsSent(), (std::vector<int>{2, 2}));
    capture->sent.clear();
    // The request carries the map id as one byte.
    tapPoint(72);
    tapPoint(72);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, -30);
    EXPECT_EQ(hex(capture->sent[0]->getData()), "BA 48");
}

TEST_F(MapScrTest, ReleaseAfterADragOfMoreThanNinePixelsIsNoTap) {
    struct Case {
        int dx, dy;
        bool tap;
    };
    // The 9 px limit is inclusive and holds for each axis alone: 12 px in one direction spoils the
    // tap, 9 px in both does not.
    const Case cases[] = {{0, -12, false}, {-12, 0, false}, {0, 12, false}, {12, 0, false}, {9, 9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        MapScr::selected = -1;
        MapScr::scrollX = MapScr::scrollY = MapScr::targetScrollX = MapScr::targetScrollY = 0;
        press(screenX(5), screenY(5));
        tick();
        drag(screenX(5) + c.dx, screenY(5) + c.dy);
        tick();
        release(screenX(5) + c.dx, screenY(5) + c.dy);
        tick();
        EXPECT_EQ(MapScr::selected, c.tap ? 5 : -1);
        EXPECT_FALSE(scr->isDragging);
    }
}

TEST_F(MapScrTest, NoPointEntriesAreNeverChosen) {
    placeCursor(1, 1);  // id 0 and every id from 74 hold (1, 1): the corner points win
    EXPECT_EQ(MapScr::pointUnderCursor(), 56);
    // (-8, -8) is 9 px from (1, 1) on both axes, still within reach of a real point there, so -1
    // shows that the (1, 1) entries are skipped.
    placeCursor(-8, -8);
    EXPECT_EQ(MapScr::pointUnderCursor(), -1);
    placeCursor(11, 12);
    EXPECT_EQ(MapScr::pointUnderCursor(), 73);
    for (int id : {0, 74, 100, 192}) EXPECT_FALSE(MapScr::hasPoint(id)) << id;
    EXPECT_TRUE(MapScr::hasPoint(56));
}

TEST_F(MapScrTest, HeldKeysSelectButOnlyAnExplicitChoiceAsks) {
    GameCanvas::keysHeld[static_cast<size_t>(Key::NUM4)] = true;
    tick();
    tick();  // 8 px left of map 1: still over it on both ticks
    EXPECT_EQ(MapScr::selected, 1);
    EXPECT_EQ(MapScr::cursorX, MapScr::worldOffsetX + 156 - 8);
    EXPECT_TRUE(targetsSent().empty());
    GameCanvas::keysHeld[static_cast<size_t>(Key::NUM4)] = false;
    // Holding a direction key over map 1 asked for nothing; one fire press asks at once, without
    // the second tap a pointer needs, and does not also switch to the local map.
    GameCanvas::keysPressed[5] = true;  // fire over the point
    tick();
    EXPECT_EQ(targetsSent(), std::vector<int>{1});
    EXPECT_FALSE(scr->isLocalMap);
    // Away from every point the fire key is the centre soft key.
    placeCursor(250, 100);
    GameCanvas::keysPressed[5] = true;
    tick();
    EXPECT_TRUE(scr->isLocalMap);
}

TEST_F(MapScrTest, CursorStopsAtTheViewLimits) {
    GameCanvas::keysHeld[static_cast<size_t>(Key::NUM2)] = true;
    GameCanvas::keysHeld[static_cast<size_t>(Key::NUM6)] = true;
    // Far more ticks than the way to the edges needs. The cursor ends at y 15 - 10 = 5 and x 68 +
    // 320 = 388.
    for (int i = 0; i < 200; ++i) tick();
    EXPECT_EQ(MapScr::cursorY, MapScr::worldOffsetY - 10);
    EXPECT_EQ(MapScr::cursorX, scr->cursorMaxX);
    EXPECT_EQ(scr->cursorMaxX, MapScr::worldOffsetX + 320);
}

TEST_F(MapScrTest, CloseGivesADeadCharacterZeroHitPointsAndReturnsToTheGame) {
    auto me = Char::myChar();
    me->hp = 30;
    // The character counts as dead by its status while it still has 30 hit points, so the 0 can
    // only come from closing.
    me->status = 14;
    scr->perform(MapScr::kCloseAction, {});
    EXPECT_EQ(me->hp, 0);
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameScr::getInstance()));
}

TEST_F(MapScrTest, TouchScreenSoftKeysSitAboveTheBottom) {
    GameCanvas::isTouch = true;
    // The tick lays out the keys for touch: on this screen they land at x 80, 205 and 328, all at
    // y 294.
    tick();
    EXPECT_EQ(scr->left->x, 240 - 160);
    EXPECT_EQ(scr->center->x, 240 - 35);
    EXPECT_EQ(scr->right->x, 240 + 88);
    for (const auto& c : {scr->left, scr->center, scr->right}) EXPECT_EQ(c->y, 320 - 26);
    EXPECT_EQ(scr->left->caption, "");
    EXPECT_EQ(scr->center->caption, mResources::change);
}

// ---------------------------------------------------------------- painting

class MapScrPaintTest : public MapScrTest {
protected:
    void SetUp() override {
        MapScrTest::SetUp();
        mGraphics::setRenderer(&rec);
    }
    // The renderer is a member and the pointer to it static, so it is taken away before the
    // fixture goes.
    void TearDown() override {
        mGraphics::setRenderer(nullptr);
        MapScrTest::TearDown();
    }
    // Paints one frame and lists its texts. Neighbours with the same text are merged, so a string
    // drawn several times in a row counts once; clearing the record keeps frames apart.
    std::vector<std::string> texts() {
        scr->paint(g);
        std::vector<std::string> out;
        for (const auto& c : rec.calls())
            if (c.op == Op::DrawText && (out.empty() || out.back() != c.text)) out.push_back(c.text);
        rec.clear();
        return out;
    }
    static bool has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    RecordingRenderer rec{480, 320};
};

TEST_F(MapScrPaintTest, MapIdsOutsideTheTablesAreNeitherLookedUpNorDrawn) {
    EXPECT_TRUE(has(texts(), "Map 1"));
    MapScr::selected = 3;
    EXPECT_TRUE(has(texts(), "Map 3"));
    for (int bad : {-3, 193, 500}) {
        SCOPED_TRACE(bad);
        TileMap::mapID = static_cast<short>(bad);
        scr->showScreen();
        // Showing the screen sets the selection anew, so 3 is chosen afterwards. With a bad
        // current id even this valid choice goes unnamed.
        MapScr::selected = 3;
        const auto t = texts();
        EXPECT_FALSE(has(t, "Map 3"));
        EXPECT_FALSE(has(t, "Map 1"));
    }
    // A known point whose name has not arrived.
    TileMap::mapNames = mapNames(50);
    // Ids 60 and 70 have points but lie past the 50 names: the cursor still finds map 60, yet
    // neither name is drawn.
    TileMap::mapID = 60;
    scr->showScreen();
    EXPECT_EQ(MapScr::cursorX, MapScr::worldOffsetX + 147);
    MapScr::selected = 70;
    EXPECT_FALSE(has(texts(), "Map 60"));
    TileMap::mapID = 1;
    EXPECT_TRUE(has(texts(), "Map 1"));
    EXPECT_FALSE(has(texts(), "Map 70"));
}

TEST_F(MapScrPaintTest, LocalViewShowsTheMapNameOrTheQuestLegend) {
    TileMap::mapName = "Village";
    TileMap::miniMap = Image::createImage(100, 60);
    scr->perform(MapScr::kChangeAction, {});
    ASSERT_TRUE(scr->isLocalMap);
    EXPECT_EQ(scr->localX, (480 - 100) / 2);
    auto t = texts();
    EXPECT_TRUE(has(t, "Village"));
    EXPECT_FALSE(has(t, "Quest"));
    // One entry in the list is enough to swap the map name for the quest legend; the list is
    // static, so it is emptied at the end.
    GameScr::npcs.add(std::make_shared<Npc>());
    t = texts();
    EXPECT_FALSE(has(t, "Village"));
    EXPECT_TRUE(has(t, "Quest"));
    GameScr::npcs.clear();
}

// The world view on a 480 x 320 screen: the current map marked and named, another map chosen.
// From a bare canvas: no dialog, menu or chat bar over the soft keys.
class MapScrGolden : public UiFixture {};

TEST_F(MapScrGolden, WorldView) {
    auto renderer = platform::makeMemoryRenderer(480, 320);
    ASSERT_TRUE(renderer);
    setUpDesktop(1, renderer.get());
    GameCanvas::w = 480;
    GameCanvas::h = 320;
    GameCanvas::halfW = 240;
    GameCanvas::halfH = 160;
    GameCanvas::gameTick = 0;  // the first frame of the spinner on the current map
    mResources::setLanguage(mResources::ENGLISH);
    GameScr::loadImages();
    GameCanvas::spinnerImage = GameCanvas::loadImage("/u/f");
    TileMap::mapNames = mapNames(MapScr::kMapCount);
    TileMap::mapNames[8] = "Làng Tone";
    TileMap::mapNames[22] = "Rừng Đào";
    TileMap::mapID = 8;
    MapScr::instance = nullptr;  // a fresh screen, in the world view
    auto scr = MapScr::getInstance();
    scr->showScreen();
    // The cursor is put exactly on the point of map 22, so selectPoint picks it while map 8 stays
    // the current one.
    MapScr::cursorX = MapScr::worldOffsetX + MapScr::mapX[22];
    MapScr::cursorY = MapScr::worldOffsetY + MapScr::mapY[22];
    MapScr::selectPoint(false);
    ASSERT_EQ(MapScr::selected, 22);
    renderer->beginFrame({0, 0, 0, 255});
    mGraphics g;
    scr->paint(g);
    renderer->endFrame();
    auto shot = renderer->readPixels();
    // Detached before the assertion on the picture, which can end the test early, because the
    // renderer is a local object and the pointer to it static.
    mGraphics::setRenderer(nullptr);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(matchesGolden(*shot, "world_map"));
}

}  // namespace
