// The work panels' actions: putting bag items into the cells of the stone split, enhance,
// transfer, stone and crystal refine, gem refine, gem cut and removal, conversion, stall and
// delivery panels by each panel's rules, taking them out, the per-cell menus and the requests
// their "Start" sends.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "ui/Command.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

using gamescr::command;
using ItemPtr = std::shared_ptr<Item>;

constexpr int kStoneType = 26;
constexpr int kTransferCrystal = 454, kCommonEssence = 455, kRareEssence = 456, kThirdEssence = 457;
constexpr int kEnhanceOption = 85, kEnhanceMax = 9;
// Passed to putInFirstEmpty as its limit, so crystals stay within the first 20 work cells.
constexpr int kTransferMax = 20;          // crystals one transfer takes
constexpr int kTransferMinUpgrade = 12;   // the transfer takes pieces upgraded above 11
constexpr int kGemMaxLevel = 10;
constexpr int kCrystalStoneCell = 12;     // the crystal refine grid's stone cell
constexpr int kLevel11Stone = 10;         // stone template ids from here are level 11 and 12

// Null stands both for an index outside the bag and for an empty slot. The caller holds its own
// pointer, which stays valid after clearBagSlot.
ItemPtr bagAt(int index) {
    const auto& bag = Char::myChar()->arrItemBag;
    return index >= 0 && index < static_cast<int>(bag.size()) ? bag[static_cast<size_t>(index)] : nullptr;
}

void clearBagSlot(int index) {
    auto& bag = Char::myChar()->arrItemBag;
    if (index >= 0 && index < static_cast<int>(bag.size())) bag[static_cast<size_t>(index)] = nullptr;
}

// Both lookups give -1 for a missing item or template, which matches none of the ids and types
// above.
int templateId(const ItemPtr& item) { return item && item->template_ ? item->template_->id : -1; }
int typeOf(const ItemPtr& item) { return item && item->template_ ? item->template_->type : -1; }
bool isEssence(int id) { return id == kCommonEssence || id == kRareEssence || id == kThirdEssence; }

// A message with one "Close" key that rebuilds the panel's keys.
void showMessage(const std::string& text) {
    GameCanvas::getInstance();
    if (!GameCanvas::msgDlg) GameCanvas::msgDlg = std::make_shared<MsgDlg>();
    GameCanvas::msgDlg->setup(text, nullptr, command(mResources::close, GameScr::kDialogDoneAction), nullptr);
    GameCanvas::msgDlg->show();
}

// The bag item into a single cell; an item already there goes back to its bag slot.
void swapInto(ItemPtr& cell, const ItemPtr& item, int bagIndex) {
    // Emptying the slot first means that an old item returned to this same slot is not wiped. The
    // local keeps the old item alive while the cell is overwritten.
    clearBagSlot(bagIndex);
    const ItemPtr old = cell;
    cell = item;
    GameScr::returnToBag(old);
}

// The bag item into the first empty cell among the first `limit`; false with none empty.
bool putInFirstEmpty(std::vector<ItemPtr>& cells, const ItemPtr& item, int bagIndex, size_t limit) {
    // The smaller of the two bounds wins, so a limit larger than the list cannot run past its end.
    const auto end = cells.begin() + static_cast<long>(std::min(limit, cells.size()));
    const auto empty = std::find(cells.begin(), end, nullptr);
    // The bag has not been changed yet, so on failure the item stays where it was and the caller
    // can just show a message.
    if (empty == end) return false;
    clearBagSlot(bagIndex);
    *empty = item;
    return true;
}

// The material cells, made on first use.
std::vector<ItemPtr>& workCells() {
    // The list is sized once and keeps its length, with null for an empty cell. Callers get a
    // reference, so what they put in lands in the shared workSlots.
    if (GameScr::workSlots.empty()) GameScr::workSlots.assign(GameScr::WORK_SLOT_COUNT, nullptr);
    return GameScr::workSlots;
}

