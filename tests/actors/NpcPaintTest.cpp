// The NPC painter against a recording renderer: every small image is a blank picture of its own,
// so each drawn texture names the image id it stands for.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Part.h"
#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/IconPaintFixture.h"
#include "support/IconRecorder.h"
#include "support/RecordingRenderer.h"
#include "world/EffectCharPaint.h"
#include "world/TileMap.h"

namespace {

using Op = RecordingRenderer::Op;
constexpr int kIconW = IconRecorder::kW, kIconH = IconRecorder::kH;

// Holds one NPC at (100, 200) made of parts 0, 1 and 2. Tests change its fields, call paint and
// compare the recorded image ids, positions and texts.
class NpcPaintTest : public IconPaintFixture {
protected:
    void SetUp() override {
        IconPaintFixture::SetUp();
        // Effect ids 0 to 62 get three frames whose image id names both frame and effect: 6162 is
        // frame 1 of effect 62. The offsets differ too, so a wrong frame also shows in the
        // position.
        for (int i = 0; i < 63; ++i) {
            auto e = std::make_shared<EffectCharPaint>();
            e->id = i;
            e->frames = {{1, -40, 6000 + i}, {3, -42, 6100 + i}, {5, -44, 6200 + i}};
            GameScr::effectTable.add(e);
        }
        tmpl = std::make_shared<NpcTemplate>();
        tmpl->npcTemplateId = 5;
        tmpl->name = "Elder";
        tmpl->headId = 0;
        tmpl->bodyId = 1;
        tmpl->legId = 2;
        npc = std::make_shared<Npc>();
        npc->template_ = tmpl;
        npc->x = 100;
        npc->y = 200;
        npc->status = Char::STATUS_STAND;
        icons(5000, 5080);
        icon(Npc::FOCUS_ARROW_IMAGE);
        for (int id : {Npc::ZONE_BOARD_IMAGE, Npc::TEMPLATE_27_IMAGE, Npc::LANTERN_IMAGE}) icon(id);
    }
    void TearDown() override {
        // The zone number is static and would otherwise reach the next test.
        TileMap::zoneID = 0;
        IconPaintFixture::TearDown();
    }

    std::optional<IconRecorder::Drawn> find(int id) const { return recorder.find(id); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& call : renderer.callsOf(Op::DrawText)) out.push_back(call.text);
        return out;
    }
    bool wrote(const std::string& text) const {
        for (const auto& t : texts())
            if (t == text) return true;
        return false;
    }
    // Drops the earlier calls first, so a check sees a single painting.
    void paint() {
        renderer.clear();
        npc->paint(g);
    }
    // The text calls of drawing the name as the NPC painter should.
    std::vector<RecordingRenderer::Call> nameCalls(int y) {
        // This clears the recorded calls as well. A caller has to copy the painter's calls before
        // asking for the expected ones.
        renderer.clear();
        mFont::font11->drawString(g, tmpl->name, npc->x, y, mFont::CENTER, *mFont::font12);
        return renderer.callsOf(Op::DrawText);
    }

    std::shared_ptr<NpcTemplate> tmpl;
    std::shared_ptr<Npc> npc;
};

// Compares texts in drawing order by wording, position and colour without alpha; a different
// number of calls is already a mismatch.
bool sameTexts(const std::vector<RecordingRenderer::Call>& a, const std::vector<RecordingRenderer::Call>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].rect.x != b[i].rect.x || a[i].rect.y != b[i].rect.y ||
            a[i].color.r != b[i].color.r || a[i].color.g != b[i].color.g || a[i].color.b != b[i].color.b)
            return false;
    return true;
}

// The image ids tell part and image apart: 5041 is image 1 of part 2, 5021 image 1 of part 1 and
// 5000 image 0 of part 0.
TEST_F(NpcPaintTest, ThreePartsPlacedByThePoseTable) {
    npc->pose = 0;
    paint();
    // head with row 0, leg with row 1, body with row 2 of pose 0; no weapon
    EXPECT_EQ(drawnIds(), (std::vector<int>{5000, 5041, 5021}));
    const auto d = drawn();
    EXPECT_EQ(d[0].x, 100 - 10);  // head row: dx -10, dy 32
    EXPECT_EQ(d[0].y, 200 - 32);
    EXPECT_EQ(d[1].x, 100 - 7);  // leg row: image 1, dx -7, dy 7
    EXPECT_EQ(d[1].y, 200 - 7);
    EXPECT_EQ(d[0].transform, 0);
}

