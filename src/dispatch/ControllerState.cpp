// Combat, monster flags and character state: casts of other characters and their targets, hit
// points and mana, teleports and jumps, the own experience, coins and death, dummies, monster
// flags and drops, pets' attacks and the auto-fight zone.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/ServerEffect.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/Math.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "world/BuNhin.h"
#include "world/ItemMap.h"
#include "world/TileMap.h"

namespace {

constexpr int kRideEffect = 60;       // a rider leaves the mount; also dummies, drops
constexpr int kMountEffectOption = 500;  // option 66 from which leaving riding B shows the effect
constexpr int kIceBreakEffect = 77;
constexpr int kIceBreakAbove = 9;
constexpr int kJumpEffect = 141, kJumpEffectLoops = 2;
constexpr int kMaxTargets = 10;
constexpr int kDropFocusReach = 23;  // px on either axis
constexpr int kWholeMapRange = 361;  // a zone range from which the zone is the whole map
// Bytes of 119: 0 a character's jump, 255 the zone on, any other the zone off.
constexpr int kJump = 0, kZoneOn = 255;
constexpr int kPetTargetChar = 1, kPetTargetMob = 0;
// Floating text styles: own character, another one.
constexpr int kOwnLoss = 0, kOwnGain = 8, kOwnNone = 7, kOtherLoss = 5, kOtherGain = 3, kOtherNone = 4;
constexpr int kMobHpStyle = 4, kExpStyle = 2;

// Fixes the sideways motion at 0 and the rise at -2, so the handlers here choose only text, place
// and style.
void flyingText(const std::string& text, int x, int y, int style) { GameScr::addFlyingText(text, x, y, 0, -2, style); }

// After the cast: up to ten target ids of idBytes each while bytes remain (an id of nobody is
// a target of none); the first target turns the caster and becomes its focus. No id leaves the
// targets as they were.
template <typename Find, typename Focus, typename Ref>
void takeTargets(const std::shared_ptr<Char>& c, myReader& r, int idBytes, Find find, Focus Char::*focus,
                 std::vector<Ref> Char::*list) {
    // The element type is whatever find returns, so one template serves both monsters and
    // characters.
    std::vector<decltype(find(r))> targets;
    while (targets.size() < kMaxTargets && r.available() >= idBytes) targets.push_back(find(r));
    if (targets.empty()) return;
    // An id of nobody still takes its place in the list, so the first entry can be null. The
    // caster then keeps its direction, while the focus and the list below are still replaced. A
    // target at the caster's own x gives direction 1.
    if (const auto& first = targets.front()) c->dir = first->x < c->x ? -1 : 1;
    (*c).*focus = targets.front();
    (*c).*list = std::vector<Ref>(targets.begin(), targets.end());
}

}  // namespace

// Reads the caster's id and the paint index and leaves the reader at the bytes after them, which
// skillOnMobs and skillOnChars take as targets. On null the index has not been read, so a caller
// has to stop there.
std::shared_ptr<Char> Controller::castSkill(myReader& r, UnknownPaint unknown) {
    const auto c = GameScr::findCharById(r.readInt());
    if (!c) return nullptr;
    const int index = r.readByte();
    // PlaysNone passes on whatever the list's get returns for the index; otherwise the index goes
    // through ReadCheck::at, which is given the field's name.
    const auto paint = unknown == UnknownPaint::PlaysNone
                           ? GameScr::skillPaints.get(index)
                           : ReadCheck::at(GameScr::skillPaints.raw(), index, "skill paint");
    // The tile is looked up only for a pixel inside the map. A caster outside it counts as in the
    // air and gets 1, like one over a tile without the T_TOP bit.
    const bool onGround =
        TileMap::containsPixel(c->x, c->y) && (TileMap::tileTypeAtPixel(c->x, c->y) & TileMap::T_TOP) != 0;
    c->useSkillPaint(paint, onGround ? 0 : 1);
    return c;
}

