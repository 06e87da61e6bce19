/*
 * Chooses what the player's character is focused on: a monster, an NPC, a character or a ground
 * item. updateOwnChar does it automatically, keeping a focus that is still in range and otherwise
 * taking a near target, while buildFocusList steps through the targets in view one call at a time.
 * They share the four focus fields and isListFocus, which makes the automatic choice wait while a
 * listed target stays near the view. Both finish by leaving one kind of focus and clearing the
 * others. The last methods are small lookups for visibility, character index and nearest NPC.
 */
#include <algorithm>
#include <array>
#include <cstdlib>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Skill.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {
// These numbers index best in updateOwnChar and are the kinds that clearOtherFocus takes, so the
// two must change together.
constexpr int kMobKind = 0, kNpcKind = 1, kCharKind = 2, kItemKind = 3;
constexpr int kItemReach = 48;  // an item is taken within this many pixels on both axes
constexpr int kNpcTemplate13 = 13;
constexpr int kTypeYen = 19, kTypeHp = 16, kTypeMp = 17, kTypeMaterial = 26;

struct Rect {
    int x0, x1, y0, y1;
    bool contains(int x, int y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
};

// A PK map: type 3 or map 111.
bool isPkMap() { return TileMap::mapType == TileMap::MAP_TYPE3 || TileMap::mapID == 111; }

// The rectangle in which a list focus and a ground-item focus are kept.
Rect keepRect() {
    // Reaches 10 pixels past the view on the left and right, where focusListRect stays 10 inside.
    // With cameraX 0 and a width of 320, a target is listed from 10 to 310 but kept from -10 to
    // 330, so it isn't lost right at the edge.
    return {GameScr::cameraX - 10, GameScr::cameraX + GameCanvas::w + 10, GameScr::cameraY,
            GameScr::cameraY + GameCanvas::h - GameScr::hudHeight + 10};
}

Rect focusListRect() {
    return {GameScr::cameraX + 10, GameScr::cameraX + GameCanvas::w - 10, GameScr::cameraY + 10,
            GameScr::cameraY + GameScr::viewHeight};
}

// The larger of the two axis distances: 30 across and 40 down gives 40.
int focusDistance(int x1, int y1, int x2, int y2) { return std::max(std::abs(x1 - x2), std::abs(y1 - y2)); }

bool isDeadStatus(int status) { return status == Char::STATUS_DYING || status == Char::STATUS_DEAD; }

// Monster templates of a team-war side that its own characters never focus.
bool isOwnTeamMob(int typePk, int templateId) {
    switch (typePk) {
        case 4:
            return templateId == 97 || templateId == 98 || templateId == 167 || templateId == 200;
        case 5:
            return templateId == 96 || templateId == 99 || templateId == 166 || templateId == 199;
        case 6:
            return templateId == 198;
        default:
            return false;
    }
}

// A hidden egg monster out of view is never focused.
bool isHiddenEgg(const Mob& m) {
    return m.templateId == Mob::EGG_TEMPLATE && m.status == Mob::STATUS_HIDDEN && !m.isInCamera();
}

// The item type passes the automatic pick-up.
bool passesPickUp(int type) {
    // Comes before the pick flags and so overrides them. Among the flags the first one set
    // decides, and with none set every type passes.
    if (GameScr::autoFireState != 0 && GameScr::isEquipmentEmpty()) return type == kTypeYen;
    if (Char::isAPickNone) return false;
    if (Char::isAPickYen) return type == kTypeYen;
    if (Char::isAPickYenHpMp) return type == kTypeYen || type == kTypeHp || type == kTypeMp;
    if (Char::isAPickYenHpMpMaterial)
        return type == kTypeYen || type == kTypeHp || type == kTypeMp || type == kTypeMaterial;
    return true;
}

bool isTeamType(int typePk) { return typePk >= 4 && typePk <= 7; }
}  // namespace

// Has no effect on characters other than the player's own. The back link is removed only if it
// points here, so a link to another character survives.
void Char::clearNpcFocus() {
    if (!isMe || !npcFocus) return;
    // The NPC's own character focus is its link back to the character that focused it.
    if (npcFocus->charFocus.lock().get() == this) npcFocus->charFocus.reset();
    npcFocus.reset();
}

