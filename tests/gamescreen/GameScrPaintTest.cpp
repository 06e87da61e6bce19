// The game screen's frame and HUD against a recording renderer: every small image is a blank
// picture of its own, so each drawn texture names the id it stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/Code.h"
#include "automation/TanSat.h"
#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Party.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/MyImage.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/GameScrFixture.h"
#include "support/IconRecorder.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/TileMap.h"

namespace {

using Op = RecordingRenderer::Op;
// Written both to the NPC's template and to the task table; the arrow appears when the two agree.
constexpr int kQuestNpc = 7;
constexpr int kMarker = 1366;  // what a character's full paint draws and its name-only paint does not

// Runs the real screen against a renderer that records calls instead of drawing. A test sets up
// static and member state, paints the whole frame or one part of it, and then asks the recording
// for icons, texts or coloured fills. Recordings add up until cleared, so whoever calls a painter
// directly clears the renderer first.
class GameScrPaintTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        // Comes after the base SetUp and before the sizes below, which replace whatever the
        // desktop setup chose. The halves are separate fields and must be kept at half of w and h.
        setUpDesktop(1, &renderer);
        GameCanvas::w = 480;
        GameCanvas::h = 320;
        GameCanvas::halfW = 240;
        GameCanvas::halfH = 160;
        // Ids that the tests look up or assign must be registered here before a paint can be
        // traced to them.
        for (int id : {989, 992, kMarker, 647, 1182, 500, 501}) icons.icon(id);
        // The values follow the order in which the members of `saved` are declared.
        saved = {GameCanvas::isLargeScreen, GameCanvas::isAltKeyLayout, GameCanvas::gameTick, TileMap::mapID,
                 TileMap::mapType};
        // A plain map, so the special cases for maps 6 and 111 and for the sides map stay off
        // until a test asks for them.
        TileMap::mapID = 1;
        TileMap::mapType = TileMap::MAP_TYPE0;
        // The quest arrow blinks with the tick, and 5 is one on which it shows.
        GameCanvas::gameTick = 5;
        // With the camera at the origin, world and screen coordinates are the same, so tests can
        // compare the two directly.
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewWidth = 480;
        GameScr::viewHeight = 320;
        GameScr::viewTileX0 = GameScr::viewTileY0 = GameScr::viewTileX1 = GameScr::viewTileY1 = 0;
        Char::isChangingMap = false;
        me->x = 100;
        me->y = 200;
        // 40 of 100 gives the figure "40" that tests search for and a bar that is visibly partial.
        me->hp = 40;
        me->maxHp = 100;
        me->level = 1;
        // Two entries: level 1 has one, level 7 lies past the end.
        GameScr::expTable = {1000, 1000};
        GameScr::taskNpcTable.clear();
        GameScr::npcs.clear();
        GameScr::mobs.clear();
        Info::queue.clear();
        Info::current = nullptr;
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
        Info::barHeight = 0;
        screen->center = nullptr;  // the fixture's own character had no hp when the panels closed
    }
    void TearDown() override {
        Char::isChangingMap = false;
        GameScr::taskNpcTable.clear();
        GameScr::npcs.clear();
        GameScr::expTable.clear();
        Info::current = nullptr;
        InfoMe::current = nullptr;
        GameCanvas::isLargeScreen = saved.large;
        GameCanvas::isAltKeyLayout = saved.alt;
        GameCanvas::gameTick = saved.tick;
        TileMap::mapID = saved.map;
        TileMap::mapType = saved.type;
        GameScr::skillSlots = {};
        // The renderer is a member of this fixture and is destroyed with it, so the static pointer
        // must be dropped first.
        mGraphics::setRenderer(nullptr);
        GameScrFixture::TearDown();
    }

    std::vector<IconRecorder::Drawn> drawn() const { return icons.drawn(); }
    // Keeps the order of drawing, which lets tests speak of the first or the last match.
    std::vector<IconRecorder::Drawn> drawnOf(int id) const {
        std::vector<IconRecorder::Drawn> out;
        for (const auto& d : drawn())
            if (d.id == id) out.push_back(d);
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) out.push_back(c.text);
        return out;
    }
    // Compares whole strings: "C1" is not found in "C10", nor "40" in "40/100".
    bool drewText(const std::string& t) const {
        const auto all = texts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    // The y of the first drawn text t, or nullopt.
    std::optional<int> textY(const std::string& t) const {
        // A styled text may be drawn in several passes. Taking the first one each time compares
        // like with like when two rows are subtracted.
        for (const auto& c : renderer.callsOf(Op::DrawText))
            if (c.text == t) return c.rect.y;
        return std::nullopt;
    }
    // Fills of that colour (each channel within 1: the context keeps colours as fractions).
    std::vector<platform::Rect> fillsOf(int rgb) const {
        // 0xE50014, for example, is 229, 0, 20, and a recorded 228, 0, 19 still matches.
        const auto near = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
        std::vector<platform::Rect> out;
        for (const auto& c : renderer.callsOf(Op::FillRect))
            if (near(c.color.r, rgb >> 16 & 0xFF) && near(c.color.g, rgb >> 8 & 0xFF) && near(c.color.b, rgb & 0xFF))
                out.push_back(c.rect);
        return out;
    }
    // Forgets the previous frame first, so a text that is no longer drawn is not found from
    // before.
    void paint() {
        renderer.clear();
        screen->paint(g);
    }
    // Each call adds one more NPC with the same template and rewrites the same one-cell task
    // table, so two calls give two candidates for one quest. The returned pointer is the one in
    // the list: moving it moves the NPC.
    std::shared_ptr<Npc> questNpc(int x, int y) {
        auto t = std::make_shared<NpcTemplate>();
        t->npcTemplateId = kQuestNpc;
        t->name = "Guide";
        auto n = std::make_shared<Npc>();
        n->template_ = t;
        n->x = x;
        n->y = y;
        GameScr::npcs.add(n);
        GameScr::taskNpcTable = {{static_cast<sbyte>(kQuestNpc)}};
        me->taskId = 0;
        return n;
    }
    std::shared_ptr<Char> other(const std::string& name, int x, int y) {
        auto c = std::make_shared<Char>();
        c->name = name;
        c->x = x;
        c->y = y;
        c->hp = c->maxHp = 100;
        c->level = 9;
        c->status = Char::STATUS_STAND;
        // charFocus is a weak reference; without an owner here it would expire as soon as the
        // test's temporary pointer went away.
        held.push_back(c);  // as the map would hold it
        return c;
    }
    std::vector<std::shared_ptr<Char>> held;
    void touchLayout() {
        GameCanvas::isTouch = true;
        GameCanvas::isWidth240 = true;
    }

    // Declared before `icons`, which takes a reference to it: members are built in this order and
    // destroyed in reverse.
    RecordingRenderer renderer{480, 320};
    IconRecorder icons{renderer};
    mGraphics g;
    // SetUp fills this by position, so a new member needs its value at the same place there.
    struct {
        bool large, alt;
        int tick, map;
        sbyte type;
    } saved{};
};

