// The shared steps of the automation's tasks besides the fight: potions and food, death and
// revival, zone and map changes, ground items, and how a stop ends any of their waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/AutomationFixture.h"
#include "ui/ChatPopup.h"

namespace {

// Runs the automation's shared steps on a test clock and checks the packets they send, the
// milliseconds they take and the state they leave behind. A test arranges the character, bag,
// party, zones or ground items, hands a task body to step, and then compares the captured packets
// with the expected ones. No server answers by itself: a wait runs to its limit unless the between
// callback plays the server's part, as serverChangesZone does. Much of the game state is static
// and survives from one step to the next, so loops over cases put back what an earlier case may
// have changed.
class AutoTaskBaseTest : public AutomationTest {
protected:
    static constexpr int kHpPotionType = 16, kMpPotionType = 17, kFoodType = 18;

    // Runs the body as one task step and reports a failure without ending the test, so the caller
    // can still look at the result. The options carry the between callback, which receives the
    // elapsed milliseconds, and the time of a stop.
    StepResult step(const std::function<void(ScriptedTask&)>& body, const StepOptions& options = {}) {
        auto r = runTaskStep(body, options);
        EXPECT_EQ(r.failure, "");
        return r;
    }
    void potions() { step([](ScriptedTask& t) { t.autoUsePotions(); }); }

    // Answers the zone change the way the server does: the next map's contents in that zone.
    static std::function<void(int64_t)> serverChangesZone(CapturingSession& capture) {
        // The lambda holds the session by reference, so the session must outlive the step. All
        // captured packets are scanned on each call, and the comparison with the current zone
        // keeps an answered request from being answered again. Two requests for different zones
        // left in the capture would switch the zone back and forth, which is why loops clear the
        // sent packets first.
        return [&capture](int64_t) {
            for (const auto& m : capture.sent)
                if (m->command == 28 && TileMap::zoneID != m->getData().at(0)) {
                    // The zone is stored before the notification, so a wait that it ends already
                    // finds the new zone.
                    TileMap::zoneID = m->getData().at(0);
                    TileMap::notifyMapChanged();
                }
        };
    }
    // The zone list NPC beside the own character, its list open with these counts.
    void zoneList(std::vector<int> counts, int currentZone) {
        // Ten pixels is near enough that no walk is needed. The NPC is added to those already
        // there, so a test that calls this repeatedly clears the NPCs first.
        npc(13, own->x + 10, own->y);
        // The index in this list is the zone's number and the value its player count: {25, 5}
        // means 25 players in zone 0 and 5 in zone 1.
        GameScr::getInstance()->zoneCounts = std::move(counts);
        GameScr::isZoneListOpen = true;
        TileMap::zoneID = static_cast<sbyte>(currentZone);
    }
    std::string bubble() const {
        // The guard is held while the popup is read, and the line is returned as a copy, so the
        // caller needs no guard of its own.
        platform::WorldGuard world;
        return own->chatPopup && !own->chatPopup->lines.empty() ? own->chatPopup->lines.front() : "";
    }
};

// ---- potions and food

TEST_F(AutoTaskBaseTest, HpPotionBelowThePercentageInIntegerArithmeticAndNothingWhenDeadOrAtZero) {
    struct Case {
        const char* name;
        int hp, maxHp, percent, status;
        const char* sent;  // the HP potion in slot 5, the food in slot 6
    };
    // The threshold is 99 * 50 / 100 = 49 and the comparison is strict, so 48 drinks and 49 does
    // not. Food has no such threshold and is still eaten at 49, after the potion when both are
    // due. With no HP, or while dying or dead, neither is used.
    const Case cases[] = {
        {"below", 48, 99, 50, Char::STATUS_STAND, "11: 05 | 11: 06"},
        {"99 x 50 / 100 is 49, not 49.5", 49, 99, 50, Char::STATUS_STAND, "11: 06"},
        {"hp 0 standing", 0, 99, 50, Char::STATUS_STAND, ""},
        {"dying", 10, 99, 50, Char::STATUS_DYING, ""},
        {"dead", 10, 99, 50, Char::STATUS_DEAD, ""},
    };
    Char::isAHP = true;
    Char::isAFood = true;
    // This potion comes first in the bag, so the expected slot 5 also shows that the search passes
    // over items the character cannot use yet. A potion of exactly the own level is allowed.
    putInBag(3, 20, kHpPotionType, kOwnLevel + 1);  // above the own level
    putInBag(5, 21, kHpPotionType, kOwnLevel);
    putInBag(6, 22, kFoodType, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearSent();
        // The clock does not advance between the cases, so without this reset the time gate would
        // hold back a potion after one has been drunk.
        task->lastHpPotionTime = 0;
        own->hp = c.hp;
        own->maxHp = c.maxHp;
        own->status = c.status;
        Char::aHpValue = c.percent;
        potions();
        EXPECT_EQ(sentButMoves(), c.sent);
    }
}

TEST_F(AutoTaskBaseTest, TwoHpPotionsAreMoreThanTwoAndAHalfSecondsApart) {
    Char::isAHP = true;
    putInBag(0, 20, kHpPotionType, 1);
    own->hp = 1;
    potions();
    // The second call comes exactly 2500 ms after the first potion and must send nothing; the
    // third comes at 2501 ms and must drink.
    for (int ms : {2500, 1}) {
        clock.advance(ms);
        potions();
    }
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{11, 11}));
    // Two packets alone would not tell which call sent the second one. A potion drunk at 2500 ms
    // would have left a stamp 1 ms behind the clock.
    EXPECT_EQ(task->lastHpPotionTime, mSystem::currentTimeMs());
}

