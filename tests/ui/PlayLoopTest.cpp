// The play loop end to end: tests/ui/play_loop.replay played by the headless client against the
// test server's login and play scripts. The replay's "# gate STEP NAME" lines hold each stage
// until the client has handled the server's answer it waits for, so loopback timing cannot
// change a frame; each gate also records what its stage must have brought.
#include "support/WayToTheMap.h"
#include "support/FreshProcess.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cstdlib>
#include <memory>
#include <optional>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Skill.h"
#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "platform/Files.h"
#include "platform/KeyValueStore.h"
#include "platform/Text.h"
#include "support/WorldEffects.h"
#include "support/ImageCompare.h"
#include "support/LogCapture.h"
#include "support/PlayScript.h"
#include "support/TempDir.h"
#include "ui/ChatPopup.h"
#include "ui/InfoItem.h"
#include "ui/InfoMe.h"
#include "ui/LoginScr.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"
#include "world/ItemMap.h"
#include "world/TileMap.h"

namespace {

// The play loop's replay, in the host's input format with its stages.
GatedReplay loadReplay() { return loadGatedReplay(std::string(TEST_GOLDEN_DIR) + "/../ui/play_loop.replay"); }

bool sentMapRequest(const TestServer& server) {
    for (const auto& f : server.frames())
        if (f.command == Cmd::GENERAL_SUB && !f.payload.empty() && f.payload[0] == -109) return true;
    return false;
}

// What each stage brought, recorded by its gate when it opened.
struct Stages {
    // (1) and (2)
    std::vector<std::string> logins, selected;
    int dataLoaded = 0;
    bool mapRequested = true;
    // (3)
    std::vector<std::array<int, 2>> moves;
    int ownX = 0;
    bool mobInReach = false;
    // (4): per hit the attacks received, the hp and whether "-d" flew over the monster
    struct Hit {
        size_t attacks = 0;
        int hp = 0;
        bool damageShown = false;
    };
    std::vector<Hit> hits;
    bool mobDead = false, dropOnGround = false;
    int64_t expGained = 0;
    // (5)
    std::vector<int> pickUps;
    int yenGained = 0;
    bool dropGone = false;
    std::string ticker;
    // (6)
    std::vector<std::string> chats;
    std::string ownBubble, lanBubble;
    std::vector<std::string> publicTail;  // the last four lines of the public tab
    // (8) the far map, its tiles from the server, and the own character on its floor
    std::vector<int> mapsRequested;
    int farMap = 0, farSet = 0, farWidth = 0, farHeight = 0;
    std::vector<uint16_t> farTiles;
    std::array<int, 2> farFeet{};
    bool farOnGround = false;
    // (9)
    std::vector<int> farPickUps;
    int farYenGained = 0;
    // (10)
    std::array<int, 2> farWalkedTo{};
    bool farMobInReach = false;
    std::vector<Hit> farHits;
    bool farMobDead = false;
    // (11)
    std::vector<int> mapChanges;
    int backMap = 0, backWidth = 0;
    bool backShown = false;
};

std::string bubbleOf(const std::shared_ptr<Char>& c) {
    if (!c || !c->chatPopup) return "";
    std::string text;
    for (const auto& line : c->chatPopup->lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

bool damageFlying() {
    const std::string shown = "-" + std::to_string(PlayScript::kDamage);
    const auto texts = WorldEffects::flyingTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const WorldEffects::FlyingText& t) { return t.text == shown; });
}

std::string tickerText() {
    if (InfoMe::current) return InfoMe::current->text;
    return InfoMe::queue.empty() ? "" : InfoMe::queue.last()->text;
}

int64_t totalExp() {
    const auto me = Char::myChar();
    return GameScr::getTotalExp(me->level - 1) + me->exp;
}

// The text the replay types into the chat bar.
const std::string kChatLine = "xin chao";

// The replay from the character list on, its steps moved so that the list's gate holds `step`:
// what a later start plays once its own way in has reached the list.
GatedReplay fromCharacterList(const GatedReplay& r, int step) {
    const int from = r.gates.at("characters");
    GatedReplay out;
    for (auto e : r.events)
        if (e.step >= from) {
            e.step += step - from;
            out.events.push_back(e);
        }
    for (const auto& [name, at] : r.gates)
        if (at >= from) out.gates[name] = at + step - from;
    return out;
}

// The monster's blows of one map, each answered before the next fire; the last one kills.
void fightGates(WayIn& w, PlayScript& play, const std::function<int(const std::string&)>& gateAt,
                const std::string& prefix, std::vector<Stages::Hit>& hits, bool& dead) {
    for (int hit = 1; hit < PlayScript::kHits; ++hit) {
        const std::string name = prefix + "hit " + std::to_string(hit);
        w.gate(gateAt(name), name, [&play, &hits, hit] {
            play.releaseAnswers();
            const auto mob = Mob::findMobById(PlayScript::kMobId);
            if (!mob || mob->hp != PlayScript::kMobHp - hit * PlayScript::kDamage) return false;
            hits.push_back({play.attacks().size(), mob->hp, damageFlying()});
            return true;
        });
    }
    w.gate(gateAt(prefix + "monster dead"), prefix + "the monster dead", [&play, &hits, &dead] {
        play.releaseAnswers();
        const auto mob = Mob::findMobById(PlayScript::kMobId);
        if (!mob || !mob->dieRequested) return false;
        hits.push_back({play.attacks().size(), 0, damageFlying()});
        dead = true;
        return true;
    });
}

// The replay with its gates on w, recording into `stages`; returns the last step. A later start
// (wayIn false) plays it from the character list on, which its own way in has reached.
// The answers of the play script are held: each gate releases them and waits until the client has
// handled them, so they are seen in the same frame on every run.
int playReplay(WayIn& w, PlayScript& play, Stages& stages, const GatedReplay& replay, bool wayIn = true) {
    w.events.insert(w.events.end(), replay.events.begin(), replay.events.end());
    const auto gateAt = [&](const std::string& name) { return replay.at(name); };

    if (wayIn) gateTheWayIn(w, replay);
    w.gate(gateAt("characters"), "character list",
           [] { return isCurrentScreen<SelectCharScr>() && !GameCanvas::currentDialog; });

    // (1), (2)
    auto expBefore = std::make_shared<int64_t>(0);
    auto yenBefore = std::make_shared<int>(0);
    w.gate(gateAt("map entered"), "game screen on the test map, the monster drawn",
           [&w, &play, &stages, expBefore, yenBefore] {
        play.releaseAnswers();
        const auto mob = Mob::findMobById(PlayScript::kMobId);
        const bool in = isCurrentScreen<GameScr>() && !GameCanvas::isLoading && TileMap::mapID == PlayScript::kMapId &&
                        mob && mob->isReady() && GameScr::findCharById(PlayScript::kLanId) &&
                        !GameScr::itemsOnGround.empty();
        if (in) {
            stages.logins = w.script.logins();
            stages.selected = w.script.selected();
            stages.dataLoaded = w.script.dataLoaded();
            stages.mapRequested = sentMapRequest(w.server);
            *expBefore = totalExp();
            *yenBefore = Char::myChar()->yen;
        }
        return in;
    });
    w.shoot(gateAt("map entered"), "map");

    // (3): standing near the monster, the last position sent is the own one.
    w.gate(gateAt("walked"), "walked to the monster", [&play, &stages] {
        play.releaseAnswers();
        const auto me = Char::myChar();
        const auto moves = play.moves();
        if (me->status != Char::STATUS_STAND || moves.empty() || moves.back()[0] != me->x) return false;
        stages.moves = moves;
        stages.ownX = me->x;
        const auto mob = Mob::findMobById(PlayScript::kMobId);
        const int reach = me->mySkill ? me->mySkill->dx : 0;
        stages.mobInReach = mob && std::abs(mob->x - me->x) <= reach && me->mobFocus == mob;
        return true;
    });

    // (4): each blow's answer handled before the next fire; the last one kills.
    for (int hit = 1; hit < PlayScript::kHits; ++hit) {
        const std::string name = "hit " + std::to_string(hit);
        w.gate(gateAt(name), name, [&play, &stages, hit] {
            play.releaseAnswers();
            const auto mob = Mob::findMobById(PlayScript::kMobId);
            if (!mob || mob->hp != PlayScript::kMobHp - hit * PlayScript::kDamage) return false;
            stages.hits.push_back({play.attacks().size(), mob->hp, damageFlying()});
            return true;
        });
    }
    w.shoot(gateAt("hit 1"), "hit");
    w.gate(gateAt("monster dead"), "the monster dead with its drop", [&play, &stages, expBefore] {
        play.releaseAnswers();
        const auto mob = Mob::findMobById(PlayScript::kMobId);
        const int64_t gained = totalExp() - *expBefore;
        if (!mob || !mob->dieRequested || gained == 0) return false;
        stages.hits.push_back({play.attacks().size(), 0, damageFlying()});
        stages.mobDead = true;
        for (const auto& it : GameScr::itemsOnGround)
            if (it && it->itemMapID == PlayScript::kDropId) stages.dropOnGround = true;
        stages.expGained = gained;
        return true;
    });

    // (5)
    w.gate(gateAt("picked up"), "the drop picked up", [&play, &stages, yenBefore] {
        play.releaseAnswers();
        const int gained = Char::myChar()->yen - *yenBefore;
        if (gained == 0) return false;
        stages.pickUps = play.pickUps();
        stages.yenGained = gained;
        stages.ticker = tickerText();
        return true;
    });
    w.shoot(gateAt("picked up") + 30, "pickup");  // the ticker line slid in

    // (6)
    w.gate(gateAt("chat answered"), "both chat lines back", [&play, &stages] {
        play.releaseAnswers();
        const auto lan = GameScr::findCharById(PlayScript::kLanId);
        if (bubbleOf(lan).empty()) return false;
        // The drop flew to the own character after the pick-up and is gone.
        stages.dropGone = true;
        for (const auto& it : GameScr::itemsOnGround)
            if (it && it->itemMapID == PlayScript::kDropId) stages.dropGone = false;
        stages.chats = play.chats();
        stages.ownBubble = bubbleOf(Char::myChar());
        stages.lanBubble = bubbleOf(lan);
        if (const auto tab = ChatManager::getInstance()->findTab(mResources::publicChatLines[0]))
            for (int i = std::max(0, tab->lines.size() - 4); i < tab->lines.size(); ++i)
                stages.publicTail.push_back(tab->lines.get(i));
        return true;
    });
    w.shoot(gateAt("chat answered"), "chat");

    // (8): through the left exit to the far map; its tiles come from the server.
    w.gate(gateAt("far map"), "the far map shown", [&play, &stages] {
        play.releaseAnswers();
        if (!isCurrentScreen<GameScr>() || GameCanvas::isLoading || TileMap::mapID != PlayScript::kFarMapId) return false;
        stages.mapsRequested = play.mapsRequested();
        stages.farMap = TileMap::mapID;
        stages.farSet = TileMap::tileSetId;
        stages.farWidth = TileMap::width;
        stages.farHeight = TileMap::height;
        stages.farTiles = TileMap::tiles;
        return true;
    });
    w.gate(gateAt("far map landed"), "the own character on the far map's floor", [&stages] {
        const auto me = Char::myChar();
        if (me->status != Char::STATUS_STAND) return false;
        stages.farFeet = {me->x, me->y};
        stages.farOnGround = TileMap::holdsFeetAt(me->x, me->y) && TileMap::tileTypeAt(me->x, me->y, TileMap::T_TOP);
        return true;
    });
    // (9)
    auto farYenBefore = std::make_shared<int>(0);
    w.gate(gateAt("far map landed") + 1, "yen before the far item", [farYenBefore] {
        *farYenBefore = Char::myChar()->yen;
        return true;
    });
    w.gate(gateAt("far picked up"), "the far item picked up", [&play, &stages, farYenBefore] {
        play.releaseAnswers();
        const int gained = Char::myChar()->yen - *farYenBefore;
        if (gained == 0) return false;
        stages.farPickUps = play.pickUps();
        stages.farYenGained = gained;
        return true;
    });
    // (10)
    w.gate(gateAt("far walked"), "walked to the far monster", [&play, &stages] {
        play.releaseAnswers();
        const auto me = Char::myChar();
        const auto moves = play.moves();
        if (me->status != Char::STATUS_STAND || moves.empty() || moves.back()[0] != me->x) return false;
        stages.farWalkedTo = {me->x, me->y};
        const auto mob = Mob::findMobById(PlayScript::kMobId);
        const int reach = me->mySkill ? me->mySkill->dx : 0;
        stages.farMobInReach = mob && std::abs(mob->x - me->x) <= reach && me->mobFocus == mob;
        return true;
    });
    fightGates(w, play, gateAt, "far ", stages.farHits, stages.farMobDead);
    // (11): through the far map's exit, back to the test map from the resources.
    w.gate(gateAt("back on the test map"), "back on the test map", [&play, &stages] {
        play.releaseAnswers();
        if (!isCurrentScreen<GameScr>() || GameCanvas::isLoading || TileMap::mapID != PlayScript::kMapId) return false;
        stages.mapChanges = play.mapChanges();
        stages.backMap = TileMap::mapID;
        stages.backWidth = TileMap::width;
        stages.backShown = true;
        return true;
    });
    return gateAt("back on the test map") + 2;
}

// What the far map's stages must have brought, on any start.
void expectFarMapPlayed(const PlayScript& play, const Stages& stages) {
    // (8) the tiles asked for once, by the far map's id, and loaded as sent
    EXPECT_EQ(stages.mapsRequested, std::vector<int>{PlayScript::kFarMapId});
    EXPECT_EQ((std::vector<int>{stages.farMap, stages.farSet, stages.farWidth, stages.farHeight}),
              (std::vector<int>{PlayScript::kFarMapId, PlayScript::kFarTileSet, PlayScript::kFarWidth,
                                PlayScript::kFarHeight}));
    const auto tiles = PlayScript::farMapTiles();
    EXPECT_EQ(stages.farTiles, std::vector<uint16_t>(tiles.begin(), tiles.end()));
    EXPECT_EQ(stages.farFeet, (std::array<int, 2>{PlayScript::kFarOwnX, PlayScript::kFarFloorY}));
    EXPECT_TRUE(stages.farOnGround);
    // (9) onto the item and picked up
    ASSERT_FALSE(stages.farPickUps.empty());
    EXPECT_EQ(stages.farPickUps.back(), PlayScript::kFarItemId);
    EXPECT_EQ(stages.farYenGained, PlayScript::kFarYen);
    // (10) walked on the floor to the monster, then kHits blows naming it
    EXPECT_EQ(stages.farWalkedTo[1], PlayScript::kFarFloorY);
    EXPECT_GT(stages.farWalkedTo[0], PlayScript::kFarItemX);
    EXPECT_TRUE(stages.farMobInReach);
    ASSERT_EQ(stages.farHits.size(), static_cast<size_t>(PlayScript::kHits));
    const size_t before = play.attacks().size() - PlayScript::kHits;
    for (size_t i = 0; i < stages.farHits.size(); ++i) {
        SCOPED_TRACE("far hit " + std::to_string(i + 1));
        EXPECT_EQ(stages.farHits[i].attacks, before + i + 1);
        EXPECT_TRUE(stages.farHits[i].damageShown);
    }
    EXPECT_TRUE(stages.farMobDead);
    // (11) out of the test map, then out of the far map, back to the packaged test map
    EXPECT_EQ(stages.mapChanges, (std::vector<int>{PlayScript::kMapId, PlayScript::kFarMapId}));
    EXPECT_TRUE(stages.backShown);
    EXPECT_EQ(stages.backWidth, 30);
}

FIRST_START_TEST(PlayLoop, TheReplayLogsInEntersTheMapFightsPicksUpAndChats) {
    PlayScript play;  // outlives the server, whose thread runs its answers
    WayIn w;
    platform::setLogThreshold(platform::LogLevel::Warning);
    LogCapture log("play-loop");
    play.resDir = TEST_RES_DIR;
    play.install(w.script, w.server);
    play.holdAnswers(true);  // each answer reaches the client in its stage's gate
    Stages stages;
    const int last = playReplay(w, play, stages, loadReplay());
    ASSERT_TRUE(w.run(last));

    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    // (1) one login, the data loaded once, the choice received
    EXPECT_EQ(stages.logins, std::vector<std::string>{"player1"});
    EXPECT_EQ(stages.dataLoaded, 1);
    EXPECT_EQ(stages.selected, std::vector<std::string>{"Hana"});
    // (2) the map from the resources, no map asked for
    EXPECT_FALSE(stages.mapRequested);
    // (3)
    ASSERT_FALSE(stages.moves.empty());
    EXPECT_EQ(stages.moves.back()[0], stages.ownX);
    EXPECT_TRUE(stages.mobInReach);
    // (4) N attacks naming the monster, each hit shown
    ASSERT_EQ(stages.hits.size(), static_cast<size_t>(PlayScript::kHits));
    for (size_t i = 0; i < stages.hits.size(); ++i) {
        SCOPED_TRACE("hit " + std::to_string(i + 1));
        EXPECT_EQ(stages.hits[i].attacks, i + 1);
        EXPECT_EQ(stages.hits[i].hp, std::max(0, PlayScript::kMobHp - static_cast<int>(i + 1) * PlayScript::kDamage));
        EXPECT_TRUE(stages.hits[i].damageShown);
    }
    // each monster, on the test map and the far map, named by every attack
    const auto attacks = play.attacks();
    EXPECT_EQ(attacks, std::vector<std::vector<int>>(2 * PlayScript::kHits, std::vector<int>{PlayScript::kMobId}));
    EXPECT_TRUE(stages.mobDead);
    EXPECT_TRUE(stages.dropOnGround);
    EXPECT_EQ(stages.expGained, PlayScript::kExp);
    // (5)
    EXPECT_EQ(stages.pickUps, std::vector<int>{PlayScript::kDropId});
    EXPECT_EQ(stages.yenGained, PlayScript::kYen);
    EXPECT_TRUE(stages.dropGone);
    EXPECT_EQ(stages.ticker, "Bạn nhận được " + std::to_string(PlayScript::kYen) + " Yên");
    // (6)
    EXPECT_EQ(stages.chats, std::vector<std::string>{kChatLine});
    EXPECT_EQ(stages.ownBubble, kChatLine);
    EXPECT_EQ(stages.lanBubble, PlayScript::kLanReply);
    EXPECT_EQ(stages.publicTail, (std::vector<std::string>{"c3@Hana", "c0" + kChatLine, "c3@" + PlayScript::kLanName,
                                                           "c0" + PlayScript::kLanReply}));
    // (8) to (11)
    expectFarMapPlayed(play, stages);
    // (7)
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    EXPECT_FALSE(log.contains("Controller.handleMessage")) << log.text();
    EXPECT_FALSE(log.contains("GameCanvas.update")) << log.text();
    EXPECT_FALSE(log.contains("the own character at")) << log.text();
    // The pictures of the stages at zoom 2.
    for (const std::string name : {"map", "hit", "pickup", "chat"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(w.shots[name]);
        EXPECT_TRUE(matchesGolden(*w.shots[name], "play_loop_" + name + "_z2"));
    }
}

// The client on a data folder of its own, against a test server whose far map the resources lack:
// the replay on a first start (an empty folder), then a second start on the same folder, which
// comes to the character list by its own way (the language is known, the server list and the
// account remembered)
// and plays the rest of the replay. Each start asks for the far map's tiles and plays it.
void playOnDataFolder(const std::string& dataDir, int port, bool firstStart) {
    platform::setDataDir(dataDir);
    platform::openDefaultStore();
    PlayScript play;
    WayIn w(port);
    platform::setLogThreshold(platform::LogLevel::Warning);
    LogCapture log("play-far-map");
    play.resDir = TEST_RES_DIR;
    play.install(w.script, w.server);
    play.holdAnswers(true);
    Stages stages;
    int last = 0;
    if (firstStart) {
        last = playReplay(w, play, stages, loadReplay());
    } else {
        w.gate(17, "server screen, connected",
               [] { return isCurrentScreen<SelectServerScr>() && Session_ME::instance()->keyReady(); });
        w.click(18, w.logicalW() / 2, w.rowY(2));  // "Change Username", under "Play" and "New Play"
        w.gate(21, "login screen", [] { return isCurrentScreen<LoginScr>(); });
        int s = w.type(22, "player1");
        w.key(s + 1, "Down");
        s = w.type(s + 3, "secret1");
        w.gate(s, "account and password typed", [] {
            return GameCanvas::loginScr->tfUser->text == "player1" && GameCanvas::loginScr->tfPass->text == "secret1";
        });
        w.keyUp(s + 1, "1");
        w.key(s + 1, "Return");
        w.click(s + 4, w.logicalW() / 2, w.rowY(0));  // "Play"
        last = playReplay(w, play, stages, fromCharacterList(loadReplay(), s + 20), false);
    }
    ASSERT_TRUE(w.run(last));
    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    EXPECT_EQ(w.script.logins(), std::vector<std::string>{"player1"});
    // The second start plays whichever character its list offers (the map is what is played).
    if (firstStart)
        EXPECT_EQ(play.entered(), std::vector<std::string>{"Hana"});
    else
        EXPECT_EQ(play.entered().size(), 1u);
    expectFarMapPlayed(play, stages);
    EXPECT_FALSE(log.contains("Controller.handleMessage")) << log.text();
    EXPECT_FALSE(log.contains("GameCanvas.update")) << log.text();
    EXPECT_FALSE(log.contains("the own character at")) << log.text();
}

TEST(PlayLoop, AServerMapIsPlayedFromAnEmptyDataFolderAndAgainOnTheNextStart) {
    // Each fresh process runs this test again from its start: it finds the data folder and the
    // server's port (the remembered server list names it) of the test's own process in the
    // environment.
    constexpr const char* kSharedDir = "PLAY_LOOP_DATA_DIR";
    constexpr const char* kSharedPort = "PLAY_LOOP_PORT";
    std::optional<TempDir> own;
    std::string dir;
    int port = 0;
    if (const char* inherited = std::getenv(kSharedDir); inherited && std::getenv(kSharedPort)) {
        dir = inherited;
        port = std::atoi(std::getenv(kSharedPort));
    } else {
        own.emplace();
        dir = own->path();
        port = TestServer().port();  // a free one
        setenv(kSharedDir, dir.c_str(), 1);
        setenv(kSharedPort, std::to_string(port).c_str(), 1);
    }
    {
        SCOPED_TRACE("first start");
        inFreshProcess([&] { playOnDataFolder(dir, port, true); });
    }
    {
        SCOPED_TRACE("second start");
        inFreshProcess([&] { playOnDataFolder(dir, port, false); });
    }
    if (own) {
        unsetenv(kSharedDir);
        unsetenv(kSharedPort);
    }
}

// The same way to the map entry in the small desktop window (480 x 320, the stored screen level
// 1), where the client takes zoom 1, clicked through the logical helpers.
FIRST_START_TEST(PlayLoop, TheMapEntryAtZoomOne) {
    PlayScript play;
    WayIn w;
    RMS::saveInt("levelScreenKN", 1);
    w.useWindow(480, 320);
    ASSERT_EQ(w.zoom, 1);
    const int in = wayToTheMap(w, play, "game screen on the test map, the monster drawn", [] {
        const auto mob = Mob::findMobById(PlayScript::kMobId);
        return mob && mob->isReady() && GameScr::findCharById(PlayScript::kLanId);
    });
    const auto shot = w.run(in + 1);
    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 480);
    EXPECT_TRUE(matchesGolden(*shot, "play_loop_map_z1"));
}

}  // namespace

