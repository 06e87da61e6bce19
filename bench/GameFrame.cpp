// The game screen's own frame on a busy map at zoom 2 in the 1024 x 600 window, software renderer
// into a memory surface: the screen's update, then its paint (map 250 with 100 other characters
// in stand-in parts and 100 monsters, 300 server effects over the world, screen and ambient
// lists, five flying texts, and the full HUD: touch HUD, info column with a buff and the
// countdown, a party of five, minimap, five skill slots, both tickers). The two halves are timed
// apart; the figure is their sum, beside a full-screen fill plus blit measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/NClass.h"
#include "actors/Party.h"
#include "actors/ServerEffect.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "common/Limits.h"
#include "common/BusyMap.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "support/MobArt.h"
#include "support/StandInArt.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/ScaleGUI.h"
#include "ui/mResources.h"
#include "world/Effect.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/EffectTemplate.h"
#include "world/TileMap.h"

namespace {

// Scene sets up the game's static state once, and each iteration then runs refill(), update() and
// paint() in that order. Actors, effects, tickers and layout live in static members of the game's
// classes, so one Scene at a time can exist and its destructor has to empty the lists it filled.
// The benchmark times update and paint with its own clock readings and leaves refill out of them.
constexpr int kZoom = 2, kW = 1024, kH = 600, kChars = 100, kMobs = 100, kEffectsPerList = 100;
constexpr int kPlain = 10;

// Owns the renderer that mGraphics is pointed at. ready stays false if the art or the map could
// not be loaded, and the caller must check it before using screen, which may still be null.
struct Scene {
    std::unique_ptr<platform::Renderer> renderer = platform::makeMemoryRenderer(kW, kH);
    mGraphics g;
    std::shared_ptr<GameScr> screen;
    bool ready = false;

    Scene() {
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setResourceRoot(BENCH_RES_DIR);
        platform::setStore(platform::makeMemoryStore());
        mGraphics::zoomLevel = kZoom;
        ScaleGUI::initScreenSize(kW, kH);
        // Logical size: the window divided by the zoom, plus 2. Here that is 1024 / 2 + 2 = 514 by
        // 600 / 2 + 2 = 302, which makes the halves 257 and 151.
        GameCanvas::w = kW / kZoom + 2;
        GameCanvas::h = kH / kZoom + 2;
        GameCanvas::halfW = GameCanvas::w / 2;
        GameCanvas::halfH = GameCanvas::h / 2;
        GameCanvas::isTouch = GameCanvas::isWidth240 = GameCanvas::isLargeScreen = true;
        GameCanvas::isSmallScreen = GameCanvas::lowGraphics = false;
        Main::isPC = true;
        mGraphics::setRenderer(renderer.get());
        mFont::init();
        mResources::setLanguage(mResources::VIETNAMESE, false);
        // Returning here still leaves a constructed object, so the destructor runs and detaches
        // the renderer.
        if (!loadStandInArt()) return;
        GameScr::loadImages();

        bench::enterScreenshotMap();
        bench::fillEffectTable(200);
        makeActors();
        makeHud();
        screen = GameScr::getInstance();
        screen->center = nullptr;
        // The countdown start is in whole seconds, hence the division. With 3600 seconds to go it
        // does not run out during a normal run.
        const int now = static_cast<int>(mSystem::currentTimeMs() / 1000);
        screen->countdownSeconds = 3600;
        screen->countdownStart = now;
        GameScr::setupLayout(false);
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewTileX0 = GameScr::viewTileY0 = 0;
        GameScr::viewTileX1 = TileMap::width;
        GameScr::viewTileY1 = TileMap::height;
        GameCanvas::loadBackground(0);
        // The width is tested first, so the monster template is looked at only when a map was
        // loaded.
        ready = TileMap::width > 0 && !Mob::arrMobTemplate[kPlain]->imgs->empty();
    }
    ~Scene() {
        // Detached first, because the renderer member is destroyed after this body and mGraphics
        // would otherwise keep a dangling pointer to it.
        mGraphics::setRenderer(nullptr);
        GameScr::mobs.clear();
        GameScr::charsInMap.clear();
        GameScr::partyMembers.clear();
        Effect2::effectList.clear();
        Effect2::screenEffectList.clear();
        Effect2::ambientEffectList.clear();
        Mob::arrMobTemplate.clear();
        GameScr::clearInstance();
        Char::clearMyChar();
    }

    // The smaller of view and map, so that actors spread over these spans lie inside both.
    static int spanX() { return std::min(GameCanvas::w, TileMap::pixelWidth); }
    static int spanY() { return std::min(GameCanvas::h, TileMap::pixelHeight); }

    static void makeActors() {
        const auto me = Char::myChar();
        me->x = 200;
        me->y = 144;
        me->hp = 600;
        me->maxHp = 1000;
        me->mp = 200;
        me->maxMp = 300;
        me->level = 12;
        me->exp = 3000;
        me->potentialPoints = 3;
        GameScr::expTable.assign(30, 10000);
        for (int i = 0; i < kChars; ++i) {
            auto c = std::make_shared<Char>();
            c->name = "P" + std::to_string(i);
            // Multiplying by a step and wrapping spreads the characters without random numbers, so
            // each run gets the same crowd. With a span of 514, character 20 gets 20 + 740 % 474 =
            // 286, and x stays within 20 to 493. The span must not be exactly 40 here, nor 60 for
            // y, or the remainder would divide by zero.
            c->x = 20 + (i * 37) % (spanX() - 40);
            c->y = 30 + (i * 23) % (spanY() - 60);
            c->head = 2;
            c->body = 1;
            c->weapon = 3;
            c->hp = c->maxHp = 1000;
            c->level = 10;
            c->nClass = std::make_shared<NClass>();
            c->status = Char::STATUS_STAND;
            GameScr::charsInMap.add(c);
        }
        // The templates must exist before the next line dereferences entry kPlain and before the
        // monsters that name it are made.
        bench::makeMobTemplates(kPlain);
        usePlainMonsterArt(*Mob::arrMobTemplate[kPlain]);
        for (int i = 0; i < kMobs; ++i)
            GameScr::mobs.add(std::make_shared<Mob>(
                static_cast<short>(i), false, false, false, false, false, kPlain, 1 + i % 3, 800, 20, 1000,
                static_cast<short>(20 + (i * 41) % (spanX() - 40)), static_cast<short>(30 + (i * 29) % (spanY() - 60)),
                Mob::STATUS_MOVE, static_cast<sbyte>(i % 4), false, false));
        me->mobFocus = GameScr::mobs.get(1);
    }

