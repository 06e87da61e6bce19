// Item requests: shops and the stall, moving items, using and dropping them, the crafting
// panels and the item details.
#include <memory>
#include <stdexcept>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/InfoDlg.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {
// The slot of an item the payload needs; a missing item fails the request.
int indexOf(const ItemPtr& item) {
    // Meant to be called from inside a writer: the exception then ends in post, which drops the
    // request, instead of reaching the caller.
    if (!item) throw std::invalid_argument("no item");
    return item->listIndex;
}

// Returns -1 for a missing item or one without a template. The callers compare the result with
// positive ids, so a match also proves that the item pointer can be followed.
int templateIdOf(const ItemPtr& item) { return item && item->template_ ? item->template_->id : -1; }

// The slot of every item present, in array order, with no count.
void writeIndexes(myWriter& w, const ItemArray& items) {
    // Items in slots 3 and 8 with an empty place between them give the bytes 3, 8. As no count is
    // written, this list has to be the last thing in a payload.
    for (const auto& it : items)
        if (it) w.writeByte(it->listIndex);
}

void writeQuantity(myWriter& w, int quantity) {
    // A quantity of 5 adds a short; 1, 0 or a negative number adds nothing, so those three cases
    // look the same in the message.
    if (quantity >= 2) w.writeShort(quantity);
}
}  // namespace

// Builds the whole message first, so that the wait dialog goes up only for a request that is
// really sent: a request that cannot be built must not leave the player behind a dialog with
// no way out.
void Service::postWithWait(sbyte command, const std::function<void(myWriter&)>& write) {
    post([&] {
        auto m = std::make_shared<Message>(command);
        // An exception from the writer, such as indexOf on a missing item, leaves the builder here
        // and skips the dialog line.
        write(m->writer());
        // Without a message dialog the request still goes out, only with no wait shown.
        if (GameCanvas::msgDlg) GameCanvas::msgDlg->showWaitDialog();
        return m;
    });
}

// ---- Shops, selling and the stall ----

void Service::requestBuyItem(int kind, int index, int quantity) {
    // Buying one item sends two bytes, kind and index; buying ten sends the same two bytes
    // followed by the short 10.
    postWithWait(Cmd::ITEM_BUY, [&](myWriter& w) {
        w.writeByte(kind);
        w.writeByte(index);
        writeQuantity(w, quantity);
    });
}

void Service::requestSellItem(int index, int quantity) {
    postWithWait(Cmd::ITEM_SELL, [&](myWriter& w) {
        w.writeByte(index);
        writeQuantity(w, quantity);
    });
}

void Service::requestSellAtPrice(const ItemPtr& item, int price) {
    // Goes through plain post, so no wait dialog appears. A missing item drops the request through
    // indexOf.
    post(Cmd::SELL_AT_PRICE, [&](myWriter& w) {
        w.writeByte(indexOf(item));
        w.writeInt(price);
    });
}

void Service::requestBuyFromStall(int itemId) {
    // The stall item is named by its int id, not by a slot as in the bag requests.
    post(Cmd::STALL_BUY, [&](myWriter& w) { w.writeInt(itemId); });
}

// ---- Moving items ----

void Service::requestItemBagToBox(int index) {
    // Each of these four moves names only the source slot; no destination slot is sent.
    post(Cmd::ITEM_BAG_TO_BOX, [&](myWriter& w) { w.writeByte(index); });
}

void Service::requestItemBoxToBag(int index) {
    post(Cmd::ITEM_BOX_TO_BAG, [&](myWriter& w) { w.writeByte(index); });
}

void Service::requestItemBodyToBag(int slot) {
    post(Cmd::ITEM_BODY_TO_BAG, [&](myWriter& w) { w.writeByte(slot); });
}

void Service::requestItemMonToBag(int slot) {
    post(Cmd::ITEM_MON_TO_BAG, [&](myWriter& w) { w.writeByte(slot); });
}

