// What the fire key does with the own character's focus: talk to an NPC, pick up an item, the
// interaction menu of a character, the walk toward a focus out of reach, or the go-ahead for an
// attack; the one-target attacks of the automation step and the NPC of the current quest step.
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MovePoint.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/ItemMap.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace {

constexpr int kTalkReachX = 59, kTalkReachY = 39;  // an NPC or a character this close is talked to
constexpr int kPickReach = 35;                     // x up to, y below this: picked up
constexpr int kAutoFirePickReach = 48;             // both axes up to this while auto-fire runs
// The check behind this is me.y >= mob->y - 10 with y growing downward: for a monster at y 200 the
// character may attack from y 190, while at 189 it walks instead.
constexpr int kMeleeAboveLimit = 10;               // a melee class attacks a monster at most this far above it
constexpr int kStepBehind = 12;                    // the walk ends this far behind a moving target
constexpr int kZoneListNpc = 13;                   // its talk asks for the zone list
constexpr int kWeaponSlot = 1;
constexpr int kMenuPosition = 3;

// The skills whose reach alone decides, whatever the height.
bool isReachOnlySkill(const Skill& s) {
    // A skill without a template gets -1, which matches none of the ids, so the height rule stays
    // in force for it.
    const int id = s.template_ ? s.template_->id : -1;
    return id == 24 || id == 40 || id == 42;
}

bool isDead(const Char& c) { return c.status == Char::STATUS_DEAD || c.status == Char::STATUS_DYING; }

// The size test comes first because the body list may be shorter than two entries; an empty slot 1
// also counts as no weapon.
bool hasWeapon(const Char& me) { return me.arrItemBody.size() > kWeaponSlot && me.arrItemBody[kWeaponSlot]; }

int skillType(const Char& me) { return me.mySkill && me.mySkill->template_ ? me.mySkill->template_->type : -1; }

// A monster of the own side on the side maps is never attacked.
bool isOwnSideMob(const Char& me, const Mob& m) {
    // Each side has its own set of template ids, and a typePk outside 4 to 6 protects no monster.
    const int t = m.templateId;
    switch (me.typePk) {
        case 4:
            return t == 97 || t == 98 || t == 200;
        case 5:
            return t == 96 || t == 99 || t == 199;
        case 6:
            return t == 198;
        default:
            return false;
    }
}

// Sets a move point at the character's own height, so only x changes. The constant false lets
// doFocusAction return the call directly as "no attack this time".
bool walkTo(Char& me, int x) {
    me.currentMovePoint = std::make_shared<MovePoint>(x, me.y);
    GameCanvas::clearKeyPressed();
    GameCanvas::clearKeyHeld();
    return false;
}

// The counterpart of walkTo: it stops the sideways movement and returns true, which doFocusAction
// passes on as the go-ahead.
bool attack(Char& me) {
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
    me.vx = 0;
    return true;
}

// With equal x the character faces left (-1).
void face(Char& me, int targetX) { me.dir = me.x < targetX ? 1 : -1; }

// Attack, or the walk to the target: even classes by reach alone; the others by reach with the
// reach-only skills, else by reach while not standing higher than minY, else to behindX.
bool attackOrApproach(Char& me, const Skill& s, int tx, int ty, int minY, int behindX) {
    // Reach is a box with its edges included: with dx 40 and dy 30, a target 40 away sideways and
    // 30 in height is still in reach.
    const bool inReach = std::abs(me.x - tx) <= s.dx && std::abs(me.y - ty) <= s.dy;
    if (me.isEvenClass()) return inReach ? attack(me) : walkTo(me, tx);
    // The height rule applies on top of reach, so a target inside the box can still lead to a walk
    // when the character stands above minY.
    if (inReach && (isReachOnlySkill(s) || me.y >= minY)) return attack(me);
    return walkTo(me, behindX);
}

// An index past the end yields a static empty string, since the returned reference must outlive
// the call.
const std::string& actionName(size_t i) {
    static const std::string none;
    const auto& names = mResources::playerActionNames;
    return i < names.size() ? names[i] : none;
}

}  // namespace