// The two mounts are tested one after the other, so a character with both flags set leaves both.
// parkEffect decides only about the effect of riding A; for riding B the mount option decides. A
// character without a mount is left unchanged.
void Controller::leaveMount(const std::shared_ptr<Char>& self, bool parkEffect) {
    Char& c = *self;
    if (c.isRidingB) {
        c.isRidingB = false;
        c.lastStandTime = mSystem::currentTimeMs();
        if (c.mountOption66 >= kMountEffectOption) ServerEffect::addServerEffect(kRideEffect, self, 1);
    }
    if (c.isRidingA) {
        c.isRidingA = false;
        c.isRidingAOff = true;
        if (parkEffect) ServerEffect::addServerEffect(kRideEffect, self, 1);
    }
}

// For messages that may name the own character as well as others. The result is null for an id
// that is neither, so callers test it before use.
std::shared_ptr<Char> Controller::ownOrMapChar(int charId) {
    const auto me = Char::myChar();
    return charId == me->charId ? me : GameScr::findCharById(charId);
}

void Controller::mobHp(Message& m) {
    auto& r = m.reader();
    const auto mob = Mob::findMobById(r.readUnsignedByte());
    if (!mob) return;
    mob->hp = r.readInt();
    // The message brings the new hit points and not the change, and the text handed over is empty.
    flyingText("", mob->x, mob->y - mob->h, kMobHpStyle);
}

void Controller::ownPosition(Message& m) {
    auto& r = m.reader();
    // Both flags are cleared before the point is read: a position from the server ends the map
    // change and the wait for it.
    Char::isChangingMap = false;
    Char::isWaitMapChange = false;
    const short x = r.readShort();
    const short y = r.readShort();
    const auto me = Char::myChar();
    // Both pairs take the server's point together, so no difference between them is left from
    // before the move.
    me->x = me->cxSend = x;
    me->y = me->cySend = y;
}

void Controller::skillOnMobs(Message& m) {
    auto& r = m.reader();
    const auto c = castSkill(r, UnknownPaint::Abandons);
    if (!c) return;
    leaveMount(c, true);
    // Monster ids are one unsigned byte, 0 to 255. With 12 bytes left, ten become targets and two
    // stay unread.
    takeTargets(c, r, 1, [](myReader& in) { return Mob::findMobById(in.readUnsignedByte()); }, &Char::mobFocus,
                &Char::attackMobs);
}

void Controller::skillOnChars(Message& m) {
    auto& r = m.reader();
    const auto c = castSkill(r, UnknownPaint::Abandons);
    if (!c) return;
    leaveMount(c, true);
    // Character ids are four bytes: a tail of 10 bytes gives two targets and leaves two bytes
    // unread. The lookup through ownOrMapChar lets the own character be a target.
    takeTargets(c, r, 4, [](myReader& in) { return ownOrMapChar(in.readInt()); }, &Char::charFocus,
                &Char::attackChars);
}

void Controller::hpMp(Message& m) {
    auto& r = m.reader();
    const auto c = ownOrMapChar(r.readInt());
    if (!c) return;
    const int hp = r.readInt();
    // The payload alternates: hit points, first damage part, mana, second damage part. Reading the
    // two parts next to each other would take the mana for damage.
    const int damageA = r.readInt();
    const int mp = r.readInt();
    const int damageB = r.readInt();
    c->hp = hp;
    c->mp = mp;
    // The total wraps in 32 bits, as the server adds it.
    const int total = Math::wrappingAdd(damageA, damageB);
    const bool me = c->isMe;
    std::string text;
    // A sum of zero keeps the empty text and this style, also when the parts cancel out, as 40 and
    // -40 do.
    int style = me ? kOwnNone : kOtherNone;
    if (total != 0) {
        // Widened to 64 bits first, because the absolute value of -2147483648 does not fit in 32.
        text = "-" + std::to_string(std::llabs(int64_t{total}));
        // A positive sum is a loss and a negative one a gain: parts of 30 and -5 add up to 25 and
        // take a loss style.
        style = total > 0 ? (me ? kOwnLoss : kOtherLoss) : (me ? kOwnGain : kOtherGain);
    }
    flyingText(text, c->x, c->y - c->ch, style);
}

