/*
 * Runs an Application frame by frame, with a window or in memory. Host::run claims the single
 * running-host slot, starts SDL and the renderer, then loops until quit or the frame count is
 * reached. In each frame SDL and replay events become RawInput, gather folds them into the shared
 * InputState, and runFrame delivers events, fixed steps and one repaint in that order. Headless
 * runs without realtime use a manual clock and let the world threads run only between frames;
 * other runs are paced by nowMs. Teardown undoes the start on every path out, and setters called
 * before run are remembered in the options.
 */
#include "platform/Host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/QuietStderr.h"
#include "platform/SdlInternal.h"
#include "platform/SdlRenderer.h"
#include "platform/Threads.h"

namespace platform {

namespace {

constexpr double kRepaintIntervalMs = 1000.0 / 60.0;
constexpr int kMaxWindowSide = 8192;
// Claimed by compare-exchange in run and cleared last in its teardown, so two hosts never run at
// once in one process.
std::atomic<Host*> g_current{nullptr};

// One input event of a frame, from SDL or from the replay.
struct RawInput {
    enum Kind { KeyDown, KeyUp, Text, Press, Move, Release } kind = KeyDown;
    KeyCode key = KeyCode::Unknown;
    bool repeat = false;
    std::string text;
    int x = 0, y = 0;
};

// A replay event carries no repeat flag, so repeat stays false and every replayed key press counts
// towards anyKeyDownThisFrame.
RawInput fromReplay(const ReplayEvent& e) {
    RawInput in;
    switch (e.kind) {
        case ReplayEvent::Key: in.kind = RawInput::KeyDown; break;
        case ReplayEvent::KeyUp: in.kind = RawInput::KeyUp; break;
        case ReplayEvent::Text: in.kind = RawInput::Text; break;
        case ReplayEvent::Press: in.kind = RawInput::Press; break;
        case ReplayEvent::Move: in.kind = RawInput::Move; break;
        case ReplayEvent::Release: in.kind = RawInput::Release; break;
    }
    in.key = e.key;
    in.text = e.text;
    in.x = e.x;
    in.y = e.y;
    return in;
}

// Press, Move and Release all become a plain Mouse event. Position and button state are not
// copied: the application reads them from InputState, which gather has already filled.
GuiEvent toGuiEvent(const RawInput& in) {
    GuiEvent e;
    switch (in.kind) {
        case RawInput::KeyDown: e.type = GuiEventType::KeyDown; break;
        case RawInput::KeyUp: e.type = GuiEventType::KeyUp; break;
        case RawInput::Text: e.type = GuiEventType::Text; break;
        default: e.type = GuiEventType::Mouse; break;
    }
    e.key = in.key;
    e.repeat = in.repeat;
    e.text = in.text;
    return e;
}

// The time of the first frame to the microsecond (the line's own time has milliseconds): what
// the start-up benchmark reads.
void logFirstFrame() {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    logInfo("first frame at " + std::to_string(us) + " us since the epoch");
}

// Waits for the world threads to park; one that stays busy for long holds the run up no further.
void awaitParked() {
    constexpr int64_t kBoundMs = 5000;
    if (!awaitWorldThreadsParked(kBoundMs)) logWarning("a world thread stayed busy between two frames");
}
}  // namespace

// Whole steps are taken out of the accumulator and the remainder waits for a later frame. From 0,
// 50 ms at scale 1 gives 2 steps and leaves 10. At scale 0.5, 20 ms adds 10, so a step falls due
// every second call.
int dueFixedSteps(double elapsedMs, double timeScale, double* accumulatorMs, int maxSteps) {
    double acc = accumulatorMs ? *accumulatorMs : 0.0;
    // One bad value must not poison the later frames, since the accumulator is carried from call
    // to call.
    if (!std::isfinite(acc) || acc < 0) acc = 0;
    if (std::isfinite(elapsedMs) && elapsedMs > 0 && std::isfinite(timeScale) && timeScale > 0)
        acc += elapsedMs * timeScale;
    double due = std::floor(acc / Host::kFixedStepMs);
    int steps;
    // Compared as a double, before the cast, so a huge backlog cannot overflow int. With a cap of
    // 10, 1005 ms is 50 steps due: 10 are run, 5 ms stay and the other 40 steps are lost.
    if (due > maxSteps) {
        steps = std::max(0, maxSteps);
        acc = std::fmod(acc, double(Host::kFixedStepMs));  // the backlog is dropped
    } else {
        steps = int(due);
        acc -= steps * double(Host::kFixedStepMs);
    }
    if (accumulatorMs) *accumulatorMs = acc;
    return steps;
}

struct Host::Impl {
    HostOptions opt;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    InputState input;
    // Atomic because other threads may set it; the loop reads it once a frame.
    std::atomic<double> timeScale{1.0};
    std::atomic<bool> quit{false};
    // Remembered here so that a setting made before the window exists is applied by start.
    bool textInput = true;
    bool sdlStarted = false;
    bool audioOpened = false;
    std::unique_ptr<ManualClock> manualClock;
    // Not released by stop, so the pixels can still be fetched after run returns.
    std::shared_ptr<Texture> lastFrame;
    // Held state that carries over from frame to frame, unlike the went-down and went-up flags.
    bool leftShift = false, rightShift = false, mouseDown = false;
    size_t nextReplay = 0;
    double accumulator = 0;