// Returns true when the caller may attack. Focuses are tried in the order monster, NPC, character,
// item, and the first one set decides alone. Talking, picking up, opening a menu and walking all
// happen in here and return false.
bool GameScr::doFocusAction() {
    const auto me = Char::myChar();
    if (InfoDlg::isWait || me->isHeld || Char::isWaitMapChange || me->isAttacking || me->actionLocked) return false;
    if (me->mobFocus && isOwnSideMob(*me, *me->mobFocus)) return false;
    // A buff skips the target branches altogether, so it works with no focus or one out of reach.
    // An NPC focus takes precedence, so that fire still starts the talk.
    if (skillType(*me) == SkillTemplate::TYPE_BUFF && !me->npcFocus) return checkSkillUse();
    // charFocus is a weak reference, so it must be locked before use. An untouchable character in
    // it stops the action even when a monster is focused too.
    if (const auto c = me->charFocus.lock(); me->skillPaint || (c && c->isUntouchable)) return false;

    if (const auto mob = me->mobFocus) {
        if (!me->mySkill) return false;
        if (!hasWeapon(*me)) {
            InfoMe::addInfo(mResources::wrongWeapon);
            return false;
        }
        if (mob->status == Mob::STATUS_DYING || mob->status == Mob::STATUS_GONE) return false;
        if (skillType(*me) == SkillTemplate::TYPE_REVIVE || !checkSkillUse()) return false;
        face(*me, mob->x);
        me->vx = 0;
        // The walk goal lies 12 to the side mob->dir points to: for a monster at x 300 it is 312
        // with dir 1 and 288 with dir -1. Even classes ignore it and walk to 300.
        return attackOrApproach(*me, *me->mySkill, mob->x, mob->y, mob->y - kMeleeAboveLimit,
                                mob->x + kStepBehind * mob->dir);
    }

    if (const auto npc = me->npcFocus) {
        face(*me, npc->x);
        npc->dir = me->x < npc->x ? -1 : 1;
        // Both limits are inclusive: 59 sideways still talks, 60 walks. A gap in height alone also
        // leads here, and the walk then only aligns x.
        if (std::abs(me->x - npc->x) > kTalkReachX || std::abs(me->y - npc->y) > kTalkReachY)
            return walkTo(*me, npc->x);
        GameCanvas::clearKeyHeld();
        GameCanvas::clearKeyPressed();
        if (!npc->template_) return false;
        if (npc->template_->npcTemplateId == kZoneListNpc) {
            InfoDlg::showWait();
            zoneItemIndex = -1;
            Service::getInstance().requestZoneList();
        } else {
            Service::getInstance().requestNpcMenu(npc->template_->npcTemplateId);
            InfoDlg::showWait();
        }
        return false;
    }

    if (const auto c = me->charFocus.lock()) {
        face(*me, c->x);
        const int dx = std::abs(me->x - c->x), dy = std::abs(me->y - c->y);
        // canAttack separates the fight from the social part below. Here minY is the target's own
        // y, without the margin of 10 a monster gets.
        if (me->canAttack(c)) {
            if (!me->mySkill || !hasWeapon(*me) || !checkSkillUse()) return false;
            me->vx = 0;
            return attackOrApproach(*me, *me->mySkill, c->x, c->y, c->y, c->x + kStepBehind * c->dir);
        }
        // A character with a negative id never gets the menu; the key just walks up to it.
        if (dx <= kTalkReachX && dy <= kTalkReachY && c->charId >= 0) {
            GameCanvas::clearKeyHeld();
            // On such a map the menu is reserved for the dead, whose menu can hold the revive
            // entry.
            if (!isDead(*c) && TileMap::mapType == TileMap::MAP_TYPE1) return false;  // a score map
            // suppressCharMenu works once: it swallows a single opening and is cleared, so the
            // next press shows the menu again.
            if (!suppressCharMenu) openCharMenu(c);
            suppressCharMenu = false;
            return false;
        }
        return walkTo(*me, c->x);
    }

    if (const auto item = me->itemFocus) {
        // Items are handled only while standing; in any other status the key neither picks up nor
        // starts a walk.
        if (me->status != Char::STATUS_STAND) return false;
        face(*me, item->x);
        const int dx = std::abs(me->x - item->x), dy = std::abs(me->y - item->y);
        // The normal limits differ by one: 35 sideways passes, 35 in height does not. With
        // auto-fire on, 48 passes on both axes.
        if ((dx <= kPickReach && dy < kPickReach) ||
            (autoFireState != 0 && dx <= kAutoFirePickReach && dy <= kAutoFirePickReach)) {
            GameCanvas::clearKeyHeld();
            GameCanvas::clearKeyPressed();
            Service::getInstance().requestPickItem(item->itemMapID);
            return false;
        }
        return walkTo(*me, item->x);
    }
    return false;
}

