// The equipment upgrade and gem inlay panels: moving items into and out of their cells, the
// start checks (money, stone waste, the lock warning) and the requests; the stone refine start;
// the upgrade panel's body with its preview, price and chance; and the table rules the other
// crafting panels share.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/SmallImage.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

using gamescr::command;
using ItemPtr = std::shared_ptr<Item>;

constexpr int kStoneType = 26, kInsuranceType = 28;
constexpr int kTopStoneId = 11;        // a stone that refines no further
constexpr int kUpgradeTemplateLevel = 10;  // equipment below this template level takes no upgrade
// Compared with a truncated percentage, and strictly: 250.9 % counts as 250 and does not ask,
// while a full 251 % does.
constexpr int kWasteRatio = 250;       // stone points above 250 % of the need ask first
constexpr int kTickerTime = 15;
constexpr int kEmptyCellImage = 154, kArrowImage = 942;
constexpr int kCentre = mGraphics::HCENTER | mGraphics::VCENTER;
constexpr int kCellOutline = 0xBB6611, kFocusOutline = 0xFFFFFF;
constexpr int kUnlockedStone = 0x002F33, kEmptySlot = 0x001919;

std::string dotted(int64_t n) { return VardoUtil::formatNumber(std::to_string(n)); }

// The upgrade price may be met from xu and yen together, so the checks compare against their sum.
// The cast comes before the addition, which makes the sum 64-bit.
int64_t ownMoney() {
    const auto me = Char::myChar();
    return static_cast<int64_t>(me->xu) + me->yen;
}

// An index outside the bag and an empty slot both give null, so callers need a single test. The
// pointer is returned by value: clearing the slot afterwards leaves the caller's item alive.
ItemPtr bagAt(int index) {
    const auto& bag = Char::myChar()->arrItemBag;
    return index >= 0 && index < static_cast<int>(bag.size()) ? bag[static_cast<size_t>(index)] : nullptr;
}

// The slot is set to null rather than erased, because other items are addressed by their position
// and must not shift.
void clearBagSlot(int index) {
    auto& bag = Char::myChar()->arrItemBag;
    if (index >= 0 && index < static_cast<int>(bag.size())) bag[static_cast<size_t>(index)] = nullptr;
}

// The -1 for a missing item or template equals neither of the type constants above, so callers can
// compare the result without testing for null first.
int typeOf(const ItemPtr& item) { return item && item->template_ ? item->template_->type : -1; }

// Cells keep their place when emptied, so the size of the list says nothing about whether it holds
// an item; the pointers have to be looked at.
bool anyFilled(const std::vector<ItemPtr>& slots) {
    return std::any_of(slots.begin(), slots.end(), [](const ItemPtr& it) { return it != nullptr; });
}

// A message with one "Close" key carrying the action.
void showMessage(const std::string& text, int closeAction) {
    GameCanvas::getInstance();
    // One dialog object is made on first use and then set up anew for each message.
    if (!GameCanvas::msgDlg) GameCanvas::msgDlg = std::make_shared<MsgDlg>();
    GameCanvas::msgDlg->setup(text, nullptr, command(mResources::close, closeAction), nullptr);
    GameCanvas::msgDlg->show();
}

void showPutInMessage(const std::string& text) { showMessage(text, GameScr::kDialogDoneAction); }

void tell(const std::string& text) { InfoMe::addInfo(text, kTickerTime, mFont::font10); }

// The point and price tables of the equipment's kind; none for another kind.
struct KindTables {
    // These point at the GameScr tables themselves, without a copy. Both are indexed by the
    // current upgrade level, so entry 4 is the need or price of going from +4 to +5.
    const std::vector<int>* points;
    const std::vector<int>* cost;
};
std::optional<KindTables> tablesFor(const Item& item) {
    if (item.isArmour()) return KindTables{&GameScr::upgradePointsArmour, &GameScr::upgradeCostArmour};
    if (item.isJewellery()) return KindTables{&GameScr::upgradePointsJewellery, &GameScr::upgradeCostJewellery};
    if (item.isWeapon()) return KindTables{&GameScr::upgradePointsWeapon, &GameScr::upgradeCostWeapon};
    return std::nullopt;
}

// Stone points as a percentage of the need; 0 for a need of 0.
int wasteRatio(int points, int need) { return need == 0 ? 0 : static_cast<int>(int64_t{points} * 100 / need); }

