// The skills of the game screen and the checks its input relies on: the skill shortcut slots and
// their records on the server, which touch input counts, the focus picked by a tap, the direction
// marks, skill selection, firing and auto-fire; the status panel's skill tab and the skill-use
// checks.
#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/ServerEffect.h"
#include "actors/Skill.h"
#include "actors/SkillOption.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/Menu.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {

constexpr int kNoSkill = -1;  // an empty slot in a shortcut record

// Maps with rules of their own.
constexpr int kNoCharTapMap = 111;  // a tap focuses no character unless the own PK type is set
constexpr int kCandyMap = 130;      // no auto-fire; monster 144 takes candy instead of a skill

// Event monsters.
constexpr int kSideMobA = 142, kSideMobB = 143, kCandyMob = 144;

// Essences and crystals counted by checkWorkItemLimits.
constexpr int kEssenceA = 456, kEssenceB = 455;
constexpr int kCrystalType = 26;
constexpr int kEssenceMax = 8, kEssencePerCrystal = 2, kCrystalLevel = 10;

// Auto-fire: the value of a double press, the longest gap of one, how often it fires.
constexpr int kAutoFireArmed = 10;
// The gap may be 799 ms at most, this value included.
constexpr int64_t kDoublePressMs = 799;
constexpr int kAutoFireEvery = 10;

// The key indices of the desktop jump keys and the right, left and up arrows.
constexpr int kJumpLeftKey = 14, kJumpRightKey = 15;
constexpr int kArrowRight = 22, kArrowLeft = 23, kArrowUp = 24;

constexpr int kRideEndEffect = 60;
constexpr int kTouchKeySize = 34;

// The first learnt skill of the own character with that template id, or null.
std::shared_ptr<Skill> learntSkill(int templateId) {
    // The result is null for a stored id whose skill is not learnt, so such a slot stays empty.
    // Entries without a template are passed over.
    for (const auto& s : Char::myChar()->vSkill)
        if (s && s->template_ && s->template_->id == templateId) return s;
    return nullptr;
}

// The slots anew from a record: slot i takes the first learnt skill of template ids[i]. No
// record: the defaults.
template <std::size_t N>
void rebuildSlots(std::array<std::shared_ptr<Skill>, N>& slots, const std::optional<std::vector<sbyte>>& ids,
                  void (*loadDefaults)()) {
    // All slots are emptied first, so a record shorter than N leaves the remaining slots empty; a
    // longer one is cut off at N.
    slots = {};
    // A missing record and an empty one differ: the empty one leaves all slots free, while the
    // missing one loads the defaults, which are also saved, so that a record exists from then on.
    if (!ids) {
        loadDefaults();
        return;
    }
    for (std::size_t i = 0; i < N && i < ids->size(); ++i) slots[i] = learntSkill((*ids)[i]);
}

template <std::size_t N>
void fillDefaults(std::array<std::shared_ptr<Skill>, N>& slots) {
    slots = {};
    const auto& learnt = Char::myChar()->vSkill;
    // The learnt skills are taken in the order they are held, and slots beyond their number stay
    // empty.
    for (std::size_t i = 0; i < N && static_cast<int>(i) < learnt.size(); ++i)
        slots[i] = learnt.get(static_cast<int>(i));
}

template <std::size_t N>
void saveSlots(const std::string& key, const std::array<std::shared_ptr<Skill>, N>& slots) {
    // Each slot gives one byte, and empty ones are written as -1, because rebuildSlots reads the
    // record back by position. Slots with template 5, nothing and template 9 become 5, -1, 9;
    // leaving out the gap would move 9 one slot forward.
    std::vector<sbyte> bytes;
    for (const auto& s : slots) bytes.push_back(s && s->template_ ? s->template_->id : static_cast<sbyte>(kNoSkill));
    Service::getInstance().saveStoredRecord(key, bytes, Char::myChar()->infoFlag1 ? 0 : 1);
}

