// The quest task: what it sends for each quest index and step, its item tables, the points it
// spends, the friend and start-map steps, the way home after a death, and the talk entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "automation/AutoTask.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/AutomationFixture.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace {

// "command: payload" as the request capture writes it; a sub-command goes first in the payload.
std::string req(int command, std::vector<int> bytes) {
    // The command is written in decimal and each payload byte as two hex digits. The mask keeps
    // the low byte only, so -2 comes out as FE and fits buf with its terminator.
    std::string out = std::to_string(command) + ":";
    for (int b : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(b & 0xFF));
        out += std::string(" ") + buf;
    }
    return out;
}
std::string sub(int subCommand, std::vector<int> bytes) {
    // The list is a by-value copy, so putting the sub-command in front leaves the caller's list
    // alone.
    bytes.insert(bytes.begin(), subCommand);
    return req(Cmd::CHAR_SUB, bytes);
}

constexpr int kQuestNpc = 14;  // the quest tables' NPC of every step

// Each test gets a new quest task, but the quest tables, friends, NPC templates and food switch
// that a step reads are static. SetUp fills the quest tables once the base has made the own
// character, and TearDown empties them all so that the next test inherits nothing.
class AutoTaskTest : public AutomationTest {
protected:
    std::shared_ptr<AutoTask> quest = std::make_shared<AutoTask>();

    void SetUp() override {
        AutomationTest::SetUp();
        setClass(own, 1);
        own->level = 5;
        own->hp = own->maxHp = 100;
        own->status = Char::STATUS_STAND;
        // Fed, with the tier's food in the bag, the sorts just sent: only the quest step sends.
        putInBag(0, 23, 18, 1);
        giveEffect(0);
        quest->lastBagSortTime = quest->lastBoxSortTime = quest->lastAddPointTime = mSystem::currentTimeMs();
        // Rows 0 to 12 exist, so quest index 13 has no entry. The map table names the current map
        // everywhere, which leaves no journey to make before a talk.
        GameScr::taskNpcTable.assign(13, std::vector<sbyte>(20, kQuestNpc));
        GameScr::taskMapTable.assign(13, std::vector<sbyte>(20, kMapId));
        npc(kQuestNpc, own->x + 10, floorY());
        own->arrItemBox.clear();
        own->arrItemBody.assign(16, nullptr);
    }
    void TearDown() override {
        GameScr::taskNpcTable.clear();
        GameScr::taskMapTable.clear();
        GameScr::foodShop2Items.reset();
        GameScr::friends.clear();
        Npc::arrNpcTemplate.clear();
        Char::isAFood = false;
        AutomationTest::TearDown();
    }

    // A negative step leaves taskMaint null: the index stands, but there is no quest.
    void onQuest(int index, int step) {
        own->taskId = index;
        own->taskMaint = nullptr;
        if (step < 0) return;
        own->taskMaint = std::make_shared<Task>();
        own->taskMaint->step = step;
    }
    // One step, the bag and box just sorted.
    StepResult step() {
        // Stamped again before each step, because pauses and earlier steps move the clock and a
        // sort that falls due would add its own requests.
        quest->lastBagSortTime = quest->lastBoxSortTime = mSystem::currentTimeMs();
        return runStep([this] { quest->execute(); });
    }
    // The potential-point requests sent.
    std::string pointRequests() const {
        // With no bytes after the sub-command this ends without a blank, so it matches a point
        // request whatever stat and amount follow.
        const std::string prefix = sub(static_cast<int>(Cmd::CharSub::ADD_POINT), {});
        std::string out;
        for (const auto& r : std::vector<std::string>{sentButMoves()}) {
            size_t at = 0;
            while ((at = r.find(prefix, at)) != std::string::npos) {
                // The cut ends at the separator; the last request has none, so end is npos and
                // substr takes the rest. Moving on by the prefix length keeps a request from being
                // found twice.
                const size_t end = r.find(" |", at);
                out += (out.empty() ? "" : " | ") + r.substr(at, end == std::string::npos ? end : end - at);
                at += prefix.size();
            }
        }
        return out;
    }
    void wear(int slot, int templateId) {
        auto worn = std::make_shared<Item>();
        worn->template_ = std::make_shared<ItemTemplate>(static_cast<short>(templateId), static_cast<sbyte>(slot));
        own->arrItemBody.at(static_cast<size_t>(slot)) = worn;
    }
};