// A stone or an upgrade insurance into the stone cells. An insurance replaces one already there
// (and the keys stay); anything else takes the first empty cell. False when nothing moved or
// the keys are to stay.
bool putInStoneCell(const ItemPtr& item, int bagIndex) {
    auto& cells = GameScr::materialSlots;
    // Keeps the cells to one insurance at most: a second one takes the place of the first instead
    // of a further cell.
    if (typeOf(item) == kInsuranceType)
        for (auto& cell : cells)
            if (typeOf(cell) == kInsuranceType) {
                // The slot is emptied before the old insurance goes back, so that if it lands in
                // this same slot it is not wiped.
                clearBagSlot(bagIndex);
                const ItemPtr old = cell;
                cell = item;
                GameScr::returnToBag(old);
                return false;
            }
    const auto empty = std::find(cells.begin(), cells.end(), nullptr);
    // Nothing has been touched at this point, so with full cells the item simply stays in the bag.
    if (empty == cells.end()) {
        showPutInMessage(mResources::amountFull);
        return false;
    }
    // The bag gives the item up once a free cell is known. Callers pass their own copy of the
    // pointer, so this does not null the item stored on the next line.
    clearBagSlot(bagIndex);
    *empty = item;
    return true;
}

// The item into a single cell; an item already there goes back to its bag slot.
void swapInto(ItemPtr& cell, const ItemPtr& item, int bagIndex) {
    // Same order as for a replaced insurance: empty the slot, store the new item, then return the
    // old one. The old pointer is kept in a local because the cell is overwritten in between; it
    // is null if the cell was empty.
    clearBagSlot(bagIndex);
    const ItemPtr old = cell;
    cell = item;
    GameScr::returnToBag(old);
}

}  // namespace

// ---- the shared rules

std::optional<int> GameScr::tableEntry(const std::vector<int>& table, int index) {
    // A missing entry is reported as no value rather than 0, so callers can tell an unknown price
    // or need from one that is really 0.
    if (index < 0 || index >= static_cast<int>(table.size())) return std::nullopt;
    return table[static_cast<size_t>(index)];
}

// Sums the table values of the stones, found by template id. Insurances and empty cells add
// nothing, so cells without stones give 0. One stone with an id outside the table voids the whole
// sum, so that no caller works with a partial figure.
std::optional<int> GameScr::stonePoints(const std::vector<std::shared_ptr<Item>>& slots) {
    int sum = 0;
    for (const auto& it : slots) {
        if (typeOf(it) != kStoneType) continue;
        const auto value = tableEntry(stoneLevelValues, it->template_->id);
        if (!value) return std::nullopt;
        sum += *value;
    }
    return sum;
}

// Works out the percentage shown to the player from the points, the need for this level and the
// cap. The cap is applied before the careful bonus, so the result can exceed it: 80 points of 100
// with a cap of 60 give 60, and careful mode makes that 90.
std::optional<int> GameScr::upgradeChance(int points, const std::vector<int>& need, int level, bool careful) {
    const auto n = tableEntry(need, level);
    const auto cap = tableEntry(upgradeChanceCap, level);
    if (!n || !cap) return std::nullopt;
    int chance = std::min(wasteRatio(points, *n), *cap);
    // Multiplying before dividing keeps the half: 45 becomes 135 / 2 = 67, where 3 / 2 taken first
    // would be 1.
    if (careful) chance = chance * 3 / 2;
    return chance;
}

// Gathers chance, price and gold for the item and stones now in the cells. It is all or nothing:
// if the kind has no tables or any lookup fails there is no quote, and the panel then paints none
// of the three lines.
std::optional<GameScr::UpgradeQuote> GameScr::upgradeQuote() {
    const auto& item = upgradeSlotItem;
    if (!item || !item->template_) return std::nullopt;
    const auto tables = tablesFor(*item);
    const auto points = stonePoints(materialSlots);
    if (!tables || !points) return std::nullopt;
    const int u = item->upgrade;
    const auto chance = upgradeChance(*points, *tables->points, u, isUpgradeGoldMode);
    const auto yen = tableEntry(*tables->cost, u);
    // Outside gold mode this holds a real 0, not an empty optional; otherwise the check below
    // would reject every ordinary upgrade.
    const auto luong = isUpgradeGoldMode ? tableEntry(upgradeGoldCost, u) : std::optional<int>(0);
    if (!chance || !yen || !luong) return std::nullopt;
    return UpgradeQuote{*chance, *yen, *luong};
}

