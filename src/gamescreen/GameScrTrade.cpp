// The trade panel: opening it for a partner, moving bag items and coins into the own offer and
// back, its two menus, locking the own offer and accepting it.
#include <exception>
#include <memory>
#include <string>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/Res.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"

namespace {

using gamescr::command;
using gamescr::openMenu;
using ItemPtr = std::shared_ptr<Item>;

constexpr int kAcceptDelaySeconds = 5;  // "Accept" is offered this long after both sides locked

// Whole seconds, rounded down, so the accept delay can run almost a second short: a lock at 10.9 s
// gives 10 + 5 = 15, reached 4.1 s later.
int64_t nowSeconds() { return platform::wallClockMs() / 1000; }

template <class T>
std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, int index) {
    // An index outside the list and an empty slot both give null, so callers need one test for "no
    // item here", also when nothing is selected.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)];
}

// A message whose "Close" key lets the panel set its keys again.
void showMessage(const std::string& text) {
    GameCanvas::getInstance();
    // The dialog is created once and reused, so setup has to replace its text and keys before each
    // show.
    if (!GameCanvas::msgDlg) GameCanvas::msgDlg = std::make_shared<MsgDlg>();
    GameCanvas::msgDlg->setup(text, nullptr, command(mResources::close, GameScr::kDialogDoneAction), nullptr);
    GameCanvas::msgDlg->show();
}

void hideInput() {
    if (GameCanvas::inputDlg) GameCanvas::inputDlg->hide();
}

}  // namespace

void GameScr::openUITrade() {
    try {
        closePanels();
        tradeState = tradePartnerState = 0;
        tradeCoins = tradePartnerCoins = 0;
        tradeReceivedNames.clear();
        isTradeOpen = true;
        // Both offers always have kTradeSlots entries, with null for a free slot. The code below
        // fills and clears slots and never changes the length.
        tradeOwnItems.assign(kTradeSlots, nullptr);
        tradePartnerItems.assign(kTradeSlots, nullptr);
        panelTab = 0;
        // Off the PC the panel is one list row lower in height: with a row of 28 it is 172 instead
        // of 200.
        centerPopup(175, Main::isPC ? 200 : 200 - listRowHeight);
        right = cmdClose;
    } catch (const std::exception& e) {
        platform::logWarning(std::string(e.what()) + " loi tai ham openUITrade");
    }
}

void GameScr::lockTrade() {
    // Items and coins were moved only locally until now; this call sends the whole offer at once.
    // State 1 then means locked, and acceptTrade raises it to 2.
    Service::getInstance().sendTradeOffer(tradeCoins, tradeOwnItems);
    tradeState = 1;
    // The delay starts here only if the partner has locked already, since it counts from the
    // second lock.
    if (tradePartnerState == 1) tradeAcceptTime = static_cast<int>(nowSeconds()) + kAcceptDelaySeconds;
    left = cmdTradeAccept;
}

void GameScr::acceptTrade() {
    Service::getInstance().sendTradeAccept();
    tradeState = 2;
    if (tradePartnerState > 1) InfoDlg::showWait();
}

void GameScr::openTradeMenu() {
    // Leaving is offered in every state. Locking joins it in state 0, accepting in state 1 once
    // the partner has locked and the delay is over; in state 2 leaving stands alone.
    std::vector<gamescr::CommandPtr> entries{cmdTradeGetOut};
    if (tradeState == 0)
        entries.push_back(cmdTradeLock);
    else if (tradeState == 1 && tradePartnerState > 0 && nowSeconds() >= tradeAcceptTime)
        entries.push_back(cmdTradeAccept);
    openMenu(entries);
}

void GameScr::openTradeBagMenu() { openMenu({cmdTradeMenuSelect, cmdTradeCoins}); }

void GameScr::offerTradeItem() {
    auto& bag = Char::myChar()->arrItemBag;
    const auto item = at(bag, selectedIndex);
    if (!item) return;
    if (item->locked) {
        showMessage(mResources::unlockedOnly);
        return;
    }
    // The item moves to the first free slot and its bag slot is emptied, so it is never in both
    // lists. Its listIndex stays untouched, which lets takeBackTradeItem find the old place. With
    // no free slot the bag is unchanged.
    for (auto& slot : tradeOwnItems) {
        if (slot) continue;
        slot = item;
        bag[static_cast<size_t>(selectedIndex)] = nullptr;
        left = center = nullptr;
        setPanelSoftKeys();
        return;
    }
    showMessage(mResources::tradeItemsFull);
}

void GameScr::showTradeItemInfo() {
    if (const auto item = at(tradeOwnItems, selectedIndex)) showItemInfo(3, item);
}

void GameScr::takeBackTradeItem() {
    const auto item = at(tradeOwnItems, selectedIndex);
    if (!item) return;
    // Back to the bag slot it came from; should that be taken meanwhile, to the first free one.
    auto& bag = Char::myChar()->arrItemBag;
    int slot = item->listIndex;
    // The range test is needed although the slot looks empty, because at also gives null for an
    // index outside the bag. An item from slot 4 returns to 4; if that is taken and 2 is the first
    // free slot, it goes to 2 and listIndex becomes 2.
    if (!at(bag, slot) && slot >= 0 && slot < static_cast<int>(bag.size())) {
        bag[static_cast<size_t>(slot)] = item;
    } else {
        slot = -1;
        for (size_t i = 0; i < bag.size() && slot < 0; ++i)
            if (!bag[i]) slot = static_cast<int>(i);
        if (slot < 0) return;  // a full bag keeps the item on offer
        item->listIndex = slot;
        bag[static_cast<size_t>(slot)] = item;
    }
    // The offer slot is cleared only after the bag holds the item, so the early return above loses
    // nothing.
    tradeOwnItems[static_cast<size_t>(selectedIndex)] = nullptr;
    left = center = nullptr;
    setPanelSoftKeys();
}

void GameScr::askTradeCoins() {
    if (GameCanvas::inputDlg)
        GameCanvas::inputDlg->show(mResources::enterCoins, command(mResources::accept, kTradeCoinsInputAction),
                                   TField::INPUT_TYPE_NUMERIC);
}

void GameScr::addTradeCoinsFromInput() {
    const std::string text = GameCanvas::inputDlg ? platform::trim(GameCanvas::inputDlg->tfInput->text) : "";
    const auto n = Res::parseInt(text);
    // Empty text, text that is no number, zero and negative amounts all close the input without a
    // message.
    if (!n || *n <= 0) {
        hideInput();
        return;
    }
    const auto me = Char::myChar();
    // Too large an amount leaves the input open, since hideInput is not called on this path.
    if (me->xu <= 0 || me->xu < *n) {
        GameCanvas::showOkDialog(mResources::notEnoughCoinsToMove);
        return;
    }
    // Amounts add up, and each is taken from the purse at once, so the next check sees only what
    // is left: from 1000 coins, entering 300 and then 200 offers 500 and leaves 500.
    tradeCoins += *n;
    me->xu -= *n;
    hideInput();
}