TEST_F(AutoTaskTest, EachQuestIndexAndStepSendsItsRequests) {
    const std::string talk0 = req(Cmd::NPC_MENU_CONFIRM, {kQuestNpc, 0}),
                      talk1 = req(Cmd::NPC_MENU_CONFIRM, {kQuestNpc, 1}),
                      talk2 = req(Cmd::NPC_MENU_CONFIRM, {kQuestNpc, 2}),
                      open = req(Cmd::NPC_MENU_ACTION, {0, kQuestNpc, 0, 0});
    struct Case {
        const char* what;
        int index, step;  // step -1: no quest
        std::string sent;
    };
    const std::vector<Case> cases = {
        {"index 0 without a quest talks", 0, -1, talk0},
        {"index 0 step 6 opens", 0, 6, open},
        {"index 1 without a quest", 1, -1, talk0},
        {"index 1 step 0", 1, 0, talk1},
        {"index 1 step 4", 1, 4, talk0},
        {"index 1 step 3", 1, 3, talk2},
        {"index 1 step 5", 1, 5, open},
        {"index 1 step 6 does nothing", 1, 6, ""},
        {"index 2 without a quest does nothing", 2, -1, ""},
        {"index 4 without a quest talks on its map", 4, -1, talk0},
        {"index 4 step 3", 4, 3, open},
        {"index 6 step 2 stays", 6, 2, ""},
        {"index 7 step 12", 7, 12, talk1},
        {"index 7 step 14", 7, 14, talk2},
        {"index 7 step 11", 7, 11, talk0},
        {"index 7 step 16", 7, 16, open},
        {"index 8 step 2 takes entry 3", 8, 2, req(Cmd::NPC_MENU_ACTION, {0, kQuestNpc, 3, 0})},
        {"index 10 step 3", 10, 3, open},
        {"index 11 step 2", 11, 2, open},
        {"index 13 does nothing", 13, 0, ""},
    };
    // The cases share one fixture, so each sets its quest and gear anew and empties the capture
    // just before the step.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        onQuest(c.index, c.step);
        wear(1, AutoTask::kQuestItem);  // as quests 2 to 8 ask
        wear(2, AutoTask::classWeapon(1));  // as quest 9 and later ask
        clearSent();
        const auto r = step();
        // Some cases expect an empty capture, which a step that broke off early would give too;
        // the failure text tells the two apart.
        EXPECT_TRUE(r.failure.empty()) << r.failure;
        EXPECT_EQ(sentButMoves(), c.sent);
    }
}

TEST_F(AutoTaskTest, WithoutAQuestMapTheTaskStaysPut) {
    // Quest 4 without a quest talks when its map is the current one, as the table test shows, so
    // the silence here comes from the negative map.
    GameScr::taskMapTable.assign(13, std::vector<sbyte>(20, -2));
    wear(1, AutoTask::kQuestItem);
    onQuest(4, -1);
    clearSent();
    TileMap::travelTarget = -1;
    step();
    EXPECT_EQ(sentButMoves(), "");
    EXPECT_EQ(TileMap::travelTarget, -1);
    EXPECT_EQ(quest->mapId, -1);  // no way to a map was taken, not even the current one's zones
}

TEST_F(AutoTaskTest, TheTierAndFoodTableAndTheClassWeapons) {
    struct Tier {
        int level, tier, food, effect;
    };
    // The edges of the bands matter: 9 still gives tier 1 and 10 gives tier 10, 49 gives 40 and 50
    // gives 50. Level 130 falls back to the first row.
    for (const auto& t : std::vector<Tier>{{1, 1, 23, 0},     {9, 1, 23, 0},     {10, 10, 24, 1}, {19, 10, 24, 1},
                                           {20, 20, 25, 2},   {39, 30, 26, 3},   {40, 40, 27, 4}, {49, 40, 27, 4},
                                           {50, 50, 29, 28},  {129, 50, 29, 28}, {130, 1, 23, 0}}) {
        SCOPED_TRACE(t.level);
        const auto got = AutoTask::tierOf(t.level);
        EXPECT_EQ(got.tier, t.tier);
        EXPECT_EQ(got.food, t.food);
        EXPECT_EQ(got.foodEffect, t.effect);
    }
    const std::vector<std::pair<int, int>> weapons = {{0, 194}, {1, 94}, {2, 65}, {3, 99}, {4, 109}, {5, 119}, {6, 119}, {7, 194}};
    for (const auto& [cls, weapon] : weapons) EXPECT_EQ(AutoTask::classWeapon(cls), weapon) << cls;
    // The step sets the food switch to the tier.
    own->level = 25;
    // Quest 1 step 6 sends nothing itself. Level 25 lies in the band from 20, and aFoodValue takes
    // the tier, not the level.
    onQuest(1, 6);
    step();
    EXPECT_TRUE(Char::isAFood);
    EXPECT_EQ(Char::aFoodValue, 20);
}

