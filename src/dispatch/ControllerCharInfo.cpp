// Character information for the character panel, the refresh of a character in the map and
// the map's decorations.
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "net/Readmsg.h"
#include "ui/ItemTree.h"
#include "world/EggMonters.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

namespace {

constexpr int kBodySlots = 32;
constexpr int kWornEntries = 16;  // per set; two sets follow each other
constexpr int kWornListKind = 5;
constexpr int kWeaponType = 1, kBodyType = 2, kLegType = 6;
constexpr sbyte kCharExtras = -1;  // the first byte of 117 that carries a character's extras
constexpr int kTreeEntryBytes = 3;

void skip(myReader& r, int shorts, int ints = 0) {
    for (int i = 0; i < shorts; ++i) r.readShort();
    for (int i = 0; i < ints; ++i) r.readInt();
}

// One worn entry into the character's body slot of its template's type; a negative template id
// is an empty entry. A template id without a template ends the message.
void readWornEntry(myReader& r, Char& c) {
    const short templateId = r.readShort();
    if (templateId < 0) return;
    auto item = std::make_shared<Item>();
    item->upgrade = r.readByte();
    item->extraLevel = r.readByte();
    item->template_ = ReadCheck::found(ItemTemplates::get(templateId), "worn item template");
    const int type = item->template_->type;
    item->listIndex = type;
    item->listKind = kWornListKind;
    item->locked = true;
    ReadCheck::at(c.arrItemBody, type, "body slot") = item;
    if (type == kWeaponType) c.weapon = item->template_->partId;
    if (type == kBodyType) c.body = item->template_->partId;
    if (type == kLegType) c.leg = item->template_->partId;
}

// A decoration list: an unsigned count, then picture id, column and row of each entry. A list
// cut short ends the message with the entries read so far.
void readTrees(myReader& r, MyVector<std::shared_ptr<ItemTree>>& trees) {
    const int n = r.readUnsignedByte();
    for (int i = 0; i < n; ++i) {
        if (r.available() < kTreeEntryBytes) throw ReadFailure("decoration list cut short");
        const int iconId = r.readUnsignedByte();
        const int column = r.readUnsignedByte();
        const int row = r.readUnsignedByte();
        auto tree = std::make_shared<ItemTree>(column, row);
        tree->iconId = iconId;
        trees.add(tree);
    }
}

}  // namespace

void Controller::charInformation(Message& m) {
    auto& r = m.reader();
    const int id = r.readInt();
    const auto me = Char::myChar();
    std::shared_ptr<Char> c;
    if (id == me->charId) {
        c = me;
    } else {
        c = GameScr::findCharById(id);
        if (!c) c = std::make_shared<Char>();
        c->charId = id;
        c->status = Char::STATUS_STAND;
    }
    GameScr::viewedChar = c;
    if (c != me) GameScr::getInstance()->openOwnInfoPanel();

    c->name = r.readUTF();
    c->head = r.readShort();
    c->gender = r.readByte();
    c->nClass = ReadCheck::at(GameScr::classes.raw(), r.readByte(), "class");
    c->pkPoint = r.readByte();
    c->hp = r.readInt();
    c->maxHp = r.readInt();
    c->mp = r.readInt();
    c->maxMp = r.readInt();
    c->speed = r.readByte();
    // The numbers of the blocks skipped here have no place in the client (the Info tab shows
    // its defaults for another character).
    skip(r, 3);
    c->infoStat = r.readInt();
    skip(r, 0, 1);
    skip(r, 6);
    c->level = r.readUnsignedByte();
    skip(r, 1);
    c->clanName = r.readUTF();
    if (!c->clanName.empty()) c->clanRole = r.readByte();
    skip(r, 11);
    for (int i = 0; i < 5; ++i) r.readByte();

    c->arrItemBody = ItemArray(kBodySlots);
    c->setDefaultParts();
    for (int i = 0; i < 2 * kWornEntries; ++i) readWornEntry(r, *c);
}

void Controller::extraInformation(Message& m) {
    // An int and two bytes that the client keeps nowhere.
    auto& r = m.reader();
    r.readInt();
    r.readByte();
    r.readByte();
}

void Controller::charRefresh(Message& m) {
    const auto c = GameScr::findCharById(m.reader().readInt());
    // What was read of a record cut short stays; the guard reports the rest as dropped.
    if (c && !readCharInfo(c, m)) throw ReadFailure("appearance record cut short");
}

void Controller::mapDecorations(Message& m) {
    auto& r = m.reader();
    const sbyte n = r.readByte();
    if (n == kCharExtras) {
        if (GameCanvas::msgReader) GameCanvas::msgReader->readCharExtra(m);
        return;
    }
    Mob::eggList.clear();
    TileMap::mapObjectImages.clear();
    GameScr::treesBehind.clear();
    GameScr::treesOverTiles.clear();
    GameScr::treesInFront.clear();
    for (int i = 0; i < n; ++i) {
        const short id = r.readShort();
        std::vector<sbyte> bytes(static_cast<size_t>(ReadCheck::length(r, r.readInt(), "decoration picture")));
        r.read(bytes);
        // A picture that does not decode is kept as none.
        TileMap::mapObjectImages.put(std::to_string(id), createImage(bytes));
    }
    readTrees(r, GameScr::treesBehind);
    readTrees(r, GameScr::treesOverTiles);
    readTrees(r, GameScr::treesInFront);
}
