#include "support/WayIn.h"

#include "support/LogCapture.h"
#include "support/FreshProcess.h"

#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "support/PlayScript.h"
#include "world/TileMap.h"
#include "ui/LanguageScr.h"
#include "ui/LoginScr.h"
#include "ui/TField.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"
#include "actors/Char.h"
#include "ui/mResources.h"
#include "actors/Mob.h"
#include "net/Cmd.h"

#include <algorithm>

namespace {

template <typename S>
bool isCurrent() {
    return dynamic_cast<S*>(GameCanvas::currentScreen.get()) != nullptr;
}

// The whole way, as a player walks it on a first start: the splash, the language, the server
// screen, the login form, "Play", the character list, and a character chosen by key.
FIRST_START_TEST(WayIn, FromTheSplashToAChosenCharacter) {
    WayIn w;
    // Splash (7 steps), then the language screen: "Việt Nam".
    w.gate(10, "language screen", [] { return isCurrent<LanguageScr>(); });
    w.click(12, WayIn::kW / 2, WayIn::languageRowY(0));
    w.gate(16, "server screen, connected", [&] {
        return isCurrent<SelectServerScr>() && Session_ME::instance()->keyReady();
    });
    // "Change Username" opens the form; the account is typed, Down moves to the password.
    w.click(16, WayIn::kW / 2, WayIn::serverRowY(1));
    w.gate(19, "login screen", [] { return isCurrent<LoginScr>(); });
    int s = w.type(20, "player1");
    w.gate(s, "account typed", [] { return GameCanvas::loginScr->tfUser->text == "player1"; });
    w.key(s + 1, "Down");
    s = w.type(s + 3, "secret1");
    w.gate(s, "password typed", [] { return GameCanvas::loginScr->tfPass->text == "secret1"; });
    w.key(s + 1, "Return");  // back to the server screen with the typed login pending
    // "Play" is the first row now.
    w.click(s + 4, WayIn::kW / 2, WayIn::serverRowY(0));
    w.gate(s + 8, "character list", [] { return isCurrent<SelectCharScr>() && !GameCanvas::currentDialog; });
    w.key(s + 9, "Right");
    w.key(s + 11, "Return");
    w.gate(s + 13, "choice sent", [&] { return !w.script.selected().empty(); });
    ASSERT_TRUE(w.run(s + 15));

    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    EXPECT_EQ(GameCanvas::w, WayIn::kW);
    EXPECT_EQ(LanguageScr::loadLanguage(), mResources::VIETNAMESE);
    EXPECT_EQ(w.script.logins(), std::vector<std::string>{"player1"});
    EXPECT_GE(w.script.clientDescriptions(), 1);
    EXPECT_EQ(w.script.updateRequests(), 4);  // a first start holds no game data
    EXPECT_EQ(w.script.dataLoaded(), 1);
    EXPECT_EQ(w.script.selected(), std::vector<std::string>{"Hana"});
    EXPECT_TRUE(GameCanvas::isLoading);
    // The login used is remembered: the account in a record, the password protected.
    EXPECT_EQ(RMS::loadString("acc"), "player1");
    EXPECT_EQ(RMS::loadPassword("pass"), "secret1");
    EXPECT_EQ(SelectCharScr::getInstance()->names[1], "Hana");
}

// The way in with the keyboard alone: arrows move the selection on every screen, Return chooses,
// and no pointer event is sent. Returns the step after the choice of "Hana" was sent.
int keysToACharacter(WayIn& w) {
    w.gate(10, "language screen", [] { return isCurrent<LanguageScr>(); });
    w.key(11, "Return");  // nothing highlighted yet: nothing chosen
    w.key(12, "Down");    // "Việt Nam"
    w.key(14, "Return");
    w.gate(17, "server screen, connected", [&] {
        return isCurrent<SelectServerScr>() && Session_ME::instance()->keyReady();
    });
    w.key(18, "Down");  // "New Play"
    w.key(20, "Down");  // "Change Username"
    w.key(22, "Return");
    w.gate(25, "login screen", [] { return isCurrent<LoginScr>(); });
    int s = w.type(26, "player1");
    w.gate(s, "account typed", [] { return GameCanvas::loginScr->tfUser->text == "player1"; });
    w.key(s + 1, "Down");
    s = w.type(s + 3, "secret1");
    w.gate(s, "password typed", [] { return GameCanvas::loginScr->tfPass->text == "secret1"; });
    w.keyUp(s + 1, "1");  // the typed keys are never let go; the last one is, so no typed key stays
    w.key(s + 1, "Return");
    w.gate(s + 3, "server screen with the login", [] { return isCurrent<SelectServerScr>(); });
    w.key(s + 4, "Down");  // "Play"
    w.key(s + 6, "Return");
    w.gate(s + 10, "character list", [] { return isCurrent<SelectCharScr>() && !GameCanvas::currentDialog; });
    w.key(s + 11, "Right");
    w.key(s + 13, "Return");
    w.gate(s + 15, "choice sent", [&] { return !w.script.selected().empty(); });
    return s + 16;
}

FIRST_START_TEST(WayIn, KeysAloneLeadFromTheSplashToAChosenCharacter) {
    WayIn w;
    const int end = keysToACharacter(w);
    for (const auto& e : w.events)
        ASSERT_TRUE(e.kind == platform::ReplayEvent::Key || e.kind == platform::ReplayEvent::KeyUp) << "step " << e.step;
    ASSERT_TRUE(w.run(end + 1));

    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    EXPECT_EQ(LanguageScr::loadLanguage(), mResources::VIETNAMESE);
    EXPECT_EQ(w.script.logins(), std::vector<std::string>{"player1"});
    EXPECT_EQ(w.script.selected(), std::vector<std::string>{"Hana"});
}

// A normal run against the test server, to the character list and out again, logs no error: the
// end of the stream after the client's own close at quit is expected.
FIRST_START_TEST(WayIn, ANormalRunThatQuitsLogsNoError) {
    WayIn w;
    LogCapture log("wayin-quit");
    const int end = keysToACharacter(w);
    ASSERT_TRUE(w.run(end + 5));
    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    EXPECT_EQ(w.script.selected(), std::vector<std::string>{"Hana"});
    EXPECT_FALSE(log.contains("ERROR")) << log.text();
}

// Text typed in the frame after the click that opens the login form fills its account field,
// with no key press before it.
FIRST_START_TEST(WayIn, TextTypedRightAfterTheFormOpensFillsTheAccountField) {
    WayIn w;
    w.gate(10, "language screen", [] { return isCurrent<LanguageScr>(); });
    w.click(12, WayIn::kW / 2, WayIn::languageRowY(0));
    w.gate(16, "server screen", [] { return isCurrent<SelectServerScr>(); });
    w.key(16, "Return");  // a key that no field takes, before the form opens
    w.click(18, WayIn::kW / 2, WayIn::serverRowY(1));  // "Change Username": released at 19
    w.text(20, "player");
    w.text(21, "1");
    ASSERT_TRUE(w.run(24));

    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    ASSERT_TRUE(isCurrent<LoginScr>());
    EXPECT_EQ(GameCanvas::loginScr->tfUser->text, "player1");
    EXPECT_EQ(GameCanvas::loginScr->tfPass->text, "");
}

// The chosen character enters the world: the test server sends its information and the test
// field, whose tiles are among the resources, and the game screen shows that map with its exits,
// monsters, dummy, NPC and ground items.
FIRST_START_TEST(WayIn, AChosenCharacterEntersTheTestMap) {
    WayIn w;
    PlayScript play;
    play.install(w.script);
    const int end = keysToACharacter(w);
    w.gate(end + 1, "game screen", [] { return isCurrent<GameScr>() && !GameCanvas::isLoading; });
    ASSERT_TRUE(w.run(end + 4));

    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    EXPECT_EQ(play.entered(), std::vector<std::string>{"Hana"});
    ASSERT_TRUE(isCurrent<GameScr>());
    EXPECT_EQ(TileMap::mapID, PlayScript::kMapId);
    EXPECT_EQ(TileMap::mapName, PlayScript::kMapName);
    EXPECT_EQ(TileMap::waypoints.size(), PlayScript::kExits);
    EXPECT_EQ(GameScr::mobs.size(), PlayScript::kMobs);
    EXPECT_EQ(GameScr::dummies.size(), 1);
    EXPECT_EQ(GameScr::npcs.size(), 1);
    EXPECT_EQ(GameScr::itemsOnGround.size(), PlayScript::kGroundItems);
    const auto me = Char::myChar();
    EXPECT_EQ(me->charId, PlayScript::kOwnId);
    EXPECT_EQ(me->name, "Hana");
    EXPECT_EQ(me->gender, 0);
    EXPECT_EQ(me->vSkill.size(), 2);
    ASSERT_GE(me->arrItemBody.size(), 2u);
    EXPECT_TRUE(me->arrItemBody[1]);  // the weapon worn
    // The map's tiles came from the resources: no map was asked of the server.
    for (const auto& f : w.server.frames())
        EXPECT_FALSE(f.command == -28 && !f.payload.empty() && f.payload[0] == -109) << "map request";
}

}  // namespace

