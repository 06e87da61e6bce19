// Entering a map (-18 and its contents) and leaving one (-16).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Party.h"
#include "automation/Code.h"
#include "framework/Main.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "platform/Resources.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/PlayScript.h"
#include "support/TempDir.h"
#include "ui/InfoDlg.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/BuNhin.h"
#include "world/EggMonters.h"
#include "world/ItemMap.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

struct Mob5 {
    int templateId = 0;
    int x = 100;
};

// The map contents the tests vary; the map is the test field of tile set 1.
struct Contents {
    int mapId = PlayScript::kMapId;
    std::string name = "Field";
    std::vector<Mob5> mobs{{0, 100}, {1, 200}};
    std::vector<int> groundIds{41, 42};
    std::optional<std::string> title;
    std::vector<std::pair<int, int>> locked;
};

MessageBuilder mapEntry(const Contents& c) {
    MessageBuilder b(Cmd::In::MAP_ENTRY);
    b.byte(c.mapId).byte(PlayScript::kTileSet).byte(0).byte(1).utf(c.name).byte(3);
    b.i16(84).i16(PlayScript::kFloorY);
    b.byte(1).i16(0).i16(200).i16(24).i16(264);
    b.byte(static_cast<int>(c.mobs.size()));
    for (const Mob5& m : c.mobs) {
        b.boolean(false).boolean(true).boolean(false).boolean(false).boolean(false);
        b.i16(m.templateId).byte(2).i32(90).byte(200).i32(100).i16(m.x).i16(264).byte(5).byte(1).boolean(false);
    }
    b.byte(1).utf("Dummy").i16(500).i16(264);
    b.byte(1).byte(1).i16(200).i16(264).byte(0);
    b.byte(static_cast<int>(c.groundIds.size()));
    for (int id : c.groundIds) b.i16(id).i16(1).i16(400).i16(264);
    if (c.title) {
        b.utf(*c.title);
        b.byte(static_cast<int>(c.locked.size()));
        for (const auto& [col, row] : c.locked) b.byte(col).byte(row);
    }
    return b;
}

class MapEntryTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        platform::setResourceRoot(TEST_RES_DIR);
        mResources::setLanguage(mResources::VIETNAMESE, false);
        Mob::arrMobTemplate[1]->type = 1;  // a group that spreads out
        Npc::arrNpcTemplate.push_back(GameScr::npcs.get(0)->template_);
        Controller::lastMapId = 0;
        Code::lastZoneChangeTime = 0;
        GameCanvas::isLoading = false;
    }
    void TearDown() override {
        Npc::arrNpcTemplate.clear();
        TileMap::waypoints.clear();
        TileMap::lockedCells.clear();
        GameScr::dummies.clear();
        GameScr::partyMembers.clear();
        Controller::getInstance()->pendingMapMessage = nullptr;
        DispatchFixture::TearDown();
    }
    // The -28 sub-commands sent, with their payloads.
    std::vector<std::vector<sbyte>> generalSubsSent() const {
        std::vector<std::vector<sbyte>> out;
        for (const auto& m : capture->sent)
            if (m->command == Cmd::GENERAL_SUB) out.push_back(m->getData());
        return out;
    }
    bool gameScreenShown() const {
        return GameScr::instance && GameCanvas::currentScreen == std::static_pointer_cast<mScreen>(GameScr::instance);
    }
};

