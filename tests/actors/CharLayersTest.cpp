// The costume layers of a character: costume values, the shared effect-data cache, the frame
// rules of block, sequence and form layers, the passes' places and frames by riding mode (read
// from the pieces a traced layer draws into a recording renderer), the equipment and mount tab
// previews, and the start of a skill paint with its cool-down and mana.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "automation/Auto.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Sound.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "support/LayerFixture.h"
#include "support/MovementFixture.h"
#include "world/DataSkillEff.h"
#include "world/ItemTemplate.h"

namespace {

// A task that does nothing: what matters is that one is running.
struct IdleTask : Auto {
    void execute() override {}
};

using standin::kFormLayer;
using standin::kTracedLayer;
using standin::kTracedShortLayer;

// The flags a character rides under. None clears all three, so one value describes the whole
// riding state.
enum class Ride { None, A, B, C };

// Puts the mount of that template into slot 4 and sets the riding flag of the mode.
void ride(Char& c, Ride mode, short mount = 0) {
    // Template 0 leaves slot 4 untouched, so a mount put in by an earlier call stays there even
    // after a change to Ride::None.
    if (mount != 0) {
        auto item = std::make_shared<Item>();
        item->template_ = std::make_shared<ItemTemplate>(mount, static_cast<sbyte>(29));
        c.arrItemMounts[4] = item;
    }
    // Each flag is assigned from a comparison, not just switched on, so changing mode also clears
    // the flag of the mode before.
    c.isRidingA = mode == Ride::A;
    c.isRidingB = mode == Ride::B;
    c.isRidingC = mode == Ride::C;
}

// These three caches are static and outlive a test. The fixtures empty them before and after each
// test, so that no layer definition or sheet carries over into the next one.
void clearLayerCaches() {
    Char::effDataCache.clear();
    GameData::images.clear();
    GameData::effectData.clear();
}

class CharLayersTest : public EffectCacheFixture {
protected:
    // The caches are emptied before the layers are seeded; the other way round, the clearing could
    // take the fresh definitions with it. Tests that draw at c's own place count their expected
    // pieces from (100, 200).
    void SetUp() override {
        EffectCacheFixture::SetUp();
        clearLayerCaches();
        GameCanvas::gameTick = 0;
        // A block spans 30 frames and the frame shown is 30 x block + pose. With 75 frames the
        // stepping uses blocks 0 and 1, but a test may set block 2 by hand, since frames 60 to 74
        // exist.
        for (const auto& d : {standin::tracedLayer(kTracedLayer, 75), standin::tracedLayer(kTracedShortLayer, 20),
                              standin::formLayer()}) {
            seedLayer(d);
            giveLayerSheet(d);
        }
        c = std::make_shared<Char>();
        c->x = 100;
        c->y = 200;
        c->status = Char::STATUS_STAND;
    }
    // The running task, the sound observer and the own character are static too. The observer set
    // by UseSkillPaintTest captures the fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override {
        clearLayerCaches();
        GameCanvas::gameTick = 0;
        Code::currentTask = nullptr;
        Sound::playObserver = nullptr;
        Char::clearMyChar();
        EffectCacheFixture::TearDown();
    }

    // The traced pieces that fn draws.
    template <typename F>
    std::vector<TracedDraw> drawn(F fn) {
        // Clearing first limits the result to the pieces of this one call, so each expectation can
        // compare the whole list, order included.
        renderer.clear();
        fn();
        return tracedDraws(renderer);
    }
    // The character rides (or not) facing dir in that status and pose.
    void place(Ride mode, short mount, int dir, int status, int pose) {
        // The mount goes through ride(), so mount 0 keeps whatever slot 4 holds. The tables
        // therefore put their rows on foot first.
        ride(*c, mode, mount);
        c->dir = dir;
        c->status = status;
        c->pose = pose;
    }
    // A traced frame drawn in both passes about (x, y).
    static std::vector<TracedDraw> both(int frame, int x, int y, bool mirrored) {
        // The under pass comes first, as in the world passes compared with it; the vectors are
        // compared in order.
        return {{frame, false, x, y, mirrored}, {frame, true, x, y, mirrored}};
    }

    std::shared_ptr<Char> c;
};

