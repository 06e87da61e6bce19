// The layered body paint against a recording renderer: every small image a picture of its own,
// every costume layer a traced layer of its own sheet; the riders of the special mounts, the
// grave and the invisible marker, the order of a full paint by riding mode, and the mount trails.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Part.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/CharPaintFixture.h"
#include "support/LayerFixture.h"
#include "world/DataSkillEff.h"
#include "world/Domsang.h"
#include "world/GameData.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

constexpr short kLayerBase = 7100;  // layer n is traced layer 7100 + n; the extra layer is 7110
constexpr short kExtra = 7110;
// Layer number 6 in the same scheme. The loop in SetUp leaves 6 out because the form is seeded
// separately, from a layer that is not a traced one.
constexpr short kForm = 7106;

// Turns recorded draw calls back into names. SetUp gives each layer a sheet texture of its own and
// notes it in sheets; body() paints once, and sequence(), layerOrder() and tracedOf() then read
// that one paint from the renderer. The character stands at 100, 200, from which the expected
// positions are worked out.
class CharBodyPaintTest : public CharPaintFixture {
protected:
    void SetUp() override {
        CharPaintFixture::SetUp();
        // The caches are statics, so they are emptied before seeding as well as afterwards; a
        // leftover entry could stand in for a layer of this test.
        clearLayers();
        for (short id : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10}) {
            const auto d = standin::tracedLayer(static_cast<short>(kLayerBase + id), 75);
            seedLayer(d);
            giveLayerSheet(d);
            // Has to follow giveLayerSheet, since the image is looked up by its id and its texture
            // pointer becomes the key.
            sheets[GameData::images.get(std::to_string(d.id))->img->texture.get()] = id == 10 ? "extra" : "L" + std::to_string(id);
        }
        auto form = standin::formLayer();
        // The id is changed before seeding, so that the layer data, its sheet and the costume
        // field agree on 7106.
        form.id = kForm;
        seedLayer(form);
        giveLayerSheet(form);
        sheets[GameData::images.get(std::to_string(kForm))->img->texture.get()] = "form";
        GameScr::imgMat = Image::createImage(3, 18);
        icons(5000, 5080);
        icons(0, 40);
        for (int id : {290, 1040, 1195, 1196, 1800, 1709, 1710, 1711, 1712, 1713, 1714, 1715, 1716, 1717, 1737, 1738})
            icon(id);
        icons(2047, 2096);
        icons(3049, 3056);
        icons(1635, 1657);
    }
    void TearDown() override {
        clearLayers();
        GameScr::imgMat = nullptr;
        CharPaintFixture::TearDown();
    }
    static void clearLayers() {
        Char::effDataCache.clear();
        GameData::images.clear();
        GameData::effectData.clear();
    }
    // Only fills slot 4 with the item. Which rider is painted depends on the isRiding flags, so a
    // test sets those itself; the dead character needs no flag.
    void mount(short id, int level) {
        auto item = std::make_shared<Item>();
        item->template_ = std::make_shared<ItemTemplate>(id, static_cast<sbyte>(29));
        item->extraLevel = level;
        c->arrItemMounts[4] = item;
    }
    // The drawn sequence: layer passes as "L<n> under" / "L<n> over" (the form by its head piece),
    // small images by id; the mark image of the character-mark line is not drawn by the body.
    std::vector<std::string> sequence() const {
        std::vector<std::string> out;
        const auto calls = renderer.callsOf(RecordingRenderer::Op::DrawTexture);
        // Both lists have one entry a call, so index i means the same draw in each. An id below 0
        // marks a texture that is not a small image.
        const auto icons = drawn();  // one entry a call
        for (size_t i = 0; i < calls.size(); ++i) {
            const auto& call = calls[i];
            if (auto it = sheets.find(call.texture); it != sheets.end()) {
                // The form's sheet carries no trace, so its over pass is told by the source column
                // 160; a traced layer states its pass itself.
                const bool over = it->second == "form" ? call.src.x == 160 : tracedDraw(call)->over;
                out.push_back(it->second + (over ? " over" : " under"));
            } else if (icons[i].id >= 0) {
                out.push_back(std::to_string(icons[i].id));
            } else if (GameScr::imgMat && call.texture == GameScr::imgMat->texture.get()) {
                out.push_back("eye");
            }
        }
        return out;
    }
    // The sequence with every run of part and rider images folded into "body".
    std::vector<std::string> layerOrder() const {
        std::vector<std::string> out;
        for (const auto& s : sequence()) {
            // Layer entries contain a space and image ids do not, which is enough to tell them
            // apart; "eye" has none either and is excluded by name.
            const bool image = s.find(' ') == std::string::npos && s != "eye";
            // The held mark, the grave and the marker keep their own entries, because their place
            // in the order is part of what is tested.
            const std::string e = image && s != "290" && s != "1040" && s != "1195" ? "body" : s;
            // Only "body" is folded: "L4 under", "5000", "5060", "L4 over" becomes "L4 under",
            // "body", "L4 over". A layer pass drawn twice stays visible as two entries.
            if (e == "body" && !out.empty() && out.back() == "body") continue;
            out.push_back(e);
        }
        return out;
    }
    // Where a traced layer's pieces were drawn.
    std::vector<TracedDraw> tracedOf(const std::string& label) const {
        // Meant for the labels of traced layers. The result keeps the order of drawing, so with
        // one draw a pass the under pass is entry 0.
        std::vector<TracedDraw> out;
        for (const auto& call : renderer.callsOf(RecordingRenderer::Op::DrawTexture))
            if (auto it = sheets.find(call.texture); it != sheets.end() && it->second == label)
                out.push_back(*tracedDraw(call));
        return out;
    }
    void body() {
        // Without this the calls of earlier paints would be read together with the new ones.
        renderer.clear();
        c->paintBody(g);
    }
    // The first drawn small image of that id, or an id of -1.
    Drawn find(int id) const { return recorder.find(id).value_or(Drawn{-1, 0, 0, 0}); }

    // Keyed by raw pointers that SetUp takes from GameData::images, so a sheet loaded again during
    // a test would no longer be recognised.
    std::map<const platform::Texture*, std::string> sheets;
};