template <std::size_t N>
void putInFirstFree(std::array<std::shared_ptr<Skill>, N>& slots, const std::shared_ptr<Skill>& skill) {
    // With no free slot the skill is left out silently. A skill that already has a slot is not
    // looked for, so adding it again takes a second one.
    const auto free = std::find(slots.begin(), slots.end(), nullptr);
    if (free != slots.end()) *free = skill;
}

// The touch box of an object standing at (x, y): w wide, h high, centred over its feet.
bool tapped(int x, int y, int w, int h) { return GameCanvas::isPointerInMapRect(x - w / 2, y - h, w, h); }

// The own character focuses only target; every other focus goes. The choice is the player's, so
// the automatic focus keeps it.
template <typename Field, typename T>
void focusOnly(Char& me, Field Char::*field, const std::shared_ptr<T>& target) {
    // The focus fields differ in type, charFocus being a weak reference, so the field is passed as
    // a member pointer with a type of its own. The old focuses are cleared before the new one is
    // set; the other way round would wipe the target just chosen.
    me.mobFocus.reset();
    me.clearNpcFocus();
    me.charFocus.reset();
    me.itemFocus.reset();
    me.*field = target;
    Char::isListFocus = true;
}

bool isChatBarShown() { return ChatTextField::instance && ChatTextField::instance->isShow; }

void openCandyMenu(const std::string& caption) {
    if (!GameCanvas::menu) return;
    MyVector<std::shared_ptr<Command>> list;
    // Both callers share this one action and differ in the caption alone, so the caption does not
    // tell the action which case it is.
    list.add(std::make_shared<Command>(caption, GameScr::kCandyMenuAction));
    GameCanvas::menu->open(list, 0);
}

}  // namespace

// ---------------------------------------------------------------- shortcut slots

void GameScr::setOnScreenSkills(const std::optional<std::vector<sbyte>>& ids) {
    // The slots and the default loader have to be a pair: the loader fills that same array and
    // saves it under that array's record. setKeySkills keeps to the same rule.
    rebuildSlots(skillSlots, ids, loadDefaultOnScreenSkills);
}

void GameScr::setKeySkills(const std::optional<std::vector<sbyte>>& ids) {
    rebuildSlots(keySkills, ids, loadDefaultKeySkills);
}

void GameScr::setCurrentSkillFromBytes(const std::optional<std::vector<sbyte>>& ids) {
    auto me = Char::myChar();
    // A record whose first id is learnt sets both the current skill and lastAttackSkill. If that
    // id is not learnt, both stay as they were. With no record, or an empty one, the first learnt
    // skill becomes current and lastAttackSkill is left alone.
    if (ids && !ids->empty()) {
        if (auto s = learntSkill(ids->front())) {
            me->mySkill = s;
            me->lastAttackSkill = s;
        }
    } else if (!me->vSkill.empty()) {
        me->mySkill = me->vSkill.first();
    }
    // The server is told in each of these cases, even when the current skill has not changed,
    // provided there is one with a template.
    if (me->mySkill && me->mySkill->template_) Service::getInstance().requestSelectSkill(me->mySkill->template_->id);
}

void GameScr::addSkillShortcut(const std::shared_ptr<Skill>& skill) {
    // Passive skills cannot be fired, so they get no slot and do not become the current skill
    // here.
    if (!skill || !skill->template_ || skill->template_->type == SkillTemplate::TYPE_PASSIVE) return;
    putInFirstFree(skillSlots, skill);
    putInFirstFree(keySkills, skill);
    auto me = Char::myChar();
    // The skill becomes current just when there was none; an existing choice is kept.
    if (!me->mySkill) me->mySkill = skill;
    saveKeySkills();
    saveOnScreenSkills();
}

void GameScr::loadDefaultKeySkills() {
    fillDefaults(keySkills);
    saveKeySkills();
}

void GameScr::loadDefaultOnScreenSkills() {
    fillDefaults(skillSlots);
    saveOnScreenSkills();
}

void GameScr::saveKeySkills() { saveSlots(KEY_SKILLS_RECORD, keySkills); }

void GameScr::saveOnScreenSkills() { saveSlots(ON_SCREEN_SKILLS_RECORD, skillSlots); }