    // 0 when started, else the exit code (2: no display for a window).
    int start();
    int noDisplay(const std::string& why);
    void stop();
    void pollSdl(std::vector<RawInput>* out);
    void takeReplay(int frame, std::vector<RawInput>* out);
    void gather(const std::vector<RawInput>& events);
    // Captures the frame when it is the last one: `last` by the frame count, or quit was asked.
    void runFrame(Application& app, const std::vector<RawInput>& events, int steps, bool capture, bool last);
};

// Logs the reason and returns 2, so that start can return the result directly. An empty
// environment variable is reported as unset.
int Host::Impl::noDisplay(const std::string& why) {
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v ? "'" + std::string(v) + "'" : std::string("unset");
    };
    logError("no display: " + why + " (DISPLAY " + env("DISPLAY") + ", WAYLAND_DISPLAY " + env("WAYLAND_DISPLAY") +
             "); run with --headless, or start a display server first");
    return 2;
}

// May fail halfway and leaves what it has opened as it is: the caller's teardown runs stop, which
// checks each part.
int Host::Impl::start() {
    if (opt.headless) {
        // Must come before SDL_Init, which picks the driver. The override priority beats a driver
        // named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    int started;
    {
        // Lives only to the end of this block, so it is gone before any error below is logged.
        std::optional<QuietStderr> quiet;
        if (!opt.headless) quiet.emplace();
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0) {
        if (!opt.headless) return noDisplay(std::string("cannot start the display (") + SDL_GetError() + ")");
        logError(std::string("cannot start the display: ") + SDL_GetError());
        return 1;
    }
    sdlStarted = true;
    // Without a reachable display SDL falls back to a driver that shows nothing.
    if (!opt.headless) {
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string name = driver ? driver : "";
        if (name.empty() || name == "offscreen" || name == "dummy")
            return noDisplay("the video driver is '" + name + "', which shows no window");
    }
    // The options come from the caller unchecked; a zero or negative side becomes 1.
    int w = std::clamp(opt.width, 1, kMaxWindowSide), h = std::clamp(opt.height, 1, kMaxWindowSide);
    if (opt.headless) {
        // Headless runs stay silent, so nothing in them depends on a sound device's timing.
        renderer = SdlRenderer::forMemory(w, h);
    } else {
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (opt.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window) {
            logError(std::string("cannot open a window: ") + SDL_GetError());
            return 1;
        }
        renderer = SdlRenderer::forWindow(window);
        audioOpened = openAudio();
        if (!audioOpened) logInfo("no audio device: sound is off");
        if (textInput) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    if (!renderer) {
        logError(std::string("cannot create a renderer: ") + SDL_GetError());
        return 1;
    }
    return 0;
}

// The renderer goes before the window it draws to, and both before SDL_Quit. The flags and null
// checks let this run after a partial start, or twice.
void Host::Impl::stop() {
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (audioOpened) closeAudio();
    audioOpened = false;
    if (sdlStarted) SDL_Quit();
    sdlStarted = false;
}

// Empties the SDL queue. In the switch, continue drops an event or marks it as fully handled,
// while break passes it on to the push at the bottom.
void Host::Impl::pollSdl(std::vector<RawInput>* out) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        RawInput in;
        switch (ev.type) {
            case SDL_QUIT:
                quit = true;
                continue;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
                // Without this, a shift release that is not reported after the focus moves away
                // would leave shiftHeld set.
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) leftShift = rightShift = false;
                continue;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                in.key = sdl::keyFromSdl(ev.key.keysym.sym);
                // Only keys without a KeyCode are dropped here; the characters they type still
                // arrive as SDL_TEXTINPUT.
                if (in.key == KeyCode::Unknown) continue;
                in.kind = ev.type == SDL_KEYDOWN ? RawInput::KeyDown : RawInput::KeyUp;
                in.repeat = ev.key.repeat != 0;
                break;
            case SDL_TEXTINPUT:
                in.kind = RawInput::Text;
                in.text = ev.text.text;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button != SDL_BUTTON_LEFT) continue;
                in.kind = ev.type == SDL_MOUSEBUTTONDOWN ? RawInput::Press : RawInput::Release;
                in.x = ev.button.x;
                in.y = ev.button.y;
                break;
            case SDL_MOUSEMOTION:
                in.kind = RawInput::Move;
                in.x = ev.motion.x;
                in.y = ev.motion.y;
                break;
            default:
                continue;
        }
        out->push_back(std::move(in));
    }
}