// Mirroring swaps the edges around the NPC's x. With an image dx of 3 the right edge lies at 100 -
// 3 + 10 = 107 facing left, and the left edge at 100 + 3 - 10 = 93 facing right, both 7 px from x
// 100.
TEST_F(NpcPaintTest, FacingLeftAPartIsMirroredAtItsRightEdge) {
    for (int imageDx : {3, 0, -4}) {
        SCOPED_TRACE(imageDx);
        GameScr::partTable[0]->images[0].dx = static_cast<sbyte>(imageDx);
        GameScr::partTable[0]->images[0].dy = 2;
        npc->pose = 0;
        npc->dir = -1;
        paint();
        const auto head = find(5000);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->transform, mGraphics::FLIP_HORIZONTAL);
        // the right edge at x - image dx - row dx (row 0 of pose 0 has dx -10)
        EXPECT_EQ(head->x + kIconW, 100 - imageDx - -10);
        // Turning round leaves the height alone: 200 + 2 - 32 = 170 in both directions.
        EXPECT_EQ(head->y, 200 + 2 - 32);
        npc->dir = 1;
        paint();
        EXPECT_EQ(find(5000)->x, 100 + imageDx - 10);
    }
    // a row of dx 0: pose 8 draws its leg at the image's dx alone
    GameScr::partTable[2]->images[0].dx = 5;
    npc->pose = 8;
    npc->dir = -1;
    paint();
    const auto leg = find(5040);
    ASSERT_TRUE(leg);
    EXPECT_EQ(leg->x + kIconW, 100 - 5);
}

// A part that can't be found, by a number too high or negative, is left out while the others are
// still drawn. A pose past the table leaves out the three parts but not the name.
TEST_F(NpcPaintTest, PartsOutsideTheTablesDrawNothingForThemselves) {
    tmpl->headId = 40;  // no such part
    tmpl->legId = -3;
    paint();
    EXPECT_EQ(drawnIds(), std::vector<int>{5021});
    tmpl->headId = 0;
    tmpl->legId = 2;
    npc->pose = 30;  // past the pose table: no part
    paint();
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(wrote("Elder"));
    GameScr::partTable[1]->images.resize(1);  // a body without the pose's image
    npc->pose = 0;
    paint();
    // Pose 0 takes image 1 of the body, which the shortened list no longer has; head and leg
    // remain.
    EXPECT_EQ(drawnIds(), (std::vector<int>{5000, 5041}));
}

// Focus lifts the name by 4 px, from 3 to 7 above its line, and adds the arrow, whose lower edge
// is 34 px above the NPC's y.
TEST_F(NpcPaintTest, NameHeightWithAndWithoutTheOwnFocus) {
    const int line = mFont::font8->getHeight();
    paint();
    auto painted = renderer.callsOf(Op::DrawText);
    EXPECT_FALSE(find(Npc::FOCUS_ARROW_IMAGE));
    EXPECT_TRUE(sameTexts(painted, nameCalls(200 - 32 - line - 3)));

    Char::myChar()->npcFocus = npc;
    paint();
    painted = renderer.callsOf(Op::DrawText);
    const auto arrow = find(Npc::FOCUS_ARROW_IMAGE);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->x, 100 - kIconW / 2);
    EXPECT_EQ(arrow->y, 200 - 32 - 2 - kIconH);
    EXPECT_TRUE(sameTexts(painted, nameCalls(200 - 32 - line - 7)));
}

// The painter draws the current frame first and steps afterwards, on even ticks only. Tick 0 draws
// frame 0 and leaves 1, tick 1 draws frame 1 and keeps it, and tick 4 draws the last frame and
// goes back to 0.
TEST_F(NpcPaintTest, TheMarkerStepsOnEvenTicksAndStartsOver) {
    npc->effectPaint2 = GameScr::effectTable.get(Npc::MARK_FINISH);
    npc->effectPaint2Frame = 0;
    struct Step {
        int tick, image, frameAfter;
    };
    const Step steps[] = {{0, 6062, 1}, {1, 6162, 1}, {2, 6162, 2}, {4, 6262, 0}, {5, 6062, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tick);
        icon(s.image);
        GameCanvas::gameTick = s.tick;
        paint();
        const auto mark = find(s.image);
        ASSERT_TRUE(mark);
        // Gets the frame back from the image id: 6162 / 100 - 60 = 1.
        const auto& f = npc->effectPaint2->frames[static_cast<size_t>(s.image / 100 - 60)];
        // The marker is centred on its point in both directions, unlike the single images further
        // down, which stand with their lower edge on the NPC's y.
        EXPECT_EQ(mark->x, 100 + f.dx - kIconW / 2);
        EXPECT_EQ(mark->y, 200 + f.dy - kIconH / 2);
        EXPECT_EQ(npc->effectPaint2Frame, s.frameAfter);
        EXPECT_TRUE(npc->effectPaint2);  // the marker stays
    }
    npc->effectPaint2Frame = -1;  // cleared: nothing drawn, nothing stepped
    paint();
    EXPECT_EQ(drawnIds(), (std::vector<int>{5000, 5041, 5021}));
    EXPECT_EQ(npc->effectPaint2Frame, -1);
}