// Finds the highest stone id whose value is strictly below the points, held to the last but one so
// that result + 1 is still a stone id. With values 1, 4, 16: 8 points give 1, exactly 4 points
// give 0, and 40 points reach 2 but are held to 1.
std::optional<int> GameScr::stoneRefineResult(int points) {
    const int n = static_cast<int>(stoneLevelValues.size());
    if (n < 2) return std::nullopt;
    if (points < 1) return 0;
    // Stays -1 when no value lies below the points, for example 1 point against a lowest value of
    // 1. refineStones then reads cost entry 0.
    int r = -1;
    for (int i = n - 1; i >= 0; --i)
        if (stoneLevelValues[static_cast<size_t>(i)] < points) {
            r = i;
            break;
        }
    return r >= n - 1 ? n - 2 : r;
}

// Called after the contents of a panel's cells change, since the keys depend on them. Both
// commands are dropped first, so that none made for the earlier contents is still set when
// setPanelSoftKeys runs.
void GameScr::rebuildPanelKeys() {
    left = nullptr;
    center = nullptr;
    setPanelSoftKeys();
}

// ---- the upgrade panel

void GameScr::putInUpgradePanel() {
    const int index = selectedIndex;
    const auto item = bagAt(index);
    if (!item || !item->template_) return;
    if (item->isEquipment()) {
        // The template's level is tested here, not the item's upgrade level; types above 9 are
        // refused even if they count as equipment.
        if (item->template_->level < kUpgradeTemplateLevel || item->template_->type > 9) {
            showPutInMessage(mResources::equipmentCannotUpgrade);
        } else if (item->upgrade >= item->getMaxUpgrade()) {
            // An item at its maximum is stopped here because there is no next level to price or
            // preview.
            showPutInMessage(mResources::upgradedMax);
        } else {
            swapInto(upgradeSlotItem, item, index);
            rebuildPanelKeys();
        }
        return;
    }
    const int type = item->template_->type;
    if (type == kStoneType || type == kInsuranceType) {
        // The keys are rebuilt when an empty cell was filled. Swapping one insurance for another
        // leaves as many cells filled as before, so the keys can stay.
        if (putInStoneCell(item, index)) rebuildPanelKeys();
        return;
    }
    showPutInMessage(mResources::stoneEquipmentInsuranceOnly);
}

// "Start" is offered once some material cell is filled. This menu does not test the equipment
// cell; startUpgrade returns by itself when that is empty.
void GameScr::openUpgradeMenu() {
    std::vector<gamescr::CommandPtr> entries{command(mResources::putOut, kGetOutAction)};
    if (anyFilled(materialSlots)) entries.push_back(command(mResources::start, kUpgradeStartAction));
    gamescr::openMenu(entries);
}

// The menu for a stone cell, where the equipment may still be missing, so "Start" depends on both
// the equipment and the materials.
void GameScr::openUpgradeStoneMenu() {
    std::vector<gamescr::CommandPtr> entries{command(mResources::putOut, kUpgradeStoneGetOutAction)};
    if (upgradeSlotItem && anyFilled(materialSlots)) entries.push_back(command(mResources::start, kUpgradeStartAction));
    gamescr::openMenu(entries);
}

void GameScr::takeBackUpgradeItem() {
    // The item has to be handed back before the cell is cleared; the other way round, returnToBag
    // would get null and the item would be lost.
    returnToBag(upgradeSlotItem);
    upgradeSlotItem = nullptr;
    rebuildPanelKeys();
}

void GameScr::takeOutUpgradeStone() {
    const auto stone = getItemFocus(10);
    // The write below uses selectedIndex without a range check of its own. It relies on
    // getItemFocus(10) answering for that same cell, so the two must stay in step.
    if (!stone) return;
    materialSlots[static_cast<size_t>(selectedIndex)] = nullptr;
    returnToBag(stone);
    rebuildPanelKeys();
}

