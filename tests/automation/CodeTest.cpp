// The automation's travel threads, its sleep, the dead character's tick, the self-kill walk and
// the auto chat.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "net/myReader.h"
#include "platform/Files.h"
#include "platform/KeyValueStore.h"
#include "platform/Text.h"
#include "support/ItemFixture.h"
#include "support/LogCapture.h"
#include "support/MovementFixture.h"
#include "support/TempDir.h"
#include "ui/MsgDlg.h"
#include "world/Waypoint.h"

namespace {

// Drives the automation's static functions against a hand-moved clock and a connection that
// records what is sent. Travels and the auto chat run on threads of their own, so those tests take
// the world lock to arrange and to read, and let it go while runThreads moves the clock. The dead
// character's tick and the self-kill walk are called directly and compared with tables of cases.
// The travel and chat fixtures stop their threads before they reset what those threads use.
class CodeTravelTest : public MovementTest {
protected:
    TempDir dir;
    void SetUp() override {
        MovementTest::SetUp();
        platform::setStore(platform::makeMemoryStore());
        platform::setDataDir(dir.path());
        GameCanvas::getInstance();  // here, not on a travel thread
    }
    void TearDown() override {
        Code::stopThreads();
        Code::isRunning = false;
        Code::charId = 0;
        GameCanvas::currentDialog = nullptr;
        GameCanvas::currentScreen = nullptr;
        GameCanvas::isLoading = false;
        platform::setDataDir("");
        MovementTest::TearDown();
    }
};

TEST_F(CodeTravelTest, SleepLetsGoOfTheWorldAndIgnoresANegativeTime) {
    Code::sleep(-5);  // returns at once although the clock stands still
    std::atomic<bool> done{false}, woke{false};
    platform::Thread sleeper("sleeper", [&](std::stop_token) {
        platform::WorldGuard world;
        Code::sleep(100);
        // Noted straight after the sleep: the caller's guard still counts on the lock, so sleep
        // must have taken it back before returning.
        woke = platform::holdsWorldLock();
        done = true;
    });
    // The clock moves in repeated steps because the sleeper may begin its 100 ms only after the
    // first of them; a single jump could come too early and leave it asleep.
    while (!done) {
        platform::WorldGuard world;  // free while the sleeper sleeps
        clock.advance(10);
    }
    sleeper.join();
    EXPECT_TRUE(woke);
}

TEST_F(CodeTravelTest, TravelRunsOnAThreadOfItsOwn) {
    mResources::setLanguage(mResources::VIETNAMESE, false);
    {
        platform::WorldGuard world;
        me(100, 24);
        TileMap::mapID = 1;
    }
    capture->connected = false;  // the game screen stays as it is
    LogCapture log("code-travel");
    Code::travelToMap(-1);       // nothing chosen on the world map
    Code::travelToWaypoint(3);   // the map has no exits
    for (;;) {
        {
            platform::WorldGuard world;
            // The two travels may finish in either order, so the loop waits for the trace of both:
            // the notice from the first and the log line from the second.
            if (!notices().empty() && log.contains("TileMap.travelToWaypoint: no exit 3")) break;
        }
        clock.advance(1);
        std::this_thread::yield();
    }
    platform::WorldGuard world;
    EXPECT_EQ(notices(), (std::vector<std::string>{"Không thể chuyển map!"}));
    EXPECT_EQ(TileMap::travelTarget, -1);
    EXPECT_TRUE(capture->sent.empty());
}

// One way for a travel to end. The game screen is expected only when the connection is up and the
// walk was not stopped.
struct TravelCase {
    const char* name;
    bool connected;
    bool stopMidWalk;  // the walk is stopped and unwinds
    bool gameScreenShown;
};

TEST_F(CodeTravelTest, TheTravelJobShowsTheWaitDialogAndClosesItHoweverTheWalkEnds) {
    const std::vector<TravelCase> cases = {
        {"connected", true, false, true},
        {"not connected", false, false, false},
        {"stopped in the walk", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The map, the exit and the start of the travel share one hold of the lock, so the
            // travel cannot walk on a half-built case.
            platform::WorldGuard world;
            buildTileMap({"..........", "..........", "##########"});
            TileMap::mapID = 1;
            TileMap::waypoints.clear();
            // The exit covers the top cell of the last column: ten columns of 24 pixels end at x
            // 240.
            TileMap::waypoints.add(std::make_shared<Waypoint>(216, 0, 240, 24));
            me(60, 48);
            capture->connected = c.connected;
            capture->sent.clear();
            GameCanvas::currentScreen = nullptr;
            // Set beforehand, so that finding it false at the end shows the job itself cleared it,
            // in the stopped case too.
            GameCanvas::isLoading = true;
            Code::travelToWaypoint(0);
        }
        runThreads(10);  // the walk sits in its pause before asking for the map change
        {
            platform::WorldGuard world;
            ASSERT_NE(GameCanvas::msgDlg, nullptr);
            EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
            EXPECT_TRUE(GameCanvas::msgDlg->showSpinner);
            // The empty test comes first because back() on an empty vector is undefined.
            EXPECT_TRUE(capture->sent.empty() || capture->commands().back() != Cmd::MAP_CHANGE);
        }
        // Comes during the pause before the request, so a stopped walk must never ask for the map
        // change.
        if (c.stopMidWalk) Code::stopTravel();
        runThreads(1000, 5);  // the game screen's music waits out its sound request
        platform::WorldGuard world;
        EXPECT_EQ(GameCanvas::currentDialog, nullptr);
        EXPECT_FALSE(GameCanvas::isLoading);
        // The null test matters: with no screen and no GameScr instance the two pointers would
        // compare equal and pass for a shown screen.
        EXPECT_EQ(GameCanvas::currentScreen != nullptr && GameCanvas::currentScreen == GameScr::instance,
                  c.gameScreenShown);
        const auto sent = capture->commands();
        // Depends on the stop alone; without a connection the walk still ends by asking for the
        // map change.
        EXPECT_EQ(!sent.empty() && sent.back() == Cmd::MAP_CHANGE, !c.stopMidWalk);
    }
}

// The waiter is woken when two things hold together. The character is dead, by hp 0 or less or by
// a dying or dead status, and it is either travelling or not on its target map. So hp 0 with
// target 5 on map 5 wakes nothing, while the same with target 9 does.
struct DeathTickCase {
    const char* name;
    int hp;
    int status;
    bool travelling;
    int travelTarget;  // the current map is 5
    bool wakes;
};

TEST_F(CodeTravelTest, TheTickWakesAMapChangeWaiterOnlyForADeadCharacterOffItsTravel) {
    const std::vector<DeathTickCase> cases = {
        {"alive, travelling", 100, Char::STATUS_STAND, true, 9, false},
        {"hp 1, elsewhere bound", 1, Char::STATUS_STAND, false, 9, false},
        {"hp 0, arrived", 0, Char::STATUS_STAND, false, 5, false},
        {"hp 0, travelling", 0, Char::STATUS_STAND, true, 5, true},
        {"hp 0, elsewhere bound", 0, Char::STATUS_STAND, false, 9, true},
        {"hp -3, before any travel", -3, Char::STATUS_STAND, false, -1, true},
        {"dying, travelling", 100, Char::STATUS_DYING, true, 5, true},
        {"dead, elsewhere bound", 100, Char::STATUS_DEAD, false, 9, true},
        {"dead, arrived", 100, Char::STATUS_DEAD, false, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto self = me(100, 24, c.status);
        self->hp = c.hp;
        TileMap::mapID = 5;
        TileMap::isTravelling = c.travelling;
        TileMap::travelTarget = c.travelTarget;
        // Raised anew for each case, since a case that wakes the waiter clears it.
        TileMap::isWaitingMapChange = true;
        Code::autoTick();
        EXPECT_EQ(!TileMap::isWaitingMapChange, c.wakes);
    }
    // These are statics that this fixture's own TearDown does not reset, so they are put back by
    // hand.
    TileMap::isTravelling = false;
    TileMap::isWaitingMapChange = false;
    TileMap::travelTarget = -1;
}

class CodeSelfKillTest : public MovementTest {
protected:
    // 40 x 20 cells: ground along row 15 (y 360) and nothing under column 30 (x 720..743).
    void SetUp() override {
        MovementTest::SetUp();
        std::vector<std::string> rows(20, std::string(40, '.'));
        rows[15] = std::string(30, '#') + std::string(10, '.');
        buildTileMap(rows);
        TileMap::mapID = 3;
    }
    void TearDown() override {
        TileMap::mapID = 0;
        ItemTemplates::templates.clear();
        MovementTest::TearDown();
    }
    static void zoneNpc(int x, int y) {
        auto n = std::make_shared<Npc>();
        n->template_ = std::make_shared<NpcTemplate>();
        // Template id 13 is what makes an NPC count as the zone NPC.
        n->template_->npcTemplateId = 13;
        n->x = x;
        n->y = y;
        GameScr::npcs.add(n);
    }
};

TEST_F(CodeSelfKillTest, FindGroundYTakesTheFirstSurfaceBelowOrTheSnappedY) {
    EXPECT_EQ(Code::findGroundY(100, 250), 360);  // 250 snaps to 240, then 12 px steps down
    EXPECT_EQ(Code::findGroundY(100, 360), 360);
    // Row 15 spans y 360 to 383, so 370 snaps up to 360, which is already ground.
    EXPECT_EQ(Code::findGroundY(100, 370), 360);  // the row it lies in counts
    EXPECT_EQ(Code::findGroundY(730, 250), 240);  // no surface down to the bottom edge
    EXPECT_EQ(Code::findGroundY(960, 250), 240);  // right of the map
    EXPECT_EQ(Code::findGroundY(-5, 250), 240);
    buildTileMap({"....", "....", "...."});    // short: the 240 tests would pass its bottom
    // Three rows end at y 72, where the search has to stop; it then returns 30 snapped to the top
    // of its cell, 24.
    EXPECT_EQ(Code::findGroundY(30, 30), 24);
}

// The cases follow an order of precedence. Map 20 leads to the corner whatever else is there.
// Otherwise item 35 or 37 means a drop to the bottom edge if a zone NPC exists, near or far, and
// the corner if none does. Without those items the walk ends on the ground and command 36 follows,
// after a sidestep when the NPC is near.
struct SelfKillCase {
    const char* name;
    int mapId;
    int ownX;
    int npcDx, npcDy;  // the zone NPC's offset from the own character; npcDx 9999: none
    int itemTemplate;  // in the bag; 0: none
    int endX, endY;    // where the walk ends
    bool asksToDie;    // command 36 sent last
};

TEST_F(CodeSelfKillTest, TheSelfKillWalkDependsOnTheMapTheZoneNpcAndTheItems) {
    // The corner walks end on the last pixel inside the map.
    constexpr int W = 960, H = 480, y = 240, none = 9999;
    // An NPC counts as near up to 200 pixels on both axes: offset 200, 200 causes a sidestep, 201
    // does not. The sidestep goes 200 pixels away from the NPC, as from 500 to 700. Where that
    // would leave the map it goes 250 the other way: 800 + 200 passes 960, so the walk ends at
    // 550, and 150 - 200 is below 0, so it ends at 400.
    const std::vector<SelfKillCase> cases = {
        {"no NPC, no items", 3, 500, none, 0, 0, 500, 360, true},
        {"far NPC, no items", 3, 500, 201, 0, 0, 500, 360, true},
        {"far NPC, item 37", 3, 500, 300, 0, 37, 500, H, false},
        {"far NPC below, item 35", 3, 500, 0, 201, 35, 500, H, false},
        {"near NPC, item 35", 3, 500, 100, 0, 35, 500, H, false},
        {"no NPC, item 37: the corner", 3, 500, none, 0, 37, W - 1, H - 1, false},
        {"no NPC, item 35 at the right edge: the corner", 3, W - 24, none, 0, 35, W - 1, H - 1, false},
        {"near NPC left: 200 px right", 3, 500, -100, 0, 0, 700, 360, true},
        {"near NPC right: 200 px left", 3, 500, 200, 200, 0, 300, 360, true},
        {"near NPC left at the right edge", 3, 800, -50, 0, 0, 550, 360, true},
        {"near NPC right at the left edge", 3, 150, 50, 0, 0, 400, 360, true},
        {"other item", 3, 500, none, 0, 36, 500, 360, true},
        {"map 20: the corner", 20, 500, none, 0, 0, W - 1, H - 1, false},
        {"map 20 beside the NPC with item 37: the corner", 20, 500, 100, 0, 37, W - 1, H - 1, false},
    };
    const auto t35 = addTemplate(35, 0), t36 = addTemplate(36, 0), t37 = addTemplate(37, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TileMap::mapID = static_cast<short>(c.mapId);
        auto self = me(c.ownX, y);
        self->arrItemBag.assign(4, nullptr);
        // Slot 2 has empty slots before and after it, so the search through the bag must cope with
        // null entries.
        if (c.itemTemplate) self->arrItemBag[2] = makeItem(c.itemTemplate == 35 ? t35 : c.itemTemplate == 36 ? t36 : t37, 3, 2);
        GameScr::npcs.clear();
        if (c.npcDx != none) zoneNpc(c.ownX + c.npcDx, y + c.npcDy);
        capture->sent.clear();
        Service::getInstance().onConnectionOpened();  // no move of the case before left out
        ASSERT_NO_THROW(Code::killSelf());
        EXPECT_EQ(self->x, c.endX);
        EXPECT_EQ(self->y, c.endY);
        const auto sent = capture->commands();
        EXPECT_EQ(!sent.empty() && sent.back() == Cmd::ZONE_LIST, c.asksToDie);
        // Checked beside the last command because a repeated request would also end the list
        // correctly.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), Cmd::ZONE_LIST), c.asksToDie ? 1 : 0);
        if (!c.asksToDie) {
            // The server is told of the walk's end.
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent.back(), Cmd::PLAYER_MOVE);
            // The payload of the last move holds x and then y as shorts, and they must be read in
            // that order.
            myReader r(capture->sent.back()->getData());
            EXPECT_EQ(r.readShort(), c.endX);
            EXPECT_EQ(r.readShort(), c.endY);
        }
    }
}

class CodeAutoChatTest : public MovementTest {
protected:
    TempDir dir;
    void SetUp() override {
        MovementTest::SetUp();
        Code::chatFilePath = dir.file("dolvarin.txt");
    }
    void TearDown() override {
        Code::stopThreads();
        Code::isAutoChat = false;
        // The path is static and would otherwise still point into this test's temporary directory.
        Code::chatFilePath = "dolvarin.txt";
        MovementTest::TearDown();
    }
    void switchChat(bool on) {
        platform::WorldGuard world;
        Code::setAutoChat(on);
    }
    std::vector<std::string> lines() {
        platform::WorldGuard world;
        std::vector<std::string> out;
        for (const auto& m : capture->sent) {
            // Checks each captured message, so a stray request of another kind fails the test
            // here. It is EXPECT because ASSERT cannot be used in a function that returns a value.
            EXPECT_EQ(m->command, Cmd::CHAT_PUBLIC);
            myReader r(m->getData());
            out.push_back(r.readUTF());
        }
        return out;
    }
};

TEST_F(CodeAutoChatTest, ALongFileWithControlCharactersGivesOneCleanLineEveryFiveSeconds) {
    // A piece of 15 bytes: a tab, CR LF, C0, DEL, a C1 (U+0085), a two-byte letter, a bad byte.
    const std::string raw = "ab\tc\r\nd\x01\x7f\xC2\x85\xC3\xA9\xFFz";
    // The tab and the CR LF pair each become one space, the three other control characters vanish,
    // the two-byte letter stays, and the bad byte turns into the three-byte replacement character.
    const std::string clean = "ab c d\xC3\xA9\xEF\xBF\xBDz";  // 12 bytes
    std::string file;
    while (file.size() < 100 * 1024) file += raw;
    ASSERT_TRUE(platform::writeFileText(Code::chatFilePath, file));
    std::string expected;
    while (expected.size() < 32767) expected += clean;
    // The line may hold 32767 bytes. 2730 clean pieces fill 32760, and the letter sits at offsets
    // 6 and 7 of the next, so a cut at 32767 would keep only its first byte. The line therefore
    // ends one byte earlier.
    expected.resize(32766);  // byte 32767 would split the two-byte letter
    switchChat(true);
    // The first line goes out at once and the second is due at 5000 ms, so one millisecond earlier
    // there must be exactly one.
    runThreads(4999, 1);
    ASSERT_EQ(lines(), std::vector<std::string>{expected});
    EXPECT_TRUE(platform::isValidUtf8(expected));
    runThreads(1);
    EXPECT_EQ(lines(), (std::vector<std::string>{expected, expected}));
}

TEST_F(CodeAutoChatTest, OnlyTheFirst64KiBAreReadAndAnEmptyLineSendsNothing) {
    // 65536 dropped characters use up the whole read and "tail" is never seen; with one fewer,
    // just its "t" gets in. The limit thus counts bytes read, not characters kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string(64 * 1024, '\x01') + "tail", ""},
        {std::string(64 * 1024 - 1, '\x01') + "tail", "t"},
        {"\t\x02", " "},
        {"", ""},
    };
    for (const auto& [content, line] : cases) {
        ASSERT_TRUE(platform::writeFileText(Code::chatFilePath, content));
        EXPECT_EQ(Code::readChatLine(Code::chatFilePath), line);
    }
    switchChat(true);  // the last file: empty
    runThreads(6000, 100);
    EXPECT_TRUE(lines().empty());
    // Unlike a missing file, an empty one leaves the switch on.
    EXPECT_TRUE(Code::isAutoChat);
}

