// Timed effects on the own character and on other characters: added, renewed and removed, with
// what each kind does to its character; and the server's effect animations and screen flashes.
#include "dispatch/Controller.h"

#include <cstdint>
#include <memory>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/ServerEffect.h"
#include "framework/GameCanvas.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"

namespace {

// The kinds of timed effect (EffectTemplate::type) that do more than sit in the list.
enum EffectKind : sbyte {
    kFood = 0,            // its end brings hp and mp
    kGlow = 1,            // animation 48 while it lasts
    kPinned = 2,          // stands at a position, neither moves nor acts
    kStunned = 3,         // stands at a position; the own character neither moves nor acts
    kHpEndA = 4,          // its end brings hp
    kInvisible = 11,
    kInvisibleHpMp = 12,  // invisible; its end brings hp and mp
    kHpEndB = 13,
    kRooted = 14,         // stands at a position, does not move
    kHpEndC = 17,
    kHpAndMaxEnd = 23,    // its end brings hp and max hp
};

// Animations of the effect table.
constexpr int kGlowAnimation = 48, kStunAnimation = 43, kRootAnimation = 76;
constexpr int kVisibilityAnimation = 60;
constexpr int kPinEndAnimation = 77, kPinEndAboveFeet = 9;
constexpr int kMobAnimation = 67;
constexpr int kFlashAnimation = 119;
constexpr int kFlashTicks = 70, kPlainFlashTicks = 40;

int nowSeconds() { return static_cast<int>(mSystem::millisSinceEpoch() / 1000); }

// The second an effect that began that many seconds ago started; wraps as the 32-bit field does.
int startedAgo(int elapsed) { return static_cast<int>(static_cast<int64_t>(nowSeconds()) - elapsed); }

// The effect payload: template id, elapsed seconds, length in ms, parameter. The template id
// is checked by the constructor, before anything changes.
std::shared_ptr<Effect> readEffect(myReader& r) {
    const sbyte id = r.readByte();
    const int elapsed = r.readInt();
    const int lengthMs = r.readInt();
    const short param = r.readShort();
    return std::make_shared<Effect>(id, startedAgo(elapsed), lengthMs, param);
}

// The template of an id from the message; an unknown id throws, so nothing changes.
std::shared_ptr<EffectTemplate> templateOf(sbyte id) { return Effect(id, 0, 0, 0).template_; }

sbyte typeOf(const Effect& e) { return e.template_ ? e.template_->type : -1; }

// Renewal: the first effect of the new template's type takes the new template, start, length and
// parameter; without one nothing more is read.
void renew(myReader& r, Char& c) {
    const auto t = templateOf(r.readByte());
    for (const auto& e : c.vEff) {
        if (!e || typeOf(*e) != t->type) continue;
        const int elapsed = r.readInt();
        const int lengthMs = r.readInt();
        e->template_ = t;
        e->timeStart = startedAgo(elapsed);
        e->timeLength = lengthMs / 1000;
        e->param = r.readShort();
        return;
    }
}

// Removal: the first effect of the template sent leaves the list and gives its type. When the
// character has none, the rest is read by the sent template's type and nothing is applied: an
// effect of the same type may still be in force.
struct Removal {
    sbyte type;
    bool apply;
};

Removal remove(myReader& r, Char& c) {
    const sbyte id = r.readByte();
    const auto t = templateOf(id);
    for (const auto& e : c.vEff) {
        if (!e || !e->template_ || e->template_->id != id) continue;
        const std::shared_ptr<Effect> kept = e;
        c.vEff.remove(kept);
        return {typeOf(*kept), true};
    }
    return {t->type, false};
}

// The character stands where the server pins it. The own character's keys held or pressed so
// far do nothing more; another character's update keeps it at that position.
void pin(myReader& r, Char& c, bool own) {
    if (own) {
        GameCanvas::clearKeyPressed();
        GameCanvas::clearKeyHeld();
    }
    const int x = r.readShort();
    const int y = r.readShort();
    if (!own) {
        c.serverX = x;
        c.serverY = y;
    }
    c.x = x;
    c.y = y;
    c.status = Char::STATUS_STAND;
}

void visibilityAnimation(const Char& c) { ServerEffect::addServerEffect(kVisibilityAnimation, c.x, c.y, 1); }

void readHpMp(myReader& r, Char& c, bool apply) {
    const int hp = r.readInt();
    const int mp = r.readInt();
    if (!apply) return;
    c.hp = hp;
    c.mp = mp;
}

void readHp(myReader& r, Char& c, bool apply) {
    const int hp = r.readInt();
    if (apply) c.hp = hp;
}

void readHpAndMax(myReader& r, Char& c, bool apply) {
    const int hp = r.readInt();
    const int maxHp = r.readInt();
    if (!apply) return;
    c.hp = hp;
    c.maxHp = maxHp;
}

std::shared_ptr<Char> other(myReader& r) { return GameScr::findCharById(r.readInt()); }

// A new effect joins the character's list and acts by its kind; only the own character's
// movement and keys are locked.
void added(myReader& r, const std::shared_ptr<Char>& c, bool own) {
    const auto e = readEffect(r);
    c->vEff.add(e);
    switch (typeOf(*e)) {
        case kGlow: ServerEffect::addServerEffectTimed(kGlowAnimation, c, e->timeLength); break;
        case kPinned:
            pin(r, *c, own);
            if (own) c->moveLocked = true;
            c->actionLocked = true;
            break;
        case kStunned:
            pin(r, *c, own);
            if (own) Char::isKeyLocked = true;
            ServerEffect::addServerEffectTimed(kStunAnimation, c, e->timeLength);
            break;
        case kInvisible:
        case kInvisibleHpMp:
            c->isInvisible = true;
            visibilityAnimation(*c);
            break;
        case kRooted:
            pin(r, *c, own);
            if (own) c->moveLocked = true;
            ServerEffect::addServerEffectTimed(kRootAnimation, c, e->timeLength);
            break;
        default: break;
    }
}

}  // namespace