void Char::clearOtherFocus(int kind) {
    // A kind outside 0 to 3, such as the -1 for nothing found, leaves all four focuses untouched.
    if (kind < 0 || kind > 3) return;
    if (kind != 0) mobFocus.reset();
    if (kind != 1) clearNpcFocus();
    if (kind != 2) charFocus.reset();
    if (kind != 3) itemFocus.reset();
}

// Works in stages: items, monsters, NPCs, characters. A focus still held in range ends the search
// at its stage and drops the others, even a nearer target found a stage earlier: a held NPC 60
// pixels away beats a monster newly found at 20. If nothing is held, the distances in best decide
// at the end.
void Char::updateOwnChar() {
    auto focus = charFocus.lock();
    if (focus && (focus->isUntouchable || (isListFocus && (focus->status == STATUS_HIDDEN || focus->isInvisible)))) {
        charFocus.reset();
        focus = nullptr;
    }
    // Works on odd ticks only, and leaves the focus alone while the player may attack the focused
    // character.
    if (GameCanvas::gameTick % 2 == 0 || canAttack(focus)) return;

    const int cls = classId();
    const bool liftClass = cls == 0 || cls == 1 || cls == 3 || cls == 5;
    // Raises the upper edge of the monster rectangle for four classes: with y 200 and ry 30 it
    // lies at 130 rather than 170.
    const int lift = liftClass && GameScr::autoFireState != 1 ? -40 : 0;
    std::array<int, 4> best{-1, -1, -1, -1};
    const bool pkMap = isPkMap();
    const Rect keep = keepRect();

    // A target chosen from the list is held until it leaves the keep rectangle; only then does the
    // automatic choice resume.
    if (isListFocus) {
        if ((mobFocus && mobFocus->status >= Mob::STATUS_STAND && keep.contains(mobFocus->x, mobFocus->y)) ||
            (npcFocus && keep.contains(npcFocus->x, npcFocus->y)) ||
            (focus && keep.contains(focus->x, focus->y)) ||
            (itemFocus && keep.contains(itemFocus->x, itemFocus->y)))
            return;
        isListFocus = false;
    }

    // Ground items.
    if (itemFocus && keep.contains(itemFocus->x, itemFocus->y)) {
        clearOtherFocus(kItemKind);
        return;
    }
    // If the focused item has just left the rectangle, the search covers all of that rectangle;
    // otherwise only items within kItemReach count.
    const bool heldItem = itemFocus != nullptr;
    itemFocus.reset();
    for (const auto& it : GameScr::itemsOnGround) {
        if (!it) continue;
        const bool candidate = heldItem ? keep.contains(it->x, it->y)
                                        : std::abs(it->x - x) <= kItemReach && std::abs(it->y - y) <= kItemReach;
        if (!candidate) continue;
        const int d = focusDistance(it->x, it->y, x, y);
        if (itemFocus && d >= best[kItemKind]) continue;
        if (!it->template_ || !passesPickUp(it->template_->type)) continue;
        // While the auto-fight zone is on no item is focused, but the distance still counts.
        if (!GameScr::zoneOn) itemFocus = it;
        best[kItemKind] = d;
    }

    // Monsters.
    const int rx = mySkill ? mySkill->dx : 0;
    const int ry = mySkill ? mySkill->dy : 0;
    const int widen = pkMap ? 0 : 10;
    // The lower edge is at most 30 pixels below the character: ry 50 gives y + 30, ry 20 gives y +
    // 20.
    const Rect mobRect{x - rx - widen, x + rx + widen, y - ry + lift, std::min(y + ry, y + 30)};
    if (mobFocus && mobFocus->status >= Mob::STATUS_STAND && mobRect.contains(mobFocus->x, mobFocus->y)) {
        clearOtherFocus(kMobKind);
        return;
    }
    mobFocus.reset();
    for (const auto& m : GameScr::mobs) {
        if (!m || isOwnTeamMob(typePk, m->templateId) || isHiddenEgg(*m)) continue;
        if (!pkMap && m->templateId == Mob::EGG_TEMPLATE) continue;
        if (GameScr::zoneOn && m->levelBoss == 3) continue;
        if (!mobRect.contains(m->x, m->y) || m->status < Mob::STATUS_STAND) continue;
        const int d = focusDistance(m->x, m->y, x, y);
        // On a tie the monster that comes first in the list stays.
        if (!mobFocus || d < best[kMobKind]) {
            mobFocus = m;
            best[kMobKind] = d;
        }
    }

    // NPCs.
    const auto npcRect = [this](const Npc& n) {
        const bool small = n.template_ && n.template_->npcTemplateId == kNpcTemplate13;
        const int w = small ? 20 : 80, h = small ? 10 : 30;
        return Rect{x - w, x + w, y - h, y + h};
    };
    if (npcFocus) {
        if (npcRect(*npcFocus).contains(npcFocus->x, npcFocus->y)) {
            clearOtherFocus(kNpcKind);
            return;
        }
        clearNpcFocus();
    }
    // On a MAP_TYPE1 map that is not a PK map no new NPC is picked, though one already held was
    // kept above.
    if (pkMap || TileMap::mapType != TileMap::MAP_TYPE1) {
        for (const auto& n : GameScr::npcs) {
            if (!n || n->status == STATUS_HIDDEN || !npcRect(*n).contains(n->x, n->y)) continue;
            const int d = focusDistance(n->x, n->y, x, y);
            if (npcFocus && d >= best[kNpcKind]) continue;
            // With the zone and auto fire both on, the first NPC in range ends the loop without
            // being focused.
            if (GameScr::zoneOn && GameScr::autoFireState != 0) break;
            npcFocus = n;
            best[kNpcKind] = d;
        }
    }

    // Characters.
    const Rect charRect = pkMap ? Rect{x - 40, x + 40, y - 30, y + 30} : Rect{x - 80, x + 80, y - 30, y + 30};
    if (focus && charRect.contains(focus->x, focus->y) && focus->status != STATUS_HIDDEN && !focus->isInvisible &&
        !(pkMap && isDeadStatus(focus->status))) {
        clearOtherFocus(kCharKind);
        return;
    }
    const bool droppedChar = focus != nullptr;
    charFocus.reset();
    bool found = false;
    for (const auto& t : GameScr::charsInMap) {
        if (!t || t->isUntouchable || t->status == STATUS_HIDDEN || isDeadStatus(t->status) || t->isInvisible ||
            dieX != 0 || dieY != 0)
            continue;
        // On PK maps only characters with another typePk qualify. Elsewhere the id decides: -2 and
        // below pass, -1 passes only when a character focus was just dropped, and 0 or above is
        // skipped.
        if (pkMap ? t->typePk == typePk : !(droppedChar ? t->charId < 0 : t->charId <= -2)) continue;
        if (!charRect.contains(t->x, t->y)) continue;
        const int d = focusDistance(t->x, t->y, x, y);
        if (!found || d < best[kCharKind]) {
            charFocus = t;
            found = true;
            best[kCharKind] = d;
        }
    }

    if (!pkMap && GameScr::zoneOn && GameScr::autoFireState != 0 && !GameScr::autoFirePaused)
        GameScr::computeZoneDistances();
    // A kind without a candidate holds -1. With {40, -1, 25, -1} the character wins; at equal
    // distances the lower kind stays.
    int kind = -1;
    for (int k = 0; k < 4; ++k)
        if (best[static_cast<size_t>(k)] != -1 && (kind == -1 || best[static_cast<size_t>(k)] < best[static_cast<size_t>(kind)]))
            kind = k;
    clearOtherFocus(kind);
}

