// Auto effects: their template bytes, their requests and caches, their passes and their drawing.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/GameMidlet.h"
#include "framework/Image.h"
#include "framework/MyImage.h"
#include "framework/RMS.h"
#include "framework/mGraphics.h"
#include "net/Cmd.h"
#include "net/myWriter.h"
#include "platform/Texture.h"
#include "support/EffectCacheFixture.h"
#include "support/RequestCapture.h"
#include "world/EffAtutoTemp.h"
#include "world/Effect2.h"
#include "world/EffectAuto.h"

namespace {

using Bytes = std::vector<sbyte>;
using Op = RecordingRenderer::Op;
using Box = std::vector<int>;

Box box(const platform::Rect& r) { return {r.x, r.y, r.w, r.h}; }

// The template bytes of an auto effect.
struct Template {
    std::vector<std::array<int, 5>> regions;          // id, x, y, w, h
    // The region is the position in the list above, not its id: a piece with 0 uses the region
    // whose id is -5.
    std::vector<std::vector<std::array<int, 3>>> frames;  // pieces: dx, dy, region
    std::vector<int> sequence;

    // Frame and sequence counts take two bytes here, pieces have no flip or layer, and nothing
    // follows the sequence, so there is no optional tail.
    Bytes bytes() const {
        myWriter w;
        writeRegions(w, regions);
        w.writeShort(static_cast<int>(frames.size()));
        for (const auto& f : frames) {
            w.writeByte(static_cast<int>(f.size()));
            for (const auto& p : f) {
                w.writeShort(p[0]);
                w.writeShort(p[1]);
                w.writeByte(p[2]);
            }
        }
        w.writeShort(static_cast<int>(sequence.size()));
        for (int e : sequence) w.writeShort(e);
        return w.getData();
    }
};

// Three frames of one piece each, played 0 1 2.
Template threeFrames() {
    // Frame 1 holds two pieces that use region 1 and then region 0, which lets a test tell draw
    // order and region lookup apart. Region 0 starts at x 200, beyond the range of a signed byte.
    Template t;
    t.regions = {{-5, 200, 1, 6, 4}, {1, 0, 0, 3, 3}};
    t.frames = {{{2, 3, 0}}, {{-4, 0, 1}, {1, 1, 0}}, {{0, 0, 1}}};
    t.sequence = {0, 1, 2};
    return t;
}

class EffectAutoTest : public EffectCacheFixture {
protected:
    // The effect list, the caches, the template slots and the client type are global. A leftover
    // slot would let a later storeTemplate succeed for an id that test never asked for.
    void TearDown() override {
        EffectCacheFixture::TearDown();
        Effect2::effectList.clear();
        EffectAuto::imageCache.clear();
        EffectAuto::templateCache.clear();
        EffectAuto::templates = {};
        GameMidlet::clientType = 4;
    }

    // The requests sent so far as "kind id".
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const auto& m : capture->sent) {
            // The command is checked here, so callers compare only the payload: 7A, then 01 for a
            // template or 00 for an image, then the id.
            EXPECT_EQ(m->command, Cmd::GENERAL_SUB);
            out.push_back(hex(m->getData()));
        }
        return out;
    }
    std::shared_ptr<EffectAuto> only() const {
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, so a wrong count is reported and the test goes on.
        EXPECT_EQ(Effect2::effectList.size(), 1);
        return std::dynamic_pointer_cast<EffectAuto>(Effect2::effectList.get(0));
    }
    // An effect whose template and image are both at hand.
    std::shared_ptr<EffectAuto> ready(int id, int loops, int seconds, int facing, const Template& t = threeFrames()) {
        EffectAuto::addEffect(id, 100, 50, loops, seconds, facing);
        auto e = std::dynamic_pointer_cast<EffectAuto>(Effect2::effectList.get(Effect2::effectList.size() - 1));
        // This update must come before storeTemplate, which throws for an id that was never asked
        // for because the request is what fills its slot.
        e->update();  // asks for the template
        EffectAuto::storeTemplate(id, t.bytes());
        e->update();  // asks for the image
        // The image is wide enough for the region at x 200. The effect is still on position 0
        // after this, so the next update shows position 1.
        EffectAuto::storeImage(id, png(256, 64));
        // Dropping the setup's own requests leaves a test with just those that its later steps
        // cause.
        capture->sent.clear();
        return e;
    }
    // The positions an effect shows over n updates; -1 once it has left the list.
    static std::vector<int> play(const std::shared_ptr<EffectAuto>& e, int n) {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            e->update();
            // An ended effect takes itself off the list during its update, so the check has to
            // follow the update.
            shown.push_back(Effect2::effectList.contains(e) ? e->frameIndex : -1);
        }
        return shown;
    }
};