TEST_F(CharLayersTest, CostumeValuesBecomeLayersAndValueFiveAbove3000ATitleStyle) {
    struct Case {
        short value5;
        short layer5;
        int style;
    };
    // A value above 3000 gives value - 3000 as the style and no layer: 3127 becomes style 127 and
    // layer -1. 3000 itself is the edge and still counts as a layer, with style 0.
    for (const Case& k : {Case{3005, -1, 5}, Case{3000, 3000, 0}, Case{3127, -1, 127}, Case{12, 12, 0}}) {
        // A style left over from before shows that an ordinary layer value resets it to 0 and does
        // not just leave it alone.
        c->titleStyle = 9;
        c->setCostumeEffects({0, 1, 2, 3, 4, k.value5, 6, 7, 8, 9});
        EXPECT_EQ(c->costumeEff5, k.layer5) << k.value5;
        EXPECT_EQ(c->titleStyle, k.style) << k.value5;
    }
    EXPECT_EQ((std::vector<short>{c->costumeEff0, c->costumeEff1, c->costumeEff2, c->costumeEff3, c->costumeEff4,
                                  c->costumeEff6, c->costumeEff7, c->costumeEff8, c->costumeEff9}),
              (std::vector<short>{0, 1, 2, 3, 4, 6, 7, 8, 9}));
    c->setCostumeEffects({5, 5, 5});  // fewer than ten: ignored
    // Had the short list been taken, this would read 5; the values of the last full list stand.
    EXPECT_EQ(c->costumeEff0, 0);
}

TEST_F(CharLayersTest, TheCacheKeepsAnEntryUsedEveryHalfMinuteAndDropsOneUnusedForMoreThanAMinute) {
    const auto kept = Char::getEffData(kTracedLayer, false);
    // The test holds on to this pointer until the end. The old object thus stays alive and a
    // reloaded one cannot get the same address, which the later comparison of fresh and dropped
    // relies on.
    const auto dropped = Char::getEffData(kTracedShortLayer, false);
    ASSERT_TRUE(kept && dropped);
    EXPECT_TRUE(kept->loaded);
    EXPECT_EQ(Char::getEffData(kTracedLayer, false), kept);  // shared by id
    // The id -1 stands for no layer and gives null, not an empty entry.
    EXPECT_EQ(Char::getEffData(-1, false), nullptr);
    // Four rounds make 120 seconds. The first layer is fetched just before each clearing, which
    // renews its time of use. The short one is 30, 60 and then 90 seconds old, so it goes in the
    // third round.
    for (int i = 0; i < 4; ++i) {
        clock.advance(30000);
        Char::getEffData(kTracedLayer, false);
        Char::clearOldEffData();
    }
    EXPECT_EQ(Char::getEffData(kTracedLayer, false), kept);
    // The cache is asked directly under its key, the id as decimal text, because getEffData would
    // load the layer anew and hide that it was dropped.
    EXPECT_FALSE(Char::effDataCache.containsKey(std::to_string(kTracedShortLayer)));
    const auto fresh = Char::getEffData(kTracedShortLayer, false);
    EXPECT_NE(fresh, dropped);
    EXPECT_TRUE(fresh->loaded);
    // The limit is strict: an entry goes when it has been unused for more than 60000 ms, so at
    // exactly 60000 ms it is still the same object.
    clock.advance(60000);  // exactly a minute: kept
    Char::clearOldEffData();
    EXPECT_EQ(Char::getEffData(kTracedShortLayer, false), fresh);
}

TEST_F(CharLayersTest, BlockLayersStepTheirBlockOnTheirPeriodWithinTheFramesTheyHave) {
    c->costumeEff0 = kTracedLayer;       // 75 frames: 2 blocks
    c->costumeEff1 = kTracedShortLayer;  // 20 frames: 1 block
    c->costumeEff3 = kTracedLayer;       // every 3 ticks
    std::vector<int> blocks0, blocks1, blocks3;
    // The block changes on ticks that are multiples of the period, so starting at 1 gives full
    // periods: layer 0 changes at ticks 6 and 12, layer 3 at 3, 6, 9 and 12.
    for (int t = 1; t <= 12; ++t) {
        GameCanvas::gameTick = t;
        c->advanceLayerBlocks();
        blocks0.push_back(c->costumeBlock0);
        blocks1.push_back(c->costumeBlock1);
        blocks3.push_back(c->costumeBlock3);
    }
    EXPECT_EQ(blocks0, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0}));
    // With a single block there is nothing to step to, so the block stays 0 even on the step
    // ticks.
    EXPECT_EQ(blocks1, std::vector<int>(12, 0));
    EXPECT_EQ(blocks3, (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0}));
    // A block other than 0 is set so that a reset would be seen as well as a step.
    c->costumeBlock2 = 1;  // no layer 2: its block stays
    c->advanceLayerBlocks();
    EXPECT_EQ(c->costumeBlock2, 1);
}