// This asks for the same things as checkSkillUse, namely enough mana, a learnt skill and an item
// in body slot 1, but shows no message. That lets updateAutoFire ask it quietly while it looks for
// a double press.
bool GameScr::canUseCurrentSkill() {
    const auto me = Char::myChar();
    const auto& s = me->mySkill;
    if (!s || !s->template_ || s->manaUse > me->mp) return false;
    // Templates with a maxPoint of 0 take no points, so their skills are usable at point 0. With a
    // maxPoint of 10, point 0 means not learnt yet.
    if (s->template_->maxPoint > 0 && s->point <= 0) return false;
    return me->arrItemBody.size() > 1 && me->arrItemBody[1] != nullptr;
}

// ---------------------------------------------------------------- input checks

bool GameScr::isInputBlocked() const {
    // This check concerns touch input, so a device without touch counts as blocked from the
    // outset.
    if (!GameCanvas::isTouch || Char::isChangingMap) return true;
    if (isZoneListOpen || isAutoSettingsOpen || isChatBarShown()) return true;
    // The first test of center is needed because two null commands would compare as equal and
    // block the input of a living character.
    if (center && center == cmdDead && GameCanvas::isLargeScreen) return true;
    if (GameCanvas::currentDialog || ChatPopup::currentPaged || (GameCanvas::menu && GameCanvas::menu->isShowing))
        return true;
    return isAnyPanelOpen();
}

void GameScr::tapToFocus() {
    // isAnyPanelOpen covers the shop, bag and trade panels as well.
    if (isAnyPanelOpen() || !GameCanvas::isPointerClick || !GameCanvas::isPointerJustReleased) return;
    auto& me = *Char::myChar();
    // The order of the four loops is the priority when objects overlap: monsters, NPCs,
    // characters, then items on the ground. In each loop the first hit wins. A tap that hits
    // nothing leaves the present focus as it is.
    for (const auto& m : mobs) {
        if (!m || !m->isInCamera() || !tapped(m->x, m->y, m->w, m->h)) continue;
        focusOnly(me, &Char::mobFocus, m);
        return;
    }
    for (const auto& n : npcs) {
        if (!n || !n->isInCamera() || !tapped(n->x, n->y, n->cw, n->ch)) continue;
        focusOnly(me, &Char::npcFocus, n);
        return;
    }
    for (const auto& c : charsInMap) {
        if (!c || !c->isInCamera() || c->isUntouchable) continue;
        // This leaves the whole method, not just this character. On that map, with typePk at 0,
        // ground items are reached just when no touchable character is in view.
        if (TileMap::mapID == kNoCharTapMap && me.typePk == 0) return;
        if (!tapped(c->x, c->y, c->cw, c->ch)) continue;
        focusOnly(me, &Char::charFocus, c);
        return;
    }
    for (const auto& it : itemsOnGround) {
        if (!it || !tapped(it->x, it->y, it->size, it->size)) continue;
        focusOnly(me, &Char::itemFocus, it);
        return;
    }
}

void GameScr::touchDirectionMarks() {
    if (!GameCanvas::isPointerJustReleased) return;
    // Each row ties the place of one touch key to the mark it gives. The third area is larger:
    // with its key at x = 100 it runs from 95 over 34 + 6 = 40 pixels to 135.
    const struct {
        int x, y, w;
        sbyte mark;
    } areas[] = {
        {touchKeyX[4], touchKeyY[4], kTouchKeySize, 0},
        {touchKeyX[3], touchKeyY[3], kTouchKeySize, 1},
        {touchKeyX[6] - 5, touchKeyY[6], kTouchKeySize + 6, 2},
    };
    for (const auto& a : areas) {
        // The loop goes on after a hit, so a release inside two overlapping areas would push both
        // marks.
        if (!GameCanvas::isPointerInArea(a.x, a.y, a.w, kTouchKeySize)) continue;
        pushCharMark(a.mark);
        GameCanvas::clearKeyHeld();
    }
}

void GameScr::pushCharMark(sbyte code) {
    // The rotation brings the oldest mark to the end, where the new one overwrites it, so the
    // length stays the same. Pushing 2 onto 1, 2, 0 gives 2, 0, 2. The server gets the new mark
    // alone, not the row.
    std::rotate(charMarks.begin(), charMarks.begin() + 1, charMarks.end());
    charMarks.back() = code;
    Service::getInstance().requestAutoEffectKind4(code);
}

