// The game screen's effect step and paint order: world effects that end or queue their removal,
// the eggs of the egg monster, mount and dart trails, training dummies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Mob.h"
#include "framework/Main.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "support/GraphicsSetup.h"
#include "support/RecordingRenderer.h"
#include "support/TileMapBuilder.h"
#include "world/BuNhin.h"
#include "world/Domsang.h"
#include "world/Effect2.h"
#include "world/EggMonters.h"

namespace {

using Op = RecordingRenderer::Op;

// A world effect that counts its updates and paints and, in its update, ends (leaving the world
// list and then still touching itself) or queues itself for removal, as the bolt and the bubble do.
class Probe : public Effect2 {
public:
    // EndItself and QueueRemoval are the two ways out of the list: at once, in the middle of the
    // step, or on the following step through removeList.
    enum class Then { Stay, EndItself, QueueRemoval };
    explicit Probe(Then then = Then::Stay) : then(then) {}

    void update() override {
        ++updates;
        if (then == Then::EndItself) {
            // The list may hold the last reference to this probe. The increment after this call
            // writes to a member, so the object has to outlive its own removal until update()
            // returns.
            removeFrom(effectList, this);
            ++updatesAfterLeaving;
        } else if (then == Then::QueueRemoval) {
            // removeList takes shared pointers, so the probe looks up its own entry in effectList
            // and adds that one. A probe that is not in the list queues nothing.
            for (const auto& e : effectList)
                if (e.get() == this) removeList.add(e);
            // Back to Stay, so that a further update would not queue the same probe twice.
            then = Then::Stay;
        }
    }
    void paint(mGraphics&) override { ++paints; }

    Then then;
    int updates = 0;
    int updatesAfterLeaving = 0;
    int paints = 0;
};

// The caller's pointer keeps the counters readable after the probe has left the list. Probes are
// updated in the order they were added, which the first case below depends on.
std::shared_ptr<Probe> addProbe(Probe::Then then = Probe::Then::Stay) {
    auto p = std::make_shared<Probe>(then);
    Effect2::effectList.add(p);
    return p;
}

// The generated pictures and icon atlases at zoom 2, a 240 x 150 view at the map's corner.
class EffectStep : public ::testing::Test {
protected:
    void SetUp() override {
        platform::markMainThread();
        platform::setStore(platform::makeMemoryStore());
        setUpScreen(2, &renderer);
        auto table = platform::readResourceBytes("img/kv_image");
        // A fatal failure here ends SetUp before the empty result is dereferenced; the test body
        // is then skipped, but TearDown still runs.
        ASSERT_TRUE(table);
        RMS::saveData(SmallImage::kTableRecord, std::vector<sbyte>(table->begin(), table->end()));
        SmallImage::loadAtlases();
        SmallImage::init();
        GameScr::loadImages();
        reset();
    }
    void TearDown() override {
        reset();
        // The renderer is a member of this fixture and dies with it, while the pointer in
        // mGraphics is static and would be left dangling.
        mGraphics::setRenderer(nullptr);
    }

    // These lists and the camera are static and outlive a test, so they are reset before and after
    // each test and between the cases of the table. The graphics settings are not among them: a
    // test that changes those has to put them back itself.
    void reset() {
        Effect2::effectList.clear();
        Effect2::removeList.clear();
        Effect2::screenEffectList.clear();
        Effect2::ambientEffectList.clear();
        GameScr::mobs.clear();
        GameScr::dummies.clear();
        Mob::eggList.clear();
        Mob::lastEgg.reset();
        EggMonters::mob = nullptr;
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewWidth = 240;
        GameScr::viewHeight = 150;
        // Ten cells wide, ground on the sixth row (y 120..143).
        buildTileMap({"..........", "..........", "..........", "..........", "..........", "##########"});
        // Draws are counted from here, so a case starts at zero.
        renderer.clear();
    }

    // One frame of the game screen: the effect step, then the world effects painted.
    void frame() {
        // The step comes first, so an effect that ends in its update is already off the list when
        // the list is painted.
        GameScr::updateEffects();
        GameScr::paintWorldEffects(g);
    }

