#pragma once
// For tests of the automation's tasks: a small world on the movement fixture's manual clock and
// capturing session, and a runner that plays one task step on a world thread the way the
// controller's worker does (holding the world lock, waiting only through the world waits), moving
// the clock only while the thread is parked and letting the test play the main thread (the
// server's answers, monsters that die or leave) between two moves.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Party.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "automation/Auto.h"
#include "automation/Code.h"
#include "framework/Res.h"
#include "gamescreen/GameScr.h"
#include "platform/Threads.h"
#include "support/MovementFixture.h"
#include "support/TileMapBuilder.h"
#include "support/WorldFixture.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

// A task whose step the test gives.
struct ScriptedTask : Auto {
    std::function<void(ScriptedTask&)> step;
    void execute() override {
        if (step) step(*this);
    }
};

// How AutomationTest::runStep plays a step, and what came of it.
struct AutoStepOptions {
    // Runs on this thread under the world lock whenever the step is parked, before the clock
    // moves; given the ms since the step began.
    std::function<void(int64_t)> between;
    int64_t stopAtMs = -1;   // asks the thread to stop once this much time has passed
    int64_t limitMs = 60000; // a step still running then is stopped (and the test fails)
};
struct AutoStepResult {
    int64_t ms = 0;        // manual time the step took
    bool stopped = false;  // it ended on Stopped
    std::string failure;   // what it threw otherwise
};

class AutomationTest : public MovementTest {
protected:
    using StepOptions = AutoStepOptions;
    using StepResult = AutoStepResult;

    static constexpr int kOwnId = 7;
    static constexpr int kOwnLevel = 30;
    // The fixture's map: 60 x 10 cells, open air over a floor in the bottom row.
    static constexpr int kMapId = 40;
    static constexpr int kColumns = 60, kRows = 10;
    static int floorY() { return TileMapCells::y(kRows - 1); }
    static int airY() { return TileMapCells::y(4); }

    std::shared_ptr<Char> own;
    std::shared_ptr<ScriptedTask> task = std::make_shared<ScriptedTask>();

    void SetUp() override {
        MovementTest::SetUp();
        WorldFixture::clear();
        resetAutomation();
        Res::seedRandom(1);
        std::vector<std::string> rows(kRows - 1, std::string(kColumns, '.'));
        rows.push_back(std::string(kColumns, '#'));
        buildTileMap(rows);
        TileMap::mapID = kMapId;
        TileMap::zoneID = 0;
        own = me(TileMapCells::x(5), floorY());
        own->charId = kOwnId;
        own->level = kOwnLevel;
        own->dir = 1;
        own->arrItemBag.assign(12, nullptr);
        Char::isAHP = Char::isAMP = Char::isAFood = false;
        Char::aHpValue = Char::aMpValue = 20;
        Char::aFoodValue = 70;
        giveSkill(5, SkillTemplate::TYPE_ATTACK);
    }

    void TearDown() override {
        Code::stopThreads();
        resetAutomation();
        Char::isAHP = Char::isAMP = Char::isAFood = false;
        Char::aHpValue = Char::aMpValue = 20;
        Char::aFoodValue = 70;
        Effect::templates.clear();
        TileMap::mapID = TileMap::zoneID = 0;
        own = nullptr;
        WorldFixture::clear();
        MovementTest::TearDown();
    }

    // The automation's statics and the game screen's lists and flags it reads, as at start.
    static void resetAutomation() {
        Auto::targetMobs.clear();
        Auto::targetChars.clear();
        Auto::reviveDue = false;
        Auto::Actions::changeMapWhenCleared = Auto::Actions::reviveWithoutWaiting = false;
        Auto::Actions::attackElite = Auto::Actions::attackBoss = false;
        Code::visitedZones.clear();
        Code::lastZoneForgetTime = 0;
        Code::lastZoneChangeTime = 0;
        Code::currentTask = nullptr;
        GameScr::partyMembers.clear();
        GameScr::itemsOnGround.clear();
        GameScr::isZoneListOpen = false;
        GameScr::autoReviveMode = false;
        if (GameScr::instance) GameScr::getInstance()->zoneCounts.clear();
        TileMap::isWaitingMapChange = false;
        ItemMap::pickWaiting = false;
    }

    // ---- the world

    // The own character's current skill.
    std::shared_ptr<Skill> giveSkill(int templateId, int type, int dx = 60, int dy = 40, int maxFight = 3,
                                     int manaUse = 5, int coolDown = 1000) {
        auto t = std::make_shared<SkillTemplate>();
        t->id = static_cast<sbyte>(templateId);
        t->type = type;
        auto s = std::make_shared<Skill>();
        s->template_ = t;
        s->dx = dx;
        s->dy = dy;
        s->maxFight = maxFight;
        s->manaUse = manaUse;
        s->coolDown = coolDown;
        own->mySkill = s;
        return s;
    }

    void setClass(const std::shared_ptr<Char>& c, int classId) {
        c->nClass = std::make_shared<NClass>();
        c->nClass->classId = classId;
    }

    // A monster standing on its spawn point (x, y) in GameScr::mobs.
    static std::shared_ptr<Mob> spawn(int id, int x, int y, int templateId = 0, int rank = 0) {
        auto m = mapMob(id, x, y, templateId);
        m->levelBoss = static_cast<short>(rank);
        return m;
    }

    // Another player of the map (in GameScr::charsInMap).
    static std::shared_ptr<Char> player(int id, int x, int y, int pk = 0) {
        auto c = other(x, y, Char::STATUS_STAND);
        c->charId = id;
        c->typePk = static_cast<sbyte>(pk);
        GameScr::charsInMap.add(c);
        return c;
    }