// The cell's item back to its bag slot; false for an empty cell or one outside the list.
bool takeOut(std::vector<ItemPtr>& cells, int index) {
    // One test covers no selection, an index past the end and an empty cell. Callers rebuild the
    // keys on true, that is, when something really moved.
    if (index < 0 || index >= static_cast<int>(cells.size()) || !cells[static_cast<size_t>(index)]) return false;
    // The item goes back before the cell is cleared; reversed, null would be returned and the item
    // lost.
    GameScr::returnToBag(cells[static_cast<size_t>(index)]);
    cells[static_cast<size_t>(index)] = nullptr;
    return true;
}

// The enhance level is the parameter of option 85, taken from the first match. No value means that
// the option is absent or that the options are not loaded, and putInSplitOrEnhance lets such a
// piece in.
std::optional<int> enhanceLevel(const Item& item) {
    if (!item.options) return std::nullopt;
    for (int i = 0; i < item.options->size(); ++i) {
        const ItemOption o = item.options->get(i);
        if (o.template_ && o.template_->id == kEnhanceOption) return o.param;
    }
    return std::nullopt;
}

// Needs a non-null item: the request names it by its list and position there, not by template.
void askDetails(const ItemPtr& item) { Service::getInstance().requestItemInfo(item->listKind, item->listIndex); }

bool anyFilled(const std::vector<ItemPtr>& cells) {
    return std::any_of(cells.begin(), cells.end(), [](const ItemPtr& it) { return it != nullptr; });
}

}  // namespace

// ---- the one-item panels: split, enhance, transfer, gem refine, gem cut and removal

void GameScr::openWorkItemMenu() {
    std::vector<gamescr::CommandPtr> entries{command(mResources::putOut, kGetOut2Action)};
    if (mainSlotItem) entries.push_back(command(mResources::start, kGemCutStartAction));
    gamescr::openMenu(entries);
}

// Adds up the points needed for the levels already gained, halves them and pays the half out in
// stones, largest first. With needs of 10, 20, 40 at +3 the half is 35; stone values 1, 4, 16 then
// give two of 16 and three of 1.
std::optional<std::vector<std::shared_ptr<Item>>> GameScr::splitPreview(const Item& piece) {
    const std::vector<int>* need = piece.isArmour()      ? &upgradePointsArmour
                                   : piece.isJewellery() ? &upgradePointsJewellery
                                   : piece.isWeapon()    ? &upgradePointsWeapon
                                                         : nullptr;
    int64_t points = 0;
    // A piece of no known kind keeps 0 points, which yields a full list of empty cells rather than
    // a failure.
    if (need)
        for (int level = 0; level < piece.upgrade; ++level) {
            const auto n = tableEntry(*need, level);
            // A level without an entry voids the preview, so a total that is too low is not shown.
            if (!n) return std::nullopt;
            points += *n;
        }
    points /= 2;
    std::vector<ItemPtr> cells(WORK_SLOT_COUNT, nullptr);
    size_t next = 0;
    // Taking the largest first relies on values rising with the id. The walk also ends when the
    // cells are full, and points left over are then dropped.
    for (int id = static_cast<int>(stoneLevelValues.size()) - 1; id >= 0 && next < cells.size(); --id) {
        const int value = stoneLevelValues[static_cast<size_t>(id)];
        // A value of 0 would pass the inner test without using up points and fill every remaining
        // cell.
        if (value <= 0) continue;
        while (points >= value && next < cells.size()) {
            // These stones are newly made for display and have no slot in the bag, so they must
            // not go through returnToBag.
            auto stone = std::make_shared<Item>();
            stone->listKind = 3;
            stone->template_ = ItemTemplates::get(static_cast<short>(id));
            if (!stone->template_) return std::nullopt;
            stone->expiryTime = -1;
            // The preview shows the stones as locked or unlocked after the piece they come from.
            stone->locked = piece.locked;
            cells[next++] = stone;
            points -= value;
        }
    }
    return cells;
}

