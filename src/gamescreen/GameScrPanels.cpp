// The panel model of the game screen: a panel is open while its flag is set. Opening by panel
// type, closing everything with the work-slot items given back, the panel queries, and the
// panel painters (each paints only while its panel is open).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/Menu.h"
#include "ui/Paint.h"
#include "ui/mResources.h"

namespace {

// Every panel flag; isAnyPanelOpen tests them all, closePanels clears them all.
bool* const kListPanels[] = {
    &GameScr::isChallengeRankingOpen, &GameScr::isTextInfoOpen,  &GameScr::isQuestListOpen,
    &GameScr::partyPanelOpen,         &GameScr::isFindPartyOpen, &GameScr::isFriendListOpen,
    &GameScr::isArenaListOpen,        &GameScr::isEnemyListOpen, &GameScr::isPlayerListOpen,
    &GameScr::isZoneListOpen,         &GameScr::isChatListOpen,  &GameScr::isClanWindowOpen,
    &GameScr::isInvitePopupOpen,
};
// isItemPanelOpen tests this array alone, so which array a new flag goes into decides whether its
// panel counts as an item panel. A flag left out of both would go unnoticed by isAnyPanelOpen and
// stay set after closePanels.
bool* const kItemPanels[] = {
    &GameScr::isStallOpen,         &GameScr::isItemInfoOpen,     &GameScr::charPanelOpen,
    &GameScr::isShopOpen,          &GameScr::isTreasureShopOpen, &GameScr::isHatShopOpen,
    &GameScr::isHatShop2Open,      &GameScr::isShirtShopOpen,    &GameScr::isShirtShop2Open,
    &GameScr::isGloveShopOpen,     &GameScr::isGloveShop2Open,   &GameScr::isTrouserShopOpen,
    &GameScr::isTrouserShop2Open,  &GameScr::isShoeShopOpen,     &GameScr::isShoeShop2Open,
    &GameScr::isNecklaceShopOpen,  &GameScr::isRingShopOpen,     &GameScr::isPendantShopOpen,
    &GameScr::isAmuletShopOpen,    &GameScr::isWeaponShopOpen,   &GameScr::isMedicineShop2Open,
    &GameScr::isMedicineShopOpen,  &GameScr::isFoodShopOpen,     &GameScr::isFoodShop2Open,
    &GameScr::isUpgradeOpen,       &GameScr::isConvertOpen,      &GameScr::isStoneRefineOpen,
    &GameScr::isBoxOpen,           &GameScr::isStoneSplitOpen,   &GameScr::isTradeOpen,
    &GameScr::isAutoSettingsOpen,  &GameScr::isCardFlipOpen,     &GameScr::isMarketOpen,
    &GameScr::isCrystalRefineOpen, &GameScr::isEnhanceOpen,      &GameScr::isTransferOpen,
    &GameScr::isGemRefineOpen,     &GameScr::isGemInlayOpen,     &GameScr::isGemCutOpen,
    &GameScr::isGemRemoveOpen,     &GameScr::isDeliveryOpen,
};

// Half-open range of pointers to flags. The flags are read through the pointers at the time of the
// call, so the arrays never need refreshing.
bool anyOf(bool* const* first, bool* const* last) {
    for (; first != last; ++first)
        if (**first) return true;
    return false;
}

void giveBack(const std::shared_ptr<Item>& item) { GameScr::returnToBag(item); }

// Each slot is nulled once its item is handed over. Without that, a second pass would find the
// item's own bag slot taken and put the same item into another empty one. The vector keeps its
// size, and null slots pass through because returnToBag ignores them.
void giveBackAll(std::vector<std::shared_ptr<Item>>& slots) {
    for (auto& it : slots) {
        giveBack(it);
        it = nullptr;
    }
}

// The single-slot form keeps the same rule: hand over, then null, so that calling it again does
// nothing.
void giveBackSlot(std::shared_ptr<Item>& slot) {
    giveBack(slot);
    slot = nullptr;
}

// The title of tab `tab` of a panel's tab names; the first for a tab outside them.
std::string tabTitle(const std::vector<std::string>& tabs, int tab) {
    // front() on an empty vector is undefined, so a panel without tab names gets an empty title.
    if (tabs.empty()) return {};
    return tab >= 0 && tab < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(tab)] : tabs.front();
}

