// One headless frame of a busy map at zoom 2 on the software renderer: the whole view of tiles
// and water of map 250, 60 monsters (every sixth a boss of pieces, some attacking, some focused
// or under state effects) updated and drawn, 30 other characters updated, 20 server effects and
// 10 darts, and 200 snow flakes. What of the characters is not drawn yet is not in the figure.
// Figures beside a full-screen fill plus blit measured in the same run (before and after, the
// better kept); the counter "budget ms" is the 60 Hz frame. Beside it the floor: the tile and
// water passes alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <limits>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/MonsterDart.h"
#include "actors/ServerEffect.h"
#include "common/Limits.h"
#include "common/BusyMap.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "ui/ScaleGUI.h"
#include "ui/mResources.h"
#include "world/AnimateEffect.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

namespace {

constexpr int kZoom = 2, kW = 1024, kH = 600, kMobs = 60, kChars = 30, kEffects = 20, kDarts = 10;
constexpr int kPlain = 10, kBoss = 150;

struct Scene {
    std::unique_ptr<platform::Renderer> renderer = platform::makeMemoryRenderer(kW, kH);
    mGraphics g;
    std::vector<std::shared_ptr<Char>> chars;
    std::unique_ptr<AnimateEffect> snow;
    bool ready = false;

    Scene() {
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setResourceRoot(BENCH_RES_DIR);
        mGraphics::zoomLevel = kZoom;
        ScaleGUI::initScreenSize(kW, kH);
        GameCanvas::w = kW / kZoom + 2;
        GameCanvas::h = kH / kZoom + 2;
        GameCanvas::halfW = GameCanvas::w / 2;
        GameCanvas::halfH = GameCanvas::h / 2;
        GameCanvas::lowGraphics = false;
        mGraphics::setRenderer(renderer.get());
        mFont::init();
        mResources::setLanguage(mResources::VIETNAMESE, false);
        auto table = platform::readResourceBytes("img/kv_image");
        if (!table) return;
        RMS::saveData(SmallImage::kTableRecord, RMS::Bytes(table->begin(), table->end()));
        SmallImage::loadAtlases();
        SmallImage::init();

        bench::enterScreenshotMap();
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewWidth = GameCanvas::w;
        GameScr::viewHeight = GameCanvas::h;
        GameScr::viewTileX0 = GameScr::viewTileY0 = 0;
        GameScr::viewTileX1 = TileMap::width;
        GameScr::viewTileY1 = TileMap::height;

        bench::fillEffectTable(200);
        makeTemplates();
        makeActors();
        snow = std::make_unique<AnimateEffect>(AnimateEffect::SNOW, true, 200, 200);
        ready = TileMap::width > 0 && !Mob::arrMobTemplate[kPlain]->imgs->empty();
    }
    ~Scene() {
        mGraphics::setRenderer(nullptr);
        GameScr::mobs.clear();
        GameScr::charsInMap.clear();
        Effect2::effectList.clear();
        Mob::arrMobTemplate.clear();
        Char::clearMyChar();
    }

    static void makeTemplates() {
        bench::makeMobTemplates(kBoss);
        auto& plain = *Mob::arrMobTemplate[kPlain];
        for (int f = 0; f < 4; ++f) plain.imgs->push_back(GameCanvas::loadImage("/mob/plain" + std::to_string(f)));
        // The boss: six pieces of its sheet a frame, two frames.
        auto& boss = *Mob::arrMobTemplate[kBoss];
        boss.imgs->push_back(GameCanvas::loadImage("/mob/boss"));
        boss.imgInfo = {{0, 0, 0, 32, 28}, {1, 32, 0, 20, 18}, {2, 32, 18, 16, 10}, {3, 0, 28, 12, 16}, {4, 12, 28, 28, 18}};
        for (int k = 0; k < 2; ++k) {
            Frame f;
            f.dx = {-30, -14, 2, -16, -10, static_cast<short>(10 + 4 * k)};
            f.dy = {-46, -16, -16, -42, -58, static_cast<short>(-32 - 8 * k)};
            f.imageIndex = {4, 3, 3, 0, 1, 2};
            boss.frames.push_back(f);
        }
        boss.move = {0, 0, 1, 1};
        boss.attack = {{1, 1, 0}, {1, 0, 1, 0}};
    }

    // The part of the map in view.
    static int spanX() { return std::min(GameCanvas::w, TileMap::pixelWidth); }
    static int spanY() { return std::min(GameCanvas::h, TileMap::pixelHeight); }