TEST_F(GameScrPaintTest, DuringAMapChangeOnlyTheLoadingPageIsDrawn) {
    GameScr::charsInMap.add(other("Ari", 150, 200));
    Info::current = std::make_shared<InfoItem>("news", mFont::font10, 20);
    Char::isChangingMap = true;
    paint();
    // The whole list is compared, so neither the character's name nor the ticker may slip through.
    EXPECT_EQ(texts(), std::vector<std::string>(1, mResources::loading));
    const auto fills = renderer.callsOf(Op::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect.w, 480);
    EXPECT_EQ(fills[0].rect.h, 320);
    // The sum is 0 when all three channels are, so the fill is black.
    EXPECT_EQ(fills[0].color.r + fills[0].color.g + fills[0].color.b, 0);

    // The same world with the flag down: the name appears, which proves it was the flag that kept
    // it away.
    Char::isChangingMap = false;
    paint();
    EXPECT_TRUE(drewText("Ari"));
    EXPECT_FALSE(drewText(mResources::loading));
}

TEST_F(GameScrPaintTest, HidingTheInterfaceKeepsTheWorldAndTheQuestArrowOnly) {
    touchLayout();
    GameScr::charsInMap.add(other("Ari", 150, 200));
    // Far beyond the 480-pixel view, so the arrow is due in both frames.
    questNpc(2000, 200);
    Info::current = std::make_shared<InfoItem>("top news", mFont::font10, 20);
    InfoMe::current = std::make_shared<InfoItem>("own news", mFont::font10, 20);
    GameScr::partyMembers.add(std::make_shared<Party>());
    GameScr::partyMembers.get(0)->name = "Mate";
    screen->center = screen->cmdClose;

    // Everything is first seen with the interface on; otherwise its absence below would prove
    // nothing.
    paint();
    EXPECT_TRUE(drewText("40"));  // the hp value of the touch HUD
    EXPECT_TRUE(drewText("top news"));
    EXPECT_TRUE(drewText("own news"));
    EXPECT_TRUE(drewText("Mate"));
    EXPECT_TRUE(drewText(mResources::close));

    screen->hideInterface = true;
    paint();
    EXPECT_TRUE(drewText("Ari"));
    EXPECT_EQ(drawnOf(992).size(), 1u);
    // c_str() gives all the elements one type, const char*, which the braced list needs.
    for (const std::string t : {"40", "top news", "own news", "Mate", mResources::close.c_str()})
        EXPECT_FALSE(drewText(t)) << t;
}

