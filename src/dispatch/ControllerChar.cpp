// The own character's information and the appearance record of a character.
#include "dispatch/Controller.h"

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Party.h"
#include "actors/ServerEffect.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "actors/Skills.h"
#include "dispatch/ReadCheck.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "net/Service.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

// Turns two server records into character state: the full record of the own character and the
// shorter appearance record of any character. Both are read front to back from one reader, and
// small helpers consume the blocks for bag, worn items, skills and looks, so the order of the
// helper calls is the layout of the message. Worn items, then explicit overrides, decide the
// visible parts. Required fields that fail end the record, while the trailing blocks catch their
// own failures and fall back.
constexpr int kBodySlots = 32;
constexpr int kBodyEntries = 16;  // of each of the two sets
constexpr int kCostumeEffects = 10;
constexpr int kBagList = 3, kBodyList = 5;
constexpr int kWeaponType = 1, kBodyType = 2, kLegType = 6;
constexpr int kAppearEffect = 60;       // the flash of a character that appears
constexpr int kUntouchableEffect = 141;
constexpr int kPetYOffset = 40;

std::shared_ptr<ItemTemplate> templateOf(short id) {
    return ReadCheck::found(ItemTemplates::get(id), "item template " + std::to_string(id));
}

// A bag entry: a template id (-1 an empty slot), the lock, the upgrade of the kinds that have
// one, a flag and the quantity.
ItemPtr readBagEntry(myReader& r, int slot) {
    const short id = r.readShort();
    // An empty slot is the id alone; nothing more of it is in the stream.
    if (id == -1) return nullptr;
    auto item = std::make_shared<Item>();
    item->template_ = templateOf(id);
    item->listKind = kBagList;
    item->listIndex = slot;
    item->locked = r.readBoolean();
    // The upgrade byte is present only for these kinds. Reading it for another kind would shift
    // the flag and the quantity by one byte.
    if (item->isEquipment() || item->isType29To33() || item->isType34()) item->upgrade = r.readByte();
    item->expires = r.readBoolean();
    item->quantity = r.readUnsignedShort();
    return item;
}

// One set of sixteen worn items, each stored at its template type + offset; the parts of the
// weapon, body and leg types (of the type + offset) follow them. A failure ends the set only.
void readBodySet(myReader& r, Char& me, int offset) {
    try {
        for (int i = 0; i < kBodyEntries; ++i) {
            const short id = r.readShort();
            if (id == -1) continue;
            auto item = std::make_shared<Item>();
            item->template_ = templateOf(id);
            item->listKind = kBodyList;
            // Type 2 in the first set (offset 0) gives slot 2, which also sets the body part
            // below. In the second set (offset 16) it gives slot 18, which matches no case, so
            // that set fills slots without changing the look.
            item->listIndex = item->template_->type + offset;
            item->locked = true;
            item->upgrade = r.readByte();
            item->extraLevel = r.readByte();
            ReadCheck::at(me.arrItemBody, item->listIndex, "body slot") = item;
            switch (item->listIndex) {
                case kWeaponType: me.weapon = item->template_->partId; break;
                case kBodyType: me.body = item->template_->partId; break;
                case kLegType: me.leg = item->template_->partId; break;
                default: break;
            }
        }
    } catch (const std::exception& e) {
        // Items stored before the failure stay in their slots, and the caller goes on with its
        // next block.
        Out::log(std::string("Controller.ownCharInfo body: ") + e.what());
    }
}

// Head, weapon, body and leg, each replaced when the value is not negative.
void readLookOverrides(myReader& r, Char& c) {
    // All four values are read before one is applied, so a record that ends inside this block
    // changes no part.
    std::array<short, 4> v{};
    for (short& s : v) s = r.readShort();
    if (v[0] >= 0) c.head = v[0];
    if (v[1] >= 0) c.weapon = v[1];
    if (v[2] >= 0) c.body = v[2];
    if (v[3] >= 0) c.leg = v[3];
}

// Reads the last field of both records. A message that ends before it gives -1 instead of failing
// the whole record.
short readInfoShort(myReader& r) {
    try {
        return r.readShort();
    } catch (const std::exception&) {
        return -1;
    }
}

// The ten costume effects; a failure while reading them skips setting them.
void readCostumeEffects(myReader& r, Char& me) {
    try {
        std::vector<short> values(kCostumeEffects);
        for (short& v : values) v = r.readShort();
        me.setCostumeEffects(values);
    } catch (const std::exception& e) {
        Out::log(std::string("Controller.ownCharInfo costume: ") + e.what());
    }
}

