/*
 * Carries a character's skill from its paint to its hits. updateSkillPaint hands the current frame
 * to runSkillTrigger, which on one frame, about two thirds in, either sends a buff or calls
 * setAttack. For the player's own character setAttack gathers the targets, builds the effect
 * paints and sends the attack; for others it shows hits on targets that were stored beforehand.
 * Both need skillPaint, so the trigger must run before endSkillPaint clears it. The other methods
 * decide who may be attacked, return to the last attack skill, report the position and look up
 * skills.
 */
#include <cstdlib>
#include <stdexcept>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Party.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "actors/SkillTemplate.h"
#include "automation/Code.h"
#include "framework/Sound.h"
#include "framework/VardoUtil.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/Lightning.h"
#include "world/EPosition.h"
#include "world/EffectPaint.h"
#include "world/TileMap.h"

namespace {
int64_t now() { return mSystem::currentTimeMs(); }

bool isDeadStatus(int status) { return status == Char::STATUS_DYING || status == Char::STATUS_DEAD; }

// One of the four team values.
bool isTeam(int typePk) {
    return typePk == Char::pkTypeB || typePk == Char::pkTypeC || typePk == Char::pkTypeD || typePk == Char::pkTypeE;
}

// Two characters of different teams 4 to 6 (the monster-focus attack leaves team 7 out).
bool isRivalTeamUpTo6(int a, int b) { return a >= 4 && a <= 6 && b >= 4 && b <= 6 && a != b; }

int templateType(const std::shared_ptr<Skill>& s) { return s && s->template_ ? s->template_->type : -1; }

// The attack sound of a class; -1 for none.
int skillSoundOf(int classId, int skillPaintId) {
    switch (classId) {
        case 0:
            return 19;
        case 1: {
            // One of three sounds is drawn per call; the argument of randomInt has to match the
            // array length.
            constexpr int sounds[] = {20, 29, 30};
            return sounds[VardoUtil::randomInt(3)];
        }
        case 2:
            return 21;
        case 3:
            return 22;
        case 4: {
            constexpr int sounds[] = {23, 26, 33};
            return sounds[VardoUtil::randomInt(3)];
        }
        case 5:
            return skillPaintId == 41 ? 31 : skillPaintId == 45 ? 32 : 24;
        case 6:
            return 25;
        default:
            return -1;
    }
}
}  // namespace

void Char::playSkillSound(const SkillPaint& sp) {
    const int sound = skillSoundOf(classId(), sp.id);
    if (sound >= 0) Sound::play(sound, isMe ? 0.8f : 0.4f);
}

// The pointer leads into the paint itself, so don't keep it once endSkillPaint has dropped that
// paint. It is null when no paint runs.
const std::vector<SkillInfoPaint>* Char::currentSkillFrames() const {
    if (!skillPaint) return nullptr;
    return skillPaintVariant == 0 ? &skillPaint->standFrames : &skillPaint->flyFrames;
}

void Char::updateSkillPaint() {
    if (isDeadStatus(status) || !skillPaint) return;
    // With the focused monster gone the paint stops early, and effects already built are dropped
    // with it.
    if (mobFocus && mobFocus->status == Mob::STATUS_GONE) {
        endSkillPaint();
        mobFocus.reset();
        effectPaints.clear();
        return;
    }
    const auto* frames = currentSkillFrames();
    const int length = frames ? static_cast<int>(frames->size()) : 0;
    // The division rounds down: 9 frames trigger at 6, 4 at 3, and 2 at 2, which is already past
    // the last frame index.
    const int trigger = length - length / 3;
    // A flying arrow keeps the paint alive past its last frame, because endSkillPaint would drop
    // the arrow before it arrives.
    if (!arrow && skillPaintFrame >= length) {
        // Paints of one or two frames reach their trigger frame only as they end: attack first.
        if (length >= 1 && length <= 2 && skillPaintFrame == trigger) runSkillTrigger(trigger);
        endSkillPaint();
        return;
    }
    runSkillTrigger(trigger);
}

