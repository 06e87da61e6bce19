// Item lists and their details: the box contents, the shop lists by kind, the details of one
// entry (the item-detail record, with the shorter forms for another character's worn item and a
// market stand entry), the market stand list, an item accepted for the stand and a bag item's
// new upgrade.
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "framework/VardoUtil.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

// List kinds of the own character and the clan warehouse, of the trade partner's offer and of
// a market stand entry.
constexpr int kBagList = 3, kBoxList = 4, kBodyList = 5, kTradePartnerList = 30, kStandList = 37,
              kClanList = 39;
constexpr int kMarketPanel = 37;
constexpr int kHpPotionType = 16, kMpPotionType = 17;
constexpr int kUpgradableType = 34;  // carries an upgrade byte like equipment
// Templates whose details carry a picture in place of options.
constexpr int kFirstPictureTemplate = 233, kLastPictureTemplate = 235;
// The shortest stand entry: item id, seconds left, quantity, an empty seller, price, template.
constexpr int kMinStandEntryBytes = 4 + 4 + 2 + 2 + 4 + 2;
constexpr int kOptionPairBytes = 5;

// The list of a kind that the shop list messages fill: the game screen's goods lists (its kind
// 52 is another name of 32 and no kind of these messages).
GameScr::ShopItems* shopListOfKind(int kind) { return kind == 52 ? nullptr : GameScr::shopList(kind); }

// The list a kind names in the item-detail message; none for a kind without one. The clan
// warehouse is found by the selected cell instead.
ItemArray* listOfKind(int kind) {
    const auto me = Char::myChar();
    switch (kind) {
        case kBagList: return &me->arrItemBag;
        case kBoxList: return &me->arrItemBox;
        case kBodyList: return &me->arrItemBody;
        case kTradePartnerList: return &GameScr::tradePartnerItems;
        default: {
            auto* const list = shopListOfKind(kind);
            return list && *list ? &**list : nullptr;
        }
    }
}

// Kinds whose entries carry the three buy prices.
bool isBuyPriced(const Item& it) {
    return it.isShopListItem() || it.isListKind7or9() || it.isListKind14() || it.isListKind15() ||
           it.isListKind32() || it.isClanShopItem();
}

// The first item of the slots that left bag slot index for a work panel: the single slots
// first, then the arrays in their order.
ItemPtr findInWorkSlots(int index) {
    for (const ItemPtr* single : {&GameScr::stallItem, &GameScr::upgradeSlotItem, &GameScr::mainSlotItem})
        if (*single && (*single)->listIndex == index) return *single;
    for (const auto* slots : {&GameScr::materialSlots, &GameScr::convertSlots, &GameScr::refineSlots,
                              &GameScr::tradeOwnItems, &GameScr::workSlots})
        for (const auto& it : *slots)
            if (it && it->listIndex == index) return it;
    return nullptr;
}

// The entry that an item-detail message names; none drops the message.
ItemPtr itemNamed(int kind, int index) {
    if (kind == kClanList) {
        const auto& clan = ReadCheck::found(Char::clan, "own clan");
        return ReadCheck::found(ReadCheck::at(clan->warehouse, GameScr::selectedIndex, "clan warehouse cell"),
                                "clan warehouse item");
    }
    ItemArray* const list = listOfKind(kind);
    if (!list) throw ReadFailure("item list kind " + std::to_string(kind) + ": no such list");
    ItemPtr item = ReadCheck::at(*list, index, "item list index");
    if (!item && kind == kBagList) item = findInWorkSlots(index);
    return ReadCheck::found(item, "listed item");
}

// Option pairs to the end of the payload into a new option list. A pair cut short (its id
// byte is dropped) or an id without an option template ends the list without failing.
void readOptionPairs(myReader& r, Item& item) {
    item.options = MyVector<ItemOption>();
    while (r.available() > 0) {
        const bool whole = r.available() >= kOptionPairBytes;
        const int id = r.readUnsignedByte();
        if (!whole) return;
        const int param = r.readInt();
        if (id >= GameScr::itemOptionTemplates.size() || !GameScr::itemOptionTemplates.get(id)) return;
        item.options->add(ItemOption(id, param));
    }
}

// The item-detail record: the expiry, the prices of the entry's list kind, then the second level
// and options of equipment, mounts and type 34, or the picture of templates 233 to 235. An item
// without template fails at its first type test, after the expiry and prices.
void readItemDetail(myReader& r, Item& item) {
    item.expiryTime = r.readLong();
    if (item.isOwnItem()) {
        item.salePriceYen = r.readInt();
    } else if (isBuyPriced(item)) {
        item.priceXu = r.readInt();
        item.priceYen = r.readInt();
        item.priceLuong = r.readInt();
    }
    if (item.isEquipment() || item.isType29To33() || item.isType34()) {
        item.extraLevel = r.readByte();
        readOptionPairs(r, item);
    } else if (item.template_->id >= kFirstPictureTemplate && item.template_->id <= kLastPictureTemplate) {
        // A missing or cut picture leaves the item without one.
        if (const auto bytes = VardoUtil::readByteArray(r)) item.image = Controller::createImage(*bytes);
    }
}

ItemPtr newListItem(int kind, int index, short templateId) {
    auto item = std::make_shared<Item>();
    item->listKind = kind;
    item->listIndex = index;
    item->template_ = ItemTemplates::get(templateId);
    return item;
}

}  // namespace