// Relies on the replay being sorted by step, and matches step against the frame number, not the
// count of fixed steps. With steps 0, 0, 3, frame 0 takes two events, frames 1 and 2 none, and
// frame 3 the last. Negative steps are skipped in frame 0.
void Host::Impl::takeReplay(int frame, std::vector<RawInput>* out) {
    const std::vector<ReplayEvent>& r = opt.replay;
    while (nextReplay < r.size() && r[nextReplay].step < frame) ++nextReplay;  // past ones (unsorted input)
    while (nextReplay < r.size() && r[nextReplay].step == frame) out->push_back(fromReplay(r[nextReplay++]));
}

// The per-frame flags start afresh and the held state is updated in event order. A press and a
// release within one frame set both mouseWentDown and mouseWentUp and leave mouseHeld false, so a
// quick click is not lost.
void Host::Impl::gather(const std::vector<RawInput>& events) {
    input.mouseWentDown = input.mouseWentUp = input.anyKeyDownThisFrame = false;
    for (const RawInput& in : events) {
        switch (in.kind) {
            case RawInput::Press: input.mouseWentDown = true; mouseDown = true; break;
            case RawInput::Release: input.mouseWentUp = true; mouseDown = false; break;
            case RawInput::KeyDown:
                if (!in.repeat) input.anyKeyDownThisFrame = true;
                if (in.key == KeyCode::LeftShift) leftShift = true;
                if (in.key == KeyCode::RightShift) rightShift = true;
                break;
            case RawInput::KeyUp:
                if (in.key == KeyCode::LeftShift) leftShift = false;
                if (in.key == KeyCode::RightShift) rightShift = false;
                break;
            default: break;
        }
        // Only mouse events carry a position. Taking it from a key or text event would throw the
        // pointer to 0, 0.
        if (in.kind == RawInput::Press || in.kind == RawInput::Release || in.kind == RawInput::Move) {
            input.mouseX = in.x;
            input.mouseY = in.y;
        }
    }
    input.mouseHeld = mouseDown;
    input.shiftHeld = leftShift || rightShift;
}