// Runs the checks in a fixed order: coins, then gold in gold mode, then stone waste. A shortage
// ends the start with a ticker line, so the waste question is put only to a player who can pay.
void GameScr::startUpgrade() {
    const auto& item = upgradeSlotItem;
    if (!item || !item->template_) return;
    const int u = item->upgrade;
    const auto points = stonePoints(materialSlots);
    // A stone whose value is unknown stops the start without a message.
    if (!points) return;
    bool isShort = false;
    int ratio = 0;
    // A kind without tables skips the coin and waste checks, leaving isShort false and the ratio
    // 0.
    if (const auto tables = tablesFor(*item)) {
        const auto price = tableEntry(*tables->cost, u);
        const auto need = tableEntry(*tables->points, u);
        if (!price || !need) return;
        isShort = ownMoney() < *price;
        ratio = wasteRatio(*points, *need);
    }
    if (isShort) {
        tell(mResources::notEnoughCoinsToUpgrade);
        return;
    }
    if (isUpgradeGoldMode) {
        const auto gold = tableEntry(upgradeGoldCost, u);
        if (!gold) return;
        // Gold is compared with luong alone; xu and yen do not count towards it.
        if (Char::myChar()->luong < *gold) {
            tell(mResources::notEnoughGoldToUpgrade);
            return;
        }
    }
    // For a need of 200, 500 points give 250 and go straight on, while 502 points give 251 and
    // bring up the question.
    if (ratio > kWasteRatio)
        GameCanvas::showYesNoDialog(mResources::askTooManyStones, GameCanvas::kUpgradeAction, {},
                                    GameCanvas::kCloseAction, {});
    else
        requestUpgrade();
}

// A locked item is sent at once. For one that is not locked the lock question comes first, and the
// request waits for the "Yes" command.
void GameScr::requestUpgrade() {
    const auto& item = upgradeSlotItem;
    if (!item) return;
    if (item->locked) {
        Service::getInstance().requestItemUpgrade(item, materialSlots, isUpgradeGoldMode);
        return;
    }
    GameCanvas::showChoiceDialog(mResources::askUpgradeLocks, command(mResources::yes, kUpgradeConfirmedAction),
                                 command(mResources::no, kCloseDialogAction));
}

void GameScr::upgradeItemConfirmed() {
    GameCanvas::closeDialog();
    // The slot is tested again because the answer arrives later than the question, when the item
    // may have been taken out.
    if (upgradeSlotItem) Service::getInstance().requestItemUpgrade(upgradeSlotItem, materialSlots, isUpgradeGoldMode);
}

// ---- the gem inlay panel

void GameScr::putInInlayPanel() {
    const int index = selectedIndex;
    const auto item = bagAt(index);
    if (!item || !item->template_) return;
    const int type = item->template_->type;
    // Gems use mainSlotItem, while equipment and materials share upgradeSlotItem and materialSlots
    // with the upgrade panel. This is why startWorkPanel's panels and this one can both keep their
    // main piece in mainSlotItem.
    if (item->isType34()) {
        swapInto(mainSlotItem, item, index);
        rebuildPanelKeys();
    } else if (item->isEquipment()) {
        // Unlike putInUpgradePanel, no template level or maximum upgrade is asked of the equipment
        // here.
        swapInto(upgradeSlotItem, item, index);
        rebuildPanelKeys();
    } else if (type == kStoneType || type == kInsuranceType) {
        if (putInStoneCell(item, index)) rebuildPanelKeys();
    } else {
        showPutInMessage(mResources::stoneEquipmentInsuranceOnly);
    }
}

void GameScr::openInlaySlotMenu(int n) {
    // Indexed by n: 0 the gem, 1 the equipment, 2 a material. takeOutInlayItem uses the same
    // numbering, so the two have to change together.
    static constexpr int kGetOut[] = {kGemInlayGemGetOutAction, kGemInlayEquipGetOutAction,
                                      kGemInlayMaterialGetOutAction};
    // Guards the array access below; any other n opens no menu.
    if (n < 0 || n > 2) return;
    std::vector<gamescr::CommandPtr> entries{command(mResources::putOut, kGetOut[n])};
    // All three parts must be present, whichever cell the menu was opened from.
    if (mainSlotItem && upgradeSlotItem && anyFilled(materialSlots))
        entries.push_back(command(mResources::start, kGemInlayStartAction));
    gamescr::openMenu(entries);
}

