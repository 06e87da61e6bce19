// The fire key's focus action, the interaction menu of a character and the quest NPC lookup.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/MovePoint.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "actors/SkillTemplate.h"
#include "support/GameScrFixture.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/Menu.h"
#include "world/ItemMap.h"
#include "world/Task.h"

namespace {

// Checks what the focus action does for the own character, mainly through GameScr::doFocusAction.
// The call returns true when an attack may go ahead; otherwise it returns false, having set a walk
// target, sent a request, opened the interaction menu, queued a notice or done nothing. Tests
// place a target at an offset from the own character, run the action and read the outcome back
// through walk(), requests() and menuIds(). Much of the state involved is static, so it is reset
// between table cases and after each test. The quest NPC lookup and the direct attack requests are
// tested separately.
constexpr int kMeX = 200, kMeY = 96;

class GameScrFocusTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        me->x = kMeX;
        me->y = kMeY;
        me->status = Char::STATUS_STAND;
        me->arrItemBody = ItemArray(16);
        me->arrItemBody[1] = std::make_shared<Item>();  // the weapon
        me->mySkill = skill(1, SkillTemplate::TYPE_ATTACK);
        setClass(1);
    }

    // These are statics that outlive the fixture object, so a waiting notice box, an open menu or
    // a changed map type would otherwise carry over into the next test.
    void TearDown() override {
        InfoDlg::hide();
        InfoDlg::isWait = false;
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
        Char::isWaitMapChange = false;
        GameScr::autoFireState = 0;
        GameScr::taskNpcTable.clear();
        TileMap::mapType = TileMap::MAP_TYPE0;
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        Mob::arrMobTemplate.clear();
        GameScrFixture::TearDown();
    }

    // A skill of reach 60 x 40.
    static std::shared_ptr<Skill> skill(int templateId, int type) {
        // The reach set here is the yardstick for the monster and duel offsets in the cases: 60 px
        // across is in reach, 61 is not.
        auto s = std::make_shared<Skill>();
        s->template_ = std::make_shared<SkillTemplate>();
        s->template_->id = static_cast<sbyte>(templateId);
        s->template_->type = type;
        s->dx = 60;
        s->dy = 40;
        return s;
    }

    // The class id decides how an attack is judged: the even classes tested need only reach, while
    // the odd ones must also not stand too far above the target.
    void setClass(int id) const {
        me->nClass = std::make_shared<NClass>();
        me->nClass->classId = id;
    }

    static std::shared_ptr<Mob> mobAt(int dx, int dy, int templateId = 0, int dir = 1) {
        // Templates are found by their index in this list, so every gap up to the wanted id is
        // filled. Asking for 97 on an empty list creates 98 entries, and later calls reuse them.
        while (static_cast<int>(Mob::arrMobTemplate.size()) <= templateId) {
            auto t = std::make_shared<MobTemplate>();
            t->mobTemplateId = static_cast<short>(Mob::arrMobTemplate.size());
            t->imgs.emplace();
            Mob::arrMobTemplate.push_back(t);
        }
        // The leading 3 is the monster's id and comes back as the payload byte 03 when an attack
        // on it is sent.
        auto m = std::make_shared<Mob>(3, false, false, false, false, false, templateId, 0, 100, 1, 100,
                                       static_cast<short>(kMeX + dx), static_cast<short>(kMeY + dy),
                                       Mob::STATUS_STAND, 0, false, false);
        m->dir = dir;
        return m;
    }

    static std::shared_ptr<Npc> npcAt(int dx, int dy, int templateId) {
        auto n = std::make_shared<Npc>();
        n->template_ = std::make_shared<NpcTemplate>();
        n->template_->npcTemplateId = templateId;
        n->x = kMeX + dx;
        n->y = kMeY + dy;
        return n;
    }

    // A character near the own one, held by the test as the map would hold it.
    std::shared_ptr<Char> charAt(int dx, int dy, int id = 5) {
        auto c = std::make_shared<Char>();
        c->charId = id;
        c->name = "Lan";
        c->x = kMeX + dx;
        c->y = kMeY + dy;
        c->status = Char::STATUS_STAND;
        // The focus is a weak reference, so without this second owner the character would be
        // destroyed as soon as the caller's temporary pointer went away, and the focus would lock
        // to null.
        held.push_back(c);
        return c;
    }
    std::vector<std::shared_ptr<Char>> held;

    // Drops every kind of focus, so the next action sees just the target its case sets up. The
    // non-zero speed gives a later stop something to change.
    void clearFocus() const {
        me->mobFocus = nullptr;
        me->npcFocus = nullptr;
        me->charFocus.reset();
        me->itemFocus = nullptr;
        me->currentMovePoint = nullptr;
        me->dir = 1;
        me->vx = 3;
    }

    // Where the own character was sent to walk, or "none".
    std::string walk() const {
        const auto& p = me->currentMovePoint;
        return p ? std::to_string(p->x) + "," + std::to_string(p->y) : "none";
    }

    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        // One entry per message in sending order, with the payload as spaced hex bytes. A message
        // without payload ends at the colon, as in "36:".
        for (const auto& m : capture->sent) out.push_back(std::to_string(m->command) + ":" + hex(m->getData()));
        return out;
    }

    // The interaction menu's action ids, or none while it is closed.
    static std::vector<int> menuIds() {
        std::vector<int> out;
        // The command list may still hold entries from an earlier opening, so the showing flag is
        // tested before the list is read.
        if (!GameCanvas::menu || !GameCanvas::menu->isShowing) return out;
        for (const auto& c : GameCanvas::menu->commands) out.push_back(c->actionId);
        return out;
    }
};

