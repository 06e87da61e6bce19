// The other characters of the map: entering, moving, leaving, dying, casting at monsters and
// characters, the batch of positions and the teleport onto a monster.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Party.h"
#include "actors/ServerEffect.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"

namespace {

constexpr int kTeleportEffect = 60;  // shown where a character leaves
constexpr int kMaxCharTargets = 10;

// Faces the target: right when it stands at or right of the character.
template <typename Target>
void face(Char& c, const Target& target) {
    c.dir = c.x <= target.x ? 1 : -1;
}

}  // namespace

void Controller::charEnters(Message& m) {
    auto c = std::make_shared<Char>();
    c->charId = m.reader().readInt();
    if (readCharInfo(c, m)) GameScr::charsInMap.add(c);
}

void Controller::charMoves(Message& m) {
    auto& r = m.reader();
    const auto c = GameScr::findCharById(r.readInt());
    if (!c) return;
    const int x = r.readShort();
    const int y = r.readShort();
    c->serverX = x;
    c->serverY = y;
    c->lastUpdateTime = mSystem::currentTimeMs();
    c->goTo(x, y);
}

void Controller::charLeaves(Message& m) {
    const int charId = m.reader().readInt();
    const auto c = GameScr::findCharById(charId);
    if (!c) return;
    GameScr::charsInMap.remove(c);
    if (!c->isInvisible) ServerEffect::addServerEffect(kTeleportEffect, c->x, c->y, 1);
    Party::clear(charId);
}

void Controller::charDies(Message& m) {
    auto& r = m.reader();
    const int charId = r.readInt();
    const auto c = GameScr::findCharById(charId);
    if (!c) return;
    c->pkPoint = r.readByte();
    const short x = r.readShort();
    const short y = r.readShort();
    if (charId == Char::reviveCharId) Char::isAReviveParty = true;
    c->queueDie(x, y);
    if (const auto me = Char::myChar(); me->charFocus.lock() == c) me->charFocus.reset();
}

void Controller::charCasts(Message& m) {
    auto& r = m.reader();
    const auto c = castSkill(r, UnknownPaint::PlaysNone);
    if (!c) return;
    leaveMount(c, false);

    // The monster targets: the first must exist, or the rest of the message is dropped.
    // Ids past the end read as monster 0, as byte reads do.
    const int mobCount = ReadCheck::padded(r.readByte(), "monster targets");
    std::vector<std::shared_ptr<Mob>> mobs(static_cast<size_t>(mobCount));
    for (auto& mob : mobs) mob = Mob::findMobById(r.readUnsignedByte());
    c->attackMobs = mobs;
    if (mobs.empty()) throw ReadFailure("monster targets: none");
    const auto& first = ReadCheck::found(mobs.front(), "first monster target");
    face(*c, *first);
    c->mobFocus = first;

    // The character targets, to the end of the message; a missing first one ends them.
    std::vector<std::shared_ptr<Char>> chars;
    while (static_cast<int>(chars.size()) < kMaxCharTargets && r.available() >= 4) {
        auto target = ownOrMapChar(r.readInt());
        if (!target && chars.empty()) break;
        chars.push_back(std::move(target));
    }
    if (chars.empty()) return;
    face(*c, *chars.front());
    c->attackChars.assign(chars.begin(), chars.end());
    c->charFocus = chars.front();
}

void Controller::charPositions(Message& m) {
    auto& r = m.reader();
    const int n = r.readByte();
    const int64_t now = mSystem::currentTimeMs();
    for (int i = 0; i < n; ++i) {
        const auto c = GameScr::findCharById(r.readInt());
        const int x = r.readShort();
        const int y = r.readShort();
        const int hp = r.readInt();
        if (!c) continue;
        c->x = x;
        c->y = y;
        c->hp = hp;
        c->lastUpdateTime = now;
    }
}

void Controller::charTeleportsToMob(Message& m) {
    auto& r = m.reader();
    const auto mob = Mob::findMobById(r.readUnsignedByte());
    const auto c = ownOrMapChar(r.readInt());
    if (!mob || !c) return;
    c->teleport = std::array<short, 3>{0, static_cast<short>(mob->x), static_cast<short>(mob->y)};
}