void GameScr::putInSplitOrEnhance() {
    const int index = selectedIndex;
    const auto item = bagAt(index);
    if (!item) return;
    if (!item->template_) return showMessage(mResources::cannotRefineItem);
    // Two panels share this entry point: the enhance panel is handled here, anything else falls
    // through to the split rules below.
    if (isEnhanceOpen) {
        const int id = item->template_->id;
        if (!item->isEquipment() && !item->isType29To33() && !isEssence(id))
            return showMessage(mResources::cannotRefineItem);
        // Essences are material and fill the work cells; a piece goes to the main cell.
        if (isEssence(id)) {
            if (!putInFirstEmpty(workCells(), item, index, WORK_SLOT_COUNT))
                return GameCanvas::showOkDialog(mResources::amountFull);
        } else {
            // A piece whose level cannot be read passes this test; one known to be at 9 or above
            // is refused.
            if (const auto level = enhanceLevel(*item); level && *level >= kEnhanceMax)
                return GameCanvas::showOkDialog(mResources::refinedMax);
            swapInto(mainSlotItem, item, index);
            askDetails(item);
        }
        rebuildPanelKeys();
        return;
    }
    if (!item->isEquipment() || item->upgrade < 1) return showMessage(mResources::upgradedOnlyToSplit);
    // Worked out before the swap, so a failure leaves both the bag and the main cell as they were.
    auto preview = splitPreview(*item);
    if (!preview) return showMessage(mResources::cannotRefineItem);
    swapInto(mainSlotItem, item, index);
    // Replaces the whole list, so no stones of an earlier piece's preview remain.
    workSlots = std::move(*preview);
    rebuildPanelKeys();
}

void GameScr::putInTransferPanel() {
    const int index = selectedIndex;
    const auto item = bagAt(index);
    if (!item || !item->template_) return;
    if (templateId(item) == kTransferCrystal) {
        // Crystals are sorted out first by template id, so the upgrade level below is asked of the
        // other items alone.
        if (!putInFirstEmpty(workCells(), item, index, kTransferMax))
            return GameCanvas::showOkDialog(mResources::amountFull);
    } else if (item->upgrade >= kTransferMinUpgrade) {
        swapInto(mainSlotItem, item, index);
        askDetails(item);
    } else {
        // Returns before the keys are rebuilt, as no cell has changed.
        return GameCanvas::showOkDialog(mResources::notForTeleport);
    }
    rebuildPanelKeys();
}

void GameScr::putInGemRefine() {
    const int index = selectedIndex;
    const auto item = bagAt(index);
    if (!isGemRefineOpen || !item) return;
    if (!item->template_) return showMessage(mResources::gemReachedMaxLevel);
    if (!item->isType34()) return;
    // The order of putting in decides the role: the first gem becomes the one to refine and must
    // be below level 10, later ones become material at whatever level they have.
    if (mainSlotItem) {
        if (!putInFirstEmpty(workCells(), item, index, WORK_SLOT_COUNT))
            return GameCanvas::showOkDialog(mResources::amountFull);
    } else if (item->upgrade < kGemMaxLevel) {
        swapInto(mainSlotItem, item, index);
    } else {
        return showMessage(mResources::gemReachedMaxLevel);
    }
    rebuildPanelKeys();
}

void GameScr::putInGemSlot() {
    const int index = selectedIndex;
    const auto item = bagAt(index);
    if (!item) return;
    if (!item->template_) return showMessage(mResources::gemCannotCut);
    // Cut and removal share mainSlotItem, and the open panel decides what may enter it: a gem for
    // the cut, equipment for the removal. Other items are passed over without a message.
    const bool fits = (isGemCutOpen && item->isType34()) || (isGemRemoveOpen && item->isEquipment());
    if (!fits) return;
    swapInto(mainSlotItem, item, index);
    rebuildPanelKeys();
}

void GameScr::takeOutWorkMaterial() {
    if (takeOut(workSlots, selectedIndex)) rebuildPanelKeys();
}

// The panel flags are tested in turn and the first one set decides the request. Refine, enhance
// and transfer are sent at once; the split checks bag space and asks first.
void GameScr::startWorkPanel() {
    const auto item = mainSlotItem;
    if (!item) return;
    Service& service = Service::getInstance();
    if (isGemRefineOpen) {
        service.requestGemOperation(1, nullptr, item, workSlots);
    } else if (isEnhanceOpen) {
        service.requestEnhanceEquipment(item, workSlots);
    } else if (isTransferOpen) {
        service.requestTransferEquipment(item, workSlots);
    } else if (isStoneSplitOpen) {
        if (item->upgrade == 0) return showMessage(mResources::cannotSplitUnupgraded);
        const auto& bag = Char::myChar()->arrItemBag;
        // Empty bag slots hold null, so counting nulls gives the free space.
        const auto empty = std::count(bag.begin(), bag.end(), nullptr);
        const auto preview = std::count_if(workSlots.begin(), workSlots.end(), [](const ItemPtr& it) { return it != nullptr; });
        // One slot more than the number of preview stones must be free: five stones need six empty
        // slots, and with five the bag counts as full.
        if (empty - 1 >= preview)
            GameCanvas::showChoiceDialog(mResources::askSplitItem,
                                         command(mResources::yes, kSplitConfirmedAction, ActionObject(item)),
                                         command(mResources::no, kCloseDialogAction));
        else
            showMessage(mResources::inventoryFull);
    }
}

