// The character painter against a recording renderer: every small image is a blank picture of
// its own, so each drawn texture names the image id it stands for.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Part.h"
#include "actors/SkillPaint.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/MyImage.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/CharPaintFixture.h"
#include "support/DesktopFixture.h"
#include "support/RecordingRenderer.h"
#include "world/Arrow.h"
#include "world/Arrowpaint.h"
#include "world/EffectCharPaint.h"
#include "world/EffectPaint.h"

namespace {

using Op = RecordingRenderer::Op;
using CharPaintTest = CharPaintFixture;

// The expected ids show the fixture's numbering: part k has its images from 5000 + 20 * k, so
// image 1 of weapon part 3 is 5061. With the character at (100, 200), the head row (image 0, dx
// -10, dy 32) lands at x 90, y 168, because dy is subtracted.
TEST_F(CharPaintTest, TheBodyIsDrawnFromThePoseTable) {
    icons(5000, 5080);
    paint();
    // weapon, leg, body, then the head of a standing character
    EXPECT_EQ(drawnIds(), (std::vector<int>{5061, 5041, 5021, 5000}));
    const auto d = drawn();
    EXPECT_EQ(d[3].x, 100 - 10);  // partFrames[0] head: dx -10, dy 32
    EXPECT_EQ(d[3].y, 200 - 32);
    // Facing left negates dx, so the head's anchor moves from 90 to 110. The flipped picture hangs
    // from its right edge while the recorder reports the left one, hence the icon width taken off.
    c->dir = -1;
    paint();
    const auto m = drawn();
    EXPECT_EQ(m[3].transform, 2);
    EXPECT_EQ(m[3].x, 100 + 10 - kIconW);  // TOP|RIGHT at the mirrored place
}

// Variant 0 hides the character by status. Variant 1 puts the status back to standing and sets a
// teleport counter of 3, so each cause is tried without the other. The hit entry must still be at
// index 0 afterwards: a paint that skips the body does not step it either.
TEST_F(CharPaintTest, HiddenOrTeleportingDrawsNothingButTheSecondEffectPass) {
    icons(5000, 5080);
    auto mob = std::make_shared<Mob>(1, false, false, false, false, false, 0, 1, 10, 1, 10, 150, 200, 2, 0, false,
                                     false);
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        auto e = std::make_shared<EffectPaint>();
        e->targetMob = mob;
        e->effCharPaint = GameScr::effectTable.get(1);
        c->effectPaints = {e};
        c->status = variant == 0 ? Char::STATUS_HIDDEN : Char::STATUS_STAND;
        if (variant == 1) c->teleport = std::array<short, 3>{3, 0, 0};
        // A value paintName would not produce here. It rewrites hpBarFocus whenever it runs, so
        // finding -77 again after the paint proves the name line was skipped.
        c->hpBarFocus = -77;
        paint();
        EXPECT_TRUE(drawn().empty());
        EXPECT_EQ(c->hpBarFocus, -77);  // no name line either
        EXPECT_EQ(e->index, 0);
    }
    c->teleport = std::array<short, 3>{0, 0, 0};  // a counter of 0 is no teleport
    paint();
    EXPECT_FALSE(drawn().empty());
}

