/*
 * Automates the own character: using potions, fighting monsters, changing zone or map, handling
 * death and picking up ground items. attackMobs is the centre of the fight: it picks a target,
 * walks to it, fills targetMobs and targetChars, sends the attack and has the skill play on those
 * same lists. standX and standY remember where the last walk to a monster ended, so the next step
 * looks there first. World state read before a walk or wait may be out of date after it, and
 * throwIfStopped turns a stop request into an exception that ends the step.
 */
#include "automation/Auto.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/Party.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "automation/Code.h"
#include "framework/Res.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Threads.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {
constexpr int kHpPotionType = 16, kMpPotionType = 17, kFoodType = 18;
constexpr int kHpPotionGapMs = 2500;
constexpr int kFoodEffectType = 0;
constexpr int kRankElite = 1, kRankBoss = 2, kRankBeast = 3;
// Half-size in pixels of the box round the target's spawn point from which further monsters are
// taken, whatever the skill's own reach.
constexpr int kExtraRangeX = 100, kExtraRangeY = 50;
constexpr int kCoolDownExtraMs = 100;
// Pixels a spawn point may lie beyond the skill's reach before approachMob walks.
constexpr int kEvenClassMargin = 30, kOddClassMargin = 10;
constexpr int kHealerClass = 6;
constexpr int kReviveWaitGapMs = 2000;
constexpr int kReviveHereLuong = 2;
constexpr int kZoneNpc = 13;
constexpr int kZoneChangeGapMs = 10000;
constexpr int kZoneListWaitMs = 2000;
constexpr int kCrowdedZone = 20;
constexpr int kNear = 22;          // px on each axis: close enough to talk or pick up without walking
constexpr int kPickReachX = 150;   // px: farther items are asked for without walking
constexpr int kLastMapId = 159;

// Spawn points on maps 35 and 37 that cannot be stood on, and where to stand instead.
struct FixedPoint {
    int map, spawnX, spawnY, x, y;
};
constexpr FixedPoint kFixedPoints[] = {
    {35, 1284, 528, 1308, 552}, {35, 1836, 648, 1812, 672}, {35, 1428, 528, 1452, 552},
    {37, 732, 600, 756, 600},   {37, 756, 576, 756, 600},   {37, 828, 360, 852, 384},
    {37, 852, 360, 852, 384},   {37, 876, 408, 900, 432},   {37, 900, 408, 900, 432},
    {37, 876, 624, 924, 648},   {37, 924, 624, 924, 648},
};

// Compares addresses, so a monster object that has left the list fails even if another one there
// has the same mobId.
bool inList(const Mob& mob) {
    for (const auto& m : GameScr::mobs)
        if (m.get() == &mob) return true;
    return false;
}

// -1 lifts a restriction, so with -1 for both ids every monster matches.
bool matches(const Mob& mob, int templateId, int mobId) {
    return (templateId == -1 || mob.templateId == templateId) && (mobId == -1 || mob.mobId == mobId);
}

// Hostile means two different typePk values from 4 to 6, a 3 on either side, a 1 on both, or an id
// held in testCharId or testCharId2. So 4 against 5 is hostile, while 4 against 4 is not unless an
// id matches. A negative test id matches nobody.
bool isHostile(const Char& me, const Char& c) {
    const int a = me.typePk, b = c.typePk;
    if (a >= 4 && a <= 6 && b >= 4 && b <= 6 && a != b) return true;
    if (a == 3 || b == 3) return true;
    if (a == 1 && b == 1) return true;
    return (me.testCharId >= 0 && c.charId == me.testCharId) || (me.testCharId2 >= 0 && c.charId == me.testCharId2);
}

// Throws instead of returning null, so callers may use the skill and its template without a check.
Skill& currentSkill(const Char& me) {
    if (!me.mySkill || !me.mySkill->template_) throw std::runtime_error("no current skill");
    return *me.mySkill;
}