TEST_F(AutoTaskBaseTest, FoodFollowsTheActiveEffects) {
    struct Case {
        const char* name;
        std::vector<int> effectTypes;
        const char* sent;
    };
    // Type 0 is the food effect. Without effects, slot 1 is passed over, being five levels above
    // the character, and slot 2 with level 10 is taken. With other effects active, the level must
    // match the chosen 20, which leads to slot 4.
    const Case cases[] = {
        {"no effects: the first food of the level or below", {}, "11: 02"},
        {"effects without food: the food of the chosen level", {3, 5}, "11: 04"},
        {"a food effect among them: nothing", {3, 0}, ""},
    };
    Char::isAFood = true;
    Char::aFoodValue = 20;
    putInBag(1, 30, kFoodType, kOwnLevel + 5);
    putInBag(2, 31, kFoodType, 10);
    putInBag(4, 32, kFoodType, 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearSent();
        // Effects add up over the cases, so the list is emptied before this case's own are given.
        own->vEff.clear();
        for (int type : c.effectTypes) giveEffect(type);
        potions();
        EXPECT_EQ(sentButMoves(), c.sent);
    }
}

// The maximum MP is left to the fixture; the threshold comes out at 50, so 50 sends nothing and 49
// drinks. The two calls at 49 happen at the same clock time and both send, unlike HP potions,
// which must be more than 2500 ms apart.
TEST_F(AutoTaskBaseTest, MpBelowThePercentageUsesTheMpPotionActionWithoutATimeGate) {
    Char::isAMP = true;
    Char::aMpValue = 50;
    putInBag(7, 40, kMpPotionType, 1);
    own->mp = 50;
    potions();
    EXPECT_EQ(sentButMoves(), "");
    own->mp = 49;
    potions();
    potions();
    EXPECT_EQ(sentButMoves(), "11: 07 | 11: 07");
}