// The first paint inside the camera gets the skill and its sprite running, so that there is
// something to cancel. Moving x to 1000 puts the character out of view, and that one paint must
// drop the skill, the hit entries and the effects together. Otherwise they would resume from a
// stale frame when it comes back.
TEST_F(CharPaintTest, LeavingTheCameraEndsTheSkillAndItsHitEffects) {
    icons(5000, 5080);
    icons(6000, 6160);
    SkillInfoPaint f;
    f.effect0Id = 3;
    skill({f, f, f});
    auto hit = std::make_shared<EffectPaint>();
    hit->targetChar = std::make_shared<Char>();
    hit->effCharPaint = GameScr::effectTable.get(0);
    c->effectPaints = {hit};
    c->setEffectPaint(4);
    paint();
    ASSERT_TRUE(drew(6002));  // the sprite of effect id 3
    c->x = 1000;
    paint();
    EXPECT_TRUE(drawn().empty());
    EXPECT_FALSE(c->skillPaint);
    // The frame index ends at 3, the length of this skill, and not at 0, so it reads as a finished
    // skill. The effect frames use -1 for nothing running.
    EXPECT_EQ(c->skillPaintFrame, 3);
    EXPECT_TRUE(c->effectPaints.empty());
    EXPECT_FALSE(c->effectPaint1);
    EXPECT_EQ(c->effectPaint1Frame, -1);
    EXPECT_EQ(c->effectPaint2Frame, -1);
    c->x = 100;
    paint();
    for (int id : drawnIds()) EXPECT_LT(id, 6000) << "left over effect image " << id;
}

// The fill is hp * 26 / maxHp held between 2 and 26: 50 of 100 gives 13, 0 of 100 gives 2 and 500
// of 100 stops at 26. A maxHp of 0 also gives 2 and must not reach the division. In the large case
// the product is 2,600,000,000, so the multiplication needs a wider type than int.
TEST_F(CharPaintTest, HpBarFill) {
    struct Case {
        int hp, maxHp, status, fill;
    };
    const Case cases[] = {
        {10, 0, Char::STATUS_STAND, 2},        {0, 100, Char::STATUS_STAND, 2},
        {50, 100, Char::STATUS_STAND, 13},     {500, 100, Char::STATUS_STAND, 26},
        {100000000, 200000000, Char::STATUS_STAND, 13},  // hp * 26 is past 32 bits
        {50, 100, Char::STATUS_DYING, 0},      {50, 100, Char::STATUS_DEAD, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.hp << "/" << k.maxHp << " status " << k.status);
        c->hp = k.hp;
        c->maxHp = k.maxHp;
        c->status = k.status;
        renderer.clear();
        c->paintHpBar(g, 10, 20);
        const auto fills = renderer.callsOf(Op::FillRect);
        ASSERT_GE(fills.size(), 1u);
        EXPECT_EQ(fills[0].rect.w, 26);
        EXPECT_EQ(fills[0].rect.h, 4);
        // The first rectangle is the 26 by 4 background and the second is the fill. A dying or
        // dead character gets no second rectangle, which the table writes as a fill of 0.
        const int fill = fills.size() > 1 ? fills[1].rect.w : 0;
        EXPECT_EQ(fill, k.fill);
    }
}

TEST_F(CharPaintTest, MarkIcons) {
    icons(1110, 1130);
    icons(1240, 1241);
    icon(3410);
    struct Case {
        int duel, charId, test2, pk, test, icon;
    };
    // An icon of 0 means that no picture is drawn. A duel mark from 1 to 89 picks the icon ahead
    // of the other fields, even for charId -1 (mark 89 gives 1118). Mark 90 is past those bands,
    // so testCharId 3 decides and gives 1116. Without a duel mark, charId -1 suppresses the icon
    // although the other three fields are set.
    const Case cases[] = {
        {29, 5, -9999, 0, -9999, 1117}, {1, 5, -9999, 0, -9999, 1117},   {59, 5, -9999, 0, -9999, 1126},
        {89, -1, -9999, 0, -9999, 1118}, {30, 5, -9999, 2, -9999, 1124}, {60, 5, -9999, 3, -9999, 1121},
        {90, 5, -9999, 0, 3, 1116},      {0, -1, 4, 2, 3, 0},            {0, 5, 4, 2, 3, 1122},
        {0, 5, -9999, 1, 3, 1123},       {0, 5, -9999, 4, 3, 1240},      {0, 5, -9999, 5, 3, 1241},
        {0, 5, -9999, 6, 3, 1123},       {0, 5, -9999, 7, 3, 3410},      {0, 5, -9999, 8, 3, 1116},
        {0, 5, -9999, 0, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "duel " << k.duel << " pk " << k.pk);
        c->duelResultMark = static_cast<sbyte>(k.duel);
        c->charId = k.charId;
        c->testCharId2 = k.test2;
        c->typePk = static_cast<sbyte>(k.pk);
        c->testCharId = k.test;
        renderer.clear();
        c->paintName(g);
        const auto ids = drawnIds();
        if (k.icon == 0)
            EXPECT_TRUE(ids.empty());
        else
            EXPECT_EQ(ids, std::vector<int>{k.icon});
    }
}