void Host::Impl::runFrame(Application& app, const std::vector<RawInput>& events, int steps, bool capture,
                          bool last) {
    // Comes before any event is delivered, so even the first event sees the input state of the
    // whole frame.
    gather(events);
    for (const RawInput& in : events) app.onGuiEvent(toGuiEvent(in));
    for (int i = 0; i < steps; ++i) app.onFixedStep();
    renderer->prepareFrame();
    app.onGuiEvent(GuiEvent{});  // Repaint
    renderer->clearClip();
    // Reads quit after the events, steps and repaint, so a quit asked during any of them captures
    // this same frame. The pixels are taken before endFrame.
    if (capture && (last || quit)) lastFrame = renderer->readPixels();
    renderer->endFrame();
    app.onFrame();
    drainTextureReleases();
}

Host::Host(HostOptions options) : impl_(std::make_unique<Impl>()) { impl_->opt = std::move(options); }

Host::~Host() = default;

int Host::run(Application& app) {
    Impl& m = *impl_;
    Host* expected = nullptr;
    // On failure this returns before Teardown exists, so the host that is running keeps its slot
    // and its clock.
    if (!g_current.compare_exchange_strong(expected, this)) {
        logError("a host is already running");
        return 1;
    }
    markMainThread();
    // Clears what an earlier run left behind, including a quit asked before this call. The time
    // scale is kept.
    m.quit = false;
    m.nextReplay = 0;
    m.accumulator = 0;
    m.input = InputState{};
    m.leftShift = m.rightShift = m.mouseDown = false;
    m.lastFrame.reset();
    // Stable, so events of the same step keep their order: a press listed before its release stays
    // before it.
    std::stable_sort(m.opt.replay.begin(), m.opt.replay.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.step < b.step; });

    // Undoes the start whatever way the loop ends.
    struct Teardown {
        Impl& m;
        // Also runs when the application throws. SDL is shut down first, and the slot is freed
        // last, so no other host can start in the middle of it.
        ~Teardown() {
            m.stop();
            if (m.manualClock) setClock(nullptr);
            m.manualClock.reset();
            g_current = nullptr;
        }
    } teardown{m};

    if (const int code = m.start()) return code;
    const bool manual = m.opt.headless && !m.opt.realtime;
    if (manual) {
        m.manualClock = std::make_unique<ManualClock>();
        // Installed before onStart and the first nowMs below, so the application sees manual time
        // from the beginning.
        setClock(m.manualClock.get());
    }
    const bool capture = m.opt.keepLastFrame || !m.opt.screenshotPath.empty();
    const double frameMs = m.opt.headless ? double(kFixedStepMs) : kRepaintIntervalMs;

    app.onStart(*this);
    double lastMs = double(nowMs());
    double nextFrameMs = lastMs;
    int frame = 0;
    // A frame count of 0 runs no frame, yet onStart and onQuit are still called. A negative count
    // runs until quit.
    while (!m.quit && (m.opt.frames < 0 || frame < m.opt.frames)) {
        std::vector<RawInput> events;
        if (!m.opt.headless) m.pollSdl(&events);
        m.takeReplay(frame, &events);
        int steps;
        if (manual) {
            // Each frame counts as exactly 20 ms, however long it took. At scale 2.5 that is 50
            // ms: 2 steps with 10 left over, then 3 steps with none.
            steps = dueFixedSteps(kFixedStepMs, m.timeScale.load(), &m.accumulator);
        } else {
            double now = double(nowMs());
            // A headless run paced by the wall clock takes one step in its first frame too.
            double elapsed = frame == 0 && m.opt.headless ? double(kFixedStepMs) : now - lastMs;
            steps = dueFixedSteps(elapsed, m.timeScale.load(), &m.accumulator);
            lastMs = now;
        }
        bool last = m.opt.frames >= 0 && frame == m.opt.frames - 1;
        if (manual) {
            // The world threads run only between frames, each until it parks in a wait: the
            // frame holds the world lock throughout, and the clock moves once they are parked.
            awaitParked();
            WorldGuard world;
            m.runFrame(app, events, steps, capture, last);
        } else {
            m.runFrame(app, events, steps, capture, last);
        }
        if (frame == 0) logFirstFrame();
        ++frame;
        if (manual) {
            // Releasing the world lock let the threads run again, so they must park once more
            // before the time changes.
            awaitParked();
            m.manualClock->advance(kFixedStepMs);
        } else {
            // The schedule advances by a fixed interval rather than from now, so a slightly late
            // frame is made up by a shorter sleep. Only a lag of more than one interval resets it.
            nextFrameMs += frameMs;
            double now = double(nowMs());
            if (nextFrameMs < now - frameMs) nextFrameMs = now;  // fell behind: do not rush to catch up
            if (nextFrameMs > now)
                std::this_thread::sleep_for(std::chrono::microseconds(int64_t((nextFrameMs - now) * 1000)));
        }
    }
    // Called before the teardown, so the renderer and the window still exist.
    app.onQuit();

    int code = 0;
    if (!m.opt.screenshotPath.empty()) {
        std::optional<std::vector<uint8_t>> png;
        if (m.lastFrame) png = m.lastFrame->encodePng();
        // Preset for a missing image. When there is one, writeFileBytes gets this string for its
        // own reason.
        std::string why = m.lastFrame ? "the frame could not be encoded as PNG" : "no frame was captured";
        if (!png || !writeFileBytes(m.opt.screenshotPath, *png, &why)) {
            logError("cannot write the screenshot " + m.opt.screenshotPath + ": " + why);
            code = 1;
        }
    }
    return code;
}