// ---- the stone and crystal refine grids

void GameScr::putInStoneRefine() {
    const int index = selectedIndex;
    const auto item = bagAt(index);
    if (!item) return;
    if (typeOf(item) != kStoneType) return showMessage(mResources::stonesOnly);
    // The cells are not created here. The whole list is the limit, so a list without cells is
    // reported as full.
    if (!putInFirstEmpty(refineSlots, item, index, refineSlots.size())) return showMessage(mResources::amountFull);
    rebuildPanelKeys();
}

void GameScr::openStoneRefineMenu() {
    std::vector<gamescr::CommandPtr> entries{command(mResources::putOut, kRefineStoneGetOutAction)};
    // "Start" appears with a single stone already; the minimum of two is checked in refineStones.
    if (anyFilled(refineSlots)) entries.push_back(command(mResources::start, kStoneRefineStartAction));
    gamescr::openMenu(entries);
}

void GameScr::takeOutRefineStone() {
    if (takeOut(refineSlots, selectedIndex)) rebuildPanelKeys();
}

void GameScr::putInCrystalRefine() {
    const int index = selectedIndex;
    const auto item = bagAt(index);
    if (!item) return;
    const int id = templateId(item);
    const bool stone = typeOf(item) == kStoneType;
    // Has to come before the general test, which would also refuse this essence but with the other
    // message.
    if (id == kThirdEssence) return showMessage(mResources::crystalGradesOnly);
    if (!stone && id != kCommonEssence && id != kRareEssence) return showMessage(mResources::stoneAndCrystalOnly);
    if (stone && id < kLevel11Stone) return GameCanvas::showOkDialog(mResources::stoneLevelRequired);
    // The stone cell is addressed directly below, so the list must reach past index 12.
    if (static_cast<int>(refineSlots.size()) <= kCrystalStoneCell) return;
    // Cells holding anything other than a stone count as essences. Keeping the last id is enough
    // to compare with, since different kinds are refused on entry.
    int essences = 0, lastEssence = -1;
    for (const auto& it : refineSlots)
        if (it && typeOf(it) != kStoneType) {
            ++essences;
            lastEssence = templateId(it);
        }
    // The stone has a fixed cell, and a second stone replaces the first without regard to the
    // number of essences.
    if (stone) {
        swapInto(refineSlots[kCrystalStoneCell], item, index);
        rebuildPanelKeys();
        return;
    }
    const bool stoneIn = typeOf(refineSlots[kCrystalStoneCell]) == kStoneType;
    // The first essence sets the kind; a different one is refused until those in place are taken
    // out.
    if (essences > 0 && lastEssence != id) {
        GameCanvas::showOkDialog(mResources::sameCrystalOnly);
        rebuildPanelKeys();
        return;
    }
    // The counts are those before this item: without a stone a ninth essence still fits and a
    // tenth does not; with a stone the third fits and the fourth does not.
    if (essences > 8 || (stoneIn && essences > 2)) {
        GameCanvas::showOkDialog(mResources::tooManyCrystals);
        rebuildPanelKeys();
        return;
    }
    // At most eight essences are in place here, so in a grid filled by these rules the first empty
    // cell lies before cell 12 and the stone's cell is not taken.
    if (!putInFirstEmpty(refineSlots, item, index, refineSlots.size())) return showMessage(mResources::amountFull);
    rebuildPanelKeys();
}