TEST_F(CharLayersTest, ABlockFrameFollowsThePoseOrTheRidePoseOfItsStep) {
    c->costumeEff0 = c->costumeEff2 = kTracedLayer;
    // Block 2 starts at frame 60, so the last digit of each expected frame is the pose used: 61 is
    // pose 1, 64 is ride pose 4.
    c->costumeBlock0 = c->costumeBlock2 = 2;
    c->costumeStep0 = c->costumeStep2 = 4;  // ride pose 4
    c->pose = 1;
    EXPECT_EQ(c->getCostumeFrame0(), 61);
    ride(*c, Ride::A, 485);
    EXPECT_EQ(c->getCostumeFrame0(), 61);  // standing on the mount: the pose
    // Riding alone does not switch to the ride pose; the character must also be moving. Then the
    // frame is 2 x 30 + 4 = 64.
    c->status = Char::STATUS_RUN;
    EXPECT_EQ(c->getCostumeFrame0(), 64);
    const auto world = drawn([&] { c->paintCostumeEff0World(g, 100, 200); });
    ASSERT_FALSE(world.empty());
    // The world pass does not follow the step here: a moving rider is shown in pose 5, so 60 + 5 =
    // 65 while getCostumeFrame0 gives 64.
    EXPECT_EQ(world[0].frame, 65);
    // The form moves layers 2, 4 and 9 by their ride step; layers 0, 1, 3 and 8 keep the pose.
    ride(*c, Ride::None);
    c->costumeEff6 = kFormLayer;
    EXPECT_EQ(c->getCostumeFrame0(), 61);
    // The character is on foot by now and its pose is still 1, so the 4 can come only from the
    // ride pose of step 4.
    EXPECT_EQ(c->getCostumeFrame2(), 64);
}

TEST_F(CharLayersTest, SequenceLayersStepThroughTheirSequenceAndWrap) {
    c->costumeEff5 = kTracedLayer;  // sequence 10, 20, 30
    // The extra layer takes its id from infoShort. Giving it the same layer as costumeEff5 lets
    // both lists be compared with each other.
    c->infoShort = kTracedLayer;
    std::vector<int> frames5, extra;
    for (int i = 0; i < 4; ++i) {
        c->stepCostumeEff5();
        c->stepCostumeEff7();
        c->stepExtraLayer();
        frames5.push_back(c->costumeFrame5);
        extra.push_back(c->extraLayerFrame);
    }
    // The index moves before the frame is read, so the first step already shows 20, the second
    // entry, and the third wraps to 10.
    EXPECT_EQ(frames5, (std::vector<int>{20, 30, 10, 20}));
    EXPECT_EQ(extra, frames5);
    EXPECT_EQ(c->costumeFrame7, 0);  // no layer 7
    c->costumeSeqIndex5 = 40;        // past a changed layer's sequence: back to the start
    c->stepCostumeEff5();
    EXPECT_EQ(c->costumeFrame5, 10);
}

// On the A and B rows layer 3 lies at x + getLayerShiftX and y - getLayerLift - getLayerLiftRide +
// getPoseBob. For A 485 standing in pose 1 that is 100 - 4 = 96 and 200 - 12 - 4 + 2 = 186. Layer
// 4 has places of its own.
TEST_F(CharLayersTest, LayersThreeAndFourArePlacedByRidingMode) {
    struct Case {
        const char* name;
        Ride mode;
        short mount;
        int dir, status, pose, rideCLift;
        TracedDraw layer3, layer4;  // the under pass; the over pass is drawn at the same place
        bool layer4Drawn;
    };
    const Case cases[] = {
        {"on foot standing", Ride::None, 0, 1, 1, 1, 0, {31, false, 100, 200, false}, {61, false, 100, 200, false}, true},
        {"on foot running left", Ride::None, 0, -1, 2, 3, 0, {33, false, 100, 200, true}, {63, false, 100, 200, true},
         true},
        {"A 485 standing", Ride::A, 485, 1, 1, 1, 0, {31, false, 96, 186, false}, {61, false, 96, 189, false}, true},
        {"A 524 running left", Ride::A, 524, -1, 2, 3, 0, {35, false, 107, 182, true}, {62, false, 109, 182, true},
         true},
        {"B 443 standing", Ride::B, 443, 1, 6, 0, 0, {30, false, 97, 188, false}, {60, false, 95, 185, false}, true},
        {"B on another mount", Ride::B, 600, 1, 1, 0, 0, {30, false, 97, 188, false}, {}, false},
        {"C jumping left", Ride::C, 700, -1, 3, 6, 2, {35, false, 99, 186, true}, {62, false, 97, 180, true}, true},
        {"C standing", Ride::C, 700, 1, 1, 1, 1, {31, false, 101, 188, false}, {61, false, 103, 182, false}, true},
    };
    c->costumeEff3 = c->costumeEff4 = kTracedLayer;
    // Blocks 1 and 2 keep the layers apart by frame: layer 3 shows 30 + pose, layer 4 shows 60 +
    // pose. A moving rider uses pose 5 for layer 3 but the ride pose of the step for layer 4,
    // hence 35 and 62.
    c->costumeBlock3 = 1;
    c->costumeBlock4 = 2;
    c->costumeStep4 = 0;  // ride pose 2
    const auto data3 = Char::getEffData(kTracedLayer, false);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        place(k.mode, k.mount, k.dir, k.status, k.pose);
        c->rideCLift = k.rideCLift;
        // The over pass must match the under pass in frame, place and mirroring, so the
        // expectation is a copy with just the flag changed.
        TracedDraw over3 = k.layer3, over4 = k.layer4;
        over3.over = over4.over = true;
        EXPECT_EQ(drawn([&] { c->paintCostumeEff3Back(g, c->x, c->y, data3); }), std::vector<TracedDraw>{k.layer3});
        EXPECT_EQ(drawn([&] { c->paintCostumeEff3Front(g, c->x, c->y, data3); }), std::vector<TracedDraw>{over3});
        // For layer 4 the call named Front draws the under pass and Back the over pass, the
        // reverse of layer 3. On a B mount such as 600 neither draws anything.
        EXPECT_EQ(drawn([&] { c->paintLayer4Front(g); }),
                  k.layer4Drawn ? std::vector<TracedDraw>{k.layer4} : std::vector<TracedDraw>{});
        EXPECT_EQ(drawn([&] { c->paintLayer4Back(g); }),
                  k.layer4Drawn ? std::vector<TracedDraw>{over4} : std::vector<TracedDraw>{});
    }
}

