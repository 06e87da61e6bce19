// The panel model: opening by type, closing everything with the work slots given back and a
// running trade cancelled, and the two panel queries.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/GameScrFixture.h"
#include "ui/Command.h"

namespace {

class GameScrPanelsTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        me->arrItemBag.assign(10, nullptr);
        me->hp = 100;
        me->status = Char::STATUS_STAND;
    }
};

}  // namespace

TEST_F(GameScrPanelsTest, ClosingAPreparedUpgradePutsEveryItemBackAtItsOwnSlot) {
    screen->openPanel(10);
    ASSERT_TRUE(GameScr::isUpgradeOpen);
    ASSERT_EQ(GameScr::materialSlots.size(), 18u);
    const auto equipment = bagItem(3), stoneA = bagItem(5), stoneB = bagItem(8);
    GameScr::upgradeSlotItem = equipment;
    GameScr::materialSlots[0] = stoneA;
    GameScr::materialSlots[4] = stoneB;

    screen->closePanels();
    EXPECT_FALSE(GameScr::isUpgradeOpen);
    EXPECT_EQ(me->arrItemBag[3], equipment);
    EXPECT_EQ(me->arrItemBag[5], stoneA);
    EXPECT_EQ(me->arrItemBag[8], stoneB);
    EXPECT_EQ(GameScr::upgradeSlotItem, nullptr);
    EXPECT_EQ(GameScr::materialSlots[0], nullptr);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(GameScrPanelsTest, AnItemWhoseSlotLiesOutsideTheBagIsNotPutBack) {
    screen->openPanel(13);
    GameScr::mainSlotItem = bagItem(42);
    screen->closePanels();
    for (const auto& it : me->arrItemBag) EXPECT_EQ(it, nullptr);
}

TEST_F(GameScrPanelsTest, ClosingDuringATradeSendsOneCancelAndReturnsTheOffer) {
    GameScr::isTradeOpen = true;
    screen->tradeCoins = 300;
    me->xu = 1000;
    const auto offered = bagItem(2);
    GameScr::tradeOwnItems = {offered, nullptr};
    GameScr::tradePartnerItems = {bagItem(0)};

    screen->closePanels();
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, 57);
    EXPECT_TRUE(capture->sent[0]->getData().empty());
    EXPECT_EQ(me->xu, 1300);
    EXPECT_EQ(me->arrItemBag[2], offered);
    EXPECT_EQ(GameScr::tradeOwnItems[0], nullptr);
    EXPECT_EQ(GameScr::tradePartnerItems[0], nullptr);
    EXPECT_FALSE(GameScr::isTradeOpen);

    screen->closePanels();
    EXPECT_EQ(capture->sent.size(), 1u);
}

TEST_F(GameScrPanelsTest, ClosingRestoresTheStandardSoftKeysOrTheDeadKey) {
    struct Case {
        const char* name;
        int hp;
        sbyte status;
        bool small;
        bool dead;
    };
    for (const auto& c : std::vector<Case>{{"alive", 100, Char::STATUS_STAND, false, false},
                                           {"no hit points", 0, Char::STATUS_STAND, false, true},
                                           {"dying", 100, Char::STATUS_DYING, false, true},
                                           {"dead", 100, Char::STATUS_DEAD, false, true},
                                           {"dead, small screen", 0, Char::STATUS_DEAD, true, true}}) {
        SCOPED_TRACE(c.name);
        me->hp = c.hp;
        me->status = c.status;
        GameCanvas::isSmallScreen = c.small;
        screen->openPanel(4);
        screen->center = screen->cmdSelect;
        GameScr::listSelected = 3;
        GameScr::selectedIndex = 5;
        screen->closePanels();
        EXPECT_EQ(screen->left, screen->cmdMenu);
        EXPECT_EQ(screen->right, screen->cmdBlank);
        EXPECT_EQ(GameScr::listSelected, -1);
        EXPECT_EQ(GameScr::selectedIndex, 0);
        if (!c.dead) {
            EXPECT_EQ(screen->center, nullptr);
            continue;
        }
        ASSERT_TRUE(screen->center);
        EXPECT_EQ(screen->center->actionId, GameScr::kDeadAction);
        EXPECT_EQ(screen->center->caption, c.small ? "" : "Exhausted");
    }
}

TEST_F(GameScrPanelsTest, OpeningAPanelSetsItsFlagTheCloseKeyAndThePopup) {
    screen->openPanel(52);
    EXPECT_TRUE(GameScr::isShopOpen);
    EXPECT_EQ(GameScr::panelTab, 52);
    EXPECT_EQ(screen->right, screen->cmdClose);
    EXPECT_EQ(GameScr::popupWidth, 175);
    EXPECT_EQ(GameScr::popupHeight, 200);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(hex(capture->sent[0]->getData()), "99 20");  // -30/-103 for the list of type 32
    screen->closePanels();

    capture->sent.clear();
    screen->openPanel(13);
    EXPECT_TRUE(GameScr::isStoneSplitOpen);
    EXPECT_EQ(GameScr::workSlots.size(), 24u);
    EXPECT_EQ(GameScr::popupWidth, 175);
    EXPECT_EQ(GameScr::popupHeight, 200);
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(GameScrPanelsTest, TheFriendListIsAPanelButNotAnItemPanel) {
    EXPECT_FALSE(GameScr::isAnyPanelOpen());
    GameScr::isFriendListOpen = true;
    EXPECT_TRUE(GameScr::isAnyPanelOpen());
    EXPECT_FALSE(GameScr::isItemPanelOpen());
    GameScr::isBoxOpen = true;
    EXPECT_TRUE(GameScr::isItemPanelOpen());
    screen->closePanels();
    EXPECT_FALSE(GameScr::isAnyPanelOpen());
    // Not panels: the clan window's fresh mark and the upgrade mode.
    GameScr::isClanInfoFresh = true;
    EXPECT_FALSE(GameScr::isAnyPanelOpen());
    screen->closePanels();
    EXPECT_TRUE(GameScr::isClanInfoFresh);
    GameScr::isClanInfoFresh = false;
}
