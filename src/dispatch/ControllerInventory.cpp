// The own bag, box and body: items that arrive, stacks that grow, shrink or are used, items
// that leave the bag or are worn, and the moves between body, box and bag, with the potion and
// card counters and the news of what arrived.
#include <memory>
#include <string>

#include "actors/Char.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

constexpr int kBagList = 3;
constexpr int kHpPotionType = 16;
constexpr int kMpPotionType = 17;
constexpr int kSilentType = 20;      // arrives without news
constexpr int kQuestNoteType = 24;   // using it hides the notice box
constexpr int kUpgradableType = 34;  // carries an upgrade byte like equipment
constexpr int kCardTicketTemplate = 340;

// The bag slot that a message names, and the item in it; a slot outside the bag or an empty
// one drops the message.
ItemPtr& bagSlot(int slot) { return ReadCheck::at(Char::myChar()->arrItemBag, slot, "bag slot"); }

const ItemPtr& bagItem(int slot) { return ReadCheck::found(bagSlot(slot), "bag item"); }

const ItemTemplate& templateOf(const Item& item) { return *ReadCheck::found(item.template_, "bag item template"); }

// A short the server may leave out: 1 then.
int optionalAmount(myReader& r) { return r.available() >= 2 ? r.readShort() : 1; }

// The HP and MP potion counters follow a change of n potions.
void countPotions(const ItemTemplate& t, int n) {
    if (t.type == kHpPotionType) GameScr::hpPotionCount += n;
    if (t.type == kMpPotionType) GameScr::mpPotionCount += n;
}

// n more of the template in the bag: the potion and card counters grow, and the player hears
// of it, or, while a trade is open, its name joins the names received in the trade.
void received(const ItemTemplate& t, int n) {
    countPotions(t, n);
    const auto screen = GameScr::getInstance();
    if (t.id == kCardTicketTemplate) screen->flipsLeft += n;
    if (GameScr::isTradeOpen) {
        if (!screen->tradeReceivedNames.empty()) screen->tradeReceivedNames += ", ";
        screen->tradeReceivedNames += t.name;
    } else if (t.type != kSilentType) {
        InfoMe::addInfo(mResources::youGot + " " + t.name);
    }
}

}  // namespace

void Controller::countBag() {
    GameScr::hpPotionCount = GameScr::mpPotionCount = 0;
    int tickets = 0;
    for (const auto& item : Char::myChar()->arrItemBag) {
        if (!item || !item->template_) continue;
        countPotions(*item->template_, item->quantity);
        if (item->template_->id == kCardTicketTemplate) tickets += item->quantity;
    }
    GameScr::getInstance()->flipsLeft = tickets;
}

void Controller::uncountPotions(const Item& item) {
    if (item.template_) countPotions(*item.template_, -item.quantity);
}

void Controller::bagItemAdded(Message& m) {
    myReader& r = m.reader();
    const int slot = r.readByte();
    const short templateId = r.readShort();
    auto item = std::make_shared<Item>();
    item->template_ = ItemTemplates::get(templateId);
    const ItemTemplate& t = templateOf(*item);
    item->listKind = kBagList;
    item->listIndex = slot;
    item->locked = r.readBoolean();
    if (item->isEquipment() || t.type == kUpgradableType) item->upgrade = r.readByte();
    item->expires = r.readBoolean();
    item->quantity = r.available() >= 2 ? r.readUnsignedShort() : 1;
    bagSlot(slot) = item;
    received(t, item->quantity);
}

void Controller::bagStackGrown(Message& m) {
    myReader& r = m.reader();
    const int slot = r.readUnsignedByte();
    const int amount = optionalAmount(r);
    const auto& item = bagItem(slot);
    const ItemTemplate& t = templateOf(*item);
    item->quantity += amount;
    GameCanvas::closeDialog();
    received(t, amount);
}

void Controller::bagStackCount(Message& m) {
    myReader& r = m.reader();
    const int slot = r.readByte();
    const short quantity = r.readShort();
    bagItem(slot)->quantity = quantity;
}

void Controller::bagStackSold(Message& m) {
    myReader& r = m.reader();
    const int slot = r.readByte();
    Char::myChar()->yen = r.readInt();
    const int amount = optionalAmount(r);
    const auto item = bagItem(slot);
    item->quantity -= amount;
    countPotions(templateOf(*item), -amount);
    if (item->quantity <= 0) bagSlot(item->listIndex).reset();
    GameScr::clearLeftAndCenter()->setPanelSoftKeys();
    GameCanvas::closeDialog();
}

void Controller::bagStackUsed(Message& m) {
    myReader& r = m.reader();
    const int slot = r.readByte();
    const int amount = optionalAmount(r);
    ItemPtr& place = bagSlot(slot);
    const auto item = ReadCheck::found(place, "bag item");
    const ItemTemplate& t = templateOf(*item);
    if (t.type == kQuestNoteType) InfoDlg::hide();
    countPotions(t, -1);  // one use, whatever the amount
    if (item->quantity > amount)
        item->quantity -= amount;
    else
        place.reset();
    if (GameScr::charPanelOpen) GameScr::getInstance()->setStatusPanelSoftKeys();
}

void Controller::bagItemGone(Message& m) {
    const int slot = m.reader().readByte();
    ItemPtr& place = bagSlot(slot);
    const auto item = ReadCheck::found(place, "bag item");
    countPotions(templateOf(*item), -item->quantity);
    place.reset();
    if (GameScr::isShopPanelOpen())
        GameScr::clearLeftAndCenter();
    else
        GameScr::getInstance()->closePanels();
}

void Controller::bagItemUsed(Message& m) {
    myReader& r = m.reader();
    const int slot = r.readByte();
    const auto me = Char::myChar();
    const auto item = bagItem(slot);
    if (templateOf(*item).type == kQuestNoteType) InfoDlg::hide();
    me->useItem(slot);
    me->readSpeedHpMp(m, "");
    me->hpRegen = r.readShort();
    me->mpRegen = r.readShort();
    GameScr::getInstance()->setStatusPanelSoftKeys();
}

void Controller::bodyItemToBag(Message& m) { Char::myChar()->itemBodyToBag(m); }

void Controller::boxItemToBag(Message& m) { Char::myChar()->itemBoxToBag(m); }

void Controller::bagItemToBox(Message& m) { Char::myChar()->itemBagToBox(m); }
