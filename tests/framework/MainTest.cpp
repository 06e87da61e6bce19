/*
 * Drives a Main object the way its host does, with fixed steps, repaint events and input, and
 * reads the calls that reach a recording screen. Steps raise updateCount and paints raise
 * paintCount; comparing the two limits how often a repaint really paints. Input events are turned
 * into game key codes and zoomed pointer positions before the canvas sees them. The tests at the
 * end cover window size, exit and device detection without the canvas fixture.
 */
#include "framework/Main.h"

#include "support/CanvasFixture.h"
#include "support/LogCapture.h"
#include "framework/GameMidlet.h"
#include "framework/iPhoneSettings.h"

namespace {

using platform::GuiEvent;
using platform::GuiEventType;
using platform::InputState;
using platform::KeyCode;

GuiEvent event(GuiEventType type, KeyCode key = KeyCode::Unknown) {
    GuiEvent e;
    e.type = type;
    e.key = key;
    return e;
}

class MainTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        // Main reaches the canvas through this static, so it must be the fixture's canvas for
        // events sent to app to arrive at the recording screen.
        Main::canvas = canvas;
        Main::g = std::make_shared<mGraphics>();
        screen = show(std::make_shared<RecordingScreen>());
    }
    void repaint() { app.onGuiEvent(event(GuiEventType::Repaint)); }

    // One GUI event carrying a key press (the host reports the frame's key edge and Shift).
    void keyDown(KeyCode key, bool shift = false) {
        InputState in;
        in.anyKeyDownThisFrame = true;
        in.shiftHeld = shift;
        app.handleInput(in, event(GuiEventType::KeyDown, key));
    }
    // An empty input state is enough here: a key-up, unlike a key-down, does not need the frame's
    // key edge.
    void keyUp(KeyCode key) { app.handleInput(InputState{}, event(GuiEventType::KeyUp, key)); }

    // Built anew for each test, so both counters start at 0.
    Main app;
    std::shared_ptr<RecordingScreen> screen;
};

TEST_F(MainTest, PaintsAtMostOncePerFixedStep) {
    repaint();
    repaint();
    EXPECT_EQ(countOf("screen.paint"), 1);
    // One step allows one more paint; the second repaint after it is again ignored.
    app.onFixedStep();
    repaint();
    repaint();
    EXPECT_EQ(countOf("screen.paint"), 2);
}

TEST_F(MainTest, PaintCountCatchesUpByOnePerRepaint) {
    for (int i = 0; i < 3; ++i) app.onFixedStep();
    repaint();
    EXPECT_EQ(countOf("screen.paint"), 1);
    EXPECT_EQ(app.paintCount, 1);
    // paintCount goes from 1 to 4 in the first three of these, then passes updateCount (3), and
    // the last two paint nothing.
    for (int i = 0; i < 5; ++i) repaint();
    // Three steps allow paints number 1 to 4 (the first paint needs no step).
    EXPECT_EQ(countOf("screen.paint"), 4);
    EXPECT_EQ(app.paintCount, 4);
    EXPECT_EQ(app.updateCount, 3);
}

TEST_F(MainTest, FixedStepUpdatesTheCanvasBeforeCounting) {
    app.onFixedStep();
    EXPECT_EQ(app.updateCount, 1);
    // A step updates the screen and then lets it handle its keys, but does not paint.
    EXPECT_EQ(calls(), (std::vector<std::string>{"screen.update", "screen.handleKeys"}));
}

TEST_F(MainTest, ShiftTurnsMinusAndTwoIntoUnderscoreAndAt) {
    // Shift changes just these two keys: 'a' stays 97 and does not become a capital, and return
    // stays -5.
    const struct {
        KeyCode key;
        bool shift;
        int code;
    } cases[] = {
        {KeyCode::Minus, true, 95}, {KeyCode::Num2, true, 64}, {KeyCode::A, true, 97},
        {KeyCode::Minus, false, -24}, {KeyCode::Num2, false, 50}, {KeyCode::Return, true, -5},
    };
    for (const auto& c : cases) {
        // The recorded calls add up, so each case starts from an empty list.
        calls().clear();
        keyDown(c.key, c.shift);
        EXPECT_EQ(calls(), std::vector<std::string>{"screen.key " + std::to_string(c.code)})
            << "key " << static_cast<int>(c.key) << " shift " << c.shift;
    }
}