TEST_F(AutoTaskTest, PotentialPointsGoToConstitutionUpToItsCapThenToTheClassStat) {
    struct Case {
        int cls, level, free, constitution;
        std::string sent;
    };
    const int add = static_cast<int>(Cmd::CharSub::ADD_POINT);
    // The bytes are the stat's index, a 0 and the amount. At level 10 constitution 30 lacks 5 to
    // its cap, so 5 of the 50 points go there; at level 11 it lacks 20, and if only 4 are free,
    // all 4 go. At or over the cap the points go to stat 0 for classes 1 and 3 and to stat 3 for
    // class 6. Classes 2 and 4 spend nothing here.
    const std::vector<Case> cases = {
        {2, 5, 10, 0, ""},
        {4, 30, 10, 0, ""},
        {1, 10, 50, 30, sub(add, {2, 0, 5})},   // cap 35 up to level 10
        {1, 11, 50, 30, sub(add, {2, 0, 20})},  // cap 50 above
        {3, 11, 4, 30, sub(add, {2, 0, 4})},
        {1, 11, 7, 50, sub(add, {0, 0, 7})},
        {3, 5, 7, 35, sub(add, {0, 0, 7})},
        {6, 11, 7, 60, sub(add, {3, 0, 7})},
        {6, 11, 0, 0, ""},
    };
    onQuest(1, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cls) + " level " + std::to_string(c.level));
        setClass(own, c.cls);
        own->level = c.level;
        own->potentialPoints = c.free;
        own->potentials = {0, 0, c.constitution, 0};
        // The food must follow the level, 23 at level 5 but 24 at 10 and 11, or the step would
        // find its tier's food missing.
        putInBag(0, AutoTask::tierOf(c.level).food, 18, 1);
        // Zero puts the last spending far back, so the stamp left by the previous case doesn't
        // hold this one up.
        quest->lastAddPointTime = 0;
        clearSent();
        step();
        EXPECT_EQ(pointRequests(), c.sent);
    }
    // At most once a second.
    setClass(own, 1);
    own->potentialPoints = 5;
    quest->lastAddPointTime = 0;
    step();
    clearSent();
    step();
    EXPECT_EQ(pointRequests(), "");
}

TEST_F(AutoTaskTest, TheFriendStepAsksAtMostFourPlayersWhileTheListIsNotEmpty) {
    TileMap::mapID = 27;
    onQuest(11, 1);
    auto known = std::make_shared<Friend>();
    known->name = "Known";
    // One entry is enough to make the list non-empty. The same name also stands among the seven
    // players put on the map below.
    GameScr::friends.add(known);
    for (int i = 0; i < 6; ++i) player(100 + i, own->x + 50, floorY())->name = "P" + std::to_string(i);
    player(200, own->x + 50, floorY())->name = "Known";
    clearSent();
    step();
    int adds = 0;
    for (int c : commandsButMoves()) adds += c == Cmd::FRIEND_ADD;
    // Eight requests for seven players mean that someone is asked twice: the limit of four holds
    // for one round, not for the whole step.
    EXPECT_EQ(adds, 4 + 4);  // map 27, then the same list again once the walk to map 1 is over
}

TEST_F(AutoTaskTest, TheStartMapStepByWeaponKind) {
    struct Case {
        const char* kind;
        int map, npc, option;
    };
    // The kind picks the map, the NPC and the option. A kind the task doesn't know ends up like
    // quat, on map 27 with option 1.
    const std::vector<Case> cases = {
        {"kiem", 1, 9, 0},   {"tieu", 1, 9, 1},   {"kunai", 72, 10, 0}, {"cung", 72, 10, 1},
        {"dao", 27, 11, 0},  {"quat", 27, 11, 1}, {"anything", 27, 11, 1},
    };
    setClass(own, 0);
    onQuest(9, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        quest->update(c.kind, -1);
        TileMap::mapID = c.map;
        npc(c.npc, own->x + 10, floorY());
        clearSent();
        step();
        EXPECT_EQ(sentButMoves(), req(Cmd::NPC_MENU_ACTION, {0, c.npc, 1, c.option}));
        // Elsewhere the task sets out for that map.
        TileMap::mapID = kMapId;
        // The last three kinds share map 27, so a target left from the row before would pass
        // unnoticed; -1 rules that out.
        TileMap::travelTarget = -1;
        step();
        EXPECT_EQ(TileMap::travelTarget, c.map);
    }
}