    // An egg monster standing at (x, y) of the map; its egg lies 100 px above it.
    std::shared_ptr<Mob> eggMonster(short x, short y) {
        // Making the monster also puts its egg in Mob::eggList, where the cases fetch it with
        // get(0). A monster at y 120 gives an egg that starts at y 20.
        auto m = std::make_shared<Mob>(0, false, false, false, false, false, Mob::EGG_TEMPLATE, 1, 50, 3, 50, x, y,
                                       Mob::STATUS_STAND, 0, false, false);
        GameScr::mobs.add(m);
        // While the monster is hidden its egg is neither drawn nor advanced, so without this line
        // the falling and hatching cases would stand still.
        m->status = Mob::STATUS_STAND;  // the constructor hides it
        return m;
    }

    // Counts the texture draws since the last renderer.clear(), not those of one paint call.
    int textureDraws() const { return static_cast<int>(renderer.callsOf(Op::DrawTexture).size()); }

    RecordingRenderer renderer{1024, 600};
    mGraphics g;
};

// The cases share one fixture, with reset() before each. A failed ASSERT returns from its own
// lambda only, so the remaining cases still run, and the trace names the one that failed.
TEST_F(EffectStep, EdgeCasesOfTheStepAndItsEffects) {
    struct Case {
        std::string name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"an effect that ends in its own update is not drawn, and the next one waits a frame",
         [&] {
             auto ending = addProbe(Probe::Then::EndItself);
             auto next = addProbe();
             auto third = addProbe();
             frame();
             EXPECT_EQ(ending->updates, 1);
             EXPECT_EQ(ending->paints, 0);
             // The step walks the list by position. When the probe at 0 leaves, this one slides
             // from 1 to 0 while the step goes on to 1, where the third probe now stands. It is
             // still in the list, so it is painted.
             EXPECT_EQ(next->updates, 0);
             EXPECT_EQ(next->paints, 1);
             EXPECT_EQ(third->updates, 1);
             frame();
             EXPECT_EQ(next->updates, 1);
             EXPECT_EQ(ending->updates, 1);
         }},
        {"an effect in the removal list is updated and drawn that frame and gone the next",
         [&] {
             auto leaving = addProbe(Probe::Then::QueueRemoval);
             auto staying = addProbe();
             frame();
             EXPECT_EQ(leaving->updates, 1);
             EXPECT_EQ(leaving->paints, 1);
             // The queue is not worked off in the step that fills it, which is why the probe still
             // gets its paint in this frame.
             EXPECT_EQ(Effect2::removeList.size(), 1);
             frame();
             // The second step empties the queue before it updates anything, so the count stays at
             // 1. As the removal happens outside the walk, the probe behind it is not skipped and
             // reaches 2 updates.
             EXPECT_EQ(leaving->updates, 1);
             EXPECT_EQ(leaving->paints, 1);
             EXPECT_FALSE(Effect2::effectList.contains(leaving));
             EXPECT_TRUE(Effect2::removeList.empty());
             EXPECT_EQ(staying->updates, 2);
         }},
        {"removing an effect that already left the world list does nothing",
         [&] {
             auto gone = std::make_shared<Probe>();
             auto stays = addProbe();
             // This probe was never in effectList. The step must drop it from the queue without
             // taking out the one that is listed.
             Effect2::removeList.add(gone);
             frame();
             EXPECT_EQ(Effect2::effectList.size(), 1);
             EXPECT_TRUE(Effect2::removeList.empty());
             EXPECT_EQ(stays->updates, 1);
         }},
        {"the screen and ambient lists are updated every frame, the screen list drawn on its own",
         [&] {
             auto screen = std::make_shared<Probe>();
             auto ambient = std::make_shared<Probe>();
             Effect2::screenEffectList.add(screen);
             Effect2::ambientEffectList.add(ambient);
             frame();
             EXPECT_EQ(screen->updates, 1);
             EXPECT_EQ(ambient->updates, 1);
             // The world paint leaves the screen list alone. The ambient probe ends with one paint
             // in total, so frame() did not draw that one either.
             EXPECT_EQ(screen->paints, 0);
             GameScr::paintScreenEffects(g);
             GameScr::paintAmbientEffects(g);
             EXPECT_EQ(screen->paints, 1);
             EXPECT_EQ(ambient->paints, 1);
         }},
        {"an egg outside the camera neither falls nor hatches",
         [&] {
             eggMonster(100, 120);
             GameScr::cameraX = 150;  // the egg at x 100 lies left of the view
             auto egg = Mob::eggList.get(0);
             // A second egg, already landed and partway through its frames, covers hatching; the
             // monster's own egg covers falling.
             auto landed = std::make_shared<EggMonters>(100, 120);
             landed->state = 1;
             landed->frame = 3;
             Mob::eggList.add(landed);
             // Ten updates are more than the six in which a visible landed egg hatches, so an
             // unchanged frame means the egg was really held back.
             for (int i = 0; i < 10; ++i) GameScr::updateEffects();
             EXPECT_EQ(egg->y, 20);
             EXPECT_EQ(egg->vy, 0);
             EXPECT_EQ(egg->frame, 0);
             EXPECT_EQ(landed->frame, 3);
             EXPECT_EQ(Mob::eggList.size(), 2);
         }},
        {"an egg whose monster is hidden is neither drawn nor advanced",
         [&] {
             auto m = eggMonster(100, 120);
             m->status = Mob::STATUS_HIDDEN;
             auto egg = Mob::eggList.get(0);
             for (int i = 0; i < 5; ++i) GameScr::updateEffects();
             GameScr::paintEggs(g);
             EXPECT_EQ(egg->y, 20);
             EXPECT_EQ(textureDraws(), 0);
             // Only the status changes between the two paints, so the missing draw before came
             // from the hidden monster and not from the egg's position.
             m->status = Mob::STATUS_STAND;
             GameScr::paintEggs(g);
             EXPECT_EQ(textureDraws(), 1);
         }},
        {"a landed egg hatches within six visible updates, moves its monster and leaves",
         [&] {
             auto m = eggMonster(100, 120);
             auto egg = Mob::eggList.get(0);
             int falls = 0;
             // The limit of 50 keeps the test from hanging if the egg never finds ground; the
             // assertion after the loop then ends the case.
             while (egg->state == 0 && falls < 50) {
                 GameScr::updateEffects();
                 ++falls;
             }
             ASSERT_EQ(egg->state, 1);
             // The type is a set of bits, so only T_TOP is compared and other bits may be set as
             // well.
             EXPECT_EQ(TileMap::tileTypeAtPixel(egg->x, egg->y) & TileMap::T_TOP, TileMap::T_TOP);
             int more = 0;
             while (Mob::eggList.contains(egg) && more < 10) {
                 // Checked before each update, so the monster has to keep standing right up to the
                 // update in which the egg hatches.
                 EXPECT_EQ(m->status, Mob::STATUS_STAND);
                 GameScr::updateEffects();
                 ++more;
             }
             EXPECT_LE(more, 6);
             EXPECT_TRUE(Mob::eggList.empty());
             EXPECT_EQ(m->status, Mob::STATUS_MOVE);
         }},
        {"an egg that hatches while its monster is gone changes no monster",
         [&] {
             auto egg = std::make_shared<EggMonters>(100, 120);
             egg->state = 1;
             // At frame 5 the next update hatches the egg. No monster is in GameScr::mobs, so the
             // hatching has to cope with finding none.
             egg->frame = 5;
             Mob::eggList.add(egg);
             GameScr::updateEffects();
             EXPECT_TRUE(Mob::eggList.empty());
         }},
        {"an egg falling past the map's edge finds no ground",
         [&] {
             // The egg at x 300 would be outside the usual 240 px view and would not be advanced
             // at all. The wider view makes it fall, which the check on y confirms.
             GameScr::viewWidth = 400;
             auto egg = std::make_shared<EggMonters>(300, 100);  // right of the ten cells
             Mob::eggList.add(egg);
             for (int i = 0; i < 8; ++i) GameScr::updateEffects();
             EXPECT_EQ(egg->state, 0);
             EXPECT_GT(egg->y, 100);
         }},
        {"trails of kinds 1 to 5 show a new frame every second update, kind 0 every update",
         [&] {
             // Kind 6 lies past both ranges and keeps frame 0. For kinds 1 to 5 the frame goes up
             // on updates 2, 4 and 6, giving 0, 1, 1, 2, 2, 3.
             for (int kind = 0; kind <= 6; ++kind) {
                 SCOPED_TRACE(kind);
                 Domsang d(10, 10, kind);
                 std::vector<int> frames;
                 for (int i = 0; i < 6; ++i) {
                     d.update();
                     frames.push_back(d.frame);
                 }
                 const std::vector<int> expected = kind == 0   ? std::vector<int>{1, 2, 3, 4, 5, 6}
                                                   : kind <= 5 ? std::vector<int>{0, 1, 1, 2, 2, 3}
                                                               : std::vector<int>{0, 0, 0, 0, 0, 0};
                 EXPECT_EQ(frames, expected);
             }
         }},
        {"a dummy hit several times between two paints shows the hit image once",
         [&] {
             auto d = std::make_shared<BuNhin>("Dummy", 100, 100);
             GameScr::dummies.add(d);
             d->takeDamage();
             d->takeDamage();
             d->takeDamage();
             GameScr::paintDummies(g);
             const auto first = renderer.callsOf(Op::DrawTexture);
             // One draw for the dummy and one for the hit image, although it was hit three times:
             // the hits set a flag and are not counted. The assertion also guards the access to
             // first[1].
             ASSERT_EQ(first.size(), 2u);
             const auto hitRow = (*SmallImage::table)[BuNhin::kHitImageId];
             // The hit image is recognised by its size: entries 3 and 4 of its table row are width
             // and height at zoom 1, doubled here for zoom 2.
             EXPECT_EQ(first[1].src.w, hitRow[3] * 2);
             EXPECT_EQ(first[1].src.h, hitRow[4] * 2);
             // The paint that shows the hit clears the flag, so the next paint makes a single
             // draw.
             EXPECT_FALSE(d->isHit);
             renderer.clear();
             GameScr::paintDummies(g);
             EXPECT_EQ(textureDraws(), 1);
         }},
        {"a dummy outside the view draws nothing and keeps its hit for later",
         [&] {
             auto d = std::make_shared<BuNhin>("Dummy", 100, 181);  // 31 px below the view
             GameScr::dummies.add(d);
             d->takeDamage();
             GameScr::paintDummies(g);
             EXPECT_EQ(textureDraws(), 0);
             EXPECT_TRUE(d->isHit);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.run();
    }
}

// Under AddressSanitizer: the effect may be the last owner of itself when it leaves the list in
// its own update; the step holds it until that update returns.
TEST_F(EffectStep, AnEffectThatEndsItselfAsItsLastOwnerRunsToTheEndOfItsUpdate) {
    std::weak_ptr<Probe> watch;
    {
        // The inner block drops this pointer at its end, leaving effectList as the only owner; the
        // weak pointer observes without owning.
        auto p = addProbe(Probe::Then::EndItself);
        watch = p;
    }
    GameScr::updateEffects();
    // Holding the probe during its update must not turn into keeping it: once the step returns,
    // nothing owns it.
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(Effect2::effectList.empty());
}

// A leftover entry in removeList does no harm on the new map, since removing an effect that is not
// in the world list does nothing.
TEST_F(EffectStep, AMapChangeKeepsTheRemovalListAndTheEggs) {
    addProbe();
    Effect2::removeList.add(std::make_shared<Probe>());
    Effect2::screenEffectList.add(std::make_shared<Probe>());
    GameScr::dummies.add(std::make_shared<BuNhin>("Dummy", 10, 10));
    Mob::eggList.add(std::make_shared<EggMonters>(10, 10));
    GameScr::clearMapObjects();
    EXPECT_TRUE(Effect2::effectList.empty());
    EXPECT_TRUE(Effect2::screenEffectList.empty());
    EXPECT_TRUE(GameScr::dummies.empty());
    EXPECT_EQ(Effect2::removeList.size(), 1);
    EXPECT_EQ(Mob::eggList.size(), 1);
}

TEST_F(EffectStep, TheWeatherIsDrawnOnlyWhenTheGraphicsSettingsAllowIt) {
    struct Setting {
        int zoom;
        bool low, ipod, drawn;
    };
    // The first row is the one that draws; each of the others differs from it in a single setting,
    // so each setting is shown to be enough to stop the drawing.
    for (const auto& s : std::vector<Setting>{{2, false, false, true}, {1, false, false, false},
                                              {2, true, false, false}, {2, false, true, false}}) {
        auto p = std::make_shared<Probe>();
        Effect2::ambientEffectList.clear();
        Effect2::ambientEffectList.add(p);
        mGraphics::zoomLevel = s.zoom;
        GameCanvas::lowGraphics = s.low;
        Main::isIpod = s.ipod;
        GameScr::paintAmbientEffects(g);
        EXPECT_EQ(p->paints, s.drawn ? 1 : 0) << s.zoom << s.low << s.ipod;
    }
    // Neither reset() nor TearDown() restores these static settings, so later tests would inherit
    // them. The loop uses EXPECT, so a failed row still gets here.
    mGraphics::zoomLevel = 2;
    GameCanvas::lowGraphics = false;
    Main::isIpod = false;
}

}  // namespace