void GameScr::openCrystalRefineMenu() {
    // Taking out shares its action with the stone refine grid, as both work on refineSlots; the
    // two menus differ in their start action.
    std::vector<gamescr::CommandPtr> entries{command(mResources::putOut, kRefineStoneGetOutAction)};
    if (anyFilled(refineSlots)) entries.push_back(command(mResources::start, kCrystalRefineStartAction));
    gamescr::openMenu(entries);
}

// ---- the conversion cells: 0 the upgraded piece, 1 the plain one, 2 the conversion item

void GameScr::putInConvertPanel() {
    const auto item = bagAt(selectedIndex);
    if (!item || !item->template_) return;
    const int id = item->template_->id;
    // The upgrade level alone picks the cell, so the player need not choose one: +1 and above goes
    // to 0, +0 to 1.
    if (item->isEquipment())
        putInConvertSlot(item->upgrade > 0 ? 0 : 1);
    else if (id == 269 || id == 270 || id == 271)
        putInConvertSlot(2);
    else
        showMessage(mResources::equipmentConvertOnly);
}

void GameScr::openConvertMenu() {
    std::vector<gamescr::CommandPtr> entries{command(mResources::putOut, kConvertGetOutAction)};
    // All three cells must be filled before a start is offered. Otherwise the left key is dropped,
    // and the menu still opens for taking out.
    const bool whole = convertSlots.size() >= 3 && !std::count(convertSlots.begin(), convertSlots.end(), nullptr);
    if (whole)
        entries.push_back(command(mResources::start, kConvertStartAction));
    else
        left = nullptr;
    gamescr::openMenu(entries);
}

void GameScr::confirmConvert() {
    GameCanvas::closeDialog();
    // Checked again on the answer to the dialog, because the three cells are dereferenced right
    // after.
    if (convertSlots.size() < 3 || std::count(convertSlots.begin(), convertSlots.end(), nullptr)) return;
    // Positions are sent rather than items, in the order upgraded piece, plain piece, conversion
    // item, so the cell numbering must not change.
    Service::getInstance().requestConvertEquipment(convertSlots[0]->listIndex, convertSlots[1]->listIndex,
                                                   convertSlots[2]->listIndex);
}

void GameScr::takeOutConvertItem() {
    if (takeOut(convertSlots, selectedIndex)) rebuildPanelKeys();
}

void GameScr::takeOutConvertItemAlt() { takeOutConvertItem(); }

void GameScr::takeOutConvertMaterial() {
    // The conversion item has a fixed cell, so this works wherever the selection stands.
    if (takeOut(convertSlots, 2)) rebuildPanelKeys();
}

// ---- the stall and the delivery

void GameScr::putInStallPanel() {
    const int index = selectedIndex;
    const auto item = bagAt(index);
    if (!item) return;
    // Locked items and items that expire are refused before any cell is touched.
    if (item->locked || item->expires) return GameCanvas::showOkDialog(mResources::unlockedUnexpiredOnly);
    swapInto(stallItem, item, index);
}

void GameScr::takeBackStallItem() {
    returnToBag(stallItem);
    stallItem = nullptr;
    // Both keys are cleared here without calling rebuildPanelKeys, unlike in the work panels.
    left = nullptr;
    center = nullptr;
}

void GameScr::putInDeliveryPanel() {
    const int index = selectedIndex;
    const auto item = bagAt(index);
    if (!item) return;
    auto& cells = workCells();
    // With no free cell the item stays in the bag, and no message is shown.
    if (putInFirstEmpty(cells, item, index, cells.size())) rebuildPanelKeys();
}

void GameScr::openDeliveryMenu() {
    std::vector<gamescr::CommandPtr> entries;
    if (getItemFocus(48)) entries.push_back(command(mResources::putOut, kDeliveryGetOutAction));
    // The delivery entry is labelled with the first tab title, or with empty text if no titles are
    // loaded.
    if (!workSlots.empty())
        entries.push_back(command(mResources::deliveryTabs.empty() ? "" : mResources::deliveryTabs[0], kDeliverAction));
    gamescr::openMenu(entries);
}

void GameScr::takeOutDeliveryItem() {
    if (takeOut(workSlots, selectedIndex)) rebuildPanelKeys();
}

// The list goes out as it stands, so cells emptied by takeOut are passed on as null.
void GameScr::sendDelivery() { Service::getInstance().requestDeliverItems(workSlots); }