TEST_F(NpcPaintTest, SingleImageTemplates) {
    struct Case {
        int templateId, image;
    };
    const Case cases[] = {{Npc::ZONE_BOARD_TEMPLATE, 1060}, {Npc::TEMPLATE_27, 1224}, {Npc::LANTERN_TEMPLATE, 1291}};
    TileMap::zoneID = 7;
    // A marker is set on purpose: these templates must neither draw it nor step its frame, even on
    // an even tick.
    npc->effectPaint2 = GameScr::effectTable.get(Npc::MARK_TALK);
    npc->effectPaint2Frame = 0;
    icons(6057, 6057);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.templateId);
        tmpl->npcTemplateId = k.templateId;
        // The case before ended with the NPC in focus, which would add the arrow to this first
        // painting.
        Char::myChar()->npcFocus = nullptr;
        paint();
        EXPECT_EQ(drawnIds(), std::vector<int>{k.image});  // no parts, no marker
        const auto d = drawn()[0];
        EXPECT_EQ(d.x, 100 - kIconW / 2);
        EXPECT_EQ(d.y, 200 - kIconH);
        EXPECT_FALSE(wrote("Elder"));
        EXPECT_EQ(wrote("7"), k.templateId == Npc::ZONE_BOARD_TEMPLATE);
        EXPECT_EQ(npc->effectPaint2Frame, 0);

        Char::myChar()->npcFocus = npc;
        paint();
        EXPECT_EQ(drawnIds(), (std::vector<int>{Npc::FOCUS_ARROW_IMAGE, k.image}));
        // The arrow sits 1 px lower than over an NPC made of parts, where the gap is 2.
        EXPECT_EQ(drawn()[0].y, 200 - 32 - 1 - kIconH);
    }
}

TEST_F(NpcPaintTest, TheZoneNumberSitsAboveTheBoard) {
    tmpl->npcTemplateId = Npc::ZONE_BOARD_TEMPLATE;
    TileMap::zoneID = 12;
    paint();
    // Kept as a copy, because the expected text is drawn into the same recorder after it has been
    // cleared. The number is centred on x 101, one pixel right of the NPC.
    const auto board = renderer.callsOf(Op::DrawText);
    renderer.clear();
    mFont::font10->drawString(g, "12", 101, 200 - mFont::font8->getHeight() - 14, mFont::CENTER);
    EXPECT_TRUE(sameTexts(board, renderer.callsOf(Op::DrawText)));
}

TEST_F(NpcPaintTest, HiddenOutsideTheCameraOrWithoutTemplateDrawsNothing) {
    // Focus and marker are both set, so an arrow, a marker or a name would show up if the painter
    // did not stop early.
    Char::myChar()->npcFocus = npc;
    npc->effectPaint2 = GameScr::effectTable.get(Npc::MARK_TALK);
    npc->effectPaint2Frame = 0;
    npc->status = Char::STATUS_HIDDEN;
    paint();
    EXPECT_TRUE(renderer.calls().empty());
    npc->status = Char::STATUS_STAND;
    npc->typePk = 3;
    npc->status = Char::STATUS_HIDDEN;  // hidden comes before the PK paint
    paint();
    EXPECT_TRUE(renderer.calls().empty());
    npc->typePk = 0;
    npc->status = Char::STATUS_STAND;
    // One position beyond either side of the camera's view; not a single call may be recorded.
    for (int x : {-1, 401}) {
        npc->x = x;
        paint();
        EXPECT_TRUE(renderer.calls().empty()) << x;
    }
    npc->x = 100;
    npc->template_ = nullptr;
    paint();
    EXPECT_TRUE(renderer.calls().empty());
    // The paintings that drew nothing must not have moved the marker on either.
    EXPECT_EQ(npc->effectPaint2Frame, 0);
}

// With a PK type the character's painting takes over. The order of the parts shows it: weapon,
// leg, body and head, where the NPC painter draws head, leg and body.
TEST_F(NpcPaintTest, AnNpcWithAPkTypeIsPaintedAsACharacter) {
    npc->typePk = 2;
    npc->name = "Rogue";
    npc->head = 0;
    npc->body = 1;
    npc->leg = 2;
    npc->weapon = 3;
    icons(1110, 1130);
    paint();
    // the character's own parts with the weapon, its name and PK mark; not the template's name
    EXPECT_EQ(drawnIds(), (std::vector<int>{1124, 5061, 5041, 5021, 5000}));
    EXPECT_TRUE(wrote("Rogue"));
    EXPECT_FALSE(wrote("Elder"));
    npc->template_ = nullptr;  // the template is not needed for that
    paint();
    EXPECT_TRUE(wrote("Rogue"));
}

}  // namespace