// paintName rebuilds hpBarFocus from the base of 37 on each call, so the steps replace one another
// and do not add up over calls. Riding adds 15, a visible name adds h + 1 and a clan line adds h
// more. The font height is read at run time, so the sums hold for whatever height the font has.
TEST_F(CharPaintTest, NameLineHeights) {
    const int h = mFont::font8->getHeight();
    c->isInvisible = true;  // another character, invisible: only the base height
    c->paintName(g);
    EXPECT_EQ(c->hpBarFocus, 32 + 5);
    c->isRidingC = true;
    c->paintName(g);
    EXPECT_EQ(c->hpBarFocus, 32 + 5 + 15);
    c->isInvisible = false;
    c->paintName(g);
    EXPECT_EQ(c->hpBarFocus, 32 + 5 + 15 + h + 1);
    c->isRidingC = false;
    c->clanName = "Moon";
    c->paintName(g);
    EXPECT_EQ(c->hpBarFocus, 32 + 5 + h + 1 + h - 1 + 1);
    // the own character's focus draws this character's hp bar 5 px higher
    Char::myChar()->charFocus = c;
    c->maxHp = 10;
    renderer.clear();
    c->paintName(g);
    // Focus adds 5 to the base, which lifts both the bar and the name above it. The bar is centred
    // on the character: half of its 26 pixels left of 100 is 87, and its top is 200 - 42 = 158.
    EXPECT_EQ(c->hpBarFocus, 32 + 5 + 5 + h + 1 + h - 1 + 1);
    ASSERT_FALSE(renderer.callsOf(Op::FillRect).empty());
    EXPECT_EQ(renderer.callsOf(Op::FillRect)[0].rect.x, 100 - 13);
    EXPECT_EQ(renderer.callsOf(Op::FillRect)[0].rect.y, 200 - 37 - 5);
}

// The style is a signed byte, so the list takes the first values tried on either side of the font
// range and both ends of the type. Such values can arrive: a costume value of 3127 yields style
// 127. The check is that painting does not throw, not which font was chosen.
TEST_F(CharPaintTest, TitleStylesOutsideTheFontsTakeThePlainNameFont) {
    c->infoFlag1 = true;
    for (int style : {-1, 4, 127, -128}) {
        c->titleStyle = static_cast<sbyte>(style);
        EXPECT_NO_THROW(c->paintName(g)) << style;
    }
}

// The rider painter is called directly, without paint(), so the recording has to be cleared by
// hand first. The draw order matters as much as the places: weapon behind, then the mount, then
// the rider's body and head.
TEST_F(CharPaintTest, KindCRiderFacingLeftMirrorsItsWeapon) {
    icons(5000, 5080);
    icons(3049, 3056);
    icons(0, 40);
    c->isRidingC = true;
    c->dir = -1;
    c->pose = 0;
    // Image 1 is the one the rider's weapon uses (5061). Offsets other than zero make the sign
    // visible: facing left gives 100 - (2 - 9) = 107, whereas an offset that was not mirrored
    // would give 93.
    GameScr::partTable[3]->images[1].dx = 2;
    GameScr::partTable[3]->images[1].dy = 1;
    renderer.clear();
    c->paintRiderKindC(g, GameScr::partTable[3].get(), GameScr::partTable[0].get(), std::nullopt, nullptr);
    const auto d = drawn();
    ASSERT_GE(d.size(), 4u);
    EXPECT_EQ(d[0].id, 5061);
    EXPECT_EQ(d[0].transform, 2);
    // x + dir (dx + row dx) = 100 - (2 - 9), anchored at its right edge
    EXPECT_EQ(d[0].x, 107 - kIconW);
    EXPECT_EQ(d[0].y, 200 + 1 + 0 - 45 - 10);
    EXPECT_EQ(d[1].id, 3049);  // the mount: row 0, frame 0, mirrored
    EXPECT_EQ(d[1].transform, 2);
    EXPECT_EQ(d[2].id, 9);     // the built-in riding body
    EXPECT_EQ(d[3].id, 33);    // and head
}

