// The left and centre soft keys of the open panel, following the entry under the cursor.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Out.h"
#include "framework/Res.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "platform/Text.h"
#include "ui/Command.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemStands.h"

namespace {

using gamescr::CommandPtr;
using ItemPtr = std::shared_ptr<Item>;

using gamescr::command;

// Gives null both for an index outside the list and for an empty cell, so callers need a single
// test. Index 3 in a list of three is null, as is -1.
template <class T>
std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)];
}

// selectedIndex is shared by the panel's tabs, so this is the cell under the cursor only while the
// bag tab is shown. On tab 0 the same number points into another list.
ItemPtr bagItem() { return at(Char::myChar()->arrItemBag, GameScr::selectedIndex); }

// Slot lists keep empty cells as null, so their size does not tell how many items were placed: two
// stones with a gap between them count as 2, not 3.
int filledCount(const std::vector<ItemPtr>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const ItemPtr& it) { return it != nullptr; }));
}

// A shop of one goods list: its flag, list kind, "Buy" and view ids. A buy id of
// kItemBuyMenuAction carries the item; clearsInfo closes the information when nothing is focused.
struct ShopKeys {
    // Points at the live static flag, so the constant table always sees the current state of the
    // shop.
    bool* open;
    // The list number given to getItemFocus and to the view key; both must name the same list, or
    // the key would describe another item than the focused one.
    int kind;
    int buy;
    int view;
    bool clearsInfo;
};

// Each row ties a shop's flag to its list and actions. The kind also matters outside tab 0: 6 to 9
// get the sort key on an empty bag cell.
const ShopKeys kShopKeys[] = {
    {&GameScr::isHatShopOpen, 20, GameScr::kBuyHatAction, GameScr::kViewHatAction, false},
    {&GameScr::isHatShop2Open, 21, GameScr::kBuyHat2Action, GameScr::kViewHat2Action, false},
    {&GameScr::isShirtShopOpen, 22, GameScr::kBuyShirtAction, GameScr::kViewShirtAction, false},
    {&GameScr::isShirtShop2Open, 23, GameScr::kBuyShirt2Action, GameScr::kViewShirt2Action, false},
    {&GameScr::isGloveShopOpen, 24, GameScr::kBuyGloveAction, GameScr::kViewGloveAction, false},
    {&GameScr::isGloveShop2Open, 25, GameScr::kBuyGlove2Action, GameScr::kViewGlove2Action, false},
    {&GameScr::isTrouserShopOpen, 26, GameScr::kItemBuyMenuAction, GameScr::kViewTrouserAction, false},
    {&GameScr::isTrouserShop2Open, 27, GameScr::kItemBuyMenuAction, GameScr::kViewTrouser2Action, false},
    {&GameScr::isShoeShopOpen, 28, GameScr::kItemBuyMenuAction, GameScr::kViewShoeAction, false},
    {&GameScr::isShoeShop2Open, 29, GameScr::kItemBuyMenuAction, GameScr::kViewShoe2Action, false},
    {&GameScr::isNecklaceShopOpen, 16, GameScr::kItemBuyMenuAction, GameScr::kViewNecklaceAction, true},
    {&GameScr::isRingShopOpen, 17, GameScr::kItemBuyMenuAction, GameScr::kViewRingAction, true},
    {&GameScr::isPendantShopOpen, 18, GameScr::kItemBuyMenuAction, GameScr::kViewPendantAction, true},
    {&GameScr::isAmuletShopOpen, 19, GameScr::kItemBuyMenuAction, GameScr::kViewAmuletAction, true},
    {&GameScr::isWeaponShopOpen, 2, GameScr::kItemBuyMenuAction, GameScr::kViewWeaponAction, true},
    {&GameScr::isMedicineShop2Open, 6, GameScr::kItemBuyMenuAction, GameScr::kViewMedicine2Action, false},
    {&GameScr::isMedicineShopOpen, 7, GameScr::kItemBuyMenuAction, GameScr::kViewMedicineAction, false},
    {&GameScr::isFoodShopOpen, 8, GameScr::kItemBuyMenuAction, GameScr::kViewFoodAction, false},
    {&GameScr::isFoodShop2Open, 9, GameScr::kItemBuyMenuAction, GameScr::kViewFood2Action, false},
};