// The bag slot of the first item of the type whose level passes; -1 none.
template <class LevelOk>
int findInBag(const Char& me, int type, LevelOk levelOk) {
    // Slots are tried in bag order, so the first fitting item wins, not necessarily the one of the
    // highest level.
    for (size_t i = 0; i < me.arrItemBag.size(); ++i) {
        const auto& item = me.arrItemBag[i];
        if (item && item->template_ && item->template_->type == type && levelOk(item->template_->level))
            return static_cast<int>(i);
    }
    return -1;
}

bool isStopRequested() { return platform::currentStopToken().stop_requested(); }

}  // namespace

// ---- checks

bool Auto::isDead(const Char& c) {
    return c.hp <= 0 || c.status == Char::STATUS_DYING || c.status == Char::STATUS_DEAD;
}

// Beasts never qualify, and bosses and elites only with their switch on. The list test is needed
// because a shared pointer can outlive the monster's stay in GameScr::mobs.
bool Auto::isEligible(const Mob& mob, int templateId, int mobId) {
    if (mob.status < Mob::STATUS_STAND || mob.hp <= 0 || !matches(mob, templateId, mobId)) return false;
    if (mob.levelBoss == kRankBeast) return false;
    if (mob.levelBoss == kRankBoss && !Actions::attackBoss) return false;
    if (mob.levelBoss == kRankElite && !Actions::attackElite) return false;
    return inList(mob);
}

void Auto::throwIfStopped() {
    if (isStopRequested()) throw platform::Stopped{};
}

// ---- potions and the visited zones

void Auto::autoUsePotions() {
    const auto me = Char::myChar();
    if (me->status == Char::STATUS_DYING || me->status == Char::STATUS_DEAD || me->hp <= 0) return;
    auto& service = Service::getInstance();
    const int64_t now = mSystem::currentTimeMs();
    const int level = me->level;

    // The product is made in 64 bits, since a maxHp of 30000000 times 80 would overflow an int.
    // With maxHp 1000 and aHpValue 50 the limit is 500, and hp of exactly 500 does not yet call
    // for a potion.
    if (Char::isAHP && me->hp < static_cast<int64_t>(me->maxHp) * Char::aHpValue / 100 &&
        now - lastHpPotionTime > kHpPotionGapMs) {
        const int slot = findInBag(*me, kHpPotionType, [&](int l) { return l <= level; });
        if (slot >= 0) {
            service.requestUseItem(slot);
            // Stamped only when a potion was asked for, so a bag without one does not start the
            // gap.
            lastHpPotionTime = now;
        }
    }

    if (Char::isAFood) {
        int slot = -1;
        // With no effects at all, food of any level up to the own one will do. With effects but
        // none of the food type, only food of exactly level aFoodValue is taken.
        if (me->vEff.empty()) {
            slot = findInBag(*me, kFoodType, [&](int l) { return l <= level; });
        } else {
            const bool fed = std::any_of(me->vEff.begin(), me->vEff.end(), [](const auto& e) {
                return e && e->template_ && e->template_->type == kFoodEffectType;
            });
            if (!fed) slot = findInBag(*me, kFoodType, [](int l) { return l == Char::aFoodValue; });
        }
        if (slot >= 0) service.requestUseItem(slot);
    }

    if (Char::isAMP && me->mp < static_cast<int64_t>(me->maxMp) * Char::aMpValue / 100) GameScr::useMpPotion();
}

void Auto::basicStep() {
    autoUsePotions();
    const int64_t now = mSystem::currentTimeMs();
    if (Code::lastZoneForgetTime == 0) Code::lastZoneForgetTime = now;
    const auto zones = static_cast<int64_t>(GameScr::getInstance()->zoneCounts.size());
    auto& visited = Code::visitedZones;
    // The interval grows with the zone list: 30 zones make 30000 ms between two forgotten zones.
    if (now - Code::lastZoneForgetTime >= zones * 1000 && !visited.empty()) {
        const int n = static_cast<int>(visited.size());
        const int index = n == 1 ? 0 : Res::random(n - 1);
        visited.erase(visited.begin() + index);
        Code::lastZoneForgetTime = now;
    }
}