void GameScr::stopAutoFire() {
    // This resets everything, paused or not, and so also frees a moveLocked set by something else.
    // The endPause step in updateAutoFire is narrower and acts just during a pause.
    autoFireState = 0;
    autoFirePaused = isHoldPosition = false;
    Char::myChar()->moveLocked = false;
}

bool GameScr::isWidePanel() {
    // panelTab is shared by the panels, so a tab number means something just together with its
    // panel's open flag. The clan window is wide on its tabs 0, 1, 3 and 4, but not on 2.
    const bool charPanelWide =
        charPanelOpen && ((panelTab >= 1 && panelTab <= 4) || (panelTab == 6 && statusPointsPage == 1));
    const bool clanWindowWide = isClanWindowOpen && (panelTab == 0 || panelTab == 1 || panelTab == 3 || panelTab == 4);
    return isChallengeRankingOpen || charPanelWide || isAutoSettingsOpen || isZoneListOpen || clanWindowWide ||
           isPlayerListOpen || partyPanelOpen || isFindPartyOpen || isFriendListOpen || isArenaListOpen ||
           isEnemyListOpen || isQuestListOpen || isChatListOpen || isTextInfoOpen || isInvitePopupOpen;
}

// On PC the answer is yes from the start; elsewhere the task id has to reach 2.
bool GameScr::isPastTutorial() { return Main::isPC || Char::myChar()->taskId > 1; }

bool GameScr::isSideMobFocused() {
    const auto me = Char::myChar();
    if (!me->mobFocus) return false;
    const int t = me->mobFocus->templateId;
    const sbyte pk = me->typePk;
    // Each of the two monsters answers to its own PK types: 142 to type B, 143 to types C and D.
    // For a character of another type they are ordinary targets that can be fired at.
    return (t == kSideMobA && pk == Char::pkTypeB) || (t == kSideMobB && (pk == Char::pkTypeC || pk == Char::pkTypeD));
}

bool GameScr::checkWorkItemLimits() {
    // Counting is by slot: each slot with a matching template adds one. The id kept for a crystal
    // is that of the last one found, so it can be relied on just when there is exactly one.
    int a = 0, b = 0, crystals = 0, crystalId = 0;
    for (const auto& item : workSlots) {
        if (!item || !item->template_) continue;
        const int id = item->template_->id;
        a += id == kEssenceA;
        b += id == kEssenceB;
        if (item->template_->type == kCrystalType) {
            ++crystals;
            crystalId = id;
        }
    }
    // True means too many. Eight of either essence pass and nine do not. With a single crystal the
    // limit falls to two, and its template id decides for which essence: id 10 limits essence B
    // alone, id 11 and above limit both. With two crystals just the limit of eight applies.
    return a > kEssenceMax || b > kEssenceMax ||
           (crystals == 1 && crystalId >= kCrystalLevel && b > kEssencePerCrystal) ||
           (crystals == 1 && crystalId > kCrystalLevel && a > kEssencePerCrystal);
}

// ---------------------------------------------------------------- selection, firing, auto-fire

void GameScr::showReviveAnimation() {
    const auto me = Char::myChar();
    // The tile at the character's position is tested for its T_TOP bit: standing on such a tile
    // passes 0 to the animation, being in the air passes 1.
    const bool standing = (TileMap::tileTypeAtPixel(me->x, me->y) & TileMap::T_TOP) != 0;
    me->setSkillPaint(skillPaints.get(kReviveSkillPaint), standing ? 0 : 1);
}