TEST_F(CharLayersTest, TheFormShiftsLayerThreeAndFourOnFoot) {
    c->costumeEff3 = c->costumeEff4 = kTracedLayer;
    c->costumeEff6 = kFormLayer;
    c->formShiftX = -3;
    c->formLiftY = 7;
    c->pose = 1;
    const auto data3 = Char::getEffData(kTracedLayer, false);
    // layer 3: x + formShiftX, y - the layer lift (base 6 + offset 0 of form frame 0)
    EXPECT_EQ(drawn([&] { c->paintCostumeEff3Back(g, c->x, c->y, data3); }),
              (std::vector<TracedDraw>{{1, false, 97, 194, false}}));
    // Layer 4 takes its height from formLiftY, 200 - 7 = 193, while layer 3 works out its lift
    // from the form's tables. Both take x from formShiftX.
    EXPECT_EQ(drawn([&] { c->paintLayer4Front(g); }), (std::vector<TracedDraw>{{1, false, 97, 193, false}}));
}

// Layers 0 and 1 go to x + getLayerShiftX and y - getLayerLiftRide + getPoseBob. For A 485
// standing in pose 1 about (50, 80) that is 46 and 80 - 4 + 2 = 78. The lift of 12 is left out,
// and on B mounts layer 8 has places of its own.
TEST_F(CharLayersTest, WorldPassesOfLayersZeroOneAndEightOverAMount) {
    struct Case {
        const char* name;
        Ride mode;
        short mount;
        int dir, status, pose, gender;
        std::vector<TracedDraw> layer0, layer1, layer8;
    };
    // Layer 0 at block 2, layer 1 at block 1, layer 8 at block 0 with ride pose 5; about (50, 80).
    const Case cases[] = {
        {"on foot idle", Ride::None, 0, 1, 6, 1, 0, both(61, 50, 82, false), both(31, 50, 82, false),
         both(1, 50, 82, false)},
        {"on foot running", Ride::None, 0, 1, 2, 3, 0, both(65, 50, 80, false), both(35, 50, 80, false),
         both(3, 50, 80, false)},
        {"A 485 standing", Ride::A, 485, 1, 1, 1, 0, both(61, 46, 78, false), both(31, 46, 78, false),
         both(1, 46, 78, false)},
        {"A 524 running left", Ride::A, 524, -1, 2, 3, 0, both(65, 57, 74, true), both(35, 57, 74, true),
         both(5, 57, 74, true)},
        {"B 443 standing", Ride::B, 443, 1, 1, 0, 0, both(60, 47, 80, false), both(30, 47, 80, false),
         both(0, 50, 80, false)},
        {"B 523 running left, gender 1", Ride::B, 523, -1, 2, 3, 1, both(65, 53, 80, true), both(35, 53, 80, true),
         both(5, 48, 77, true)},
        {"B 523 running, gender 0", Ride::B, 523, 1, 2, 3, 0, both(65, 47, 80, false), both(35, 47, 80, false),
         both(5, 48, 80, false)},
        {"C standing", Ride::C, 700, 1, 1, 0, 0, both(60, 49, 78, false), both(30, 49, 78, false),
         both(0, 49, 78, false)},
        {"C jumping left", Ride::C, 700, -1, 3, 6, 0, both(65, 51, 76, true), both(35, 51, 76, true),
         both(5, 51, 76, true)},
    };
    c->costumeEff0 = c->costumeEff1 = c->costumeEff8 = kTracedLayer;
    c->costumeBlock0 = 2;
    c->costumeBlock1 = 1;
    // Layer 8 uses this ride pose when riding and moving; running on foot it keeps the character's
    // pose, frame 3. Layers 0 and 1 show pose 5 in both cases.
    c->costumeStep8 = 7;  // ride pose 5
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        place(k.mode, k.mount, k.dir, k.status, k.pose);
        c->gender = k.gender;
        EXPECT_EQ(drawn([&] { c->paintCostumeEff0World(g, 50, 80); }), k.layer0);
        EXPECT_EQ(drawn([&] { c->paintCostumeEff1World(g, 50, 80); }), k.layer1);
        EXPECT_EQ(drawn([&] { c->paintCostumeEff8World(g, 50, 80); }), k.layer8);
    }
    // Layers set to -1 must draw nothing even though the last row leaves the character riding and
    // jumping.
    c->costumeEff0 = c->costumeEff8 = -1;
    EXPECT_TRUE(drawn([&] {
                    c->paintCostumeEff0World(g, 50, 80);
                    c->paintCostumeEff8World(g, 50, 80);
                }).empty());
}