// ---- choosing and walking to a monster

void Auto::moveToMob(const std::shared_ptr<Mob>& mob) {
    if (!mob) return;
    const auto me = Char::myChar();
    // The walk aims at the spawn point, by which approachMob and findMobAt also measure, so a
    // roaming monster does not pull the character along.
    int x = mob->xFirst, y = mob->yFirst;
    for (const auto& p : kFixedPoints)
        if (TileMap::mapID == p.map && x == p.spawnX && y == p.spawnY) {
            x = p.x;
            y = p.y;
            break;
        }
    // A failed walk drops the focus but leaves the stand points as they were.
    if (!Char::moveToNearestGround(x, y)) {
        me->mobFocus = nullptr;
        return;
    }
    // The old stand point must be saved before it is overwritten. The new one is where the
    // character ended up, which can differ from x and y.
    lastStandX = standX;
    lastStandY = standY;
    standX = me->x;
    standY = me->y;
    me->mobFocus = mob;
    Code::sleep(500);
}

std::shared_ptr<Mob> Auto::findTargetMob(int templateId, int mobId) {
    // A copy: the walk lets go of the world lock, and the main thread may change the list.
    const auto mobs = GameScr::mobs;
    std::shared_ptr<Mob> found;
    // The first pass takes only monsters whose spawn point lies on a T_TOP tile; the second takes
    // any eligible one.
    for (const auto& m : mobs)
        if (m && isEligible(*m, templateId, mobId) && TileMap::tileTypeAt(m->xFirst, m->yFirst, TileMap::T_TOP)) {
            found = m;
            break;
        }
    if (!found)
        for (const auto& m : mobs)
            if (m && isEligible(*m, templateId, mobId)) {
                found = m;
                break;
            }
    if (!found) {
        // Focus and stand point are reset together, so the next step does not look at the old spot
        // first.
        clearTarget();
        return nullptr;
    }
    moveToMob(found);
    return found;
}

// The spawn point must match exactly. A miss clears focus and stand point, and attackMobs then
// goes on to findTargetMob.
std::shared_ptr<Mob> Auto::findMobAt(int x, int y, int templateId, int mobId) {
    for (const auto& m : GameScr::mobs)
        if (m && m->xFirst == x && m->yFirst == y && isEligible(*m, templateId, mobId)) return m;
    clearTarget();
    return nullptr;
}

void Auto::approachMob(const std::shared_ptr<Mob>& mob) {
    if (!mob) return;
    const auto me = Char::myChar();
    const Skill& skill = currentSkill(*me);
    const int margin = me->isEvenClass() ? kEvenClassMargin : kOddClassMargin;
    // With skill.dx 60 and the margin of 30, a spawn point 90 px away is near enough, while 91 px
    // starts a walk.
    if (std::abs(mob->xFirst - me->x) > skill.dx + margin || std::abs(mob->yFirst - me->y) > skill.dy + margin)
        moveToMob(mob);
}

void Auto::clearTarget() {
    Char::myChar()->mobFocus = nullptr;
    lastStandX = lastStandY = standX = standY = 0;
}

// ---- the fight step