TEST_F(GameScrPaintTest, InTheCrowdedMapCharactersFromTheTwentyFirstShowTheirNameOnly) {
    TileMap::mapID = 111;
    for (int i = 0; i < 25; ++i) {
        // Characters stand 18 pixels apart from x 20, so the last is at 452 and none leaves the
        // 480-pixel view. The marker icon comes with the effect and thus counts full paints.
        auto c = other("C" + std::to_string(i + 1), 20 + 18 * i, 200);
        c->effect7Active = true;
        GameScr::charsInMap.add(c);
    }
    paint();
    const auto markers = drawnOf(kMarker);
    ASSERT_EQ(markers.size(), 20u);
    // The twentieth character, index 19, at x 362: the limit follows the order of the list.
    EXPECT_EQ(markers.back().centreX(), 20 + 18 * 19);
    for (int i = 1; i <= 25; ++i) EXPECT_TRUE(drewText("C" + std::to_string(i))) << i;

    TileMap::mapID = 110;
    // The same crowd on another map is painted in full, so the limit belongs to map 111.
    paint();
    EXPECT_EQ(drawnOf(kMarker).size(), 25u);
}

TEST_F(GameScrPaintTest, MapSixIsDrawnFortyPixelsFurtherLeftOnAScreenWiderThanTheMap) {
    auto c = other("Ari", 150, 200);
    c->effect7Active = true;
    GameScr::charsInMap.add(c);
    // Not among the values TearDown restores, so the test puts it back itself. The checks between
    // are EXPECTs, which go on after a failure and so still reach that line.
    const int savedWidth = TileMap::pixelWidth;
    // Gives the screen x of the character's marker, or -1 if none was drawn, a value no
    // expectation uses.
    const auto markerX = [&](int map, int mapWidth) {
        TileMap::mapID = static_cast<short>(map);
        TileMap::pixelWidth = mapWidth;
        paint();
        const auto m = drawnOf(kMarker);
        return m.empty() ? -1 : m[0].centreX();
    };
    EXPECT_EQ(markerX(5, 240), 150);
    // 150 - 40: map 6 is 240 wide here and the screen 480. The calls around it change one
    // condition each, the map or the width, and the shift is gone.
    EXPECT_EQ(markerX(6, 240), 110);   // the screen is 480 device pixels wide
    EXPECT_EQ(markerX(6, 4800), 150);  // a map wider than the screen
    TileMap::pixelWidth = savedWidth;
}

TEST_F(GameScrPaintTest, FlyingTextsDrawTheirTextExceptStyleFourWhichSaysDodge) {
    for (int style = 0; style <= 9; ++style) {
        // -1 frees a slot. Without this the text of the style before would still be drawn.
        GameScr::flyTextState.fill(-1);
        GameScr::addFlyingText("hit" + std::to_string(style), 100, 100, 0, -1, style);
        renderer.clear();
        GameScr::paintFlyingTexts(g);
        const auto all = texts();
        // Styles 0 to 8 draw something; 9 is the first that draws nothing.
        if (style == 9) {
            EXPECT_TRUE(all.empty());
        } else if (style == 4) {
            ASSERT_FALSE(all.empty());
            // The last draw is compared because a style may paint the text more than once.
            EXPECT_EQ(all.back(), "Né");
            EXPECT_FALSE(drewText("hit4"));
        } else {
            ASSERT_FALSE(all.empty()) << style;
            EXPECT_EQ(all.back(), "hit" + std::to_string(style));
        }
    }
    // Style 0 again, which drew at x 100, now at x 2000: outside the view nothing is drawn.
    GameScr::flyTextState.fill(-1);
    GameScr::addFlyingText("far", 2000, 100, 0, -1, 0);
    renderer.clear();
    GameScr::paintFlyingTexts(g);
    EXPECT_TRUE(texts().empty());
}

