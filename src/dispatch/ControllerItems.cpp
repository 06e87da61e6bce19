// Items on the ground: placed, dropped, picked up and removed.
#include <cstdint>
#include <memory>
#include <string>

#include "actors/Char.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/Math.h"
#include "framework/MyImage.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"

namespace {

constexpr int kYenType = 19;
constexpr int kQuestItemType = 25;
constexpr int kSilentTemplate = 238;  // picked up without a ticker line
constexpr int kQuestItemNoticeTime = 15;
constexpr int kAboveHand = 10;  // a picked-up item flies to this height above the feet

// The first ground item with that id, or null.
std::shared_ptr<ItemMap> findGroundItem(int id) {
    // Empty entries in the list are skipped.
    for (const auto& it : GameScr::itemsOnGround)
        if (it && it->itemMapID == id) return it;
    return nullptr;
}

}  // namespace

// An unknown id is ignored. The item leaves the list at once, with no flight toward a character.
void Controller::itemRemoved(Message& m) {
    const auto item = findGroundItem(m.reader().readShort());
    if (item) GameScr::itemsOnGround.remove(item);
}

// Starts the item's flight to the own character and credits yen. The focus is cleared before the
// lookup, so it goes even when the id is unknown. The item stays in the ground list here.
void Controller::itemPickedUp(Message& m) {
    auto& r = m.reader();
    const auto me = Char::myChar();
    me->itemFocus.reset();
    const auto item = findGroundItem(r.readShort());
    if (!item) return;
    item->setFlyTarget(me->x, me->y - kAboveHand);
    const auto& t = item->template_;
    if (!t) return;
    if (t->type == kYenType) {
        // The amount is read for the yen type alone.
        const int amount = r.readUnsignedShort();
        // The sum is made in 64 bits because 2147483000 + 60000 would overflow an int.
        me->yen = Math::clampToInt(int64_t{me->yen} + amount);
        // Template 238 still adds its yen; just the line is left out.
        if (t->id != kSilentTemplate)
            InfoMe::addInfo(mResources::youGot + " " + std::to_string(amount) + " " + mResources::kinWord);
    } else if (t->type == kQuestItemType && t->id != kSilentTemplate) {
        InfoMe::addInfo(mResources::youGot + " " + t->name, kQuestItemNoticeTime, mFont::font11);
    }
}

// Turns the character toward the item: an item at x 100 and a character at x 140 give dir -1.
// Equal positions keep the old direction.
void Controller::itemPickedByOther(Message& m) {
    auto& r = m.reader();
    const auto item = findGroundItem(r.readShort());
    if (!item) return;
    const auto c = GameScr::findCharById(r.readInt());
    if (!c) return;
    item->setFlyTarget(c->x, c->y - kAboveHand);
    if (item->x < c->x)
        c->dir = -1;
    else if (item->x > c->x)
        c->dir = 1;
}

// The slot, its item and the template are checked before anything changes, so a bad message
// neither adds a ground item nor empties the slot. The drop starts at the own character's position
// and ends at the x and y read.
void Controller::itemDropped(Message& m) {
    auto& r = m.reader();
    const int slot = r.readByte();
    const int id = r.readShort();
    const int x = r.readShort();
    const int y = r.readShort();
    const auto me = Char::myChar();
    auto& bagSlot = ReadCheck::at(me->arrItemBag, slot, "bag slot");
    const auto& item = ReadCheck::found(bagSlot, "bag item");
    const auto& t = ReadCheck::found(item->template_, "bag item template");
    GameScr::itemsOnGround.add(ItemMap::dropFrom(id, t->id, me->x, me->y, x, y));
    // Has to precede the reset, since the quantity comes from the item in the slot. Dropping 5 HP
    // potions lowers their counter by 5.
    uncountPotions(*item);  // like any stack that leaves the bag
    bagSlot.reset();
}

// The start point comes from the character, so when it is not found no ground item is added.
void Controller::itemDroppedByOther(Message& m) {
    auto& r = m.reader();
    const auto c = GameScr::findCharById(r.readInt());
    if (!c) return;
    const int id = r.readShort();
    const int templateId = r.readShort();
    const int x = r.readShort();
    const int y = r.readShort();
    GameScr::itemsOnGround.add(ItemMap::dropFrom(id, templateId, c->x, c->y, x, y));
}

// Places the item directly at its coordinates, without a drop from a character.
void Controller::itemWithPicture(Message& m) {
    auto& r = m.reader();
    const int id = r.readShort();
    const int templateId = r.readShort();
    const int x = r.readShort();
    const int y = r.readShort();
    auto item = std::make_shared<ItemMap>(id, templateId, x, y);
    // A missing or cut picture leaves the item without one.
    if (const auto bytes = VardoUtil::readByteArray(r); bytes && !bytes->empty()) {
        item->picture = std::make_shared<MyImage>();
        item->picture->img = createImage(*bytes);
    }
    GameScr::itemsOnGround.add(item);
}