TEST_F(CharBodyPaintTest, TheOrderOfAFullPaintByRidingMode) {
    c->costumeEff3 = kLayerBase + 3;
    c->costumeEff9 = kLayerBase + 9;
    c->costumeEff6 = kForm;
    c->costumeEff7 = kLayerBase + 7;
    c->costumeEff5 = kLayerBase + 5;
    c->costumeEff4 = kLayerBase + 4;
    c->infoShort = kExtra;
    c->showHeldMark = true;
    // Layer 9 has both of its passes before the body, so it has no entry in the over list.
    const std::vector<std::string> under = {"extra under", "L3 under", "L9 under", "L9 over", "form under",
                                            "L7 under",    "L5 under", "L4 under"};
    // Not the under list reversed: the extra layer is first in both lists, and layer 3 closes the
    // over passes although it is second underneath.
    const std::vector<std::string> over = {"extra over", "L4 over", "L5 over", "L7 over", "L3 over"};
    // The two switches stand for what riding C leaves out; the other modes share the full order.
    auto full = [&](bool formOver, bool heldMark) {
        std::vector<std::string> out = under;
        out.push_back("body");
        if (formOver) out.push_back("form over");
        out.insert(out.end(), over.begin(), over.end());
        if (heldMark) out.push_back("290");
        return out;
    };
    body();
    EXPECT_EQ(layerOrder(), full(true, true)) << "on foot";
    c->isRidingA = true;
    mount(485, 1);
    body();
    EXPECT_EQ(layerOrder(), full(true, true)) << "riding A";
    c->isRidingA = false;
    c->isRidingB = true;
    mount(443, 1);
    body();
    EXPECT_EQ(layerOrder(), full(true, true)) << "riding B";
    c->isRidingB = false;
    c->isRidingC = true;
    mount(700, 1);
    // A single frame, so the mount picture is the same whatever the tick.
    c->mountFrames = {{3049}};
    body();
    EXPECT_EQ(layerOrder(), full(false, false)) << "riding C: no form over pass, no held mark";
    c->isRidingC = false;
    c->status = Char::STATUS_DEAD;
    mount(485, 1);
    body();
    // The costume fields are still set from above, so this also shows that a dead character draws
    // none of its layers. The exact sequence is compared because the mount picture would be folded
    // into "body".
    EXPECT_EQ(sequence(), (std::vector<std::string>{"1800", "1040", "290"})) << "dead";
    c->status = Char::STATUS_STAND;
    c->isInvisible = true;
    // Needed for the marker, as another player's invisible character draws nothing.
    c->isMe = true;
    body();
    EXPECT_EQ(sequence(), (std::vector<std::string>{"1195", "290"})) << "invisible";
}