TEST_F(AutoTaskBaseTest, OneVisitedZoneIsForgottenOnceTheZonesCountInSecondsHavePassed) {
    // Three zones make an interval of 3 * 1000 = 3000 ms; the player counts themselves do not
    // matter here.
    GameScr::getInstance()->zoneCounts = {1, 1, 1};
    // The forgotten zone is drawn at random, so several seeds are tried to keep the result from
    // resting on a single draw.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Res::seedRandom(seed);
        Code::visitedZones = {4, 5, 6};
        // With a stamp of 0 the first step just records the current time. All three zones are
        // still there at 2999 ms, and the first one goes at 3000 ms.
        Code::lastZoneForgetTime = 0;
        step([](ScriptedTask& t) { t.basicStep(); });
        const int64_t stamped = Code::lastZoneForgetTime;
        EXPECT_EQ(stamped, mSystem::currentTimeMs());
        clock.advance(2999);
        step([](ScriptedTask& t) { t.basicStep(); });
        EXPECT_EQ(Code::visitedZones.size(), 3u);
        clock.advance(1);
        step([](ScriptedTask& t) { t.basicStep(); });
        // This must be an assertion that ends the test, because back() on an empty vector is
        // undefined.
        ASSERT_EQ(Code::visitedZones.size(), 2u);
        EXPECT_EQ(Code::visitedZones.back(), 6);  // the last entry is never the one drawn
        EXPECT_EQ(Code::lastZoneForgetTime, stamped + 3000);
    }
    // A single entry is the exception to the rule that the last one stays: it is removed. The
    // stamp still stands at the loop's last removal, so another 3000 ms make the next one due.
    Code::visitedZones = {4};
    clock.advance(3000);
    step([](ScriptedTask& t) { t.basicStep(); });
    EXPECT_TRUE(Code::visitedZones.empty());
}

// ---- death

TEST_F(AutoTaskBaseTest, AfterARevivalTheNextDeathWaitsTwoSecondsForALivingHealer) {
    // The own character goes in first and the healer second, which is why the cases below reach
    // the healer through index 1.
    partyMember(kOwnId, 1);
    const auto healer = partyMember(300, 6);
    own->hp = 0;
    // No server brings the character back to life, so its HP stays 0 and each further call meets
    // it dead again.
    const auto die = [&] { return step([](ScriptedTask& t) { t.handleDeath(true); }); };

    auto r = die();  // the first death revives at once
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{-9}));
    // The pause is 300 ms, as the test of reviving in place shows with 100 + 300 = 400, which
    // leaves 5000 ms as the limit of the wait for the map.
    EXPECT_EQ(r.ms, 5300);  // the map change that never came, then the pause
    clearSent();
    r = die();
    EXPECT_EQ(bubble(), "[BOT] Chờ hồi sinh!");
    EXPECT_EQ(sentButMoves(), "");
    // Waiting for the healer does not block. The step returns at once, and later calls compare the
    // clock until two seconds have passed.
    EXPECT_EQ(r.ms, 0);
    clock.advance(1999);
    die();
    EXPECT_EQ(sentButMoves(), "");
    clock.advance(1);
    die();
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{-9}));

    // A dead, dying or missing healer, or the switch, revives at once.
    const std::vector<std::function<void()>> noWait = {
        [&] { healer->hp = 0; },
        [&] { healer->status = Char::STATUS_DYING; },
        [&] { GameScr::partyMembers.get(1)->c = nullptr; },
        [&] { Auto::Actions::reviveWithoutWaiting = true; },
    };
    for (size_t i = 0; i < noWait.size(); ++i) {
        SCOPED_TRACE(i);
        // The healer, the party entry, the switch and the flag are put back before the case makes
        // its own change. Exactly one condition then differs from a party with a living healer,
        // and an immediate revival can be put down to it.
        healer->hp = 100;
        healer->status = Char::STATUS_STAND;
        GameScr::partyMembers.get(1)->c = healer;
        Auto::Actions::reviveWithoutWaiting = false;
        Auto::reviveDue = true;
        noWait[i]();
        clearSent();
        die();
        EXPECT_EQ(commandsButMoves(), (std::vector<int>{-9}));
    }
}

TEST_F(AutoTaskBaseTest, RevivingInPlaceNeedsTheSwitchNoHpAndTwoLuong) {
    struct Case {
        bool mode;
        int hp, luong, command;
    };
    // Command -10 revives in place and -9 does not. The first row meets all three conditions, and
    // each further row breaks one: 1 luong instead of 2, the switch off, or 1 HP left.
    const Case cases[] = {{true, 0, 2, -10}, {true, 0, 1, -9}, {false, 0, 50, -9}, {true, 1, 50, -9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.hp) + " " + std::to_string(c.luong));
        clearSent();
        GameScr::autoReviveMode = c.mode;
        own->hp = c.hp;
        // The status alone makes this a death, so the row with 1 HP still revives, though not in
        // place.
        own->status = Char::STATUS_DEAD;
        own->luong = c.luong;
        // The map of the revival arrives 100 ms later, which ends the wait.
        const auto r = step([](ScriptedTask& t) { t.handleDeath(false); },
                            {.between = [](int64_t ms) {
                                 if (ms == 100) TileMap::notifyMapChanged();
                             }});
        EXPECT_EQ(commandsButMoves(), std::vector<int>{c.command});
        // 100 ms until the map arrives and 300 ms of pause; unanswered, the same step would take
        // 5300 ms.
        EXPECT_EQ(r.ms, 400);
    }
}