    void makeActors() {
        auto me = Char::myChar();
        me->x = 200;
        me->y = 120;
        for (int i = 0; i < kChars; ++i) {
            auto c = std::make_shared<Char>();
            c->x = 20 + (i * 37) % (spanX() - 40);
            c->y = 30 + (i * 23) % (spanY() - 60);
            c->hp = c->maxHp = 1000;
            c->status = Char::STATUS_IDLE;  // waiting for their next queued step
            GameScr::charsInMap.add(c);
            chars.push_back(c);
        }
        for (int i = 0; i < kMobs; ++i) {
            const bool boss = i % 6 == 0;
            auto m = std::make_shared<Mob>(static_cast<short>(i), i % 7 == 0, i % 9 == 0, i % 5 == 0, i % 11 == 0,
                                           i % 13 == 0, boss ? kBoss : kPlain, 1 + i % 3, 800, 20, 1000,
                                           static_cast<short>(20 + (i * 41) % (spanX() - 40)),
                                           static_cast<short>(30 + (i * 29) % (spanY() - 60)), Mob::STATUS_MOVE,
                                           static_cast<sbyte>(i % 4), boss, false);
            m->setSkillAttack(-1, 0, 0);
            if (i % 4 == 0) {
                m->damageHp = 1;
                m->setAttack(chars[static_cast<size_t>(i % kChars)]);
                m->setSkillAttack(-1, 0, 0);
            }
            GameScr::mobs.add(m);
        }
        me->mobFocus = GameScr::mobs.get(1);
    }

    // The effects of a frame: the same number every frame.
    void refillEffects(int frame) {
        Effect2::effectList.clear();
        for (int i = 0; i < kEffects; ++i)
            ServerEffect::addServerEffect(60 + i, 30 + (i * 47 + frame) % (GameCanvas::w - 60), 100 + i * 7, 1);
        for (int i = 0; i < kDarts; ++i)
            MonsterDart::fireAtChar(40 + i * 30, 80, false, 10, kPlain, 1, 0, chars[static_cast<size_t>(i)]);
    }

    void mapPasses() {
        TileMap::paintTiles(g);
        TileMap::paintWater(g);
    }

    void frame(int number) {
        ++GameCanvas::gameTick;
        renderer->beginFrame({118, 168, 216, 255});
        refillEffects(number);
        for (const auto& m : GameScr::mobs.raw()) {
            m->update();
            if (m->status == Mob::STATUS_STAND && m->mobId % 4 == 0) {
                m->damageHp = 1;
                m->setAttack(chars[static_cast<size_t>(m->mobId % kChars)]);
                m->setSkillAttack(-1, 0, 0);
            }
        }
        for (const auto& c : chars) {
            // A character dropping below the stand-in map's last row: put back on top.
            if (c->y >= TileMap::pixelHeight - 30) c->y = 30;
            c->update();
        }
        snow->update();
        mapPasses();
        for (const auto& m : GameScr::mobs.raw()) m->paint(g);
        const auto effects = Effect2::effectList.raw();  // an update may take itself out of the list
        for (const auto& e : effects) e->update();
        for (const auto& e : Effect2::effectList.raw()) e->paint(g);
        snow->paint(g);
        if (overlay) overlay();
        renderer->endFrame();
    }

    std::function<void()> overlay;  // painted over the frame, before it ends
};

// The bag tab of the upgrade panel over the frame: 30 items at upgrades 0 to 17, glows running.
struct BagPanel {
    std::shared_ptr<GameScr> screen = GameScr::getInstance();

