// The flying-text, pointer-arrow and lantern pools and their per-tick ageing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Lanterns.h"
#include "framework/mGraphics.h"
#include "platform/Resources.h"
#include "support/GameScrFixture.h"
#include "support/RecordingRenderer.h"

namespace {

// Exercises the fixed pools behind flying texts and pointer arrows and the list of lanterns, all
// held as static data on GameScr. A pool slot is free while its state or kind is -1; an add call
// claims a free slot, each update call moves and ages it, and the slot goes back to -1 once its
// time is up. The tests make those updates by hand, one call per tick, so positions and frames can
// be worked out exactly. HUD setup is checked too, since it frees both arrows and loads their
// pictures.
class GameScrFlyingTextTest : public GameScrFixture {};

// A new text starts at age 0, so busy means anything but -1, not merely non-zero.
int busyTexts() {
    int n = 0;
    for (const int s : GameScr::flyTextState) n += s != -1 ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(GameScrFlyingTextTest, ASixthTextInOneTickIsDropped) {
    for (int i = 0; i < 6; ++i) GameScr::addFlyingText("t" + std::to_string(i), 10 * i, 100, 0, -2, i % 3);
    // With five slots taken, t5 is discarded instead of overwriting t0; the loop below proves that
    // slot by slot.
    EXPECT_EQ(busyTexts(), 5);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(GameScr::flyTextStrings[i], "t" + std::to_string(i));
        EXPECT_EQ(GameScr::flyTextX[i], static_cast<int>(10 * i));
        EXPECT_EQ(GameScr::flyTextStyle[i], static_cast<int>(i % 3));
        EXPECT_EQ(GameScr::flyTextState[i], 0);
    }
}

TEST_F(GameScrFlyingTextTest, ATextAgesByItsRiseAndFreesItsSlotPastThirty) {
    GameScr::addFlyingText("miss", 50, 200, 1, -3, 0);
    // A vertical speed of -3 adds 3 to the age per tick, so the tenth tick gives exactly 30 and
    // the slot is still held.
    for (int tick = 1; tick <= 10; ++tick) {
        GameScr::updateFlyingTexts();
        EXPECT_EQ(GameScr::flyTextState[0], 3 * tick) << tick;
    }
    GameScr::updateFlyingTexts();  // the age reaches 33
    EXPECT_EQ(GameScr::flyTextState[0], -1);
    EXPECT_EQ(GameScr::flyTextX[0], 61);  // it still moved on the tick that freed it
    EXPECT_EQ(GameScr::flyTextY[0], 200 - 33);

    GameScr::addFlyingText("rise", 0, 0, 0, -2, 0);
    int ticks = 0;
    while (GameScr::flyTextState[0] != -1 && ticks < 100) {
        GameScr::updateFlyingTexts();
        ++ticks;
    }
    // At 2 per tick the age is 30 after 15 ticks and 32 after 16, the first value past the limit.
    EXPECT_EQ(ticks, 16);

    // Age comes from vertical movement alone, so a text without any stays at 0 and keeps its slot.
    GameScr::addFlyingText("still", 0, 0, 0, 0, 0);
    for (int i = 0; i < 100; ++i) GameScr::updateFlyingTexts();
    EXPECT_EQ(GameScr::flyTextState[0], 0);
}

TEST_F(GameScrFlyingTextTest, TwoPointerArrowsInOneTickAndNoThird) {
    EXPECT_TRUE(GameScr::addPointerArrow(10, 20, 1));
    EXPECT_TRUE(GameScr::addPointerArrow(30, 40, -1));
    EXPECT_FALSE(GameScr::addPointerArrow(50, 60, 1));
    EXPECT_EQ(GameScr::pointerArrowX[0], 10);
    EXPECT_EQ(GameScr::pointerArrowX[1], 30);
    EXPECT_EQ(GameScr::pointerArrowDir[1], -1);

    // Slot 1 is not tried while slot 0 is free: with only slot 1 busy a new arrow takes slot 0,
    // and with only slot 0 free again after that nothing is left.
    GameScr::pointerArrowKind[0] = -1;
    EXPECT_TRUE(GameScr::addPointerArrow(1, 2, 1));
    EXPECT_EQ(GameScr::pointerArrowX[0], 1);
    GameScr::pointerArrowKind[1] = -1;
    GameScr::pointerArrowKind[0] = -1;
    EXPECT_TRUE(GameScr::addPointerArrow(3, 4, 1));
    EXPECT_EQ(GameScr::pointerArrowKind[1], -1);
}

TEST_F(GameScrFlyingTextTest, AnArrowShowsFiveFramesWhileItDriftsAndRises) {
    ASSERT_TRUE(GameScr::addPointerArrow(100, 50, -1));
    std::vector<int> frames;
    while (true) {
        GameScr::updatePointerArrows();
        if (GameScr::pointerArrowKind[0] == -1) break;
        frames.push_back(GameScr::pointerArrowFrame[0]);
        if (frames.size() == 5) {
            // Five ticks at 4 px along the direction and 1 px up: 100 - 20 = 80 and 50 - 5 = 45.
            EXPECT_EQ(GameScr::pointerArrowX[0], 80);
            EXPECT_EQ(GameScr::pointerArrowY[0], 45);
        }
        // Ends the loop with a failure if the arrow is not freed.
        ASSERT_LT(frames.size(), 10u);
    }
    // The frame is half the tick number rounded down; the sixth update frees the slot.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2}));
}

TEST_F(GameScrFlyingTextTest, LanternsRiseAndLeaveTheListWhenDone) {
    GameScr::addLantern(10, 500);
    GameScr::addLantern(20, 500);
    ASSERT_EQ(GameScr::lanterns.size(), 2);
    GameScr::lanterns.get(1)->speed = 100;
    GameScr::updateLanterns();
    GameScr::updateLanterns();
    ASSERT_EQ(GameScr::lanterns.size(), 1);
    EXPECT_EQ(GameScr::lanterns.get(0)->x, 10);
    EXPECT_LT(GameScr::lanterns.get(0)->y, 500);
}

TEST_F(GameScrFlyingTextTest, SetupHudFreesTheArrowsAndLoadsTheirPicturesAtBothZooms) {
    RecordingRenderer renderer;
    platform::setResourceRoot(TEST_RES_DIR);
    mGraphics::setRenderer(&renderer);
    for (const int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        mGraphics::zoomLevel = zoom;
        GameScr::pointerArrowImages.fill(nullptr);
        GameScr::addPointerArrow(1, 1, 1);
        GameScr::setupHud();
        EXPECT_EQ(GameScr::pointerArrowKind, (std::array<int, 2>{-1, -1}));
        for (const auto& img : GameScr::pointerArrowImages) EXPECT_TRUE(img);
    }
    EXPECT_EQ(GameScr::hudX, 78);
    // The renderer is a local object, so the static pointer to it must be cleared before the test
    // returns.
    GameScr::pointerArrowImages.fill(nullptr);
    mGraphics::zoomLevel = 1;
    mGraphics::setRenderer(nullptr);
}
