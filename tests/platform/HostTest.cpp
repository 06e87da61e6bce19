/*
 * Checks the host's main loop: how elapsed time becomes fixed steps, and in what order input,
 * steps, repaints and quitting reach the application. The step arithmetic is tested on its own
 * with a table. The other tests run a host without a window, mostly feeding a scripted replay to
 * an application that records its calls, and then compare the record. Replay events are tied to a
 * frame number and the clock advances 20 ms per frame, so the expected records are exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

#include "support/HeadlessRunner.h"
#include "support/LogCapture.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Threads.h"

using namespace platform;

TEST(FixedSteps, DueStepsFollowElapsedTimeScaleAndStallCap) {
    struct Case {
        double elapsed, scale, acc;
        int maxSteps;
        int steps;
        double accAfter;
    };
    // Elapsed time times scale is added to the leftover and split into steps of 20 ms. In the
    // third row 10 + 15 = 25 gives one step and leaves 5. In the stall row 1005 ms would be 50
    // steps with 5 left; the cap allows 10, the other 40 are forgotten, and the 5 stays. Negative
    // or NaN input leaves the accumulator as it was.
    const Case cases[] = {
        {20, 1, 0, 10, 1, 0},       // one step per 20 ms
        {19, 1, 0, 10, 0, 19},      // not yet
        {10, 1, 15, 10, 1, 5},      // the leftover counts
        {100, 1, 0, 10, 5, 0},
        {20, 2, 0, 10, 2, 0},       // double speed
        {20, 0.5, 0, 10, 0, 10},    // half speed
        {20, 0.5, 10, 10, 1, 0},
        {20, 0, 7, 10, 0, 7},       // paused
        {1005, 1, 0, 10, 10, 5},    // a stall: capped, the backlog dropped
        {-5, 1, 3, 10, 0, 3},       // time never runs backwards
        {NAN, 1, 3, 10, 0, 3},
        {20, NAN, 3, 10, 0, 3},
    };
    for (const Case& c : cases) {
        // The function updates the accumulator in place, so each case works on a copy and the
        // table stays constant.
        double acc = c.acc;
        EXPECT_EQ(dueFixedSteps(c.elapsed, c.scale, &acc, c.maxSteps), c.steps) << c.elapsed << " ms x" << c.scale;
        EXPECT_DOUBLE_EQ(acc, c.accAfter) << c.elapsed << " ms x" << c.scale;
    }
}

namespace {

// Logs the host's calls, with the clock's time at each fixed step and the input at each repaint.
class LoggingApp : public Application {
public:
    std::vector<std::string> log;
    std::vector<InputState> inputs;  // one per repaint
    // Optional hook, run after the step has been counted and logged, so it sees the number of the
    // current step.
    std::function<void(LoggingApp&)> onStep;
    // Null until onStart; the repaint handler and the hooks reach the host through it.
    Host* host = nullptr;
    int steps = 0;
    bool mainThreadAtStart = false;
    bool currentAtStart = false;

    void onStart(Host& h) override {
        host = &h;
        mainThreadAtStart = isMainThread();
        currentAtStart = Host::current() == &h;
        log.push_back("start");
    }
    void onFixedStep() override {
        ++steps;
        log.push_back("step@" + std::to_string(nowMs()));
        if (onStep) onStep(*this);
    }
    void onGuiEvent(const GuiEvent& e) override {
        switch (e.type) {
            case GuiEventType::KeyDown: log.push_back("down " + std::to_string(int(e.key))); break;
            case GuiEventType::KeyUp: log.push_back("up " + std::to_string(int(e.key))); break;
            case GuiEventType::Text: log.push_back("text " + e.text); break;
            case GuiEventType::Mouse: log.push_back("mouse"); break;
            case GuiEventType::Repaint:
                log.push_back("repaint");
                // Stores a copy, since the host's input state changes from frame to frame.
                inputs.push_back(host->input());
                break;
        }
    }
    void onQuit() override { log.push_back("quit"); }
};

// Builds one replay event. The step is the zero-based frame before whose fixed step the event is
// delivered; arguments that a kind has no use for keep their defaults.
ReplayEvent ev(int step, ReplayEvent::Kind kind, int x = 0, int y = 0, KeyCode key = KeyCode::Unknown,
               std::string text = {}) {
    ReplayEvent e;
    e.step = step;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.key = key;
    e.text = std::move(text);
    return e;
}

}  // namespace

TEST(HeadlessHost, EachFrameDeliversInputThenOneStepThenOneRepaint) {
    LoggingApp app;
    HeadlessRun run;
    run.frames = 3;
    run.width = 64;
    run.height = 48;
    // Both events of frame 1 arrive in list order, ahead of that frame's step. Frame 0 has no
    // events, so its step follows the start directly.
    run.replay = {ev(1, ReplayEvent::Key, 0, 0, KeyCode::A), ev(1, ReplayEvent::Text, 0, 0, KeyCode::Unknown, "ă"),
                  ev(2, ReplayEvent::KeyUp, 0, 0, KeyCode::A)};
    auto frame = runHeadless(app, run);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 64);
    EXPECT_EQ(frame->height(), 48);
    const std::vector<std::string> expected = {
        "start",  "step@0",  "repaint", "down 97", "text ă", "step@20", "repaint",
        "up 97", "step@40", "repaint", "quit"};
    EXPECT_EQ(app.log, expected);
    EXPECT_TRUE(app.mainThreadAtStart);
    EXPECT_TRUE(app.currentAtStart);
    // The current host is set only while a run lasts.
    EXPECT_EQ(Host::current(), nullptr);
}

TEST(HeadlessHost, RepaintsComeEveryFrameWhateverTheTimeScale) {
    // The time scale changes the number of steps but not of repaints: over 4 frames, 0 gives no
    // steps, 0.5 gives 2 and 2.0 gives 8.
    for (double scale : {0.0, 0.5, 2.0}) {
        LoggingApp app;
        HeadlessRun run;
        run.frames = 4;
        run.width = run.height = 16;
        run.timeScale = scale;
        ASSERT_TRUE(runHeadless(app, run));
        EXPECT_EQ(app.inputs.size(), 4u) << scale;
        EXPECT_EQ(app.steps, int(4 * scale)) << scale;
    }
}

TEST(HeadlessHost, MouseEdgesAndShiftHoldForTheirFrame) {
    LoggingApp app;
    HeadlessRun run;
    run.frames = 8;
    run.width = run.height = 16;
    // Frames 0 and 4 have no events, which shows that the edge flags drop again while the mouse
    // position stays.
    run.replay = {ev(1, ReplayEvent::Press, 5, 6),  ev(2, ReplayEvent::Move, 7, 8),
                  ev(3, ReplayEvent::Release, 9, 10), ev(5, ReplayEvent::Press, 1, 1),
                  ev(5, ReplayEvent::Release, 2, 2), ev(6, ReplayEvent::Key, 0, 0, KeyCode::LeftShift),
                  ev(7, ReplayEvent::KeyUp, 0, 0, KeyCode::LeftShift)};
    ASSERT_TRUE(runHeadless(app, run));
    // The loop below indexes eight entries, so a wrong count has to end the test here.
    ASSERT_EQ(app.inputs.size(), 8u);
    struct Expect {
        bool down, held, up;
        int x, y;
        bool shift, anyKey;
    };
    // One row per frame. The down and up flags last a single frame, while held tells the state
    // after that frame's events. In frame 5 the press and release fall together, so both edges are
    // set, held is false and the position is that of the release. Mouse buttons do not count as a
    // key, but Shift does.
    const Expect expected[8] = {
        {false, false, false, 0, 0, false, false},
        {true, true, false, 5, 6, false, false},    // pressed
        {false, true, false, 7, 8, false, false},   // dragged
        {false, false, true, 9, 10, false, false},  // released
        {false, false, false, 9, 10, false, false},
        {true, false, true, 2, 2, false, false},    // a click inside one frame
        {false, false, false, 2, 2, true, true},
        {false, false, false, 2, 2, false, false},
    };
    for (int i = 0; i < 8; ++i) {
        const InputState& s = app.inputs[size_t(i)];
        const Expect& e = expected[i];
        EXPECT_EQ(s.mouseWentDown, e.down) << "frame " << i;
        EXPECT_EQ(s.mouseHeld, e.held) << "frame " << i;
        EXPECT_EQ(s.mouseWentUp, e.up) << "frame " << i;
        EXPECT_EQ(s.mouseX, e.x) << "frame " << i;
        EXPECT_EQ(s.mouseY, e.y) << "frame " << i;
        EXPECT_EQ(s.shiftHeld, e.shift) << "frame " << i;
        EXPECT_EQ(s.anyKeyDownThisFrame, e.anyKey) << "frame " << i;
    }
}

TEST(HeadlessHost, RequestQuitEndsTheLoopAndQuitComesOnce) {
    LoggingApp app;
    app.onStep = [](LoggingApp& a) {
        // With no frame limit this request is the only thing that ends the run. It takes effect
        // before a sixth step.
        if (a.steps == 5) a.host->requestQuit();
    };
    HeadlessRun run;
    run.frames = -1;  // until quit
    run.width = run.height = 16;
    ASSERT_TRUE(runHeadless(app, run));
    EXPECT_EQ(app.steps, 5);
    EXPECT_EQ(std::count(app.log.begin(), app.log.end(), "quit"), 1);
    EXPECT_EQ(app.log.back(), "quit");
}

TEST(HeadlessHost, TimeScaleSetFromAnotherThreadTakesEffect) {
    LoggingApp app;
    app.onStep = [](LoggingApp& a) {
        // Joining inside the step makes sure the new scale is in place before the step returns.
        // Without the join, a further step could run first and the count of 3 would vary.
        if (a.steps == 3) std::thread([h = a.host] { h->setTimeScale(0); }).join();
    };
    HeadlessRun run;
    run.frames = 10;
    run.width = run.height = 16;
    ASSERT_TRUE(runHeadless(app, run));
    EXPECT_EQ(app.steps, 3);
    // A scale of 0 pauses the steps only; the run still goes through all 10 frames and repaints in
    // each.
    EXPECT_EQ(app.inputs.size(), 10u);
}

TEST(HeadlessHost, WindowSizeChangesTheSurface) {
    struct App : LoggingApp {
        void onStart(Host& h) override {
            // The base version must still run: it stores the host pointer that the repaint handler
            // uses.
            LoggingApp::onStart(h);
            h.setWindowSize(480, 320);
        }
    } app;
    // The size is left at its default here, so 480 by 320 in the result can come only from the
    // call in onStart.
    HeadlessRun run;
    run.frames = 1;
    auto frame = runHeadless(app, run);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 480);
    EXPECT_EQ(frame->height(), 320);
}

// A screenshot that cannot be written at the end says why, in the operating system's words, and
// the run's exit code is 1.
TEST(HeadlessHost, AFailedScreenshotNamesTheReasonAndExitsWithOne) {
    // Created before the host runs, so that the error logged at the end of the run is caught.
    LogCapture log("host-screenshot");
    LoggingApp app;
    HostOptions options;
    options.headless = true;
    options.frames = 2;
    options.width = 16;
    options.height = 16;
    // The parent folder does not exist, so opening the file fails with the system error quoted
    // below.
    options.screenshotPath = "/nonexistent-folder-of-the-host-test/shot.png";
    // The host is run directly here because the test needs the exit code, whereas runHeadless
    // hands back the final frame.
    Host host(options);
    EXPECT_EQ(host.run(app), 1);
    EXPECT_TRUE(log.contains("cannot write the screenshot " + options.screenshotPath + ": No such file or directory"))
        << log.text();
}