// Arrow and effect ids in a skill step count from 1, so arrowId 1 is table entry 0 and effect1Id 2
// is entry 1. The step's offsets are added to the character's place: the arrow starts at 100 + 12
// = 112 and 200 - 20 = 180.
TEST_F(CharPaintTest, TheSkillStepStartsSpritesAndAnArrow) {
    icons(5000, 5080);
    icons(6000, 6160);
    SkillInfoPaint f;
    f.status = 21;
    f.effect1Id = 2;
    f.effect1Dx = 10;
    f.effect1Dy = -5;
    f.arrowId = 1;
    f.arrowDx = 12;
    f.arrowDy = -20;
    SkillInfoPaint g2;
    skill({f, g2});
    paint();
    EXPECT_EQ(c->pose, 21);
    ASSERT_TRUE(c->arrow);
    EXPECT_EQ(c->arrow->life, 10);
    EXPECT_EQ(c->arrow->x, 112);
    EXPECT_EQ(c->arrow->y, 180);
    EXPECT_EQ(c->arrow->arrowPaint, GameScr::arrowTable.get(0));
    EXPECT_EQ(c->skillSprite1, GameScr::effectTable.get(1));
    // The sprite is drawn first and stepped afterwards, so after one paint its counter is already
    // 1 although frame 0 (image 6001) is on screen. The sprite keeps this counter apart from
    // skillPaintFrame and can outlast the step that started it.
    EXPECT_EQ(c->skillSprite1Frame, 1);
    EXPECT_EQ(c->skillSprite1Dx, 10);
    EXPECT_EQ(c->skillPaintFrame, 1);
    bool found = false;
    for (const auto& d : drawn())
        if (d.id == 6001) {
            found = true;
            EXPECT_EQ(d.x, 100 + 10 + 1 - kIconW / 2);
            EXPECT_EQ(d.y, 200 - 5 + 2 - kIconH / 2);
        }
    EXPECT_TRUE(found);
    paint();  // frame 1 keeps the sprite: its second frame, then it ends
    EXPECT_TRUE(drew(6101));
    EXPECT_FALSE(c->skillSprite1);
    EXPECT_EQ(c->skillPaintFrame, 2);
}

// The first pair tests the arrow with no effect (id 0), the other two test the effect with no
// arrow. With ids counting from 1, 61 falls past the end and -1 before the start. Each must act
// like no id at all while the skill still moves from frame 0 to 1.
TEST_F(CharPaintTest, ATableIdOutsideItsTableNamesNothingAndTheSkillGoesOn) {
    icons(5000, 5080);
    for (auto bad : {std::pair{5, 0}, {0, 61}, {0, -1}}) {
        SCOPED_TRACE(::testing::Message() << bad.first << " " << bad.second);
        SkillInfoPaint f;
        f.arrowId = bad.first;    // past the arrow table
        f.effect0Id = bad.second;  // past the effect table
        skill({f, SkillInfoPaint{}});
        c->arrow = nullptr;
        paint();
        EXPECT_EQ(c->skillPaintFrame, 1);  // a frame that stayed would hold the character for good
        EXPECT_FALSE(c->arrow);
        EXPECT_FALSE(c->skillSprite0);
    }
    // A sprite without frames is dropped, and the skill goes on.
    GameScr::effectTable.get(0)->frames.clear();
    SkillInfoPaint f;
    f.effect0Id = 1;
    skill({f, SkillInfoPaint{}});
    paint();
    EXPECT_FALSE(c->skillSprite0);
    EXPECT_EQ(c->skillPaintFrame, 1);
}