TEST_F(EffectAutoTest, TemplateBytesFillRegionsFramesAndSequence) {
    const auto t = EffectAuto::parseTemplate(7, threeFrames().bytes());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->id, 7);
    ASSERT_EQ(t->images.size(), 2u);
    const ImageInfo& r = t->images[0];
    EXPECT_EQ((Box{r.id, r.x0, r.y0, r.w, r.h}), (Box{-5, 200, 1, 6, 4}));  // a signed id, unsigned sides
    ASSERT_EQ(t->frames.size(), 3u);
    EXPECT_EQ(t->frames[1].dx, (std::vector<short>{-4, 1}));
    EXPECT_EQ(t->frames[1].dy, (std::vector<short>{0, 1}));
    EXPECT_EQ(t->frames[1].imageIndex, (std::vector<sbyte>{1, 0}));
    ASSERT_TRUE(t->sequence);
    EXPECT_EQ(*t->sequence, (std::vector<short>{0, 1, 2}));
    EXPECT_EQ(t->createdAt, clock.wallMs());
    EXPECT_EQ(t->getImageInfo(1), &t->images[1]);
    EXPECT_EQ(t->getImageInfo(2), nullptr);
    EXPECT_EQ(t->getImageInfo(-1), nullptr);

    const Bytes all = threeFrames().bytes();
    // No shorter input is accepted: each cut gives no template instead of a partly filled one.
    for (size_t n = 0; n < all.size(); ++n)
        EXPECT_FALSE(EffectAuto::parseTemplate(7, Bytes(all.begin(), all.begin() + static_cast<long>(n)))) << n;
}

TEST_F(EffectAutoTest, TheTemplateIsAskedEvery3SecondsUntilItArrives) {
    EffectAuto::addEffect(5, 10, 10, 1, 0, 1);
    const auto e = only();
    // The updates run from 0 to 4.75 s in steps of 250 ms. At exactly 3 s the wait is not over
    // yet, so the second request goes out at 3.25 s.
    for (int i = 0; i < 20; ++i) {
        e->update();
        clock.advance(250);
    }
    EXPECT_EQ(requests(), (std::vector<std::string>{"7A 01 05", "7A 01 05"}));  // at 0 and 3.25 s
    EXPECT_EQ(e->frameIndex, 0);

    // A cut answer is kept as none: the next update asks at once.
    EffectAuto::storeTemplate(5, Bytes{1, 2});
    // The loop ended at 5 s and the last request went out at 3.25 s, so the update below asks
    // again after only 1.75 s: a bad answer ends the wait.
    EXPECT_FALSE(EffectAuto::templateCache.get("5"));
    capture->sent.clear();
    e->update();
    EXPECT_EQ(requests(), (std::vector<std::string>{"7A 01 05"}));
    // The slot is made by the request and has no sequence until a good answer arrives, so code
    // that reads it must check for that.
    ASSERT_TRUE(EffectAuto::templates[5]);
    EXPECT_FALSE(EffectAuto::templates[5]->sequence);

    // Once loaded, a second answer changes nothing.
    EffectAuto::storeTemplate(5, threeFrames().bytes());
    const auto loaded = EffectAuto::templateCache.get("5");
    Template other = threeFrames();
    other.sequence = {2};
    EffectAuto::storeTemplate(5, other.bytes());
    // Comparing the pointers shows that the loaded template itself stays in the cache, not merely
    // one with equal contents.
    EXPECT_EQ(EffectAuto::templateCache.get("5"), loaded);
    // An answer for an id never asked for fails.
    EXPECT_THROW(EffectAuto::storeTemplate(6, threeFrames().bytes()), std::exception);
}