void Service::requestBagSort() { post(Cmd::CharSub::BAG_SORT, noPayload); }

void Service::requestBoxSort() { post(Cmd::CharSub::BOX_SORT, noPayload); }

void Service::requestStoreCoins(int amount) {
    // The amount goes out as given; nothing here compares it with the coins held.
    post(Cmd::CharSub::STORE_COINS, [&](myWriter& w) { w.writeInt(amount); });
}

void Service::requestWithdrawCoins(int amount) {
    post(Cmd::CharSub::WITHDRAW_COINS, [&](myWriter& w) { w.writeInt(amount); });
}

// ---- Using, dropping, picking up, travelling ----

void Service::requestUseItem(int index) {
    post(Cmd::ITEM_USE, [&](myWriter& w) { w.writeByte(index); });
    // A used item of type 24 takes the player away: close the panels and wait.
    const auto& bag = Char::myChar()->arrItemBag;
    // This check guards only the local look into the bag; the request itself has already been
    // posted with the index as given.
    if (index < 0 || index >= static_cast<int>(bag.size())) return;
    const auto& item = bag[static_cast<size_t>(index)];
    // An empty slot or an item without a template counts as an ordinary item and leaves the panels
    // open.
    if (item && item->template_ && item->template_->type == 24) {
        GameScr::getInstance()->closePanels();
        InfoDlg::showWaitText("");
    }
}

void Service::requestDropItem(int index) {
    post(Cmd::ITEM_DROP, [&](myWriter& w) { w.writeByte(index); });
}

void Service::requestPickItem(int id) {
    // The argument is an id written as a short, not a bag index like the byte in requestDropItem.
    post(Cmd::ITEM_PICK, [&](myWriter& w) { w.writeShort(id); });
}

void Service::requestTravelByItem(int index, int destination) {
    post(Cmd::TRAVEL_BY_ITEM, [&](myWriter& w) {
        w.writeByte(index);
        w.writeByte(destination);
    });
}

// ---- Crafting panels ----

void Service::requestRefineStones(const ItemArray& stones) {
    // An array with no items in it still produces a message, with an empty payload, and the wait
    // dialog.
    postWithWait(Cmd::REFINE_STONES, [&](myWriter& w) { writeIndexes(w, stones); });
}

void Service::requestRefineStonesAnyCoin(const ItemArray& stones) {
    postWithWait(Cmd::REFINE_STONES_ANY_COIN, [&](myWriter& w) { writeIndexes(w, stones); });
}

void Service::requestItemUpgrade(const ItemPtr& item, const ItemArray& stones, bool flag) {
    postWithWait(Cmd::ITEM_UPGRADE, [&](myWriter& w) {
        // The order carries the meaning: after the flag, the first slot is the item to upgrade and
        // the remaining ones are the stones.
        w.writeBoolean(flag);
        w.writeByte(indexOf(item));
        writeIndexes(w, stones);
    });
}

void Service::requestSplitItem(const ItemPtr& item) {
    postWithWait(Cmd::ITEM_SPLIT, [&](myWriter& w) { w.writeByte(indexOf(item)); });
}

void Service::requestSplitStack(int index, int amount) {
    post(Cmd::GeneralSub::SPLIT_STACK, [&](myWriter& w) {
        w.writeByte(index);
        w.writeInt(amount);
    });
}

void Service::requestConvertEquipment(int a, int b, int c) {
    post(Cmd::GeneralSub::CONVERT_EQUIPMENT, [&](myWriter& w) {
        w.writeByte(a);
        w.writeByte(b);
        w.writeByte(c);
    });
}