// The shift changes sign with dir, -7 facing right and 7 facing left on mount 524. The lift is 12
// in each riding mode and 0 on foot; the ride lift depends on mode and mount, and for C on the
// status too, 2 standing and 4 jumping.
TEST_F(CharLayersTest, LayerOffsetsByRidingMode) {
    struct Case {
        Ride mode;
        short mount;
        int dir, status;
        int shift, lift, liftRide;
    };
    const Case cases[] = {
        {Ride::None, 0, 1, 1, 0, 0, 0},     {Ride::C, 700, 1, 1, -1, 12, 2},  {Ride::C, 700, -1, 3, 1, 12, 4},
        {Ride::A, 485, 1, 2, -4, 12, 4},    {Ride::A, 524, -1, 2, 7, 12, 6},  {Ride::A, 524, 1, 1, -7, 12, 6},
        {Ride::B, 443, 1, 1, -3, 12, 0},    {Ride::B, 523, -1, 3, 3, 12, 0},
    };
    for (const Case& k : cases) {
        place(k.mode, k.mount, k.dir, k.status, 0);
        // The three offsets are compared as one list, so a failing row prints them together.
        EXPECT_EQ((std::vector<int>{c->getLayerShiftX(), c->getLayerLift(), c->getLayerLiftRide()}),
                  (std::vector<int>{k.shift, k.lift, k.liftRide}))
            << static_cast<int>(k.mode) << " " << k.mount << " " << k.dir;
    }
    // The pose bob: 2 x pose for poses 0 and 1 while standing or idle.
    for (auto [status, pose, bob] : {std::tuple{1, 1, 2}, {6, 0, 0}, {6, 1, 2}, {1, 2, 0}, {2, 1, 0}}) {
        c->status = status;
        c->pose = pose;
        EXPECT_EQ(c->getPoseBob(), bob) << status << " " << pose;
    }
}

