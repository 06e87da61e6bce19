// The game screen's layout over screen sizes and input kinds: the world view, the touch keys,
// the on-screen skill slots, the camera bounds and the HUD bars.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/GameScrFixture.h"

namespace {

// Checks the screen geometry by running GameScr::setupLayout for chosen canvas sizes and input
// flags, then reading back the static fields it fills. Each test goes through layout(), which
// writes the global inputs first, so the map size and the character's position have to be set
// before it is called. The HUD bars need a second call, layoutHudBars, made after the layout.
class GameScrLayoutTest : public GameScrFixture {
protected:
    void layout(int w, int h, bool touch, bool pc, bool fullHeight = false, bool wide = false, bool small = false) {
        GameCanvas::w = w;
        GameCanvas::h = h;
        GameCanvas::isTouch = touch;
        GameCanvas::isWidth240 = wide;
        GameCanvas::isSmallScreen = small;
        Main::isPC = pc;
        // With the positions zeroed, a key that this layout doesn't place reads 0 instead of
        // keeping the value of the case before; the desktop test relies on that.
        GameScr::touchKeyX.fill(0);
        GameScr::touchKeyY.fill(0);
        GameScr::setupLayout(fullHeight);
    }
};

struct ViewCase {
    const char* name;
    int w, h;
    bool touch, wide, fullHeight;
    int viewHeight, hudHeight;
};

}  // namespace

TEST_F(GameScrLayoutTest, TheWorldViewTakesTheScreenLessTheHud) {
    // On keys the view loses the HUD and 20 more: 320 - 36 - 20 = 264; on touch 320 - 39 - 20 =
    // 261. Wide touch and full height keep all 320. A screen 160 high gets 150 with or without the
    // full-height flag.
    const std::vector<ViewCase> cases = {
        {"keys", 480, 320, false, false, false, 264, 36},
        {"touch", 480, 320, true, false, false, 261, 39},
        {"wide touch", 480, 320, true, true, false, 320, 8},
        {"full height", 480, 320, false, false, true, 320, 36},
        {"160 high", 320, 160, false, false, false, 150, 36},
        {"160 high, full height", 320, 160, true, false, true, 150, 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layout(c.w, c.h, c.touch, false, c.fullHeight, c.wide);
        EXPECT_EQ(GameScr::viewWidth, c.w);
        EXPECT_EQ(GameScr::viewHeight, c.viewHeight);
        EXPECT_EQ(GameScr::hudHeight, c.hudHeight);
        EXPECT_EQ(GameScr::halfViewHeight, c.viewHeight / 2);
        // The anchor lies two thirds down the view, so 264 gives 176, and the lead for a width of
        // 480 is 80.
        EXPECT_EQ(GameScr::cameraAnchorY, 2 * c.viewHeight / 3);
        EXPECT_EQ(GameScr::cameraLeadX, c.w / 6);
    }
}

TEST_F(GameScrLayoutTest, TouchKeysMoveWithTheScreenWidth) {
    struct KeyCase {
        int w;
        int key, x, y;
    };
    // hudBaseY is viewHeight - 88 = 173 at 320 high on touch.
    const std::vector<KeyCase> cases = {
        {480, 4, 11, 223},  {480, 6, 87, 223},   {480, 3, 50, 177},   {480, 5, 412, 208}, {480, 10, 389, 179},
        {480, 11, 371, 223}, {480, 13, 433, 160}, {400, 6, 54, 223},   {400, 4, 1, 223},   {400, 3, 28, 187},
        {400, 10, 324, 184}, {400, 13, 363, 170}, {320, 6, 42, 223},   {320, 11, 235, 223},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " key " + std::to_string(c.key));
        layout(c.w, 320, true, false);
        EXPECT_EQ(GameScr::touchKeyX[static_cast<size_t>(c.key)], c.x);
        EXPECT_EQ(GameScr::touchKeyY[static_cast<size_t>(c.key)], c.y);
    }
    // Both values come from the loop's last layout, the one 320 wide.
    EXPECT_EQ(GameScr::hudButtonX, 220);
    EXPECT_EQ(GameScr::hudButtonY, 2);
}

TEST_F(GameScrLayoutTest, TheDesktopPlacesOnlyThePotionKeys) {
    // The window's logical sizes at zoom 1 and 2.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1024, 600}, {512, 300}}) {
        SCOPED_TRACE(std::to_string(w));
        layout(w, h, false, true);
        // The base is read back because the two windows differ in height. Keys 10 and 11 share one
        // row and hang from the right edge: at 1024 wide they sit at x 946 and 984.
        const int base = GameScr::viewHeight - 88;
        for (size_t key = 0; key < GameScr::touchKeyX.size(); ++key) {
            if (key == 10 || key == 11) continue;
            EXPECT_EQ(GameScr::touchKeyX[key], 0) << key;
            EXPECT_EQ(GameScr::touchKeyY[key], 0) << key;
        }
        EXPECT_EQ(GameScr::touchKeyX[10], w - 78);
        EXPECT_EQ(GameScr::touchKeyY[10], base + 51);
        EXPECT_EQ(GameScr::touchKeyX[11], w - 40);
        EXPECT_EQ(GameScr::touchKeyY[11], base + 51);
    }
}