std::shared_ptr<Texture> Host::lastFrame() const { return impl_->lastFrame; }

Renderer& Host::renderer() {
    if (!impl_->renderer) throw std::logic_error("the host is not running");
    return *impl_->renderer;
}

const InputState& Host::input() const { return impl_->input; }

// Outside run there is no renderer, so the size asked for in the options is returned.
int Host::screenWidth() const { return impl_->renderer ? impl_->renderer->width() : impl_->opt.width; }

int Host::screenHeight() const { return impl_->renderer ? impl_->renderer->height() : impl_->opt.height; }

// Before run this only changes the options that start reads. While running it also resizes the
// window, or the memory surface of a headless run.
void Host::setWindowSize(int w, int h, bool resizable) {
    Impl& m = *impl_;
    w = std::clamp(w, 1, kMaxWindowSide);
    h = std::clamp(h, 1, kMaxWindowSide);
    m.opt.width = w;
    m.opt.height = h;
    m.opt.resizable = resizable;
    if (m.window) {
        SDL_SetWindowResizable(m.window, resizable ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowSize(m.window, w, h);
        m.renderer->prepareFrame();
    } else if (m.renderer) {
        m.renderer->resizeMemory(w, h);
    }
}

void Host::setFullscreen(bool on) {
    impl_->opt.fullscreen = on;
    if (impl_->window) {
        SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        impl_->renderer->prepareFrame();
    }
}

void Host::setTitle(const std::string& title) {
    impl_->opt.title = title;
    if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

// Only sets the flag: the current frame is finished and the loop condition then ends the run.
void Host::requestQuit() { impl_->quit = true; }

bool Host::isHeadless() const { return impl_->opt.headless; }

// Zero, negative and non-finite values all become 0, which pauses the fixed steps while events and
// repaints go on.
void Host::setTimeScale(double s) { impl_->timeScale = std::isfinite(s) && s > 0 ? s : 0.0; }

double Host::timeScale() const { return impl_->timeScale.load(); }

void Host::setTextInput(bool on) {
    impl_->textInput = on;
    if (impl_->window) {
        if (on) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
}

Host* Host::current() { return g_current.load(); }

}  // namespace platform
