// A character's numbers, looks, clan, mount items and pet: another player of the map, or in some
// of them the own character.
#include "dispatch/Controller.h"

#include <memory>
#include <string>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/ServerEffect.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemTemplates.h"

namespace {

constexpr int kReviveEffect = 20, kReviveEffectLoops = 2;
constexpr int kClanEffect = 21;
constexpr int kMountSlots = 5, kMountSlot = 4;
constexpr int kMountListKind = 41;
constexpr short kMountA1 = 485, kMountA2 = 524, kMountB1 = 443, kMountB2 = 523;
constexpr short kEmptyPart = -1;
constexpr int kPetAboveFeet = 40;

// Another character of the map by the id that starts the payload; null when it is not there
// (the own character is never found this way).
std::shared_ptr<Char> other(myReader& r) { return GameScr::findCharById(r.readInt()); }

// The own character when the id is its own, else as other.
std::shared_ptr<Char> ownOrOther(myReader& r) { return Controller::ownOrMapChar(r.readInt()); }

void readHp(myReader& r, Char& c) {
    c.hp = r.readInt();
    c.maxHp = r.readInt();
}

// Hit points, maximum and the two regeneration rates.
void readHpAndRegen(myReader& r, Char& c) {
    readHp(r, c);
    c.hpRegen = r.readShort();
    c.mpRegen = r.readShort();
}

// Another character's hit points, regeneration and one body part; -1 takes the part's default
// where it has one.
void readPart(Message& m, short Char::*part, void (Char::*setDefault)()) {
    myReader& r = m.reader();
    const auto c = other(r);
    if (!c) return;
    readHpAndRegen(r, *c);
    (*c).*part = r.readShort();
    if ((*c).*part == kEmptyPart && setDefault) ((*c).*setDefault)();
}

// One mount slot's entry into its slot: a template id, -1 for an empty slot; the mount itself
// (slot 4) sets the riding kind by its template before its options are read.
void readMountItem(myReader& r, Char& c, int slot) {
    const short id = r.readShort();
    if (id == -1) return;
    auto item = std::make_shared<Item>();
    item->listKind = kMountListKind;
    item->listIndex = slot;
    item->template_ = ItemTemplates::get(id);  // an unknown id leaves an item without template
    item->upgrade = r.readByte();
    item->expiryTime = r.readLong();
    item->extraLevel = r.readByte();
    item->locked = true;
    item->options = MyVector<ItemOption>();
    c.arrItemMounts[static_cast<size_t>(slot)] = item;
    if (slot == kMountSlot) {
        if (id == kMountB1 || id == kMountB2) {
            c.isRidingB = true;
        } else if (id == kMountA1 || id == kMountA2) {
            c.isRidingA = true;
        } else {
            c.isRidingC = true;
            c.loadMountFrames();
        }
    }
    const sbyte n = r.readByte();
    for (int i = 0; i < n; ++i) {
        ItemOption o;
        // An option template the table does not know leaves the option without one.
        o.template_ = GameScr::itemOptionTemplates.get(r.readUnsignedByte());
        o.param = r.readInt();
        item->options->add(std::move(o));
    }
}

// The pet follows the character, placed above its feet; a template below 1 is no pet.
void setPet(myReader& r, Char& c) {
    const short templateId = r.readShort();
    const bool flag = r.readByte() != 0;
    if (templateId < 1) {
        c.mobMe = nullptr;
        return;
    }
    c.mobMe = std::make_shared<Mob>(-1, false, false, false, false, false, templateId, 1, 0, 0, 0,
                                    static_cast<short>(c.x), static_cast<short>(c.y - kPetAboveFeet),
                                    Mob::STATUS_LANDED, 0, flag, false);
    c.mobMe->status = Mob::STATUS_MOVE;
}

}  // namespace

void Controller::charHpLevel(Message& m) {
    myReader& r = m.reader();
    const auto c = other(r);
    if (!c) return;
    readHp(r, *c);
    c->level = r.readUnsignedByte();
}

void Controller::charAppearance(Message& m) {
    myReader& r = m.reader();
    const auto c = other(r);
    if (!c) return;
    readCharInfo(c, m);
}

void Controller::charHp(Message& m) {
    myReader& r = m.reader();
    if (const auto c = other(r)) readHp(r, *c);
}

void Controller::charHpOwnOrOther(Message& m) {
    myReader& r = m.reader();
    if (const auto c = ownOrOther(r)) readHp(r, *c);
}

void Controller::charWeapon(Message& m) { readPart(m, &Char::weapon, &Char::setDefaultWeapon); }

void Controller::charBody(Message& m) { readPart(m, &Char::body, &Char::setDefaultBody); }

void Controller::charLeg(Message& m) { readPart(m, &Char::leg, &Char::setDefaultLeg); }

void Controller::charRegen(Message& m) {
    myReader& r = m.reader();
    if (const auto c = other(r)) readHpAndRegen(r, *c);
}

void Controller::charHpOnly(Message& m) {
    myReader& r = m.reader();
    if (const auto c = other(r)) c->hp = r.readInt();
}

void Controller::charRevive(Message& m) {
    myReader& r = m.reader();
    const auto c = other(r);
    if (!c) return;
    readHp(r, *c);
    c->x = r.readShort();
    c->y = r.readShort();
    c->status = Char::STATUS_STAND;
    ServerEffect::addServerEffect(kReviveEffect, c, kReviveEffectLoops);
}

void Controller::charPkType(Message& m) {
    myReader& r = m.reader();
    if (const auto c = ownOrOther(r)) c->typePk = r.readByte();
}

// -1 stays: a head has no default here.
void Controller::charHead(Message& m) { readPart(m, &Char::head, nullptr); }

void Controller::charClan(Message& m) {
    myReader& r = m.reader();
    const auto c = ownOrOther(r);
    if (!c) return;
    c->clanName = r.readUTF();
    c->clanRole = r.readByte();
    if (c == Char::myChar()) c->setEffectPaint2(kClanEffect);
}

void Controller::charHpExtra(Message& m) {
    myReader& r = m.reader();
    const auto c = other(r);
    if (!c) return;
    readHp(r, *c);
    r.readUnsignedShort();  // read and not used
}

void Controller::charAccessory(Message& m) {
    myReader& r = m.reader();
    const auto c = other(r);
    if (!c) return;
    readHp(r, *c);
    c->accessory2TemplateId = static_cast<short>(r.readUnsignedShort());
}

void Controller::charMounts(Message& m) {
    myReader& r = m.reader();
    const auto c = ownOrOther(r);
    if (!c) return;
    c->arrItemMounts = ItemArray(kMountSlots);
    c->isRidingAOff = c->isRidingA = c->isRidingB = c->isRidingC = false;
    for (int slot = 0; slot < kMountSlots; ++slot) readMountItem(r, *c, slot);
}

void Controller::ownPet(Message& m) { setPet(m.reader(), *Char::myChar()); }

void Controller::charPet(Message& m) {
    myReader& r = m.reader();
    if (const auto c = other(r)) setPet(r, *c);
}