void GameScr::takeOutInlayItem(int n) {
    if (n == 0) {
        returnToBag(mainSlotItem);
        mainSlotItem = nullptr;
    } else if (n == 1) {
        returnToBag(upgradeSlotItem);
        upgradeSlotItem = nullptr;
    } else if (n == 2) {
        const auto stone = getItemFocus(47);
        // With no stone under the focus nothing changes, so the keys are left alone too.
        if (!stone) return;
        materialSlots[static_cast<size_t>(selectedIndex)] = nullptr;
        returnToBag(stone);
    } else {
        return;
    }
    rebuildPanelKeys();
}

void GameScr::upgradeItem() {
    // The gem's upgrade level picks the price and need, not the equipment's. With no gem in the
    // cell these checks are skipped and control goes straight to sendSlotPanelRequest.
    if (const auto& gem = mainSlotItem) {
        // The weapon tables, whatever the kind of the equipment.
        const int g = gem->upgrade;
        const auto price = tableEntry(upgradeCostWeapon, g);
        const auto need = tableEntry(upgradePointsWeapon, g);
        const auto points = stonePoints(materialSlots);
        if (!price || !need || !points) return;
        if (ownMoney() < *price) {
            tell(mResources::notEnoughCoinsToUpgrade);
            return;
        }
        // Same limit as startUpgrade. The function ends at the question, so nothing is sent unless
        // the "Yes" command leads on.
        if (wasteRatio(*points, *need) > kWasteRatio) {
            GameCanvas::showChoiceDialog(mResources::askTooManyStones, command(mResources::yes, kUpgradeConfirmAction),
                                         command(mResources::no, kCloseDialogAction));
            return;
        }
    }
    sendSlotPanelRequest();
}

void GameScr::confirmInlay() {
    GameCanvas::closeDialog();
    // Both pieces are tested again, as they may have left their cells while the dialog was open.
    // Operation 0 carries equipment and gem; the gem refine in startWorkPanel sends operation 1
    // without equipment.
    if (upgradeSlotItem && mainSlotItem && !materialSlots.empty())
        Service::getInstance().requestGemOperation(0, upgradeSlotItem, mainSlotItem, materialSlots);
}

// ---- the stone refine start and the one-item panels' main item

void GameScr::refineStones() {
    int sum = 0, count = 0;
    // A mixed set turns both flags on. Each way of paying below looks at a different one.
    bool anyLocked = false, anyUnlocked = false;
    for (const auto& stone : refineSlots) {
        if (!stone || !stone->template_) continue;
        const int id = stone->template_->id;
        // One top stone anywhere in the cells calls off the whole refine, even if the others could
        // be used.
        if (id == kTopStoneId) {
            showMessage(mResources::stoneMaxLevel, kCloseDialogAction);
            return;
        }
        const auto value = tableEntry(stoneLevelValues, id);
        if (!value) return;
        sum += *value;
        ++count;
        (stone->locked ? anyLocked : anyUnlocked) = true;
    }
    // Stones are counted, not cells, so gaps between them do not matter.
    if (count < 2) {
        showMessage(mResources::needTwoStones, kCloseDialogAction);
        return;
    }
    const auto result = stoneRefineResult(sum);
    // The cost belongs to the entry after the result: a result of 1 reads entry 2. The conditional
    // keeps an empty result from being dereferenced.
    const auto cost = result ? tableEntry(stoneRefineCosts, *result + 1) : std::nullopt;
    if (!cost) return;
    const auto me = Char::myChar();
    // The dialog gets its own copy of the cell list, so emptying a cell later does not change
    // which stones the answer refers to. The items themselves are shared, not copied.
    const ActionObject stones(std::make_shared<std::vector<ItemPtr>>(refineSlots));
    Service& service = Service::getInstance();
    // This mode is paid from xu alone and asks first when a locked stone is among the set.
    if (isStoneRefineUp && me->xu >= *cost) {
        if (anyLocked)
            GameCanvas::showYesNoDialog(mResources::askStoneLocked, GameCanvas::kRefineStonesAction, stones,
                                        GameCanvas::kCloseAction, {});
        else
            service.requestRefineStones(refineSlots);
        return;
    }
    // The other mode accepts xu and yen together and asks in the opposite case, when an unlocked
    // stone is included.
    if (!isStoneRefineUp && ownMoney() >= *cost) {
        if (anyUnlocked)
            GameCanvas::showYesNoDialog(mResources::askStoneLocked, GameCanvas::kRefineStonesAnyCoinAction, stones,
                                        GameCanvas::kCloseAction, {});
        else
            service.requestRefineStonesAnyCoin(refineSlots);
        return;
    }
    // Reached when the balance for the chosen mode is too low, since both paid branches return.
    showMessage(mResources::notEnoughCoinsToRefine, kCloseDialogAction);
}

