/*
 * Moves items between the bag, the box, the worn slots and the mount slots, rewriting an item's
 * listIndex, and its listKind where the place changes in kind. The handlers that take a Message
 * read its fields in stream order, change the arrays and then refresh the GameScr keys or panels.
 * useItem works on the arrays directly, while useItemOfType only sends a request and leaves the
 * bag as it is. A slot number outside its array throws from slotAt: most handlers log that, but
 * itemMonToBag passes it on and useItem does not catch it. The potion counters in GameScr are
 * shared state that the bag and box moves adjust.
 */
#include <array>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "framework/GameCanvas.h"
#include "framework/Out.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "net/Service.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {
constexpr int kListBag = 3;
constexpr int kListBox = 4;
constexpr int kListBody = 5;
constexpr int kListMount = 41;
// A mount's slot is its type minus 29, so type 33 lands in slot 33 - 29 = 4, the slot that
// itemMonToBag tests before it clears the riding flags.
constexpr int kFirstMountType = 29;
constexpr int kRidingMountSlot = 4;
constexpr int kTypeHpPotion = 16;
constexpr int kTypeMpPotion = 17;
constexpr int kTaskFinishedEffect = 21;

// Slot i of an array; a slot outside it throws.
ItemPtr& slotAt(ItemArray& items, int i, const char* name) {
    // The test is made on the signed index, before the cast to size_t would turn a negative slot
    // into a huge one.
    if (i < 0 || i >= static_cast<int>(items.size()))
        throw std::out_of_range(std::string(name) + " slot " + std::to_string(i));
    return items[static_cast<size_t>(i)];
}

// The slot's item, or null for a slot outside the array.
ItemPtr slotOrNull(const ItemArray& items, int i) {
    // Meant for places where a missing piece is a normal case, as in updateEquipSetOptions; slotAt
    // is for slots that must exist.
    return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<size_t>(i)] : nullptr;
}

// An empty slot or an item without a template matches no type, so callers can pass any bag slot
// unchecked.
bool hasType(const ItemPtr& item, int type) { return item && item->template_ && item->template_->type == type; }

// The potion counters follow the stacks that enter (+1) or leave (-1) the bag.
void countPotions(const Item& item, int sign) {
    if (!item.template_) return;
    // With sign -1 a stack of 20 of this type lowers the counter by 20; other types touch neither
    // counter.
    if (item.template_->type == kTypeHpPotion) GameScr::hpPotionCount += sign * item.quantity;
    if (item.template_->type == kTypeMpPotion) GameScr::mpPotionCount += sign * item.quantity;
}

// Moves a stack between the bag and the box: onto a stack already in the target slot it merges.
// Both slots are checked before anything moves.
void moveStack(ItemArray& from, int fromSlot, ItemArray& to, int toSlot, int toKind, int potionSign) {
    ItemPtr& source = slotAt(from, fromSlot, "source");
    ItemPtr& target = slotAt(to, toSlot, "target");
    // A copy of the pointer, not a reference: it keeps the item alive once the source slot is set
    // to null below.
    const ItemPtr item = source;
    // An empty source is no error: nothing moves and the potion counters stay as they are.
    if (!item) return;
    // Only the moved stack is counted, so merging 5 potions onto 10 in the bag adds 5 to the
    // counter, not 15.
    countPotions(*item, potionSign);
    source = nullptr;
    if (target) {
        // The stack already there keeps its own listIndex and listKind, and the moved object is
        // left in neither array.
        target->quantity += item->quantity;
    } else {
        item->listIndex = toSlot;
        item->listKind = toKind;
        target = item;
    }
}