// ---- zones and maps

TEST_F(AutoTaskBaseTest, AQuietZoneIsTheEmptiestUnvisitedOneBelowTwentyPlayers) {
    struct Case {
        const char* name;
        std::vector<int> counts;
        int current;
        std::vector<int> visited;
        int chosen;  // -1: none asked for
        std::vector<int> visitedAfter;
    };
    // In the first row zones 2 and 3 tie at 3 players, but 2 is visited, so 3 is chosen and added
    // to the visited list. In the last row no zone is left to choose: the visited list is emptied
    // and this step changes nothing, so the next one can choose afresh.
    const Case cases[] = {
        {"the fewest players", {25, 5, 3, 3, 19}, 0, {2}, 3, {2, 3}},
        {"ties go to the lowest zone", {0, 7, 7, 8}, 0, {}, 1, {1}},
        {"twenty is too many", {20, 20, 21}, 2, {}, -1, {}},
        {"19 is not", {20, 19, 21}, 2, {}, 1, {1}},
        {"the current zone is never chosen", {1, 9}, 0, {}, 1, {1}},
        {"every zone visited starts over", {1, 2}, 0, {1, 0}, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearSent();
        GameScr::npcs.clear();
        zoneList(c.counts, c.current);
        Code::visitedZones = c.visited;
        // An earlier case's change has just stamped the gate, and without this reset the ten
        // seconds between zone changes would block this one.
        Code::lastZoneChangeTime = 0;
        task->zoneId = -1;
        const auto r = step([](ScriptedTask& t) { t.changeToQuietZone(); }, {.between = serverChangesZone(*capture)});
        if (c.chosen < 0) {
            // The list is requested even when no zone qualifies, since the choice is made after
            // the wait for it.
            EXPECT_EQ(sentButMoves(), "36:");
            EXPECT_EQ(task->zoneId, -1);
        } else {
            // The request's first byte is the zone and its second is -1, written FF in the hex
            // text.
            EXPECT_EQ(sentButMoves(), "36: | 28: " + hex({static_cast<sbyte>(c.chosen), -1}));
            EXPECT_EQ(task->zoneId, c.chosen);
            EXPECT_EQ(Code::lastZoneChangeTime, mSystem::currentTimeMs());
        }
        EXPECT_EQ(Code::visitedZones, c.visitedAfter);
        EXPECT_EQ(r.ms, 2000);  // the zone list's wait; the change itself came at once
    }
}

TEST_F(AutoTaskBaseTest, AZoneChangeWaitsTenSecondsAfterTheLastAndNeedsTheNpcAndTheOpenList) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* sent;
    };
    // The time gate and the NPC are checked before anything is sent, so a failure there leaves no
    // packet. Whether the list is open is checked after the request, so that case still shows
    // command 36 but no 28.
    const Case cases[] = {
        {"9999 ms after the last", [] { Code::lastZoneChangeTime = mSystem::currentTimeMs() - 9999; }, ""},
        {"no zone NPC", [] { GameScr::npcs.clear(); }, ""},
        {"the list did not open", [] { GameScr::isZoneListOpen = false; }, "36:"},
        {"10000 ms after the last", [] { Code::lastZoneChangeTime = mSystem::currentTimeMs() - 10000; }, "36: | 28: 02 FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearSent();
        GameScr::npcs.clear();
        zoneList({5, 5, 5}, 0);
        Code::lastZoneChangeTime = 0;
        // This runs after the defaults above, which would otherwise overwrite the one condition
        // the case changes.
        c.arrange();
        step([](ScriptedTask& t) { t.changeZone(2); }, {.between = serverChangesZone(*capture)});
        EXPECT_EQ(sentButMoves(), c.sent);
    }
    // A far NPC is walked to first.
    clearSent();
    GameScr::npcs.clear();
    zoneList({5, 5, 5}, 0);
    // zoneList is wanted here for its counts, the open list and the current zone; its NPC at 10 px
    // is replaced by one at 23 px, which is out of reach.
    GameScr::npcs.clear();
    npc(13, own->x + 23, own->y);
    Code::lastZoneChangeTime = 0;
    step([](ScriptedTask& t) { t.changeZone(1); }, {.between = serverChangesZone(*capture)});
    // The last move sent must match the final position, so the server has been told about the
    // walk, which ends at the NPC's own x.
    EXPECT_EQ(lastMove(), std::make_pair(own->x, own->y));
    EXPECT_EQ(own->x, TileMapCells::x(5) + 23);
    EXPECT_EQ(task->zoneId, 1);
}

