
#include "support/CanvasFixture.h"

#include <chrono>
#include <functional>
#include <thread>

#include "dispatch/Controller.h"
#include "net/MessageCollector.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"
#include "actors/Char.h"
#include "framework/Timer.h"
#include "gamescreen/GameScr.h"
#include "ui/Command.h"
#include "ui/LoginScr.h"
#include "ui/MsgDlg.h"
#include "ui/SelectServerScr.h"

namespace {

class CanvasTest : public CanvasFixture {};

// The flag of every update when updates come `stepMs` apart.
std::vector<bool> tick780Pattern(GameCanvas& canvas, platform::ManualClock& clock, int stepMs, int updates) {
    std::vector<bool> out;
    for (int i = 0; i < updates; ++i) {
        canvas.update();
        out.push_back(GameCanvas::isTick780ms);
        clock.advance(stepMs);
    }
    return out;
}

TEST_F(CanvasTest, Tick780IsTrueEverySecondUpdateAtOneSecond) {
    const auto flags = tick780Pattern(*canvas, clock, 1000, 8);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true, false, true, false, true, false}));
}

TEST_F(CanvasTest, Tick780IsTrueEveryEighthUpdateAtHundredMs) {
    const auto flags = tick780Pattern(*canvas, clock, 100, 24);
    for (size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(flags[i], i % 8 == 0) << "update " << i;
}

TEST_F(CanvasTest, Tick780FiresAtExactly780Ms) {
    canvas->update();
    ASSERT_TRUE(GameCanvas::isTick780ms);
    clock.advance(1);
    canvas->update();  // clears the flag
    clock.advance(778);
    canvas->update();
    EXPECT_FALSE(GameCanvas::isTick780ms) << "779 ms";
    clock.advance(1);
    canvas->update();
    EXPECT_TRUE(GameCanvas::isTick780ms) << "780 ms";
}

TEST_F(CanvasTest, Tick7800FiresOncePerPeriod) {
    int fired = 0;
    for (int i = 0; i < 40; ++i) {
        canvas->update();
        fired += GameCanvas::isTick7800ms ? 1 : 0;
        clock.advance(1000);
    }
    EXPECT_EQ(fired, 5);  // at 0, 8, 16, 24 and 32 s
}

TEST_F(CanvasTest, GameTickWrapsAfterPassingTenThousand) {
    GameCanvas::gameTick = 9999;
    canvas->update();
    EXPECT_EQ(GameCanvas::gameTick, 10000);
    canvas->update();
    EXPECT_EQ(GameCanvas::gameTick, 0);
}

TEST_F(CanvasTest, IdleLoginScreenLeavesTheApplicationWhenTheTickWraps) {
    GameCanvas::loginScr = show(std::make_shared<LoginScr>());
    GameCanvas::isRunning = true;
    GameCanvas::lastInputTime = platform::wallClockMs() - 20000;
    GameCanvas::gameTick = 10000;
    canvas->update();
    EXPECT_TRUE(GameCanvas::isRunning);  // exactly 20 s is not idle enough

    GameCanvas::lastInputTime = platform::wallClockMs() - 20001;
    GameCanvas::gameTick = 9999;
    canvas->update();
    EXPECT_TRUE(GameCanvas::isRunning);  // only the wrapping update checks
    canvas->update();
    EXPECT_FALSE(GameCanvas::isRunning);
}

TEST_F(CanvasTest, IdleOtherScreenStaysOpen) {
    show(std::make_shared<RecordingScreen>());
    GameCanvas::isRunning = true;
    GameCanvas::lastInputTime = platform::wallClockMs() - 60000;
    GameCanvas::gameTick = 10000;
    canvas->update();
    EXPECT_TRUE(GameCanvas::isRunning);
    EXPECT_EQ(GameCanvas::gameTick, 0);
}

TEST_F(CanvasTest, TimerFiresOnceAfterItsDueTime) {
    Timer::schedule(nullptr, 9999, 100);
    clock.advance(100);
    Timer::update();
    EXPECT_FALSE(canvas->resetRequested);  // due, but not yet earlier than now
    clock.advance(1);
    Timer::update();
    EXPECT_TRUE(canvas->resetRequested);  // the game screen's 9999 drops the connection
    EXPECT_FALSE(Timer::pending);
    canvas->resetRequested = false;
    clock.advance(1000);
    Timer::update();
    EXPECT_FALSE(canvas->resetRequested);
}

TEST_F(CanvasTest, SecondScheduleReplacesTheFirst) {
    Timer::schedule(nullptr, 9999, 100);
    Timer::schedule(nullptr, 9999, 500);
    clock.advance(101);
    Timer::update();
    EXPECT_FALSE(canvas->resetRequested);
    clock.advance(400);
    Timer::update();
    EXPECT_TRUE(canvas->resetRequested);

    canvas->resetRequested = false;
    Timer::schedule(nullptr, 9999, 10);
    Timer::schedule(nullptr, 0, 10);  // an id below 1 is dropped when due
    clock.advance(11);
    Timer::update();
    EXPECT_FALSE(Timer::pending);
    EXPECT_FALSE(canvas->resetRequested);
}

TEST_F(CanvasTest, LostConnectionReturnsToTheLoginFlowOnTheNextUpdate) {
    show(std::make_shared<RecordingScreen>());
    GameCanvas::selectServerScr = std::make_shared<SelectServerScr>();
    GameScr::getInstance();
    Char::myChar();
    GameScr::partyMembers.add(nullptr);
    GameScr::cameraX = 7;
    GameCanvas::currentDialog = std::make_shared<RecordingDialog>();
    GameCanvas::isLoading = true;

    GameCanvas::handleDisconnect();
    EXPECT_FALSE(GameCanvas::isLoading);
    EXPECT_NE(GameCanvas::currentScreen, GameCanvas::selectServerScr);  // nothing before the update

    canvas->update();
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::selectServerScr);
    EXPECT_FALSE(canvas->resetRequested);
    EXPECT_EQ(GameScr::instance, nullptr);
    EXPECT_EQ(Char::myCharInstance, nullptr);
    EXPECT_EQ(GameScr::partyMembers.size(), 0);
    EXPECT_EQ(GameScr::cameraX, 100);
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
}

