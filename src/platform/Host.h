#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Renderer.h"

namespace platform {

// Keyboard keys, independent of the backend. Printable keys use their lower-case ASCII code.
enum class KeyCode : int32_t {
    Unknown = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Quote = 39, Comma = 44, Minus = 45, Period = 46, Slash = 47,
    Num0 = 48, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Semicolon = 59, Equals = 61, At = 64,
    LeftBracket = 91, Backslash = 92, RightBracket = 93, Backquote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    F1 = 0x1001, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up = 0x1101, Down, Left, Right, Home, End, PageUp, PageDown, Insert,
    LeftShift = 0x1201, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
};
// SDL key names ("Return", "Down", "a", "F1"); Unknown when not known.
KeyCode keyCodeFromName(const std::string& name);

enum class GuiEventType { KeyDown, KeyUp, Text, Mouse, Repaint };

struct GuiEvent {
    GuiEventType type = GuiEventType::Repaint;
    KeyCode key = KeyCode::Unknown;  // KeyDown / KeyUp
    bool repeat = false;             // KeyDown: repeated by a held key
    std::string text;                // Text: typed UTF-8
};

// What the host offers the application during a GUI event. It holds for the whole frame: all the
// frame's input is gathered before its events are delivered.
struct InputState {
    bool mouseWentDown = false;  // button 0 (left) went down this frame
    bool mouseHeld = false;      // button 0 is down at the end of the frame's input
    bool mouseWentUp = false;    // button 0 went up this frame
    int mouseX = 0, mouseY = 0;  // window pixels, y from the top
    bool shiftHeld = false;
    bool anyKeyDownThisFrame = false;  // a key went down this frame (repeats do not count)
};

class Host;

// The application component: start once, fixed steps, GUI events, quit.
class Application {
public:
    virtual ~Application() = default;
    virtual void onStart(Host& host) = 0;
    virtual void onFixedStep() = 0;
    // Each frame: the frame's input events, then its fixed steps, then one Repaint.
    virtual void onGuiEvent(const GuiEvent& e) = 0;
    virtual void onFrame() {}
    virtual void onQuit() = 0;  // once, when the loop ends
};

// One replayed input event (from --input).
struct ReplayEvent {
    int step = 0;
    enum Kind { Key, KeyUp, Text, Press, Move, Release } kind = Key;
    KeyCode key = KeyCode::Unknown;
    std::string text;
    int x = 0, y = 0;
};
// Parses a replay file: one event a line, "<step> key NAME", "<step> keyup NAME",
// "<step> text UTF8" (the rest of the line), "<step> press|move|release X Y" (window pixels);
// '#' starts a comment (except inside a text); blank lines are fine. On a bad line returns false
// with *error naming the line number.
bool parseReplay(const std::string& text, std::vector<ReplayEvent>* out, std::string* error);

struct HostOptions {
    bool headless = false;
    int frames = -1;                 // frames to run, then quit (-1: until quit); headless, one
                                     // frame is one fixed step of 20 ms at time scale 1
    bool realtime = false;           // headless: pace frames at wall-clock speed
    std::string screenshotPath;      // PNG of the last frame
    bool keepLastFrame = false;      // keep the last frame for lastFrame()
    std::vector<ReplayEvent> replay; // input replayed by frame number
    int width = 1024, height = 600;  // initial window / surface size
    bool resizable = false;
    bool fullscreen = false;
    std::string title = "client";
};

class Host {
public:
    static constexpr int kFixedStepMs = 20;

    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    // Runs the loop until quit (or the frame count); returns the process exit code: 0, 2 when a
    // window was asked for and there is no display (one line says so), 1 when the start or the
    // screenshot failed otherwise.
    int run(Application& app);
    // After run with keepLastFrame: the last frame's pixels.
    std::shared_ptr<Texture> lastFrame() const;

    // Available from onStart on (renderer() throws std::logic_error outside run).
    Renderer& renderer();
    const InputState& input() const;
    int screenWidth() const;   // physical pixels
    int screenHeight() const;
    void setWindowSize(int w, int h, bool resizable = false);
    void setFullscreen(bool on);
    void setTitle(const std::string& title);
    void requestQuit();
    bool isHeadless() const;

    // Game speed: fixed steps per second = 50 x timeScale. Any thread may set it.
    void setTimeScale(double s);
    double timeScale() const;

    // Text input (typed-text events) on or off.
    void setTextInput(bool on);

    static Host* current();  // the running host, or nullptr

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};

// How many fixed steps are due after elapsedMs of real time at this time scale, given the
// leftover accumulator (in ms of game time); updates the accumulator. Caps a long stall at
// maxSteps and drops the rest of the backlog, so the loop never spirals. A negative elapsed time
// or time scale counts as 0.
int dueFixedSteps(double elapsedMs, double timeScale, double* accumulatorMs, int maxSteps = 10);

}  // namespace platform
