/*
 * Handles a character's death, its revival and its loss of hp and mp. takeDamage adjusts the
 * values and shows text and effect, but leaves a living character at least 1 hp. startDie sets the
 * dying state, and revive returns to standing with full hp and mp.
 */
#include <cstdint>
#include <string>

#include "actors/Char.h"
#include "actors/ServerEffect.h"
#include "framework/Math.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"

namespace {
constexpr int kNoDuel = -9999;
}  // namespace

// Only stores the place; hp and status stay. While either value is not zero, updateOwnChar picks
// no new character focus.
void Char::queueDie(short px, short py) {
    dieX = px;
    dieY = py;
}

void Char::startDie(short px, short py) {
    if (isMe) {
        isWaitMapChange = true;
        for (const auto& c : GameScr::charsInMap)
            if (c) c->testCharId2 = kNoDuel;
    }
    hp = 0;
    dieTargetX = px;
    dieTargetY = py;
    status = STATUS_DYING;
    frameCount = 0;
    // Negative ids fail the tests in canAttack, so neither id makes anyone hostile any more.
    testCharId = testCharId2 = kNoDuel;
}

void Char::revive() {
    rideRunTicks = 0;
    hp = maxHp;
    mp = maxMp;
    status = STATUS_STAND;
    lastStandTime = mSystem::currentTimeMs();
    dieTargetX = dieTargetY = frameCount = 0;
    ServerEffect::addServerEffect(20, self(), 2);
    if (GameScr::instance) GameScr::instance->center = nullptr;
}

void Char::takeDamage(int damage, int mpLoss, bool useKindEffect, int kind) {
    // Both numbers come from the server.
    hp = Math::clampToInt(int64_t{hp} - damage);
    // Subtracting in 64 bits and clamping afterwards keeps extreme values from overflowing int.
    mp = Math::clampToInt(int64_t{mp} - mpLoss);
    // For other characters the server's value replaces the subtraction.
    if (!isMe) hp = hpFromServer;
    // With 30 hp and 50 damage, -20 becomes 0 here and 1 in the next step.
    if (hp < 0) hp = 0;
    // Damage alone never kills: the server's death message does.
    if (hp == 0 && status != STATUS_DYING && status != STATUS_DEAD) hp = 1;
    if (damage >= 1) {
        GameScr::addFlyingText("-" + std::to_string(damage), x, y - ch, 0, -2, 0);
        hurtTicks = 4;
    } else {
        // An empty text shows as the dodge word.
        GameScr::addFlyingText("", x, y - ch, 0, -2, isMe ? 7 : 4);
    }
    if (!useKindEffect) {
        setEffectPaint(49);
        return;
    }
    switch (kind) {
        case 114:
            ServerEffect::addServerEffect(32, x, y - chh, 1);
            break;
        case 115:
            ServerEffect::addServerEffect(85, x, y, 1);
            break;
        case 139:
            GameScr::shakeOn = 1;
            GameScr::shakeTicks = 0;
            ServerEffect::addServerEffect(91, self(), 2);
            break;
        case 144:
            ServerEffect::addServerEffect(91, self(), 1);
            break;
        default:
            break;
    }
}
