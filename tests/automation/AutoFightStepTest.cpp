// The fight step of the automation's tasks, played on a world thread as the worker plays it:
// which monsters and players it takes, how it walks to them, the skill and the attack it sends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/AutomationFixture.h"

namespace {

// The tests set up monsters, players and the own character, play one step of a scripted task
// through runTaskStep(), then read the target lists and the requests that were sent. The step
// starts a cool-down and leaves a stand position behind, so a test with several fights has to
// reset what it doesn't want carried over.
class AutoFightStepTest : public AutomationTest {
protected:
    // The ids of the monsters and characters the last fight step aimed at.
    static std::vector<int> targetIds() {
        // The target lists are shared with the world thread, so they are read under the guard.
        // Monsters come first, then players, and an empty entry shows as -1.
        platform::WorldGuard world;
        std::vector<int> out;
        for (const auto& m : Auto::targetMobs) out.push_back(m ? m->mobId : -1);
        for (const auto& c : Auto::targetChars) out.push_back(c ? c->charId : -1);
        return out;
    }
    // Plays one attack step, where -1 means no filter, and fails the test if the step ended in an
    // error or was stopped. Without that check a step that broke off could pass for one that found
    // no target.
    void fight(int templateId = -1, int mobId = -1) {
        const auto r = runTaskStep([&](ScriptedTask& t) { t.attackMobs(templateId, mobId); });
        EXPECT_EQ(r.failure, "");
        EXPECT_FALSE(r.stopped);
    }
};

TEST_F(AutoFightStepTest, EligibilityFollowsStatusHpRankSwitchesAndFilters) {
    struct Case {
        const char* name;
        int status, hp, rank;
        bool elite, boss;
        int templateFilter, idFilter;
        bool eligible;
    };
    // Rank 1 obeys only the elite switch and rank 2 only the boss switch: each "switch off" row
    // has the other switch on. Rank 3 is refused with both on. The monster has id 3 and template
    // 4, which the filter rows match or miss.
    const Case cases[] = {
        {"a plain standing monster", Mob::STATUS_STAND, 10, 0, false, false, -1, -1, true},
        {"dying", Mob::STATUS_DYING, 10, 0, false, false, -1, -1, false},
        {"gone", Mob::STATUS_GONE, 10, 0, false, false, -1, -1, false},
        {"moving", Mob::STATUS_MOVE, 10, 0, false, false, -1, -1, true},
        {"hp 0", Mob::STATUS_STAND, 0, 0, false, false, -1, -1, false},
        {"hp 1", Mob::STATUS_STAND, 1, 0, false, false, -1, -1, true},
        {"elite, switch off", Mob::STATUS_STAND, 10, 1, false, true, -1, -1, false},
        {"elite, switch on", Mob::STATUS_STAND, 10, 1, true, false, -1, -1, true},
        {"chief, switch off", Mob::STATUS_STAND, 10, 2, true, false, -1, -1, false},
        {"chief, switch on", Mob::STATUS_STAND, 10, 2, false, true, -1, -1, true},
        {"beast, both switches on", Mob::STATUS_STAND, 10, 3, true, true, -1, -1, false},
        {"its template", Mob::STATUS_STAND, 10, 0, false, false, 4, -1, true},
        {"another template", Mob::STATUS_STAND, 10, 0, false, false, 5, -1, false},
        {"its id", Mob::STATUS_STAND, 10, 0, false, false, -1, 3, true},
        {"another id", Mob::STATUS_STAND, 10, 0, false, false, -1, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::mobs.clear();
        auto m = spawn(3, 300, floorY(), 4, c.rank);
        m->status = c.status;
        m->hp = c.hp;
        Auto::Actions::attackElite = c.elite;
        Auto::Actions::attackBoss = c.boss;
        EXPECT_EQ(Auto::isEligible(*m, c.templateFilter, c.idFilter), c.eligible);
    }
    // A monster the map no longer lists is no target however well it does.
    auto gone = spawn(9, 300, floorY());
    // The local pointer keeps the monster alive after the list is emptied, so its own state is
    // still good and only its absence from the list can refuse it.
    GameScr::mobs.clear();
    EXPECT_FALSE(Auto::isEligible(*gone, -1, -1));
}

TEST_F(AutoFightStepTest, OnMapsThirtyFiveAndThirtySevenSomeSpawnPointsAreWalkedToAFixedPointBeside) {
    struct Case {
        int map, spawnX, spawnY, x, y;
    };
    // On the listed maps two spawn points can share one standing point: on map 37 both (732, 600)
    // and (756, 576) lead to (756, 600). Map and both coordinates must match exactly, so (732,
    // 600) on map 35 and (924, 600) on map 37 are left as they are.
    const Case cases[] = {
        {35, 1284, 528, 1308, 552}, {35, 1836, 648, 1812, 672}, {35, 1428, 528, 1452, 552},
        {37, 732, 600, 756, 600},   {37, 756, 576, 756, 600},   {37, 828, 360, 852, 384},
        {37, 852, 360, 852, 384},   {37, 876, 408, 900, 432},   {37, 900, 408, 900, 432},
        {37, 876, 624, 924, 648},   {37, 924, 624, 924, 648},
        // the same points elsewhere, and a near miss, are walked to as they are
        {36, 1284, 528, 1284, 528}, {35, 732, 600, 732, 600},   {37, 924, 600, 924, 600},
    };
    buildTileMap(std::vector<std::string>(30, std::string(80, '#')));  // every cell a surface
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + ": " + std::to_string(c.spawnX) + "," + std::to_string(c.spawnY));
        TileMap::mapID = c.map;
        GameScr::mobs.clear();
        // Puts the own character back at the same start, away from every point in the table, so
        // that each case has a walk to record.
        me(24 * 3, 24 * 3);
        const auto m = spawn(1, c.spawnX, c.spawnY);
        const auto r = runTaskStep([&](ScriptedTask& t) { t.moveToMob(m); });
        EXPECT_EQ(lastMove(), std::make_pair(c.x, c.y));
        EXPECT_EQ(std::make_pair(task->standX, task->standY), std::make_pair(c.x, c.y));
        EXPECT_EQ(own->mobFocus, m);
        EXPECT_EQ(r.ms, 500);
    }
    // The stand before the last walk is kept.
    EXPECT_EQ(std::make_pair(task->lastStandX, task->lastStandY), std::make_pair(732, 600));
}

