// The automation end to end: tests/automation/automation.replay played by the headless client
// against the test server's automation scene. The replay logs in, chooses the character, types
// "ts" into the public chat, later "e" to end the task and "gm" with the far map's id. From the
// choice on, a step runs only when the server has handled all the client sent and the client has
// received every answer (the host also waits for the automation threads to park between steps),
// so two runs give the same requests and the same last frame.
#include "support/WayToTheMap.h"
#include "support/FreshProcess.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "automation/Code.h"
#include "automation/TanSat.h"
#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "framework/Res.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "platform/Files.h"
#include "support/ImageCompare.h"
#include "support/PlayScript.h"
#include "ui/SelectCharScr.h"
#include "world/TileMap.h"

namespace {

// The requests that matter here, in order: attacks, item uses, pick-ups and map changes.
std::vector<std::vector<int>> automationRequests(const TestServer& server) {
    std::vector<std::vector<int>> out;
    for (const auto& f : server.frames())
        if (f.command == Cmd::ATTACK_MOB || f.command == Cmd::ITEM_USE || f.command == Cmd::ITEM_PICK ||
            f.command == Cmd::MAP_CHANGE) {
            std::vector<int> r{f.command};
            for (const sbyte b : f.payload) r.push_back(b);
            out.push_back(r);
        }
    return out;
}

// One run; with a `record` path, every request the server received is written there, and the
// last frame beside it (`record`.png).
void automationRun(const std::string& record) {
    PlayScript play;  // outlives the server, whose thread runs its answers
    WayIn w;
    w.script.characters[1] = {0, PlayScript::kAutoName, "Forest camp", 7, -1, 27, -1, -1};
    // The character's settings records: HP potions below half the HP.
    const std::string own = "-" + std::to_string(PlayScript::kOwnId);
    RMS::saveBool(own + "-isAHP", true);
    RMS::saveInt(own + "-aHpValue", 50);
    RMS::saveString("random", "123456789012");  // the install's random id, part of the login
    Res::seedRandom(20261231);  // the weather and the effects draw from it
    play.resDir = TEST_RES_DIR;
    play.install(w.script, w.server);
    const GatedReplay replay = loadGatedReplay(std::string(TEST_GOLDEN_DIR) + "/../automation/automation.replay");
    w.events = replay.events;
    gateTheWayIn(w, replay);
    w.gate(replay.at("characters"), "character list",
           [&play] {
               play.holdAnswers(true);
               return isCurrentScreen<SelectCharScr>() && !GameCanvas::currentDialog;
           });
    const int entered = replay.at("map entered"), last = replay.at("on the far map");
    // Every step from the choice on: the server has handled all the client sent, and the client
    // has every answer released.
    auto settled = [&w, &play] {
        if (!w.serverCaughtUp()) return false;
        play.releaseAnswers();
        return w.server.waitUntilReceived(1000);
    };
    for (int k = replay.at("characters") + 1; k <= last; ++k) w.gate(k, "settled", settled);
    w.gate(entered, "on the test map", [] {
        const auto mob = Mob::findMobById(PlayScript::kMobId);
        return isCurrentScreen<GameScr>() && !GameCanvas::isLoading && TileMap::mapID == PlayScript::kAutoMapId && mob &&
               mob->isReady();
    });
    w.gate(replay.at("task started"), "the kill-all task running", [] { return Code::currentTask == Code::tanSat(); });
    w.gate(replay.at("potion drunk and drop picked up"), "healed and the drop picked up", [&play] {
        return !play.itemUses().empty() && !play.pickUps().empty() &&
               Char::myChar()->hp >= PlayScript::kAutoHealedHp;
    });
    w.gate(replay.at("task ended"), "no task", [] { return Code::currentTask == nullptr; });
    w.gate(last, "on the far map", [] {
        return isCurrentScreen<GameScr>() && !GameCanvas::isLoading && TileMap::mapID == PlayScript::kAutoFarMapId;
    });
    const auto shot = w.run(last + 1);
    ASSERT_TRUE(shot);
    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    EXPECT_EQ(TileMap::mapID, PlayScript::kAutoFarMapId);
    Code::stopThreads();

    // 60 naming the monster, 11 with the potion's bag index once the HP is low, -14 naming the
    // drop, then the travel's map change.
    const std::vector<std::vector<int>> expected = {
        {Cmd::ATTACK_MOB, PlayScript::kMobId},
        {Cmd::ITEM_USE, PlayScript::kHpPotionSlot},
        {Cmd::ITEM_PICK, 0, PlayScript::kAutoDropId},
        {Cmd::MAP_CHANGE},
    };
    EXPECT_EQ(automationRequests(w.server), expected);

    std::ostringstream out;
    for (const auto& f : w.server.frames()) {
        out << "request " << int(f.command);
        for (const sbyte b : f.payload) out << ' ' << int(b);
        out << '\n';
    }
    if (record.empty()) return;
    ASSERT_TRUE(platform::writeFileText(record, out.str()));
    ASSERT_TRUE(savePng(record + ".png", *shot));
}

FIRST_START_TEST(AutomationEndToEnd, TheKillAllTaskFightsDrinksPicksUpAndTravels) { automationRun(""); }

// Two runs, each in a fresh process, give the same requests and the same last frame.
TEST(AutomationEndToEnd, TwoRunsGiveTheSameRequestsAndLastFrame) {
    inTwoFreshProcesses("AUTOMATION_END_TO_END_RECORDS", automationRun,
                        [](const std::string& first, const std::string& second) {
                            const auto a = platform::readFileText(first), b = platform::readFileText(second);
                            ASSERT_TRUE(a && b);
                            EXPECT_EQ(*a, *b);
                            const auto frameA = loadPng(first + ".png"), frameB = loadPng(second + ".png");
                            ASSERT_TRUE(frameA && frameB);
                            EXPECT_TRUE(imagesMatch(*frameB, *frameA, "automation_last_frame", 0));
                        });
}

}  // namespace
