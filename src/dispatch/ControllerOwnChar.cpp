// The own character's numbers, money and storage slots, its skill list and the skill shortcut
// records the server keeps for it.
#include "dispatch/Controller.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "actors/Skills.h"
#include "dispatch/ReadCheck.h"
#include "framework/Math.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "net/Service.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"

namespace {

// The label readSpeedHpMp takes; it does nothing with it.
const std::string kSpeedLabel = "Cmd.ME_LOAD_SKILL";
constexpr int kClassEffect = 61;
constexpr int kMarksOn = 1;
// The text style of the flying "+n" of received luong.
constexpr int kLuongStyle = 6;

bool isDeadOrDying(const Char& c) { return c.status == Char::STATUS_DEAD || c.status == Char::STATUS_DYING; }

// Hit points and mana to their maximum, unless the character is dead or on its dying flight.
void restoreUnlessDead(Char& me) {
    if (isDeadOrDying(me)) return;
    me.hp = me.maxHp;
    me.mp = me.maxMp;
}

void readPotentials(myReader& r, Char& me) {
    me.potentials[0] = r.readShort();
    me.potentials[1] = r.readShort();
    me.potentials[2] = r.readInt();
    me.potentials[3] = r.readInt();
}

// A skill can be cast: an attack, buff, no-character or revive skill, without points or with
// at least one.
bool isCastable(const Skill& s) {
    const auto& t = s.template_;
    if (!t || t->type < SkillTemplate::TYPE_ATTACK || t->type > SkillTemplate::TYPE_REVIVE) return false;
    return t->maxPoint == 0 || s.point >= 1;
}

// The skill joins the learnt list, and the castable list when it can be cast.
void learn(Char& me, const std::shared_ptr<Skill>& s) {
    me.vSkill.add(s);
    if (!isCastable(*s)) return;
    if (s->template_->id == me.savedSkillTemplateId) Service::getInstance().requestSelectSkill(s->template_->id);
    me.vSkillFight.add(s);
}

void refreshStatusPanelKeys() { GameScr::getInstance()->setStatusPanelSoftKeys(); }

std::string decimal(int64_t v) { return std::to_string(v); }

}  // namespace

// ---------------------------------------------------------------- own numbers

void Controller::ownClassReset(Message& m) {
    const auto me = Char::myChar();
    myReader& r = m.reader();
    me->readSpeedHpMp(m, kSpeedLabel);
    readPotentials(r, *me);
    me->setEffectPaint2(kClassEffect);
    me->nClass = ReadCheck::at(GameScr::classes.raw(), r.readByte(), "class index");
    me->skillPoints = r.readShort();
    me->potentialPoints = r.readShort();
    me->vSkill.clear();
    me->vSkillFight.clear();
    me->mySkill = nullptr;
}

void Controller::ownExpAndPoints(Message& m) {
    const auto me = Char::myChar();
    myReader& r = m.reader();
    me->readSpeedHpMp(m, kSpeedLabel);
    me->exp = r.readLong();
    GameScr::setOwnExp(me->exp, true);
    me->skillPoints = r.readShort();
    me->potentialPoints = r.readShort();
    readPotentials(r, *me);
}

void Controller::ownMoneyHpMp(Message& m) {
    const auto me = Char::myChar();
    myReader& r = m.reader();
    me->xu = r.readInt();
    me->yen = r.readInt();
    me->luong = r.readInt();
    me->hp = r.readInt();
    me->mp = r.readInt();
    if (r.readByte() == kMarksOn) {
        GameScr::getInstance()->initCharIcons();
        me->markMode = true;
    } else {
        me->markMode = false;  // the marks already set stay
    }
}

void Controller::ownHp(Message& m) { Char::myChar()->hp = m.reader().readInt(); }

void Controller::ownMp(Message& m) { Char::myChar()->mp = m.reader().readInt(); }

void Controller::ownPointsAdded(Message& m) {
    const auto me = Char::myChar();
    me->readSpeedHpMp(m, kSpeedLabel);
    restoreUnlessDead(*me);
    me->potentialPoints = m.reader().readShort();
    readPotentials(m.reader(), *me);
}

void Controller::ownBagSorted(Message&) { Char::myChar()->bagSort(); }

void Controller::ownBoxSorted(Message&) { Char::myChar()->boxSort(); }

void Controller::ownCoinsStored(Message& m) {
    const auto me = Char::myChar();
    const int amount = m.reader().readInt();
    me->xu = Math::wrappingAdd(me->xu, -static_cast<int64_t>(amount));
    me->xuInBox = Math::wrappingAdd(me->xuInBox, amount);
}