void Auto::attackMobs(int templateId, int mobId) {
    auto me = Char::myChar();
    // 1. The target: the one on the spawn point stood on, the focus, or a new one.
    std::shared_ptr<Mob> target = me->mobFocus;
    // Zeros, as set by clearTarget, mean that there is no stand point. Otherwise the stand point
    // overrides the focus, and any mobId of the template will do there.
    if (standX > 0 && standY > 0) target = findMobAt(standX, standY, templateId, -1);
    if (!target) target = findTargetMob(templateId, mobId);
    // 2. A target that died, left or does not match is dropped.
    if (target && !isEligible(*target, templateId, mobId)) {
        Char::myChar()->mobFocus = nullptr;
        target = nullptr;
    }
    // 3.
    approachMob(target);
    // Called even with a target in hand, as it returns without effect while an eligible monster is
    // left.
    changeMapWhenCleared(templateId, mobId);
    // 4. The walks let go of the world lock: the target may have died or left meanwhile.
    me = Char::myChar();
    // Emptied before the return below, so a step without a target leaves no old targets behind for
    // Skill::show.
    targetMobs.clear();
    targetChars.clear();
    if (!target || target->status < Mob::STATUS_STAND || target->hp < 1 || !inList(*target)) return;
    targetMobs.add(target);
    Skill& skill = currentSkill(*me);
    // The limit covers both lists together and includes the main target: with maxFight 5, four
    // more can join, monsters before players.
    const auto count = [] { return static_cast<int>(targetMobs.size() + targetChars.size()); };
    // 5. Monsters round the target's spawn point.
    for (const auto& m : GameScr::mobs) {
        if (count() >= skill.maxFight) break;
        if (!m || m == target || m->status < Mob::STATUS_STAND || !matches(*m, templateId, mobId) ||
            m->levelBoss == kRankBeast)
            continue;
        if (std::abs(m->xFirst - target->xFirst) <= kExtraRangeX && std::abs(m->yFirst - target->yFirst) <= kExtraRangeY)
            targetMobs.add(m);
    }
    // 6. Hostile players round the target, in front of the own character.
    for (const auto& c : GameScr::charsInMap) {
        if (count() >= skill.maxFight) break;
        if (!c || c->status == Char::STATUS_DYING || c->status == Char::STATUS_DEAD ||
            c->status == Char::STATUS_HIDDEN || c->isInvisible || !isHostile(*me, *c))
            continue;
        // Here the skill's own reach applies, measured from the target's present position and not
        // from its spawn point.
        if (std::abs(c->x - target->x) > skill.dx || std::abs(c->y - target->y) > skill.dy) continue;
        // A player at exactly the character's x passes for either direction.
        if ((me->dir == 1 && c->x < me->x) || (me->dir == -1 && c->x > me->x)) continue;
        targetChars.add(c);
    }
    // 7. - 9.
    if (skill.isCoolingDown(kCoolDownExtraMs)) return;
    if (me->mp < skill.manaUse) {
        Code::killSelf();
        return;
    }
    auto& service = Service::getInstance();
    // The selection has to go out first, since neither send call below is told which skill to use.
    service.requestSelectSkill(skill.template_->id);
    if (skill.template_->type == SkillTemplate::TYPE_ATTACK)
        service.sendAttack(targetMobs, targetChars, 1);
    else if (skill.template_->type == SkillTemplate::TYPE_BUFF)
        service.sendSelfSkill();
    // Comes last because it reads the lists filled above; it also stamps the use time that the
    // cool-down test reads in the next step.
    skill.show(0);
}

void Auto::changeMapWhenCleared(int templateId, int mobId) {
    // One eligible monster is enough to stay. Bosses and elites ruled out by their switches do not
    // hold the character here.
    for (const auto& m : GameScr::mobs)
        if (m && isEligible(*m, templateId, mobId)) return;
    if (!Actions::changeMapWhenCleared) return;
    // On maps 114 and 115 only the wanted map is set, to 115 and 116; the journey itself is not
    // made here.
    if (TileMap::mapID == 114) {
        mapId = 115;
    } else if (TileMap::mapID == 115) {
        mapId = 116;
    } else {
        changeToQuietZone();
        Code::sleep(500);
    }
}

// ---- death

bool Auto::hasLivingHealer() {
    for (const auto& p : GameScr::partyMembers) {
        // A member without a linked character is passed over, even if that member is a healer.
        const auto c = p ? p->c : nullptr;
        if (c && c->classId() == kHealerClass && c->hp > 0 && c->status != Char::STATUS_DYING &&
            c->status != Char::STATUS_DEAD)
            return true;
    }
    return false;
}