// Previews step their block while painting, so the test must paint on each tick. The last argument
// is the pose: 1 gives frames 31 and 1, 0 gives 30 and 0.
TEST_F(CharLayersTest, EquipmentPreviewsStepTheirBlocksOncePerPeriod) {
    c->costumeEff0 = c->costumeEff3 = c->costumeEff4 = kTracedLayer;
    std::vector<TracedDraw> layer0, layer3, layer4;
    for (int t = 0; t < 12; ++t) {
        GameCanvas::gameTick = t;
        // Both passes are drawn by one call here, and keeping just the under pass leaves one frame
        // per tick.
        for (const auto& d : drawn([&] { c->paintCostumeEff0(g, 40, 60, 1); }))
            if (!d.over) layer0.push_back(d);
        for (const auto& d : drawn([&] {
                 c->paintCostumeEff3First(g, 40, 60, 0);
                 c->paintCostumeEff3Second(g, 40, 60, 0);
             }))
            layer3.push_back(d);
        for (const auto& d : drawn([&] {
                 // The order matters: First draws with the block as it stands, Second steps it
                 // when due and then draws. At tick 0 one paint therefore shows frame 1 and then
                 // 31.
                 c->paintCostumeEff4First(g, 40, 60, 1);
                 c->paintCostumeEff4Second(g, 40, 60, 1);
             }))
            layer4.push_back(d);
    }
    std::vector<int> frames0, frames3, frames4;
    for (const auto& d : layer0) frames0.push_back(d.frame);
    for (const auto& d : layer3) frames3.push_back(d.frame);
    for (const auto& d : layer4) frames4.push_back(d.frame);
    // Layer 0 steps at ticks 0 and 6; layer 3 once per 6 ticks although both passes are drawn.
    EXPECT_EQ(frames0, (std::vector<int>{31, 31, 31, 31, 31, 31, 1, 1, 1, 1, 1, 1}));
    std::vector<int> want3;
    // Two equal frames per tick, one for each pass, 24 in all.
    for (int t = 0; t < 12; ++t) want3.insert(want3.end(), 2, t < 6 ? 30 : 0);
    EXPECT_EQ(frames3, want3);
    // Layer 4: the over pass steps at ticks 0 and 10, after the under pass of the same paint.
    std::vector<int> want4 = {1, 31};
    for (int t = 1; t < 10; ++t) want4.insert(want4.end(), {31, 31});
    // Tick 10 gives 31 and then 1, as the step falls between the passes; tick 11 gives 1 twice.
    want4.insert(want4.end(), {31, 1, 1, 1});
    EXPECT_EQ(frames4, want4);
    // A preview draws at exactly the point it is given, with no riding or form offset, and the
    // under pass comes first.
    EXPECT_EQ(layer3[0], (TracedDraw{30, false, 40, 60, false}));
    EXPECT_EQ(layer3[1], (TracedDraw{30, true, 40, 60, false}));
}

TEST_F(CharLayersTest, TheFormPreviewDrawsItsStandFrameMirrored) {
    c->costumeEff6 = kFormLayer;
    c->formPreviewIndex = 2;  // stand sequence 0, 1, 2, 1: frame 2, the beast standing (region 0)
    // Tick 1 is no step tick, so the index of 2 set above is what gets drawn.
    GameCanvas::gameTick = 1;
    renderer.clear();
    c->paintCostumeEff6(g, 60, 90);
    const auto calls = draws();
    ASSERT_EQ(calls.size(), 2u);
    // The body is 40 wide and runs from x 40 to 80, centred on 60, so its place would be the same
    // unmirrored. The head shows the mirroring by place: its right edge lies at 60 + 30, so it
    // starts at 76.
    EXPECT_EQ((std::vector<int>{calls[0].src.x, calls[0].src.w, calls[0].rect.x, calls[0].rect.y}),
              (std::vector<int>{0, 40, 60 + 20 - 40, 90 - 20}));  // under pass: the body
    EXPECT_EQ((std::vector<int>{calls[1].src.x, calls[1].src.w, calls[1].rect.x, calls[1].rect.y}),
              (std::vector<int>{160, 14, 60 + 30 - 14, 90 - 30}));  // over pass: the head
    EXPECT_NE(calls[0].transform, 0);
    EXPECT_NE(calls[1].transform, 0);
    // Stepping through the stand sequence every third tick.
    std::vector<int> index;
    // Starting from index 2, tick 3 moves to 3, tick 6 wraps to 0 past the four entries and tick 9
    // moves to 1.
    for (int t = 1; t <= 9; ++t) {
        GameCanvas::gameTick = t;
        c->stepFormPreview();
        index.push_back(c->formPreviewIndex);
    }
    EXPECT_EQ(index, (std::vector<int>{2, 2, 3, 3, 3, 0, 0, 0, 1}));
}

TEST_F(CharLayersTest, AnUnloadedLayerDrawsNothingAndItsBlockStays) {
    c->costumeEff0 = 7999;  // no definition: asked of the server
    c->costumeBlock0 = 0;
    // Tick 6 is a step tick for layer 0, so the block stays because the layer has no data, not
    // because no step was due.
    GameCanvas::gameTick = 6;
    c->advanceLayerBlocks();
    EXPECT_EQ(c->costumeBlock0, 0);
    EXPECT_TRUE(drawn([&] {
                    c->paintCostumeEff0World(g, 50, 80);
                    c->paintCostumeEff0(g, 50, 80, 0);
                }).empty());
    // The id is needed three times, by the block step and by the two paints, yet one request goes
    // out.
    EXPECT_EQ(capture->sent.size(), 1u);
}

// ---- the start of a skill paint