TEST_F(CharBodyPaintTest, OnMount443AtLevel2FacingLeftTheHeadAndBodyLayersAreDrawnRightOfX) {
    mount(443, 2);
    c->isRidingB = true;
    c->dir = -1;
    c->costumeEff0 = kLayerBase + 0;
    c->costumeEff1 = kLayerBase + 1;
    body();
    // The point is x + 2; the world pass adds the layer shift of riding B, 3 facing left.
    for (const char* layer : {"L0", "L1"}) {
        const auto d = tracedOf(layer);
        // One piece for the under pass and one for the over pass; more would mean that the layer
        // was painted twice.
        ASSERT_EQ(d.size(), 2u) << layer;
        EXPECT_EQ(d[0].x, 100 + 2 + 3) << layer;
        EXPECT_EQ(d[0].y, 200 - 14) << layer;  // rider y of mount 443 below level 3
        EXPECT_TRUE(d[0].mirrored);
    }
}

TEST_F(CharBodyPaintTest, LayerThreeHidesTheWeaponInEveryModeAndLayerFourTheAccessory) {
    const auto weaponDrawn = [&] {
        // The weapon part has the image ids 5060 to 5079 in this fixture.
        for (const auto& d : drawn())
            if (d.id >= 5060 && d.id < 5080) return true;
        return false;
    };
    struct Mode {
        bool a, b, cc;
        short mount;
    };
    c->mountFrames = {{3049}};
    for (const Mode& m : {Mode{false, false, false, 0}, Mode{true, false, false, 485}, Mode{false, true, false, 443},
                          Mode{false, false, true, 700}}) {
        c->isRidingA = m.a;
        c->isRidingB = m.b;
        c->isRidingC = m.cc;
        // Mount 0 means on foot. That mode comes first, while slot 4 has not been filled by this
        // test.
        if (m.mount != 0) mount(m.mount, 1);
        c->costumeEff3 = -1;
        body();
        // The control paint without layer 3: it shows that the weapon would be drawn in this mode,
        // so that its absence afterwards is due to the layer.
        const bool before = weaponDrawn();
        c->costumeEff3 = kLayerBase + 3;
        body();
        EXPECT_FALSE(weaponDrawn()) << m.mount;
        EXPECT_EQ(before, !m.a) << m.mount;  // the kind-A rider never draws the weapon
    }
    // Back on foot for the accessory half. Layer 3 is still worn from the loop, and the accessory
    // shows in spite of it.
    c->isRidingC = false;
    c->arrItemMounts[4] = nullptr;
    c->accessoryTemplateId = 420;  // 1635, 1636, 1637, 1636
    body();
    EXPECT_NE(find(1636).id, -1);  // stepped from frame 0 on tick 0
    c->costumeEff4 = kLayerBase + 4;
    body();
    // The accessory steps through its frames, so the three pictures are all looked for and not
    // just the one seen before.
    for (int id : {1635, 1636, 1637}) EXPECT_EQ(find(id).id, -1) << id;
}

TEST_F(CharBodyPaintTest, TheOwnInvisibleCharacterShowsItsMarkerAndAnotherNothing) {
    c->isInvisible = true;
    for (int tick : {47, 48, 49, 98}) {
        GameCanvas::gameTick = tick;
        c->isMe = true;
        body();
        // The other marker picture lasts one tick in fifty: 48 and 98 both leave 48, while 47 and
        // 49 do not.
        const int want = tick % 50 == 48 ? 1196 : 1195;
        ASSERT_EQ(drawnIds(), std::vector<int>{want}) << tick;
        EXPECT_EQ(drawn()[0].x, 100 - kIconW / 2);
        EXPECT_EQ(drawn()[0].y, 200 - 18 - kIconH / 2);
        c->isMe = false;
        body();
        EXPECT_TRUE(drawnIds().empty()) << tick;
    }
}