void Controller::boxContents(Message& m) {
    myReader& r = m.reader();
    const auto me = Char::myChar();
    me->xuInBox = r.readInt();
    const int n = r.readUnsignedByte();
    me->arrItemBox = ItemArray(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const short templateId = r.readShort();
        if (templateId == -1) continue;
        auto item = newListItem(kBoxList, i, templateId);
        item->locked = r.readBoolean();
        const auto& t = ReadCheck::found(item->template_, "box item template");
        if (item->isEquipment() || t->type == kUpgradableType) item->upgrade = r.readByte();
        item->expires = r.readBoolean();
        item->quantity = r.readShort();
        me->arrItemBox[static_cast<size_t>(i)] = item;
    }
}

void Controller::listContents(Message& m) {
    myReader& r = m.reader();
    const int kind = r.readByte();
    GameScr::ShopItems* const list = shopListOfKind(kind);
    if (!list) return;
    // At most 127 entries: those the message lacks stay empty.
    const int n = ReadCheck::padded(r.readByte(), "shop list count");
    *list = std::vector<ItemPtr>(static_cast<size_t>(n));
    const bool locked = kind == 7 || kind == 9;
    for (auto& entry : **list) {
        const int slot = r.readUnsignedByte();
        entry = newListItem(kind, slot, r.readShort());
        entry->locked = locked;
    }
}

void Controller::requestItemInfo(Message& m) {
    myReader& r = m.reader();
    const int kind = r.readByte();
    const int index = r.readUnsignedByte();
    const ItemPtr item = itemNamed(kind, index);
    readItemDetail(r, *item);
    if (kind == kBodyList) Char::myChar()->updateEquipSetOptions();
}

void Controller::requestItemPlayer(Message& m) {
    myReader& r = m.reader();
    const int slot = r.readUnsignedByte();
    const auto& viewed = ReadCheck::found(GameScr::viewedChar, "viewed character");
    const ItemPtr item = ReadCheck::found(ReadCheck::at(viewed->arrItemBody, slot, "worn slot"), "worn item");
    item->expiryTime = r.readLong();
    item->salePriceYen = r.readInt();
    item->extraLevel = r.readByte();
    readOptionPairs(r, *item);
}

void Controller::readStandItemDetail(Message& m) {
    myReader& r = m.reader();
    const int itemId = r.readInt();
    ItemPtr item;
    if (GameScr::priceStands)
        for (const auto& stand : *GameScr::priceStands)
            if (stand && stand->item && stand->item->itemId == itemId) {
                item = stand->item;
                break;
            }
    ReadCheck::found(item, "stand item");
    item->listKind = kStandList;
    item->expiryTime = -1;
    item->salePriceYen = r.readInt();
    if (item->isEquipment() || item->isType34()) {
        item->upgrade = r.readByte();
        item->extraLevel = r.readByte();
        readOptionPairs(r, *item);
    }
}

void Controller::standItemPlaced(Message& m) {
    myReader& r = m.reader();
    const int slot = r.readByte();
    const auto me = Char::myChar();
    if (slot >= 0 && slot < static_cast<int>(me->arrItemBag.size()) && me->arrItemBag[static_cast<size_t>(slot)])
        GameScr::stallItem = me->arrItemBag[static_cast<size_t>(slot)];
    me->xu = r.readInt();
    if (const ItemPtr item = GameScr::stallItem) {
        const auto& t = ReadCheck::found(item->template_, "stand item template");
        if (t->type == kHpPotionType) GameScr::hpPotionCount -= item->quantity;
        if (t->type == kMpPotionType) GameScr::mpPotionCount -= item->quantity;
        ReadCheck::at(me->arrItemBag, item->listIndex, "bag slot").reset();
        GameScr::stallItem = nullptr;
        GameScr::getInstance()->closePanels();
        InfoMe::addInfo(mResources::itemPutOnSale);
    }
    GameCanvas::closeDialog();
}

void Controller::standList(Message& m) {
    myReader& r = m.reader();
    GameScr::panelTab = r.readByte();
    const int n = ReadCheck::count(r, r.readInt(), kMinStandEntryBytes, "stand list count");
    // An entry cut short stays with what it read; none is left empty.
    auto& list = GameScr::priceStands.emplace();
    list.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto item = std::make_shared<Item>();
        const auto& stand = list.emplace_back(std::make_shared<ItemStands>());
        stand->item = item;
        item->itemId = r.readInt();
        stand->receivedAt = static_cast<int>(mSystem::millisSinceEpoch() / 1000);
        stand->extra = r.readInt();
        item->quantity = r.readUnsignedShort();
        stand->seller = r.readUTF();
        stand->price = r.readInt();
        item->template_ = ItemTemplates::get(r.readShort());
    }
    GameScr::getInstance()->openPanel(kMarketPanel);
}

void Controller::bagItemUpgraded(Message& m) {
    myReader& r = m.reader();
    const int slot = r.readByte();
    const int upgrade = r.readByte();
    const auto& item = ReadCheck::found(ReadCheck::at(Char::myChar()->arrItemBag, slot, "bag slot"), "bag item");
    item->upgrade = upgrade;
    item->expiryTime = 0;
}