void Auto::handleDeath(bool wait) {
    if (wait) {
        const int64_t now = mSystem::currentTimeMs();
        if (!reviveDue) {
            if (now - lastReviveWaitTime < kReviveWaitGapMs) return;
            reviveDue = true;
        } else if (!Actions::reviveWithoutWaiting && hasLivingHealer()) {
            Code::show("Chờ hồi sinh!");
            // Clearing the flag and stamping the time makes waiting calls return at once for the
            // next 2000 ms; the first call after that goes on to the request below.
            reviveDue = false;
            lastReviveWaitTime = now;
            return;
        }
    }
    const auto me = Char::myChar();
    auto& service = Service::getInstance();
    // Reviving on the spot needs the mode switched on, hp at 0 or below and at least 2 luong; in
    // any other case the character returns home.
    if (GameScr::autoReviveMode && me->hp <= 0 && me->luong >= kReviveHereLuong)
        service.requestReviveHere();
    else
        service.requestReturnHome();
    TileMap::waitMapChange(5000);
    throwIfStopped();
    Code::sleep(300);
}

// ---- zones and maps

bool Auto::openZoneList() {
    // Both change functions stamp this time only after a successful change, so a failed attempt
    // does not start the 10 second gap.
    if (mSystem::currentTimeMs() - Code::lastZoneChangeTime < kZoneChangeGapMs) return false;
    const auto npc = Char::findNearestNpcByTemplate(kZoneNpc);
    if (!npc) return false;
    const auto me = Char::myChar();
    if (std::abs(npc->x - me->x) > kNear || std::abs(npc->y - me->y) > kNear) Char::moveTo(npc->x, npc->y);
    Service::getInstance().requestZoneList();
    GameScr::sleepOnLock(kZoneListWaitMs);
    // False makes both callers give up before they request a change.
    return GameScr::isZoneListOpen;
}

void Auto::changeZone(int zone) {
    if (!openZoneList()) return;
    Service::getInstance().requestChangeZone(zone, -1);
    if (TileMap::zoneID != zone) {
        TileMap::waitMapChange(1000);
        throwIfStopped();
    }
    // zoneID is read again after the wait. If the change did not go through, zoneId and the time
    // stamp keep their old values.
    if (TileMap::zoneID == zone) {
        zoneId = zone;
        Code::lastZoneChangeTime = mSystem::currentTimeMs();
    }
}

void Auto::changeToQuietZone() {
    if (!openZoneList()) return;
    const std::vector<int> counts = GameScr::getInstance()->zoneCounts;
    auto& visited = Code::visitedZones;
    const auto isVisited = [&](int z) { return std::find(visited.begin(), visited.end(), z) != visited.end(); };
    bool allVisited = true;
    for (int z = 0; z < static_cast<int>(counts.size()); ++z) allVisited = allVisited && isVisited(z);
    // Once every zone has been visited, the list is emptied and no change is made in this call;
    // the next one can choose again. An empty zone list ends here too.
    if (allVisited) {
        visited.clear();
        return;
    }
    int best = -1;
    for (int z = 0; z < static_cast<int>(counts.size()); ++z) {
        if (z == TileMap::zoneID || counts[static_cast<size_t>(z)] >= kCrowdedZone || isVisited(z)) continue;
        // The strict comparison lets the lowest zone number win a tie: among free zones with
        // counts 5, 3 and 3, zone 1 is chosen.
        if (best < 0 || counts[static_cast<size_t>(z)] < counts[static_cast<size_t>(best)]) best = z;
    }
    if (best < 0) return;
    Service::getInstance().requestChangeZone(best, -1);
    if (TileMap::zoneID != best) {
        TileMap::waitMapChange(2000);
        throwIfStopped();
    }
    if (TileMap::zoneID != best) return;
    zoneId = best;
    // Recorded only on arrival, so a zone that could not be entered stays open to a later choice.
    visited.push_back(best);
    Code::lastZoneChangeTime = mSystem::currentTimeMs();
}