TEST_F(AutoFightStepTest, FindTargetPrefersASpawnOnASurfaceThenAnyEligibleOne) {
    // The monster in the air is spawned first, so taking the first eligible one would pick it; the
    // one on the floor must win by its position.
    const auto air = spawn(1, TileMapCells::x(20), airY());
    const auto ground = spawn(2, TileMapCells::x(30), floorY());
    std::shared_ptr<Mob> found;
    runTaskStep([&](ScriptedTask& t) { found = t.findTargetMob(-1, -1); });
    EXPECT_EQ(found, ground);
    EXPECT_EQ(own->mobFocus, ground);

    // With no eligible monster left on a surface, the one in the air is good enough.
    ground->status = Mob::STATUS_DYING;
    runTaskStep([&](ScriptedTask& t) { found = t.findTargetMob(-1, -1); });
    EXPECT_EQ(found, air);

    air->hp = 0;
    // Set to something other than 0 so that the reset of the stand, which goes with finding no
    // target, can be seen.
    task->standX = task->standY = 77;
    runTaskStep([&](ScriptedTask& t) { found = t.findTargetMob(-1, -1); });
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(own->mobFocus, nullptr);
    EXPECT_EQ(std::make_pair(task->standX, task->standY), std::make_pair(0, 0));
}

TEST_F(AutoFightStepTest, TheTaskSticksToTheSpawnPointItStandsOn) {
    const auto first = spawn(1, TileMapCells::x(10), floorY());
    const auto second = spawn(2, TileMapCells::x(12), floorY());
    fight();
    EXPECT_EQ(own->mobFocus, first);
    // The focus moves on, but the stand still names the first monster's spawn point.
    own->mobFocus = second;
    // The first fight used the skill. Unless it is ready again the second step would send nothing
    // and the target could not be told.
    own->mySkill->lastTimeUse = 0;
    fight();
    EXPECT_EQ(targetIds().front(), 1);
}