// The panels of the shop family whose bodies are not painted yet, with their one title. The
// texts are read when painting: the language may change.
std::vector<std::pair<bool*, std::string>> pendingShopFrames() {
    return {
        {&GameScr::isAutoSettingsOpen, mResources::autoFight},
        {&GameScr::isCardFlipOpen, mResources::chooseCard},
    };
}

}  // namespace

// Into its own slot when that lies inside the bag and is empty, else into the first empty
// slot, never over another item. With the bag full it is only dropped from the work slot; the
// server's next bag list brings it back.
void GameScr::returnToBag(const std::shared_ptr<Item>& item) {
    if (!item) return;
    auto& bag = Char::myChar()->arrItemBag;
    const int own = item->listIndex;
    // The range test must precede the indexing, since listIndex may be negative or past the end of
    // the bag. An item with listIndex 5 goes back to slot 5 if that is null and keeps its index.
    if (own >= 0 && own < static_cast<int>(bag.size()) && !bag[static_cast<size_t>(own)]) {
        bag[static_cast<size_t>(own)] = item;
        return;
    }
    // If slot 5 is taken and slot 0 is the first null one, the item lands in 0 and its listIndex
    // becomes 0, so index and bag position agree again.
    for (size_t i = 0; i < bag.size(); ++i) {
        if (bag[i]) continue;
        bag[i] = item;
        item->listIndex = static_cast<int>(i);
        return;
    }
}

// Sets the popup rectangle from the requested size, then adjusts it to the screen. The order
// counts: the lift for low screens comes before the limits on popupY, which have the last word.
void GameScr::centerPopup(int w, int h) {
    popupWidth = w;
    popupHeight = h;
    popupX = halfViewWidth - w / 2;
    popupY = halfViewHeight - h / 2;
    const int screenH = GameCanvas::h;
    if (screenH <= 250) popupY -= 10;
    // Touch layout of the game screen: the requested width is replaced by 310 and x is recomputed
    // from it (155 is half of 310). Height and y stay as worked out above.
    if (GameCanvas::isTouch && !isWidePanel() && !GameCanvas::isSmallScreen && instance &&
        GameCanvas::currentScreen == instance) {
        popupWidth = 310;
        popupX = viewWidth / 2 - 155;
    }
    if (popupY < -10) popupY = -10;
    if (screenH > 208 && popupY < 0) popupY = 0;
    // With h = 200 and halfViewHeight = 104 on a 208-pixel screen, y starts at 4, is lifted to -6,
    // passes both limits above and ends at 10.
    if (screenH == 208 && popupY <= 9) popupY = 10;
}

bool GameScr::isItemPanelOpen() { return anyOf(std::begin(kItemPanels), std::end(kItemPanels)); }

bool GameScr::isAnyPanelOpen() {
    return isItemPanelOpen() || anyOf(std::begin(kListPanels), std::end(kListPanels));
}