class UseSkillPaintTest : public CharLayersTest {
protected:
    // The own character is a different object from c, and only it is given the skill. Its mana of
    // 30 is less than the 50 the skill costs, so paying in full would go below zero.
    void SetUp() override {
        CharLayersTest::SetUp();
        me = Char::myChar();
        skill = std::make_shared<Skill>();
        skill->coolDown = 500;
        skill->manaUse = 50;
        me->mySkill = skill;
        me->mp = 30;
        paint = std::make_shared<SkillPaint>();
        Sound::playObserver = [this](int slot, float, bool) { sounds.push_back(slot); };
    }
    std::shared_ptr<Char> me;
    std::shared_ptr<Skill> skill;
    std::shared_ptr<SkillPaint> paint;
    std::vector<int> sounds;
};

TEST_F(UseSkillPaintTest, ARefusedUseDuringTheCoolDownTakesNoManaAndShowsNothing) {
    const int64_t now = mSystem::currentTimeMs();
    // 100 ms of the 500 ms cool-down have passed. A refusal leaves lastTimeUse alone, so repeated
    // tries do not lengthen the wait.
    skill->lastTimeUse = now - 100;
    me->useSkillPaint(paint, 0);
    EXPECT_EQ(me->mp, 30);
    EXPECT_EQ(me->skillPaint, nullptr);
    EXPECT_TRUE(skill->paintCanNotUseSkill);
    EXPECT_EQ(skill->lastTimeUse, now - 100);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(UseSkillPaintTest, AnAcceptedUsePaysItsManaNotBelowZeroAndShowsThePaint) {
    const int64_t now = mSystem::currentTimeMs();
    // Exactly 500 ms have passed, and that already counts as ready.
    skill->lastTimeUse = now - 500;
    me->useSkillPaint(paint, 1);
    // 30 - 50 would be -20 and is held at 0. Too little mana does not refuse the use.
    EXPECT_EQ(me->mp, 0);
    EXPECT_EQ(me->skillPaint, paint);
    EXPECT_EQ(me->skillPaintVariant, 1);
    // The exact comparison needs a clock that stands still between reading now and the use.
    EXPECT_EQ(skill->lastTimeUse, now);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(UseSkillPaintTest, NothingHappensWhileAnAutomationTaskRuns) {
    // A running task stops the use before anything is paid or stamped, even though the own
    // character has its skill set.
    Code::currentTask = std::make_shared<IdleTask>();
    me->useSkillPaint(paint, 0);
    EXPECT_EQ(me->skillPaint, nullptr);
    EXPECT_EQ(me->mp, 30);
    EXPECT_EQ(skill->lastTimeUse, 0);
}

TEST_F(UseSkillPaintTest, AnotherCharacterPaysNothingAndSoundsOnlyInTheCamera) {
    // The camera values are static, so copies are kept and put back at the end. The checks in
    // between do not abort the test, so the restoring line is reached.
    const auto saved = std::tuple{GameScr::cameraX, GameScr::cameraY, GameScr::viewHeight};
    GameScr::cameraX = GameScr::cameraY = 0;
    GameScr::viewHeight = 300;
    // The paint is shown in both cases; only the sound depends on the place. With the camera at 0,
    // x 100 is in view and x 2000 is not.
    for (auto [x, heard] : {std::pair{100, true}, std::pair{2000, false}}) {
        sounds.clear();
        c->x = x;
        c->mp = 30;
        c->useSkillPaint(paint, 0);
        EXPECT_EQ(c->skillPaint, paint) << x;
        EXPECT_EQ(c->mp, 30);
        EXPECT_EQ(sounds.size(), heard ? 1u : 0u) << x;
    }
    // The cool-down belongs to the own character's skill, which another character's paint must not
    // start.
    EXPECT_EQ(skill->lastTimeUse, 0);
    std::tie(GameScr::cameraX, GameScr::cameraY, GameScr::viewHeight) = saved;
}

// ---- the form over updates

class CharFormTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        clearLayerCaches();
    }
    void TearDown() override {
        clearLayerCaches();
        MovementTest::TearDown();
    }
    // The form with its tables replaced by fn.
    template <typename F>
    static void seedForm(F fn) {
        // fn edits the standard form before it is seeded, so a test states just what differs. No
        // sheet is given, as these tests look at the character's fields and draw nothing.
        auto d = standin::formLayer();
        fn(d);
        seedLayer(d);
    }
};

