// The trade panel: opening it for a partner, locking the own offer and accepting it.
#include <exception>
#include <string>

#include "gamescreen/GameScr.h"
#include "framework/Main.h"
#include "net/Service.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "ui/InfoDlg.h"

void GameScr::openUITrade() {
    try {
        closePanels();
        tradeState = tradePartnerState = 0;
        tradeCoins = tradePartnerCoins = 0;
        tradeReceivedNames.clear();
        isTradeOpen = true;
        tradeOwnItems.assign(kTradeSlots, nullptr);
        tradePartnerItems.assign(kTradeSlots, nullptr);
        panelTab = 0;
        centerPopup(175, Main::isPC ? 200 : 200 - listRowHeight);
        right = cmdClose;
    } catch (const std::exception& e) {
        platform::logWarning(std::string(e.what()) + " loi tai ham openUITrade");
    }
}

void GameScr::lockTrade() {
    Service::getInstance().sendTradeOffer(tradeCoins, tradeOwnItems);
    tradeState = 1;
    if (tradePartnerState == 1) tradeAcceptTime = static_cast<int>(platform::wallClockMs() / 1000) + 5;
}

void GameScr::acceptTrade() {
    Service::getInstance().sendTradeAccept();
    tradeState = 2;
    if (tradePartnerState > 1) InfoDlg::showWait();
}