TEST_F(AutoTaskBaseTest, AZoneThatDoesNotChangeLeavesTheTaskAndTheGateAsTheyWere) {
    zoneList({5, 5, 5}, 0);
    // Without a between callback nobody answers the zone request, so both waits run to their
    // limits.
    const auto r = step([](ScriptedTask& t) { t.changeZone(2); });
    EXPECT_EQ(r.ms, 3000);  // the list's 2 s, then the change's 1 s
    EXPECT_EQ(task->zoneId, -1);
    // The gate is stamped when the zone has really changed, so a failed attempt does not start the
    // ten seconds and may be repeated at once.
    EXPECT_EQ(Code::lastZoneChangeTime, 0);
}

TEST_F(AutoTaskBaseTest, GoToMapZoneByTheValuesOfMapAndZone) {
    struct Case {
        const char* name;
        int map, zone;
        int mapId, zoneId;     // the task's afterwards (it starts at -1, -1)
        int travelTarget;      // -1: no travel
        const char* sent;      // null: a travel, which fails here and ends the step
        int64_t ms;            // -1: a travel's time
    };
    // The task's map and zone are written separately. A map of -1 stores the current map, while
    // naming the current map leaves the field at -1. Zone -1 picks a quiet zone: with counts {5,
    // 5, 5} and current zone 1, the tie goes to zone 0. The 2500 ms are the 2000 ms of the list's
    // wait and 500 ms that goToMapZone adds.
    const Case cases[] = {
        {"map below 0 keeps the current one", -1, 1, kMapId, -1, -1, "", 0},
        {"map above 159 is no map", 160, 1, -1, -1, -1, "", 0},
        {"map 159 is travelled to", 159, 2, -1, -1, 159, nullptr, -1},
        {"map 0 is travelled to", 0, 2, -1, -1, 0, nullptr, -1},
        {"the current map is no travel", kMapId, 2, -1, 2, -1, "36: | 28: 02 FF", 2500},
        {"zone below -1 keeps the current one", -1, -2, kMapId, 1, -1, "", 0},
        {"zone -1 is a quiet zone", -1, -1, kMapId, 0, -1, "36: | 28: 00 FF", 2500},
        {"the current zone", -1, 1, kMapId, -1, -1, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearSent();
        GameScr::npcs.clear();
        zoneList({5, 5, 5}, 1);
        TileMap::mapID = kMapId;
        // -1 is put back so that a target left by an earlier travel case is not taken for this
        // one's.
        TileMap::travelTarget = -1;
        Code::lastZoneChangeTime = 0;
        task->mapId = task->zoneId = -1;
        const auto r = step([&](ScriptedTask& t) { t.goToMapZone(c.map, c.zone, 0, 0); },
                            {.between = serverChangesZone(*capture)});
        EXPECT_EQ(task->mapId, c.mapId);
        EXPECT_EQ(task->zoneId, c.zoneId);
        EXPECT_EQ(TileMap::travelTarget, c.travelTarget);
        if (c.sent) {
            EXPECT_EQ(sentButMoves(), c.sent);
        } else {
            const auto sent = commandsButMoves();
            // The zone asked for differs from the current one, so a step that went on after the
            // failed travel would have requested the zone list.
            EXPECT_EQ(std::count(sent.begin(), sent.end(), 36), 0);
        }
        if (c.ms >= 0) {
            EXPECT_EQ(r.ms, c.ms);
        }
    }
}

// ---- ground items

TEST_F(AutoTaskBaseTest, EachPickUpTakesTheFirstItemOfItsKinds) {
    struct Case {
        const char* name;
        // A pointer to a member of Auto, so one loop can call the different pick-ups on the
        // scripted task.
        void (Auto::*pick)();
        int picked;  // the item id asked for; -1 none
    };
    // Ground items by id: template id and type.
    const int x = own->x, y = own->y;
    // All items lie at the character's feet, so distance plays no part and the choice depends on
    // kind and order alone.
    onGround(1, 50, 3, x, y);    // plain
    onGround(2, 12, 5, x, y);    // template 12
    onGround(3, 51, 17, x, y);   // MP potion
    onGround(4, 11, 5, x, y);    // template 11
    onGround(5, 52, 26, x, y);   // quest item
    onGround(6, 53, 27, x, y);   // type 27, also a quest item
    onGround(7, 54, 16, x, y);   // HP potion
    // Several items match most rows, and the one placed first wins: 5 before 6 for quest items, 3
    // before 7 for potions, and 2 before 6 in the last row, where template 12 comes ahead of type
    // 27.
    const Case cases[] = {
        {"quest items, types 25 to 28", &Auto::pickQuestItems, 5},
        {"template 11", &Auto::pickItems11, 4},
        {"potions, types 16 and 17", &Auto::pickPotions, 3},
        {"type 27 or template 12", &Auto::pickType27Items, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearSent();
        const auto r = step([&](ScriptedTask& t) { (t.*c.pick)(); });
        EXPECT_EQ(sentButMoves(), "-14: " + hex({0, static_cast<sbyte>(c.picked)}));
        // Nobody answers the pick-up, so this is the full limit of its wait.
        EXPECT_EQ(r.ms, 1000);
    }
    // With just an item of no wanted kind left, a pick-up must return without sending or waiting.
    GameScr::itemsOnGround.clear();
    onGround(1, 50, 3, x, y);
    for (const auto& c : cases) {
        clearSent();
        const auto r = step([&](ScriptedTask& t) { (t.*c.pick)(); });
        EXPECT_EQ(sentButMoves(), "") << c.name;
        EXPECT_EQ(r.ms, 0) << c.name;
    }
}

TEST_F(AutoTaskBaseTest, AnotherPlayersItemIsLeftUntilItIsFifteenSecondsOld) {
    const auto item = onGround(9, 11, 5, own->x, own->y);
    item->othersFlag = true;
    step([](ScriptedTask& t) { t.pickItems11(); });
    // The calls that pick nothing take no time, so the item is 14999 ms old here and exactly 15000
    // ms old after the next advance, when it may be taken.
    clock.advance(14999);
    step([](ScriptedTask& t) { t.pickPotions(); });
    step([](ScriptedTask& t) { t.pickItems11(); });
    EXPECT_EQ(sentButMoves(), "");
    clock.advance(1);
    step([](ScriptedTask& t) { t.pickItems11(); });
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{-14}));
    // A quest item is taken whoever it belongs to.
    clearSent();
    onGround(10, 60, 25, own->x, own->y)->othersFlag = true;
    step([](ScriptedTask& t) { t.pickQuestItems(); });
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{-14}));
}