TEST_F(CharFormTest, TheFormDrivesThePoseAndTheOffsetsByFacingAndLetsGoWhenRemoved) {
    seedForm([](standin::LayerDef&) {});
    buildTileMap({"......", "......", "######"});
    auto c = other(60, 48, Char::STATUS_IDLE);
    c->costumeEff6 = kFormLayer;
    // Facing left the form's x offset keeps its sign; facing right it is negated.
    c->dir = -1;
    std::vector<int> poses, lifts, shifts;
    GameCanvas::gameTick = 0;
    for (int i = 0; i < 9; ++i) {
        run(*c);
        poses.push_back(c->pose);
        lifts.push_back(c->formLiftY);
        shifts.push_back(c->formShiftX);
    }
    // Ticks 1..9: the stand sequence 0, 1, 2, 1 steps on ticks 3, 6 and 9; each step's pose is
    // the pose of the new frame, the offsets those of the frame before the step.
    EXPECT_EQ(poses, (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0, 1}));
    // The offsets are taken before the step. At tick 3 the pose is already that of frame 1 while
    // the lift is still 6; from tick 4 it is 7, the base of 6 plus 1 for frame 1.
    EXPECT_EQ(lifts, (std::vector<int>{6, 6, 6, 7, 7, 7, 6, 6, 6}));
    EXPECT_EQ(shifts, std::vector<int>(9, 0));
    // Running, frame 5 of the run sequence 3, 4, 5, 4: x offset 2, negated facing right.
    GameCanvas::gameTick = 10;  // no step in between
    // Index 2 of the run sequence is frame 5. Since tick 10 is no step tick, both calls of
    // stepForm read the same frame and differ only in facing.
    c->formActionIndex = 2;
    c->status = Char::STATUS_RUN;
    c->dir = 1;
    c->stepForm();
    EXPECT_EQ(c->formShiftX, -2);
    EXPECT_EQ(c->formLiftY, 7);
    c->dir = -1;
    c->stepForm();
    EXPECT_EQ(c->formShiftX, 2);
    // Removed: the next update puts the offsets back to 0.
    c->costumeEff6 = -1;
    c->status = Char::STATUS_IDLE;
    // A full update is run here, not stepForm, because clearing the offsets of a removed form is
    // the update's work.
    run(*c);
    EXPECT_EQ(c->formShiftX, 0);
    EXPECT_EQ(c->formLiftY, 0);
}

TEST_F(CharFormTest, AFormAboveZeroTurnsRidingOffAndFormZeroDoesNot) {
    seedForm([](standin::LayerDef&) {});
    buildTileMap({"......", "......", "######"});
    for (auto [form, riding] : {std::pair<short, bool>{1, false}, {0, true}}) {
        auto c = other(60, 48, Char::STATUS_IDLE);
        c->costumeEff6 = form;
        // The flags are set directly because ride() would leave at most one of them on.
        c->isRidingA = c->isRidingC = true;  // riding B ends anyway without its mount option
        run(*c);
        EXPECT_EQ(c->isRidingA && c->isRidingC, riding) << form;
    }
}

TEST_F(CharFormTest, EmptySequencesAndShortTablesNeitherFailNorStopTheUpdate) {
    // Only the header: no poses, sequences or offsets at all.
    seedForm([](standin::LayerDef& d) { d.sequence = {8, 0, 3, 5}; });
    buildTileMap({"......", "......", "######"});
    auto c = other(60, 48, Char::STATUS_IDLE);
    c->costumeEff6 = kFormLayer;
    // A pose other than 0 shows that the update really writes the pose read from the missing
    // table.
    c->pose = 4;
    c->eyeFrame = 0;
    run(*c, 6);
    EXPECT_EQ(c->getFormFrame(), 0);
    EXPECT_EQ(c->formActionIndex, 0);
    EXPECT_EQ(c->pose, 0);  // the pose table reads 0
    // Without offset tables the base values of the header remain: lift 5 and shift 3, negated when
    // facing right.
    EXPECT_EQ(c->formLiftY, 5);
    EXPECT_EQ(c->formShiftX, -3 * c->dir);
    EXPECT_EQ(c->eyeFrame, 0);  // six updates ran to their end: the eye wrapped
    // A run sequence pointing past the short pose and offset tables.
    clearLayerCaches();
    // The caches must be emptied before this, because entries are shared by id and the old
    // definition would go on being used. The base offsets are 0 now, so frames 40 and 41, which
    // have no table entries, must give exactly 0.
    seedForm([](standin::LayerDef& d) { d.sequence = {8, 0, 0, 0, -1, 0, -1, 1, -1, 0, -1, 40, 41, -1, -1, -1, 2}; });
    c->status = Char::STATUS_RUN;
    c->formActionIndex = 0;
    c->stepForm();
    EXPECT_EQ(c->formLiftY, 0);
    EXPECT_EQ(c->formShiftX, 0);
    // Tick 3 is a step tick, so this call also moves the sequence on and looks up the pose of a
    // frame past the table.
    GameCanvas::gameTick = 3;
    c->stepForm();
    EXPECT_EQ(c->pose, 0);
}

}  // namespace