// Moves the focus to the next target in view and wraps around at the end. While a skill paint or
// an arrow runs, nothing changes except that an untouchable character is dropped.
void Char::buildFocusList() {
    if (const auto c = charFocus.lock(); c && c->isUntouchable) charFocus.reset();
    const auto focus = charFocus.lock();
    if (skillPaint || arrow) return;
    focusList.clear();
    int kept = 0;
    const Rect rect = focusListRect();
    const bool pkMap = isPkMap();
    const auto add = [&](FocusEntry entry, bool isCurrent) {
        focusList.add(std::move(entry));
        // The size after adding equals the index of the following entry, so kept points just
        // behind the current target.
        if (isCurrent) kept = focusList.size();
    };

    const auto charPasses = [&](const Char& t) {
        if (t.isUntouchable || t.status == STATUS_HIDDEN || t.isInvisible) return false;
        if (!pkMap || TileMap::mapID == 98 || TileMap::mapID == 104) return true;
        const bool dead = isDeadStatus(t.status);
        // Here typePk 0 lists everyone, class 6 lists its own side only when dead, and otherwise
        // living opponents are listed. For typePk 4 and class 6, a dead 4 and a living 5 pass, but
        // a living 4 doesn't.
        if (TileMap::mapID == 111) {
            if (typePk == 0) return true;
            const bool otherTeam = !isTeamType(typePk) || (isTeamType(t.typePk) && t.typePk != typePk);
            if (classId() == 6 && t.typePk == typePk) return dead;
            return otherTeam && !dead;
        }
        return t.typePk != typePk && !dead;
    };
    const auto addChars = [&] {
        for (const auto& t : GameScr::charsInMap)
            if (t && charPasses(*t) && rect.contains(t->x, t->y)) add(t, t == focus);
    };
    const auto addItems = [&] {
        for (const auto& it : GameScr::itemsOnGround)
            if (it && rect.contains(it->x, it->y)) add(it, it == itemFocus);
    };
    const auto addMobs = [&] {
        for (const auto& m : GameScr::mobs)
            if (m && !isOwnTeamMob(typePk, m->templateId) && !isHiddenEgg(*m) && m->status >= Mob::STATUS_STAND &&
                rect.contains(m->x, m->y))
                add(m, m == mobFocus);
    };
    const auto addNpcs = [&] {
        for (const auto& n : GameScr::npcs)
            if (n && n->status != STATUS_HIDDEN && rect.contains(n->x, n->y)) add(n, n == npcFocus);
    };
    // The order decides what comes first when nothing is focused yet: characters on PK maps, items
    // elsewhere.
    if (pkMap) {
        addChars();
        addItems();
        addMobs();
        addNpcs();
    } else {
        addItems();
        addMobs();
        addNpcs();
        addChars();
    }

    if (focusList.empty()) {
        mobFocus.reset();
        clearNpcFocus();
        charFocus.reset();
        itemFocus.reset();
        isListFocus = false;
        return;
    }
    // With four entries and the current one at index 1, kept is 2 and entry 2 follows; at index 3
    // kept is 4 and the choice returns to 0. The old focuses are reset only after this, because
    // building the list compares against them.
    const FocusEntry chosen = focusList.get(kept < focusList.size() ? kept : 0);
    mobFocus.reset();
    clearNpcFocus();
    charFocus.reset();
    itemFocus.reset();
    std::visit(
        [this](const auto& target) {
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, std::shared_ptr<Mob>>) mobFocus = target;
            else if constexpr (std::is_same_v<T, std::shared_ptr<Npc>>) npcFocus = target;
            else if constexpr (std::is_same_v<T, std::shared_ptr<Char>>) charFocus = target;
            else itemFocus = target;
        },
        chosen);
    isListFocus = true;
}