void Controller::ownCoinsWithdrawn(Message& m) {
    const auto me = Char::myChar();
    const int amount = m.reader().readInt();
    me->xuInBox = Math::wrappingAdd(me->xuInBox, -static_cast<int64_t>(amount));
    me->xu = Math::wrappingAdd(me->xu, amount);
}

void Controller::ownBagExpanded(Message& m) {
    const auto me = Char::myChar();
    myReader& r = m.reader();
    const int size = r.readUnsignedByte();
    // A bag never shrinks: a smaller size ends the message with the bag as it was.
    if (static_cast<size_t>(size) < me->arrItemBag.size())
        throw std::out_of_range("bag size " + decimal(size) + " below " + decimal(static_cast<int64_t>(me->arrItemBag.size())));
    ItemArray bag(static_cast<size_t>(size));
    std::copy(me->arrItemBag.begin(), me->arrItemBag.end(), bag.begin());
    me->arrItemBag = std::move(bag);
    ReadCheck::at(me->arrItemBag, r.readUnsignedByte(), "bag slot") = nullptr;  // the item used up
    InfoMe::addInfo(mResources::inventoryWasExpanded + " " + decimal(size) + " ô");
}

void Controller::ownPkPoint(Message& m) {
    const auto me = Char::myChar();
    me->pkPoint = m.reader().readByte();
    me->charFocus.reset();
}

void Controller::ownBodySlotEmptied(Message& m) {
    ReadCheck::at(Char::myChar()->arrItemBody, m.reader().readByte(), "body slot") = nullptr;
}

void Controller::ownBoxSlotEmptied(Message& m) {
    ReadCheck::at(Char::myChar()->arrItemBox, m.reader().readByte(), "box slot") = nullptr;
}

void Controller::ownLuong(Message& m) { Char::myChar()->luong = m.reader().readInt(); }

void Controller::ownLuongReceived(Message& m) {
    const auto me = Char::myChar();
    const int amount = m.reader().readInt();
    me->luong = Math::wrappingAdd(me->luong, amount);
    flyOverMe("+" + decimal(amount), kLuongStyle);
    ticker(mResources::youGot + " " + decimal(amount) + " " + mResources::goldWord);
}

// ---------------------------------------------------------------- own skills

void Controller::ownSkillList(Message& m) {
    const auto me = Char::myChar();
    myReader& r = m.reader();
    me->readSpeedHpMp(m, kSpeedLabel);
    restoreUnlessDead(*me);
    me->skillPoints = r.readShort();
    me->vSkill.clear();
    me->vSkillFight.clear();
    const int n = r.readByte();
    for (int i = 0; i < n; ++i) {
        const auto s = Skills::get(r.readShort());
        if (!s) continue;  // a skill the table does not know is passed over
        // The current skill moves to the new point level of its template.
        if (!me->mySkill || (s->template_ && s->template_ == me->mySkill->template_)) me->mySkill = s;
        learn(*me, s);
    }
    GameScr::sortOwnSkills();
    if (GameScr::charPanelOpen) {
        GameScr::selectedIndex = -1;
        refreshStatusPanelKeys();
    }
}

void Controller::ownSkillLearnt(Message& m) {
    const auto me = Char::myChar();
    myReader& r = m.reader();
    ReadCheck::at(me->arrItemBag, r.readByte(), "bag slot") = nullptr;  // the skill book used up
    const auto s = Skills::get(r.readShort());
    if (!s) return;  // a skill the table does not know: nothing is learnt
    learn(*me, s);
    GameScr::sortOwnSkills();
    GameScr::addSkillShortcut(s);  // the first free on-screen and key slots
    refreshStatusPanelKeys();
    InfoMe::addInfo(mResources::youLearned + " " + (s->template_ ? s->template_->name : std::string()));
}

// ---------------------------------------------------------------- shortcut records

void Controller::shortcutRecord(Message& m) {
    myReader& r = m.reader();
    const std::string key = r.readUTF();
    const int n = ReadCheck::length(r, r.readInt(), "record length");
    std::optional<std::vector<sbyte>> bytes;
    if (n > 0) {
        bytes.emplace(static_cast<size_t>(n));
        r.readFully(*bytes);
    }
    r.readByte();  // one more byte, not used; it may be missing
    // "KSkill" the three skill keys, "OSkill" the five on-screen slots, "CSkill" the current
    // skill; any other key is nothing.
    if (key == "KSkill")
        GameScr::setKeySkills(bytes);
    else if (key == "OSkill")
        GameScr::setOnScreenSkills(bytes);
    else if (key == "CSkill")
        GameScr::setCurrentSkillFromBytes(bytes);
}
