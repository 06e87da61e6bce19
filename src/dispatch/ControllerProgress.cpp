// The own character's money, experience, death and revival outside its information messages.
#include <cstdint>
#include <string>

#include "actors/Char.h"
#include "actors/ServerEffect.h"
#include "dispatch/Controller.h"
#include "framework/GameCanvas.h"
#include "framework/Math.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "ui/mResources.h"

namespace {

// Flying texts over the own character: their height above the head, rise and styles.
constexpr int kAboveHead = 10, kRise = -2;
constexpr int kMoneyFont = 1, kExpFont = 2;
constexpr int kLevelUpEffect = 58;
// A gain this large is also written into the own ticker.
constexpr int64_t kTickerExp = 1000000;

}  // namespace

void Controller::flyOverMe(const std::string& text, int style) {
    const auto me = Char::myChar();
    GameScr::addFlyingText(text, me->x, me->y - me->ch - kAboveHead, 0, kRise, style);
}

void Controller::ownMoneyGained(int& money, int amount) {
    money = Math::wrappingAdd(money, amount);
    flyOverMe(amount >= 1 ? "+" + std::to_string(amount) : std::to_string(amount), kMoneyFont);
}

void Controller::ownDies(Message& m) {
    auto& r = m.reader();
    const auto me = Char::myChar();
    me->pkPoint = r.readByte();
    const short x = r.readShort();
    const short y = r.readShort();
    me->queueDie(x, y);
    if (r.available() < 8) return;  // no experience: it stays
    me->exp = r.readLong();
    GameScr::setOwnExp(me->exp, true);
}

void Controller::ownRevived(Message&) {
    const auto me = Char::myChar();
    if (me->dieX != 0 || me->dieY != 0) {
        me->x = me->dieX;
        me->y = me->dieY;
        me->dieX = me->dieY = 0;
    }
    me->revive();
    Char::isWaitMapChange = false;
}

void Controller::yenGained(Message& m) {
    const int amount = m.reader().readInt();
    ownMoneyGained(Char::myChar()->yen, amount);
}

void Controller::yenToXu(Message& m) {
    const int amount = m.reader().readInt();
    const auto me = Char::myChar();
    me->xu = Math::wrappingAdd(me->xu, amount);
    me->yen = Math::wrappingAdd(me->yen, -int64_t{amount});
    flyOverMe("+" + std::to_string(amount), kMoneyFont);
}

void Controller::expGained(Message& m) {
    const int64_t amount = m.reader().readLong();
    const auto me = Char::myChar();
    me->expExtra = 0;
    // The own experience is kept within the level: the total is the levels passed and that.
    const int before = me->level;
    me->exp = Math::wrappingAdd64(me->exp, amount);
    GameScr::setOwnExp(Math::wrappingAdd64(GameScr::getTotalExp(before - 1), me->exp), true);
    if (me->level != before) ServerEffect::addServerEffect(kLevelUpEffect, me, 1);
    flyOverMe("+" + std::to_string(amount), kExpFont);
    if (amount >= kTickerExp)
        ticker(mResources::youGot + " " + std::to_string(amount) + " " + mResources::expWord);
}

void Controller::moneyTotals(Message& m) {
    auto& r = m.reader();
    const auto me = Char::myChar();
    me->xu = r.readInt();
    me->yen = r.readInt();
    me->luong = r.readInt();
    GameCanvas::closeDialog();
}

void Controller::unusedShorts(Message& m) {
    auto& r = m.reader();
    r.readUnsignedShort();
    r.readUnsignedShort();
}
