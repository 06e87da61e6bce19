// The automation's fight step on a busy map (100 monsters, 100 other characters, every one a
// hostile player in reach): how long it holds the world lock between two waits, beside one
// update of the game screen on the same map measured in the same run. The main thread waits for
// the worker at most that long, so the figure should stay at a tenth of the update.
//   BM_FightStepDecision: a step at a monster in reach, which attacks without waiting (the whole
//     step is one stretch under the lock); allowed 2x the update.
//   BM_FightStepLongestStretch: the longer of that and the stretch of a step that first chooses
//     a monster across the map and walks to it (up to its pause); allowed 0.1x the update.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "automation/Auto.h"
#include "common/BusyMap.h"
#include "common/Limits.h"
#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "world/TileMap.h"

namespace {

constexpr int kMobs = 100, kChars = 100, kTemplate = 10;

struct FightTask : Auto {
    void execute() override { attackMobs(-1, -1); }
};

struct Scene {
    std::shared_ptr<GameScr> screen;
    std::shared_ptr<FightTask> task = std::make_shared<FightTask>();
    bool ready = false;

    Scene() {
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setResourceRoot(BENCH_RES_DIR);
        platform::setStore(platform::makeMemoryStore());
        bench::enterScreenshotMap();
        bench::fillEffectTable(200);
        bench::makeMobTemplates(kTemplate);
        const int w = TileMap::pixelWidth, h = TileMap::pixelHeight;
        if (w < 200 || h < 200) return;
        for (int i = 0; i < kMobs; ++i) {
            auto m = std::make_shared<Mob>(static_cast<short>(i), false, false, false, false, false, kTemplate, 1, 800,
                                           20, 1000, static_cast<short>(40 + (i * 41) % (w - 80)),
                                           static_cast<short>(40 + (i * 29) % (h - 80)), Mob::STATUS_MOVE,
                                           static_cast<sbyte>(0), false, false);
            GameScr::mobs.add(m);
        }
        for (int i = 0; i < kChars; ++i) {
            auto c = std::make_shared<Char>();
            c->charId = 1000 + i;
            c->x = 40 + (i * 37) % (w - 80);
            c->y = 40 + (i * 23) % (h - 80);
            c->hp = c->maxHp = 1000;
            c->status = Char::STATUS_STAND;
            c->typePk = 3;
            GameScr::charsInMap.add(c);
        }
        const auto me = Char::myChar();
        me->hp = me->maxHp = me->mp = me->maxMp = 1000;
        me->status = Char::STATUS_STAND;
        me->typePk = 3;
        auto skill = std::make_shared<Skill>();
        skill->template_ = std::make_shared<SkillTemplate>();
        skill->template_->id = 1;
        skill->template_->type = SkillTemplate::TYPE_ATTACK;
        skill->dx = w;  // every character is in reach: the longest scan
        skill->dy = h;
        skill->maxFight = kMobs + kChars;
        skill->manaUse = 1;
        me->mySkill = skill;
        screen = GameScr::getInstance();
        ready = true;
    }
    ~Scene() {
        GameScr::mobs.clear();
        GameScr::charsInMap.clear();
        Auto::targetMobs.clear();
        Auto::targetChars.clear();
        Mob::arrMobTemplate.clear();
        GameScr::clearInstance();
        Char::clearMyChar();
    }

    // A target in reach: the step attacks without waiting.
    void aimInReach() {
        const auto me = Char::myChar();
        const auto target = GameScr::mobs.get(kMobs / 2);
        me->x = target->xFirst;
        me->y = target->yFirst;
        me->mobFocus = target;
        task->standX = task->standY = 0;
        me->mySkill->lastTimeUse = 0;
    }
    // No target: the step chooses one and walks to it before its first wait.
    void aimAcrossTheMap() {
        const auto me = Char::myChar();
        me->x = 30;
        me->y = 30;
        me->mobFocus = nullptr;
        task->standX = task->standY = 0;
        me->mySkill->lastTimeUse = 0;
    }

    // The time of one step up to its first wait (or its end), on a world thread whose stop is
    // already asked for, so that the first wait ends the step at once.
    double stretchMs() {
        double ms = 0;
        platform::Thread t(
            "FightStep",
            [&](std::stop_token st) {
                while (!st.stop_requested()) {
                }
                platform::WorldGuard world;
                const double t0 = bench::nowMs();
                try {
                    task->execute();
                } catch (const platform::Stopped&) {
                }
                ms = bench::nowMs() - t0;
            },
            platform::Thread::Kind::World);
        t.requestStop();
        t.join();
        return ms;
    }

    double updateMs() {
        return bench::bestMs(20, [&] {
            ++GameCanvas::gameTick;
            screen->update();
        });
    }
};

void BM_FightStepDecision(benchmark::State& state) {
    Scene scene;
    if (!scene.ready) {
        state.SkipWithError("map 250 is missing (build the resources first)");
        return;
    }
    double limit = scene.updateMs();
    double best = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        scene.aimInReach();
        best = std::min(best, scene.stretchMs());
    }
    limit = std::min(limit, scene.updateMs());
    bench::report(state, best, limit, 2);
}

void BM_FightStepLongestStretch(benchmark::State& state) {
    Scene scene;
    if (!scene.ready) {
        state.SkipWithError("map 250 is missing (build the resources first)");
        return;
    }
    double limit = scene.updateMs();
    double attack = std::numeric_limits<double>::infinity(), walk = attack;
    for (auto _ : state) {
        scene.aimInReach();
        attack = std::min(attack, scene.stretchMs());
        scene.aimAcrossTheMap();
        walk = std::min(walk, scene.stretchMs());
    }
    limit = std::min(limit, scene.updateMs());
    bench::report(state, std::max(attack, walk), limit, 0.1);
    state.counters["attack ms"] = attack;
    state.counters["walk ms"] = walk;
}

}  // namespace

BENCHMARK(BM_FightStepDecision)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightStepLongestStretch)->Unit(benchmark::kMillisecond);