    // An item of the template in the own bag's slot.
    std::shared_ptr<Item> putInBag(int slot, int templateId, int type, int level) {
        auto it = std::make_shared<Item>();
        it->template_ = std::make_shared<ItemTemplate>(static_cast<short>(templateId), static_cast<sbyte>(type));
        it->template_->level = static_cast<sbyte>(level);
        it->listIndex = slot;
        it->quantity = 1;
        own->arrItemBag.at(static_cast<size_t>(slot)) = it;
        return it;
    }

    // An item of the template resting on the ground (in GameScr::itemsOnGround).
    static std::shared_ptr<ItemMap> onGround(int id, int templateId, int type, int x, int y) {
        auto it = std::make_shared<ItemMap>();
        it->itemMapID = id;
        it->template_ = std::make_shared<ItemTemplate>(static_cast<short>(templateId), static_cast<sbyte>(type));
        it->x = it->xEnd = x;
        it->y = it->yEnd = y;
        it->createdAt = mSystem::currentTimeMs();
        GameScr::itemsOnGround.add(it);
        return it;
    }

    // A party member of the class; the own character when id is kOwnId.
    std::shared_ptr<Char> partyMember(int id, int classId, int hp = 100, int status = Char::STATUS_STAND) {
        auto c = id == kOwnId ? own : other(0, floorY(), status);
        c->charId = id;
        c->hp = hp;
        c->status = status;
        setClass(c, classId);
        auto p = std::make_shared<Party>();
        p->charId = id;
        p->c = c;
        GameScr::partyMembers.add(p);
        return c;
    }

    // An NPC of the template at (x, y), in GameScr::npcs.
    static std::shared_ptr<Npc> npc(int templateId, int x, int y) {
        auto n = std::make_shared<Npc>();
        n->template_ = std::make_shared<NpcTemplate>();
        n->template_->npcTemplateId = templateId;
        n->x = x;
        n->y = y;
        n->status = 0;
        GameScr::npcs.add(n);
        return n;
    }

    // An effect of that type on the own character (Effect::templates gets its template).
    void giveEffect(int type) {
        auto t = std::make_shared<EffectTemplate>();
        t->id = static_cast<sbyte>(Effect::templates.size());
        t->type = static_cast<sbyte>(type);
        Effect::templates.push_back(t);
        own->vEff.add(std::make_shared<Effect>(t->id, 0, 60000, static_cast<short>(0)));
    }

    // ---- running a step

    // Runs body once on a world thread holding the world lock, the clock moving 1 ms whenever the
    // thread is parked in a wait that is not due. Call without the world lock.
    StepResult runStep(const std::function<void()>& body, const StepOptions& options = {}) {
        StepResult result;
        std::atomic<bool> done{false};
        const int64_t start = clock.monotonicMs();
        platform::Thread thread(
            "AutoStep",
            [&](std::stop_token) {
                {
                    platform::WorldGuard world;
                    try {
                        body();
                    } catch (const platform::Stopped&) {
                        result.stopped = true;
                    } catch (const std::exception& e) {
                        result.failure = e.what();
                    }
                }
                done = true;
            },
            platform::Thread::Kind::World);
        bool stopAsked = false;
        for (;;) {
            EXPECT_TRUE(platform::awaitWorldThreadsParked(10000));
            if (done) break;
            const int64_t elapsed = clock.monotonicMs() - start;
            if (options.between) {
                platform::WorldGuard world;
                options.between(elapsed);
            }
            if (!stopAsked && ((options.stopAtMs >= 0 && elapsed >= options.stopAtMs) || elapsed >= options.limitMs)) {
                EXPECT_LT(elapsed, options.limitMs) << "the step did not end";
                thread.requestStop();
                stopAsked = true;
                continue;  // a stopped thread ends without the clock moving
            }
            EXPECT_TRUE(platform::awaitWorldThreadsParked(10000));
            if (done) break;
            if (!stopAsked) clock.advance(1);
        }
        thread.join();
        result.ms = clock.monotonicMs() - start;
        return result;
    }

    // One call of the task's step as the worker makes it.
    StepResult runTaskStep(const std::function<void(ScriptedTask&)>& step, const StepOptions& options = {}) {
        task->step = step;
        return runStep([this] { task->execute(); }, options);
    }

    // The requests sent so far but the walk's moves, as "command: payload | ...".
    std::string sentButMoves() const {
        platform::WorldGuard world;
        std::string out;
        for (const auto& m : capture->sent) {
            if (m->command == 1) continue;
            if (!out.empty()) out += " | ";
            out += std::to_string(m->command) + ":";
            const auto bytes = m->getData();
            if (!bytes.empty()) out += " " + hex(bytes);
        }
        return out;
    }
    std::vector<int> commandsButMoves() const {
        platform::WorldGuard world;
        std::vector<int> out;
        for (const auto& m : capture->sent)
            if (m->command != 1) out.push_back(m->command);
        return out;
    }
    // The last move request's point, (-1, -1) without one.
    std::pair<int, int> lastMove() const {
        platform::WorldGuard world;
        for (auto it = capture->sent.rbegin(); it != capture->sent.rend(); ++it)
            if ((*it)->command == 1) {
                const auto d = (*it)->getData();
                if (d.size() < 4) break;
                const auto u = [&](size_t i) { return (static_cast<int>(static_cast<byte>(d[i])) << 8) | static_cast<byte>(d[i + 1]); };
                return {static_cast<short>(u(0)), static_cast<short>(u(2))};
            }
        return {-1, -1};
    }
    void clearSent() {
        platform::WorldGuard world;
        capture->sent.clear();
    }
};