TEST_F(GameScrPaintTest, TheQuestArrowPointsAtTheEdgeTowardsTheNpc) {
    struct Case {
        int dx, dy, cx, cy, transform;
    };
    // 190: on the left and right edges the arrow sits 30 below the middle, whatever the height of
    // the NPC.
    const int ym = 320 / 2 + 30;
    // The larger distance picks the edge: 600 across beats 300 up, so the arrow is on the right.
    // It stays 10 pixels inside, at x 470 or 10 and y 310 or 10. The transform turns it: 0 right,
    // 3 left, 5 down, 6 up.
    const Case cases[] = {
        {600, 0, 470, ym, 0},      {600, -300, 470, ym, 0},  {-600, -100, 10, ym, 3}, {-600, 100, 10, ym, 3},
        {100, 600, 240, 310, 5},   {-100, 600, 240, 310, 5}, {100, -600, 240, 10, 6}, {-100, -600, 240, 10, 6},
    };
    // The character is far from the camera's corner, so the NPC is out of view in all eight cases:
    // an offset of -600, 100 puts it at 400, 1100, below a 320-pixel view. The direction is taken
    // from the character, not from the screen.
    me->x = 1000;
    me->y = 1000;
    GameScr::cameraX = 0;
    GameScr::cameraY = 0;
    auto npc = questNpc(0, 0);
    for (const auto& c : cases) {
        npc->x = me->x + c.dx;
        npc->y = me->y + c.dy;
        renderer.clear();
        screen->paintTaskNpcArrow(g);
        const auto arrows = drawnOf(992);
        ASSERT_EQ(arrows.size(), 1u) << c.dx << "," << c.dy;
        EXPECT_EQ(arrows[0].centreX(), c.cx) << c.dx << "," << c.dy;
        EXPECT_EQ(arrows[0].centreY(), c.cy) << c.dx << "," << c.dy;
        EXPECT_EQ(arrows[0].transform, c.transform) << c.dx << "," << c.dy;
    }
}

TEST_F(GameScrPaintTest, TheQuestArrowHidesInViewForAHiddenNpcAndOnHalfTheTicks) {
    auto npc = questNpc(3000, 200);
    const auto arrows = [&] {
        renderer.clear();
        screen->paintTaskNpcArrow(g);
        return drawnOf(992).size();
    };
    int shown = 0;
    // Ten ticks in a row, of which five show the arrow.
    for (int tick = 0; tick < 10; ++tick) {
        GameCanvas::gameTick = tick;
        shown += static_cast<int>(arrows());
    }
    EXPECT_EQ(shown, 5);
    GameCanvas::gameTick = 5;
    // A visible arrow is the starting point. Each condition that hides it is then tried alone,
    // with the one before undone, so no zero has two causes.
    EXPECT_EQ(arrows(), 1u);
    npc->status = 15;
    EXPECT_EQ(arrows(), 0u);
    npc->status = 0;
    npc->x = 300;  // inside the view
    EXPECT_EQ(arrows(), 0u);
    npc->x = 3000;
    // No NPC has the template id -1, so the task points at nobody although the NPC is out of view
    // again.
    GameScr::taskNpcTable = {{static_cast<sbyte>(-1)}};
    EXPECT_EQ(arrows(), 0u);
}

TEST_F(GameScrPaintTest, TheNearestNpcOfTheTemplateIsTheOneShown) {
    // From the character at x 100 this one is 1600 away and the next 1300. The farther is added
    // first, so taking the first match would turn the arrow left, transform 3 instead of 0.
    questNpc(-1500, 200);  // left of the own character, farther
    questNpc(1400, 200);  // right, nearer
    renderer.clear();
    screen->paintTaskNpcArrow(g);
    const auto arrows = drawnOf(992);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].transform, 0);
}

TEST_F(GameScrPaintTest, MarkModeShowsTheMarksAndSkipsTheColumnsPanelsAndSkillBar) {
    touchLayout();
    me->vSkill.add(std::make_shared<Skill>());
    me->vSkill.add(std::make_shared<Skill>());
    GameScr::partyMembers.add(std::make_shared<Party>());
    GameScr::partyMembers.get(0)->name = "Mate";
    Info::current = std::make_shared<InfoItem>("top news", mFont::font10, 20);
    // Entries of -1 draw nothing, which leaves three marks out of six places.
    screen->charMarks = {0, 1, 2, -1, -1, -1};
    screen->center = screen->cmdClose;
    me->markMode = true;
    paint();
    const auto marks = drawnOf(989);
    ASSERT_EQ(marks.size(), 3u);
    // Marks start 25 left of the character, at x 75, go on in steps of 10 and lie 40 above its
    // position, at y 160. The values 0, 1 and 2 appear as transforms 2, 6 and 0 of one icon.
    const int first = me->x - 25;
    EXPECT_EQ(marks[0].centreX(), first);
    EXPECT_EQ(marks[0].transform, 2);
    EXPECT_EQ(marks[1].centreX(), first + 10);
    EXPECT_EQ(marks[1].transform, 6);
    EXPECT_EQ(marks[2].transform, 0);
    EXPECT_EQ(marks[0].centreY(), me->y - 40);
    EXPECT_FALSE(drewText("Mate"));
    EXPECT_TRUE(drewText("40"));
    EXPECT_TRUE(drewText("top news"));
    EXPECT_TRUE(drewText(mResources::close));

    // Without mark mode the party row is back, so it was the mode that hid it and not a missing
    // setup.
    me->markMode = false;
    paint();
    EXPECT_TRUE(drawnOf(989).empty());
    EXPECT_TRUE(drewText("Mate"));
}

