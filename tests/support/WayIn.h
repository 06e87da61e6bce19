#pragma once
// The client as a player starts it, headless on the manual clock, against the login script of a
// loopback test server: replayed clicks and keys by step, and gates that hold a step until the
// network has delivered what the next input needs.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>


#include "framework/Config.h"
#include "framework/Main.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/Credentials.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "support/HeadlessRunner.h"
#include "support/LoginScript.h"
#include "support/TestServer.h"

class WayIn {
public:
    // The window is 1024 x 600 at zoom 2: a logical screen of 514 x 302 (a margin of two).
    static constexpr int kZoom = 2, kW = 514, kH = 302;
    // ---- another window: the client takes zoom 1 below 480000 pixels, with the window's size as
    // its logical screen. The logical helpers below (click, rowY) follow it.
    int windowW = 1024, windowH = 600, zoom = kZoom;
    void useWindow(int width, int height) {
        windowW = width;
        windowH = height;
        zoom = width * height < 480000 ? 1 : kZoom;
    }
    int logicalW() const { return zoom == 1 ? windowW : windowW / zoom + 2; }
    int logicalH() const { return zoom == 1 ? windowH : windowH / zoom + 2; }
    // The row of the language and server screens in this window.
    int rowY(int row) const { return logicalH() / 2 - 87 + 45 + 35 * row + 17; }
    // The frame painted after fixed step `step`, kept under `name` in shots.
    void shoot(int step, std::string name) { shotsAt_[step].push_back(std::move(name)); }
    std::map<std::string, std::shared_ptr<platform::Texture>> shots;

    // Any free loopback port: the system's ephemeral ones usually lie above 32767.
    TestServer server;
    LoginScript script;
    std::vector<platform::ReplayEvent> events;
    std::vector<std::string> failedGates;

    // port 0: any free loopback port; a later start of the same data folder, which remembers the
    // server list, gives the port of the first.
    explicit WayIn(int port = 0) : server({0x5A, 0x13, 0x7E, 0x01, 0x42}, port) {
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setCredentials(platform::makeMemoryCredentialStore());
        script.accounts = {{"player1", "secret1"}};
        script.characters = {{1, "Kaito", "East village", 12, -1, 23, -1, -1},
                             {0, "Hana", "Forest camp", 7, -1, 27, -1, -1}};
        // One Vietnamese and one English server, both this test server.
        const std::string at = ":127.0.0.1:" + std::to_string(server.port()) + ":0:";
        Config::set("serverListUrl", "");
        Config::set("fallbackServers", "May chu 1" + at + "0,Server 1" + at + "1");
    }
    ~WayIn() { platform::setCredentials(nullptr); }

    // A click at a logical point: pressed at `step`, released at the next.
    void click(int step, int x, int y) {
        add(step, platform::ReplayEvent::Press, x, y);
        add(step + 1, platform::ReplayEvent::Release, x, y);
    }
    void key(int step, const std::string& name) {
        platform::ReplayEvent e;
        e.step = step;
        e.kind = platform::ReplayEvent::Key;
        e.key = platform::keyCodeFromName(name);
        events.push_back(e);
    }
    // A key let go at `step`; one held from key() to keyUp() is held for the steps between.
    void keyUp(int step, const std::string& name) {
        platform::ReplayEvent e;
        e.step = step;
        e.kind = platform::ReplayEvent::KeyUp;
        e.key = platform::keyCodeFromName(name);
        events.push_back(e);
    }
    // Typed text (a text event with no key press), as an input method or a paste sends it.
    void text(int step, const std::string& utf8) {
        platform::ReplayEvent e;
        e.step = step;
        e.kind = platform::ReplayEvent::Text;
        e.text = utf8;
        events.push_back(e);
    }
    // One key a step from `step` on; returns the step after the last.
    int type(int step, const std::string& text) {
        for (char c : text) key(step++, std::string(1, c));
        return step;
    }
    // Before fixed step `step` runs, the received messages are handed over until `ready` holds
    // (at most 10 s).
    void gate(int step, std::string what, std::function<bool()> ready) {
        gates_[step].push_back({std::move(what), std::move(ready)});
    }

    // Every message the client queued is written, has reached the server and has been handled
    // there (the server counts a frame's bytes as the client's traffic count does: payload + 5).
    bool serverCaughtUp() const {
        const auto session = Session_ME::instance();
        if (session->queuedMessages() != 0) return false;
        const auto frames = server.frames();
        int64_t bytes = 0;
        for (const auto& f : frames) bytes += static_cast<int64_t>(f.payload.size()) + 5;
        return bytes == session->sentBytes() && server.handledFrames() == frames.size();
    }

    // Runs the client for `frames` frames; the last frame's pixels.
    std::shared_ptr<platform::Texture> run(int frames) {
        script.install(server);
        App app(*this);
        HeadlessRun r;
        r.frames = frames;
        r.replay = events;
        r.width = windowW;
        r.height = windowH;
        return runHeadless(app, r);
    }

    // Logical points of the screens' rows (language and server screens, both 170 x 175 boxes).
    static int languageRowY(int row) { return kH / 2 - 87 + 45 + 35 * row + 17; }
    static int serverRowY(int row) { return kH / 2 - 87 + 45 + 35 * row + 17; }

private:
    struct Gate {
        std::string what;
        std::function<bool()> ready;
    };

    class App : public platform::Application {
    public:
        explicit App(WayIn& w) : w_(w) {}
        void onStart(platform::Host& host) override {
            host_ = &host;
            main_.onStart(host);
        }
        void onFixedStep() override {
            if (auto it = w_.gates_.find(step_); it != w_.gates_.end())
                for (const Gate& g : it->second) waitFor(g);
            ++step_;
            main_.onFixedStep();
        }
        void onGuiEvent(const platform::GuiEvent& e) override { main_.onGuiEvent(e); }
        void onFrame() override {
            if (auto it = w_.shotsAt_.find(step_ - 1); it != w_.shotsAt_.end() && host_)
                for (const std::string& name : it->second) w_.shots[name] = host_->renderer().readPixels();
        }
        void onQuit() override { main_.onQuit(); }

    private:
        // The session's threads pace themselves by the manual clock: it runs on while the gate
        // waits and is set back afterwards, so the frames see the same times on every run. What
        // arrives is handled at the gate's own time, however long the wait took.
        void waitFor(const Gate& g) {
            auto* manual = dynamic_cast<platform::ManualClock*>(&platform::clock());
            const int64_t t0 = platform::nowMs();
            bool ready = false;
            for (int i = 0; i < 5000 && !ready; ++i) {
                if (manual) manual->set(t0);
                Session_ME::update();
                ready = g.ready();
                if (ready) break;
                if (manual) manual->set(t0 + 5 * (i + 1));
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (manual) manual->set(t0);
            if (!ready) w_.failedGates.push_back(g.what + " (before step " + std::to_string(step_) + ")");
        }
        WayIn& w_;
        platform::Host* host_ = nullptr;
        Main main_;
        int step_ = 0;
    };

    void add(int step, platform::ReplayEvent::Kind kind, int x, int y) {
        platform::ReplayEvent e;
        e.step = step;
        e.kind = kind;
        e.x = x * zoom;
        e.y = y * zoom;
        events.push_back(e);
    }

    std::map<int, std::vector<Gate>> gates_;
    std::map<int, std::vector<std::string>> shotsAt_;
};