// ---- playing in the test map: walking, jumping and firing by keys

namespace {

std::vector<TestServer::Frame> framesOf(const TestServer& s, sbyte command) {
    std::vector<TestServer::Frame> out;
    for (const auto& f : s.frames())
        if (f.command == command) out.push_back(f);
    return out;
}

// The x of a move request: its first short.
int moveX(const TestServer::Frame& f) {
    return f.payload.size() < 2 ? -1
                                : static_cast<int16_t>((static_cast<uint8_t>(f.payload[0]) << 8) |
                                                       static_cast<uint8_t>(f.payload[1]));
}

// In the test map the character walks right with d held past the NPC, jumps with w and fires with
// Enter: the first fire walks it up to the focused monster, the next ones attack. The server
// receives the walk's positions, the last one where the character stands, and the attacks
// naming the focused monster.
FIRST_START_TEST(WayIn, TheCharacterWalksJumpsAndFiresAtAMonster) {
    WayIn w;
    PlayScript play;
    play.install(w.script);
    // Skill frames that name existing effects and no arrow: the attack goes out as the skill ends.
    w.script.data.effects = 6;
    w.script.data.arrows = 0;
    int s = keysToACharacter(w);
    w.gate(s + 1, "game screen", [] { return isCurrent<GameScr>() && !GameCanvas::isLoading; });
    s += 3;
    int startX = 0;
    std::vector<int> statuses;  // the own status through the walk and the jump
    for (int t = s; t < s + 80; ++t)
        w.gate(t, "", [&statuses, &startX, t, s] {
            if (t == s) startX = Char::myChar()->x;
            statuses.push_back(Char::myChar()->status);
            return true;
        });
    w.key(s, "d");
    w.keyUp(s + 50, "d");
    w.gate(s + 52, "a move request", [&] { return !framesOf(w.server, Cmd::PLAYER_MOVE).empty(); });
    w.key(s + 53, "w");
    w.keyUp(s + 54, "w");
    int end = s + 80;
    for (int k = 0; k < 6; ++k, end += 25) {
        w.key(end, "Return");
        w.keyUp(end + 1, "Return");
    }
    w.gate(end, "an attack", [&] { return !framesOf(w.server, Cmd::ATTACK_MOB).empty(); });
    w.gate(end, "the standing position", [&] {
        const auto moves = framesOf(w.server, Cmd::PLAYER_MOVE);
        return !moves.empty() && moveX(moves.back()) == Char::myChar()->x;
    });
    ASSERT_TRUE(w.run(end + 1));

    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    const auto me = Char::myChar();
    EXPECT_GT(me->x, startX + 150);  // past the NPC, up to the first monster
    const auto has = [&statuses](int st) { return std::find(statuses.begin(), statuses.end(), st) != statuses.end(); };
    EXPECT_TRUE(has(Char::STATUS_RUN));
    EXPECT_TRUE(has(Char::STATUS_JUMP));

    const auto moves = framesOf(w.server, Cmd::PLAYER_MOVE);
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moveX(moves.back()), me->x);
    const auto attacks = framesOf(w.server, Cmd::ATTACK_MOB);
    ASSERT_FALSE(attacks.empty());
    ASSERT_NE(me->mobFocus, nullptr);
    for (const auto& a : attacks) EXPECT_EQ(a.payload, std::vector<sbyte>{static_cast<sbyte>(me->mobFocus->mobId)});
}

}  // namespace