void GameScr::selectSkill(const std::shared_ptr<Skill>& skill, bool fromKey, bool send) {
    // The slot mark is cleared even when the skill turns out to be null.
    selectedSkillSlot = -1;
    if (!skill || !skill->template_) return;
    const int type = skill->template_->type;
    auto me = Char::myChar();
    // The lock keeps the target alive for this block. An untouchable target stops the selection
    // altogether. A dead or dying one is revived, and the skill is then selected as usual; a
    // living one leads to the selection alone.
    if (const auto target = me->charFocus.lock(); type == SkillTemplate::TYPE_REVIVE && target) {
        if (target->isUntouchable) return;
        if (target->status == Char::STATUS_DEAD || target->status == Char::STATUS_DYING) {
            Service::getInstance().requestReviveChar(target->charId);
            showReviveAnimation();
        }
    }
    // The server has to learn of the selection before fireCurrentSkill below starts an attack with
    // it.
    if (send) Service::getInstance().requestSelectSkill(skill->template_->id);
    // Buff skills leave the open panels as they are.
    if (type != SkillTemplate::TYPE_BUFF) closePanels();
    // This must come before firing, because fireCurrentSkill takes no skill and reads mySkill.
    me->mySkill = skill;
    // With an NPC in focus the skill is just selected. The revive skill has had its action above
    // and is not fired as an attack.
    if (!me->npcFocus && type != SkillTemplate::TYPE_REVIVE) fireCurrentSkill(fromKey);
}

void GameScr::fireCurrentSkill(bool fromKey) {
    // A dead character returns before doFocusAction is called, so its talking, picking up or
    // walking does not start either.
    auto me = Char::myChar();
    // The focus action may talk, pick up, walk or refuse instead of letting the attack go.
    if (me->status == Char::STATUS_DEAD || !doFocusAction()) return;
    if (isSideMobFocused()) {
        openCandyMenu(mResources::saveCandy);
        return;
    }
    if (me->mobFocus && me->mobFocus->templateId == kCandyMob && TileMap::mapID == kCandyMap) {
        openCandyMenu(mResources::giveCandy);
        return;
    }
    // This is a copy of the pointer, so the same skill is still at hand for the last line even if
    // mySkill changes during the attack.
    const auto skill = me->mySkill;
    if (!skill || !skill->template_) return;
    // The template id comes from the server: an id without an animation fires nothing.
    const auto paint = skillPaints.get(skill->template_->paintedId());
    if (!paint) {
        Out::logError("GameScr.fireCurrentSkill: no animation for skill template " +
                      std::to_string(skill->template_->paintedId()));
        return;
    }
    me->useSkillPaint(paint, 0);  // the cool-down and the mana are checked there
    // A firing from a key sets this flag and leaves lastAttackSkill alone. Other firings,
    // auto-fire among them, clear the flag and record the skill as lastAttackSkill at the end.
    me->isSkillSwitchBack = fromKey;

    // Firing ends riding.
    if (me->isRidingB) {
        me->isRidingB = false;
        me->lastStandTime = mSystem::currentTimeMs();
        ServerEffect::addServerEffect(kRideEndEffect, me, 1);
    }
    if (me->hasMountKindA() && !me->isRidingAOff) {
        me->isRidingA = false;
        me->isRidingAOff = true;
        ServerEffect::addServerEffect(kRideEndEffect, me, 1);
    }
    // Both mount blocks share isRidingAOff. If the block above has just set it, this one is
    // skipped, so the dismount effect does not appear a second time.
    if (me->hasPlainMount() && !me->isRidingAOff) {
        me->isRidingC = false;
        me->isRidingAOff = true;
        ServerEffect::addServerEffect(kRideEndEffect, me, 1);
    }
    if (!fromKey) me->lastAttackSkill = skill;
}