TEST_F(AutoFightStepTest, ExtraMonstersLieWithinAHundredByFiftyPixelsOfTheTargetsSpawnPoint) {
    const int x = TileMapCells::x(20), y = floorY();
    // High enough that the skill's target count cuts nothing off and the distance and state of
    // each extra monster decide alone.
    own->mySkill->maxFight = 20;
    spawn(1, x, y, 4);  // the target
    struct Extra {
        int id, dx, dy, templateId, rank, status, hp;
        bool taken;
    };
    // Both limits are inclusive: 100 across is taken and 101 is not, and 51 down is one too far.
    // Dead and beast monsters and those of another template are left out, but an extra needs
    // neither hp nor the rank switch that a first target needs.
    const Extra extras[] = {
        {10, 100, 0, 4, 0, Mob::STATUS_STAND, 10, true},
        {11, -100, -50, 4, 0, Mob::STATUS_STAND, 10, true},
        {12, 101, 0, 4, 0, Mob::STATUS_STAND, 10, false},
        {13, 0, 51, 4, 0, Mob::STATUS_STAND, 10, false},
        {14, 0, 0, 4, 3, Mob::STATUS_STAND, 10, false},         // a beast
        {15, 0, 0, 4, 2, Mob::STATUS_STAND, 10, true},          // rank switches are not asked here
        {16, 0, 0, 4, 0, Mob::STATUS_STAND, 0, true},           // nor the hp
        {17, 0, 0, 4, 0, Mob::STATUS_DYING, 10, false},
        {18, 0, 0, 5, 0, Mob::STATUS_STAND, 10, false},         // another template
    };
    std::vector<int> want = {1};
    for (const auto& e : extras) {
        auto m = spawn(e.id, x + e.dx, y + e.dy, e.templateId, e.rank);
        m->status = e.status;
        m->hp = e.hp;
        if (e.taken) want.push_back(e.id);
    }
    fight(4);
    EXPECT_EQ(targetIds(), want);
    std::string ids;
    // Request 60 carries one byte for each monster in target order, so the expected text is built
    // from the same list of ids as the targets.
    for (int id : want) ids += (ids.empty() ? "" : " ") + hex({static_cast<sbyte>(id)});
    EXPECT_EQ(sentButMoves(), "41: 00 05 | 60: " + ids);
}

TEST_F(AutoFightStepTest, TheSkillsTargetCountCapsTheExtraMonstersAndPlayers) {
    const int x = TileMapCells::x(20), y = floorY();
    // The count includes the target itself, so monsters 1 and 2 use it up. The player would be
    // hostile and in range, but players are added after monsters and find no room.
    own->mySkill->maxFight = 2;
    for (int id = 1; id <= 4; ++id) spawn(id, x, y);
    player(500, x, y, 3);
    fight();
    EXPECT_EQ(targetIds(), (std::vector<int>{1, 2}));
}

TEST_F(AutoFightStepTest, HostilePlayersInRangeAndInFrontJoinTheAttack) {
    struct Case {
        const char* name;
        int ownPk, theirPk;
        int duelId;  // the own first duel partner's id (-9999 none)
        int dx, dy;  // from the target monster
        int dir;     // the own facing
        int status;
        bool invisible;
        bool taken;
    };
    // Team 4 is hostile to 5 and 6, whichever side is which. A 3 on either side is enough, while 1
    // has to be on both. A duel partner is hostile without any of these. The reach of 60 by 40 is
    // inclusive, and a player at the same x counts as in front, whichever way the own character
    // faces.
    const Case cases[] = {
        {"teams 4 and 5", 4, 5, -9999, 0, 0, 1, Char::STATUS_STAND, false, true},
        {"teams 4 and 6", 6, 4, -9999, 0, 0, 1, Char::STATUS_STAND, false, true},
        {"both team 5", 5, 5, -9999, 0, 0, 1, Char::STATUS_STAND, false, false},
        {"teams 4 and 7", 4, 7, -9999, 0, 0, 1, Char::STATUS_STAND, false, false},
        {"they are 3", 0, 3, -9999, 0, 0, 1, Char::STATUS_STAND, false, true},
        {"we are 3", 3, 0, -9999, 0, 0, 1, Char::STATUS_STAND, false, true},
        {"both 1", 1, 1, -9999, 0, 0, 1, Char::STATUS_STAND, false, true},
        {"only they are 1", 0, 1, -9999, 0, 0, 1, Char::STATUS_STAND, false, false},
        {"the duel partner", 0, 0, 500, 0, 0, 1, Char::STATUS_STAND, false, true},
        {"no duel, no PK", 0, 0, -9999, 0, 0, 1, Char::STATUS_STAND, false, false},
        {"at the edge of the skill's reach", 3, 0, -9999, 60, -40, 1, Char::STATUS_STAND, false, true},
        {"one past it in x", 3, 0, -9999, 61, 0, 1, Char::STATUS_STAND, false, false},
        {"one past it in y", 3, 0, -9999, 0, 41, 1, Char::STATUS_STAND, false, false},
        {"behind, facing right", 3, 0, -9999, -50, 0, 1, Char::STATUS_STAND, false, false},
        {"behind, facing left", 3, 0, -9999, -50, 0, -1, Char::STATUS_STAND, false, true},
        {"in front, facing left", 3, 0, -9999, 50, 0, -1, Char::STATUS_STAND, false, false},
        {"level with us, facing left", 3, 0, -9999, 0, 0, -1, Char::STATUS_STAND, false, true},
        {"dying", 3, 0, -9999, 0, 0, 1, Char::STATUS_DYING, false, false},
        {"dead", 3, 0, -9999, 0, 0, 1, Char::STATUS_DEAD, false, false},
        {"hidden", 3, 0, -9999, 0, 0, 1, Char::STATUS_HIDDEN, false, false},
        {"invisible", 3, 0, -9999, 0, 0, 1, Char::STATUS_STAND, true, false},
    };
    // The own character stands on the monster's spawn point; the skill reaches 60 x 40 px.
    const int x = TileMapCells::x(20), y = floorY();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::mobs.clear();
        GameScr::charsInMap.clear();
        clearSent();
        me(x, y);
        own->dir = c.dir;
        own->typePk = static_cast<sbyte>(c.ownPk);
        own->testCharId = c.duelId;
        // The skill was used in the case before, and the stand is still set from it. Both are
        // reset so that each case starts with a ready skill and no remembered spawn point.
        own->mySkill->lastTimeUse = 0;
        task->standX = task->standY = 0;
        spawn(1, x, y);
        auto p = player(500, x + c.dx, y + c.dy, c.theirPk);
        p->status = c.status;
        p->isInvisible = c.invisible;
        fight();
        EXPECT_EQ(targetIds(), c.taken ? (std::vector<int>{1, 500}) : (std::vector<int>{1}));
    }
}