// The frame is tested for equality, so a counter that jumped over the trigger frame would never
// attack.
void Char::runSkillTrigger(int triggerFrame) {
    if (isMe) {
        if (templateType(mySkill) == SkillTemplate::TYPE_BUFF) {
            if (skillPaintFrame == triggerFrame) {
                // Sent first, because restoreAttackSkill may replace mySkill and request another
                // skill from the server.
                Service::getInstance().sendSelfSkill();
                restoreAttackSkill();
            }
            return;
        }
        // The player needs a monster focus or a character that canAttack accepts. Another
        // character only needs some focus, as its targets are already listed in attackMobs and
        // attackChars.
        if (!mobFocus && !canAttack(charFocus.lock())) return;
    } else if (!mobFocus && charFocus.expired()) {
        return;
    }
    if (arrow) return;  // the arrow attacks when it arrives
    if (skillPaintFrame != triggerFrame) return;
    setAttack();
    // Must follow setAttack, which reads range and target limit from mySkill.
    if (isMe) restoreAttackSkill();
}

// Only other characters get a new status here; the player's own is left as it is.
void Char::endSkillPaint() {
    if (!isMe) {
        if ((TileMap::tileTypeAtPixel(x, y) & TileMap::T_TOP) != 0) {
            stand();
        } else {
            status = STATUS_IDLE;
        }
    }
    skillPaintFrame = 0;
    skillPaint = nullptr;
    skillSprite0 = skillSprite1 = skillSprite2 = nullptr;
    skillSprite0Frame = skillSprite1Frame = skillSprite2Frame = 0;
    arrow = nullptr;
}

void Char::setAttack() {
    if (Code::currentTask) return;
    try {
        if (isMe)
            setAttackOwn();
        else
            setAttackOther();
    } catch (const std::exception&) {
        // A missing skill or hit effect ends the attack; what was reached stays.
    }
}

void Char::setAttackOwn() {
    const auto s = mySkill;
    if (!s || !s->template_) throw std::logic_error("no current skill");
    if (s->template_->type == SkillTemplate::TYPE_BUFF) return;
    // This comes before the target check, so skill 42 marks an attack even when nothing can be
    // hit.
    if (s->template_->id == 42 && !s->isCoolingDown()) {
        isAttacking = true;
        lastAttackTime = now();
    }
    const auto charTarget = charFocus.lock();
    if (!skillPaint || !(mobFocus || canAttack(charTarget))) return;

    const int rx = s->dx, ry = s->dy;
    std::vector<std::shared_ptr<Mob>> mobs;
    std::vector<std::shared_ptr<Char>> chars;
    // Monsters and characters share one limit. The focus is added before the first check, so with
    // maxFight 3 two more targets fit, and with 1 none.
    const auto full = [&] { return static_cast<int>(mobs.size() + chars.size()) >= s->maxFight; };
    // A target in the attacker's own column counts as in front for both directions.
    const auto faces = [&](int tx) { return dir == 1 ? tx >= x : dir == -1 ? tx <= x : false; };
    const auto near = [&](int tx, int ty, int fx, int fy) { return std::abs(tx - fx) <= rx && std::abs(ty - fy) <= ry; };
    const auto hidden = [](const Char& t) {
        return isDeadStatus(t.status) || t.status == STATUS_HIDDEN || t.isInvisible;
    };

    // A character focus takes precedence over a monster focus. Further targets are measured from
    // the focus by the skill range, but the facing test starts at the attacker; the focus itself
    // passes through neither test.
    if (charTarget) {
        const auto& focus = charTarget;
        chars.push_back(focus);
        for (const auto& t : GameScr::charsInMap) {
            if (full()) break;
            if (!t || hidden(*t) || t == focus || !canAttack(t)) continue;
            if (near(t->x, t->y, focus->x, focus->y) && faces(t->x)) chars.push_back(t);
        }
        for (const auto& m : GameScr::mobs) {
            if (full()) break;
            if (!m || m->status < Mob::STATUS_STAND) continue;
            if (near(m->x, m->y, focus->x, focus->y) && faces(m->x)) mobs.push_back(m);
        }
    } else if (mobFocus && mobFocus->status >= Mob::STATUS_STAND) {
        const auto focus = mobFocus;
        mobs.push_back(focus);
        for (const auto& m : GameScr::mobs) {
            if (full()) break;
            if (!m || m->status < Mob::STATUS_STAND || m == focus) continue;
            // Other monsters use a fixed box, 100 pixels to each side and 50 up and down, with no
            // facing test. The characters below use the skill range and must be in front.
            if (std::abs(m->x - focus->x) <= 100 && std::abs(m->y - focus->y) <= 50) mobs.push_back(m);
        }
        for (const auto& t : GameScr::charsInMap) {
            if (full()) break;
            if (!t || hidden(*t)) continue;
            const bool eligible = isRivalTeamUpTo6(typePk, t->typePk) || t->typePk == 3 || typePk == 3 ||
                                  (typePk == pkTypeA && t->typePk == pkTypeA) ||
                                  (testCharId >= 0 && testCharId == t->charId) ||
                                  (testCharId2 >= 0 && testCharId2 == t->charId);
            if (eligible && near(t->x, t->y, focus->x, focus->y) && faces(t->x)) chars.push_back(t);
        }
    }

    // Has to come before the send: the lists are moved away there, and a bad effect index throws
    // here, so nothing is sent.
    effectPaints = hitEntries(mobs, chars);
    if (effectPaints.size() >= 2) addChainLightning();
    const int mode = mobFocus ? 1 : charTarget ? 2 : 0;
    Service::getInstance().sendAttack(MyVector<std::shared_ptr<Mob>>(std::move(mobs)),
                                      MyVector<std::shared_ptr<Char>>(std::move(chars)), mode);
}