// A storage answer: the source and the target slot bytes; the information window's keys follow.
void storageMove(Message& msg, ItemArray& from, ItemArray& to, int toKind, int potionSign, const char* tag) {
    try {
        myReader& r = msg.reader();
        // Read unsigned, so slot bytes above 127 do not come out negative; the source byte must be
        // read before the target byte.
        const int fromSlot = r.readUnsignedByte();
        const int toSlot = r.readUnsignedByte();
        // A bad slot throws here before either array has changed, which also skips the key
        // handling and goes to the log.
        moveStack(from, fromSlot, to, toSlot, toKind, potionSign);
        GameScr::clearLeftAndCenter()->handleInfoWindowKeys();
    } catch (const std::exception& e) {
        Out::logError(std::string(tag) + " " + e.what());
    }
}

// Merges the stackable stacks that do not expire (same template, same lock) into the first
// of them, then moves every item up into the first free slot before it.
void sortItems(ItemArray& items) {
    // Each entry pairs a slot number with its own pointer, so a stack stays usable here after its
    // slot in items is cleared.
    std::vector<std::pair<size_t, ItemPtr>> stacks;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        if (it && it->template_ && it->template_->isStackable && !it->expires) stacks.emplace_back(i, it);
    }
    for (size_t i = 0; i < stacks.size(); ++i) {
        const ItemPtr& p = stacks[i].second;
        // j has no step in the loop header: after an erase the next stack has slid into position j
        // and must be compared too.
        for (size_t j = i + 1; j < stacks.size();) {
            const auto& [slot, q] = stacks[j];
            if (q->template_ == p->template_ && q->locked == p->locked) {
                p->quantity += q->quantity;
                items[slot] = nullptr;
                // Erasing at j, which is beyond i, leaves the reference p valid; slot and q must
                // not be used after this.
                stacks.erase(stacks.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
    // free is the count of items kept so far, so it never passes i. With items in slots 0, 3 and
    // 4, the ones in 3 and 4 move to 1 and 2 and take those numbers as listIndex.
    size_t free = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        if (free < i) {
            items[free] = std::move(items[i]);
            items[i] = nullptr;
            items[free]->listIndex = static_cast<int>(free);
        }
        ++free;
    }
}

// The stats that come first in the take-off and mount answers.
void readStats(Char& c, Message& msg) {
    // The order of these reads is the order in the stream, and the slot bytes that the callers
    // read come right after them.
    c.readSpeedHpMp(msg, "");
    c.hpRegen = msg.reader().readShort();
    c.mpRegen = msg.reader().readShort();
}
}  // namespace

void Char::useItem(int n) {
    ItemPtr& bagSlot = slotAt(arrItemBag, n, "bag");
    // bagSlot is a reference into the bag and is overwritten below, so the item is held by a
    // pointer of its own.
    const ItemPtr item = bagSlot;
    if (!item) return;
    if (item->isEquipment()) {
        const int type = static_cast<byte>(item->template_->type);
        // The template type doubles as the body slot. The slot is checked before any field
        // changes, so a type without a slot throws with both arrays untouched.
        ItemPtr& worn = slotAt(arrItemBody, type, "body");
        item->locked = true;
        item->listKind = kListBody;
        const ItemPtr old = worn;
        bagSlot = nullptr;
        if (old) {  // the two swap places
            old->listKind = kListBag;
            worn = nullptr;
            old->listIndex = n;
            // The old piece goes into the very slot the new one left, so the swap needs no free
            // bag slot.
            bagSlot = old;
        }
        item->listIndex = type;
        worn = item;
        // The looks are taken again from all worn pieces by template type. A type that is not worn
        // leaves its part unchanged, since this loop sets no defaults.
        for (const auto& w : arrItemBody) {
            if (!w || !w->template_) continue;
            switch (w->template_->type) {
                case 6:
                    leg = w->template_->partId;
                    break;
                case 2:
                    body = w->template_->partId;
                    break;
                case 1:
                    weapon = w->template_->partId;
                    break;
                default:
                    break;
            }
        }
    } else if (item->isType29To33()) {
        const int type = item->template_->type;
        ItemPtr& mount = slotAt(arrItemMounts, type - kFirstMountType, "mount");
        item->locked = true;
        item->listKind = kListMount;
        const ItemPtr old = mount;
        // Cleared first, so that the bag slot stays empty if no earlier mount comes back into it.
        bagSlot = nullptr;
        if (old) {
            old->listKind = kListBag;
            old->listIndex = n;
            bagSlot = old;
        }
        item->listIndex = type;
        mount = item;
    }
}

void Char::itemBodyToBag(Message& msg) {
    try {
        // Must come before the slot bytes are read, as the stats stand first in the stream.
        readStats(*this, msg);
        myReader& r = msg.reader();
        const int bodySlot = r.readUnsignedByte();
        const int bagSlot = r.readUnsignedByte();
        const short headPart = r.readShort();
        // Checked even if the body slot turns out to be empty, and before anything moves.
        ItemPtr& target = slotAt(arrItemBag, bagSlot, "bag");
        if (const ItemPtr item = slotAt(arrItemBody, bodySlot, "body")) {
            // The slot that gets cleared, and the default part that is restored, follow the item's
            // own listIndex rather than the slot byte.
            const int t = item->listIndex;
            ItemPtr& worn = slotAt(arrItemBody, t, "body");
            item->listKind = kListBag;
            if (t == 1)
                setDefaultWeapon();
            else if (t == 2)
                setDefaultBody();
            else if (t == 6)
                setDefaultLeg();
            worn = nullptr;
            item->listIndex = bagSlot;
            // The head part comes with the message and is applied only when a piece really comes
            // off.
            head = headPart;
            target = item;
        }
        GameScr::clearLeftAndCenter()->setStatusPanelSoftKeys();
    } catch (const std::exception& e) {
        Out::logError(std::string("Char.itemBodyToBag() ") + e.what());
    }
}

void Char::itemBoxToBag(Message& msg) { storageMove(msg, arrItemBox, arrItemBag, kListBag, 1, "Char.itemBoxToBag()"); }

void Char::itemBagToBox(Message& msg) { storageMove(msg, arrItemBag, arrItemBox, kListBox, -1, "Char.itemBagToBox()"); }

void Char::itemMonToBag(Message& msg) {
    try {
        readStats(*this, msg);
        myReader& r = msg.reader();
        const int mountSlot = r.readUnsignedByte();
        const int bagSlot = r.readUnsignedByte();
        ItemPtr& mount = slotAt(arrItemMounts, mountSlot, "mount");
        ItemPtr& target = slotAt(arrItemBag, bagSlot, "bag");
        // With an empty mount slot nothing moves, yet the item window is still closed and the soft
        // keys are set again.
        if (const ItemPtr item = mount) {
            item->listKind = kListBag;
            mount = nullptr;
            item->listIndex = bagSlot;
            target = item;
            // Only taking the mount out of slot 4 ends riding; emptying another mount slot leaves
            // all four flags alone.
            if (mountSlot == kRidingMountSlot) isRidingAOff = isRidingA = isRidingB = isRidingC = false;
        }
        GameScr::isItemInfoOpen = false;
        GameScr::getInstance()->setStatusPanelSoftKeys();
    } catch (const std::exception& e) {
        // On to the dispatcher's guard, which names the command.
        throw std::runtime_error(std::string("Char.itemMonToBag() ") + e.what());
    }
}

void Char::combineItems(Message& msg, bool paidInOneCoin) {
    try {
        auto& slots = GameScr::refineSlots;
        for (auto& s : slots) s = nullptr;
        // Work slots that exist are emptied and kept; the array gets its size only when it has
        // none, so slots[0] below is there to write.
        if (slots.empty()) slots.resize(GameScr::WORK_SLOT_COUNT);
        myReader& r = msg.reader();
        const sbyte result = r.readByte();
        auto item = std::make_shared<Item>();
        item->listKind = kListBag;
        item->listIndex = r.readByte();  // the bag slot
        const short templateId = r.readShort();
        item->template_ = ItemTemplates::get(templateId);
        item->locked = r.readBoolean();
        item->expires = r.readBoolean();
        // The message carries no quantity, so the result is one piece.
        item->quantity = 1;
        if (paidInOneCoin) {
            xu = r.readInt();
        } else {
            yen = r.readInt();
            // The second amount is optional: it is read only if at least four more bytes are left,
            // and otherwise xu keeps its value.
            if (r.available() >= 4) xu = r.readInt();
        }
        slots[0] = item;
        GameScr::resultEffect = GameScr::effectTable.get(GameScr::RESULT_EFFECT_ID);
        GameScr::resultEffectFrame = 0;
        GameScr::clearLeftAndCenter()->setPanelSoftKeys();
        GameCanvas::closeDialog();
        // Tested only now, so that even for an unknown template the result is placed and the
        // dialog is closed; just the info text is lost.
        if (!item->template_) throw std::out_of_range("item template " + std::to_string(templateId));
        if (result == 1) {
            InfoMe::addInfo(mResources::stoneRefineGot + " " + item->template_->name);
        } else {
            // The text for a result other than 1 names two templates: the one received and the
            // next id. Receiving template 5 names template 6 as the stone that was tried.
            const auto stone = ItemTemplates::get(static_cast<short>(templateId + 1));
            if (!stone) throw std::out_of_range("item template " + std::to_string(templateId + 1));
            InfoMe::addInfo(mResources::refine + " " + stone->name + " " + mResources::failureGot + " " +
                                item->template_->name,
                            25, mFont::font13);
        }
    } catch (const std::exception& e) {
        Out::logError(std::string("Char.itemBagToBox() ") + e.what());
    }
}

void Char::bagSort() {
    try {
        sortItems(arrItemBag);
    } catch (const std::exception& e) {
        Out::logError(std::string("Char.bagSort() ") + e.what());
    }
}

void Char::boxSort() {
    try {
        sortItems(arrItemBox);
    } catch (const std::exception& e) {
        Out::logError(std::string("Char.boxSort() ") + e.what());
    }
}

void Char::finishTask() {
    setEffectPaint2(kTaskFinishedEffect);
    taskMaint = nullptr;
    // The reference lets the loop empty the slot itself. The bag keeps its size and its gaps, and
    // the other items keep their listIndex.
    for (auto& item : arrItemBag)
        if (hasType(item, 23) || hasType(item, 24) || hasType(item, 25)) item = nullptr;
    Npc::clearTaskMarks();
}

bool Char::useItemOfType(int type) {
    for (size_t i = 0; i < arrItemBag.size(); ++i) {
        const auto& item = arrItemBag[i];
        // The first match in bag order wins. An item above the character's level is passed over,
        // and the search goes on to the next.
        if (hasType(item, type) && item->template_->level <= level) {
            Service::getInstance().requestUseItem(static_cast<int>(i));
            // True means that a request was sent, not that the item has been used.
            return true;
        }
    }
    return false;
}

void Char::updateEquipSetOptions() {
    static constexpr std::array<std::array<int, 3>, 3> sets = {{{0, 6, 5}, {2, 8, 7}, {4, 3, 9}}};
    for (size_t s = 0; s < sets.size(); ++s) {
        if (s == 2) {
            // The weapon's class options count for the class group its extra level names.
            const ItemPtr w = slotOrNull(arrItemBody, 1);
            if (w && w->options) {
                const bool ownClass = w->extraLevel == getClassGroup();
                for (auto& o : w->options->raw())
                    if (o.template_ && o.template_->type == 2) o.isActive = ownClass ? 1 : 0;
            }
        }
        // Starting at -1 makes this the worn pieces of the set minus one: three pieces give 2, and
        // a single piece gives 0 and so switches on no option of type 2.
        int count = -1;
        for (int slot : sets[s])
            if (slotOrNull(arrItemBody, slot)) ++count;
        for (int slot : sets[s]) activateItemOptions(slotOrNull(arrItemBody, slot), count);
    }
}
