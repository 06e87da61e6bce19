/*
 * Takes one trade through locking, accepting and closing, checking at each step the request sent
 * and the state left behind.
 */
#include <memory>

#include "support/RequestCapture.h"
#include "gamescreen/GameScr.h"
#include "ui/InfoDlg.h"
#include "world/Item.h"

class TradeTest : public RequestTest {};

TEST_F(TradeTest, OwnSideLocksAcceptsAndCloses) {
    auto screen = GameScr::getInstance();
    GameScr::isTradeOpen = true;
    GameScr::tradeOwnItems = ItemArray(12);
    GameScr::tradeOwnItems[3] = bagItem(5);
    screen->tradeCoins = 10;
    InfoDlg::isWait = false;

    screen->lockTrade();
    // Four bytes of coins (10), one item, then its bag index 5; cell number 3 and the empty cells
    // are not sent.
    expectSent(45, "00 00 00 0A 01 05");
    EXPECT_EQ(screen->tradeState, 1);

    capture->sent.clear();
    screen->tradePartnerState = 2;
    screen->acceptTrade();
    expectSent(46, "");
    EXPECT_EQ(screen->tradeState, 2);
    EXPECT_TRUE(InfoDlg::isWait);  // both sides accepted

    capture->sent.clear();
    screen->closePanels();
    expectSent(57, "");
    EXPECT_FALSE(GameScr::isTradeOpen);
}
