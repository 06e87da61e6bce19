// The own side of a trade: locking the offer and accepting it.
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Clock.h"
#include "ui/InfoDlg.h"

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