void Controller::teleport(Message& m) {
    auto& r = m.reader();
    const auto a = ownOrMapChar(r.readInt());
    if (!a) return;
    const short x = r.readShort();
    const short y = r.readShort();
    // The first character is not moved here; the point is only left in its teleport field. The
    // second, if known, is put on the same point at once.
    a->teleport = std::array<short, 3>{0, x, y};
    const auto b = ownOrMapChar(r.readInt());
    if (!b) return;
    b->x = x;
    b->y = y;
}

void Controller::expExtraSpent(Message& m) {
    const int64_t v = m.reader().readLong();
    const auto me = Char::myChar();
    // Wraps in 64 bits, as the server subtracts.
    me->expExtra = static_cast<int64_t>(static_cast<uint64_t>(me->expExtra) - static_cast<uint64_t>(v));
    // The amount is taken off expExtra but shown with a plus: 500 taken from 2000 leaves 1500 and
    // floats "+500".
    flyingText("+" + std::to_string(v), me->x, me->y - me->ch, kExpStyle);
}

void Controller::ownDeath(Message& m) {
    auto& r = m.reader();
    const sbyte pk = r.readByte();
    const short x = r.readShort();
    const short y = r.readShort();
    const int64_t expExtra = r.readLong();
    const auto me = Char::myChar();
    me->pkPoint = pk;
    me->queueDie(x, y);
    // This is the total of the levels already passed, so what was gained within the current level
    // is lost. setOwnExp gets it as a total, as it does in expGained.
    me->exp = GameScr::getTotalExp(me->level - 1);
    me->expExtra = expExtra;
    GameScr::setOwnExp(me->exp, true);
}

void Controller::dummyPlaced(Message& m) {
    auto& r = m.reader();
    std::string name = r.readUTF();
    const short x = r.readShort();
    const short y = r.readShort();
    GameScr::dummies.add(std::make_shared<BuNhin>(std::move(name), x, y));
    ServerEffect::addServerEffect(kRideEffect, x, y, 1);
}

void Controller::mobAttacksDummy(Message& m) {
    auto& r = m.reader();
    const auto mob = Mob::findMobById(r.readUnsignedByte());
    if (!mob) return;
    const auto dummy = GameScr::getDummyAt(r.readShort());
    if (!dummy) return;
    const short effectId = r.readShort();
    const sbyte sequence = r.readByte();
    const sbyte count = r.readByte();
    mob->setAttack(dummy);
    mob->setSkillAttack(effectId, sequence, count);
}

void Controller::dummyRemoved(Message& m) {
    const short index = m.reader().readShort();
    // Dummies are named by their place in the list. The pointer is taken before the removal,
    // because the effect below still needs the dummy's position.
    const auto dummy = GameScr::dummies.get(index);
    if (!dummy) return;
    GameScr::dummies.removeAt(index);
    ServerEffect::addServerEffect(kRideEffect, dummy->x, dummy->y, 1);
}

void Controller::dropFromMob(const Mob& mob, myReader& r) {
    const short id = r.readShort();
    const short templateId = r.readShort();
    const short x = r.readShort();
    const short y = r.readShort();
    // The item is built from two points: the monster's place and the point the server sent.
    const auto item = ItemMap::dropFrom(id, templateId, mob.x, mob.y, x, y);
    GameScr::itemsOnGround.add(item);
    // A drop at the own character's feet: the automatic focus moves on to it.
    const auto me = Char::myChar();
    // Widening before the subtraction keeps the difference from overflowing. The limit is
    // inclusive and holds on both axes: with the character at x 100, an item at 123 is near and
    // one at 124 is not.
    const auto near = [](int a, int b) { return std::abs(int64_t{a} - b) <= kDropFocusReach; };
    if (near(item->x, me->x) && near(item->y, me->y)) me->charFocus.reset();
}

void Controller::mobDrop(Message& m) {
    auto& r = m.reader();
    const auto mob = Mob::findMobById(r.readUnsignedByte());
    // A monster already gone stops the message here, so a repeated one adds no second item and
    // plays no second effect.
    if (!mob || mob->status == Mob::STATUS_GONE) return;
    mob->status = Mob::STATUS_GONE;
    ServerEffect::addServerEffect(kRideEffect, mob->x, mob->y, 1);
    dropFromMob(*mob, r);
}

