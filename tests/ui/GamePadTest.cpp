#include <gtest/gtest.h>

#include "support/UiFixture.h"
#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/Res.h"
#include "gamescreen/GameScr.h"
#include "ui/GamePad.h"

namespace {

constexpr int kBaseX = 60, kBaseY = 250;

// A phone, 480 x 320: the pad reacts to presses with x <= 140 and y >= 160.
class GamePadTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Res::init();
        Main::isPC = false;
        GameCanvas::clearKeyHeld();
    }
    void TearDown() override {
        Main::isPC = true;
        UiFixture::TearDown();
    }
    // Press at the pad centre, then hold the finger still at centre + (dx, dy).
    void holdAt(int dx, int dy) {
        if (!GameCanvas::isPointerDown) press(kBaseX, kBaseY);
        drag(kBaseX + dx, kBaseY + dy);
        GameCanvas::pointerTrail.fill(Position(kBaseX + dx, kBaseY + dy));
        pad.update();
    }
    // The direction keys held now, as the keypad digits.
    static std::string held() {
        std::string out;
        for (int k : {Key::NUM1, Key::NUM2, Key::NUM3, Key::NUM4, Key::NUM6})
            if (GameCanvas::keysHeld[static_cast<size_t>(k)]) out += std::to_string(k);
        return out;
    }
    GamePad pad;
};

TEST_F(GamePadTest, AngleBandsChooseOneOfFiveDirections) {
    struct Case {
        int dx, dy;
        const char* keys;
    };
    const Case cases[] = {
        {30, 0, ""},     // angle 0 maps to no key
        {30, 2, "6"},    // slightly below the horizontal
        {0, 30, "6"},    // straight down is still "right": the pad has no down
        {-2, 30, "4"},   // down-left beyond 90 degrees
        {-30, 2, "4"},
        {-20, -20, "1"},
        {0, -40, "2"},
        {20, -20, "3"},
        {30, -2, "6"},   // slightly above the horizontal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        holdAt(c.dx, c.dy);
        EXPECT_EQ(held(), c.keys);
        release(kBaseX + c.dx, kBaseY + c.dy);
        pad.update();
        GameCanvas::isPointerJustReleased = false;
    }
}

TEST_F(GamePadTest, KnobStaysOnTheRimAndTheDriveStopsAutoFire) {
    GameScr::autoFireState = 2;
    holdAt(0, -40);
    EXPECT_TRUE(pad.isActive);
    EXPECT_EQ(pad.baseX, kBaseX);
    EXPECT_EQ(pad.knobX, kBaseX);
    EXPECT_EQ(pad.knobY, kBaseY - 28);
    EXPECT_TRUE(GameCanvas::keysPressed[static_cast<size_t>(Key::NUM2)]);
    EXPECT_EQ(GameScr::autoFireState, 0);
    // Inside the pad the knob follows the finger.
    holdAt(10, -20);
    EXPECT_EQ(pad.knobX, kBaseX + 10);
    EXPECT_EQ(pad.knobY, kBaseY - 20);
}

TEST_F(GamePadTest, DeadZoneKeepsTheKeysOfThePreviousTick) {
    holdAt(0, -40);
    holdAt(4, 4);
    EXPECT_EQ(held(), "2");
    holdAt(5, 4);  // outside the dead zone in x: down-right, "right"
    EXPECT_EQ(held(), "6");
}

TEST_F(GamePadTest, PressOutsideTheLowerLeftRegionMovesNothing) {
    press(150, 300);
    drag(150, 260);
    pad.update();
    EXPECT_FALSE(pad.isActive);
    EXPECT_EQ(held(), "");
    release(150, 260);
    GameCanvas::isPointerJustReleased = false;
    press(140, 160);  // the region's corner, edges included
    drag(140, 120);
    GameCanvas::pointerTrail.fill(Position(140, 120));
    pad.update();
    EXPECT_TRUE(pad.isActive);
    EXPECT_EQ(held(), "2");
}

TEST_F(GamePadTest, DiagonalFingerMovesReleaseTheKeysExceptWhileJumping) {
    press(kBaseX, kBaseY);
    drag(kBaseX + 30, kBaseY - 30);
    // The last steps moved 3 px right and 3 px up each.
    GameCanvas::pointerTrail = {Position(kBaseX + 30, kBaseY - 30), Position(kBaseX + 27, kBaseY - 27),
                                Position(kBaseX + 24, kBaseY - 24), Position(0, 0)};
    GameCanvas::keysHeld[static_cast<size_t>(Key::NUM3)] = true;
    pad.update();
    EXPECT_EQ(held(), "");
    Char::myChar()->status = 3;  // jumping
    pad.update();
    EXPECT_EQ(held(), "3");
}

TEST_F(GamePadTest, ReleaseParksThePadAndLetsGoOfTheKeys) {
    holdAt(0, -40);
    GameCanvas::keysHeld[static_cast<size_t>(Key::NUM8)] = true;  // not a pad key
    release(kBaseX, kBaseY - 40);
    pad.update();
    EXPECT_FALSE(pad.isActive);
    EXPECT_EQ(pad.baseX, 50);
    EXPECT_EQ(pad.baseY, 320 - 50);
    EXPECT_EQ(pad.knobY, 320 - 50);
    EXPECT_EQ(held(), "");
    EXPECT_TRUE(GameCanvas::keysHeld[static_cast<size_t>(Key::NUM8)]);
    // The pressed entries are left alone.
    EXPECT_TRUE(GameCanvas::keysPressed[static_cast<size_t>(Key::NUM2)]);
}

TEST_F(GamePadTest, DesktopPadDoesNothing) {
    Main::isPC = true;
    holdAt(0, -40);
    EXPECT_FALSE(pad.isActive);
    EXPECT_EQ(held(), "");
    EXPECT_FALSE(GamePad::isSteady(2));
}

}  // namespace