// A map below 0 means the present map, zone -1 asks for a quiet zone, and a zone below -1 means
// the present one. Maps above 159 are not travelled to, and the last two arguments are ignored.
void Auto::goToMapZone(int map, int zone, int, int) {
    if (map < 0) mapId = TileMap::mapID;
    if (zone < -1) zoneId = TileMap::zoneID;
    if (map >= 0 && map <= kLastMapId && map != TileMap::mapID) {
        bool arrived = false;
        // An exception on the journey counts as not having arrived, and the zone step is then left
        // out.
        try {
            arrived = TileMap::travelToMap(map);
        } catch (const std::exception&) {
        }
        throwIfStopped();
        if (!arrived) return;
    }
    if (zone == -1) {
        changeToQuietZone();
    } else if (zone < 0 || zone == TileMap::zoneID) {
        return;
    } else {
        changeZone(zone);
    }
    Code::sleep(500);
}

void Auto::resetPlace() {
    mapId = -1;
    zoneId = -1;
    Code::visitedZones.clear();
}

// ---- ground items

namespace {

// Near walks to an item more than 22 px away on either axis. Reach walks only when the item is
// within 150 px sideways, and asks for farther ones from where the character stands.
enum class PickWalk { Near, Reach };

// The first ground item that passes, walked to and asked for; null when none.
template <class Wanted>
std::shared_ptr<ItemMap> pickFirst(Wanted wanted, PickWalk walk, bool focus, bool skipOthers) {
    const auto me = Char::myChar();
    std::shared_ptr<ItemMap> item;
    // Takes the first fit in list order, not the nearest. With skipOthers, an item carrying
    // othersFlag is left alone until isOld() holds.
    for (const auto& it : GameScr::itemsOnGround)
        if (it && it->template_ && wanted(*it->template_) && !(skipOthers && it->othersFlag && !it->isOld())) {
            item = it;
            break;
        }
    if (!item) return nullptr;
    const int dx = std::abs(item->x - me->x), dy = std::abs(item->y - me->y);
    // An item at dx 200 is walked to under Near but not under Reach; at dx 10 and dy 0 it is the
    // other way round.
    const bool walks = walk == PickWalk::Near ? dx > kNear || dy > kNear : dx <= kPickReachX;
    if (walks) Char::moveTo(item->x, item->y);
    // Under Reach, an item asked for from afar does not become the focus.
    if (focus && (walk == PickWalk::Near || walks)) me->itemFocus = item;
    Service::getInstance().requestPickItem(item->itemMapID);
    return item;
}

}  // namespace

// Sets no focus and does not skip items with othersFlag; after a request it sleeps a fixed second
// instead of using ItemMap::waitPickUp.
void Auto::pickQuestItems() {
    if (pickFirst([](const ItemTemplate& t) { return t.isType25To28(); }, PickWalk::Near, false, false))
        Code::sleep(1000);
}

void Auto::pickItems11() {
    if (pickFirst([](const ItemTemplate& t) { return t.id == 11; }, PickWalk::Near, true, true)) {
        ItemMap::waitPickUp(1000);
        // Tested right after the wait, so a stopped run ends before its next action.
        throwIfStopped();
    }
}

void Auto::pickPotions() {
    if (pickFirst([](const ItemTemplate& t) { return t.type == kHpPotionType || t.type == kMpPotionType; },
                  PickWalk::Reach, true, true)) {
        ItemMap::waitPickUp(1000);
        throwIfStopped();
    }
}

void Auto::pickType27Items() {
    // The item with id 12 is accepted whatever its type.
    if (pickFirst([](const ItemTemplate& t) { return t.type == 27 || t.id == 12; }, PickWalk::Reach, true, true)) {
        ItemMap::waitPickUp(1000);
        throwIfStopped();
    }
}
