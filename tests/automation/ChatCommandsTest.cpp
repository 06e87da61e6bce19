// Lines typed into the public chat tab: which are commands, what each does, sends and replies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/MobTemplate.h"
#include "automation/AutoTask.h"
#include "automation/Buff.h"
#include "automation/TanSat.h"
#include "support/AutomationFixture.h"
#include "ui/ChatPopup.h"
#include "ui/mResources.h"

namespace {

// Feeds chat lines to the command parser and checks whether each is consumed, what it sends, what
// it replies and which state it leaves. SetUp supplies the map names and monster templates that
// the replies quote, and TearDown stops the threads before it resets the static state the commands
// change. The table test puts that state back before every row, whereas the test of starts and
// switches lets its lines build on one another. Travel lines run on a thread, so their test lets
// go of the world lock while the clock moves.
class ChatCommandsTest : public AutomationTest {
protected:
    void SetUp() override {
        AutomationTest::SetUp();
        TileMap::mapNames.clear();
        // Each name carries its index, so "GM5" must reply "M5". Index 999 lies past the ten
        // names, and "gm999" is consumed without a reply.
        for (int i = 0; i < 10; ++i) TileMap::mapNames.push_back("M" + std::to_string(i));
        auto t = std::make_shared<MobTemplate>();
        t->name = "Sói";
        t->imgs.emplace();
        // Ids 0 to 4 share one template, which is why "ts4" replies with the name set above.
        Mob::arrMobTemplate.assign(5, t);
    }
    void TearDown() override {
        Code::stopThreads();
        TileMap::mapNames.clear();
        Code::nextMapDelay = 1;
        Code::fakeSpeedOn = false;
        GameScr::autoAttack = GameScr::keepLevel = GameScr::farPickup = GameScr::showCharHpList = false;
        GameCanvas::lowGraphics = false;
        AutomationTest::TearDown();
    }
    // Gives "" both for no popup and for one without lines, so a row that expects no reply accepts
    // either.
    std::string reply() const { return own->chatPopup && !own->chatPopup->lines.empty() ? own->chatPopup->lines[0] : ""; }
};

struct Case {
    const char* line;
    std::function<void()> arrange;
    bool consumed;
    const char* sent;   // the requests but the walk's moves
    const char* reply;  // without "[BOT] "; "" none
};

TEST_F(ChatCommandsTest, EachLineGivesItsRequestsReplyAndSwitches) {
    // Stands ten pixels from where the loop puts the own character. With this NPC near, a zone
    // line sends its request; the "k3" row has none and only replies.
    const auto besideZoneNpc = [] { npc(13, TileMapCells::x(5) + 10, floorY()); };
    // The first member added is the leader: the own id puts the own character first, another id
    // puts that one first, and 0 leaves the party empty. The four "bux" rows use this to show that
    // it replies only to a class 6 character in a party led by someone else.
    const auto healerParty = [this](int leaderId, int ownClass) {
        // Copies the ids because the returned function runs in the loop, long after healerParty
        // has returned.
        return [=, this] {
            setClass(own, ownClass);
            if (leaderId == kOwnId) {
                partyMember(kOwnId, ownClass);
                partyMember(300, 1);
            } else if (leaderId != 0) {
                partyMember(leaderId, 1);
                partyMember(kOwnId, ownClass);
            }
        };
    };
    // The number must follow the letter directly: "u100" gives 100, while "u 100" falls back to
    // 50, as does 99999999999, which does not fit a 32-bit int. "D30" shows that capitals are
    // accepted.
    const Case cases[] = {
        {"u100", nullptr, true, "", "Khinh kông 100"},
        {"u 100", nullptr, true, "", "Khinh kông 50"},
        {"u", nullptr, true, "", "Khinh kông 50"},
        {"u99999999999", nullptr, true, "", "Khinh kông 50"},
        {"D30", nullptr, true, "", "Độn thổ 30"},
        {"gm999", nullptr, true, "", ""},
        {"atkiem", nullptr, true, "", "Auto nhiệm vụ"},
        {"atcung7", nullptr, true, "", "Auto nhiệm vụ"},
        {"ltd", [] { npc(5, TileMapCells::x(20), floorY()); }, true, "29: 00 05 01 00", ""},
        {"xltd", nullptr, true, "", ""},  // no NPC 5 in the map
        {"tdm0", nullptr, true, "", "Nên đặt tốc độ NextMap từ 1 đến 5000ms"},
        {"tdm99999", nullptr, true, "", "Tốc độ NextMap: 99999ms"},
        {"ok", besideZoneNpc, true, "28: 00 FF", "Chuyển khu: 0"},
        {"kiem", besideZoneNpc, true, "28: 00 FF", "Chuyển khu: 0"},
        {"k3", nullptr, true, "", "Chuyển khu: 3"},  // no zone NPC: nothing sent
        {"npcs2", [] { npc(2, TileMapCells::x(20), floorY()); }, true, "", "Act NPC: 2"},
        {"bux", healerParty(kOwnId, 6), true, "", ""},
        {"bux", healerParty(300, 1), true, "", ""},
        {"bux", healerParty(0, 6), true, "", ""},
        {"bux", healerParty(300, 6), true, "", "chỉ buff xa"},
        {"buff", healerParty(300, 6), true, "", "Buff hsx team"},
        {"ts4", [] { spawn(1, 300, floorY(), 4); }, true, "", "Tàn sát: Sói"},
        {"ts4", nullptr, true, "", "Tàn sát: all"},
        {"hsl", nullptr, true, "", "HS lượng: Bật"},
        {"cmap", nullptr, true, "", "Bật: Chuyển map hết boss"},
        {"xdh", nullptr, true, "", "Xóa địa hình: Bật"},
        {"aknv", nullptr, true, "", "Hiển thị nhận vật trong map: Bật"},  // "nv" comes first
        {"s7", nullptr, true, "", "Fake tốc độ chạy: 7"},
        {"die", [] { TileMap::mapID = 20; }, true, "", "Tự sát"},  // the corner walk alone
        {"die", nullptr, true, "36:", "Tự sát"},
        {"hello", nullptr, false, "", ""},
        {"", nullptr, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        platform::WorldGuard world;
        Code::currentTask = nullptr;
        GameScr::partyMembers.clear();
        GameScr::npcs.clear();
        GameScr::mobs.clear();
        // The rows that expect "Bật" (on) need their flags off at the start, whatever an earlier
        // row switched on.
        GameScr::autoReviveMode = false;
        Auto::Actions::changeMapWhenCleared = false;
        GameCanvas::lowGraphics = false;
        GameScr::showCharHpList = false;
        Code::nextMapDelay = 1;
        TileMap::mapID = kMapId;
        own->chatPopup = nullptr;
        setClass(own, 0);
        me(TileMapCells::x(5), floorY());
        capture->sent.clear();
        Service::getInstance().onConnectionOpened();
        // Runs after the defaults are in place so that a row can override them: "die" sets map 20
        // here, over the kMapId set above.
        if (c.arrange) c.arrange();
        EXPECT_EQ(Code::parseChatCommand(c.line), c.consumed);
        EXPECT_EQ(sentButMoves(), c.sent);
        // The prefix is added only to a non-empty expectation; otherwise "" would turn into a bare
        // "[BOT] " and never match a missing popup.
        EXPECT_EQ(reply(), c.reply[0] ? std::string("[BOT] ") + c.reply : "");
    }
}

TEST_F(ChatCommandsTest, WalkCommandsMoveByTheNumberOrFiftyPixels) {
    struct Walk {
        const char* line;
        int dx, dy;
    };
    // y grows downwards, so "u" lowers it and "d" raises it.
    const Walk walks[] = {{"u100", 0, -100}, {"u 100", 0, -50}, {"u", 0, -50}, {"u99999999999", 0, -50},
                          {"d24", 0, 24},    {"r", 50, 0},       {"L10", -10, 0}};
    for (const auto& w : walks) {
        SCOPED_TRACE(w.line);
        platform::WorldGuard world;
        // Starts 24 pixels above the floor, which leaves "d24" exactly the room it needs to land
        // on it.
        me(TileMapCells::x(20), floorY() - 24);
        ASSERT_TRUE(Code::parseChatCommand(w.line));
        EXPECT_EQ(std::make_pair(own->x, own->y), std::make_pair(TileMapCells::x(20) + w.dx, floorY() - 24 + w.dy));
    }
}

TEST_F(ChatCommandsTest, StartsAndSwitchesLandWhereTheTasksReadThem) {
    platform::WorldGuard world;
    ASSERT_TRUE(Code::parseChatCommand("atkiem"));
    EXPECT_EQ(Code::currentTask, Code::autoTask());
    EXPECT_EQ(Code::autoTask()->weaponKind, "kiem");
    EXPECT_EQ(Code::autoTask()->levelLimit, -1);

    spawn(1, 300, floorY(), 4);
    ASSERT_TRUE(Code::parseChatCommand("ts4"));
    EXPECT_EQ(Code::currentTask, Code::tanSat());
    EXPECT_EQ(Code::tanSat()->mobTemplateId, 4);
    // With no such monster present the id falls back to -1, for all monsters; the 4 of the line
    // before must not linger.
    ASSERT_TRUE(Code::parseChatCommand("ts3"));  // no monster of template 3 here
    EXPECT_EQ(Code::tanSat()->mobTemplateId, -1);

    ASSERT_TRUE(Code::parseChatCommand("tdm99999"));
    EXPECT_EQ(Code::nextMapDelay, 99999);
    // The refused 0 must leave the delay set just before, not reset it.
    ASSERT_TRUE(Code::parseChatCommand("tdm0"));
    EXPECT_EQ(Code::nextMapDelay, 99999);

    // Also clears the way for the "bux" check below, where a null task proves something only if
    // none was running.
    ASSERT_TRUE(Code::parseChatCommand("e"));
    EXPECT_EQ(Code::currentTask, nullptr);

    GameScr::partyMembers.clear();
    setClass(own, 6);
    ASSERT_TRUE(Code::parseChatCommand("bux"));  // outside a party
    EXPECT_EQ(Code::currentTask, nullptr);

    ASSERT_TRUE(Code::parseChatCommand("npcs2"));  // nothing to walk to
    npc(2, TileMapCells::x(30), floorY());
    // The same line as above, now with an NPC 2 present, so the move to x(30) can come only from
    // this call.
    ASSERT_TRUE(Code::parseChatCommand("npcs2"));
    EXPECT_EQ(own->x, TileMapCells::x(30));
}

TEST_F(ChatCommandsTest, TravelLinesStartATravelAndReplyAtOnce) {
    struct Travel {
        const char* line;
        int target;
        const char* reply;
    };
    const Travel travels[] = {{"GM5", 5, "Đến map: M5"}, {"tn", 22, "Next to Nesk"}, {"hs", 1, "Next to Morvale"}};
    capture->connected = false;  // a travel's end shows the game screen again only when connected
    for (const auto& t : travels) {
        SCOPED_TRACE(t.line);
        {
            // Held for the command and its reply alone. The travel thread needs this lock, so
            // keeping it during the runThreads loop would leave the travel stuck.
            platform::WorldGuard world;
            TileMap::travelTarget = -1;
            own->chatPopup = nullptr;
            ASSERT_TRUE(Code::parseChatCommand(t.line));
            EXPECT_EQ(reply(), std::string("[BOT] ") + t.reply);
        }
        // The travel thread's loading dialog reads the record store, which the main thread serves.
        // Here the travel finds no exit and ends by itself.
        for (int ms = 0; ms < 20000 && platform::worldThreadCount() > 0; ++ms) runThreads(1);
        // Read after the travel has ended: the target outlives the thread and is not put back to
        // -1.
        EXPECT_EQ(TileMap::travelTarget, t.target);
        // Fails if the loop above ran out of its 20000 rounds with the travel still going.
        EXPECT_EQ(platform::worldThreadCount(), 0);
    }
}

TEST_F(ChatCommandsTest, APublicLineThatIsNoCommandGoesOutAsChat) {
    platform::WorldGuard world;
    const auto screen = GameScr::getInstance();
    screen->handleOwnChat("hello", mResources::publicChatLines.at(0));
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{-23}));
    // Emptied so that the next check also proves "ok" was not sent as chat beside its zone
    // request.
    capture->sent.clear();
    npc(13, own->x + 5, own->y);
    screen->handleOwnChat("ok", mResources::publicChatLines.at(0));
    EXPECT_EQ(sentButMoves(), "28: 00 FF");
}

}  // namespace