TEST_F(AutoTaskBaseTest, PickUpsWalkByTheirOwnReach) {
    struct Case {
        const char* name;
        void (Auto::*pick)();
        int templateId, type, dx, dy;
        bool walks, focuses;
    };
    // A distance of 22 px is within reach and 23 px is not, sideways or upwards. Potions and
    // type-27 items are walked to up to 150 px; at 151 px the character stays and takes no focus,
    // but the request is still sent. Quest items never set the focus, even when walked to.
    const Case cases[] = {
        {"a quest item 22 px away", &Auto::pickQuestItems, 60, 25, 22, 0, false, false},
        {"a quest item 23 px away", &Auto::pickQuestItems, 60, 25, 23, 0, true, false},
        {"a template-11 item 23 px up", &Auto::pickItems11, 11, 5, 0, -23, true, true},
        {"a template-11 item close by", &Auto::pickItems11, 11, 5, 10, 0, false, true},
        {"a potion 150 px away", &Auto::pickPotions, 61, 16, -150, 0, true, true},
        {"a potion 151 px away", &Auto::pickPotions, 61, 16, 151, 0, false, false},
        {"a type-27 item 151 px away", &Auto::pickType27Items, 62, 27, 151, 0, false, false},
    };
    const int x0 = TileMapCells::x(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearSent();
        GameScr::itemsOnGround.clear();
        // Earlier cases may have moved the character and set its focus, so both are put back
        // before the item is placed relative to the start.
        me(x0, floorY());
        own->itemFocus = nullptr;
        const auto item = onGround(8, c.templateId, c.type, x0 + c.dx, floorY() + c.dy);
        step([&](ScriptedTask& t) { (t.*c.pick)(); });
        EXPECT_EQ(own->x, c.walks ? x0 + c.dx : x0);
        EXPECT_EQ(own->itemFocus == item, c.focuses);
        EXPECT_EQ(commandsButMoves(), (std::vector<int>{-14}));  // asked for, walked or not
    }
}