TEST_F(GameScrLayoutTest, SkillSlotsFollowTheInputKind) {
    // Keys stack the five slots in a column 25 apart, while touch lays them in a row 30 apart. The
    // larger touch row has its base at 240 - 62 - 15 = 163 and its y at 173 + 58 = 231.
    struct SlotCase {
        const char* name;
        bool touch, small;
        int baseX;
        std::array<int, 5> x, y;
    };
    // 480 x 320: halfViewWidth 240, hudBaseY 173 on touch.
    const std::vector<SlotCase> cases = {
        {"keys", false, false, 0, {2, 2, 2, 2, 2}, {2, 27, 52, 77, 102}},
        {"small touch", true, true, 2, {0, 30, 60, 90, 120}, {55, 55, 55, 55, 55}},
        {"touch", true, false, 240 - 62 - 15, {0, 30, 60, 90, 120}, {231, 231, 231, 231, 231}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layout(480, 320, c.touch, false, false, false, c.small);
        EXPECT_EQ(GameScr::skillSlotBaseX, c.baseX);
        EXPECT_EQ(GameScr::skillSlotX, c.x);
        EXPECT_EQ(GameScr::skillSlotY, c.y);
    }
}

// The camera puts the character at half the view width and at the anchor height, then clamps: 600
// - 240 = 360 and 500 - 176 = 324. An x of 263 gives 23 and is raised to the left bound of 24; the
// point 2390,950 gives 2150 and 774, cut to 1896 and 672.
TEST_F(GameScrLayoutTest, TheCameraStartsOnTheOwnCharacterInsideTheMap) {
    TileMap::width = 100;
    TileMap::height = 40;
    struct CameraCase {
        int x, y, cameraX, cameraY;
    };
    // 480 x 320 on keys: view 480 x 264, bounds 24 x 99 - 480 = 1896 and 24 x 39 - 264 = 672.
    const std::vector<CameraCase> cases = {
        {600, 500, 360, 324}, {100, 50, 24, 0}, {2390, 950, 1896, 672}, {263, 400, 24, 224},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        me->x = c.x;
        me->y = c.y;
        layout(480, 320, false, false);
        EXPECT_EQ(GameScr::cameraMaxX, 1896);
        EXPECT_EQ(GameScr::cameraMaxY, 672);
        EXPECT_EQ(GameScr::cameraX, c.cameraX);
        EXPECT_EQ(GameScr::cameraY, c.cameraY);
        // Drawing starts one tile left of the camera but not before tile 0: 360 / 24 - 1 = 14, and
        // 24 / 24 - 1 = 0.
        EXPECT_EQ(GameScr::viewTileX0, std::max(c.cameraX / 24 - 1, 0));
        // The span is 13 rows unless fewer are left before row 39, as near the map's bottom.
        EXPECT_EQ(GameScr::viewTileY1 - GameScr::viewTileY0, std::min(13, 39 - GameScr::viewTileY0));
    }
}

TEST_F(GameScrLayoutTest, TheChatBarAndTheMinimapFollowTheScreen) {
    layout(480, 320, false, false);
    const auto chat = ChatTextField::getInstance();
    EXPECT_EQ(chat->listener.lock(), std::static_pointer_cast<IChatable>(screen));
    EXPECT_EQ(chat->tfChat.y, 320 - chat->tfChat.height - 35);
    EXPECT_EQ(TileMap::miniPosX, 480 - 51);
    EXPECT_EQ(TileMap::miniW, 50);
    layout(480, 320, true, false, false, true);
    EXPECT_EQ(TileMap::miniPosX, 420);
    EXPECT_EQ(TileMap::miniPosY, 0);
    EXPECT_EQ(TileMap::miniH, 42);
}

TEST_F(GameScrLayoutTest, HudBarsNarrowOnScreensWiderThan176) {
    // The bars grow by less than the screen does: the HP bar leaves 99 of 176 but 164 of 480, the
    // exp bar 48 and then 98.
    for (const auto& [w, hudX, hp, exp] : std::vector<std::array<int, 4>>{{176, 63, 77, 128}, {480, 78, 316, 382}}) {
        SCOPED_TRACE(std::to_string(w));
        layout(w, 320, false, false);
        GameScr::layoutHudBars();
        EXPECT_EQ(GameScr::hudX, hudX);
        EXPECT_EQ(GameScr::hudY, 63);
        EXPECT_EQ(GameScr::hpBarWidth, hp);
        EXPECT_EQ(GameScr::expBarWidth, exp);
    }
}