    BagPanel() {
        auto t = std::make_shared<ItemTemplate>(static_cast<short>(1), static_cast<sbyte>(1), static_cast<sbyte>(1),
                                                "Kiếm", "", static_cast<sbyte>(1), static_cast<short>(8),
                                                static_cast<short>(0), false);
        ItemTemplates::add(t);
        auto& bag = Char::myChar()->arrItemBag;
        bag.assign(30, nullptr);
        for (int i = 0; i < 30; ++i) {
            auto item = std::make_shared<Item>();
            item->template_ = t;
            item->listIndex = i;
            item->quantity = 1 + i % 3;
            item->upgrade = i % 18;
            bag[static_cast<size_t>(i)] = item;
        }
        GameScr::listRowHeight = 28;
        GameScr::gridColumns = 6;
        GameScr::centerPopup(175, 200);
        GameScr::isUpgradeOpen = true;
        GameScr::panelTab = 1;
        GameScr::focusArea = 2;
        GameScr::selectedIndex = 7;
    }
    ~BagPanel() {
        GameScr::isUpgradeOpen = false;
        GameScr::panelTab = 0;
        Char::myChar()->arrItemBag.clear();
        GameScr::clearInstance();
    }
};

// The largest panel: the item information of a bag item over the bag grid, its details here
// (upgrade 15, blinking, ten options of every colour).
struct ItemInfoPanel : BagPanel {
    ItemInfoPanel() {
        GameScr::itemOptionTemplates.clear();
        for (int id = 0; id < 10; ++id) {
            auto t = std::make_shared<ItemOptionTemplate>();
            t->id = id;
            t->name = "Tấn công cơ bản +#";
            t->type = id % 9;
            GameScr::itemOptionTemplates.add(t);
        }
        auto item = Char::myChar()->arrItemBag[7];
        item->upgrade = 15;
        item->expiryTime = -1;
        item->options = MyVector<ItemOption>();
        for (int id = 0; id < 10; ++id) item->options->add(ItemOption(id, 10 * id + 5));
        shown = item;
    }
    // Opens the popup for one frame's paint and closes it again, so that nothing of it is left
    // in the frame without a panel.
    void paint(mGraphics& g) {
        screen->infoItem = shown;
        GameScr::isItemInfoOpen = true;
        GameScr::infoWidth = GameScr::infoHeight = 120;
        screen->paintUpgradePanel(g);
        screen->paintItemInfo(g);
        GameScr::isItemInfoOpen = false;
        screen->infoItem = nullptr;
    }
    std::shared_ptr<Item> shown;
    ~ItemInfoPanel() {
        GameScr::isItemInfoOpen = false;
        GameScr::itemOptionTemplates.clear();
    }
};

[[gnu::noinline]] void timedFrame(Scene& scene, int number) { scene.frame(number); }

constexpr double kBudgetMs = 16.7;

template <class F>
void measure(benchmark::State& state, double allowed, F&& body) {
    double limit = bench::fillPlusBlitMs(kW, kH);
    const double best = bench::bestOfIterations(state, body);
    limit = std::min(limit, bench::fillPlusBlitMs(kW, kH));
    bench::report(state, best, limit, allowed);
    state.counters["budget ms"] = kBudgetMs;
}

void BM_BusyMapFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.ready) {
        state.SkipWithError("map 250, the icons or the monster art are missing (build the resources first)");
        return;
    }
    int number = 0;
    scene.frame(number++);  // warm the caches
    measure(state, 10, [&] { timedFrame(scene, number++); });
}

// The same frame with the bag tab of a crafting panel open, beside the frame without it.
void BM_BusyMapFrameWithBagPanel(benchmark::State& state) {
    Scene scene;
    if (!scene.ready) {
        state.SkipWithError("map 250, the icons or the monster art are missing (build the resources first)");
        return;
    }
    BagPanel panel;
    int number = 0;
    scene.frame(number++);
    const auto plain = [&] { return bench::bestMs(20, [&] { timedFrame(scene, number++); }); };
    double without = plain();
    scene.overlay = [&] { panel.screen->paintUpgradePanel(scene.g); };
    scene.frame(number++);
    const double with = bench::bestOfIterations(state, [&] { timedFrame(scene, number++); });
    scene.overlay = nullptr;
    without = std::min(without, plain());
    bench::report(state, with, without, 1.5);
    state.counters["budget ms"] = kBudgetMs;
}

// The same frame with the largest panel open, the item information over the bag tab, beside the
// frame without a panel. The two alternate frame by frame, so that both see the map's monsters
// and effects as they move on; the best of each is kept.
void BM_BusyMapFrameWithItemInfo(benchmark::State& state) {
    Scene scene;
    if (!scene.ready) {
        state.SkipWithError("map 250, the icons or the monster art are missing (build the resources first)");
        return;
    }
    ItemInfoPanel panel;
    int number = 0;
    scene.overlay = [&] { panel.paint(scene.g); };
    scene.frame(number++);
    const auto withPanel = scene.overlay;
    double without = std::numeric_limits<double>::infinity(), with = without;
    for (auto _ : state) {
        scene.overlay = nullptr;
        without = std::min(without, bench::bestMs(1, [&] { timedFrame(scene, number++); }));
        scene.overlay = withPanel;
        with = std::min(with, bench::bestMs(1, [&] { timedFrame(scene, number++); }));
    }
    scene.overlay = nullptr;
    bench::report(state, with, without, 1.5);
    state.counters["budget ms"] = kBudgetMs;
}

void BM_BusyMapFrameFloor(benchmark::State& state) {
    Scene scene;
    if (!scene.ready) {
        state.SkipWithError("map 250 is missing (build the resources first)");
        return;
    }
    measure(state, 40, [&] {
        scene.renderer->beginFrame({118, 168, 216, 255});
        scene.mapPasses();
        scene.renderer->endFrame();
    });
}

}  // namespace

BENCHMARK(BM_BusyMapFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyMapFrameWithBagPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyMapFrameWithItemInfo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyMapFrameFloor)->Unit(benchmark::kMillisecond);