// Sets the flag of the panel for this type, prepares its slots and asks the server for missing
// lists. It clears no other panel's flag. An unknown type opens nothing, yet still resets the
// focus, sets the close command and centres the popup.
void GameScr::openPanel(int type) {
    focusArea = 0;
    right = cmdClose;
    // A shop's list is asked for only until the server has sent it.
    const auto requestList = [type] {
        // A null pointer from shopList counts as not yet sent, just like a list that is still
        // unset.
        const auto* list = shopList(type);
        if (!list || !*list) Service::getInstance().requestPanel(type);
    };
    // The order of these three arrays is part of the type numbering, as the cases index them by
    // type minus their first type. Type 25 gives clothes[5], isGloveShop2Open; type 18 gives
    // jewellery[2], isPendantShopOpen.
    bool* const clothes[] = {&isHatShopOpen,     &isHatShop2Open,     &isShirtShopOpen, &isShirtShop2Open,
                             &isGloveShopOpen,   &isGloveShop2Open,   &isTrouserShopOpen,
                             &isTrouserShop2Open, &isShoeShopOpen,    &isShoeShop2Open};
    bool* const jewellery[] = {&isNecklaceShopOpen, &isRingShopOpen, &isPendantShopOpen, &isAmuletShopOpen};
    bool* const food[] = {&isMedicineShop2Open, &isMedicineShopOpen, &isFoodShopOpen, &isFoodShop2Open};
    switch (type) {
        case 2: isWeaponShopOpen = true; panelTab = 0; requestList(); break;
        case 4:
            isBoxOpen = true;
            panelTab = 0;
            if (Char::myChar()->arrItemBox.empty()) requestList();
            break;
        case 6: case 7: case 8: case 9: *food[type - 6] = true; panelTab = 0; requestList(); break;
        // Both types share one panel; 31 turns gold mode on and 10 turns it off.
        case 10: case 31:
            isUpgradeOpen = true;
            isUpgradeGoldMode = type == 31;
            panelTab = 0;
            // assign overwrites whatever the slots still hold without returning it to the bag, so
            // items from an earlier panel must be given back by closePanels beforehand. The same
            // holds for the other slot vectors filled below.
            materialSlots.assign(18, nullptr);
            break;
        case 11: case 12:
            isStoneRefineOpen = true;
            isStoneRefineUp = type == 11;
            panelTab = 0;
            refineSlots.assign(24, nullptr);
            break;
        case 13: isStoneSplitOpen = true; panelTab = 0; workSlots.assign(24, nullptr); break;
        // One shop panel with four tabs: types 14, 15, 32 and 34 become tabs 0, 1, 2 and 3.
        case 14: case 15: case 32: case 34:
            isShopOpen = true;
            panelTab = type == 14 ? 0 : type == 15 ? 1 : type == 32 ? 2 : 3;
            requestList();
            break;
        // Opens the same shop panel with tab value 52, but depends on the list of type 32, so it
        // bypasses requestList, which would ask for type 52.
        case 52:
            isShopOpen = true;
            panelTab = 52;
            if (!shopItems32) Service::getInstance().requestPanel(32);
            break;
        case 16: case 17: case 18: case 19: *jewellery[type - 16] = true; panelTab = 0; requestList(); break;
        case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29:
            *clothes[type - 20] = true;
            panelTab = 0;
            requestList();
            break;
        case 33: isConvertOpen = true; panelTab = 0; convertSlots.assign(3, nullptr); break;
        case 35: isTreasureShopOpen = true; panelTab = 0; requestList(); break;
        case 36: panelTab = 0; openStallPanel(); break;
        case 37: isMarketOpen = true; setPanelSoftKeys(); break;
        // The focus moves to 1 here, overriding the 0 set at the top.
        case 38: isCardFlipOpen = true; cardItems.clear(); focusArea = 1; setPanelSoftKeys(); break;
        case 40: isAutoSettingsOpen = true; focusArea = 1; listSelected = 0; setPanelSoftKeys(); break;
        case 43: isCrystalRefineOpen = true; panelTab = 0; refineSlots.assign(24, nullptr); break;
        case 44: isEnhanceOpen = true; panelTab = 0; workSlots.assign(24, nullptr); break;
        case 45: isTransferOpen = true; panelTab = 0; workSlots.assign(24, nullptr); break;
        case 46: isGemRefineOpen = true; panelTab = 0; workSlots.assign(24, nullptr); break;
        case 47: isGemInlayOpen = true; panelTab = 0; materialSlots.assign(18, nullptr); break;
        case 48: isDeliveryOpen = true; panelTab = 0; workSlots.assign(18, nullptr); break;
        case 49: panelTab = 0; openGemCutPanel(); break;
        case 50: panelTab = 0; openGemRemovePanel(); break;
        default: break;
    }
    // Placed after the switch so that isWidePanel is asked once the new panel's flag is set.
    centerPopup(175, 200);
}