// Shows the hits stored in attackMobs and attackChars. The lists are cleared after use, so the
// same hits don't appear twice.
void Char::setAttackOther() {
    if (!skillPaint || !(mobFocus || !charFocus.expired())) return;
    // The targets that have left meanwhile are no longer hit.
    std::vector<std::shared_ptr<Char>> chars;
    for (const auto& c : attackChars)
        if (auto live = c.lock()) chars.push_back(std::move(live));
    if (!attackMobs.empty()) {
        effectPaints = hitEntries(attackMobs, chars);
        attackMobs.clear();
        attackChars.clear();
    } else if (!attackChars.empty()) {
        // If all stored characters have left, chars is empty and this clears the old effects.
        effectPaints = hitEntries({}, chars);
        attackChars.clear();
    }
    if (effectPaints.size() > 1 && effectPaints.front()) addChainLightning();
}

// Builds one effect per target, monsters first, so a chain starts at a monster whenever one is
// hit. Without targets it returns before the effect index is checked.
std::vector<std::shared_ptr<EffectPaint>> Char::hitEntries(const std::vector<std::shared_ptr<Mob>>& mobs,
                                                           const std::vector<std::shared_ptr<Char>>& chars) const {
    std::vector<std::shared_ptr<EffectPaint>> entries;
    if (mobs.empty() && chars.empty()) return entries;
    // The effect index comes from stored data: checked.
    const int index = skillPaint ? skillPaint->hitEffectId - 1 : -1;
    if (index < 0 || index >= GameScr::effectTable.size()) throw std::out_of_range("hit effect");
    const auto effect = GameScr::effectTable.get(index);
    const auto entry = [&] {
        auto e = std::make_shared<EffectPaint>();
        e->effCharPaint = effect;
        return e;
    };
    for (const auto& m : mobs) {
        entries.push_back(entry());
        entries.back()->targetMob = m;
    }
    for (const auto& c : chars) {
        entries.push_back(entry());
        entries.back()->targetChar = c;
    }
    return entries;
}

// Expects a non-empty effectPaints, which both callers check.
void Char::addChainLightning() const {
    const auto at = [](const EffectPaint& e) -> std::shared_ptr<EPosition> {
        if (e.targetMob) return std::make_shared<EPosition>(e.targetMob->x, e.targetMob->y);
        if (e.targetChar) return std::make_shared<EPosition>(e.targetChar->x, e.targetChar->y);
        return nullptr;
    };
    const auto& first = effectPaints.front();
    if (!first) return;
    auto start = at(*first);
    if (!start) return;
    Lightning::Points points;
    // Entry 0 is the start, so at most six further targets, entries 1 to 6, join the chain.
    for (size_t i = 1; i < effectPaints.size() && i <= 6; ++i)
        if (effectPaints[i])
            if (auto p = at(*effectPaints[i])) points.add(p);
    Lightning::addLightning(points, start, true, getClassColor());
}