bool Char::isInCamera() const { return GameScr::isInView(x, y); }

// Hidden and invisible characters count as out of view wherever they stand.
bool Char::isCharInCamera(const Char& c) {
    if (c.status == STATUS_HIDDEN || c.isInvisible) return false;
    return GameScr::cameraX <= c.x && c.x <= GameScr::cameraX + GameCanvas::w && GameScr::cameraY + 10 <= c.y &&
           c.y <= GameScr::cameraY + GameScr::viewHeight;
}

// The index holds only until charsInMap changes; -1 means that no character there has this id.
int Char::findCharIndexById(int charId) {
    for (int i = 0; i < GameScr::charsInMap.size(); ++i) {
        const auto c = GameScr::charsInMap.get(i);
        if (c && c->charId == charId) return i;
    }
    return -1;
}

// Measures from the player's character, not from a given one. The result is null when no NPC has
// the template, the first in the list wins a tie, and hidden NPCs are not filtered out.
std::shared_ptr<Npc> Char::findNearestNpcByTemplate(int templateId) {
    const auto me = myChar();
    std::shared_ptr<Npc> nearest;
    int best = 0;
    for (const auto& npc : GameScr::npcs) {
        if (!npc || !npc->template_ || npc->template_->npcTemplateId != templateId) continue;
        const int d = distance(npc->x, npc->y, me->x, me->y);
        if (!nearest || d < best) {
            nearest = npc;
            best = d;
        }
    }
    return nearest;
}