void GameScr::updateAutoFire() {
    // The return comes before the keys are read, so no press arms or cancels auto-fire here, and
    // its state waits unchanged.
    if (TileMap::mapID == kCandyMap || isSideMobFocused()) return;
    const int64_t now = mSystem::currentTimeMs();
    // Indices outside the key array read as not pressed, so a key number that a platform lacks
    // does no harm.
    const auto isPressed = [](int i) {
        return i >= 0 && i < GameCanvas::kKeyCount && GameCanvas::keysPressed[static_cast<std::size_t>(i)];
    };
    const auto unpress = [](int i) {
        if (i >= 0 && i < GameCanvas::kKeyCount) GameCanvas::keysPressed[static_cast<std::size_t>(i)] = false;
    };
    auto me = Char::myChar();
    const auto endPause = [this, &me] {
        // A movement lock that did not come from the pause is left in place.
        if (!autoFirePaused) return;
        autoFirePaused = isHoldPosition = false;
        me->moveLocked = false;
    };

    // Up, left, right, the desktop jump keys and the arrows cancel; down does not.
    const int cancelKeys[] = {Key::NUM2,    Key::NUM4,   Key::NUM6,  kJumpLeftKey,
                              kJumpRightKey, kArrowRight, kArrowLeft, kArrowUp};
    // While the chat bar is open these keys belong to the text being typed and cancel nothing.
    // Cancelling comes before the test of key 5, so pressing both in one tick counts the 5 as a
    // first press again.
    if (!isChatBarShown() && std::any_of(std::begin(cancelKeys), std::end(cancelKeys), isPressed)) {
        autoFireState = 0;
        endPause();
    }

    if (isPressed(Key::NUM5) && !isAnyPanelOpen()) {
        // Successive presses of 5 walk through the states. The first just notes the time, a second
        // within 799 ms arms auto-fire, the next holds the character in place, and one more ends
        // both.
        if (autoFireState != 0) {
            // Despite its name, the pause does not stop the firing: the test further down does not
            // look at it. What it does is hold the position by locking movement. A dead character
            // skips this stage, and the press ends auto-fire at once.
            if (!autoFirePaused && me->status != Char::STATUS_DEAD) {
                autoFirePaused = isHoldPosition = true;
                me->moveLocked = !me->moveLocked;
                lastFirePressTime = now;
                // Returning here leaves out the firing and the countdown for this tick.
                return;
            }
            autoFireState = 0;
            endPause();
            unpress(Key::NUM6);
            unpress(Key::NUM4);
        } else if (now - lastFirePressTime <= kDoublePressMs && canUseCurrentSkill() && me->mobFocus) {
            autoFireState = kAutoFireArmed;
            unpress(Key::NUM5);  // the second press of a double press does not fire by itself
        }
        lastFirePressTime = now;
    }

    // An armed state fires on each tick divisible by 10 while a monster or an item is in focus.
    // Arming needs a monster, but an item is enough to keep it going.
    if (GameCanvas::gameTick % kAutoFireEvery == 0 && autoFireState >= 1 && (me->mobFocus || me->itemFocus))
        fireCurrentSkill(false);
    // The armed value 10 sinks to 1 in nine calls and stays there, so auto-fire runs until it is
    // cancelled. At 0 it is off, and nothing here raises it again.
    if (autoFireState >= 2) --autoFireState;
}

// ---------------------------------------------------------------- the skill tab and the skill-use checks

namespace {

constexpr int kSkillTab = 1;
constexpr int kDetailLineHeight = 12;
constexpr int kOptionWrapWidth = 145;
constexpr int kMarkerImage = 942;
constexpr int kStripOutline = 0xBB6611;

const std::string& listText(const std::vector<std::string>& list, int index) {
    // The empty text is static because a reference is returned, which a local string would not
    // outlive. For the same reason the list passed in has to outlive the result.
    static const std::string none;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : none;
}

// The levels of a template that are still held, in order.
std::vector<std::shared_ptr<Skill>> levelsOf(const SkillTemplate& t) {
    // The template holds its levels weakly and expired ones are dropped, so a position in the
    // result can be lower than in the template's own list.
    std::vector<std::shared_ptr<Skill>> out;
    for (const auto& w : t.skills)
        if (auto s = w.lock()) out.push_back(s);
    return out;
}

// The level after s in its template's list; null at the end or when s is not in it.
std::shared_ptr<Skill> nextLevel(const SkillTemplate& t, const std::shared_ptr<Skill>& s) {
    const auto levels = levelsOf(t);
    // Writing i + 1 < size() rather than i < size() - 1 matters for an empty list, where the
    // unsigned subtraction would wrap round to a huge number. The levels are compared by pointer,
    // so an equal copy of s is not found.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i)
        if (levels[i] == s) return levels[i + 1];
    return nullptr;
}

}  // namespace