TEST_F(MapEntryTest, AMapFromTheResourcesIsEnteredAndShown) {
    Char::isChangingMap = Char::isWaitMapChange = true;
    Contents c;
    c.title = "The Field";
    c.locked = {{9, 7}, {2, 1}};
    receive(mapEntry(c).message());
    EXPECT_TRUE(guardLines().empty());
    EXPECT_EQ(TileMap::mapID, PlayScript::kMapId);
    EXPECT_EQ(TileMap::width, 30);
    EXPECT_EQ(TileMap::mapType, 1);
    EXPECT_EQ(TileMap::zoneID, 3);
    EXPECT_EQ(TileMap::mapTitle, "The Field");
    EXPECT_EQ(TileMap::mapName, "The Field");
    ASSERT_EQ(TileMap::waypoints.size(), 1);
    EXPECT_EQ(TileMap::waypoints.get(0)->maxX, 24);
    const auto me = Char::myChar();
    EXPECT_EQ((std::vector<int>{me->x, me->y, me->cxSend, me->cySend, me->status}),
              (std::vector<int>{84, 264, 84, 264, Char::STATUS_FALL}));
    // The map's lists are the message's: the fixture's other characters are gone.
    EXPECT_TRUE(GameScr::charsInMap.empty());
    ASSERT_EQ(GameScr::mobs.size(), 2);
    EXPECT_EQ(GameScr::mobs.get(0)->mobId, 0);
    EXPECT_TRUE(GameScr::mobs.get(0)->isDontMove);
    EXPECT_EQ((std::vector<int>{GameScr::mobs.get(0)->hp, GameScr::mobs.get(0)->level, GameScr::mobs.get(0)->levelBoss}),
              (std::vector<int>{90, 200, 1}));
    ASSERT_EQ(GameScr::dummies.size(), 1);
    EXPECT_EQ(GameScr::dummies.get(0)->name, "Dummy");
    ASSERT_EQ(GameScr::npcs.size(), 1);
    EXPECT_EQ(GameScr::npcs.get(0)->status, 1);
    EXPECT_EQ(GameScr::npcs.get(0)->npcId, 0);
    EXPECT_EQ(GameScr::npcs.get(0)->template_, Npc::arrNpcTemplate[0]);
    EXPECT_EQ(GameScr::itemsOnGround.size(), 2);
    // The locked cells stand; keys are cell indexes.
    EXPECT_EQ(TileMap::lockedCells.get("219"), "location");
    EXPECT_EQ(TileMap::lockedCells.get("32"), "location");
    EXPECT_NE(TileMap::tileTypeAt(9, 7) & TileMap::T_TOP, 0);
    // The screen shows with the notice; the flags and the loading are over.
    EXPECT_TRUE(gameScreenShown());
    EXPECT_FALSE(GameCanvas::isLoading);
    EXPECT_FALSE(Char::isChangingMap);
    EXPECT_FALSE(Char::isWaitMapChange);
    EXPECT_TRUE(InfoDlg::isShow);
    EXPECT_EQ(InfoDlg::title, "The Field");
    EXPECT_EQ(InfoDlg::subtitle, "Khu vực 3");
    EXPECT_EQ(InfoDlg::delay, 30);
    EXPECT_TRUE(generalSubsSent().empty());
}