struct FocusCase {
    const char* name;
    std::function<void(GameScrFocusTest&)> arrange;
    // True stands for an attack that may proceed. The action itself sends nothing in those cases,
    // so they expect an empty request list.
    bool result;
    std::string walk;                   // where the own character walks, or "none"
    std::vector<std::string> requests;  // command:payload
};

TEST_F(GameScrFocusTest, TheFocusActionByFocusClassSkillAndDistance) {
    auto& self = *this;
    // Sets class and skill as well as the focus, so a case that wants a different skill, or none,
    // has to change it after this call.
    const auto mob = [&](int dx, int dy, int cls, int skillId = 1, int dir = 1) {
        setClass(cls);
        me->mySkill = skill(skillId, SkillTemplate::TYPE_ATTACK);
        me->mobFocus = mobAt(dx, dy, 0, dir);
    };
    // Monster reach includes its limits (60 across, 40 up or down), whereas an NPC must be nearer
    // than both: 59 and 39 talk, 60 or 40 walks. Walk targets keep the own y of 96. An even class
    // heads for the monster's x, 200 + 61 = 261; an odd class aims 12 px to the side the monster
    // faces, so 230 + 12 = 242, or 120 - 12 = 108 when it faces left. Odd classes may stand 10 px
    // above the target but not 11, unless the skill is 24, 40 or 42.
    const std::vector<FocusCase> cases = {
        {"even class in reach", [&](auto&) { mob(60, 40, 2); }, true, "none", {}},
        {"even class a pixel beyond", [&](auto&) { mob(61, 0, 2); }, false, "261,96", {}},
        {"melee class level with it", [&](auto&) { mob(30, 0, 1); }, true, "none", {}},
        {"melee class 10 px above it", [&](auto&) { mob(30, 10, 3); }, true, "none", {}},
        {"melee class 11 px above it", [&](auto&) { mob(30, 11, 5); }, false, "242,96", {}},
        {"skill 24 from above", [&](auto&) { mob(30, 11, 1, 24); }, true, "none", {}},
        {"skill 40 from above", [&](auto&) { mob(30, 11, 1, 40); }, true, "none", {}},
        {"skill 42 from above", [&](auto&) { mob(30, 11, 1, 42); }, true, "none", {}},
        {"melee class out of reach, monster facing left", [&](auto&) { mob(-80, 0, 1, 1, -1); }, false, "108,96", {}},
        {"no current skill", [&](auto&) { mob(10, 0, 2); me->mySkill = nullptr; }, false, "none", {}},
        {"a dying monster", [&](auto&) { mob(10, 0, 2); me->mobFocus->status = Mob::STATUS_DYING; }, false, "none", {}},
        {"a revive skill", [&](auto&) { mob(10, 0, 2); me->mySkill->template_->type = SkillTemplate::TYPE_REVIVE; },
         false, "none", {}},
        {"a buff skill goes ahead", [&](auto&) { mob(500, 0, 2); me->mySkill->template_->type = SkillTemplate::TYPE_BUFF; },
         true, "none", {}},
        {"an own-side monster", [&](auto&) { mob(10, 0, 2); me->mobFocus = mobAt(10, 0, 97); me->typePk = 4; },
         false, "none", {}},
        {"an attack still pending", [&](auto&) { mob(10, 0, 2); me->isAttacking = true; }, false, "none", {}},
        {"held", [&](auto&) { mob(10, 0, 2); me->isHeld = true; }, false, "none", {}},
        {"waiting for a map", [&](auto&) { mob(10, 0, 2); Char::isWaitMapChange = true; }, false, "none", {}},
        {"the notice box waits", [&](auto&) { mob(10, 0, 2); InfoDlg::isWait = true; }, false, "none", {}},
        {"actions locked", [&](auto&) { mob(10, 0, 2); me->actionLocked = true; }, false, "none", {}},
        {"a skill still showing", [&](auto&) { mob(10, 0, 2); me->skillPaint = std::make_shared<SkillPaint>(); },
         false, "none", {}},
        {"NPC 13 at 59 px", [&](auto&) { me->npcFocus = npcAt(59, 39, 13); }, false, "none", {"36:"}},
        {"NPC 36 at 59 px", [&](auto&) { me->npcFocus = npcAt(-59, 0, 36); }, false, "none", {"40:00 24"}},
        {"NPC at 60 px", [&](auto&) { me->npcFocus = npcAt(60, 0, 13); }, false, "260,96", {}},
        {"NPC 40 px above", [&](auto&) { me->npcFocus = npcAt(10, -40, 13); }, false, "210,96", {}},
        {"item 35 px away", [&](auto&) { me->itemFocus = std::make_shared<ItemMap>(9, 0, kMeX + 35, kMeY + 34); },
         false, "none", {"-14:00 09"}},
        {"item 35 px below", [&](auto&) { me->itemFocus = std::make_shared<ItemMap>(9, 0, kMeX, kMeY + 35); }, false,
         "200,96", {}},
        {"item 40 px away", [&](auto&) { me->itemFocus = std::make_shared<ItemMap>(9, 0, kMeX + 40, kMeY); }, false,
         "240,96", {}},
        {"item 40 px away with auto-fire",
         [&](auto&) {
             // The same 40 px that made the previous case walk; with auto-fire on, the item is
             // requested from where the character stands.
             me->itemFocus = std::make_shared<ItemMap>(9, 0, kMeX + 40, kMeY);
             GameScr::autoFireState = 1;
         },
         false, "none", {"-14:00 09"}},
        {"item while running",
         [&](auto&) {
             // The item is well within range, so the running status alone is what holds back the
             // pickup request.
             me->itemFocus = std::make_shared<ItemMap>(9, 0, kMeX + 10, kMeY);
             me->status = Char::STATUS_RUN;
         },
         false, "none", {}},
        {"duel partner, even class in reach",
         [&](auto&) {
             // A character counts as a duel partner when its id equals testCharId, and charAt
             // gives id 5 by default. The result is then an attack instead of the menu.
             setClass(4);
             me->charFocus = charAt(50, 0);
             me->testCharId = 5;
         },
         true, "none", {}},
        {"duel partner, melee class below it",
         [&](auto&) {
             // The partner's y is one less than the own one, so the own character stands lower on
             // the screen and the melee attack is allowed.
             me->charFocus = charAt(-50, -1);
             me->charFocus.lock()->dir = -1;
             me->testCharId = 5;
         },
         true, "none", {}},
        {"duel partner, melee class above it",
         [&](auto&) {
             // Being a single pixel above a duel partner is already too much, unlike the 10 px
             // granted against monsters. The walk target is again 12 px to the side the partner
             // faces: 150 - 12 = 138.
             me->charFocus = charAt(-50, 1);
             me->charFocus.lock()->dir = -1;
             me->testCharId = 5;
         },
         false, "138,96", {}},
        {"duel partner without a weapon",
         [&](auto&) {
             // Slot 1 holds the weapon. Clearing it refuses the attack even at 10 px, and no walk
             // is started.
             me->charFocus = charAt(10, 0);
             me->testCharId = 5;
             me->arrItemBody[1] = nullptr;
         },
         false, "none", {}},
        {"untouchable character", [&](auto&) { me->charFocus = charAt(10, 0); me->charFocus.lock()->isUntouchable = true; },
         false, "none", {}},
        {"character of a negative id", [&](auto&) { me->charFocus = charAt(10, 0, -3); }, false, "210,96", {}},
        {"character out of reach", [&](auto&) { me->charFocus = charAt(60, 0); }, false, "260,96", {}},
        {"nothing in focus", [](auto&) {}, false, "none", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearFocus();
        setClass(1);
        me->mySkill = skill(1, SkillTemplate::TYPE_ATTACK);
        me->arrItemBody[1] = std::make_shared<Item>();
        me->typePk = 0;
        // No character built here has this id, so by default nobody is a duel partner.
        me->testCharId = -9999;
        me->isAttacking = me->isHeld = me->actionLocked = false;
        me->skillPaint = nullptr;
        me->status = Char::STATUS_STAND;
        // An NPC talk leaves the wait flag set, and a set flag blocks the action, so without this
        // reset the cases after a talk would do nothing.
        Char::isWaitMapChange = InfoDlg::isWait = false;
        GameScr::autoFireState = 0;
        capture->sent.clear();
        // Runs after all the resets, so whatever the case sets overrides the defaults above.
        c.arrange(self);
        EXPECT_EQ(screen->doFocusAction(), c.result);
        EXPECT_EQ(walk(), c.walk);
        EXPECT_EQ(requests(), c.requests);
    }
}

TEST_F(GameScrFocusTest, TheOwnCharacterFacesItsFocusAndTheNpcFacesBack) {
    me->mobFocus = mobAt(-30, 0);
    // Starts the character moving, so that a speed of 0 afterwards can only come from the action.
    me->vx = 4;
    EXPECT_TRUE(screen->doFocusAction());
    EXPECT_EQ(me->dir, -1);
    EXPECT_EQ(me->vx, 0) << "an attack stops the own character";

    me->mobFocus = nullptr;
    me->npcFocus = npcAt(-30, 0, 36);
    screen->doFocusAction();
    EXPECT_EQ(me->dir, -1);
    EXPECT_EQ(me->npcFocus->dir, 1);
    EXPECT_TRUE(InfoDlg::isWait) << "the talk waits for the server";

    // The first talk left the box waiting, which would make the next action do nothing.
    InfoDlg::isWait = false;
    me->npcFocus = npcAt(30, 0, 36);
    screen->doFocusAction();
    EXPECT_EQ(me->dir, 1);
    EXPECT_EQ(me->npcFocus->dir, -1);
}

TEST_F(GameScrFocusTest, AMonsterFocusWithoutAWeaponTellsWhy) {
    me->mobFocus = mobAt(10, 0);
    // Here the array exists but its weapon slot is null; further down the array itself is empty,
    // and both must be handled without reading a weapon.
    me->arrItemBody[1] = nullptr;
    EXPECT_FALSE(screen->doFocusAction());
    ASSERT_EQ(InfoMe::queue.size(), 1);
    EXPECT_EQ(InfoMe::queue.get(0)->text, "Inappropriated Weapons.");
    me->arrItemBody = {};  // body items not sent yet
    EXPECT_FALSE(screen->doFocusAction());
}

TEST_F(GameScrFocusTest, TheInteractionMenuOffersWhatTheTwoCharactersAllow) {
    using G = GameScr;
    struct Case {
        const char* name;
        std::function<void(Char& target)> arrange;
        std::vector<int> ids;
    };
    // The id lists are compared in order, so they fix the position of each entry too. Clan invite
    // needs an officer's role, which 3 is and 1 is not; a target that is dead or dying loses
    // trade, duel and berserk.
    const std::vector<Case> cases = {
        {"a living stranger", [](Char&) {},
         {G::kCharInfoAction, G::kPartyInviteAction, G::kPrivateChatAction, G::kTradeRequestAction, G::kDuelAction,
          G::kBerserkAction, G::kAddFriendAction}},
        {"own clan officer, target without clan", [&](Char&) { me->clanRole = 3; },
         {G::kCharInfoAction, G::kPartyInviteAction, G::kClanInviteAction, G::kPrivateChatAction,
          G::kTradeRequestAction, G::kDuelAction, G::kBerserkAction, G::kAddFriendAction}},
        {"own clan member of role 1", [&](Char&) { me->clanRole = 1; },
         {G::kCharInfoAction, G::kPartyInviteAction, G::kPrivateChatAction, G::kTradeRequestAction, G::kDuelAction,
          G::kBerserkAction, G::kAddFriendAction}},
        {"target clan officer, own without clan",
         [](Char& t) {
             // Mirrors the officer case: now the target has the clan and the own character has
             // none, so the entry becomes a request to join.
             t.clanRole = 4;
             t.clanName = "Lotus";
         },
         {G::kCharInfoAction, G::kPartyInviteAction, G::kClanJoinRequestAction, G::kPrivateChatAction,
          G::kTradeRequestAction, G::kDuelAction, G::kBerserkAction, G::kAddFriendAction}},
        {"own class 6", [&](Char&) { setClass(6); },
         {G::kCharInfoAction, G::kPartyInviteAction, G::kPrivateChatAction, G::kAutoReviveToggleAction,
          G::kTradeRequestAction, G::kDuelAction, G::kBerserkAction, G::kAddFriendAction}},
        {"a dead target", [](Char& t) { t.status = Char::STATUS_DEAD; },
         {G::kCharInfoAction, G::kPartyInviteAction, G::kPrivateChatAction, G::kAddFriendAction}},
        {"a dying target with a revive skill",
         [&](Char& t) {
             // Reviving takes both halves, a target that is down and a revive skill as the current
             // one. The entry takes the place where trade would begin.
             t.status = Char::STATUS_DYING;
             me->mySkill = skill(7, SkillTemplate::TYPE_REVIVE);
         },
         {G::kCharInfoAction, G::kPartyInviteAction, G::kPrivateChatAction, G::kReviveCharAction,
          G::kAddFriendAction}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A menu left open by the previous case would make menuIds() report entries this case did
        // not produce.
        GameCanvas::menu->isShowing = false;
        me->clanRole = -1;
        me->clanName = "";
        setClass(1);
        me->mySkill = skill(1, SkillTemplate::TYPE_ATTACK);
        clearFocus();
        // One pixel inside both limits, so the menu opens at once and no walk is set.
        me->charFocus = charAt(59, 39);
        me->charFocus.lock()->clanRole = -1;
        c.arrange(*me->charFocus.lock());
        // Opening the menu still counts as false, because no attack follows from it.
        EXPECT_FALSE(screen->doFocusAction());
        EXPECT_EQ(menuIds(), c.ids);
        EXPECT_EQ(walk(), "none");
    }
}

TEST_F(GameScrFocusTest, TheMenuCaptionsNameTheTargetAndTheReviveSwitch) {
    setClass(6);
    const auto target = charAt(10, 0);
    screen->openCharMenu(target);
    std::vector<std::string> captions;
    for (const auto& c : GameCanvas::menu->commands) captions.push_back(c->caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"Check info", "Invite to Party", "Private chat", "Auto recover: On",
                                                  "Trade", "Fight", "Berserker", "Add friend"}));
    // Entry 2 is the private chat, and it carries the target's name as its parameter.
    EXPECT_EQ(GameCanvas::menu->commands.get(2)->p.text(), "Lan");

    GameCanvas::menu->isShowing = false;
    // With the flag set, the same entry offers Off where it offered On before. Class 6 is needed
    // for the entry to appear at all.
    Char::isAReviveParty = true;
    screen->openCharMenu(target);
    EXPECT_EQ(GameCanvas::menu->commands.get(3)->caption, "Auto recover: Off");
}