void Service::requestUpgradeEssence(const ItemArray& items) {
    postWithWait(Cmd::ESSENCE_UPGRADE, [&](myWriter& w) {
        // The first stone of level 11 or 12 only, then every essence.
        for (const auto& it : items) {
            const int id = templateIdOf(it);
            // Template ids 10 and 11 are the stones of level 11 and 12.
            if (id == 10 || id == 11) {
                w.writeByte(it->listIndex);
                // Later stones are left out. For a stone 11 in slot 2, an essence 455 in slot 4
                // and a stone 10 in slot 6, the payload is 2, 4.
                break;
            }
        }
        // A second pass is needed because the stone must come before the essences, wherever it
        // lies in the array.
        for (const auto& it : items) {
            const int id = templateIdOf(it);
            if (id == 455 || id == 456) w.writeByte(it->listIndex);
        }
    });
}

void Service::requestEnhanceEquipment(const ItemPtr& item, const ItemArray& materials) {
    postWithWait(Cmd::EQUIP_ENHANCE, [&](myWriter& w) {
        w.writeByte(indexOf(item));
        for (const auto& it : materials) {
            const int id = templateIdOf(it);
            // Materials with any other template are left out without an error. Unlike the essence
            // upgrade, 457 is accepted here too.
            if (id == 455 || id == 456 || id == 457) w.writeByte(it->listIndex);
        }
    });
}

void Service::requestTransferEquipment(const ItemPtr& item, const ItemArray& materials) {
    // Counted before postWithWait is entered, so a refusal shows the OK dialog alone and never the
    // wait dialog: 19 crystals stop here, 20 go on.
    int crystals = 0;
    for (const auto& it : materials)
        if (templateIdOf(it) == 454) ++crystals;
    if (crystals < 20) {
        GameCanvas::showOkDialog(mResources::notEnoughMaterial);
        return;
    }
    postWithWait(Cmd::EQUIP_TRANSFER, [&](myWriter& w) {
        w.writeByte(indexOf(item));
        // Writes every crystal in the array, not just the required 20: with 23 of them, 23 slots
        // follow the equipment's slot.
        for (const auto& it : materials)
            if (templateIdOf(it) == 454) w.writeByte(it->listIndex);
    });
}

void Service::requestGemOperation(sbyte mode, const ItemPtr& item, const ItemPtr& gem, const ItemArray& materials) {
    postWithWait(Cmd::GEM_OPERATION, [&](myWriter& w) {
        w.writeByte(mode);
        // The mode decides which arguments are read. The item is needed only in mode 0, and the
        // materials only in modes 0 and 1; elsewhere they are ignored and may be empty.
        switch (static_cast<byte>(mode)) {
            case 0:  // socketing: the equipment, the gem, the materials
                // The order is fixed: two single slots, then the open-ended material list. A
                // missing item or gem drops the request before the dialog appears.
                w.writeByte(indexOf(item));
                w.writeByte(indexOf(gem));
                writeIndexes(w, materials);
                break;
            case 1:  // gem levelling: the gem, the materials
                w.writeByte(indexOf(gem));
                writeIndexes(w, materials);
                break;
            case 2:  // gem cutting and extraction: the work slot alone
            case 3:
                w.writeByte(indexOf(gem));
                break;
            // Any other mode is sent as the mode byte alone.
            default:
                break;
        }
    });
}

void Service::requestDeliverItems(const ItemArray& items) {
    postWithWait(Cmd::DELIVER_ITEMS, [&](myWriter& w) { writeIndexes(w, items); });
}

// ---- Item details ----

void Service::requestItemInfo(int kind, int index) {
    post(Cmd::ITEM_INFO, [&](myWriter& w) {
        w.writeByte(kind);
        w.writeByte(index);
    });
}

void Service::requestItemPlayer(int charId, int index) {
    // An int for the character, then a byte for the index; requestItemInfo above has a kind byte
    // in the first place instead.
    post(Cmd::PLAYER_ITEM_INFO, [&](myWriter& w) {
        w.writeInt(charId);
        w.writeByte(index);
    });
}

void Service::requestPriceListItemInfo(int itemId) {
    post(Cmd::PRICE_ITEM_INFO, [&](myWriter& w) { w.writeInt(itemId); });
}