TEST_F(MapEntryTest, WithoutATitleTheNoticeShowsTheMapsName) {
    TileMap::mapTitle = "Old";
    TileMap::lockedCells.put("5", "location");
    receive(mapEntry({}).message());
    EXPECT_EQ(TileMap::mapTitle, std::nullopt);
    EXPECT_EQ(InfoDlg::title, "Field");
    EXPECT_EQ(TileMap::lockedCells.size(), 0);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(MapEntryTest, AGroundItemIdTwiceIsListedOnce) {
    Contents c;
    c.groundIds = {41, 42, 41};
    receive(mapEntry(c).message());
    ASSERT_EQ(GameScr::itemsOnGround.size(), 2);
    EXPECT_EQ(GameScr::itemsOnGround.get(0)->itemMapID, 41);
    EXPECT_EQ(GameScr::itemsOnGround.get(1)->itemMapID, 42);
}

TEST_F(MapEntryTest, AZoneChangeStampsNowAndAMapChangeFiveSecondsBefore) {
    clock.advance(100000);
    receive(mapEntry({}).message());
    EXPECT_EQ(Code::lastZoneChangeTime, mSystem::currentTimeMs() - 5000);
    EXPECT_EQ(Controller::lastMapId, PlayScript::kMapId);
    receive(mapEntry({}).message());  // another zone of the same map
    EXPECT_EQ(Code::lastZoneChangeTime, mSystem::currentTimeMs());
    Contents other;
    other.mapId = PlayScript::kMapId + 1;
    receive(mapEntry(other).message());
    EXPECT_EQ(Code::lastZoneChangeTime, mSystem::currentTimeMs() - 5000);
    EXPECT_EQ(Controller::lastMapId, PlayScript::kMapId + 1);
}

TEST_F(MapEntryTest, AGroupOfMonstersSpreadsOutFacingBothWays) {
    Contents c;
    c.mobs.assign(25, Mob5{1, 300});
    c.mobs[24].templateId = 0;  // a template of type 0 stays where it is
    receive(mapEntry(c).message());
    ASSERT_EQ(GameScr::mobs.size(), 25);
    const auto mob = [](int i) { return GameScr::mobs.get(i); };
    EXPECT_EQ((std::vector<int>{mob(0)->x, mob(0)->dir}), (std::vector<int>{310, -1}));
    EXPECT_EQ((std::vector<int>{mob(1)->x, mob(1)->dir}), (std::vector<int>{309, 1}));
    EXPECT_EQ((std::vector<int>{mob(3)->x, mob(3)->dir}), (std::vector<int>{307, -1}));
    EXPECT_EQ((std::vector<int>{mob(19)->x, mob(20)->x, mob(21)->dir}), (std::vector<int>{291, 310, -1}));
    EXPECT_EQ(mob(24)->x, 300);
    EXPECT_EQ(mob(23)->mobId, 23);
}

// The tiles are not among the resources: they are asked for once and the message waits for them;
// the contents are read when the map data has been loaded.
TEST_F(MapEntryTest, AMissingMapIsAskedForAndTheMessageParked) {
    GameCanvas::currentScreen = nullptr;
    TempDir empty;
    platform::setResourceRoot(empty.path());
    Contents c;
    c.title = "Far Away";
    receive(mapEntry(c).message());
    EXPECT_EQ(generalSubsSent(), (std::vector<std::vector<sbyte>>{{-109, static_cast<sbyte>(PlayScript::kMapId)}}));
    EXPECT_TRUE(GameCanvas::isLoading);
    EXPECT_FALSE(gameScreenShown());
    EXPECT_TRUE(GameScr::mobs.empty());  // the old map's lists are gone, the new ones not read
    const auto parked = Controller::getInstance()->pendingMapMessage;
    ASSERT_TRUE(parked);
    EXPECT_TRUE(guardLines().empty());

    platform::setResourceRoot(TEST_RES_DIR);
    TileMap::loadMapFile(TileMap::mapID);
    Controller::getInstance()->readMapInfo(*parked);
    EXPECT_EQ(GameScr::mobs.size(), 2);
    EXPECT_EQ(TileMap::mapName, "Far Away");
    EXPECT_TRUE(gameScreenShown());
    EXPECT_FALSE(GameCanvas::isLoading);
    EXPECT_EQ(generalSubsSent().size(), 1u);
}

// A monster list that fails keeps the monsters read before it, reports the field group, and still
// shows the map, so the world does not stay frozen.
TEST_F(MapEntryTest, AFailedMonsterListStillShowsTheMap) {
    TileMap::lockedCells.put("5", "location");
    Contents c;
    c.mobs = {{0, 100}, {7, 200}};  // no template 7
    receive(mapEntry(c).message());
    EXPECT_TRUE(log.contains("LOI TAI JKL: 6 (command -18)")) << log.text();
    EXPECT_TRUE(guardLines().empty());
    EXPECT_EQ(GameScr::mobs.size(), 1);
    EXPECT_TRUE(GameScr::npcs.empty());
    EXPECT_EQ(TileMap::lockedCells.size(), 0);
    EXPECT_TRUE(gameScreenShown());
    EXPECT_FALSE(GameCanvas::isLoading);
    EXPECT_EQ(InfoDlg::title, "Field");
    EXPECT_EQ(Controller::lastMapId, PlayScript::kMapId);

    // A message cut inside the own y (four bytes, the name "Field", the zone and x first): group 2.
    receive(mapEntry({}).cutTo(4 + 2 + 5 + 1 + 2 + 1));
    EXPECT_TRUE(log.contains("LOI TAI JKL: 2 (command -18)")) << log.text();
}

TEST_F(MapEntryTest, TheOwnPetFollowsToTheNewPosition) {
    const auto me = Char::myChar();
    me->mobMe = std::make_shared<Mob>(-1, false, false, false, false, false, 0, 1, 0, 0, 0, 0, 0, 5, 0, false, false);
    receive(mapEntry({}).message());
    EXPECT_EQ((std::vector<int>{me->mobMe->x, me->mobMe->y}), (std::vector<int>{84, 224}));
}

TEST_F(MapEntryTest, PartyMembersInTheMapAreLinked) {
    auto own = std::make_shared<Party>();
    own->charId = WorldFixture::kOwnId;
    auto other = std::make_shared<Party>();
    other->charId = 2001;
    other->c = std::make_shared<Char>();
    GameScr::partyMembers.add(own);
    GameScr::partyMembers.add(other);
    receive(mapEntry({}).message());
    EXPECT_EQ(other->c, nullptr);  // not in the new map
    EXPECT_EQ(own->c, nullptr);
}

// ---- leaving the map

class LeaveMapTest : public MapEntryTest {
protected:
    void SetUp() override {
        MapEntryTest::SetUp();
        wasPC = Main::isPC;
        Main::isPC = true;
        gs = GameScr::getInstance();
        gs->showScreen();
        const auto me = Char::myChar();
        me->mobFocus = GameScr::mobs.get(0);
        me->npcFocus = GameScr::npcs.get(0);
        me->charFocus = GameScr::charsInMap.get(0);
        me->itemFocus = GameScr::itemsOnGround.get(0);
        me->focusList.add(GameScr::mobs.get(0));
        me->testCharId = 2001;
        me->testCharId2 = 2002;
        gs->countdownSeconds = 60;
        gs->countdownStart = 1000;
        Mob::eggList.add(std::make_shared<EggMonters>(10, 10));
        GameScr::dummies.add(std::make_shared<BuNhin>("D", 1, 1));
    }
    void TearDown() override {
        Mob::eggList.clear();
        Main::isPC = wasPC;
        MapEntryTest::TearDown();
    }
    // What -16 leaves: the flags, the old map's objects, focus, countdown and the centre key.
    void expectLeft() {
        EXPECT_TRUE(Char::isChangingMap);
        EXPECT_TRUE(Char::isWaitMapChange);
        EXPECT_TRUE(Mob::eggList.empty());
        EXPECT_EQ(gs->countdownSeconds, 0);
        EXPECT_EQ(gs->countdownStart, 0);
        const auto me = Char::myChar();
        EXPECT_FALSE(me->mobFocus || me->npcFocus || me->charFocus.lock() || me->itemFocus);
        EXPECT_TRUE(me->focusList.empty());
        EXPECT_EQ(me->testCharId, -9999);
        EXPECT_EQ(me->testCharId2, -9999);
        EXPECT_TRUE(GameScr::mobs.empty() && GameScr::npcs.empty() && GameScr::charsInMap.empty() &&
                    GameScr::itemsOnGround.empty() && GameScr::dummies.empty());
        EXPECT_EQ(gs->center, nullptr);
        EXPECT_TRUE(gameScreenShown());
    }
    std::shared_ptr<GameScr> gs;
    bool wasPC = false;
};

TEST_F(LeaveMapTest, ExtraBytesAndASecondTimeChangeNothingMore) {
    receive(Cmd::In::MAP_LEAVE, {});
    expectLeft();
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);  // the desktop shows no wait page
    const std::string once = WorldFixture::snapshot();
    receive(Cmd::In::MAP_LEAVE, {1, 2, 3});
    expectLeft();
    EXPECT_EQ(WorldFixture::snapshot(), once);
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(LeaveMapTest, APartyOfOneIsEmptiedAndOfTwoKept) {
    for (int n : {0, 1, 2, 3}) {
        SCOPED_TRACE(n);
        GameScr::partyMembers.clear();
        for (int i = 0; i < n; ++i) GameScr::partyMembers.add(std::make_shared<Party>());
        receive(Cmd::In::MAP_LEAVE, {});
        EXPECT_EQ(GameScr::partyMembers.size(), n >= 2 ? n : 0);
    }
}

TEST_F(LeaveMapTest, AnOpenTradeIsCancelled) {
    GameScr::isTradeOpen = true;
    receive(Cmd::In::MAP_LEAVE, {});
    EXPECT_FALSE(GameScr::isTradeOpen);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, Cmd::TRADE_CANCEL);
}