    // Must run after makeActors(), since the party members point at the first five characters in
    // the map list.
    static void makeHud() {
        const auto me = Char::myChar();
        for (int i = 0; i < 5; ++i) {
            auto p = std::make_shared<Party>();
            p->name = "P" + std::to_string(i);
            p->c = GameScr::charsInMap.get(i);
            p->classIconId = Party::classIcon(i);
            GameScr::partyMembers.add(p);
            auto s = std::make_shared<Skill>();
            s->template_ = std::make_shared<SkillTemplate>();
            s->template_->iconId = static_cast<short>(1100 + i);
            // The slot and the character's skill list share the same Skill object.
            GameScr::skillSlots[static_cast<size_t>(i)] = s;
            me->vSkill.add(s);
        }
        auto t = std::make_shared<EffectTemplate>();
        t->iconId = 301;
        // Replaces the whole template list with this single entry, so 0 is the only valid index
        // into it.
        Effect::templates = {t};
        me->vEff.add(std::make_shared<Effect>(0, static_cast<int>(mSystem::currentTimeMs() / 1000), 3600 * 1000, 0));
        Info::barHeight = 20;
    }

    // What a frame starts with: the effects, the flying texts and both tickers full again.
    void refill(int frame) {
        for (auto* list : {&Effect2::effectList, &Effect2::screenEffectList, &Effect2::ambientEffectList}) {
            list->clear();
            for (int i = 0; i < kEffectsPerList; ++i) {
                // addServerEffect() puts the new effect at the end of effectList. For the other
                // two lists it is then moved over from there, which leaves effectList with its own
                // 100. The frame number shifts x by one each frame: with a width of 514, effect 10
                // in frame 3 lands at 30 + 473 % 454 = 49.
                ServerEffect::addServerEffect(60 + i % 40, 30 + (i * 47 + frame) % (GameCanvas::w - 60), 60 + i, 1);
                if (list != &Effect2::effectList) {
                    list->add(Effect2::effectList.last());
                    Effect2::effectList.removeAt(Effect2::effectList.size() - 1);
                }
            }
        }
        // All slots are reset before the texts are added, so each frame begins with the same set,
        // "-100" onwards, 60 apart from x = 80.
        GameScr::flyTextState.fill(-1);
        for (int i = 0; i < GameScr::kFlyTextSlots; ++i)
            GameScr::addFlyingText("-" + std::to_string(100 + i), 80 + 60 * i, 100, 0, -1, i);
        // Each ticker gets an item of its own, so a change made to one does not show in the other.
        for (auto* current : {&Info::current, &InfoMe::current})
            *current = std::make_shared<InfoItem>("Máy chủ bảo trì lúc 22 giờ", mFont::font10, 100);
        Info::state = Info::kHold;
        InfoMe::state = InfoMe::kHold;
        Info::x = InfoMe::x = 4;
    }

    void update() {
        ++GameCanvas::gameTick;
        screen->update();
    }
    void paint() {
        renderer->beginFrame({0, 0, 0, 255});
        screen->paint(g);
        // Clears what the screen left set in the drawing context, so the next frame does not start
        // with it.
        g.reset();
        renderer->endFrame();
    }
};

void BM_GameFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.ready) {
        state.SkipWithError("map 250, the icons or the monster art are missing (build the resources first)");
        return;
    }
    int number = 0;
    scene.refill(number++);
    scene.update();
    scene.paint();  // warm the caches
    // Measured here and again after the loop, with the smaller value kept, so a slow moment during
    // one measurement does not loosen the limit.
    double limit = bench::fillPlusBlitMs(kW, kH);
    // Starting at infinity lets the first frame set all three values.
    double bestUpdate = std::numeric_limits<double>::infinity(), bestPaint = bestUpdate, best = bestUpdate;
    for (auto _ : state) {
        // Outside t0 to t2, so it is not in the reported best, but it is inside the loop and so
        // counts in the library's own time per iteration.
        scene.refill(number++);
        const double t0 = bench::nowMs();
        scene.update();
        const double t1 = bench::nowMs();
        scene.paint();
        const double t2 = bench::nowMs();
        bestUpdate = std::min(bestUpdate, t1 - t0);
        bestPaint = std::min(bestPaint, t2 - t1);
        // The best whole frame, not the sum of the two best halves, which may come from different
        // frames. Frames of 4 + 9 and 6 + 5 ms give a best of 11, while the counters show 4 and 5.
        best = std::min(best, t2 - t0);
    }
    limit = std::min(limit, bench::fillPlusBlitMs(kW, kH));
    // The frame may take 12 times the limit: a fill plus blit of 0.5 ms would allow 6 ms.
    bench::report(state, best, limit, 12);
    state.counters["update ms"] = bestUpdate;
    state.counters["paint ms"] = bestPaint;
}

}  // namespace

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);