void GameScr::paintSkillTab(mGraphics& g) {
    if (!charPanelOpen || shownStatusTab() != kSkillTab) return;
    try {
        const auto me = Char::myChar();
        const int r = listRowHeight;
        resetClip(g);
        if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
        paintPopupTitle(g, listText(mResources::statusTabNames, kSkillTab), true);
        if (mFont::font7) {
            mFont::font7->drawString(g, mResources::skillPoints, popupX + 10, popupY + 30, mFont::LEFT);
            mFont::font7->drawString(g, std::to_string(me->skillPoints), popupX + popupWidth - 10, popupY + 30,
                                     mFont::RIGHT);
        }
        g.setColor(0x000000);
        g.fillRect(popupX + 4, popupY + 44, popupWidth - 7, r + 3);
        g.setColor(kStripOutline);
        g.drawRect(popupX + 5, popupY + 45, popupWidth - 10, r);
        if (focusArea > 0) {
            g.setColor(Paint::COLOR_4);
            g.drawRect(popupX + 5, popupY + r + 48, popupWidth - 10, popupHeight - r - 64);
        }

        // A character without a class gets this empty list. It is static so that the reference
        // below stays valid, and the strip then simply has no icons.
        static const std::vector<std::shared_ptr<SkillTemplate>> none;
        const auto& templates = me->nClass ? me->nClass->skillTemplates : none;
        const int count = static_cast<int>(templates.size());
        gridX = popupX + 5;
        gridY = popupY + 45;
        // The strip scrolls sideways in steps of r + 2: with a row height of 28, the icon at index
        // 2 starts 60 pixels right of gridX.
        listScroll.configure(count, r + 2, popupX + 6, popupY + 45, popupWidth - 12, r + 2, false, 1);
        listScroll.setClip(g);
        for (int i = 0; i < count; ++i) {
            const auto& t = templates[static_cast<std::size_t>(i)];
            const int x = gridX + i * (r + 2);
            if (t)
                SmallImage::drawSmallImage(g, t->iconId, x + r / 2, gridY + r / 2, 0,
                                           mGraphics::HCENTER | mGraphics::VCENTER);
            if (focusArea == 1 && selectedIndex == i) {
                g.setColor(Paint::COLOR_5);
                g.drawRect(x + 2, gridY + 2, r - 4, r - 4);
                paintSlotCursor(g, x, gridY);
            }
        }
        // The icons are done with the grid origin, so it now moves on to serve as the corner of
        // the detail text. The next paint sets it anew above, so the shift does not add up.
        gridX += 8;
        gridY += 6;
        resetClip(g);

        // The clip has been reset just before, so the returns here and below leave none behind.
        if (focusArea != 1 || selectedIndex < 0 || selectedIndex >= count) return;
        const auto t = templates[static_cast<std::size_t>(selectedIndex)];
        if (!t) return;
        // The 4 stands for the name, the kind, the maximum level and the line on the current or
        // next level. A description of two lines starts the count at 6; option lines are added as
        // paintSkillOptions draws them.
        lineCount = static_cast<int>(t->description.size()) + 4;
        const auto s = me->getSkillByTemplate(t);
        const int clipY = gridY + r + 2, clipH = popupHeight - r - 70;
        detailScroll.setClip(g, popupX, clipY, popupWidth - 6, clipH);
        // The detail lines run down from textLineY, as the requirement lines do.
        contentX = gridX;
        textLineY = gridY + 18;
        const auto line = [&](const std::shared_ptr<mFont>& font, const std::string& text) {
            // The position moves before the text is drawn, so the first line, the skill's name,
            // stands at gridY + 18 + 12 = gridY + 30.
            textLineY += kDetailLineHeight;
            if (font) font->drawString(g, text, contentX + 5, textLineY, mFont::LEFT);
        };
        const auto heading = [&](const std::shared_ptr<mFont>& nameFont) {
            line(nameFont, t->name);
            for (const auto& d : t->description) line(mFont::font10, d);
            line(mFont::font10, listText(mResources::skillKindNames, t->type));
            line(mFont::font10, mResources::levelMax + ": " + std::to_string(t->maxPoint));
        };
        std::shared_ptr<Skill> shown;  // the level whose options close the text
        if (s) {
            heading(mFont::font7);
            // At the maximum level the options are left to the closing call below, so they appear
            // once. Below it, the current level's options are painted here and the closing call
            // adds those of the next level.
            if (s->point >= t->maxPoint) {
                line(mFont::font14, mResources::levelMaxReached);
                paintSkillDetails(g, s);
                shown = s;
            } else {
                line(mFont::font14, mResources::replace(mResources::currentLevelOf, std::to_string(s->point)));
                paintSkillDetails(g, s);
                paintSkillOptions(g, s);
                // If no further level is held, shown stays null and the text ends with the current
                // level.
                if (const auto n = nextLevel(*t, s)) {
                    line(mFont::font13, mResources::replace(mResources::nextLevelOf, std::to_string(n->point)));
                    paintSkillDetails(g, n);
                    lineCount += 1;
                    shown = n;
                }
            }
        } else {
            const auto levels = levelsOf(*t);
            heading(mFont::font1);
            if (!levels.empty()) {
                // For a skill not learnt yet, the second held level is presented as the next one,
                // or the first if there is no other.
                shown = levels.size() > 1 ? levels[1] : levels[0];
                line(mFont::font13, mResources::replace(mResources::nextLevelOf, std::to_string(shown->point)));
                paintSkillDetails(g, shown);
            }
        }
        if (shown) paintSkillOptions(g, shown);
        // The scroll is configured last because lineCount is complete just after the options have
        // been painted and wrapped.
        detailScroll.configure(lineCount, kDetailLineHeight, popupX, clipY, popupWidth - 6, clipH, true, 1);
        if (listSelected >= 0)
            // The row marker stands in the margin, left of the lines' text at contentX + 5.
            SmallImage::drawSmallImage(g, kMarkerImage, contentX + 4, gridY + kDetailLineHeight * listSelected + 32, 0,
                                       mGraphics::TOP | mGraphics::RIGHT);
        resetClip(g);
    } catch (const std::exception& e) {
        Out::logError(std::string("GameScr.paintSkillTab: ") + e.what());
        // The exception may have come while the strip's or the details' clip was set, so it is
        // lifted here too.
        resetClip(g);
    }
}

