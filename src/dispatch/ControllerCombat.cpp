// Monster attacks, hits, deaths and respawns: the server decides, the client animates.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/ServerEffect.h"
#include "dispatch/Controller.h"
#include "framework/Math.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"

namespace {

constexpr int kCriticalFont = 3;
constexpr int kHitFont = 5;
constexpr int kNoKind = -1;             // a blow without its kind's own effect
constexpr int kLargeHitOffset = 32767;  // a negative damage stands for its absolute value plus this
constexpr int kEggRespawnEffect = 148;
constexpr int kRespawnEffect = 60;

// A trailing int that the server may leave out.
std::optional<int> optionalInt(myReader& r) {
    if (r.available() < 4) return std::nullopt;
    return r.readInt();
}

// "-" and the damage over the monster.
void showDamage(const Mob& mob, int damage, bool critical) {
    const int64_t shown = damage < 0 ? kLargeHitOffset - int64_t{damage} : int64_t{damage};
    GameScr::addFlyingText("-" + std::to_string(shown), mob.x, mob.y - mob.h, 0, -2, critical ? kCriticalFont : kHitFont);
}

// The special attack of the blow: effect id, sequence and count.
void readSkillAttack(Mob& mob, myReader& r) {
    const int effectId = r.readShort();
    const int sequence = r.readByte();
    const int count = r.readByte();
    mob.setSkillAttack(effectId, sequence, count);
}

// The blow lands at once when the monster's previous attack has not handed its damage over
// yet; otherwise it starts an attack that hands the damage over when it ends.
void attack(Mob& mob, const std::shared_ptr<Char>& c, int hpDamage, int mpDamage) {
    if (mob.damagePending) {
        c->takeDamage(hpDamage, mpDamage, false, kNoKind);
        mob.playHitEffect();
        return;
    }
    mob.damageHp = hpDamage;
    mob.damageMp = mpDamage;
    mob.setAttack(c);
}

}  // namespace

void Controller::mobAttacksMe(Message& m) {
    auto& r = m.reader();
    const auto mob = Mob::findMobById(r.readUnsignedByte());
    if (!mob) return;
    const int hpDamage = r.readInt();
    const auto mpDamage = optionalInt(r);
    attack(*mob, Char::myChar(), hpDamage, mpDamage.value_or(0));
    if (mpDamage) readSkillAttack(*mob, r);
}

void Controller::mobAttacksChar(Message& m) {
    auto& r = m.reader();
    const auto mob = Mob::findMobById(r.readUnsignedByte());
    const int charId = r.readInt();
    const int newHp = r.readInt();
    if (!mob) return;
    const auto c = GameScr::findCharById(charId);
    if (!c) return;
    // Local: a blow that lands at once leaves the damage of an attack still under way alone.
    const int damage = Math::clampToInt(int64_t{c->hp} - newHp);
    c->hpFromServer = newHp;
    const auto mp = optionalInt(r);
    if (mp) c->mp = *mp;
    // Another character's mana comes from the server: its blows take none.
    attack(*mob, c, damage, 0);
    if (mp) readSkillAttack(*mob, r);
}

void Controller::mobHit(Message& m) {
    auto& r = m.reader();
    const auto mob = Mob::findMobById(r.readUnsignedByte());
    if (!mob) return;
    mob->hp = r.readInt();
    const int damage = r.readInt();
    const bool critical = r.readBoolean();
    if (r.available() >= 1) {
        mob->levelBoss = r.readByte();
        if (const auto maxHp = optionalInt(r)) mob->maxHp = *maxHp;
    }
    showDamage(*mob, damage, critical);
}

void Controller::mobDies(Message& m) {
    auto& r = m.reader();
    const auto mob = Mob::findMobById(r.readUnsignedByte());
    if (!mob || mob->status == Mob::STATUS_GONE) return;
    mob->startDie();
    const int damage = r.readInt();
    const bool critical = r.readBoolean();
    showDamage(*mob, damage, critical);
    dropFromMob(*mob, r);
}

void Controller::mobRespawns(Message& m) {
    auto& r = m.reader();
    const auto mob = Mob::findMobById(r.readUnsignedByte());
    if (!mob) return;
    mob->element = r.readByte();
    mob->levelBoss = r.readByte();
    mob->status = Mob::STATUS_MOVE;
    mob->x = mob->xFirst;
    mob->y = mob->yFirst;
    mob->dieRequested = false;
    mob->hp = mob->maxHp = r.readInt();
    if (mob->templateId == Mob::EGG_TEMPLATE)
        ServerEffect::addServerEffect(kEggRespawnEffect, mob->x, mob->y, 0);
    else
        ServerEffect::addServerEffect(kRespawnEffect, mob->x, mob->y, 1);
}
