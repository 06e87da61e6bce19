/*
 * Sends the timed effect messages for the own character and for another one, and checks effect
 * lists, locks, positions, hp and started animations. Adding or renewing an effect carries the
 * seconds already passed and a length in milliseconds, which end up as a start time and a length
 * in whole seconds. The fields that follow depend on the type of the template, so many payloads
 * stop exactly where reading should stop: one read too many would show up in guardLines. Removal
 * looks for the template id while renewal looks for the type, and two templates of type 11 tell
 * these rules apart. The last tests cover screen flashes and server effects that belong to no
 * timed effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/ServerEffect.h"
#include "framework/GameCanvas.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/WorldFixture.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Effect.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/EffectTemplate.h"

namespace {

using Sub = Cmd::CharSub;
constexpr int kOther = WorldFixture::kOtherIds[0];
// The fixture's effect templates by type, and one more of type 11 for the renewals.
constexpr sbyte kFood = 0, kGlow = 1, kPinned = 2, kStunned = 3, kHpEnd = 4, kInvisible = 5, kInvisibleHpMp = 6,
                kRooted = 7, kHpAndMax = 8, kPlain = 9, kInvisibleToo = 10;

// Each test starts from the fixture world plus one more effect template, with all panels closed.
// The members me and other point into the current world and are only valid until the next build,
// which is why rebuild fetches them again.
class TimedEffectsTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH, false);
        rebuild();
        GameScr::effectTable.clear();
        // Index and id are the same, so an animation can be named by its id in the expected lists.
        // The highest id used in these tests is 125, which the 130 entries cover.
        for (int i = 0; i < 130; ++i) {
            auto e = std::make_shared<EffectCharPaint>();
            e->id = i;
            GameScr::effectTable.add(e);
        }
        closeEveryPanel();
    }
    void TearDown() override {
        // The effect table, panels, camera, view and keys are static and would carry over into the
        // next test.
        GameScr::effectTable.clear();
        closeEveryPanel();
        GameScr::cameraX = GameScr::cameraY = GameScr::viewWidth = GameScr::viewHeight = 0;
        GameCanvas::clearKeyPressed();
        GameCanvas::clearKeyHeld();
        DispatchFixture::TearDown();
    }
    // The fixture world with template 10 added.
    void rebuild() {
        // The build comes first: the extra template is pushed behind the ten of the fixture and so
        // lands at index 10, its own id. Pushed before the build it would not have that place.
        WorldFixture::build();
        auto t = std::make_shared<EffectTemplate>();
        t->id = kInvisibleToo;
        t->type = 11;
        Effect::templates.push_back(t);
        me = Char::myChar();
        other = GameScr::findCharById(kOther);
    }
    static void closeEveryPanel() { GameScr::charPanelOpen = GameScr::isFriendListOpen = false; }
    static MessageBuilder sub(Sub s) { return MessageBuilder(Cmd::CHAR_SUB, s); }
    static int now() { return static_cast<int>(mSystem::millisSinceEpoch() / 1000); }
    // The start time of 100 lies far from the current time, so a test can tell an untouched effect
    // from a renewed one by it.
    static std::shared_ptr<Effect> effect(sbyte id) { return std::make_shared<Effect>(id, 100, 60000, 1); }
    // The templates of a character's effects, in order.
    static std::vector<int> templates(const Char& c) {
        std::vector<int> out;
        for (const auto& e : c.vEff) out.push_back(e->template_->id);
        return out;
    }
    // The server effects started, as "id@char" or "id@x,y".
    static std::vector<std::string> animations() {
        std::vector<std::string> out;
        for (const auto& e : Effect2::effectList) {
            // The list holds effects of several classes through their base; those that are not
            // server effects are left out of the result.
            const auto* s = dynamic_cast<ServerEffect*>(e.get());
            if (!s) continue;
            // Gives "48@char1001 for 6s" for an effect tied to a character, and "77@150,71" for
            // one at a fixed place. The seconds are what is left until the end, cut to whole
            // seconds, and an end time of zero means that the effect is not timed and gets no
            // suffix.
            out.push_back(std::to_string(s->eff->id) +
                          (s->c ? "@char" + std::to_string(s->c->charId) : "@" + std::to_string(s->x) + "," + std::to_string(s->y)) +
                          (s->endTime ? " for " + std::to_string((s->endTime - mSystem::millisSinceEpoch()) / 1000) + "s" : ""));
        }
        return out;
    }

    std::shared_ptr<Char> me, other;
};

TEST_F(TimedEffectsTest, APinningEffectStandsTheOwnCharacterUntilItsRemoval) {
    // A pressed key, a held key and a running character, so that the checks below see the effect
    // undo all three.
    GameCanvas::keysPressed[2] = GameCanvas::keysHeld[4] = true;
    me->status = Char::STATUS_RUN;
    // Template 2 (type 2), 3 s ago, 10000 ms, parameter 5, at 150, 80.
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::ME_EFFECT_ADD), kPinned, 0, 0, 0, 3, 0, 0, 39, 16, 0, 5, 0, -106, 0, 80});
    ASSERT_EQ(me->vEff.size(), 1);
    const auto& e = *me->vEff.get(0);
    EXPECT_EQ(e.template_, Effect::templates[kPinned]);
    // The message says how long ago the effect began, so the start is the present minus those 3
    // seconds.
    EXPECT_EQ(e.timeStart, now() - 3);
    // The length bytes 39, 16 make 39 * 256 + 16 = 10000 ms, stored as 10 seconds. In the same way
    // the x bytes 0, -106 are 0x0096, which is 150.
    EXPECT_EQ(e.timeLength, 10);
    EXPECT_EQ(e.param, 5);
    EXPECT_EQ(me->x, 150);
    EXPECT_EQ(me->y, 80);
    EXPECT_EQ(me->status, Char::STATUS_STAND);
    EXPECT_TRUE(me->moveLocked);
    EXPECT_TRUE(me->actionLocked);
    EXPECT_FALSE(GameCanvas::keysPressed[2] || GameCanvas::keysHeld[4]);

    // Another template's removal leaves it in force; its own ends it, with effect 77 above the feet.
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::ME_EFFECT_REMOVE), kPlain});
    // The message names a template the character does not have. Locks must not be released by the
    // removal of just any effect.
    EXPECT_TRUE(me->moveLocked && me->actionLocked);
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::ME_EFFECT_REMOVE), kPinned});
    EXPECT_TRUE(me->vEff.empty());
    EXPECT_FALSE(me->moveLocked || me->actionLocked);
    // The end is played 9 above the position: 80 - 9 = 71.
    EXPECT_EQ(animations(), (std::vector<std::string>{"77@150,71"}));
    EXPECT_TRUE(guardLines().empty());
}

// Each kind that does more than sit in the list, added to and then removed from the own
// character, each followed by the fields of its kind.
TEST_F(TimedEffectsTest, EachOwnKindSetsItsStateAndItsRemovalEndsIt) {
    // One kind of effect with what its two messages carry and what must be seen after each. The
    // states are compared as text, so that a failure shows all values at once.
    struct Case {
        sbyte id;
        std::vector<sbyte> added, removed;  // after the template id of the payload
        std::string stateAdded, stateRemoved;
        std::vector<std::string> animations;
    };
    // Zero seconds ago, then 23 * 256 + 112 = 6000 ms, then a parameter of 0. This part is common
    // to all kinds; added follows it.
    const std::vector<sbyte> payload{0, 0, 0, 0, 0, 0, 23, 112, 0, 0};  // now, 6000 ms
    const std::vector<sbyte> at{0, 60, 0, 70};
    // Two ints, 50 and 40. The kinds that use them read hp first and then mp.
    const std::vector<sbyte> hpMp{0, 0, 0, 50, 0, 0, 0, 40};
    // The kinds lock different things: the stun blocks the keys and leaves both locks alone, the
    // root blocks moving only. Both also move the character to 60, 70, where it stays after the
    // end. The invisibilities play effect 60 twice, once when they start and once when they end.
    const Case cases[] = {
        {kFood, {}, hpMp, "120,96 hp 500/0 mp 0 keys 0 locks 00 visible", "120,96 hp 50/0 mp 40 keys 0 locks 00 visible", {}},
        {kGlow, {}, {}, "120,96 hp 500/0 mp 0 keys 0 locks 00 visible", "120,96 hp 500/0 mp 0 keys 0 locks 00 visible",
         {"48@char1001 for 6s"}},
        {kStunned, at, {}, "60,70 hp 500/0 mp 0 keys 1 locks 00 visible", "60,70 hp 500/0 mp 0 keys 0 locks 00 visible",
         {"43@char1001 for 6s"}},
        {kHpEnd, {}, {0, 0, 0, 9}, "120,96 hp 500/0 mp 0 keys 0 locks 00 visible",
         "120,96 hp 9/0 mp 0 keys 0 locks 00 visible", {}},
        {kInvisible, {}, {}, "120,96 hp 500/0 mp 0 keys 0 locks 00 invisible",
         "120,96 hp 500/0 mp 0 keys 0 locks 00 visible", {"60@120,96", "60@120,96"}},
        {kInvisibleHpMp, {}, hpMp, "120,96 hp 500/0 mp 0 keys 0 locks 00 invisible",
         "120,96 hp 50/0 mp 40 keys 0 locks 00 visible", {"60@120,96", "60@120,96"}},
        {kRooted, at, {}, "60,70 hp 500/0 mp 0 keys 0 locks 10 visible", "60,70 hp 500/0 mp 0 keys 0 locks 00 visible",
         {"76@char1001 for 6s"}},
        {kHpAndMax, {}, {0, 0, 0, 8, 0, 0, 0, 9}, "120,96 hp 500/0 mp 0 keys 0 locks 00 visible",
         "120,96 hp 8/9 mp 0 keys 0 locks 00 visible", {}},
    };
    // The two digits after "locks" are the move lock and the action lock, so "10" is a character
    // that may act but not move. The key lock is static and belongs to no single character.
    const auto state = [this] {
        return std::to_string(me->x) + "," + std::to_string(me->y) + " hp " + std::to_string(me->hp) + "/" +
               std::to_string(me->maxHp) + " mp " + std::to_string(me->mp) + " keys " +
               std::to_string(Char::isKeyLocked) + " locks " + std::to_string(me->moveLocked) +
               std::to_string(me->actionLocked) + (me->isInvisible ? " invisible" : " visible");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        // A fresh world for every case. Without it the hp of 50 left by the first case would stand
        // in the expected text of the next, and the animations would add up.
        rebuild();
        std::vector<sbyte> add{static_cast<sbyte>(Sub::ME_EFFECT_ADD), c.id};
        add.insert(add.end(), payload.begin(), payload.end());
        add.insert(add.end(), c.added.begin(), c.added.end());
        receive(Cmd::CHAR_SUB, add);
        EXPECT_EQ(templates(*me), std::vector<int>{c.id});
        EXPECT_EQ(state(), c.stateAdded);
        std::vector<sbyte> remove{static_cast<sbyte>(Sub::ME_EFFECT_REMOVE), c.id};
        remove.insert(remove.end(), c.removed.begin(), c.removed.end());
        receive(Cmd::CHAR_SUB, remove);
        EXPECT_TRUE(me->vEff.empty());
        EXPECT_EQ(state(), c.stateRemoved);
        EXPECT_EQ(animations(), c.animations);
        // Only the food effect leaves a line in the ticker; for the other kinds the ticker must be
        // empty.
        EXPECT_EQ(ownTicker(), c.id == kFood ? std::vector<std::string>{mResources::hungry} : std::vector<std::string>{});
        EXPECT_TRUE(guardLines().empty());
    }
}

// The id sent is not among the character's effects: the payload is read by the template sent
// and the effects of other kinds stay in force.
TEST_F(TimedEffectsTest, RemovingAnEffectTheOwnCharacterLacksReadsByTheTemplateSentAndRemovesNothing) {
    struct Case {
        std::string name;
        std::vector<sbyte> bytes;
        bool dropped;  // the payload is too short for the template sent
    };
    // The removed template decides how much is read, even if the character lacks the effect. The
    // first case carries the two ints that food needs. The second has 4 of the 8 bytes for hp and
    // max hp, so it runs out and is dropped.
    const Case cases[] = {
        {"food: hp and mp", {static_cast<sbyte>(Sub::ME_EFFECT_REMOVE), kFood, 0, 0, 0, 1, 0, 0, 0, 2}, false},
        {"hp and max cut short", {static_cast<sbyte>(Sub::ME_EFFECT_REMOVE), kHpAndMax, 0, 0, 0, 1}, true},
        {"a pinning effect", {static_cast<sbyte>(Sub::ME_EFFECT_REMOVE), kPinned}, false},
        {"an invisibility", {static_cast<sbyte>(Sub::ME_EFFECT_REMOVE), kInvisibleToo}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rebuild();
        // The list and the flags are set by hand to match: stun with the key lock, root with the
        // move lock, invisibility with the hidden state. Ending a pinning effect would release the
        // move lock and ending an invisibility would show the character, so a removal that acted
        // without finding its effect would change the snapshot.
        me->vEff.add(effect(kStunned));
        me->vEff.add(effect(kRooted));
        me->vEff.add(effect(kInvisible));
        Char::isKeyLocked = me->moveLocked = me->isInvisible = true;
        const std::string before = WorldFixture::snapshot();
        // The guard lines add up over the cases, so each case counts only those that came after
        // this point.
        const size_t dropped = guardLines().size();
        receive(Cmd::CHAR_SUB, c.bytes);
        EXPECT_EQ(WorldFixture::snapshot(), before);
        EXPECT_EQ(guardLines().size() - dropped, c.dropped ? 1u : 0u);
    }
}

TEST_F(TimedEffectsTest, RemovalsFromAnEmptyListChangeNothing) {
    const std::string before = WorldFixture::snapshot();
    for (sbyte id : {kFood, kPinned, kStunned, kInvisible, kInvisibleHpMp, kRooted, kHpAndMax, kPlain}) {
        SCOPED_TRACE(static_cast<int>(id));
        // Every kind gets two ints, more than some of them read. Surplus bytes are no error, and
        // for the kinds that do read them the values 1 and 2 must not reach the hp or mp of a
        // character without the effect.
        receive(sub(Sub::ME_EFFECT_REMOVE).byte(id).i32(1).i32(2).message());
        receive(sub(Sub::CHAR_EFFECT_REMOVE).i32(kOther).byte(id).i32(1).i32(2).message());
        EXPECT_EQ(WorldFixture::snapshot(), before);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TimedEffectsTest, AnUnknownTemplateOrCharacterChangesNothing) {
    const std::string before = WorldFixture::snapshot();
    // The builder is taken by value, so each call extends its own message. The last two shorts
    // would be a position, for the kinds that read one.
    const auto effectPayload = [](MessageBuilder b, int id) { return b.byte(id).i32(0).i32(5000).i16(0).i16(1).i16(2); };
    receive(effectPayload(sub(Sub::ME_EFFECT_ADD), 50).message());
    receive(effectPayload(sub(Sub::CHAR_EFFECT_ADD).i32(kOther), -1).message());
    receive(sub(Sub::ME_EFFECT_RENEW).byte(60).i32(0).i32(0).i16(0).message());
    receive(sub(Sub::ME_EFFECT_REMOVE).byte(11).message());
    // The templates run from 0 to 10, so 50, -1, 60 and 11 are all outside, with 11 just past the
    // end. Each of the four messages leaves one line.
    EXPECT_EQ(guardLines().size(), 4u);
    // An absent character reads nothing more.
    receive(effectPayload(sub(Sub::CHAR_EFFECT_ADD).i32(4242), kPinned).message());
    // The own id does not count as another character here. The message ends right after the
    // template, so any attempt to read the times would leave a guard line.
    receive(sub(Sub::CHAR_EFFECT_RENEW).i32(WorldFixture::kOwnId).byte(kGlow).message());
    receive(sub(Sub::CHAR_EFFECT_REMOVE).i32(4242).byte(kFood).message());
    EXPECT_EQ(guardLines().size(), 4u);
    EXPECT_EQ(WorldFixture::snapshot(), before);
}

TEST_F(TimedEffectsTest, AnOwnRenewalTakesTheFirstEffectOfItsTypeAndClosesThePanelsUnlessTheCharacterPanelIsOpen) {
    for (const bool charPanel : {false, true}) {
        SCOPED_TRACE(charPanel);
        rebuild();
        // An effect of another type stands in front, so the test fails if the renewal just takes
        // the first in the list.
        me->vEff.add(effect(kGlow));
        me->vEff.add(effect(kInvisible));
        GameScr::charPanelOpen = charPanel;
        GameScr::isFriendListOpen = true;
        // Template 10 (type 11), 2 s ago, 7000 ms, parameter 9.
        receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::ME_EFFECT_RENEW), kInvisibleToo, 0, 0, 0, 2, 0, 0, 27, 88, 0, 9});
        // Template 10 takes the place of the other type 11 template at the same index; the list
        // does not grow.
        EXPECT_EQ(templates(*me), (std::vector<int>{kGlow, kInvisibleToo}));
        const auto& renewed = *me->vEff.get(1);
        EXPECT_EQ(renewed.timeStart, now() - 2);
        // The bytes 27, 88 make 27 * 256 + 88 = 7000 ms, which is 7 seconds.
        EXPECT_EQ(renewed.timeLength, 7);
        EXPECT_EQ(renewed.param, 9);
        EXPECT_EQ(me->vEff.get(0)->timeStart, 100);
        // With the character panel open both panels stay open, without it both end up closed, so
        // one flag serves as the expected value for both.
        EXPECT_EQ(GameScr::isFriendListOpen, charPanel);
        EXPECT_EQ(GameScr::charPanelOpen, charPanel);
    }
    // No effect of the type: nothing more is read, and the panels still close.
    GameScr::charPanelOpen = false;
    GameScr::isFriendListOpen = true;
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::ME_EFFECT_RENEW), kHpAndMax});
    // The list holds no effect of this type, and the message has no times to read. Closing the
    // panels does not depend on finding an effect.
    EXPECT_FALSE(GameScr::isFriendListOpen);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TimedEffectsTest, AnotherCharactersRenewalTakesTheFirstEffectOfTheNewTemplatesType) {
    other->vEff.add(effect(kGlow));
    other->vEff.add(effect(kInvisible));
    // The own renewal was tested with raw bytes; this one begins with the character id and carries
    // a negative parameter, which has to keep its sign.
    receive(sub(Sub::CHAR_EFFECT_RENEW).i32(kOther).byte(kInvisibleToo).i32(4).i32(3000).i16(-2).message());
    EXPECT_EQ(templates(*other), (std::vector<int>{kGlow, kInvisibleToo}));
    EXPECT_EQ(other->vEff.get(0)->timeStart, 100);
    EXPECT_EQ(other->vEff.get(1)->timeStart, now() - 4);
    EXPECT_EQ(other->vEff.get(1)->timeLength, 3);
    EXPECT_EQ(other->vEff.get(1)->param, -2);
    // None of the type: nothing more is read.
    const std::string before = WorldFixture::snapshot();
    receive(sub(Sub::CHAR_EFFECT_RENEW).i32(kOther).byte(kRooted).message());
    // The message stops after the template. Reading the times anyway would run out of bytes and
    // leave a guard line.
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TimedEffectsTest, AnotherCharactersKindsAndTheirRemovals) {
    // The part common to all kinds: effect id, just started, 9000 ms, parameter 0. The caller
    // appends the position for the kinds that have one.
    const auto add = [this](sbyte id) {
        return sub(Sub::CHAR_EFFECT_ADD).i32(kOther).byte(id).i32(0).i32(9000).i16(0);
    };
    // Pinned: at the server's position, no action; the end plays 77 above the feet.
    receive(add(kPinned).i16(250).i16(90).message());
    // The place shown and the place known from the server are both set, so the two do not differ
    // after the jump.
    EXPECT_EQ((std::vector<int>{other->x, other->y, other->serverX, other->serverY, other->status}),
              (std::vector<int>{250, 90, 250, 90, Char::STATUS_STAND}));
    EXPECT_TRUE(other->actionLocked);
    // Unlike the own character, which gets both locks from the same effect, another one gets the
    // action lock alone.
    EXPECT_FALSE(other->moveLocked);
    receive(sub(Sub::CHAR_EFFECT_REMOVE).i32(kOther).byte(kPinned).message());
    EXPECT_FALSE(other->actionLocked);
    // Invisible (type 11) at its place; the end reads the new place as unsigned shorts.
    receive(add(kInvisible).message());
    EXPECT_TRUE(other->isInvisible);
    receive(sub(Sub::CHAR_EFFECT_REMOVE).i32(kOther).byte(kInvisible).i16(40000).i16(30).message());
    EXPECT_FALSE(other->isInvisible);
    // As a signed short 40000 would be -25536, so this value shows that the coordinates are read
    // unsigned.
    EXPECT_EQ((std::vector<int>{other->x, other->y, other->serverX, other->serverY}),
              (std::vector<int>{40000, 30, 40000, 30}));
    // Stunned and rooted: placed, with their timed animations on the character.
    receive(add(kStunned).i16(5).i16(6).message());
    receive(add(kRooted).i16(7).i16(8).message());
    receive(add(kGlow).message());
    // The root came after the stun, so its position is the one that stays. The glow brings no
    // position and leaves it alone.
    EXPECT_EQ((std::vector<int>{other->x, other->y}), (std::vector<int>{7, 8}));
    // The order is that of the messages. The first entry is the end of the pinning at 90 - 9 = 81.
    // The two 60s mark where the character vanished and where it came back, so the second one uses
    // the new position.
    EXPECT_EQ(animations(), (std::vector<std::string>{"77@250,81", "60@250,90", "60@40000,30", "43@char2001 for 9s",
                                                      "76@char2001 for 9s", "48@char2001 for 9s"}));
    EXPECT_EQ(templates(*other), (std::vector<int>{kStunned, kRooted, kGlow}));
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(TimedEffectsTest, AnInvisibilityOnAnotherCharacterPlaysEffect60AtItsPosition) {
    receive(sub(Sub::CHAR_EFFECT_ADD).i32(kOther).byte(kInvisible).i32(1).i32(4000).i16(0).message());
    EXPECT_TRUE(other->isInvisible);
    EXPECT_FALSE(me->isInvisible);
    EXPECT_EQ(templates(*other), std::vector<int>{kInvisible});
    // The character has not been moved here, so the animation plays at its place in the fixture,
    // without an end time.
    EXPECT_EQ(animations(), std::vector<std::string>{"60@200,96"});
}

TEST_F(TimedEffectsTest, RemovingType23FromAnotherCharacterSetsItsHpAndMaxOnly) {
    other->vEff.add(effect(kHpAndMax));
    // A value that the message does not contain, so that a change made to the wrong character
    // would be seen.
    me->maxHp = 900;
    // Character 2001, template 8 (type 23), hp 77, max hp 99.
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::CHAR_EFFECT_REMOVE), 0, 0, 7, -47, kHpAndMax, 0, 0, 0, 77, 0, 0, 0, 99});
    // The id bytes 7, -47 are 0x07D1, which is 2001, the other character.
    EXPECT_EQ(other->hp, 77);
    EXPECT_EQ(other->maxHp, 99);
    EXPECT_TRUE(other->vEff.empty());
    EXPECT_EQ(me->hp, 500);
    EXPECT_EQ(me->maxHp, 900);
}

TEST_F(TimedEffectsTest, TheFlashWithAnEffectClosesThePanelsAndPlays119AtTheViewCentre) {
    GameScr::cameraX = 10;
    GameScr::cameraY = 20;
    GameScr::viewWidth = 400;
    GameScr::viewHeight = 200;
    GameScr::isFriendListOpen = true;
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::FLASH_WITH_EFFECT)});
    EXPECT_FALSE(GameScr::isFriendListOpen);
    EXPECT_TRUE(GameCanvas::isFlashing);
    EXPECT_EQ(GameCanvas::flashTimer, 70);
    // The centre is the camera plus half the view: 10 + 400 / 2 = 210 and 20 + 200 / 2 = 120.
    EXPECT_EQ(animations(), std::vector<std::string>{"119@210,120"});

    GameCanvas::isFlashing = false;
    GameScr::isFriendListOpen = true;
    // Emptied so that the last check sees only what the plain flash starts, which is nothing. The
    // plain flash is also shorter, 40 against 70, and leaves the friend list open.
    Effect2::effectList.clear();
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::FLASH)});
    EXPECT_TRUE(GameScr::isFriendListOpen);
    EXPECT_TRUE(GameCanvas::isFlashing);
    EXPECT_EQ(GameCanvas::flashTimer, 40);
    EXPECT_TRUE(animations().empty());
}

TEST_F(TimedEffectsTest, ServerEffectsAtTheOwnCharacterAndAtAMonster) {
    // The effect id is a short, here 125; the animation plays at the place of the own character.
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::ME_SERVER_EFFECT), 0, 125});
    // Monster 1 of the fixture stands at 100, 120; 200 is no monster of the map.
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::MOB_SERVER_EFFECT), 1});
    receive(Cmd::CHAR_SUB, {static_cast<sbyte>(Sub::MOB_SERVER_EFFECT), -56});
    // The monster index is an unsigned byte, so -56 means 200. No monster has that index, and the
    // message passes without an animation and without a guard line.
    EXPECT_EQ(animations(), (std::vector<std::string>{"125@120,96", "67@100,120"}));
    EXPECT_TRUE(guardLines().empty());
}

}  // namespace