TEST_F(CodeAutoChatTest, SwitchingOffAndOnWithinFiveSecondsKeepsOneSender) {
    ASSERT_TRUE(platform::writeFileText(Code::chatFilePath, "hi"));
    switchChat(true);
    runThreads(2000, 100);
    switchChat(false);
    runThreads(1000, 100);
    // Now 3000 ms after the first line. Switching on again must not send at once or add a second
    // sender: the next line is still due at 5000, which makes two in all.
    switchChat(true);
    runThreads(2000, 100);  // 5 s after the first line
    EXPECT_EQ(lines(), (std::vector<std::string>{"hi", "hi"}));
    EXPECT_EQ(platform::worldThreadCount(), 1);
    switchChat(false);
    // Long enough for the sender's pause to run out, after which its thread has to be gone without
    // another line sent.
    runThreads(5000, 100);
    EXPECT_EQ(platform::worldThreadCount(), 0);
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(CodeAutoChatTest, AMissingFileClearsTheSwitchAndLogsOneWarning) {
    LogCapture log("code-chat");
    switchChat(true);
    runThreads(100, 100);
    EXPECT_FALSE(Code::isAutoChat);
    EXPECT_EQ(platform::worldThreadCount(), 0);
    EXPECT_TRUE(lines().empty());
    const std::string text = log.text();
    const auto first = text.find("the chat file cannot be read");
    ASSERT_NE(first, std::string::npos);
    // Searches on from just past the first match, so a warning repeated on a later round would be
    // found.
    EXPECT_EQ(text.find("the chat file cannot be read", first + 1), std::string::npos);
    EXPECT_EQ(text.find("dolvarin"), std::string::npos);  // no path or content in the line
}

}  // namespace