// A server that stops part-way through a frame: 30 s after the frame's first byte the session
// ends as a read failure (its log line), the dispatcher hears of a lost connection, and the canvas
// goes back to the server screen.
TEST_F(CanvasTest, AServerStalledInsideAFrameEndsTheSession) {
    LogCapture log("stalled-frame");
    show(std::make_shared<RecordingScreen>());
    GameCanvas::selectServerScr = std::make_shared<SelectServerScr>();
    TestServer server;
    Session_ME session;
    session.setHandler(Controller::getInstance());
    session.connect("127.0.0.1", server.port());
    auto waitFor = [](const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return session.keyReady(); }));
    // The collector settles into its pause after the key first: a pause begun after the advance
    // below would end only at the next one, and the frame's deadline with it.
    session.pumpInbox();
    // Sent while the collector pauses after the key on the standing clock, so that it reads the
    // frame's first byte in the next frame, not later.
    server.sendEncoded({9, 0, 8, 1, 2, 3});  // 3 of the 8 payload bytes
    clock.advance(20);
    session.pumpInbox();  // the collector has the frame's first bytes and waits for the rest
    clock.advance(MessageCollector::FRAME_TIME_LIMIT_MS);
    ASSERT_TRUE(waitFor([&] { return !session.isConnected(); }));
    session.closeAndJoin();
    canvas->update();
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::selectServerScr);
    EXPECT_TRUE(log.contains("9-----------------:frame not complete in time")) << log.text();
}