TEST_F(CharBodyPaintTest, ADeadCharacterLiesByItsGraveAndItsMountWhereItLastStood) {
    c->status = Char::STATUS_DEAD;
    // Differs from the character's own 100, 200, so the mount and the grave cannot pass with each
    // other's position.
    c->lastStandX = 60;
    c->lastStandY = 190;
    struct Case {
        short mount;
        int level, image;
    };
    for (const Case& k : {Case{485, 1, 1800}, Case{485, 2, 2063}, Case{524, 1, 2064}, Case{524, 2, 2068}}) {
        mount(k.mount, k.level);
        body();
        const auto d = drawn();
        ASSERT_EQ(d.size(), 2u) << k.mount << " " << k.level;
        EXPECT_EQ(d[0].id, k.image);
        EXPECT_EQ(d[0].transform, 2);
        // The mount hangs by its bottom centre from the last standing point, and the grave below
        // in the same way from x, y.
        EXPECT_EQ(d[0].x, 60 - kIconW / 2);
        EXPECT_EQ(d[0].y, 190 - kIconH);
        EXPECT_EQ(d[1].id, 1040);
        EXPECT_EQ(d[1].x, 100 - kIconW / 2);
        EXPECT_EQ(d[1].y, 200 - kIconH);
    }
    // A parked mount of 524 shows its other pictures.
    c->status = Char::STATUS_STAND;
    // Slot 4 still holds mount 524 at level 2 from the last case, which lay there as 2068 and is
    // now drawn first as 2071.
    c->isRidingAOff = true;
    body();
    EXPECT_EQ(drawnIds().front(), 2071);
}

TEST_F(CharBodyPaintTest, Mount524AtLevel4StandingShowsItsWingsSteppingOnEveryPaint) {
    mount(524, 4);
    c->isRidingA = true;
    c->dir = 1;
    // Twelve steps with each picture held for two paints. The loop makes 14 paints, so paints 12
    // and 13 show the return to the first entry.
    const std::vector<int> list = {2082, 2082, 2083, 2083, 2084, 2084, 2089, 2089, 2082, 2082, 2083, 2083};
    for (int paint = 0; paint < 14; ++paint) {
        // Held at one value, so the wings can advance only by being painted.
        GameCanvas::gameTick = 1;
        body();
        const auto d = drawn();
        ASSERT_GE(d.size(), 3u);
        EXPECT_TRUE(d[0].id == 2068 || d[0].id == 2069) << d[0].id;
        const int wing = list[static_cast<size_t>(paint % 12)];
        EXPECT_EQ(d[1].id, wing) << paint;
        EXPECT_EQ(d[2].id, wing) << paint;
        // The wings are not symmetric about x: one is centred 15 px to the right, the other 27 px
        // to the left, and both stand on the feet line.
        EXPECT_EQ((std::vector<int>{d[1].x, d[1].y, d[2].x, d[2].y}),
                  (std::vector<int>{100 + 15 - kIconW / 2, 200 - kIconH, 100 - 27 - kIconW / 2, 200 - kIconH}));
    }
}

TEST_F(CharBodyPaintTest, Mount443AtLevel3RunningDrawsItsStrideAndItsEye) {
    mount(443, 3);
    c->isRidingB = true;
    c->status = Char::STATUS_RUN;
    c->pose = 2;
    c->eyeFrame = 4;
    GameCanvas::gameTick = 20;  // mod 12 = 8: frame 2, bob 4
    body();
    const Drawn m = find(2074);
    ASSERT_NE(m.id, -1);
    EXPECT_EQ(m.x, 100 - kIconW / 2);
    // The bob of 4 lifts the mount off the feet line.
    EXPECT_EQ(m.y, 200 - 4 - kIconH);
    const auto calls = renderer.callsOf(RecordingRenderer::Op::DrawTexture);
    // Without this flag a paint with no eye would pass, since the loop would compare nothing.
    bool eye = false;
    for (const auto& call : calls)
        if (call.texture == GameScr::imgMat->texture.get()) {
            eye = true;
            // Drawn 21 px right of x and 22 above y while the bob is 4, from source row 12 with
            // eyeFrame set to 4.
            EXPECT_EQ((std::vector<int>{call.rect.x, call.rect.y, call.src.y}), (std::vector<int>{121, 178, 12}));
        }
    EXPECT_TRUE(eye);
    EXPECT_EQ(c->mountBBob, 4);
    EXPECT_EQ(c->riderShiftX, -3);
}