TEST_F(LeaveMapTest, WhileDeadThereIsNoCentreKey) {
    Char::myChar()->hp = 0;
    Char::myChar()->status = Char::STATUS_DEAD;
    receive(Cmd::In::MAP_LEAVE, {});
    EXPECT_EQ(gs->center, nullptr);
    expectLeft();
}

TEST_F(LeaveMapTest, APhoneShowsTheWaitPageUntilTheNextMap) {
    Main::isPC = false;
    receive(Cmd::In::MAP_LEAVE, {});
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
    EXPECT_EQ(GameCanvas::msgDlg->lines, std::vector<std::string>{"Xin chờ"});
    receive(mapEntry({}).message());
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    EXPECT_FALSE(Char::isChangingMap);
}

}  // namespace

// A map the resources lack, of its own size and tile set: the entry asks for its tiles with the
// map id as one byte, and their answer loads the grid and then the contents; the own character
// stands on the server's floor.
TEST_F(MapEntryTest, AMapTheResourcesLackIsLoadedFromTheTilesTheServerSends) {
    const auto me = Char::myChar();
    receive(Cmd::In::MAP_ENTRY, PlayScript::farMapEntryPayload());
    EXPECT_EQ(generalSubsSent(), (std::vector<std::vector<sbyte>>{
                                     {-109, static_cast<sbyte>(PlayScript::kFarMapId)}}));
    EXPECT_TRUE(GameCanvas::isLoading);
    EXPECT_TRUE(GameScr::mobs.empty());
    ASSERT_TRUE(Controller::getInstance()->pendingMapMessage);

    receive(Cmd::GENERAL_SUB, PlayScript::farMapTilesPayload());
    EXPECT_TRUE(guardLines().empty()) << log.text();
    EXPECT_EQ(Controller::getInstance()->pendingMapMessage, nullptr);
    EXPECT_EQ(TileMap::mapID, PlayScript::kFarMapId);
    EXPECT_EQ(TileMap::tileSetId, PlayScript::kFarTileSet);
    EXPECT_EQ((std::vector<int>{TileMap::width, TileMap::height, TileMap::pixelWidth, TileMap::pixelHeight}),
              (std::vector<int>{PlayScript::kFarWidth, PlayScript::kFarHeight, PlayScript::kFarWidth * 24,
                                PlayScript::kFarHeight * 24}));
    const auto tiles = PlayScript::farMapTiles();
    EXPECT_EQ(TileMap::tiles, std::vector<uint16_t>(tiles.begin(), tiles.end()));
    EXPECT_TRUE(gameScreenShown());
    EXPECT_FALSE(GameCanvas::isLoading);
    EXPECT_EQ(TileMap::mapName, PlayScript::kFarMapName);
    ASSERT_EQ(GameScr::mobs.size(), 1);
    EXPECT_EQ(GameScr::mobs.get(0)->x, PlayScript::kFarMobX);
    ASSERT_EQ(GameScr::itemsOnGround.size(), 1);
    EXPECT_EQ(GameScr::itemsOnGround.get(0)->itemMapID, PlayScript::kFarItemId);
    ASSERT_EQ(TileMap::waypoints.size(), 1);

    // The own character lands on the floor under it and stays there.
    for (int i = 0; i < 20; ++i) me->update();
    EXPECT_EQ((std::vector<int>{me->x, me->y}), (std::vector<int>{PlayScript::kFarOwnX, PlayScript::kFarFloorY}));
    EXPECT_EQ(me->status, Char::STATUS_STAND);
    EXPECT_TRUE(TileMap::tileTypeAt(me->x, me->y, TileMap::T_TOP));
    EXPECT_FALSE(log.contains("off the grid")) << log.text();
}