// The learnt skills replace the lists; an id the skill table does not know is passed over.
void readOwnSkills(myReader& r, Char& me) {
    me.vSkill.clear();
    me.vSkillFight.clear();
    const int n = r.readByte();
    for (int i = 0; i < n; ++i) {
        const short id = r.readShort();
        const auto s = Skills::get(id);
        if (!s) continue;
        // A skill selected earlier is kept; only when there is none does the first known skill of
        // the list become the selected one.
        if (!me.mySkill) me.mySkill = s;
        me.vSkill.add(s);
        const auto& t = s->template_;
        // The skill is already in vSkill; from here on the checks only decide whether it also
        // enters vSkillFight, which takes types from TYPE_ATTACK to TYPE_REVIVE.
        if (!t || t->type < SkillTemplate::TYPE_ATTACK || t->type > SkillTemplate::TYPE_REVIVE) continue;
        // With maxPoint 10 and point 0 the skill stays out of the fight list; with maxPoint 0 it
        // gets in even at point 0.
        if (t->maxPoint != 0 && s->point < 1) continue;
        // Reached only after the filters above, so the saved selection is sent to the server only
        // for a skill that can be in the fight list.
        if (t->id == me.savedSkillTemplateId) Service::getInstance().requestSelectSkill(t->id);
        me.vSkillFight.add(s);
    }
    GameScr::sortOwnSkills();
}

// Each stored shortcut record is asked for once the flags say so.
void requestShortcutsByFlags(const Char& me) {
    // infoFlag1 wins when both flags are set; with neither set nothing is requested here.
    if (me.infoFlag1)
        GameScr::requestSkillShortcuts();
    else if (me.isUntouchable)
        GameScr::fetchSkillShortcuts();
}

// The stored skill data is read again; without a usable record nothing is loaded.
void reloadStoredSkills() {
    try {
        const auto stored = RMS::loadData("skill");
        if (!stored) throw ReadFailure("no record skill");
        // The record is parsed by loadSkillTemplates through a reader of its own, so the position
        // in the message is not touched. A failure is logged and the caller still reaches its last
        // request.
        myReader blob(*stored);
        Controller::loadSkillTemplates(blob);
    } catch (const std::exception& e) {
        Out::log(std::string("Controller.ownCharInfo skills: ") + e.what());
    }
}

}  // namespace

// Reads the own character's record. With refresh set, the characters and ground items of the map
// are kept and the stored skill data is not loaded again; otherwise both lists are emptied first.
// The fields are written straight into the shared character, so those read before a failure
// remain.
void Controller::ownCharInfo(Message& m, bool refresh) {
    myReader& r = m.reader();
    const auto me = Char::myChar();
    if (!refresh) {
        GameScr::charsInMap.clear();
        GameScr::itemsOnGround.clear();
        GameScr::refreshTileMap();
    }
    GameScr::viewedChar = me;

    me->charId = r.readInt();
    me->clanName = r.readUTF();
    // The role byte follows only a non-empty clan name; the same holds in readCharInfo.
    if (!me->clanName.empty()) me->clanRole = r.readByte();
    me->taskId = r.readByte();
    me->gender = r.readByte();
    me->head = r.readShort();
    me->speed = r.readByte();
    me->name = r.readUTF();
    me->pkPoint = r.readByte();
    me->typePk = r.readByte();
    me->maxHp = r.readInt();
    me->hp = r.readInt();
    me->maxMp = r.readInt();
    me->mp = r.readInt();
    me->exp = r.readLong();
    me->expExtra = r.readLong();
    GameScr::setOwnExp(me->exp, true);

    me->hpRegen = r.readShort();
    me->mpRegen = r.readShort();
    me->nClass = ReadCheck::at(GameScr::classes.raw(), r.readByte(), "class");
    me->potentialPoints = r.readShort();
    me->potentials[0] = r.readShort();
    me->potentials[1] = r.readShort();
    me->potentials[2] = r.readInt();
    me->potentials[3] = r.readInt();
    me->skillPoints = r.readShort();
    readOwnSkills(r, *me);

    me->xu = r.readInt();
    me->yen = r.readInt();
    me->luong = r.readInt();
    // The count is unsigned, so up to 255 slots. The new array drops the old bag before the
    // entries are read.
    me->arrItemBag = ItemArray(r.readUnsignedByte());
    try {
        for (size_t i = 0; i < me->arrItemBag.size(); ++i) me->arrItemBag[i] = readBagEntry(r, static_cast<int>(i));
    } catch (...) {
        countBag();  // the counters match what of the bag arrived
        throw;
    }
    countBag();

    me->arrItemBody = ItemArray(kBodySlots);
    // Order matters: defaults first, then the parts of worn items, then the overrides further
    // down. A body override of -1 keeps the item's part, while 0 or more replaces it.
    me->setDefaultParts();
    readBodySet(r, *me, 0);

    me->infoFlag1 = r.readBoolean();
    me->isUntouchable = r.readBoolean();
    readLookOverrides(r, *me);

    // Needs both flags and the name already read: the flags choose the shortcut request, and the
    // name is the start of the key under which the clan setting is stored.
    const auto afterFlags = [&] {
        requestShortcutsByFlags(*me);
        me->status = Char::STATUS_FALL;
        GameScr::blockClanRequests = RMS::loadInt(me->name + "vci") > 0;
    };
    if (refresh) {
        readCostumeEffects(r, *me);
        GameScr::sortOwnSkills();
        afterFlags();
        GameScr::requestSkillShortcuts();
        // The second set comes after the overrides, but its slots start at 16, so it cannot undo
        // them.
        readBodySet(r, *me, kBodyEntries);
        me->infoShort = readInfoShort(r);
        return;
    }
    afterFlags();
    readCostumeEffects(r, *me);
    readBodySet(r, *me, kBodyEntries);
    me->infoShort = readInfoShort(r);
    reloadStoredSkills();
    GameScr::requestSkillShortcuts();
}