TEST_F(MainTest, KeysWithoutGameCodeProduceNoCall) {
    // A marker value that no call in this test should touch.
    GameCanvas::lastKeyCode = 77;
    for (KeyCode key : {KeyCode::F5, KeyCode::F12, KeyCode::LeftShift, KeyCode::Unknown}) {
        keyDown(key);
        keyDown(key, true);
        keyUp(key);
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(GameCanvas::lastKeyCode, 77);  // a key-up call would have cleared it
}

TEST_F(MainTest, KeyDownNeedsTheFrameKeyEdge) {
    // The event says key down but the input state reports no key edge, so the event is dropped.
    app.handleInput(InputState{}, event(GuiEventType::KeyDown, KeyCode::A));
    EXPECT_TRUE(calls().empty());
    keyUp(KeyCode::A);
    EXPECT_EQ(GameCanvas::lastKeyCode, 0);
}

TEST_F(MainTest, PointerIsDividedByZoomWithYFromTheTop) {
    mGraphics::zoomLevel = 2;
    const int H = 600;
    InputState in;
    in.mouseWentDown = true;
    in.mouseX = 101;
    in.mouseY = 0;  // top edge
    app.handleInput(in, event(GuiEventType::Mouse));
    // 101 / 2 is cut to 50, not rounded up.
    EXPECT_EQ(GameCanvas::pointerX, 50);
    EXPECT_EQ(GameCanvas::pointerY, 0);

    in.mouseY = H;  // bottom edge
    app.handleInput(in, event(GuiEventType::Mouse));
    EXPECT_EQ(GameCanvas::pointerY, H / 2);
    EXPECT_FLOAT_EQ(app.lastPointerY, 300.0f);
}

TEST_F(MainTest, PressDragAndReleaseInOneEvent) {
    InputState in;
    // The three phases must run as press, drag, release. Any later press would leave the pointer
    // down at the end, and the trail index shows that the drag was not skipped.
    in.mouseWentDown = in.mouseHeld = in.mouseWentUp = true;
    in.mouseX = 40;
    in.mouseY = 30;
    app.handleInput(in, event(GuiEventType::Mouse));
    EXPECT_TRUE(GameCanvas::isPointerUsed);
    EXPECT_FALSE(GameCanvas::isPointerDown);
    EXPECT_TRUE(GameCanvas::isPointerJustReleased);
    EXPECT_EQ(GameCanvas::pointerTrailIndex, 1);  // the drag was recorded too
}

TEST(MainWindow, StoredScreenLevelChoosesTheWindow) {
    EXPECT_EQ(Main::windowSizeFor(1), (std::pair{480, 320}));
    // Only level 1 selects the small window; other values, even a negative one, fall back to the
    // large one.
    for (int level : {-1, 0, 2, 127}) EXPECT_EQ(Main::windowSizeFor(level), (std::pair{1024, 600})) << level;
}

TEST(MainExit, PhoneKeepsRunning) {
    Main app;
    Main::main = &app;
    Main::isPC = false;
    GameCanvas::isRunning = true;
    Main::exit();
    // On a phone, exit sets this flag to 0 and leaves the game running.
    EXPECT_EQ(Main::a, 0);
    EXPECT_TRUE(GameCanvas::isRunning);
}

TEST(MainExit, DesktopRunsTheQuitSequence) {
    Main app;
    Main::main = &app;
    Main::isPC = true;
    Main::a = 1;  // as at start: the phone's exit leaves it 0
    GameCanvas::isRunning = true;
    LogCapture log("main-exit");
    // Info lines and anything more severe are captured, so a warning would show up in the check
    // below.
    platform::setLogThreshold(platform::LogLevel::Info);
    GameMidlet::exitApp();
    EXPECT_FALSE(GameCanvas::isRunning);
    EXPECT_EQ(Main::a, 1);
    // Main::exit ran the quit sequence itself (exitApp clears isRunning on its own); quitting
    // is no warning.
    EXPECT_TRUE(log.contains("APP QUIT")) << log.text();
    EXPECT_FALSE(log.contains("WARN")) << log.text();
}

TEST(MainDevice, OnlyTheOldestGenerationsAreNotCompact) {
    // The result follows a list, not a limit: 3 is compact although 2 and 4 are not, and so is 0.
    for (int gen : {1, 2, 4, 5}) {
        iPhoneSettings::generation = gen;
        EXPECT_FALSE(Main::detectCompactDevice()) << gen;
    }
    for (int gen : {0, 3, 9, 10001}) {
        iPhoneSettings::generation = gen;
        EXPECT_TRUE(Main::detectCompactDevice()) << gen;
    }
}

}  // namespace