void Controller::ownEffectAdded(Message& m) { added(m.reader(), Char::myChar(), true); }

void Controller::ownEffectRenewed(Message& m) {
    renew(m.reader(), *Char::myChar());
    if (!GameScr::charPanelOpen) GameScr::getInstance()->closePanels();
}

void Controller::ownEffectRemoved(Message& m) {
    myReader& r = m.reader();
    const auto me = Char::myChar();
    const auto [type, apply] = remove(r, *me);
    switch (type) {
        case kFood:
            readHpMp(r, *me, apply);
            if (apply) InfoMe::addInfo(mResources::hungry);
            break;
        case kInvisibleHpMp:
            readHpMp(r, *me, apply);
            if (!apply) break;
            me->isInvisible = false;
            visibilityAnimation(*me);
            break;
        case kPinned:
            if (!apply) break;
            me->moveLocked = false;
            me->actionLocked = false;
            ServerEffect::addServerEffect(kPinEndAnimation, me->x, me->y - kPinEndAboveFeet, 1);
            break;
        case kStunned:
            if (apply) Char::isKeyLocked = false;
            break;
        case kInvisible:
            if (!apply) break;
            me->isInvisible = false;
            visibilityAnimation(*me);
            break;
        case kRooted:
            if (apply) me->moveLocked = false;
            break;
        case kHpAndMaxEnd: readHpAndMax(r, *me, apply); break;
        case kHpEndA:
        case kHpEndB:
        case kHpEndC: readHp(r, *me, apply); break;
        default: break;
    }
}

void Controller::charEffectAdded(Message& m) {
    myReader& r = m.reader();
    if (const auto c = other(r)) added(r, c, false);
}

void Controller::charEffectRenewed(Message& m) {
    myReader& r = m.reader();
    if (const auto c = other(r)) renew(r, *c);
}

void Controller::charEffectRemoved(Message& m) {
    myReader& r = m.reader();
    const auto c = other(r);
    if (!c) return;
    const auto [type, apply] = remove(r, *c);
    switch (type) {
        case kFood: readHpMp(r, *c, apply); break;
        case kPinned:
            if (!apply) break;
            c->actionLocked = false;
            ServerEffect::addServerEffect(kPinEndAnimation, c->x, c->y - kPinEndAboveFeet, 1);
            break;
        case kHpEndA:
        case kHpEndB:
        case kHpEndC: readHp(r, *c, apply); break;
        case kInvisible: {
            const int x = r.readUnsignedShort();
            const int y = r.readUnsignedShort();
            if (!apply) break;
            c->serverX = c->x = x;
            c->serverY = c->y = y;
            c->isInvisible = false;
            visibilityAnimation(*c);
            break;
        }
        case kInvisibleHpMp:
            readHpMp(r, *c, apply);
            if (!apply) break;
            c->isInvisible = false;
            visibilityAnimation(*c);
            break;
        case kHpAndMaxEnd: readHpAndMax(r, *c, apply); break;
        default: break;
    }
}

void Controller::ownServerEffect(Message& m) {
    const short id = m.reader().readShort();
    const auto me = Char::myChar();
    ServerEffect::addServerEffect(id, me->x, me->y, 1);
}

void Controller::mobServerEffect(Message& m) {
    const auto mob = Mob::findMobById(m.reader().readUnsignedByte());
    if (mob) ServerEffect::addServerEffect(kMobAnimation, mob->x, mob->y, 1);
}

void Controller::flashWithEffect(Message&) {
    GameScr::getInstance()->closePanels();
    GameCanvas::flashTimer = kFlashTicks;
    GameCanvas::isFlashing = true;
    ServerEffect::addServerEffect(kFlashAnimation, GameScr::cameraX + GameScr::viewWidth / 2,
                                  GameScr::cameraY + GameScr::viewHeight / 2, 1);
}

void Controller::flash(Message&) {
    GameCanvas::flashTimer = kPlainFlashTicks;
    GameCanvas::isFlashing = true;
}