TEST_F(AutoFightStepTest, TheSkillKindDecidesTheRequestsAfterTheSkillChoice) {
    struct Case {
        const char* name;
        int type;
        bool withPlayer;
        const char* sent;
    };
    // Each kind chooses the skill first with request 41. An attack on monsters alone is request
    // 60, but a player among the targets changes it to request 4, which ends with the player's id
    // in four bytes, high byte first: 500 is 00 00 01 F4. A kind that is neither attack nor buff
    // sends nothing more.
    const Case cases[] = {
        {"an attack on monsters", SkillTemplate::TYPE_ATTACK, false, "41: 00 05 | 60: 01"},
        {"an attack on monsters and a player", SkillTemplate::TYPE_ATTACK, true, "41: 00 05 | 4: 01 01 00 00 01 F4"},
        {"a buff on oneself", SkillTemplate::TYPE_BUFF, false, "41: 00 05 | 74: 01"},
        {"a skill of another kind", SkillTemplate::TYPE_REVIVE, false, "41: 00 05"},
    };
    const int x = TileMapCells::x(8), y = floorY();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScr::mobs.clear();
        GameScr::charsInMap.clear();
        clearSent();
        // A new skill for each case, so no cool-down is left from the one before.
        giveSkill(5, c.type);
        spawn(1, x, y);
        if (c.withPlayer) player(500, x, y, 3);
        fight();
        EXPECT_EQ(sentButMoves(), c.sent);
        // The use is stamped for every kind here, even the one that sends no request after the
        // choice.
        EXPECT_EQ(own->mySkill->lastTimeUse, mSystem::currentTimeMs());  // shown
    }
}

TEST_F(AutoFightStepTest, ACoolingSkillSendsNothingAndTooLittleManaKillsTheOwnCharacterInstead) {
    spawn(1, TileMapCells::x(8), floorY());
    const auto skill = own->mySkill;
    // Cooling down with 100 ms added: until 1100 ms after the last use.
    for (int since : {0, 1099}) {
        SCOPED_TRACE(since);
        clearSent();
        skill->lastTimeUse = mSystem::currentTimeMs() - since;
        fight();
        EXPECT_EQ(sentButMoves(), "");
    }
    skill->lastTimeUse = mSystem::currentTimeMs() - 1100;
    fight();
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{41, 60}));

    clearSent();
    // The skill is made ready and the mana set one point short, so mana is the only thing that can
    // prevent the attack.
    skill->lastTimeUse = 0;
    own->mp = skill->manaUse - 1;
    fight();
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{36}));  // the self-kill's request
    // The skill was not used on this path, so its cool-down must not have started.
    EXPECT_EQ(skill->lastTimeUse, 0);
}