// The caller passes the flag as a member pointer, so one body reads the id and the boolean for
// different flags.
void Controller::mobFlag(Message& m, bool Mob::*flag) {
    auto& r = m.reader();
    const auto mob = Mob::findMobById(r.readUnsignedByte());
    if (!mob) return;
    const bool on = r.readBoolean();
    (*mob).*flag = on;
    // The earlier state is not compared, so clearing isIce plays the effect even if it was not
    // set.
    if (flag == &Mob::isIce && !on) ServerEffect::addServerEffect(kIceBreakEffect, mob->x, mob->y - kIceBreakAbove, 1);
}

void Controller::petAttack(Message& m) {
    auto& r = m.reader();
    const auto c = ownOrMapChar(r.readInt());
    const auto pet = c ? c->mobMe : nullptr;
    if (!pet) return;
    // Sent ahead of the kind and used only for a monster target, but it has to be read each time
    // to reach the fields behind it.
    const int mobId = r.readUnsignedByte();
    const short effectId = r.readShort();
    const sbyte sequence = r.readByte();
    const sbyte count = r.readByte();
    const sbyte kind = r.readByte();
    // Only this kind is followed by another int; for the others the kind is the last byte read.
    if (kind == kPetTargetChar)
        pet->cFocus = GameScr::findCharById(r.readInt());
    else if (kind == kPetTargetMob)
        pet->mobTarget = Mob::findMobById(mobId);
    else
        pet->cFocus.reset();
    pet->setSkillAttack(effectId, sequence, count);
}

void Controller::charRevival(Message& m) {
    auto& r = m.reader();
    const auto c = ownOrMapChar(r.readInt());
    if (!c) return;
    const short x = r.readShort();
    const short y = r.readShort();
    // The message carries only the place, so hit points and mana are filled from the maxima held
    // here, before revive() runs.
    c->hp = c->maxHp;
    c->mp = c->maxMp;
    c->x = x;
    c->y = y;
    c->revive();
}

void Controller::coins(Message& m) {
    const int amount = m.reader().readInt();
    // The counter is passed by reference, so xu here and yen in yenGained share the wrapping sum
    // and the flying text.
    ownMoneyGained(Char::myChar()->xu, amount);
}

void Controller::mountToBag(Message& m) { Char::myChar()->itemMonToBag(m); }

void Controller::unusedByte(Message& m) { m.reader().readByte(); }

void Controller::jumpOrZone(Message& m) {
    auto& r = m.reader();
    // Read unsigned, since as a signed byte 255 would be -1 and never match kZoneOn. The value
    // decides what follows: a character and a point, a range, or nothing.
    const int k = r.readUnsignedByte();
    if (k == kJump) {
        const auto c = GameScr::findCharById(r.readInt());
        if (!c) return;
        ServerEffect::addServerEffect(kJumpEffect, c->x, c->y, kJumpEffectLoops);
        const short x = r.readShort();
        const short y = r.readShort();
        // The point the character's update puts it at once nothing is queued.
        c->serverX = x;
        c->serverY = y;
        ServerEffect::addServerEffect(kJumpEffect, c->x, c->y, kJumpEffectLoops);
    } else if (k == kZoneOn) {
        const int range = r.readInt();
        GameScr::zoneOn = true;
        GameScr::zoneRange = range;
        GameScr::zoneWholeMap = range >= kWholeMapRange;
        // The anchor is where the own character stands when the message arrives. For a zone over
        // the whole map the earlier anchor is left as it was.
        if (!GameScr::zoneWholeMap) {
            const auto me = Char::myChar();
            GameScr::zoneAnchorX = me->x;
            GameScr::zoneAnchorY = me->y;
        }
    } else {
        // Range and anchor keep their last values; only the switch and the firing state are reset.
        GameScr::zoneOn = false;
        GameScr::autoFireState = 0;
    }
}
