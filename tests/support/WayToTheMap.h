#pragma once
// The way from a first start to the map, on the WayIn harness against the play script: either
// typed by the test itself (wayToTheMap) or read from a replay file whose "# gate STEP NAME"
// lines name its stages (loadGatedReplay, gateTheWayIn).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Session_ME.h"
#include "platform/Host.h"
#include "support/PlayScript.h"
#include "support/WayIn.h"
#include "ui/LoginScr.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"

template <typename S>
bool isCurrentScreen() {
    return dynamic_cast<S*>(GameCanvas::currentScreen.get()) != nullptr;
}

// A replay in the host's input format with its named stages.
struct GatedReplay {
    std::vector<platform::ReplayEvent> events;
    std::map<std::string, int> gates;  // stage name -> the step it holds

    // The step of a stage; a stage the file lacks fails the test and gives 0.
    int at(const std::string& name) const {
        const auto it = gates.find(name);
        EXPECT_NE(it, gates.end()) << "no gate " << name << " in the replay";
        return it == gates.end() ? 0 : it->second;
    }
};

inline GatedReplay loadGatedReplay(const std::string& path) {
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    GatedReplay r;
    std::string error;
    EXPECT_TRUE(platform::parseReplay(text, &r.events, &error)) << path << ": " << error;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string mark = "# gate ";
        if (line.rfind(mark, 0) != 0) continue;
        std::istringstream fields(line.substr(mark.size()));
        int step = 0;
        std::string name;
        fields >> step;
        std::getline(fields >> std::ws, name);
        r.gates[name] = step;
    }
    return r;
}

// The replay's way in up to the login form: its stages "language", "connected" and "login form".
inline void gateTheWayIn(WayIn& w, const GatedReplay& replay) {
    w.gate(replay.at("language"), "language screen", [] { return GameCanvas::currentScreen != nullptr; });
    w.gate(replay.at("connected"), "server screen, connected",
           [] { return isCurrentScreen<SelectServerScr>() && Session_ME::instance()->keyReady(); });
    w.gate(replay.at("login form"), "login screen", [] { return isCurrentScreen<LoginScr>(); });
}

// Typed by the test: Vietnamese, Change Username, "player1" / "secret1", Play, the second
// character of the list. The play script (its resources the test tree's) holds its answers from
// the choice on; the gate of the returned step releases them and holds until the game screen is
// up, loaded, and `inMap` holds (named `what` when it does not). The logical helpers follow the
// window of w, so set it first.
inline int wayToTheMap(WayIn& w, PlayScript& play, std::string what, std::function<bool()> inMap) {
    play.resDir = TEST_RES_DIR;
    play.install(w.script, w.server);
    w.gate(10, "language screen", [] { return GameCanvas::currentScreen != nullptr; });
    w.click(12, w.logicalW() / 2, w.rowY(0));
    w.gate(16, "server screen, connected",
           [] { return isCurrentScreen<SelectServerScr>() && Session_ME::instance()->keyReady(); });
    w.click(16, w.logicalW() / 2, w.rowY(1));  // Change Username
    w.gate(19, "login screen", [] { return isCurrentScreen<LoginScr>(); });
    int s = w.type(20, "player1");
    w.key(s + 1, "Down");
    s = w.type(s + 3, "secret1");
    w.keyUp(s, "1");  // let go, or the game screen would take the typed 1 as the chat key
    w.key(s + 1, "Return");
    w.click(s + 4, w.logicalW() / 2, w.rowY(0));  // Play
    w.gate(s + 8, "character list",
           [] { return isCurrentScreen<SelectCharScr>() && !GameCanvas::currentDialog; });
    w.key(s + 9, "Right");
    w.key(s + 11, "Return");
    play.holdAnswers(true);
    w.gate(s + 13, std::move(what), [&play, inMap = std::move(inMap)] {
        play.releaseAnswers();
        return isCurrentScreen<GameScr>() && !GameCanvas::isLoading && inMap();
    });
    return s + 13;
}