TEST_F(GameScrPaintTest, ExperienceTextsOfDebtAndRemainder) {
    // 12 * 100 / 1000 is 1.20, and the last argument puts the minus of a debt before it. A needed
    // amount of 0 is answered with a full 100.00% and not divided by.
    EXPECT_EQ(GameScr::expPercentText(12, 1000, true), "-1.20%");
    EXPECT_EQ(GameScr::expPercentText(5, 1000, false), "0.50%");
    EXPECT_EQ(GameScr::expPercentText(999, 1000, false), "99.90%");
    EXPECT_EQ(GameScr::expPercentText(0, 0, false), "100.00%");

    touchLayout();
    me->exp = 5;
    paint();
    EXPECT_TRUE(drewText("0.50%"));
    // exp is still 5, so the debt goes before the experience when both are there.
    me->expExtra = 12;
    paint();
    EXPECT_TRUE(drewText("-1.20%"));
}

TEST_F(GameScrPaintTest, TheTouchHudBarsAndTheirEdgeCases) {
    touchLayout();
    // Paints a new frame each time and takes the first fill in the hp colour; no fill at all
    // counts as width 0, because an empty bar may be left out or drawn with no width.
    const auto hpBar = [&] {
        paint();
        const auto f = fillsOf(0xE50014);
        return f.empty() ? 0 : f[0].w;
    };
    // 82 is the full width; integer division makes this 32.
    EXPECT_EQ(hpBar(), 82 * 40 / 100);
    me->hp = 150;  // above the maximum: an empty bar
    EXPECT_EQ(hpBar(), 0);
    // A maximum of 0 (no stats yet, no mana) draws empty bars, and the rest of the frame still shows.
    me->hp = 10;
    me->maxHp = 0;
    me->mp = 5;
    me->maxMp = 0;
    Info::current = std::make_shared<InfoItem>("top news", mFont::font10, 20);
    // Dividing hp by this maximum would be a division by zero, which is why 0 has to be a case of
    // its own.
    EXPECT_EQ(hpBar(), 0);
    EXPECT_TRUE(fillsOf(0x0055E5).empty() || fillsOf(0x0055E5)[0].w == 0);
    EXPECT_TRUE(drewText("top news"));
    // A level past the table: the strip is full and reads 100.00%.
    me->level = 7;
    me->exp = 3;
    paint();
    const auto strip = fillsOf(0x60E500);
    ASSERT_FALSE(strip.empty());
    // 480 - 61 = 419, the full length of the strip.
    EXPECT_EQ(strip[0].w, GameScr::viewWidth - 61);
    EXPECT_TRUE(drewText("100.00%"));
    EXPECT_TRUE(drewText("top news"));
}