TEST_F(EffectAutoTest, TheImageComesFromItsRecordOrIsAskedEvery6Seconds) {
    EffectAuto::addEffect(3, 0, 0, 1, 0, 1);
    const auto e = only();
    e->update();
    // The image is asked for only once the template is known, so the template goes in first and
    // its request is cleared away.
    EffectAuto::storeTemplate(3, threeFrames().bytes());
    capture->sent.clear();
    // The last of the 50 updates runs at 12.25 s. A third request would be due at 12.5 s, so two
    // are expected.
    for (int i = 0; i < 50; ++i) {
        e->update();
        clock.advance(250);
    }
    EXPECT_EQ(requests(), (std::vector<std::string>{"7A 00 03", "7A 00 03"}));  // at 0 and 6.25 s
    EXPECT_EQ(e->frameIndex, 0);  // nothing plays without the image

    EffectAuto::storeImage(3, png(8, 8));
    // The record holds the bytes just as they arrived, so a later load decodes the same picture.
    EXPECT_EQ(RMS::loadData("effauto 3"), png(8, 8));
    e->update();
    EXPECT_EQ(e->frameIndex, 1);

    // The next session finds the record.
    EffectAuto::imageCache.clear();
    capture->sent.clear();
    e->update();
    ASSERT_TRUE(e->imageEntry);
    EXPECT_TRUE(e->imageEntry->img);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(EffectAutoTest, ClientType1KeepsNoRecord) {
    GameMidlet::clientType = 1;
    // The image still reaches the memory cache, so this client can draw it; it just has to ask
    // again once that cache is gone.
    EffectAuto::storeImage(9, png(4, 4));
    EXPECT_FALSE(RMS::loadData("effauto 9"));
    ASSERT_TRUE(EffectAuto::imageCache.get("9"));
    EXPECT_TRUE(EffectAuto::imageCache.get("9")->img);
    EXPECT_EQ(EffectAuto::imageCache.get("9")->id, 9);
}

TEST_F(EffectAutoTest, PassesLoopsAndSeconds) {
    auto twice = ready(1, 2, 0, 1);
    // Two passes over three entries take six updates: the third wraps to 0 to start the second
    // pass, and the sixth removes the effect.
    EXPECT_EQ(play(twice, 6), (std::vector<int>{1, 2, 0, 1, 2, -1}));

    auto forever = ready(2, -1, 0, 1);
    EXPECT_TRUE(forever->loopForever);
    EXPECT_EQ(forever->loops, -1);
    // 300 updates make 100 passes without the effect leaving the list.
    for (int i = 0; i < 300; ++i) forever->update();
    EXPECT_TRUE(Effect2::effectList.contains(forever));
    Effect2::effectList.clear();

    // Loops is 1, yet the effect outlasts its first pass of three updates: with seconds given, the
    // end time decides.
    auto timed = ready(3, 1, 3, 1);
    EXPECT_EQ(timed->endTime, clock.wallMs() + 3000);
    int updates = 0;
    // Update k runs at (k - 1) x 100 ms and a pass ends at each third one. Update 30 is at 2900
    // ms, too early, and update 33 at 3200 ms is the first pass end beyond 3000. The limit of 1000
    // stops the test if the effect never leaves.
    while (Effect2::effectList.contains(timed) && updates < 1000) {
        timed->update();
        clock.advance(100);
        ++updates;
    }
    // Passes of three updates, 100 ms apart: the pass that ends past 3 s is the last.
    EXPECT_EQ(updates, 33);
    // The position is left one past the last entry when the effect is removed, so it is no longer
    // a valid index into the sequence.
    EXPECT_EQ(timed->frameIndex, 3);

    // The seconds are 16 bits: read signed they must be above 0, then they count unsigned.
    EffectAuto::addEffect(4, 0, 0, 0x181, 0x10000 + 2, 1);
    // 0xFFFF is -1 when read as signed, so it sets no end time, just like the 0 below.
    EffectAuto::addEffect(4, 0, 0, 1, 0xFFFF, 1);
    EffectAuto::addEffect(4, 0, 0, 1, 0, 1);
    const auto n = Effect2::effectList.size();
    const auto a = std::dynamic_pointer_cast<EffectAuto>(Effect2::effectList.get(n - 3));
    EXPECT_EQ(a->loops, -127);
    EXPECT_TRUE(a->loopForever);
    EXPECT_EQ(a->endTime, clock.wallMs() + 2000);
    EXPECT_EQ(std::dynamic_pointer_cast<EffectAuto>(Effect2::effectList.get(n - 2))->endTime, -1);
    EXPECT_EQ(std::dynamic_pointer_cast<EffectAuto>(Effect2::effectList.get(n - 1))->endTime, -1);
}

TEST_F(EffectAutoTest, ATemplateIdOutsideTheSlotsAddsNothing) {
    // There are 20 slots, numbered 0 to 19, so 20 is the first id refused.
    for (int id : {-1, 20, 300}) EffectAuto::addEffect(id, 0, 0, 1, 0, 1);
    EXPECT_TRUE(Effect2::effectList.empty());
    EffectAuto::addEffect(19, 0, 0, 1, 0, 1);
    EXPECT_EQ(Effect2::effectList.size(), 1);
    // One made some other way fails its update, stays and draws nothing.
    auto stray = std::make_shared<EffectAuto>();
    stray->templateId = 20;
    Effect2::effectList.add(stray);
    // The failure has to stay inside update: an exception that got out would fail this test.
    stray->update();
    stray->paint(g);
    EXPECT_TRUE(Effect2::effectList.contains(stray));
    EXPECT_TRUE(draws().empty());
}

TEST_F(EffectAutoTest, OldImagesAndTemplatesLeaveTheirCaches) {
    auto e = ready(4, -1, 0, 1);
    // An image idle for exactly 60 s is kept; one millisecond more removes it.
    clock.advance(60000);
    EffectAuto::removeOldImages();
    EXPECT_TRUE(EffectAuto::imageCache.containsKey("4"));
    // An update that uses the image restarts its 60 s, so an effect that keeps running keeps its
    // image.
    e->update();  // used again
    clock.advance(60000);
    EffectAuto::removeOldImages();
    EXPECT_TRUE(EffectAuto::imageCache.containsKey("4"));
    clock.advance(1);
    EffectAuto::removeOldImages();
    EXPECT_FALSE(EffectAuto::imageCache.containsKey("4"));

    // 600 s after its creation the template goes, in use or not, and is asked again.
    auto t = ready(6, -1, 0, 1);
    // Ten rounds of 60 s reach exactly 600 s, the last moment at which the template is kept. The
    // updates in between do not extend its life as they do for an image.
    for (int i = 0; i < 10; ++i) {
        t->update();
        clock.advance(60000);
        EffectAuto::removeOldTemplates();
    }
    EXPECT_TRUE(EffectAuto::templateCache.containsKey("6"));
    clock.advance(1);
    EffectAuto::removeOldTemplates();
    EXPECT_FALSE(EffectAuto::templateCache.containsKey("6"));
    capture->sent.clear();
    // The effect outlives its template and recovers by asking for it again on its next update.
    t->update();
    EXPECT_EQ(requests(), (std::vector<std::string>{"7A 01 06"}));
}

TEST_F(EffectAutoTest, FacingZeroDrawsEveryPieceMirroredAtXLessDx) {
    auto e = ready(8, -1, 0, 0);
    e->update();  // position 1: two pieces
    EXPECT_EQ(e->frameIndex, 1);
    struct Case {
        int facing, transform;
        Box first, second;
    };
    // The effect stands at x 100, y 50. Facing 1 puts the pieces at 100 - 4 = 96 and 100 + 1 =
    // 101. Facing 0 and -2 subtract both dx and width: 100 + 4 - 3 = 101 and 100 - 1 - 6 = 93. The
    // y comes out as 50 + dy - 1 in each case, so 49 and 50.
    const std::vector<Case> cases = {
        {0, mGraphics::FLIP_HORIZONTAL, {101, 49, 3, 3}, {93, 50, 6, 4}},
        {-2, mGraphics::FLIP_HORIZONTAL, {101, 49, 3, 3}, {93, 50, 6, 4}},
        {1, mGraphics::NO_TRANSFORM, {96, 49, 3, 3}, {101, 50, 6, 4}},
    };
    for (const auto& c : cases) {
        renderer.clear();
        // Only the facing changes between paints, with no update, so each case draws the same two
        // pieces.
        e->facing = c.facing;
        e->paint(g);
        const auto d = draws();
        ASSERT_EQ(d.size(), 2u) << c.facing;
        EXPECT_EQ(box(d[0].rect), c.first) << c.facing;
        EXPECT_EQ(box(d[0].src), (Box{0, 0, 3, 3})) << c.facing;
        EXPECT_EQ(box(d[1].rect), c.second) << c.facing;
        EXPECT_EQ(box(d[1].src), (Box{200, 1, 6, 4})) << c.facing;
        for (const auto& call : d) EXPECT_EQ(call.transform, c.transform) << c.facing;
    }
}

TEST_F(EffectAutoTest, EntriesAndPiecesOutsideTheTemplateDrawNothing) {
    Template t = threeFrames();
    t.sequence = {0, 3, -1, 1};
    // The two pieces with bad regions come first on purpose: they are skipped one by one, and the
    // good piece after them must still be drawn.
    t.frames[1] = {{0, 0, 2}, {0, 0, -1}, {1, 1, 1}};
    auto e = ready(9, -1, 0, 1, t);
    // Positions 0, 1 and 2 hold the entries 0, 3 and -1. Only the first names a frame, yet the
    // effect still steps through the others, so after three updates it stands on entry 1.
    for (int i = 0; i < 3; ++i) {
        e->paint(g);
        EXPECT_EQ(draws().size(), i == 0 ? 1u : 0u) << i;
        renderer.clear();
        e->update();
    }
    e->paint(g);  // entry 1: only its piece of region 1
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(box(draws()[0].src), (Box{0, 0, 3, 3}));
    // Without the image nothing is drawn.
    renderer.clear();
    // The cache entry stays and just its picture is removed, which is the state paint has to check
    // for.
    e->imageEntry->img = nullptr;
    e->paint(g);
    EXPECT_TRUE(draws().empty());
}

}  // namespace