TEST_F(AutoTaskBaseTest, APickUpWaitEndsWhenTheAnswerComes) {
    // Unanswered, this pick-up would take 1000 ms; the notification at 120 ms must end the wait at
    // that moment.
    onGround(4, 11, 5, own->x, own->y);
    const auto r = step([](ScriptedTask& t) { t.pickItems11(); }, {.between = [](int64_t ms) {
                                                                     if (ms == 120) ItemMap::notifyPickUp();
                                                                 }});
    EXPECT_EQ(r.ms, 120);
}

// ---- stopping

TEST_F(AutoTaskBaseTest, AStopDuringAnyWaitEndsTheStepAtOnceAndSendsNothingMore) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(ScriptedTask&)> body;
    };
    // Each body sends something and then waits longer than 50 ms, so the stop falls inside the
    // wait that the case names.
    const Case cases[] = {
        {"the pause after walking to a monster", [this] { spawn(1, TileMapCells::x(30), floorY()); },
         [](ScriptedTask& t) { t.attackMobs(-1, -1); }},
        {"the zone list's wait", [this] { zoneList({1, 2}, 0); }, [](ScriptedTask& t) { t.changeToQuietZone(); }},
        {"the wait for the map after a revival", [this] { own->hp = 0; },
         [](ScriptedTask& t) { t.handleDeath(false); }},
        {"the wait for a pick-up's answer", [this] { onGround(4, 11, 5, own->x, own->y); },
         [](ScriptedTask& t) { t.pickItems11(); }},
        {"the wait for a quest item", [this] { onGround(4, 60, 25, own->x, own->y); },
         [](ScriptedTask& t) { t.pickQuestItems(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers of an earlier case could give the body another target or a second zone NPC, so
        // the world is emptied before the case arranges its own.
        GameScr::mobs.clear();
        GameScr::npcs.clear();
        GameScr::itemsOnGround.clear();
        clearSent();
        c.arrange();
        size_t sentAtStop = 0;
        const auto r = step(c.body, {.between = [&](int64_t ms) {
                                         // The packets are counted at the moment of the stop. The
                                         // count includes moves, since walking to a monster sends
                                         // nothing else before its pause.
                                         if (ms == 50) sentAtStop = capture->sent.size();
                                     },
                                     .stopAtMs = 50});
        EXPECT_TRUE(r.stopped);
        EXPECT_EQ(r.ms, 50);
        EXPECT_EQ(capture->sent.size(), sentAtStop);
        // The count starts at 0, so this proves that the callback ran and that the step had
        // already sent something when it was stopped. Without it, a body that did nothing would
        // pass the comparison above.
        EXPECT_GT(sentAtStop, 0u);
    }
}

}  // namespace