// Builds the list anew on each call from the state of both characters. The index given to
// actionName picks the caption only; what an entry does comes from its action id.
void GameScr::openCharMenu(const std::shared_ptr<Char>& target) {
    const auto me = Char::myChar();
    const auto isOfficer = [](sbyte role) { return role == 2 || role == 3 || role == 4; };
    const bool alive = !isDead(*target);
    MyVector<std::shared_ptr<Command>> list;
    const auto add = [&list](const std::string& caption, int id, ActionObject p = {}) {
        list.add(std::make_shared<Command>(caption, id, std::move(p)));
    };
    add(actionName(6), kCharInfoAction);
    add(actionName(4), kPartyInviteAction);
    // The two clan entries mirror each other: an officer may invite someone without a clan, and
    // someone without a clan may ask an officer to join.
    if (isOfficer(me->clanRole) && target->clanName.empty()) add(actionName(8), kClanInviteAction);
    if (isOfficer(target->clanRole) && me->clanName.empty()) add(actionName(9), kClanJoinRequestAction);
    add(actionName(7), kPrivateChatAction, target->name);
    // The caption names the state the toggle leads to, so it reads "off" while auto revive is
    // running.
    if (me->classId() == 6)
        add(actionName(11) + ": " + (Char::isAReviveParty ? mResources::off : mResources::on), kAutoReviveToggleAction);
    if (alive) {
        add(actionName(0), kTradeRequestAction);
        add(actionName(1), kDuelAction);
        add(actionName(2), kBerserkAction);
    } else if (skillType(*me) == SkillTemplate::TYPE_REVIVE) {
        add(actionName(5), kReviveCharAction);
    }
    add(actionName(3), kAddFriendAction);
    if (GameCanvas::menu) GameCanvas::menu->open(list, kMenuPosition);
}

// Sends the attack without the reach, weapon and state checks of doFocusAction. The last argument
// is 1 for a monster and 2 in attackFocusChar; exceptions are dropped, so a failed send goes
// unnoticed by the caller.
void GameScr::attackFocusMob() {
    try {
        MyVector<std::shared_ptr<Mob>> mobs;
        mobs.add(Char::myChar()->mobFocus);
        Service::getInstance().sendAttack(mobs, {}, 1);
    } catch (const std::exception&) {
    }
}

void GameScr::attackFocusChar() {
    try {
        MyVector<std::shared_ptr<Char>> chars;
        chars.add(Char::myChar()->charFocus.lock());
        Service::getInstance().sendAttack({}, chars, 2);
    } catch (const std::exception&) {
    }
}

// Looks up the row of the current task and the column of its step. Returns -3 for a task past the
// table and -1 for a negative task or a missing column; a stored -1 means the answer depends on
// the class.
sbyte GameScr::questTableEntry(const std::vector<std::vector<sbyte>>& table, const std::array<sbyte, 5>& byClass) {
    const auto me = Char::myChar();
    const int q = me->taskId;
    // The size is cast to int because a negative taskId compared as unsigned would look huge and
    // give -3 instead of -1.
    if (q >= static_cast<int>(table.size())) return -3;
    if (q < 0) return -1;
    const auto& row = table[static_cast<size_t>(q)];
    // Column 0 serves a character without a taskMaint, so steps are shifted by one: step 0 reads
    // column 1, step 2 reads column 3.
    const int at = me->taskMaint ? me->taskMaint->step + 1 : 0;
    if (at < 0 || at >= static_cast<int>(row.size())) return -1;
    if (const sbyte v = row[static_cast<size_t>(at)]; v != -1) return v;
    switch (me->classId()) {
        case 0: return q == 9 ? byClass[0] : byClass[1];
        case 1: case 2: return byClass[2];
        case 3: case 4: return byClass[3];
        case 5: case 6: return byClass[4];
        default: return -1;
    }
}

// For entries left to the class, class 0 gets -2 during task 9 and 9 otherwise, classes 1 and 2
// get 9, 3 and 4 get 10, 5 and 6 get 11.
sbyte GameScr::getTaskNpcId() { return questTableEntry(taskNpcTable, {-2, 9, 9, 10, 11}); }