// Judges for the player's character: skill, team and ids come from myChar(), whichever character
// it is called on.
bool Char::canAttack(const std::shared_ptr<Char>& target) const {
    const auto me = myChar();
    if (!target || target->isUntouchable || !me->mySkill) return false;
    const int type = templateType(me->mySkill);
    if (type == SkillTemplate::TYPE_BUFF || type == SkillTemplate::TYPE_NOT_ON_CHAR || type == SkillTemplate::TYPE_REVIVE)
        return false;
    const Char& t = *target;
    const bool open = !isPartyMember(t) && !isVillageMap();
    // The team, type 3 and pkTypeA rules don't apply to party members or on village maps. A
    // testCharId match holds even there; testCharId2 works in both directions, but not in a
    // village. Negative ids are skipped, so the -9999 set by startDie matches nobody.
    const bool hostile = (isTeam(me->typePk) && isTeam(t.typePk) && me->typePk != t.typePk && open) ||
                         ((t.typePk == 3 || me->typePk == 3) && open) ||
                         (me->typePk == pkTypeA && t.typePk == pkTypeA && open) ||
                         (me->testCharId >= 0 && me->testCharId == t.charId) ||
                         (me->testCharId2 >= 0 && me->testCharId2 == t.charId && !isVillageMap()) ||
                         (t.testCharId2 >= 0 && t.testCharId2 == me->charId && !isVillageMap());
    return hostile && !isDeadStatus(t.status);
}

bool Char::isPartyMember(const Char& target) {
    for (const auto& p : GameScr::partyMembers)
        if (p && p->charId == target.charId) return true;
    return false;
}

// Goes back to lastAttackSkill after a skill of another type, and otherwise remembers the current
// skill for the next return. Calls up to 500 ms after the last run are ignored; one at 501 ms
// runs.
void Char::restoreAttackSkill() {
    if (now() - lastRestoreTime <= 500) return;
    const auto select = [this] {
        mySkill = lastAttackSkill;
        if (mySkill && mySkill->template_) Service::getInstance().requestSelectSkill(mySkill->template_->id);
    };
    if (templateType(mySkill) != SkillTemplate::TYPE_ATTACK && lastAttackSkill) select();
    if (isSkillSwitchBack) {
        if (lastAttackSkill) select();
    } else if (GameScr::autoFireState != 1) {
        // After a switch above this stores the same skill again. In autoFireState 1 the remembered
        // skill stays as it was.
        lastAttackSkill = mySkill;
    }
    lastRestoreTime = now();
}

// Without fakeSpeedOn or a preset sendPosNeeded, a move is reported 250 ms after the last report
// at the earliest. One that comes sooner isn't lost: x and y are compared with the last sent
// position and still differ on the next call.
void Char::sendPosition() {
    if (!isMe || hp < 1) return;
    const bool moved = x != cxSend || y != cySend;
    if (Code::fakeSpeedOn || (moved && now() - lastPosSendTime > 249)) sendPosNeeded = true;
    if (!sendPosNeeded) return;
    sendPosNeeded = false;
    Service::getInstance().requestMove("", x, y);
    lastPosSendTime = now();
    cxSend = x;
    cySend = y;
}

int Char::getSkillRangeX() const { return mySkill ? mySkill->dx : 0; }
int Char::getSkillRangeY() const { return mySkill ? mySkill->dy : 0; }

std::shared_ptr<Skill> Char::getSkillByTemplate(const std::shared_ptr<SkillTemplate>& skillTemplate) const {
    // Matches by pointer, so another template object with the same id is not found.
    for (const auto& s : vSkill)
        if (s && s->template_ == skillTemplate) return s;
    return nullptr;
}
