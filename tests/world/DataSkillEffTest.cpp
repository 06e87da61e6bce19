// Skill effects defined by the server: parsing their definition bytes, playing them in their
// three modes, drawing their pieces and asking the server once for each definition.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/PartFrame.h"
#include "framework/Image.h"
#include "framework/ImageIcon.h"
#include "framework/mGraphics.h"
#include "net/Cmd.h"
#include "net/myWriter.h"
#include "support/EffectCacheFixture.h"
#include "support/RequestCapture.h"
#include "world/DataSkillEff.h"
#include "world/EffectData.h"
#include "world/FrameEff.h"
#include "world/GameData.h"

namespace {

using Bytes = std::vector<sbyte>;
using Op = RecordingRenderer::Op;

// The region is an index into the definition's regions, not a region id: in fullDefinition index 0
// means the region with id 3. List 0 puts the piece in the back layer, while 1 and 2 put it in the
// front one.
struct Piece {
    int dx, dy, region, flip, list;
};

// The definition bytes of an effect.
struct Definition {
    std::vector<std::array<int, 5>> regions;  // id, x, y, w, h
    std::vector<std::vector<Piece>> frames;
    std::vector<int> sequence;
    std::array<Bytes, 3> extras;  // extra sequences 0, 1 and 3
    std::vector<int> hits;        // the optional hit bytes

    // The order is fixed, because each part is found only by reading the one before it: regions,
    // frames, a one-byte count with two-byte sequence entries, a filler byte, three extra
    // sequences each led by its length, then the hit bytes.
    Bytes bytes() const {
        myWriter w;
        writeRegions(w, regions);
        writeFrames(w, frames);
        w.writeByte(static_cast<int>(sequence.size()));
        for (int e : sequence) w.writeShort(e);
        // If the parser did not step over this byte, it would take 0x55 as the length of the first
        // extra sequence and look for 85 entries.
        w.writeByte(0x55);  // skipped
        for (const auto& x : extras) {
            w.writeByte(static_cast<int>(x.size()));
            w.write(x);
        }
        for (int h : hits) w.writeByte(h);
        return w.getData();
    }
    // The length of the bytes up to the end of the extra sequences.
    size_t loadedLength() const { return bytes().size() - hits.size(); }
};

// The values are picked to expose how numbers are read: x 200 does not fit a signed byte, and 257
// and 255 do not survive unchanged in one. The extra sequences differ in length (9, 8, 10), so hit
// frames derived from those lengths can be told apart.
Definition fullDefinition() {
    Definition d;
    d.regions = {{3, 200, 4, 10, 6}, {9, 0, 0, 8, 8}};
    d.frames = {{{1, 2, 0, 0, 0}, {-3, 4, 1, 1, 2}}, {{5, -6, 1, 0, 1}}};
    d.sequence = {0, 1, 257, 255};
    d.extras = {Bytes(9, 1), Bytes(8, 2), Bytes(10, 3)};
    d.hits = {4, 5, 6};
    return d;
}

// A definition of n frames, each one back and one front piece of region 0, played in order.
Definition frameCycle(int frames, int entries) {
    Definition d;
    d.regions = {{0, 0, 0, 4, 4}};
    // The frame number is also the dx of its pieces. Having one piece in each layer means that
    // painting back and front gives exactly two draws.
    for (int i = 0; i < frames; ++i) d.frames.push_back({{i, 0, 0, 0, 0}, {i, 0, 0, 0, 1}});
    for (int i = 0; i < entries; ++i) d.sequence.push_back(i % frames);
    return d;
}

class DataSkillEffTest : public EffectCacheFixture {
protected:
    // GameData's caches outlive a test. Left filled, a definition or sheet under the same id would
    // reach the next test, which could then load without asking the server.
    void TearDown() override {
        EffectCacheFixture::TearDown();
        GameData::images.clear();
        GameData::effectData.clear();
    }