TEST_F(CharBodyPaintTest, TheHeadFallsBackToTheDefaultHeadAndSlot11NamesIt) {
    // part 27 is the default head of gender 0: images 5540 + i
    while (GameScr::partTable.size() < 28) GameScr::partTable.push_back(nullptr);
    auto fallback = std::make_shared<Part>(0);
    for (size_t i = 0; i < fallback->images.size(); ++i) fallback->images[i].id = static_cast<short>(5540 + i);
    GameScr::partTable[27] = fallback;
    icons(5540, 5560);
    const auto headDrawn = [&](int id) {
        body();
        for (int d : drawnIds())
            if (d == id) return true;
        return false;
    };
    EXPECT_TRUE(headDrawn(5000));
    // Undone by icon(5000) below, so the next check meets a different cause: a part with too few
    // images for the pose.
    SmallImage::cache.remove("5000");  // the pose's head image not loaded yet
    EXPECT_TRUE(headDrawn(5540));
    icon(5000);
    GameScr::partTable[0]->images.resize(7);
    EXPECT_TRUE(headDrawn(5540));
    // A worn slot-11 item names the head part.
    auto hat = std::make_shared<Item>();
    hat->template_ = std::make_shared<ItemTemplate>(static_cast<short>(900), static_cast<sbyte>(11), static_cast<sbyte>(0),
                                                    "Hat", "", static_cast<sbyte>(1), static_cast<short>(0),
                                                    static_cast<short>(27), false);
    // The array needs at least 12 entries for slot 11 to exist.
    c->arrItemBody = ItemArray(16);
    c->arrItemBody[11] = hat;
    EXPECT_TRUE(headDrawn(5540));
    // Part 0 is still cut short, so image 5540 could also come from the fallback; the head number
    // shows that the item named part 27.
    EXPECT_EQ(c->head, 27);
}

TEST_F(CharBodyPaintTest, ABrokenPartEndsOnlyThisPaint) {
    c->pose = 40;  // outside the pose table
    body();
    EXPECT_TRUE(drawnIds().empty());
    // Painted again with nothing but the pose changed, so no state of the failed paint blocks the
    // next one.
    c->pose = 0;
    body();
    EXPECT_FALSE(drawnIds().empty());
}

// ---- trails

TEST_F(CharBodyPaintTest, TrailsOfMount443FromLevel2And524FromLevel2WhileRunning) {
    struct Case {
        short mount;
        int level, dir;
        std::vector<std::array<int, 3>> particles;  // x, y, kind
    };
    c->trailPoint1X = 50;
    c->trailPoint1Y = 80;
    // From the trail point 50, 80 the particles land 4 and 1 px ahead in the facing direction and
    // 5 px higher: 54 and 51 facing right, 46 and 49 facing left. Level 1 and mount 523 give none.
    const Case cases[] = {
        {443, 1, 1, {}},
        {443, 2, 1, {{54, 75, 0}, {51, 75, 0}}},
        {443, 3, -1, {{46, 75, 0}, {49, 75, 0}}},
        {523, 4, 1, {}},
    };
    for (const Case& k : cases) {
        mount(k.mount, k.level);
        c->dir = k.dir;
        // Set again for each case because addTrailKindB writes the raised 75 back; a second case
        // starting from there would land at 70.
        c->trailPoint1Y = 80;
        c->vDomsang.clear();
        c->addTrailKindB();
        std::vector<std::array<int, 3>> got;
        for (const auto& d : c->vDomsang) got.push_back({d->x, d->y, d->type});
        EXPECT_EQ(got, k.particles) << k.mount << " " << k.level;
        EXPECT_EQ(c->trailPoint1Y, k.particles.empty() ? 80 : 75);
    }
    c->trailPoint2X = 30;
    c->trailPoint2Y = 60;
    struct CaseA {
        short mount;
        int level, status, tick;
        size_t count;
    };
    // Two particles need mount 524 from level 2, running or swimming, and a tick such as 3 or 6;
    // tick 4, standing, level 1 and mount 485 each fail on one point.
    for (const CaseA& k : {CaseA{524, 2, Char::STATUS_RUN, 3, 2}, CaseA{524, 2, Char::STATUS_SWIM, 6, 2},
                           CaseA{524, 2, Char::STATUS_RUN, 4, 0}, CaseA{524, 2, Char::STATUS_STAND, 3, 0},
                           CaseA{524, 1, Char::STATUS_RUN, 3, 0}, CaseA{485, 4, Char::STATUS_RUN, 3, 0}}) {
        mount(k.mount, k.level);
        c->status = k.status;
        GameCanvas::gameTick = k.tick;
        c->vDomsang.clear();
        c->addTrailKindA();
        ASSERT_EQ(static_cast<size_t>(c->vDomsang.size()), k.count) << k.mount << " " << k.status << " " << k.tick;
        if (k.count == 2) {
            // One particle at each trail point, unshifted. The first is at y 80 because the last
            // case above gave no particles and so left the point where it was.
            EXPECT_EQ((std::vector<int>{c->vDomsang.get(0)->x, c->vDomsang.get(0)->y, c->vDomsang.get(0)->type,
                                        c->vDomsang.get(1)->x, c->vDomsang.get(1)->y}),
                      (std::vector<int>{50, 80, 1, 30, 60}));
        }
    }
}

}  // namespace
