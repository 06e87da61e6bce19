/*
 * Checks how a character's attack runs from the playing skill paint to the message sent: the frame
 * at which it goes out, the targets chosen, the hit entries made and the rules for who may be
 * attacked. It also covers the switch back to the attack skill, the timing of position reports and
 * the skill lookups. The fixture puts the own character on a small flat map, collects outgoing
 * messages in capture and moves time by a clock under the test's control. Much of the state is
 * global, so loops over several cases clear monsters, characters and the own character themselves
 * before the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Party.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "actors/SkillTemplate.h"
#include "automation/Auto.h"
#include "automation/Code.h"
#include "net/Cmd.h"
#include "support/MovementFixture.h"
#include "world/EffectPaint.h"
#include "world/TileMap.h"

namespace {

// A task that does nothing: what matters is that one is running.
struct IdleTask : Auto {
    void execute() override {}
};

class CharAttackTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        // Two open rows above solid ground. The tests use y 48 for a character standing on the
        // ground and y 20 for one in the air.
        buildTileMap({"..........", "..........", "##########"});
        TileMap::mapID = 0;
        TileMap::mapType = TileMap::MAP_TYPE0;
    }

    void TearDown() override {
        // These globals outlive the fixture object, so a value left behind would reach the next
        // test.
        GameScr::mobs.clear();
        GameScr::partyMembers.clear();
        Code::fakeSpeedOn = false;
        TileMap::mapID = 0;
        MovementTest::TearDown();
    }

    static std::shared_ptr<Skill> skill(int templateId, int type, int dx = 60, int dy = 40, int maxFight = 5) {
        auto s = std::make_shared<Skill>();
        // Each call makes its own template, so two skills with the same id still do not share one;
        // SkillLookups has to join them by hand.
        s->template_ = std::make_shared<SkillTemplate>();
        s->template_->id = static_cast<sbyte>(templateId);
        s->template_->type = type;
        s->dx = dx;
        s->dy = dy;
        s->maxFight = maxFight;
        return s;
    }

    // A paint of n standing frames whose hit effect is entry 0 of the effect table.
    static std::shared_ptr<SkillPaint> paint(int frames, int hitEffectId = 1) {
        auto p = std::make_shared<SkillPaint>();
        p->hitEffectId = hitEffectId;
        p->standFrames.resize(static_cast<size_t>(frames));
        return p;
    }

    // A standing monster of the map.
    static std::shared_ptr<Mob> mob(int id, int x, int y, int status = Mob::STATUS_STAND) {
        return mapMob(id, x, y, 0, status);
    }

    // Another character of the map.
    static std::shared_ptr<Char> rival(int id, int x, int y, int typePk) {
        auto c = other(x, y, Char::STATUS_STAND);
        c->charId = id;
        c->typePk = static_cast<sbyte>(typePk);
        GameScr::charsInMap.add(c);
        return c;
    }

    // The own character at (100, 48) facing right with an attack skill and a paint playing.
    std::shared_ptr<Char> attacker(int maxFight = 5) {
        auto c = me(100, 48);
        c->charId = 1;
        c->dir = 1;
        c->mySkill = skill(1, SkillTemplate::TYPE_ATTACK, 60, 40, maxFight);
        c->setSkillPaint(paint(6), 0);
        // Drops what the set-up sent, so that payload(0) is the first message of the test itself.
        capture->sent.clear();
        return c;
    }

    // The skill step as the paint drives it: the step, then the next frame, until it ends.
    static void playSkill(Char& c, const std::function<void(int)>& afterStep, int limit = 30) {
        for (int i = 0; i < limit && c.skillPaint; ++i) {
            // Read before the update, which may end the paint and put the frame back to 0. The
            // limit stops the loop if a paint never ends.
            const int frame = c.skillPaintFrame;
            c.updateSkillPaint();
            afterStep(frame);
            if (c.skillPaint) ++c.skillPaintFrame;
        }
    }

    std::string payload(size_t i = 0) const { return hex(capture->sent.at(i)->getData()); }
};

TEST_F(CharAttackTest, TheAttackGoesOutOnceAtTheTriggerFrame) {
    // Each expected trigger is two thirds of the frame count, rounded up: 10 frames give 6.67 and
    // so 7, while 3 frames give exactly 2.
    const struct {
        int frames;
        int trigger;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {6, 4}, {9, 6}, {10, 7}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.frames);
        auto c = attacker();
        c->mobFocus = mob(7, 120, 48);
        c->setSkillPaint(paint(k.frames), 0);
        std::vector<int> sentAt;
        playSkill(*c, [&](int frame) {
            // Only the first frame with a message is noted. That nothing follows is shown by the
            // single command expected after the loop.
            if (!capture->sent.empty() && sentAt.empty()) sentAt.push_back(frame);
        });
        EXPECT_EQ(sentAt, std::vector<int>{k.trigger});
        EXPECT_EQ(capture->commands(), std::vector<int>{Cmd::ATTACK_MOB});
        EXPECT_EQ(c->skillPaint, nullptr);
        EXPECT_EQ(c->skillPaintFrame, 0);
        GameScr::mobs.clear();
        Char::clearMyChar();
        clock.advance(1000);
    }
}

TEST_F(CharAttackTest, ABuffSendsTheSelfSkillAtItsTriggerAndSwitchesBack) {
    auto c = attacker();
    auto attack = c->mySkill;
    // The skill to return to once the buff has been used. The monster focus is set as well, to
    // show that a buff sends no attack at it.
    c->lastAttackSkill = attack;
    c->mySkill = skill(9, SkillTemplate::TYPE_BUFF);
    c->mobFocus = mob(7, 120, 48);
    c->setSkillPaint(paint(6), 0);
    std::vector<int> sentAt;
    playSkill(*c, [&](int frame) {
        if (!capture->sent.empty() && sentAt.empty()) sentAt.push_back(frame);
    });
    EXPECT_EQ(sentAt, std::vector<int>{4});
    EXPECT_EQ(capture->commands(), (std::vector<int>{Cmd::SELF_SKILL, Cmd::SKILL_SELECT}));
    // Template id 1 in two bytes: the message selects the attack skill again, not buff 9.
    EXPECT_EQ(payload(1), "00 01");
    EXPECT_EQ(c->mySkill, attack);
}

TEST_F(CharAttackTest, TheOwnAttackPicksItsTargetsAroundTheFocus) {
    // The payloads are in hex. A monster id takes one byte and a character id four, so 300 reads
    // 00 00 01 2C and 304 reads 00 00 01 30. When both kinds are hit, the monsters come before the
    // characters.
    struct Case {
        const char* name;
        std::function<void(Char&)> setUp;
        int command;
        const char* payload;
    };
    const Case cases[] = {
        {"maxFight 1 with a character focus: the focused character only",
         [](Char& c) {
             c.mySkill->maxFight = 1;
             c.charFocus = rival(300, 130, 48, 3);
             rival(301, 135, 48, 3);
             mob(4, 130, 48);
         },
         Cmd::ATTACK_CHAR, "00 00 01 2C"},
        {"maxFight 3 with a monster focus: the focused first, then two within 100 x 50",
         [](Char& c) {
             // Distances count from the focus at x 120: monster 1 is 110 away and drops out, 2 is
             // 80 away, and 4 is 80 away and 42 lower. With the focus that makes three, so 5 is
             // left out although it is only 90 away.
             c.mySkill->maxFight = 3;
             mob(1, 10, 48);  // farther than 100 from the focus
             mob(2, 200, 48);
             c.mobFocus = mob(3, 120, 48);
             mob(4, 40, 90);   // behind the own character: the facing does not apply
             mob(5, 210, 60);  // the list is full before it
         },
         Cmd::ATTACK_MOB, "03 02 04"},
        {"both lists from a monster focus",
         [](Char& c) {
             c.mobFocus = mob(3, 120, 48);
             // Type 3 attacks everyone outside villages, which makes the rival of type 0 a valid
             // second target.
             c.typePk = 3;
             rival(300, 130, 48, 0);
         },
         Cmd::ATTACK_FOCUS_MOB, "01 03 00 00 01 2C"},
        {"both lists from a character focus",
         [](Char& c) {
             c.charFocus = rival(300, 130, 48, 3);
             mob(3, 140, 48);
         },
         Cmd::ATTACK_FOCUS_CHAR, "01 03 00 00 01 2C"},
        {"a monster behind the own character is not hit from a character focus",
         [](Char& c) {
             // The monster is 40 pixels from the focus at 130, but the own character stands at 100
             // and faces right. Unlike the case with a monster focus above, the facing counts
             // here.
             c.charFocus = rival(300, 130, 48, 3);
             mob(3, 90, 48);  // within the reach of the focus, but behind
         },
         Cmd::ATTACK_CHAR, "00 00 01 2C"},
        {"from a monster focus a team-5 attacker hits team 4, not team 7",
         [](Char& c) {
             // canAttack allows team 5 against team 7, as CanAttackMatrix shows, so the choice of
             // extra targets around a monster follows a narrower rule. Character 307 would have
             // ended the payload in 33.
             c.typePk = 5;
             c.mobFocus = mob(3, 120, 48);
             rival(307, 125, 48, 7);
             rival(304, 128, 48, 4);
         },
         Cmd::ATTACK_FOCUS_MOB, "01 03 00 00 01 30"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = attacker();
        k.setUp(*c);
        c->setAttack();
        // An ASSERT, because payload() reads the first message and would throw if none had been
        // sent.
        ASSERT_EQ(capture->commands(), std::vector<int>{k.command});
        EXPECT_EQ(payload(), k.payload);
        GameScr::mobs.clear();
        GameScr::charsInMap.clear();
        Char::clearMyChar();
    }
}

TEST_F(CharAttackTest, HitEntriesFollowTheTargetsMonstersFirst) {
    auto c = attacker();
    c->charFocus = rival(300, 130, 48, 3);
    auto m = mob(3, 140, 48);
    c->setAttack();
    ASSERT_EQ(c->effectPaints.size(), 2u);
    // The monster comes first although the character is the focus, so the entries follow the order
    // of the target lists.
    EXPECT_EQ(c->effectPaints[0]->targetMob, m);
    EXPECT_EQ(c->effectPaints[1]->targetChar, c->charFocus.lock());
    EXPECT_EQ(c->effectPaints[0]->effCharPaint, GameScr::effectTable.get(0));
    EXPECT_EQ(c->effectPaints[1]->targetMob, nullptr);
}

TEST_F(CharAttackTest, AHitEffectOutsideTheTableEndsTheAttackWithoutARequest) {
    // Effect ids count from 1, with id 1 being entry 0 of the table. So 0 lies just before the
    // first entry, and 131 lies past the end.
    for (int hitEffectId : {0, 131}) {
        SCOPED_TRACE(hitEffectId);
        auto c = attacker();
        c->mobFocus = mob(3, 120, 48);
        c->skillPaint->hitEffectId = hitEffectId;
        EXPECT_NO_THROW(c->setAttack());
        EXPECT_TRUE(capture->sent.empty());
        GameScr::mobs.clear();
        Char::clearMyChar();
    }
}

TEST_F(CharAttackTest, AnotherCharactersAttackTurnsTheServersTargetsIntoHitEntries) {
    auto c = other(100, 48, Char::STATUS_STAND);
    c->setSkillPaint(paint(6), 0);
    auto m = mob(3, 120, 48);
    auto t = rival(300, 130, 48, 0);
    c->mobFocus = m;
    // For another character the targets are not searched for: they are given in these two lists,
    // and setAttack empties them once the hit entries are made.
    c->attackMobs = {m};
    c->attackChars = {t};
    c->setAttack();
    ASSERT_EQ(c->effectPaints.size(), 2u);
    EXPECT_EQ(c->effectPaints[0]->targetMob, m);
    EXPECT_EQ(c->effectPaints[1]->targetChar, t);
    EXPECT_TRUE(c->attackMobs.empty());
    EXPECT_TRUE(c->attackChars.empty());
    c->setAttack();  // nothing new from the server: the entries stay
    EXPECT_EQ(c->effectPaints.size(), 2u);
    EXPECT_TRUE(capture->sent.empty());

    // While an automation task runs, an arrival builds nothing.
    auto d = other(100, 48, Char::STATUS_STAND);
    d->setSkillPaint(paint(6), 0);
    d->mobFocus = m;
    d->attackMobs = {m};
    Code::currentTask = std::make_shared<IdleTask>();
    d->setAttack();
    EXPECT_TRUE(d->effectPaints.empty());
    // The target stays in the list, so the call returned before using it up.
    EXPECT_EQ(d->attackMobs.size(), 1u);
}

TEST_F(CharAttackTest, AnotherCharactersPaintEndsStandingOnGroundAndIdleInTheAir) {
    // The int{} casts keep both pairs of one type, which the braced list needs to deduce its
    // element type.
    for (const auto& [y, status] : {std::pair{48, int{Char::STATUS_STAND}}, std::pair{20, int{Char::STATUS_IDLE}}}) {
        auto c = other(100, y, Char::STATUS_RUN);
        c->setSkillPaint(paint(3), 0);
        // Frame 3 is one past the last index of a paint with 3 frames, so the next update ends it.
        c->skillPaintFrame = 3;
        c->updateSkillPaint();
        EXPECT_EQ(c->status, status);
        EXPECT_EQ(c->skillPaint, nullptr);
    }
}

TEST_F(CharAttackTest, AGoneMonsterFocusEndsThePaintWithoutAnAttack) {
    auto c = attacker();
    c->mobFocus = mob(3, 120, 48, Mob::STATUS_GONE);
    // Frame 4 is where a paint of 6 frames sends its attack, so the silence here comes from the
    // gone monster and not from the timing.
    c->skillPaintFrame = 4;
    c->updateSkillPaint();
    EXPECT_EQ(c->skillPaint, nullptr);
    EXPECT_EQ(c->mobFocus, nullptr);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(CharAttackTest, CanAttackMatrix) {
    struct Case {
        const char* name;
        int ownType, targetType;
        std::function<void(Char& me, Char& t)> setUp;
        bool expected;
    };
    // The loop below makes all 16 pairs of teams; the four pairs of equal teams expect false.
    std::vector<Case> cases;
    // Rule a: two different teams of 4 to 7.
    for (int a = 4; a <= 7; ++a)
        for (int b = 4; b <= 7; ++b)
            cases.push_back({"team war", a, b, nullptr, a != b});
    // Both helpers change global state, the map number and the party list, which is why the loop
    // at the end resets them after each case.
    const auto village = [](Char&, Char&) { TileMap::mapID = 1; };
    const auto party = [](Char&, Char& t) {
        auto p = std::make_shared<Party>();
        p->charId = t.charId;
        GameScr::partyMembers.add(p);
    };
    const std::vector<Case> more = {
        {"all-out attacker", 3, 0, nullptr, true},
        {"all-out target", 0, 3, nullptr, true},
        {"all-out in a village", 3, 0, village, false},
        {"both mutual", 1, 1, nullptr, true},
        {"mutual against none", 1, 0, nullptr, false},
        {"no PK at all", 0, 0, nullptr, false},
        {"type 2 is like 0", 2, 2, nullptr, false},
        {"a party member of another team", 4, 5, party, false},
        {"the duel partner in a village", 0, 0, [](Char& me, Char& t) {
             // The duel partner may be attacked even in a village, whereas testCharId2 loses its
             // effect there, as the case with map 10 shows.
             TileMap::mapID = 1;
             me.testCharId = t.charId;
         }, true},
        {"testCharId2 of the own", 0, 0, [](Char& me, Char& t) { me.testCharId2 = t.charId; }, true},
        {"testCharId2 of the own in a village", 0, 0, [](Char& me, Char& t) {
             TileMap::mapID = 10;
             me.testCharId2 = t.charId;
         }, false},
        {"testCharId2 of the target", 0, 0, [](Char& me, Char& t) { t.testCharId2 = me.charId; }, true},
        {"a dead target", 3, 3, [](Char&, Char& t) { t.status = Char::STATUS_DEAD; }, false},
        {"a dying target", 3, 3, [](Char&, Char& t) { t.status = Char::STATUS_DYING; }, false},
        {"an untouchable target", 3, 3, [](Char&, Char& t) { t.isUntouchable = true; }, false},
        {"no current skill", 3, 3, [](Char& me, Char&) { me.mySkill = nullptr; }, false},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    // Types 3 against 3 could attack each other with an ordinary skill, so the skill type alone
    // gives the refusal. The dead duel partner shows that a revive skill does not count as an
    // attack either.
    for (int type : {SkillTemplate::TYPE_BUFF, SkillTemplate::TYPE_NOT_ON_CHAR, SkillTemplate::TYPE_REVIVE}) {
        // The type is captured by value, since the lambda runs in the later loop, when this loop
        // variable is gone.
        cases.push_back({"a skill of type 2, 3 or 4", 3, 3, [type](Char& me, Char&) { me.mySkill->template_->type = type; }, false});
        cases.push_back({"a skill of type 2, 3 or 4 on a dead duel partner", 0, 0, [type](Char& me, Char& t) {
                             me.mySkill->template_->type = type;
                             me.testCharId = t.charId;
                             t.status = Char::STATUS_DEAD;
                         }, false});
    }
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " " + std::to_string(k.ownType) + " vs " + std::to_string(k.targetType));
        auto c = attacker();
        c->typePk = static_cast<sbyte>(k.ownType);
        auto t = rival(300, 130, 48, k.targetType);
        // Cases without a set-up hold an empty function, which must not be called.
        if (k.setUp) k.setUp(*c, *t);
        EXPECT_EQ(c->canAttack(t), k.expected);
        EXPECT_EQ(t->canAttack(t), k.expected);  // judged for the own character on any object
        GameScr::charsInMap.clear();
        GameScr::partyMembers.clear();
        TileMap::mapID = 0;
        Char::clearMyChar();
    }
    EXPECT_FALSE(Char::myChar()->canAttack(nullptr));
}

TEST_F(CharAttackTest, TheSwitchBackRunsAtMostOnceIn500Ms) {
    auto c = attacker();
    auto attack = c->mySkill;
    c->lastAttackSkill = attack;
    c->mySkill = skill(9, SkillTemplate::TYPE_BUFF);
    c->restoreAttackSkill();
    EXPECT_EQ(c->mySkill, attack);
    EXPECT_EQ(capture->commands(), std::vector<int>{Cmd::SKILL_SELECT});
    capture->sent.clear();
    auto buff = skill(10, SkillTemplate::TYPE_BUFF);
    c->mySkill = buff;
    // 300 ms after the first switch the call does nothing; the 201 ms added later make 501, just
    // past the limit.
    clock.advance(300);
    c->restoreAttackSkill();
    EXPECT_EQ(c->mySkill, buff);
    EXPECT_TRUE(capture->sent.empty());
    clock.advance(201);
    c->restoreAttackSkill();
    EXPECT_EQ(c->mySkill, attack);
}

TEST_F(CharAttackTest, AOneUseSkillSwitchesBackAndAutoFireKeepsTheRememberedSkill) {
    auto c = attacker();
    auto first = c->mySkill;
    c->lastAttackSkill = first;
    // An attack skill too, so calling restoreAttackSkill has no buff to leave; normally it would
    // be remembered as the new skill to return to.
    auto second = skill(2, SkillTemplate::TYPE_ATTACK);
    c->mySkill = second;
    GameScr::autoFireState = 1;
    c->restoreAttackSkill();
    EXPECT_EQ(c->lastAttackSkill, first);  // auto-fire: not remembered
    EXPECT_EQ(c->mySkill, second);
    clock.advance(501);
    GameScr::autoFireState = 0;
    // This flag makes even an attack skill switch back. It returns to first, since auto-fire kept
    // second from being remembered.
    c->isSkillSwitchBack = true;
    c->restoreAttackSkill();
    EXPECT_EQ(c->mySkill, first);
    EXPECT_EQ(capture->commands(), std::vector<int>{Cmd::SKILL_SELECT});
}

TEST_F(CharAttackTest, ThePositionReportGoesOutAtMostEvery250Ms) {
    auto c = attacker();
    int reports = 0;
    const auto tick = [&](int dx) {
        c->x += dx;
        capture->sent.clear();
        c->sendPosition();
        clock.advance(20);
        reports += static_cast<int>(capture->sent.size());
        return !capture->sent.empty();
    };
    // Walking a pixel per 20 ms tick: a report once more than 249 ms have passed, 260 ms apart.
    std::vector<int> reportTicks;
    // The report is tried before the clock moves, so tick 14 runs at 260 ms while tick 13, at 240,
    // is still too early. The next ones follow 13 ticks apart, at 27 and 40.
    for (int i = 1; i <= 40; ++i)
        if (tick(1)) reportTicks.push_back(i);
    EXPECT_EQ(reportTicks, (std::vector<int>{14, 27, 40}));
    EXPECT_EQ(capture->commands(), std::vector<int>{Cmd::PLAYER_MOVE});
    // Standing still: nothing, unless a report was asked for.
    reports = 0;
    // The interval has long passed after this, so the missing reports are due to standing still.
    clock.advance(1000);
    for (int i = 0; i < 20; ++i) tick(0);
    EXPECT_EQ(reports, 0);
    // Asked for, a report goes out at once (20 ms after the one before).
    EXPECT_TRUE(tick(1));
    EXPECT_FALSE(tick(1));
    Char::sendPosNeeded = true;
    EXPECT_TRUE(tick(1));
    // The report uses up the request, so the flag has to be raised again for another one.
    EXPECT_FALSE(Char::sendPosNeeded);
    // The speed override reports on every call.
    Code::fakeSpeedOn = true;
    reports = 0;
    for (int i = 0; i < 10; ++i) tick(1);
    EXPECT_EQ(reports, 10);
    // Another character or a dead own one reports nothing.
    Code::fakeSpeedOn = false;
    // With the character moved and a report asked for, only its death can hold the report back.
    c->hp = 0;
    Char::sendPosNeeded = true;
    EXPECT_FALSE(tick(1));
    auto o = other(10, 48);
    o->sendPosition();
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(CharAttackTest, SkillLookups) {
    auto c = attacker();
    EXPECT_EQ(c->getSkillRangeX(), 60);
    EXPECT_EQ(c->getSkillRangeY(), 40);
    auto a = skill(1, SkillTemplate::TYPE_ATTACK);
    auto b = skill(2, SkillTemplate::TYPE_ATTACK);
    auto sameTemplate = skill(2, SkillTemplate::TYPE_ATTACK);
    // Two skills now share one template, and the lookup has to return b, the earlier one in the
    // list.
    sameTemplate->template_ = b->template_;
    c->vSkill.add(a);
    c->vSkill.add(b);
    c->vSkill.add(sameTemplate);
    EXPECT_EQ(c->getSkillByTemplate(b->template_), b);
    EXPECT_EQ(c->getSkillByTemplate(std::make_shared<SkillTemplate>()), nullptr);
    // Without a current skill the ranges are 0, so callers need no null test of their own.
    c->mySkill = nullptr;
    EXPECT_EQ(c->getSkillRangeX(), 0);
    EXPECT_EQ(c->getSkillRangeY(), 0);
}

}  // namespace