// The desktop's "Menu" key lies on the bottom row, with or without the top ticker's strip: it
// covers none of the level, the figures and the bars, and no text is cut at the left edge (the
// widest percentage, 100.00%, and the insider's clock line, wider than twice its centre's x,
// included). Phones keep the chat button at the top right.
TEST_F(GameScrPaintTest, OnTheDesktopTheMenuKeyCoversNoneOfTheHudAndNoTextIsCut) {
    touchLayout();
    screen->setupLayout(false);  // the touch keys where the screen puts them
    mResources::setLanguage(mResources::VIETNAMESE, false);  // the longer clock line
    me->infoFlag1 = true;
    me->hp = me->maxHp = 500;
    me->mp = me->maxMp = 500;
    me->level = 7;  // past the table
    // Strict comparisons: boxes that merely share an edge do not meet. With one ending at x 10 and
    // the next starting there, 10 < 10 is false.
    const auto meets = [](const platform::Rect& a, const platform::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    // The ticker's strip may push the HUD down but must not move the key: its y is 294 in both
    // rounds.
    for (const int strip : {0, 20}) {
        SCOPED_TRACE("strip " + std::to_string(strip));
        Info::barHeight = strip;
        paint();
        const Command& menu = *screen->cmdMenu;
        ASSERT_GT(menu.w, 0);
        EXPECT_EQ(menu.x, 8);
        EXPECT_EQ(menu.y, GameCanvas::h - 26);
        EXPECT_LE(menu.y + menu.h, GameCanvas::h);
        const platform::Rect menuBox{menu.x - 3, menu.y - 3, menu.w + 6, menu.h + 6};  // its touch area
        for (const std::string figure : {"7", "500", "100.00%"}) {
            SCOPED_TRACE(figure);
            // The recording gives a text's position but not its size, so the box is measured with
            // the font of that figure: font30 for the level, font20 for the others.
            const auto font = figure == "7" ? mFont::font30 : mFont::font20;
            bool seen = false;
            // Goes through every match, as "500" stands for both hp and mp. `seen` fails the test
            // if a figure was not drawn at all, when the loop would have nothing to check.
            for (const auto& c : renderer.callsOf(Op::DrawText)) {
                if (c.text != figure) continue;
                seen = true;
                EXPECT_GE(c.rect.x, 0);
                EXPECT_FALSE(meets(menuBox, {c.rect.x, c.rect.y, font->getWidth(figure), font->getHeight()}));
            }
            EXPECT_TRUE(seen);
        }
        bool clock = false;
        for (const auto& c : renderer.callsOf(Op::DrawText)) {
            EXPECT_GE(c.rect.x, 0) << c.text;
            // rfind with position 0 can match just at the start, so this is a prefix test; the
            // time after it need not be known.
            clock = clock || c.text.rfind(mResources::time + ": ", 0) == 0;
        }
        EXPECT_TRUE(clock);
        for (const int bar : {0xE50014, 0x0055E5}) {
            const auto fills = fillsOf(bar);
            ASSERT_FALSE(fills.empty());
            EXPECT_FALSE(meets(menuBox, fills[0]));
        }
    }
    Info::barHeight = 20;
    Main::isPC = false;
    // Positions are worked out here and not while painting, so the changed platform flag takes
    // effect with this call. Under a strip of 20 the button lies at 380, 22 and the menu key 4
    // below that.
    screen->layoutTouchHud();
    EXPECT_EQ(GameScr::hudButtonX, GameScr::viewWidth - 100);
    EXPECT_EQ(GameScr::hudButtonY, 22);
    EXPECT_EQ(screen->cmdMenu->y, 26);
}

TEST_F(GameScrPaintTest, PartyMembersInTheMapAreEighteenPixelsApartOthersSixteen) {
    touchLayout();
    // A member with a character in the map is listed with its level, "A(9)", and one without by
    // its name alone. That difference goes with the row height tested below.
    const auto member = [](const std::string& name, std::shared_ptr<Char> c) {
        auto p = std::make_shared<Party>();
        p->name = name;
        p->c = std::move(c);
        p->classIconId = 647;
        GameScr::partyMembers.add(p);
    };
    // x 5000 is far outside the view: being in the map counts for the list, not being visible.
    member("A", other("A", 5000, 0));
    member("B", other("B", 5000, 0));
    member("C", other("C", 5000, 0));
    renderer.clear();
    screen->paintPartyHud(g);
    ASSERT_TRUE(textY("A(9)") && textY("B(9)") && textY("C(9)"));
    EXPECT_EQ(*textY("B(9)") - *textY("A(9)"), 18);
    EXPECT_EQ(*textY("C(9)") - *textY("B(9)"), 18);
    EXPECT_EQ(drawnOf(647).size(), 3u);  // the class icons

    GameScr::partyMembers.clear();
    member("D", nullptr);
    member("E", nullptr);
    renderer.clear();
    screen->paintPartyHud(g);
    ASSERT_TRUE(textY("D") && textY("E"));
    EXPECT_EQ(*textY("E") - *textY("D"), 16);
    EXPECT_EQ(drawnOf(647).size(), 2u);
}

TEST_F(GameScrPaintTest, DesktopSlotDigitsFollowTheKeyLayout) {
    touchLayout();
    GameScr::isTouchPainted = true;
    for (int i = 0; i < 2; ++i) me->vSkill.add(std::make_shared<Skill>());
    // By reference, so the slots themselves are filled; they all need a template with an icon to
    // be painted.
    for (auto& s : GameScr::skillSlots) {
        s = std::make_shared<Skill>();
        s->template_ = std::make_shared<SkillTemplate>();
        s->template_->iconId = 500;
    }
    // Collects the one-character digits in drawing order and merges equal neighbours, so both the
    // set and the sequence of the labels are compared.
    const auto digits = [&] {
        renderer.clear();
        screen->paintSkillSlots(g);
        std::vector<std::string> out;
        for (const auto& t : texts())  // the style draws each digit in two passes
            if (t.size() == 1 && t[0] >= '0' && t[0] <= '9' && (out.empty() || out.back() != t)) out.push_back(t);
        return out;
    };
    EXPECT_EQ(digits(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    GameCanvas::isAltKeyLayout = true;
    EXPECT_EQ(digits(), (std::vector<std::string>{"6", "7", "8", "9", "0"}));
    Main::isPC = false;
    EXPECT_TRUE(digits().empty());
    Main::isPC = true;
    // With the dead command in the centre the slots disappear as a whole, icons included; on other
    // platforms than the desktop just the digits do.
    screen->center = screen->cmdDead;
    EXPECT_TRUE(digits().empty());
    EXPECT_TRUE(drawn().empty());
}

TEST_F(GameScrPaintTest, BuffsAndTheServerCountdownOnTheManualClock) {
    GameCanvas::isLargeScreen = true;
    const int now = static_cast<int>(clock.wallMs() / 1000);
    auto t = std::make_shared<EffectTemplate>();
    t->iconId = 501;
    const auto savedTemplates = Effect::templates;
    Effect::templates = {t};
    // Begun 10 s ago for 100 s, so 90 s remain: "01:30". The start is in seconds, the duration in
    // milliseconds.
    me->vEff.add(std::make_shared<Effect>(0, now - 10, 100 * 1000, 0));
    screen->countdownSeconds = 65;
    screen->countdownStart = now;
    renderer.clear();
    screen->paintDebugInfo(g);
    EXPECT_EQ(drawnOf(501).size(), 1u);
    EXPECT_TRUE(drewText("01:30"));
    EXPECT_TRUE(drewText(mResources::time + "01:05"));

    // 66 s later the effect has run 76 of its 100 s and shows 00:24. The countdown of 65 s is at
    // -1; its line must be gone, neither stuck at 00:00 nor negative.
    clock.advance(66'000);  // the countdown has run out
    renderer.clear();
    screen->paintDebugInfo(g);
    EXPECT_FALSE(drewText(mResources::time + "00:00"));
    EXPECT_FALSE(drewText(mResources::time + "-00:01"));
    EXPECT_TRUE(drewText("00:24"));
    // Put back by hand because the fixture's TearDown does not touch the templates.
    Effect::templates = savedTemplates;
}

TEST_F(GameScrPaintTest, TheInfoColumnNamesTheSideOfTheFocusOnTheSidesMap) {
    TileMap::mapType = TileMap::MAP_TYPE3;
    GameScr::mobs.clear();
    struct Case {
        int templateId;
        std::string side;
    };
    // A monster's side is told by its template id, a player's below by typePk; 5 is an id that
    // belongs to no side.
    for (const auto& c : {Case{96, mResources::blackSide}, Case{97, mResources::whiteSide},
                          Case{93, mResources::yellowSide}, Case{5, mResources::neutralSide}}) {
        me->mobFocus = std::make_shared<Mob>(static_cast<short>(1), false, false, false, false, false, c.templateId, 0,
                                             10, 3, 10, static_cast<short>(50), static_cast<short>(50), 0, 0, false,
                                             false);
        renderer.clear();
        screen->paintDebugInfo(g);
        EXPECT_TRUE(drewText(c.side)) << c.templateId;
    }
    // The monster focus is dropped first, so that the side shown next can come from the character
    // alone.
    me->mobFocus = nullptr;
    for (const auto& [pk, side] : {std::pair{4, mResources::whiteSide}, std::pair{5, mResources::blackSide},
                                   std::pair{6, mResources::yellowSide}}) {
        me->charFocus = other("Foe", 50, 50);
        me->charFocus.lock()->typePk = static_cast<sbyte>(pk);
        renderer.clear();
        screen->paintDebugInfo(g);
        EXPECT_TRUE(drewText(side)) << pk;
        EXPECT_TRUE(drewText("Foe lv9: 100/100"));
    }
    // A static total: 700 points reach the title at index 2. It is set back to 0 below for the
    // tests that follow.
    Char::pointTotal = 700;  // rank 2
    renderer.clear();
    screen->paintDebugInfo(g);
    EXPECT_TRUE(drewText(mResources::accumulated + ": 700"));
    EXPECT_TRUE(drewText(mResources::rankTitles.at(2)));
    Char::pointTotal = 0;
    me->charFocus.reset();
}

TEST_F(GameScrPaintTest, TheInfoColumnListsPointsUnreadLinesAndTheFocusTwelvePixelsApart) {
    // 20 is the last level at which unspent points are listed, so this checks the upper edge.
    me->level = 20;
    me->potentialPoints = 4;
    me->skillPoints = 2;
    ChatManager::getInstance()->addUnread("Bo");
    ChatManager::getInstance()->addUnread("Ari");
    me->charFocus = other("Foe", 50, 50);
    renderer.clear();
    screen->paintDebugInfo(g);
    // Four rows in a fixed order. Each is compared with the one above it, so a missing or swapped
    // row shows as a wrong distance.
    const auto points = textY("+4" + mResources::potentialPointWord), skills = textY("+2" + mResources::skillPointWord),
               unread = textY("+2 " + mResources::privateMessage), focus = textY("Foe lv9: 100/100");
    ASSERT_TRUE(points && skills && unread && focus);
    EXPECT_EQ(*skills - *points, 12);
    EXPECT_EQ(*unread - *skills, 12);
    EXPECT_EQ(*focus - *unread, 12);
    EXPECT_EQ(screen->infoTapX[0], 3);
    // 29, three rows of 12 down from the column's start at -7.
    EXPECT_EQ(screen->infoTapY[0], -7 + 36);

    me->level = 21;  // points are listed up to level 20 only
    GameScr::isChallengeRankingOpen = true;
    renderer.clear();
    screen->paintDebugInfo(g);
    EXPECT_TRUE(texts().empty());  // and nothing while a panel is open
    // The panel is closed again before the points are looked for; their absence then comes from
    // level 21, as the unread line on the same frame confirms.
    GameScr::isChallengeRankingOpen = false;
    renderer.clear();
    screen->paintDebugInfo(g);
    EXPECT_FALSE(textY("+4" + mResources::potentialPointWord));
    EXPECT_TRUE(textY("+2 " + mResources::privateMessage));
    me->charFocus.reset();
    ChatManager::clear();
}

TEST_F(GameScrPaintTest, TheInfoColumnShowsTheRunningTasksLineAfterTheUnreadNames) {
    ChatManager::getInstance()->addUnread("Bo");
    auto task = std::make_shared<TanSat>();
    // The line is read after one update; no call to update follows, so the text stays the same for
    // the paint.
    task->update(-1, -1);
    Code::currentTask = task;
    renderer.clear();
    screen->paintDebugInfo(g);
    const auto unread = textY("+1 " + mResources::privateMessage), line = textY("Tàn sát + HS lượng: Tắt");
    ASSERT_TRUE(unread && line);
    EXPECT_EQ(*line - *unread, 12);
    EXPECT_EQ(screen->infoTapY[0], -7 + 12 * 2);  // the second line of the column
    // The running task is static, so it has to be cleared; the second paint shows that the line
    // goes with it.
    Code::currentTask = nullptr;
    renderer.clear();
    screen->paintDebugInfo(g);
    EXPECT_FALSE(textY("Tàn sát + HS lượng: Tắt"));
    ChatManager::clear();
}

}  // namespace

// Outside the unnamed namespace, yet the fixture is still visible here, since both are in one
// translation unit.
TEST_F(GameScrPaintTest, ACraftingPanelPaintsUnderTheItemInformation) {
    // Popup place, row height and columns are static values the panel lays itself out with, so
    // they are set before the paint.
    GameScr::centerPopup(175, 200);
    GameScr::listRowHeight = 28;
    GameScr::gridColumns = 6;
    me->luong = 7;
    const std::string gold = mResources::goldBar + ": 7";
    GameScr::isUpgradeOpen = true;
    GameScr::panelTab = 1;
    // Both are open at once: the panel must still paint when the item information lies above it.
    GameScr::isItemInfoOpen = true;
    paint();
    EXPECT_TRUE(drewText(gold));
    EXPECT_TRUE(drewText(mResources::upgradeTabs[1]));
    // The bag tab of a closed panel paints nothing.
    GameScr::isUpgradeOpen = false;
    GameScr::isItemInfoOpen = false;
    paint();
    EXPECT_FALSE(drewText(gold));
    GameScr::panelTab = 0;
}