TEST_F(AutoFightStepTest, NoTargetLeavesTheTargetListsEmptyAndSendsNothing) {
    Auto::targetMobs.add(nullptr);  // what an earlier step must not leave behind
    // A monster of rank 3, which the eligibility check refuses under either switch. The map is
    // therefore not empty, and the step has to clear the old entry although it finds nobody to
    // attack.
    spawn(1, TileMapCells::x(8), floorY(), 0, 3);
    fight();
    EXPECT_TRUE(targetIds().empty());
    EXPECT_EQ(sentButMoves(), "");
}

TEST_F(AutoFightStepTest, AMonsterTheMainThreadRemovesDuringTheWalkIsNotAttacked) {
    // Placed well away so that the step walks first. The walk's pause is what gives the other
    // thread time to change the list.
    const auto m = spawn(1, TileMapCells::x(40), floorY());
    const auto r = runTaskStep([](ScriptedTask& t) { t.attackMobs(-1, -1); },
                               {.between = [&](int64_t ms) {
                                    // 100 ms falls inside the 500 ms pause, after the target was
                                    // chosen and before the attack. A step that relied on its
                                    // first check would attack a monster that is no longer listed.
                                    if (ms == 100) GameScr::mobs.clear();  // the server's "gone"
                                }});
    EXPECT_EQ(r.ms, 500);  // the walk's pause
    EXPECT_EQ(own->mobFocus, nullptr);  // dropped by the check after the walk
    EXPECT_EQ(m->mobId, 1);             // the step's own pointer kept it alive
    EXPECT_TRUE(targetIds().empty());
    EXPECT_EQ(sentButMoves(), "");
}

TEST_F(AutoFightStepTest, ClearedMapsOneHundredFourteenAndFifteenLeadOnToTheNext) {
    struct Case {
        int map;
        bool switchOn, monsterLeft;
        int mapId;
    };
    // Only 114 and 115 lead on, each to the next number; 116 ends the row and keeps -1. The switch
    // must be on and the map must hold no monster, and the last two rows break one condition each.
    const Case cases[] = {
        {114, true, false, 115}, {115, true, false, 116}, {116, true, false, -1},
        {114, false, false, -1}, {114, true, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + (c.switchOn ? " on" : " off") + (c.monsterLeft ? " monster" : ""));
        GameScr::mobs.clear();
        TileMap::mapID = c.map;
        Auto::Actions::changeMapWhenCleared = c.switchOn;
        // A zone change counts as having just happened, which keeps that out of the result and
        // leaves the map id as the thing to check.
        Code::lastZoneChangeTime = mSystem::currentTimeMs();  // no zone change now
        task->mapId = -1;
        if (c.monsterLeft) spawn(1, TileMapCells::x(40), floorY());
        runTaskStep([](ScriptedTask& t) { t.changeMapWhenCleared(-1, -1); });
        EXPECT_EQ(task->mapId, c.mapId);
    }
}

TEST_F(AutoFightStepTest, FightingWhileTheMainThreadChangesTheMonsterList) {
    // Monsters come and go every few ms of the step; each step either attacks a listed monster
    // or sends nothing. ThreadSanitizer watches the lists.
    own->mySkill->coolDown = 0;
    int next = 1;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        clearSent();
        const auto r = runTaskStep([](ScriptedTask& t) { t.attackMobs(-1, -1); },
                                   {.between = [&](int64_t ms) {
                                        // The periods of 70 and 110 ms differ, so additions and
                                        // removals fall at shifting moments of the walk and the
                                        // list can grow, shrink or run empty during a step.
                                        if (ms % 70 == 0) {
                                            spawn(next, TileMapCells::x(10 + next % 30), floorY());
                                            // Counts on through all rounds, so no id is given
                                            // twice, while the positions repeat over 30 columns,
                                            // from 10 to 39.
                                            ++next;
                                        }
                                        if (ms % 110 == 0 && !GameScr::mobs.empty()) GameScr::mobs.removeAt(0);
                                    }});
        EXPECT_EQ(r.failure, "");
        // Held for the whole comparison, so both lists are read in one state. A step without a
        // target leaves its list empty and the loop has nothing to check.
        platform::WorldGuard world;
        for (const auto& m : Auto::targetMobs) {
            bool listed = false;
            for (const auto& l : GameScr::mobs) listed = listed || l == m;
            EXPECT_TRUE(listed);  // nothing waits between the last check and the attack
        }
    }
}

}  // namespace