const ShopKeys* openShop() {
    // The first open shop in table order wins. The result points into the static table and stays
    // valid; null lets the caller go on to the other panels.
    for (const auto& shop : kShopKeys)
        if (*shop.open) return &shop;
    return nullptr;
}

// The stall's typed price; 0 when it is not a number.
int stallPrice(const GameScr& s) {
    // A missing field, like text that is not a number, gives 0, and the caller requires a price
    // above 0, so neither case offers the sell key. Blanks around the number are trimmed first.
    if (!s.inputField) return 0;
    return Res::parseInt(platform::trim(s.inputField->text)).value_or(0);
}

}  // namespace

// Rebuilds the keys from nothing on each call. The first open panel in the chain decides, so the
// order of the tests is the priority when several flags are set. A shared step at the end adds the
// view key for the bag tab. The right key is not cleared here; the stall branch is the one that
// sets it directly.
void GameScr::setPanelSoftKeys() {
    center = nullptr;
    left = nullptr;
    // With no cell selected, both keys stay empty. Past this point the index is at least 0, which
    // the market branch relies on when it checks the upper bound alone.
    if (selectedIndex < 0) return;
    const bool tab0 = panelTab == 0, tab1 = panelTab == 1;
    const auto me = Char::myChar();
    // The shop's view key with the list item, or its information at once on large screens.
    const auto view = [this](const ItemPtr& item, int action, int kind) { offerViewKey(item, action, false, kind); };
    // Accepting needs a partner state above 0 and the waiting time to be over. The clock is cut
    // down to whole seconds: with tradeAcceptTime at 1000, 999999 ms gives 999 and is too early,
    // while 1000000 ms is enough.
    const auto tradeAcceptable = [this] {
        return tradePartnerState > 0 && mSystem::millisSinceEpoch() / 1000 >= tradeAcceptTime;
    };
    bool bagViewStep = true;  // the final bag view key of the item panels

    if (isAutoSettingsOpen) {
        bagViewStep = false;
        if (focusArea == 1 && !GameCanvas::isTouch) left = command(mResources::select, kAutoSettingSelectAction);
    } else if (isCardFlipOpen) {
        bagViewStep = false;
        if (focusArea == 1) {
            left = command(mResources::select, kCardContinueAction);
            center = command("", kCardInfoAction);
        }
    } else if (isTreasureShopOpen) {
        bagViewStep = false;
        if (const auto item = getItemFocus(35); tab0 && item) {
            left = cmdBuyTreasure;
            view(item, kViewTreasureAction, 35);
        }
    } else if (isShopOpen) {
        // Each tab has its own list kind and a ready-made buy command; tabs 2 and 52 share list
        // 32. A tab or row without a focused item leaves both keys empty.
        bagViewStep = false;
        if (panelTab == 0) {
            if (const auto item = getItemFocus(14)) {
                left = cmdBuyShopList14;
                view(item, kViewShopList14Action, 14);
            }
        } else if (panelTab == 1) {
            if (const auto item = getItemFocus(15)) {
                left = cmdBuyShopList15;
                view(item, kViewShopList15Action, 15);
            }
        } else if (panelTab == 3) {
            if (const auto item = getItemFocus(34)) {
                left = cmdBuyShopList34;
                view(item, kViewShopList34Action, 34);
            }
        } else if (panelTab == 2 || panelTab == 52) {
            if (const auto item = getItemFocus(32)) {
                left = cmdBuyShopList32;
                view(item, kViewShopList32Action, 32);
            }
        }
    } else if (const ShopKeys* shop = openShop()) {
        if (tab0) {
            if (const auto item = getItemFocus(shop->kind)) {
                // The generic buy action serves many shops and must be told which item is meant,
                // so it carries the item. The hat, shirt and glove shops have buy ids of their own
                // and get an empty argument.
                left = command(mResources::buy, shop->buy,
                               shop->buy == kItemBuyMenuAction ? ActionObject(item) : ActionObject{});
                view(item, shop->view, shop->kind);
            } else if (shop->clearsInfo) {
                isItemInfoOpen = false;
            }
        } else if (tab1) {
            // A filled bag cell can be sold in all of these shops. On an empty cell only kinds 6
            // to 9 offer sorting; the others leave the left key empty.
            if (bagItem())
                setSellSoftKey();
            else if (shop->kind >= 6 && shop->kind <= 9)
                left = cmdSort;
        }
    } else if (isUpgradeOpen) {
        if (tab0 && focusArea == 1) {
            // Two cells show the same piece: index 0 as it is, index 1 as a preview of its
            // upgrade. Without a piece, any information left open is closed.
            const auto& piece = upgradeSlotItem;
            if (!piece) {
                isItemInfoOpen = false;
            } else if (selectedIndex == 0) {
                left = command(mResources::select, kUpgradeMenuAction);
                if (GameCanvas::isLargeScreen) isUpgradePreview = false;
                offerViewKey(piece, kUpgradeItemViewAction, false, 3);
            } else if (selectedIndex == 1 && piece->upgrade < piece->getMaxUpgrade()) {
                if (GameCanvas::isLargeScreen) isUpgradePreview = true;
                offerViewKey(piece, kUpgradePreviewAction, false, 3);
            }
        } else if (tab0 && focusArea == 2) {
            isUpgradePreview = false;
            if (const auto item = getItemFocus(10)) {
                left = command(mResources::select, kUpgradeStoneSelectAction);
                view(item, kViewListItemAction, 10);
            } else {
                isItemInfoOpen = false;
                // Starting is offered on an empty material cell, and only with a piece in place
                // and at least one material.
                if (upgradeSlotItem && filledCount(materialSlots) > 0)
                    left = command(mResources::start, kUpgradeStartAction);
            }
        } else if (tab1 && bagItem()) {
            left = command(mResources::select, kUpgradeBagSelectAction);
        }
    } else if (isConvertOpen) {
        if (tab0 && focusArea == 1) {
            // One list backs both areas: slots 0 and 1 belong to this one, and the second area
            // begins at slot 2.
            if (const auto item = selectedIndex < 2 ? at(convertSlots, selectedIndex) : nullptr) {
                left = command(mResources::select, kConvertSelectAction);
                offerViewKey(item, kConvertViewAction, false, 3);
            }
        } else if (tab0 && focusArea == 2) {
            // Cursor 0 here means slot 2, cursor 1 slot 3, and so on. While slot 2 is filled,
            // cursor 0 offers taking it out, so the start key below shows up on the empty cells
            // after it.
            if (const auto item = at(convertSlots, selectedIndex + 2)) {
                left = command(mResources::putOut, kConvertResultGetOutAction);
                offerViewKey(item, kConvertResultViewAction, false, 3);
            } else {
                isItemInfoOpen = false;
                if (convertSlots.size() >= 3 && at(convertSlots, 0) && at(convertSlots, 1) && at(convertSlots, 2))
                    left = command(mResources::start, kConvertStartAction);
            }
        } else if (tab1 && bagItem()) {
            left = command(mResources::select, kConvertBagAction);
        }
    } else if (isStallOpen) {
        if (tab0) {
            if (inputField) {
                if (focusArea == 2) {
                    // The right key clears the text while the field has the focus. It has to be
                    // put back to close when the cursor leaves, because nothing at the top of this
                    // method resets it.
                    right = inputField->clearCommand;
                    inputField->setFocus(true);
                } else {
                    inputField->setFocus(false);
                    right = cmdClose;
                }
            }
            // Selling needs a price, an item and at least 5000 xu. This comes first on purpose:
            // when the cursor is on the item itself, the select key below replaces it.
            if (stallPrice(*this) > 0 && stallItem && me->xu > 4999) left = command(mResources::sell, kStallSellAction);
            if (focusArea == 1 && stallItem) {
                left = command(mResources::select, kStallSelectAction);
                offerViewKey(stallItem, kStallViewAction, false, 3);
            }
        } else if (tab1) {
            right = cmdClose;
            if (bagItem()) left = command(mResources::select, kStallBagAction);
        }
    } else if (isMarketOpen) {
        bagViewStep = false;
        // The list may be absent, and the cursor may stand past its last entry; both mean there is
        // nothing to select or view.
        const bool entry = priceStands && selectedIndex < static_cast<int>(priceStands->size());
        if (focusArea == 1 && entry) {
            left = command(mResources::select, kMarketSelectAction);
            // Large screens show the entry at once, so the view action runs each time the keys are
            // rebuilt. Smaller ones wait for the centre key.
            if (GameCanvas::isLargeScreen)
                performAction(kMarketViewAction, {});
            else
                center = command(GameCanvas::isTouch ? mResources::view : "", kMarketViewAction);
        }
    } else if (isStoneSplitOpen) {
        const auto& piece = mainSlotItem;
        if (tab0 && focusArea == 1) {
            if (piece) {
                // An upgraded piece opens a choice of actions; one at upgrade 0 cannot be split
                // and can only be taken out.
                left = piece->upgrade > 0 ? command(mResources::select, kSlotSelectAction) : cmdGetOut2;
                offerViewKey(piece, kSlotViewAction, true, 3);
            }
        } else if (tab0 && focusArea == 2) {
            if (const auto entry = at(workSlots, selectedIndex)) {
                offerViewKey(entry, kSlotViewAction, true, 3);
                if (piece && piece->upgrade > 0) left = command(mResources::start, kStoneSplitStartAction);
            }
        } else if (tab1 && bagItem()) {
            left = command(mResources::select, kSplitEnhanceBagSelectAction);
        }
    } else if (isEnhanceOpen) {
        const auto& piece = mainSlotItem;
        if (tab0 && focusArea == 1) {
            if (piece) {
                left = command(mResources::select, kSlotSelectAction);
                offerViewKey(piece, kSlotViewAction, true, 3);
            } else {
                isItemInfoOpen = false;
            }
        } else if (tab0 && focusArea == 2) {
            if (const auto entry = at(workSlots, selectedIndex)) {
                // Without a main piece the entry can only be taken out. With one, the select key
                // set two lines further replaces this, so the order matters.
                left = command(mResources::putOut, kWorkSlotGetOutAction);
                offerViewKey(entry, kSlotViewAction, true, 3);
                if (piece) left = command(mResources::select, kWorkSlotSelectAction);
            }
        } else if (tab1 && bagItem()) {
            left = command(mResources::select, kSplitEnhanceBagSelectAction);
        }
    } else if (isTransferOpen) {
        const auto& piece = mainSlotItem;
        if (tab0 && focusArea == 1) {
            if (piece) {
                // The limit is 12 in both areas: a piece at 11 can only be taken out, one at 12
                // gets the select menu, and the test for more than 11 below means the same.
                left = piece->upgrade >= 12 ? command(mResources::select, kSlotSelectAction) : cmdGetOut2;
                offerViewKey(piece, kSlotViewAction, true, 3);
            }
        } else if (tab0 && focusArea == 2) {
            if (const auto entry = at(workSlots, selectedIndex)) {
                offerViewKey(entry, kSlotViewAction, true, 3);
                if (piece && piece->upgrade > 11) left = command(mResources::select, kWorkSlotSelectAction);
            }
        } else if (tab1 && bagItem()) {
            left = command(mResources::select, kTransferBagSelectAction);
        }
    } else if (isStoneRefineOpen || isCrystalRefineOpen) {
        // A failure here keeps the keys set so far; the bag view step still runs.
        try {
            const bool crystal = isCrystalRefineOpen;
            if (tab0) {
                const int kind = crystal ? 43 : 11;
                // The crystal counts are worked out only for the crystal panel; the stone panel
                // uses the number of filled slots instead, and its default counts are never read.
                const auto counts = crystal ? countCrystalRefine() : CrystalRefineCounts{};
                if (const auto item = getItemFocus(kind)) {
                    // Decides between selecting and taking out. For stones the limit is two: with
                    // one placed the focused stone can only be taken out, with two the select key
                    // appears, and an empty cell then offers the start.
                    const bool takes = crystal ? counts.complete() : filledCount(refineSlots) >= 2;
                    left = takes ? command(mResources::select,
                                           crystal ? kCrystalRefineSelectAction : kStoneRefineSelectAction)
                                 : command(mResources::putOut, kRefineStoneGetOutAction);
                    view(item, crystal ? kCrystalRefineViewAction : kViewBagCellAction, kind);
                } else {
                    isItemInfoOpen = false;
                    if (crystal ? counts.readyToStart() : filledCount(refineSlots) >= 2)
                        left = command(mResources::start,
                                       crystal ? kCrystalRefineStartAction : kStoneRefineStartAction);
                }
            } else if (tab1) {
                if (bagItem())
                    left = command(mResources::select, crystal ? kCrystalRefineBagAction : kStoneRefineBagAction);
                else if (!crystal)
                    isItemInfoOpen = false;
            }
        } catch (const std::exception& e) {
            Out::logDebug(std::string("loi tai setPanelSoftKeys ") + e.what());
        }
    } else if (isGemRefineOpen) {
        // This and the next three branches hand the keys to helpers. The bag view flag is left on,
        // so the common step at the end still applies to their bag tab.
        setWorkSlotSoftKeys();
    } else if (isGemInlayOpen) {
        setEquipSoftKeys();
    } else if (isDeliveryOpen) {
        setDeliverySoftKeys();
    } else if (isGemCutOpen || isGemRemoveOpen) {
        setSlotPanelSoftKeys();
    } else if (isBoxOpen) {
        if (tab0) {
            if (const auto item = getItemFocus(4)) {
                // A title from the server marks a box with its own caption for taking items out;
                // such a box offers no sorting on an empty cell.
                left = command(serverPanelTitle.empty() ? mResources::takeOut : serverTakeOutCaption, kBoxGetOutAction);
                view(item, kViewBoxItemAction, 4);
            } else if (serverPanelTitle.empty()) {
                left = command(mResources::sort, kBoxSortKeyAction);
            }
        } else if (tab1) {
            left = bagItem() ? command(mResources::putIn, kBoxStoreAction) : cmdSort;
        }
    } else if (isTradeOpen) {
        if (tab0 && focusArea == 1) {
            if (const auto item = at(tradeOwnItems, selectedIndex)) {
                // State 0 still allows changes, state 1 only accepting once tradeAcceptable holds.
                // In any other state the left key stays empty, though the item can still be
                // viewed.
                if (tradeState == 0) left = cmdTradeSelect;
                if (tradeState == 1 && tradeAcceptable()) left = cmdTradeAccept;
                view(item, kViewTradeItemAction, 3);
            } else {
                isItemInfoOpen = false;
                // An empty cell offers locking where a filled one offers selecting; accepting
                // works from both.
                if (tradeState == 0) left = cmdTradeLock;
                if (tradeState == 1 && tradeAcceptable()) left = cmdTradeAccept;
            }
        } else if (tab0 && focusArea == 2) {
            // The partner's items can be looked at, but get no left key.
            if (const auto item = at(tradePartnerItems, selectedIndex)) view(item, kViewPartnerItemAction, 30);
        } else if (tab1 && tradeState == 0) {
            // The bag takes part only until the trade is locked. A filled cell offers the item
            // together with the coins, an empty one the coins alone.
            left = bagItem() ? cmdTradeSelectCoins : cmdTradeCoins;
        }
    } else {
        bagViewStep = false;
    }

    // Runs after the chain because the branches decide whether it applies: those that clear the
    // flag handle viewing themselves or have nothing to view. It adds only the view key, so the
    // left key chosen above is kept.
    if (bagViewStep && isShopPanelOpen() && tab1) {
        if (const auto item = bagItem()) offerViewKey(item, kViewBoxBagItemAction, false, 3);
    }
}