    // The definition arrives for id, as the answer's handler stores it.
    static void supply(short id, const Bytes& bytes) {
        // An existing entry is filled in place, not replaced, so a holder of that shared entry
        // sees the new bytes as well.
        auto entry = GameData::effectData.get(std::to_string(id));
        if (!entry) {
            entry = std::make_shared<EffectData>();
            GameData::effectData.put(std::to_string(id), entry);
        }
        entry->setData(bytes);
    }
    // The sheet of id: w x h logical pixels.
    static void giveSheet(short id, int w, int h) {
        // Sheets are looked up by the effect's id written as text, so an effect built straight
        // from bytes needs its id set before it can draw.
        auto icon = std::make_shared<ImageIcon>();
        icon->img = Image::createImage(w, h);
        GameData::images.put(std::to_string(id), icon);
    }
    // The frames updated one at a time.
    static std::vector<int> play(DataSkillEff& e, int updates) {
        // The frame is noted after each update. An effect starts on entry 0, so the first value in
        // the list is entry 1 and the starting frame does not appear.
        std::vector<int> shown;
        for (int i = 0; i < updates; ++i) {
            e.update();
            shown.push_back(e.frame);
        }
        return shown;
    }
};

using Box = std::vector<int>;
// A plain vector lets one EXPECT_EQ compare and print the four sides together.
Box box(const platform::Rect& r) { return {r.x, r.y, r.w, r.h}; }

TEST_F(DataSkillEffTest, AFullDefinitionFillsRegionsFramesSequenceAndHitFrames) {
    DataSkillEff e(fullDefinition().bytes());
    ASSERT_TRUE(e.loaded);
    ASSERT_EQ(e.images.size(), 2u);
    const SmallImage& r = e.images[0];
    EXPECT_EQ((Box{r.id, r.x, r.y, r.w, r.h}), (Box{3, 200, 4, 10, 6}));  // unsigned bytes
    ASSERT_EQ(e.frames.size(), 2);
    const auto f0 = e.frames.get(0);
    ASSERT_EQ(f0->back.size(), 1);
    ASSERT_EQ(f0->front.size(), 1);  // layer 2 is a front layer
    const PartFrame& back = f0->back.raw()[0];
    EXPECT_EQ((Box{back.dx, back.dy, back.idImg, back.flag1, back.flag2}), (Box{1, 2, 0, 0, 0}));
    const PartFrame& front = f0->front.raw()[0];
    EXPECT_EQ((Box{front.dx, front.dy, front.idImg, front.flag1, front.flag2}), (Box{-3, 4, 1, 1, 2}));
    EXPECT_EQ(e.frames.get(1)->back.size(), 0);
    EXPECT_EQ(e.frames.get(1)->front.size(), 1);
    // 257 is 0x101 and keeps 0x01, which is 1; 255 is 0xFF, which a signed byte reads as -1.
    EXPECT_EQ(e.sequence, (std::vector<sbyte>{0, 1, 1, -1}));  // the low 8 bits of each entry
    EXPECT_EQ(e.actions[0], Bytes(9, 1));
    EXPECT_EQ(e.actions[1], Bytes(8, 2));
    // The third extra sequence in the bytes goes to slot 3, so slot 2 stays empty.
    EXPECT_TRUE(e.actions[2].empty());
    EXPECT_EQ(e.actions[3], Bytes(10, 3));
    // Three bytes fill four slots: the last one, 6, is used twice.
    EXPECT_EQ(e.hitFrames, (std::array<sbyte, 4>{4, 5, 6, 6}));
    EXPECT_TRUE(e.bodyFrames.empty());  // no action table asked for
}

TEST_F(DataSkillEffTest, WithoutTheHitBytesTheHitFramesAreTheLengthsLessSeven) {
    auto d = fullDefinition();
    d.hits.clear();
    DataSkillEff e(d.bytes());
    EXPECT_TRUE(e.loaded);
    // The lengths 9, 8 and 10 less 7 give 2, 1 and 3, with the last again used twice.
    EXPECT_EQ(e.hitFrames, (std::array<sbyte, 4>{2, 1, 3, 3}));
    d.extras = {Bytes{}, Bytes(7, 0), Bytes(1, 0)};
    DataSkillEff shortOnes(d.bytes());
    // Lengths 0, 7 and 1 give -7, 0 and -6. The result is not held at zero, so code that uses a
    // hit frame has to expect negative values.
    EXPECT_EQ(shortOnes.hitFrames, (std::array<sbyte, 4>{-7, 0, -6, -6}));
}

TEST_F(DataSkillEffTest, BytesCutBeforeTheExtraSequencesEndLeaveItUnloaded) {
    const auto d = fullDefinition();
    const Bytes all = d.bytes();
    // Each possible cut is tried, from no bytes to one short of the full length. The effect must
    // turn loaded exactly where the extra sequences end, with the hit bytes making no difference.
    for (size_t n = 0; n < all.size(); ++n) {
        DataSkillEff e(Bytes(all.begin(), all.begin() + static_cast<long>(n)));
        EXPECT_EQ(e.loaded, n >= d.loadedLength()) << n;
    }
    // One hit byte of three: what was read stays.
    DataSkillEff oneHit(Bytes(all.begin(), all.begin() + static_cast<long>(d.loadedLength() + 1)));
    // The first slot takes its byte, 4, and the others keep 1, 3 and 3 from the lengths. The
    // length-based values must therefore be in place before the hit bytes are read over them.
    EXPECT_EQ(oneHit.hitFrames, (std::array<sbyte, 4>{4, 1, 3, 3}));
}

TEST_F(DataSkillEffTest, ACutDefinitionIsParsedAgainAtEveryPaintUntilItLoads) {
    const Bytes all = fullDefinition().bytes();
    // Twenty bytes end before the extra sequences do, since those alone take 30 with their
    // lengths.
    supply(7, Bytes(all.begin(), all.begin() + 20));
    DataSkillEff e(7, -1, 0, false);
    EXPECT_FALSE(e.loaded);
    e.paintBack(g, 0, 0);
    EXPECT_FALSE(e.loaded);
    supply(7, all);
    e.paintFront(g, 0, 0);
    EXPECT_TRUE(e.loaded);
    EXPECT_EQ(e.frames.size(), 2);  // parsed afresh, not added to the cut parse
    EXPECT_TRUE(capture->sent.empty());  // the bytes were there: nothing asked
}

TEST_F(DataSkillEffTest, TheActionTableIsCutFromTheSequenceAtItsMarkers) {
    auto d = frameCycle(1, 0);
    // The -1 entries split the sequence into segments. Segment 0 is the header, with frames per
    // direction first and the base x and y third and fourth. Segment 1, here 9, lands in none of
    // the tables checked, segment 2 is the body frames and segment 3 the default ones. The offsets
    // have no segment, so they become five zeros, one for each frame per direction.
    d.sequence = {5, 0, 2, 3, -1, 9, -1, 1, 2, -1, 0, 1};
    supply(4, d.bytes());
    DataSkillEff e(4, true);
    ASSERT_TRUE(e.loaded);
    EXPECT_EQ(e.framesPerDirection, 5);
    EXPECT_EQ(e.baseX, 2);
    EXPECT_EQ(e.baseY, 3);
    EXPECT_EQ(e.bodyFrames, (std::vector<sbyte>{1, 2}));
    EXPECT_EQ(e.framesDefault, (std::vector<sbyte>{0, 1}));
    EXPECT_TRUE(e.framesStatus2.empty());
    EXPECT_EQ(e.offsetsX, std::vector<sbyte>(5, 0));
    EXPECT_EQ(e.offsetsY, std::vector<sbyte>(5, 0));

    // Every segment up to 8 has its table; later ones are dropped.
    d.sequence = {2, 0, 0, 0, -1, -1, 1, -1, 2, -1, 3, -1, 4, -1, 5, -1, 6, 7, -1, 8, -1, 9};
    // This object already loaded the earlier bytes of id 4 when it was built, so parsing again
    // also shows that the tables are replaced: the body frames 1, 2 become just 1.
    DataSkillEff all(4, true);
    all.parse(d.bytes());
    EXPECT_EQ(all.bodyFrames, (std::vector<sbyte>{1}));
    EXPECT_EQ(all.framesDefault, (std::vector<sbyte>{2}));
    EXPECT_EQ(all.framesStatus2, (std::vector<sbyte>{3}));
    EXPECT_EQ(all.framesStatus3, (std::vector<sbyte>{4}));
    EXPECT_EQ(all.framesStatus4, (std::vector<sbyte>{5}));
    EXPECT_EQ(all.offsetsX, (std::vector<sbyte>{6, 7}));
    EXPECT_EQ(all.offsetsY, (std::vector<sbyte>{8}));

    // Too short for the header: the parse stops before the object is loaded.
    d.sequence = {5, 0, 2};
    DataSkillEff cut;
    // The flag has to be on before parse, which reads it to decide whether the sequence is cut
    // into tables.
    cut.actionTable = true;
    cut.parse(d.bytes());
    EXPECT_FALSE(cut.loaded);
}

TEST_F(DataSkillEffTest, OnePassShowsEachEntryAndEndsOnTheWrap) {
    supply(1, frameCycle(4, 4).bytes());
    // A play time of 0 means one pass. The fourth update wraps from entry 3 to entry 0 and ends
    // the effect at that moment, so frame 0 is current again when finished turns true.
    DataSkillEff e(1, 0, 0, false);
    ASSERT_TRUE(e.loaded);
    EXPECT_EQ(play(e, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(e.finished);
    EXPECT_EQ(play(e, 1), (std::vector<int>{0}));
    EXPECT_TRUE(e.finished);
}

TEST_F(DataSkillEffTest, ASequenceOf200EntriesPlaysThrough) {
    // The count is a single byte, and 200 read as signed would be -56. The position also has to
    // pass 127 without turning negative.
    supply(1, frameCycle(7, 200).bytes());
    DataSkillEff e(1, 0, 0, false);
    ASSERT_EQ(e.sequence.size(), 200u);
    const auto shown = play(e, 199);
    // Update i + 1 stands on entry i + 1, whose frame is that number modulo 7.
    for (int i = 0; i < 199; ++i) EXPECT_EQ(shown[static_cast<size_t>(i)], (i + 1) % 7) << i;
    EXPECT_EQ(e.position, 199);
    EXPECT_FALSE(e.finished);
    e.update();
    EXPECT_TRUE(e.finished);
    EXPECT_EQ(e.position, 0);
}

TEST_F(DataSkillEffTest, ATimedPlayRepeatsUntilItsEndTime) {
    supply(1, frameCycle(2, 2).bytes());
    // A play time above 0 is in milliseconds and is turned into an end time when the effect is
    // built.
    DataSkillEff e(1, 1000, 0, false);
    EXPECT_EQ(e.endTime, clock.wallMs() + 1000);
    EXPECT_EQ(play(e, 3), (std::vector<int>{1, 0, 1}));  // wraps without ending
    clock.advance(1000);
    // At exactly the end time the effect still plays; it takes one millisecond more to finish it.
    e.update();
    EXPECT_FALSE(e.finished);
    clock.advance(1);
    e.update();
    EXPECT_TRUE(e.finished);
}

TEST_F(DataSkillEffTest, RepeatPausesOnEntryZeroAndDrawsNothingMeanwhile) {
    supply(1, frameCycle(3, 3).bytes());
    giveSheet(1, 16, 16);
    // A play time of -1 repeats without end, and 500 is the pause in milliseconds after each pass.
    DataSkillEff e(1, -1, 500, false);
    // The third update wraps to entry 0 and starts the pause in the same step.
    EXPECT_EQ(play(e, 3), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(e.paused);
    e.paintBack(g, 50, 50);
    e.paintFront(g, 50, 50);
    // The sheet is present, and the same two paints give two draws after the pause, so it is the
    // pause that hides the effect here.
    EXPECT_TRUE(draws().empty());
    // The pause lasts through its 500th millisecond, so both updates at this moment still leave
    // entry 0 in place.
    clock.advance(500);
    EXPECT_EQ(play(e, 2), (std::vector<int>{0, 0}));  // frozen
    clock.advance(1);
    e.update();  // the pause ends; this frame does nothing more
    EXPECT_FALSE(e.paused);
    EXPECT_EQ(e.frame, 0);
    e.paintBack(g, 50, 50);
    e.paintFront(g, 50, 50);
    EXPECT_EQ(draws().size(), 2u);
    EXPECT_EQ(play(e, 1), (std::vector<int>{1}));
    EXPECT_FALSE(e.finished);

    DataSkillEff noPause(1, -1, 0, false);
    // With a pause of 0 the update after the wrap moves straight on to entry 1, with no idle frame
    // between passes.
    EXPECT_EQ(play(noPause, 4), (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(DataSkillEffTest, ARegionIsClippedToTheSheet) {
    giveSheet(2, 20, 10);
    struct Case {
        int x, y, w, h;
        Box src;
    };
    // On the 20 x 10 sheet the second region keeps 20 - 15 = 5 by 10 - 4 = 6. A start beyond the
    // sheet goes back to 0, but one exactly on the edge does not: 20 - 20 leaves no width, so
    // nothing is drawn.
    const std::vector<Case> cases = {
        {2, 3, 8, 4, {2, 3, 8, 4}},      // inside
        {15, 4, 10, 10, {15, 4, 5, 6}},  // cut at the right and bottom
        {30, 12, 10, 6, {0, 0, 10, 6}},  // starts past the sheet: from 0
        {20, 10, 4, 4, {}},              // at the edge: nothing left
    };
    for (const auto& c : cases) {
        Definition d;
        d.regions = {{0, c.x, c.y, c.w, c.h}};
        d.frames = {{{0, 0, 0, 0, 0}}};
        d.sequence = {0};
        DataSkillEff e(d.bytes());
        e.id = 2;
        renderer.clear();
        e.paintBack(g, 100, 100);
        if (c.src.empty()) {
            EXPECT_TRUE(draws().empty()) << c.x;
            continue;
        }
        ASSERT_EQ(draws().size(), 1u) << c.x;
        EXPECT_EQ(box(draws()[0].src), c.src) << c.x;
        // The target shrinks with the source, so a cut region is not stretched to its declared
        // size.
        EXPECT_EQ(box(draws()[0].rect), (Box{100, 100, c.src[2], c.src[3]})) << c.x;
    }
}

TEST_F(DataSkillEffTest, TheMirroredFramePainterSwapsTheFlipAndPlacesAtXLessDxLessW) {
    giveSheet(3, 32, 32);
    Definition d;
    d.regions = {{0, 0, 0, 6, 5}};
    d.frames = {{{4, 7, 0, 1, 0}, {4, 7, 0, 0, 0}}};
    d.sequence = {0};
    DataSkillEff e(d.bytes());
    e.id = 3;
    struct Case {
        int direction;
        Box first, second;
        int t1, t2;
    };
    // Directions 1 and -1 place the piece at 100 + 4 = 104 and keep its flip. Directions 2 and 6
    // mirror it: x is 100 - 4 - 6 = 90, and the flipped piece is drawn plain while the plain one
    // is flipped. The y stays 200 + 7 in both cases.
    const std::vector<Case> cases = {
        {1, {104, 207, 6, 5}, {104, 207, 6, 5}, mGraphics::FLIP_HORIZONTAL, mGraphics::NO_TRANSFORM},
        {2, {90, 207, 6, 5}, {90, 207, 6, 5}, mGraphics::NO_TRANSFORM, mGraphics::FLIP_HORIZONTAL},
        {6, {90, 207, 6, 5}, {90, 207, 6, 5}, mGraphics::NO_TRANSFORM, mGraphics::FLIP_HORIZONTAL},
        {-1, {104, 207, 6, 5}, {104, 207, 6, 5}, mGraphics::FLIP_HORIZONTAL, mGraphics::NO_TRANSFORM},
    };
    for (const auto& c : cases) {
        renderer.clear();
        e.paintFrameBack(g, 100, 200, 0, c.direction);
        e.paintFrameFront(g, 100, 200, 0, c.direction);  // no front pieces
        ASSERT_EQ(draws().size(), 2u) << c.direction;
        EXPECT_EQ(box(draws()[0].rect), c.first) << c.direction;
        EXPECT_EQ(draws()[0].transform, c.t1) << c.direction;
        EXPECT_EQ(box(draws()[1].rect), c.second) << c.direction;
        EXPECT_EQ(draws()[1].transform, c.t2) << c.direction;
    }
}

TEST_F(DataSkillEffTest, OutOfRangeFramesAndRegionsDrawNothing) {
    giveSheet(5, 32, 32);
    Definition d;
    d.regions = {{0, 0, 0, 4, 4}};
    // Frame 0 has a piece with a region that does not exist between two good ones. Frame 1 holds a
    // single front piece, whose region is -1.
    d.frames = {{{0, 0, 0, 0, 0}, {1, 0, 3, 0, 0}, {2, 0, 0, 0, 0}}, {{0, 0, -1, 0, 1}}};
    d.sequence = {0, 1, 2, -3};
    DataSkillEff e(d.bytes());
    e.id = 5;
    e.paintBack(g, 0, 0);
    EXPECT_EQ(draws().size(), 1u);  // the bad region ends the frame
    renderer.clear();
    e.paintFront(g, 0, 0);  // frame 0 has no front pieces
    // Frame 1 exists but has nothing drawable; the other numbers name no frame at all.
    for (int index : {1, 2, -3, 100}) {
        e.paintFrameFront(g, 0, 0, index, 1);
        e.paintFrameBack(g, 0, 0, index, 2);
    }
    // The frame is set by hand, so the paint itself must check its range and cannot rely on what
    // update picked from the sequence.
    for (int frame : {2, -3}) {
        e.frame = static_cast<sbyte>(frame);
        e.paintBack(g, 0, 0);
        e.paintFront(g, 0, 0);
    }
    EXPECT_TRUE(draws().empty());
    // A missing sheet skips the pieces.
    e.id = 6;
    // Frame 0 drew a piece earlier in this test, so an empty result now can come only from the
    // missing sheet.
    e.frame = 0;
    e.paintBack(g, 0, 0);
    EXPECT_TRUE(draws().empty());
}

TEST_F(DataSkillEffTest, EachDefinitionIsAskedForOnceHoweverManyObjectsWantIt) {
    std::vector<std::shared_ptr<DataSkillEff>> objects;
    // Both constructors are used because a plain effect and one with an action table must share
    // the same request for id 7.
    for (int i = 0; i < 5; ++i) {
        objects.push_back(std::make_shared<DataSkillEff>(7, 0, 0, false));
        objects.push_back(std::make_shared<DataSkillEff>(7, true));
    }
    for (auto& o : objects) {
        // Painting an effect that is not loaded looks for its definition again, and that must not
        // send a second message.
        o->paintBack(g, 0, 0);
        o->paintFrameFront(g, 0, 0, 0, 1);
    }
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, Cmd::EFFECT_DATA);
    // The payload is 02 followed by the id as two bytes, high byte first. Id 300 below is 0x012C,
    // hence 01 2C.
    EXPECT_EQ(hex(capture->sent[0]->getData()), "02 00 07");
    // This object is never painted, so its message shows that building it is enough to send the
    // request.
    DataSkillEff other(300, -1, 0, false);
    ASSERT_EQ(capture->sent.size(), 2u);
    EXPECT_EQ(hex(capture->sent[1]->getData()), "02 01 2C");

    supply(7, frameCycle(2, 4).bytes());  // long enough for an action table's header
    for (auto& o : objects) {
        o->paintBack(g, 0, 0);
        EXPECT_TRUE(o->loaded);
    }
    // The ten objects loaded from one stored answer; the count is still the two messages from
    // before.
    EXPECT_EQ(capture->sent.size(), 2u);
}

}  // namespace