TEST_F(CanvasTest, FailedConnectionShowsTheServerBusyDialog) {
    show(std::make_shared<RecordingScreen>());
    GameCanvas::connectionFailed = true;
    canvas->update();
    EXPECT_FALSE(GameCanvas::connectionFailed);
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
    ASSERT_NE(GameCanvas::msgDlg->center, nullptr);
    EXPECT_EQ(GameCanvas::msgDlg->center->actionId, 8884);
    EXPECT_EQ(GameCanvas::msgDlg->center->x, 480 / 2 - 35);
    // The message dialog's set-up moves the button into the bar row.
    EXPECT_EQ(GameCanvas::msgDlg->center->y, 320 - 26);
}

TEST_F(CanvasTest, DialogHidesTheMenuFromUpdateAndPaint) {
    auto menu = std::make_shared<RecordingMenu>();
    menu->isShowing = true;
    GameCanvas::menu = menu;
    show(std::make_shared<RecordingScreen>());
    GameCanvas::currentDialog = std::make_shared<RecordingDialog>();
    canvas->update();
    canvas->paint(g);
    // The screen's own key handling is also skipped while the menu shows.
    EXPECT_EQ(calls(), (std::vector<std::string>{"dialog.update", "screen.update", "screen.paint", "dialog.paint"}));

    calls().clear();
    GameCanvas::currentDialog = nullptr;
    canvas->update();
    canvas->paint(g);
    EXPECT_EQ(calls(), (std::vector<std::string>{"menu.update", "menu.keys", "screen.update", "screen.paint",
                                                 "menu.paint"}));
}

TEST_F(CanvasTest, LoadingHidesOnlyTheScreen) {
    show(std::make_shared<RecordingScreen>());
    GameCanvas::currentDialog = std::make_shared<RecordingDialog>();
    GameCanvas::isLoading = true;
    canvas->update();
    canvas->paint(g);
    EXPECT_EQ(calls(), (std::vector<std::string>{"dialog.update", "screen.handleKeys", "dialog.paint"}));
}

TEST_F(CanvasTest, FailuresEndTheUpdateOrPaintQuietly) {
    show(std::make_shared<ThrowingScreen>());
    Timer::schedule(nullptr, 9999, 0);
    clock.advance(5);
    EXPECT_NO_THROW(canvas->update());
    EXPECT_TRUE(Timer::pending);  // the rest of the update was skipped

    auto screen = show(std::make_shared<RecordingScreen>());
    screen->throwOnPaint = true;
    GameCanvas::currentDialog = std::make_shared<RecordingDialog>();
    EXPECT_NO_THROW(canvas->paint(g));
    EXPECT_EQ(calls(), std::vector<std::string>{"screen.paint"});
}

// A screen or dialog that only the canvas holds, and that replaces itself from its own handler
// and then still touches its fields.
class SelfReplacingScreen : public mScreen {
public:
    int steps = 0, keys = 0;
    void update() override {
        std::make_shared<RecordingScreen>("next")->showScreen();
        ++steps;
    }
    void handleKeyPressed(int) override {
        std::make_shared<RecordingScreen>("next")->showScreen();
        ++keys;
    }
};

class SelfReplacingDialog : public Dialog {
public:
    int steps = 0, keys = 0;
    void update() override {
        GameCanvas::currentDialog = std::make_shared<RecordingDialog>();
        ++steps;
    }
    void handleKeyPressed(int) override {
        GameCanvas::currentDialog = nullptr;
        ++keys;
    }
};

TEST_F(CanvasTest, ScreenOrDialogReplacingItselfStaysAliveUntilItReturns) {
    // Without the canvas keeping them alive, each touch after the replacement is a use after free.
    std::make_shared<SelfReplacingScreen>()->showScreen();
    canvas->update();
    ASSERT_NE(dynamic_cast<RecordingScreen*>(GameCanvas::currentScreen.get()), nullptr);
    std::make_shared<SelfReplacingScreen>()->showScreen();
    canvas->keyPressed('x');
    ASSERT_NE(dynamic_cast<RecordingScreen*>(GameCanvas::currentScreen.get()), nullptr);

    GameCanvas::currentDialog = std::make_shared<SelfReplacingDialog>();
    canvas->update();
    EXPECT_NE(dynamic_cast<RecordingDialog*>(GameCanvas::currentDialog.get()), nullptr);
    GameCanvas::currentDialog = std::make_shared<SelfReplacingDialog>();
    canvas->keyPressed('x');
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
}