void GameScr::takeBackMainSlotItem() {
    returnToBag(mainSlotItem);
    mainSlotItem = nullptr;
    // In these three panels workSlots holds real items moved out of the bag, and clearing the
    // cells would lose them. In the split panel it holds preview stones made by splitPreview,
    // which never were in the bag and can simply be dropped.
    if (isEnhanceOpen || isTransferOpen || isGemRefineOpen) return;
    for (auto& it : workSlots) it = nullptr;
    rebuildPanelKeys();
}

// ---- the upgrade panel's body

void GameScr::paintUpgradeBody(mGraphics& g, const std::vector<std::string>& titles) {
    // An exception during painting is logged below and ends this body's drawing instead of leaving
    // the paint call.
    try {
        resetClip(g);
        // Falling back to 6 columns also keeps the divisions and remainders by cols further down
        // from dividing by zero.
        const int r = listRowHeight, cols = gridColumns > 0 ? gridColumns : 6;
        // Set before anything is laid out, because the text position and the grid loops below
        // depend on it.
        gridRows = 3;
        if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
        const int tab = panelTab >= 0 && panelTab < static_cast<int>(titles.size()) ? panelTab : 0;
        paintPopupTitle(g, titles.empty() ? std::string{} : titles[static_cast<size_t>(tab)], titles.size() > 1);
        gridX = popupX + 3;
        gridY = popupY + r + 34;
        const auto drawText = [&g](const std::shared_ptr<mFont>& font, const std::string& text, int x, int y,
                                   int align) {
            if (font) font->drawString(g, text, x, y, align);
        };
        const auto emptySlot = [&](int x, int y) {
            g.setColor(kEmptySlot);
            g.fillRect(x - 1, y - 1, r + 3, r + 3);
            SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
        };

        const auto& item = upgradeSlotItem;
        // At the maximum the preview cell stays empty and a single hint replaces the price lines.
        const bool atMax = item && item->upgrade >= item->getMaxUpgrade();
        const int ex = popupX + 45, px = popupX + 100, sy = popupY + 31;
        if (item) {
            paintItemCell(g, item, ex, sy, 0, 0);
            drawText(mFont::font11, "(+" + std::to_string(item->upgrade) + ")", popupX + 40, popupY + r / 2 + 26,
                     mFont::RIGHT);
        } else {
            emptySlot(ex, sy);
        }
        g.setColor(kCellOutline);
        g.drawRect(ex, sy, r, r);
        SmallImage::drawSmallImage(g, kArrowImage, popupX + 88, gridY - 15, 0, kCentre);
        // The preview is the same item drawn a second time with a label one higher, +5 beside +4
        // for example; there is no second object.
        if (item && !atMax) {
            paintItemCell(g, item, px, sy, 1, 0);
            drawText(mFont::font11, "(+" + std::to_string(item->upgrade + 1) + ")", popupX + r + 110,
                     popupY + r / 2 + 26, mFont::LEFT);
        } else {
            emptySlot(px, sy);
        }
        g.setColor(kCellOutline);
        g.drawRect(px, sy, r, r);
        // Focus area 1 consists of two cells: 0 is the current item, 1 its preview.
        if (focusArea == 1 && (selectedIndex == 0 || selectedIndex == 1)) {
            g.setColor(kFocusOutline);
            g.drawRect(selectedIndex == 0 ? ex : px, sy, r, r);
        }

        // First pixel row below the grid; with rows of 28 this is gridY + 84.
        const int y0 = gridY + r * gridRows;
        if (atMax) {
            // The fourth hint belongs to a maxed item, the first three to an empty cell. The
            // conditional yields a temporary string, which the const reference keeps alive to the
            // end of the block.
            const auto& text = mResources::upgradeHints.size() > 3 ? mResources::upgradeHints[3] : std::string{};
            if (GameCanvas::isLargeScreen)
                drawText(mFont::font11, text, popupX + 7, y0 + 5, mFont::LEFT);
            else
                drawText(mFont::font11, text, popupX + popupWidth / 2, y0 + 5, mFont::CENTER);
        } else if (item) {
            // The quote is worked out anew on each paint, so the lines follow stones as they go in
            // and out.
            if (const auto quote = upgradeQuote()) {
                const auto me = Char::myChar();
                const std::string yenLine = mResources::replace(mResources::needKin, dotted(quote->yen));
                const std::string goldLine = mResources::replace(mResources::needGold, std::to_string(quote->luong));
                const std::string chanceLine = mResources::successRate + ": " + std::to_string(quote->chance) + "%";
                if (Main::isPC) {
                    // font13 marks an amount the player cannot pay. The test matches the one in
                    // startUpgrade, so the mark and the refusal agree.
                    drawText(ownMoney() < quote->yen ? mFont::font13 : mFont::font11, yenLine, gridX, y0 + 5,
                             mFont::LEFT);
                    drawText(me->luong < quote->luong ? mFont::font13 : mFont::font11, goldLine, gridX, y0 + 17,
                             mFont::LEFT);
                    drawText(mFont::font11, chanceLine, gridX, y0 + 29, mFont::LEFT);
                } else {
                    paintSideText(g, {yenLine, goldLine, chanceLine}, 0);
                }
            }
        } else {
            // The minimum keeps the end iterator inside the list when fewer than three hints are
            // loaded.
            std::vector<std::string> hints(mResources::upgradeHints.begin(),
                                           mResources::upgradeHints.begin() +
                                               static_cast<long>(std::min<size_t>(3, mResources::upgradeHints.size())));
            if (Main::isPC)
                paintPopupHints(g, hints, gridX, y0 + 5);
            else
                paintSideNotes(g, hints, 3);
        }

        g.setColor(0x000000);
        // The backdrop ends at y0 + 2, so it does not cover the text already drawn from y0 + 5
        // down.
        g.fillRect(gridX - 1, gridY - 1, cols * r + 3, r * gridRows + 3);
        for (int i = 0; i < cols * gridRows; ++i) {
            // Cells run row by row: with 6 columns, index 8 is column 2 of row 1.
            const int x = gridX + i % cols * r, y = gridY + i / cols * r;
            SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
            g.setColor(kCellOutline);
            g.drawRect(x, y, r, r);
        }
        // Drawn after the cell outlines, which would otherwise paint over it.
        if (focusArea == 2 && selectedIndex >= 0) {
            g.setColor(kFocusOutline);
            g.drawRect(gridX + selectedIndex % cols * r, gridY + selectedIndex / cols * r, r, r);
        }
        // Bounded by the list and by the grid, so surplus entries are not drawn outside the panel.
        for (int i = 0; i < static_cast<int>(materialSlots.size()) && i < cols * gridRows; ++i) {
            const auto& stone = materialSlots[static_cast<size_t>(i)];
            if (!stone || !stone->template_) continue;
            const int x = gridX + i % cols * r, y = gridY + i / cols * r;
            // The fill for unlocked stones is inset by one pixel, which leaves the cell outline
            // and the focus outline visible.
            if (!stone->locked) {
                g.setColor(kUnlockedStone);
                g.fillRect(x + 1, y + 1, r - 1, r - 1);
            }
            SmallImage::drawSmallImage(g, stone->template_->iconId, x + r / 2, y + r / 2, 0, kCentre);
        }
        // Comes last so that the effect lies over the cells.
        paintResultEffect(g, popupX + r / 2 + 46, popupY + r / 2 + 40);
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintUpgradeBody ") + e.what());
    }
}

void GameScr::showUpgradeItemInfo(bool preview) {
    // Set before the details open, and also when the cell is empty.
    isUpgradePreview = preview;
    if (upgradeSlotItem) showItemInfo(3, upgradeSlotItem);
}

void GameScr::showUpgradeStoneInfo() {
    if (const auto stone = getItemFocus(10)) showItemInfo(3, stone);
}

void GameScr::showInlayItemInfo(int n) {
    // 0 means the gem; any other n shows the equipment.
    if (const auto& item = n == 0 ? mainSlotItem : upgradeSlotItem) showItemInfo(3, item);
}