// Returns items first, then clears flags, then resets selection and commands. The flags tell which
// work slots are in use, so nothing that tests them may move below the loops that clear them.
void GameScr::closePanels() {
    // empty() means the bag has no slots at all, not that its slots are free. returnToBag would
    // then have nowhere to put an item.
    if (!Char::myChar()->arrItemBag.empty()) {
        if (isStoneRefineOpen || isCrystalRefineOpen) giveBackAll(refineSlots);
        if (isUpgradeOpen) {
            giveBackSlot(upgradeSlotItem);
            giveBackAll(materialSlots);
        }
        // upgradeSlotItem and materialSlots are shared with the upgrade panel. Should both flags
        // be set, the second pass finds only nulls.
        if (isGemInlayOpen) {
            giveBackSlot(upgradeSlotItem);
            giveBackSlot(mainSlotItem);
            giveBackAll(materialSlots);
        }
        if (isDeliveryOpen) {
            giveBackAll(materialSlots);
            giveBackAll(workSlots);
        }
        if (isStallOpen) giveBackSlot(stallItem);
        if (isConvertOpen) giveBackAll(convertSlots);
        if (isStoneSplitOpen || isTransferOpen || isEnhanceOpen || isGemRefineOpen) {
            giveBackSlot(mainSlotItem);
            // For a stone split only the main item goes back; its work slots are just emptied. The
            // other three panels return theirs.
            if (isStoneSplitOpen)
                for (auto& it : workSlots) it = nullptr;
            else
                giveBackAll(workSlots);
        }
        if (isTradeOpen) {
            InfoDlg::hide();
            // The coins offered are added back to the player's own. tradeCoins keeps its value,
            // and it is the cleared isTradeOpen that stops a second call from adding them again.
            if (tradeCoins > 0) Char::myChar()->xu += tradeCoins;
            giveBackAll(tradeOwnItems);
            // The partner's items never belonged to this bag, so they are dropped rather than
            // given back.
            for (auto& it : tradePartnerItems) it = nullptr;
        }
        if (isGemCutOpen || isGemRemoveOpen) giveBackSlot(mainSlotItem);
    }
    // Stands outside the bag test, so the server hears of the cancel even when the bag has no
    // slots.
    if (isTradeOpen) Service::getInstance().sendTradeCancel();

    if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
    const auto chat = ChatTextField::getInstance();
    chat->close();
    chat->to.clear();
    chat->center = nullptr;

    for (bool* flag : kListPanels) *flag = false;
    for (bool* flag : kItemPanels) *flag = false;
    if (!GameCanvas::isTouch) isTouchPainted = false;
    isMessageMenuOpen = false;
    isUpgradeGoldMode = false;
    isPopupShown = false;

    focusArea = 0;
    selectedIndex = 0;
    // -1 lies outside every row index, unlike the 0 used for the other selections.
    listSelected = -1;
    panelTab = 0;
    tradeSelected = 0;
    tradeState = 0;
    tradePartnerState = 0;
    ownRowIndex = -1;

    left = cmdMenu;
    right = cmdBlank;
    center = nullptr;
    const auto me = Char::myChar();
    // A living player is left without a centre command; a dead or dying one gets the command for
    // that state, with an empty caption on a small screen.
    if (me->hp < 1 || me->status == Char::STATUS_DYING || me->status == Char::STATUS_DEAD) {
        center = cmdDead;
        if (GameCanvas::isSmallScreen) center = std::make_shared<Command>("", kDeadAction);
    }
    listScroll.clear();
}

void GameScr::closeTextInfo() {
    isTextInfoOpen = false;
    if (const auto screen = instance) {
        screen->textTitle.clear();
        screen->textLines.clear();
        screen->center = nullptr;
        // Comes last because it chooses the centre command itself; clearing center afterwards
        // would take cmdDead from a dead player. It also closes every other open panel.
        screen->closePanels();
    }
}

void GameScr::resetClip(mGraphics& g) {
    // Moving by the negated offset brings the origin back to 0, 0: an offset of 30, -12 is undone
    // by -30, 12.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    // The clip begins 200 above the top edge, and the added 200 in height makes it end exactly at
    // the bottom of the canvas.
    g.setClip(0, -200, GameCanvas::w, GameCanvas::h + 200);
}

// The frame goes down before the title, which would otherwise be covered. Any clip or offset the
// caller had set is lost.
void GameScr::paintPanelFrame(mGraphics& g, const std::string& title, bool arrows) {
    resetClip(g);
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
    paintPopupTitle(g, title, arrows);
}


// The card flip, the market and the settings show their frame and title.
void GameScr::paintPendingShopFrames(mGraphics& g) {
    // The first open entry wins and ends the loop, so at most one frame is painted per call.
    for (const auto& [open, title] : pendingShopFrames())
        if (*open) {
            paintPanelFrame(g, title, false);
            return;
        }
}

void GameScr::paintClanWindow(mGraphics& g) {
    if (isClanWindowOpen) paintPanelFrame(g, tabTitle(mResources::clanTabNames, panelTab), true);
}