// A menu entry whose listener is the screen that only the canvas holds: the action replaces the
// screen, then still touches it.
class ScreenWithMenu : public mScreen, public IActionListener {
public:
    int performed = 0;
    void perform(int, const ActionObject&) override {
        std::make_shared<RecordingScreen>("next")->showScreen();
        ++performed;
    }
};

TEST_F(CanvasTest, MenuEntryMayReplaceTheScreenThatListensToIt) {
    auto screen = std::make_shared<ScreenWithMenu>();
    screen->showScreen();
    GameCanvas::menu = std::make_shared<Menu>();
    MyVector<std::shared_ptr<Command>> entries;
    entries.add(std::make_shared<Command>("Go", screen, 5, ActionObject{}));
    GameCanvas::menu->open(entries, 0);
    GameCanvas::menu->selected = 0;
    GameCanvas::menu->isClosing = GameCanvas::menu->performOnClose = true;
    screen.reset();
    canvas->update();
    EXPECT_FALSE(GameCanvas::menu->isShowing);
    EXPECT_NE(dynamic_cast<RecordingScreen*>(GameCanvas::currentScreen.get()), nullptr);
}

TEST_F(CanvasTest, VisibleAreaIncludesItsEdges) {
    GameScr::cameraX = 100;
    GameScr::cameraY = 50;
    GameScr::viewWidth = 200;
    GameScr::viewHeight = 100;
    EXPECT_TRUE(GameCanvas::isVisible(100, 50));
    EXPECT_TRUE(GameCanvas::isVisible(300, 180));
    EXPECT_FALSE(GameCanvas::isVisible(99, 60));
    EXPECT_FALSE(GameCanvas::isVisible(301, 60));
    EXPECT_FALSE(GameCanvas::isVisible(150, 181));
}

TEST_F(CanvasTest, DustPuffLivesFiveUpdatesInItsSlot) {
    mGraphics::zoomLevel = 2;
    canvas->loadDustImages();
    EXPECT_TRUE(canvas->addDust(1, 10, 20));
    EXPECT_FALSE(canvas->addDust(1, 99, 99));  // slot 0 busy: the running puff stays
    EXPECT_EQ(canvas->dustX[0], 10);
    EXPECT_TRUE(canvas->addDust(-1, 10, 20));
    for (int i = 1; i <= 4; ++i) {
        canvas->updateDust();
        EXPECT_EQ(canvas->dustFrame[0], i);
    }
    EXPECT_EQ(canvas->dustX[0], 6);   // slot 0 drifts left
    EXPECT_EQ(canvas->dustX[1], 14);  // slot 1 drifts right
    EXPECT_EQ(canvas->dustY[0], 16);
    canvas->updateDust();
    EXPECT_EQ(canvas->dustFrame[0], -1);
    EXPECT_TRUE(canvas->addDust(1, 0, 0));
}

TEST_F(CanvasTest, DustAndSplashAreOffAtZoomOneAndInLowGraphics) {
    mGraphics::zoomLevel = 1;
    EXPECT_FALSE(canvas->addDust(1, 0, 0));
    EXPECT_FALSE(GameCanvas::addWaterSplash(0, 0));
    mGraphics::zoomLevel = 2;
    GameCanvas::lowGraphics = true;
    EXPECT_FALSE(canvas->addDust(1, 0, 0));
}

TEST_F(CanvasTest, TwoWaterSplashesFillBothSlots) {
    mGraphics::zoomLevel = 2;
    GameCanvas::loadWaterImages();
    EXPECT_TRUE(GameCanvas::addWaterSplash(1, 1));
    EXPECT_TRUE(GameCanvas::addWaterSplash(2, 2));
    EXPECT_FALSE(GameCanvas::addWaterSplash(3, 3));
    GameCanvas::loadWaterImages();
    EXPECT_TRUE(GameCanvas::addWaterSplash(3, 3));
}

}  // namespace