// Fills c field by field and returns false when a required field fails, leaving what was already
// assigned. charRefresh turns that false into a ReadFailure. The trailing costume and info short
// do not affect the result.
bool Controller::readCharInfo(const std::shared_ptr<Char>& c, Message& m) {
    myReader& r = m.reader();
    try {
        c->clanName = r.readUTF();
        if (!c->clanName.empty()) c->clanRole = r.readByte();
        c->isInvisible = r.readBoolean();
        c->typePk = r.readByte();
        c->nClass = ReadCheck::at(GameScr::classes.raw(), r.readByte(), "class");
        c->gender = r.readByte();
        c->head = r.readShort();
        c->name = r.readUTF();
        c->hp = r.readInt();
        c->maxHp = r.readInt();
        c->level = r.readUnsignedByte();
        c->weapon = r.readShort();
        c->body = r.readShort();
        c->leg = r.readShort();
        const sbyte pet = r.readByte();
        // Missing parts are filled in here, yet readLookOverrides at the end of the block can
        // still replace them.
        if (c->weapon == -1) c->setDefaultWeapon();
        if (c->body == -1) c->setDefaultBody();
        if (c->leg == -1) c->setDefaultLeg();
        // With the character at y 300, the companion starts at 260. A pet byte of -1 removes the
        // one from an earlier record.
        if (pet != -1) {
            // Placed at the character's position before this record.
            c->mobMe = std::make_shared<Mob>(-1, false, false, false, false, false, pet, 1, 0, 0, 0,
                                             static_cast<short>(c->x), static_cast<short>(c->y - kPetYOffset),
                                             Mob::STATUS_LANDED, 0, false, false);
            c->mobMe->status = Mob::STATUS_MOVE;
        } else {
            c->mobMe = nullptr;
        }
        c->x = c->serverX = r.readShort();
        c->y = c->serverY = r.readShort();
        c->hpRegen = r.readShort();
        c->mpRegen = r.readShort();

        const int effects = r.readByte();
        for (int i = 0; i < effects; ++i) {
            const sbyte id = r.readByte();
            const int start = r.readInt();
            const int length = r.readInt();
            const short param = r.readShort();
            auto e = std::make_shared<Effect>(id, start, length, param);
            c->vEff.add(e);
            // Effects of these two types hide the character even when the flag read above was
            // false, so the appear flash has to wait until the loop is done.
            if (e->template_->type == 11 || e->template_->type == 12) c->isInvisible = true;
        }
        if (!c->isInvisible) ServerEffect::addServerEffect(kAppearEffect, c, 1);

        const auto me = Char::myChar();
        if (c->hp == 0) {
            c->status = Char::STATUS_DEAD;
            if (c->charId == me->charId) GameScr::getInstance()->closePanels();
        }
        // The own character's clone stands in for the NPC of its name.
        if (c->charId == -me->charId)
            for (const auto& npc : GameScr::npcs)
                if (npc && npc->template_ && npc->template_->name == c->name) {
                    // With own id 25 the clone has id -25. Only the first NPC with the matching
                    // name is hidden.
                    npc->hide();
                    break;
                }

        c->infoFlag1 = r.readBoolean();
        c->isUntouchable = r.readBoolean();
        if (c->isUntouchable) ServerEffect::addServerEffect(kUntouchableEffect, c->x, c->y, 0);
        readLookOverrides(r, *c);
    } catch (const std::exception& e) {
        Out::log(std::string("Controller.readCharInfo: ") + e.what());
        return false;
    }

    // The costume effects and the info short may be missing: zeros and -1 then.
    std::vector<short> costume(kCostumeEffects, 0);
    // Unlike readCostumeEffects, a partial list is used: if it ends after four values, those four
    // are set and the other six stay 0.
    try {
        for (short& v : costume) v = r.readShort();
    } catch (const std::exception&) {
    }
    c->setCostumeEffects(costume);
    c->infoShort = readInfoShort(r);
    // Reached only when the required part was read in full, so a failed record never gets to the
    // party list.
    Party::setMemberChar(c);
    return true;
}