void GameScr::paintSkillOptions(mGraphics& g, const std::shared_ptr<Skill>& skill) {
    // The caller must have set contentX and textLineY; the text carries on below the last line
    // drawn.
    if (!skill) return;
    const auto& font = mFont::font10;
    for (auto& option : skill->options) {
        const std::string& text = option.getOptionString();
        std::vector<std::string> pieces;
        // An option wider than 145 pixels is wrapped. One that splits into two pieces moves the
        // text down by 24 and adds 2 to lineCount, which keeps the scroll height in step with what
        // is drawn.
        if (font && font->getWidth(text) > kOptionWrapWidth)
            pieces = font->wrapToArray(text, kOptionWrapWidth);
        else
            pieces.push_back(text);
        for (const auto& piece : pieces) {
            textLineY += kDetailLineHeight;
            if (font) font->drawString(g, piece, contentX + 5, textLineY, mFont::LEFT);
            ++lineCount;
        }
    }
}

bool GameScr::checkSkillUse() {
    const auto me = Char::myChar();
    const auto& s = me->mySkill;
    // The order of the tests decides which message appears: someone short of both mana and a
    // weapon hears about the mana alone. Having no skill at all passes this test and ends at the
    // last message.
    if (s && s->manaUse > me->mp) {
        InfoMe::addInfo(mResources::notEnoughMpToUse);
        return false;
    }
    if (s && s->template_ && (s->template_->maxPoint <= 0 || s->point > 0)) {
        // Body slot 1 is the weapon's place; the size is tested first because the list may be
        // shorter than that.
        if (me->arrItemBody.size() > 1 && me->arrItemBody[1]) return true;
        GameCanvas::showOkDialog(mResources::noWeaponYet);
        return false;
    }
    GameCanvas::showOkDialog(mResources::noSpecialSkill);
    return false;
}