// Status 29 becomes the pose during the paint, and the body row of that pose asks for image 17 of
// a part that has two. The failure must stay inside the body drawing: if it escaped before the
// frame was advanced, the same step would fail again on each paint.
TEST_F(CharPaintTest, AnErrorInTheBodyKeepsTheSkillGoing) {
    SkillInfoPaint f;
    f.status = 29;
    skill({f});
    c->pose = 0;
    GameScr::partTable[1] = std::make_shared<Part>(3);  // a body of two images: pose 29 needs 17
    paint();
    EXPECT_EQ(c->skillPaintFrame, 1);  // the body's own catch takes it
}

TEST_F(CharPaintTest, HitEntriesHurtTheirTargetsOnTheFirstFrame) {
    icons(5000, 5080);
    icons(6000, 6160);
    for (int tmpl : {0, 98, 99}) {
        SCOPED_TRACE(tmpl);
        // Reset for each round, so that a marker left by template 0 cannot pass for one set by 98
        // or 99. Those two templates are hurt like the other but get no pointer arrow.
        GameScr::pointerArrowKind = {-1, -1};
        auto mob = std::make_shared<Mob>(1, false, false, false, false, false, tmpl, 1, 10, 1, 10, 150, 210, 2, 0,
                                         false, false);
        mob->h = 20;
        auto e = std::make_shared<EffectPaint>();
        e->targetMob = mob;
        e->effCharPaint = GameScr::effectTable.get(7);
        c->effectPaints = {e};
        paint();
        EXPECT_EQ(mob->status, Mob::STATUS_HURT);
        EXPECT_EQ(mob->hurtTimer, 4);
        EXPECT_EQ(mob->hitBy.lock(), c);
        EXPECT_TRUE(e->isStarted);
        EXPECT_TRUE(drew(6007));
        if (tmpl == 0) {
            EXPECT_EQ(GameScr::pointerArrowKind[0], 0);
            EXPECT_EQ(GameScr::pointerArrowX[0], 150);
            // The marker sits at half the mob's height: 210 - 20 / 2 = 200.
            EXPECT_EQ(GameScr::pointerArrowY[0], 200);
        } else {
            EXPECT_EQ(GameScr::pointerArrowKind[0], -1);
        }
        // Putting the status back by hand makes a second hurt visible, since the mob would
        // otherwise still be in STATUS_HURT from the first paint. After its last frame the entry
        // is set to null in place, so code walking effectPaints has to accept empty slots.
        mob->status = Mob::STATUS_STAND;
        paint();  // the second frame: no new hurt; then the entry ends
        EXPECT_EQ(mob->status, Mob::STATUS_STAND);
        EXPECT_TRUE(drew(6107));
        EXPECT_FALSE(c->effectPaints[0]);
    }
    GameScr::pointerArrowKind = {-1, -1};
    // A character as the target takes the other branch: it gets hurt ticks and an effect of its
    // own in place of a status change. The marker is again at half height, 16 of the default 32
    // pixels.
    auto target = std::make_shared<Char>();
    target->x = 60;
    target->y = 200;
    target->charId = 9;
    auto e = std::make_shared<EffectPaint>();
    e->targetChar = target;
    e->effCharPaint = GameScr::effectTable.get(7);
    c->effectPaints = {e};
    paint();
    EXPECT_EQ(target->hurtTicks, 4);
    EXPECT_EQ(target->effectPaint1, GameScr::effectTable.get(49));
    EXPECT_EQ(GameScr::pointerArrowY[0], 200 - 16);
}

}  // namespace