TEST_F(AutoTaskTest, ADeadCharacterFromQuestNineOnGoesBackToMap27AfterTheRevival) {
    struct Case {
        int index, map;
        bool home;
    };
    // Index 8 gets no trip to map 27, and neither does index 9 when it died on map 72. The
    // return-home request comes first in all four cases.
    for (const auto& c : std::vector<Case>{{9, kMapId, true}, {12, kMapId, true}, {8, kMapId, false}, {9, 72, false}}) {
        SCOPED_TRACE(std::to_string(c.index) + " on " + std::to_string(c.map));
        onQuest(c.index, 0);
        own->hp = 0;
        own->status = Char::STATUS_DEAD;
        TileMap::mapID = c.map;
        TileMap::travelTarget = -1;
        Auto::reviveDue = true;
        clearSent();
        step();
        const auto sent = commandsButMoves();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], Cmd::RETURN_HOME);
        EXPECT_EQ(TileMap::travelTarget, c.home ? 27 : -1);
    }
}

TEST_F(AutoTaskTest, QuestThreeWithoutAQuestBuysNoFood) {
    own->arrItemBag.assign(12, nullptr);  // no food at all
    auto shopFood = std::make_shared<Item>();
    shopFood->template_ = std::make_shared<ItemTemplate>(23, 18);
    GameScr::foodShop2Items = std::vector<std::shared_ptr<Item>>{shopFood};
    npc(4, own->x + 10, floorY());
    TileMap::mapID = 1;  // a village
    // Only the step differs between the rounds. Step 1 buys once, which shows that the shop, the
    // NPC and the empty bag are enough for a purchase, so the zero for -1 comes from the missing
    // quest.
    for (const int s : {-1, 1}) {
        SCOPED_TRACE(s);
        onQuest(3, s);
        clearSent();
        step();
        int buys = 0;
        for (int c : commandsButMoves()) buys += c == Cmd::ITEM_BUY;
        EXPECT_EQ(buys, s < 0 ? 0 : 1);
    }
}

TEST_F(AutoTaskTest, QuestZeroTalksThroughTheTalkEntryOnly) {
    struct Case {
        int npcId;
        std::vector<std::vector<std::string>> menu;
        std::string sent;
    };
    // The number of the matching row goes into the third byte. When two rows match, the first
    // wins, so the second case sends 0; with no match or no rows nothing is sent.
    const std::vector<Case> cases = {
        {kQuestNpc, {{"Shop"}, {"Talk"}}, req(Cmd::NPC_MENU_ACTION, {0, kQuestNpc, 1, 0})},
        {kQuestNpc, {{"Nói chuyện"}, {"Talk"}}, req(Cmd::NPC_MENU_ACTION, {0, kQuestNpc, 0, 0})},
        {kQuestNpc, {{"Shop"}, {"Leave"}}, ""},
        {kQuestNpc, {}, ""},
    };
    onQuest(0, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        // The table is indexed by template id, so id 14 needs 15 places; the others stay null.
        Npc::arrNpcTemplate.assign(kQuestNpc + 1, nullptr);
        auto t = std::make_shared<NpcTemplate>();
        t->npcTemplateId = kQuestNpc;
        t->menu = c.menu;
        Npc::arrNpcTemplate[kQuestNpc] = t;
        clearSent();
        step();
        EXPECT_EQ(sentButMoves(), c.sent);
    }
}

TEST_F(AutoTaskTest, ItsTextNamesTheWeaponAndTheLimit) {
    quest->update("kiem", 30);
    EXPECT_EQ(quest->ToString(), "Auto nhiệm vụ: kiem < or = 30");
    // A limit of -1 means none, and the text then ends after the weapon.
    quest->update("cung", -1);
    EXPECT_EQ(quest->ToString(), "Auto nhiệm vụ: cung");
}

TEST_F(AutoTaskTest, ItsPausesLastTheirFullTimeOnTheClockAndAStopEndsThem) {
    const auto r = runStep([] {
        AutoTask::sleep(300);
        AutoTask::waitSignal(200);
    });
    // The two pauses add up, 300 + 200; one that ended early would give less.
    EXPECT_EQ(r.ms, 500);
    StepOptions stop;
    stop.stopAtMs = 100;
    const auto s = runStep([] { AutoTask::waitSignal(5000); }, stop);
    EXPECT_TRUE(s.stopped);
    EXPECT_LT(s.ms, 5000);
}

}  // namespace