// In the map, a line typed into the public chat bar comes back from the test server as typed:
// capitals and tone marks as key presses with their text events, one character a frame and each
// key let go in its own frame (fast typing), then a replay's text line as an input method sends it.
FIRST_START_TEST(PlayLoop, TypedChatArrivesAsTyped) {
    PlayScript play;
    WayIn w;
    int s = wayToTheMap(w, play, "game screen on the test map",
                        [] { return GameScr::findCharById(PlayScript::kLanId) != nullptr; });
    s += 1;
    w.key(s, "1");  // the chat key of a fresh start's layout
    w.keyUp(s + 1, "1");
    s += 2;
    const std::string typed = "Chào Bạn ", imeLine = "Tiếng Việt có dấu";
    for (const char32_t c : platform::decodeUtf8(typed)) {
        std::string ch;
        platform::appendUtf8(ch, c);
        const bool capital = c >= 'A' && c <= 'Z';
        // A letter with a tone mark comes from the digit row of the Vietnamese layout.
        const std::string key = c == ' ' ? "Space" : c < 128 ? std::string(1, static_cast<char>(c | 0x20)) : "0";
        if (capital) w.key(s, "Left Shift");
        w.key(s, key);
        w.text(s, ch);
        w.keyUp(s, key);
        if (capital) w.keyUp(s, "Left Shift");
        ++s;
    }
    w.text(s++, imeLine);
    w.key(s, "Return");
    w.keyUp(s + 1, "Return");
    const std::string line = typed + imeLine;
    w.gate(s + 3, "the line echoed", [&play, &line] {
        play.releaseAnswers();
        return bubbleOf(Char::myChar()) == line;
    });
    ASSERT_TRUE(w.run(s + 4));
    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    EXPECT_EQ(play.chats(), std::vector<std::string>{line});
}