// Tiles cut short load nothing and still release the held entry; the map is not shown.
TEST_F(MapEntryTest, TilesCutShortReleaseTheHeldEntry) {
    receive(Cmd::In::MAP_ENTRY, PlayScript::farMapEntryPayload());
    auto tiles = PlayScript::farMapTilesPayload();
    tiles.resize(tiles.size() - 1);
    receive(Cmd::GENERAL_SUB, tiles);
    EXPECT_EQ(Controller::getInstance()->pendingMapMessage, nullptr);
    EXPECT_TRUE(TileMap::tiles.empty());
    EXPECT_TRUE(log.contains("Controller.mapTiles")) << log.text();
    EXPECT_FALSE(gameScreenShown());
    // Nothing stands on the missing grid, so nothing reads it.
    EXPECT_FALSE(TileMap::holdsFeetAt(PlayScript::kFarOwnX, PlayScript::kFarFloorY));
}

// A character the server places off the grid (below its bottom row, beside it) reads no cell and
// stays where it is put: one warning names the map, however many frames pass, and the next map
// load may warn again. The own character is first kept between the map's ends, as ever.
TEST_F(MapEntryTest, ACharacterOffTheGridIsWarnedOfOncePerMapLoad) {
    receive(mapEntry({}).message());
    ASSERT_TRUE(gameScreenShown());
    const int bottom = TileMap::pixelHeight;
    struct Place {
        const char* what;
        std::shared_ptr<Char> who;
        int x, y;
    };
    const auto other = std::make_shared<Char>();
    other->charId = 77;
    for (const Place& p : {Place{"below the bottom row", Char::myChar(), 100, bottom + 6},
                           Place{"on the bottom edge", Char::myChar(), 100, bottom},
                           Place{"another below the bottom row", other, 100, bottom + 30},
                           Place{"another right of the last row", other, TileMap::pixelWidth, bottom - 1}}) {
        SCOPED_TRACE(p.what);
        const size_t from = log.text().size();
        TileMap::loadMap(TileMap::tileSetId);
        for (const int status : {Char::STATUS_FALL, Char::STATUS_STAND, Char::STATUS_RUN}) {
            p.who->x = p.x;
            p.who->y = p.y;
            p.who->status = status;
            for (int i = 0; i < 5; ++i) p.who->update();
            EXPECT_EQ((std::vector<int>{p.who->x, p.who->y}), (std::vector<int>{p.x, p.y}));
        }
        const std::string text = log.text().substr(from);
        const std::string line = "map " + std::to_string(PlayScript::kMapId) + " (30 x 14 cells)";
        EXPECT_NE(text.find(line), std::string::npos) << text;
        EXPECT_EQ(text.find(line), text.rfind(line)) << text;
        EXPECT_EQ(text.find("index"), std::string::npos) << text;
    }
    // Back on the grid, the character falls to the floor as ever.
    const auto me = Char::myChar();
    me->x = 100;
    me->y = PlayScript::kFloorY - 48;
    me->status = Char::STATUS_FALL;
    for (int i = 0; i < 20; ++i) me->update();
    EXPECT_EQ(me->y, PlayScript::kFloorY);
}

// A character falling past the bottom row through cells without ground stops off the grid
// without reading a cell below it.
TEST_F(MapEntryTest, AFallThroughTheBottomRowReadsNoCellBelowIt) {
    const auto me = Char::myChar();
    receive(mapEntry({}).message());
    // Clear the column under x = 100 of its ground.
    for (int row = 0; row < TileMap::height; ++row) {
        TileMap::tileTypes[static_cast<size_t>(100 / 24 + row * TileMap::width)] = 0;
        TileMap::tileTypes[static_cast<size_t>(100 / 24 + 1 + row * TileMap::width)] = 0;
    }
    me->x = 110;
    me->y = PlayScript::kFloorY;
    me->status = Char::STATUS_FALL;
    me->vy = 1;
    const size_t from = log.text().size();
    for (int i = 0; i < 40; ++i) me->update();
    EXPECT_GE(me->y, TileMap::pixelHeight - 4);
    const std::string text = log.text().substr(from);
    EXPECT_EQ(text.find("index"), std::string::npos) << text;
}