TEST_F(GameScrFocusTest, AScoreMapAndTheKeyHandlingKeepTheMenuShut) {
    me->charFocus = charAt(10, 0);
    TileMap::mapType = TileMap::MAP_TYPE1;
    EXPECT_FALSE(screen->doFocusAction());
    EXPECT_TRUE(menuIds().empty()) << "a living character on a score map";
    // Only the status changes while the map type stays the same, so it is the living target that
    // the score map keeps from getting a menu.
    me->charFocus.lock()->status = Char::STATUS_DEAD;
    screen->doFocusAction();
    EXPECT_FALSE(menuIds().empty()) << "a dead one still gets the menu";

    GameCanvas::menu->isShowing = false;
    TileMap::mapType = TileMap::MAP_TYPE0;
    // The target and map would now give a menu, so this flag is what keeps it shut. The action
    // clears it as it is used, and the next press opens the menu again.
    screen->suppressCharMenu = true;
    EXPECT_FALSE(screen->doFocusAction());
    EXPECT_TRUE(menuIds().empty());
    EXPECT_FALSE(screen->suppressCharMenu) << "once only";
    screen->doFocusAction();
    EXPECT_FALSE(menuIds().empty());
}

TEST_F(GameScrFocusTest, TheFocusAttacksSendOneTarget) {
    me->mobFocus = mobAt(10, 0);
    // An id with two different non-zero bytes shows the width and byte order of the payload: four
    // bytes, highest first, giving 00 00 01 02. The monster's id takes a single byte.
    me->charFocus = charAt(10, 0, 0x0102);
    GameScr::attackFocusMob();
    GameScr::attackFocusChar();
    EXPECT_EQ(requests(), (std::vector<std::string>{"60:03", "61:00 00 01 02"}));
    capture->sent.clear();
    // With both targets gone, the helpers must return without sending a message.
    me->mobFocus = nullptr;
    me->charFocus.reset();
    GameScr::attackFocusMob();
    GameScr::attackFocusChar();
    EXPECT_TRUE(requests().empty());
}

