// The keyboard alone in the world, against the test server's play script: each way into the game
// menu, its sub-menus, the exit question and the world map is left with Escape, and a walk after
// it reaches the server every time.
#include "support/WayToTheMap.h"
#include "support/FreshProcess.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/PlayScript.h"
#include "ui/MapScr.h"
#include "ui/Menu.h"

namespace {

// The world alone: the game screen with no dialog, menu, panel or popup over it.
bool nothingOpen() {
    return isCurrentScreen<GameScr>() && !GameCanvas::currentDialog &&
           !(GameCanvas::menu && GameCanvas::menu->isShowing) && GameScr::instance &&
           !GameScr::instance->isPopupShown && !GameScr::isAnyPanelOpen();
}

struct Run {
    std::string name;
    bool clickMiniMap;              // first a click on the minimap
    std::vector<std::string> keys;  // then these keys, each let go in the next step
};

}  // namespace

FIRST_START_TEST(KeyboardOnly, EveryEscapeLeavesTheWorldAndAWalkReachesTheServer) {
    PlayScript play;
    WayIn w;
    int s = wayToTheMap(w, play, "game screen on the test map",
                        [] { return GameScr::findCharById(PlayScript::kLanId) != nullptr; });
    const std::vector<Run> runs = {
        {"F1, Escape", false, {"F1", "Escape"}},
        {"F1, Return, Escape twice", false, {"F1", "Return", "Escape", "Escape"}},
        {"F1, Left, Return, Escape", false, {"F1", "Left", "Return", "Escape"}},
        {"the minimap, Escape", true, {"Escape"}},
    };
    // Each key waits for the menu it opens to rise.
    constexpr int kKeyGap = 25, kWalkSteps = 15;
    bool right = true;
    std::vector<std::string> reached;
    for (const Run& run : runs) {
        s += 2;
        if (run.clickMiniMap) {
            // The minimap lies at the top right of the HUD.
            w.click(s, w.logicalW() - 30, 35);
            w.gate(s + 3, run.name + ": the world map shown", [] { return isCurrentScreen<MapScr>(); });
            s += 4;
        }
        for (const std::string& k : run.keys) {
            w.key(s, k);
            w.keyUp(s + 1, k);
            s += kKeyGap;
        }
        auto movesBefore = std::make_shared<size_t>(0);
        w.gate(s, run.name + ": nothing left open", [&play, movesBefore] {
            play.releaseAnswers();
            *movesBefore = play.moves().size();
            return nothingOpen();
        });
        const std::string walkKey = right ? "d" : "a";
        right = !right;
        w.key(s + 1, walkKey);
        w.keyUp(s + 1 + kWalkSteps, walkKey);
        s += 2 + kWalkSteps;
        w.gate(s, run.name + ": the walk reached the server", [&w, &play, &reached, movesBefore, name = run.name] {
            play.releaseAnswers();
            if (play.moves().size() <= *movesBefore || !w.serverCaughtUp()) return false;
            reached.push_back(name);
            return true;
        });
    }
    ASSERT_TRUE(w.run(s + 1));
    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    std::vector<std::string> names;
    for (const Run& run : runs) names.push_back(run.name);
    EXPECT_EQ(reached, names);
}