TEST_F(GameScrFocusTest, TheQuestNpcByQuestStepAndClass) {
    // Ten rows cover quests 0 to 9. A -1 entry names no NPC directly and hands the choice to the
    // own character's class.
    GameScr::taskNpcTable = std::vector<std::vector<sbyte>>(10, {-1, -1});
    // The first entry applies before a main task exists, and step n uses entry n + 1: no task
    // gives 4, step 1 gives 6, and step 2 would need a fourth entry, so the result is -1.
    GameScr::taskNpcTable[0] = {4, 5, 6};
    const auto task = [](int step) {
        // The quest number is taken from the character's taskId, so the task built here matters
        // only for its step.
        return std::make_shared<Task>(static_cast<short>(0), static_cast<sbyte>(step), "", "",
                                      std::vector<std::string>{}, std::vector<short>{}, static_cast<short>(0));
    };
    struct Case {
        const char* name;
        int quest;
        std::shared_ptr<Task> task;
        int cls;
        int want;
    };
    // On a -1 entry, classes 0 to 2 lead to NPC 9, classes 3 and 4 to 10, and classes 5 and 6 to
    // 11, while class 7 has none. Quest 9 with class 0 is an exception that returns -2, and a
    // quest beyond the table returns -3.
    const std::vector<Case> cases = {
        {"before the main task", 0, nullptr, 1, 4},
        {"at step 1", 0, task(1), 1, 6},
        {"past the row", 0, task(2), 1, -1},
        {"beyond the table", 10, nullptr, 1, -3},
        {"a negative quest", -1, nullptr, 1, -1},
        {"by class 0", 1, nullptr, 0, 9},
        {"by class 2", 1, task(0), 2, 9},
        {"by class 3", 1, nullptr, 3, 10},
        {"by class 4", 1, nullptr, 4, 10},
        {"by class 5", 1, nullptr, 5, 11},
        {"by class 6", 1, nullptr, 6, 11},
        {"by class 7", 1, nullptr, 7, -1},
        {"class 0 on quest 9", 9, nullptr, 0, -2},
        {"class 1 on quest 9", 9, nullptr, 1, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        me->taskId = c.quest;
        me->taskMaint = c.task;
        setClass(c.cls);
        EXPECT_EQ(GameScr::getTaskNpcId(), c.want);
        // NPCs get the id through this hook, so it must be set before it is called and must agree
        // with the direct lookup.
        ASSERT_TRUE(Npc::taskNpcIdSource) << "the game screen tells the NPCs";
        EXPECT_EQ(Npc::taskNpcIdSource(), c.want);
    }
}

}  // namespace

TEST_F(GameScrFocusTest, TalkingToTheZoneNpcDropsTheTeleportItemThatWaitedForAZone) {
    // Any value but -1 means an item is waiting for a zone; talking to NPC 13 sends the usual
    // request and also clears that wait.
    GameScr::zoneItemIndex = 5;
    me->npcFocus = npcAt(10, 0, 13);
    screen->doFocusAction();
    EXPECT_EQ(requests(), std::vector<std::string>{"36:"});
    EXPECT_EQ(GameScr::zoneItemIndex, -1);
}
