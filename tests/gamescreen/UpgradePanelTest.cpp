// The equipment upgrade and gem inlay panels: moving items into and out of their cells, the start
// checks and the requests they send, the stone refine start, and what the upgrade panel shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/ItemFixture.h"
#include "support/PanelFixture.h"
#include "support/CraftPanelGolden.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InfoItem.h"
#include "ui/InfoMe.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"

namespace {

using Op = RecordingRenderer::Op;

// Replaces the server's tables with small round numbers, so that points, prices and chances can be
// worked out by hand. Tests place items straight into the static cells, or move them there from
// the bag, and read the result from the sent requests, the dialog or the ticker.
class UpgradePanelTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // Stone points by stone template id 0 to 11; need, cost, gold and cap by upgrade 0 to 4.
        GameScr::stoneLevelValues = {1, 10, 100, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800};
        GameScr::stoneRefineCosts = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
        // Armour, jewellery and weapons get the same figures, so a case may use a hat, a necklace
        // or a sword without changing its sums.
        for (auto* t : {&GameScr::upgradePointsArmour, &GameScr::upgradePointsJewellery, &GameScr::upgradePointsWeapon})
            *t = {100, 200, 300, 400, 500};
        for (auto* t : {&GameScr::upgradeCostArmour, &GameScr::upgradeCostJewellery, &GameScr::upgradeCostWeapon})
            *t = {1000, 2000, 3000, 4000, 5000};
        GameScr::upgradeGoldCost = {10, 20, 30, 40, 50};
        GameScr::upgradeChanceCap = {100, 80, 60, 40, 20};
        me->arrItemBag.assign(30, nullptr);
        // Plenty of coins for the prices at the low levels, so money stops an upgrade just in the
        // tests that lower it. Yen is 0, so coins alone count.
        me->xu = 100000;
        me->yen = 0;
        me->luong = 100;
        // ticker() reads the first waiting line, and one left by another test would be taken for
        // this test's own.
        InfoMe::queue.clear();
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
    }
    void TearDown() override {
        // The tables are static, so they are emptied again and later tests don't calculate with
        // these figures.
        for (auto* t : {&GameScr::stoneLevelValues, &GameScr::stoneRefineCosts, &GameScr::upgradePointsArmour,
                        &GameScr::upgradePointsJewellery, &GameScr::upgradePointsWeapon, &GameScr::upgradeCostArmour,
                        &GameScr::upgradeCostJewellery, &GameScr::upgradeCostWeapon, &GameScr::upgradeGoldCost,
                        &GameScr::upgradeChanceCap})
            t->clear();
        InfoMe::queue.clear();
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        PanelFixture::TearDown();
    }

    // An item of a template in bag slot `slot` (placed in the bag when asked).
    std::shared_ptr<Item> item(const std::shared_ptr<ItemTemplate>& t, int slot, bool locked = false,
                               bool inBag = false) {
        // The item carries its slot number whether or not it lies in the bag. The requests send
        // that number, so many tests can skip the bag altogether.
        auto it = makeItem(t, 3, slot);
        it->locked = locked;
        if (inBag) me->arrItemBag[static_cast<size_t>(slot)] = it;
        return it;
    }
    // The id picks both the template and the value: stone 2 is worth stoneLevelValues[2], which is
    // 100 points. Ids run from 0 to 11.
    std::shared_ptr<Item> stone(int id, int slot, bool locked = false) { return item(stones[static_cast<size_t>(id)], slot, locked); }

    // Panel 31 is the careful method, which also costs gold bars, and 10 is the normal one.
    void openUpgrade(bool careful = false) { screen->openPanel(careful ? 31 : 10); }

    // The text of the open message dialog; "" for none or the wait box a request shows.
    static std::string dialogText() {
        // The wait box uses the same dialog as a question does. Treating it as "" lets a test tell
        // "sent and waiting" from "asks something".
        if (!GameCanvas::currentDialog || !GameCanvas::msgDlg || GameCanvas::currentDialog != GameCanvas::msgDlg ||
            GameCanvas::msgDlg->showSpinner)
            return "";
        std::string out;
        for (const auto& l : GameCanvas::msgDlg->lines) out += (out.empty() ? "" : " ") + l;
        return out == mResources::pleaseWait ? "" : out;
    }
    // The first waiting line, or "" when there is none, which the tests read as no complaint.
    static std::string ticker() { return InfoMe::queue.empty() ? "" : InfoMe::queue.get(0)->text; }
    // Counts by action and not by caption, so a start offered twice shows as 2.
    static int menuCount(int action) {
        int n = 0;
        for (int i = 0; i < GameCanvas::menu->commands.size(); ++i)
            if (GameCanvas::menu->commands.get(i)->actionId == action) ++n;
        return n;
    }
    std::string sent() const { return requests(*capture); }
    void pressYes() {
        // The left key of a question is its Yes. A failed ASSERT leaves this helper alone, and the
        // calling test carries on.
        ASSERT_TRUE(GameCanvas::msgDlg && GameCanvas::msgDlg->left);
        GameCanvas::msgDlg->left->execute();
    }

    // Built together with the fixture, before SetUp runs. Each stone's index in the list is its
    // template id, which stone() depends on.
    std::vector<std::shared_ptr<ItemTemplate>> stones = [] {
        std::vector<std::shared_ptr<ItemTemplate>> out;
        for (short id = 0; id < 12; ++id) out.push_back(addTemplate(id, 26));
        return out;
    }();
    // The arguments are the id, the type and, where given, the level. The hat uses the armour
    // tables, the necklace jewellery and the sword weapons; the type of "other" has no tables.
    // lowHat is one level short of the 10 an upgrade asks for.
    std::shared_ptr<ItemTemplate> hat = addTemplate(500, 0, 10), necklace = addTemplate(501, 3, 10),
                                  sword = addTemplate(502, 1, 10), other = addTemplate(503, 12, 10),
                                  lowHat = addTemplate(504, 0, 9), insurance = addTemplate(520, 28),
                                  gem = addTemplate(530, 34), potion = addTemplate(540, 16);
};

// ---- the start of an upgrade

TEST_F(UpgradePanelTest, TheWasteQuestionComesAboveTwoHundredFiftyPercent) {
    // Need 100 at +0: 250 points send at once, 251 ask; the question's Yes sends all the same.
    struct Case {
        std::vector<int> stoneIds;
        bool asks;
    };
    // Stone 2 gives 100 points and stone 1 gives 10, so the first row is 2 × 100 + 5 × 10 = 250.
    // The stone 0 added in the second row is worth a single point and crosses the limit.
    const std::vector<Case> cases = {
        {{2, 2, 1, 1, 1, 1, 1}, false},
        {{2, 2, 1, 1, 1, 1, 1, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stoneIds.size());
        capture->sent.clear();
        openUpgrade();
        // A locked hat skips the question about locking, so any question seen here is the one
        // about waste.
        GameScr::upgradeSlotItem = item(hat, 1, true);
        for (size_t i = 0; i < c.stoneIds.size(); ++i)
            GameScr::materialSlots[i] = stone(c.stoneIds[i], 10 + static_cast<int>(i));
        screen->startUpgrade();
        if (c.asks) {
            EXPECT_EQ(sent(), "");
            EXPECT_EQ(dialogText(), mResources::askTooManyStones);
            pressYes();
        }
        // Exactly one request in both cases: answering Yes must neither send twice nor ask again.
        EXPECT_EQ(capture->commands(), std::vector<int>{21});
        GameCanvas::closeDialog();
        screen->closePanels();
    }
}

TEST_F(UpgradePanelTest, WithNoStoneNoStartIsOfferedButTheHandlerStillSends) {
    openUpgrade();
    GameScr::upgradeSlotItem = item(hat, 1, true);
    GameScr::focusArea = 2;
    GameScr::selectedIndex = 0;
    // The qualified call runs GameScr's own key setup, passing by any override in the screen under
    // test.
    screen->GameScr::setPanelSoftKeys();
    // Either there is no left key at all, or it does something other than start.
    EXPECT_TRUE(!screen->left || screen->left->actionId != GameScr::kUpgradeStartAction);
    screen->openUpgradeStoneMenu();
    EXPECT_EQ(menuCount(GameScr::kUpgradeStartAction), 0);
    GameCanvas::menu->isShowing = false;
    screen->openUpgradeMenu();
    EXPECT_EQ(menuCount(GameScr::kUpgradeStartAction), 0);

    screen->startUpgrade();
    // The 00 is the normal method and 01 the hat's bag index; no stone index follows.
    EXPECT_EQ(sent(), "21: 00 01");
}

TEST_F(UpgradePanelTest, TheMoneyChecksOfBothMethods) {
    struct Case {
        const char* name;
        std::shared_ptr<ItemTemplate> kind;
        bool careful;
        int xu, yen, luong;
        std::string message;  // the ticker line; "" sends
    };
    // At +0 the price is 1000 coins, and the careful method adds 10 gold bars. Xu and yen are
    // counted together: 400 + 600 is enough and 400 + 599 is not. Gold bars can't stand in for
    // coins, nor coins for gold bars. A kind without tables has no price to check, so it is sent
    // even with nothing in the purse.
    const std::vector<Case> cases = {
        {"another kind skips the money check", other, false, 0, 0, 0, ""},
        {"yen makes up the coins", hat, false, 400, 600, 0, ""},
        {"one coin short", necklace, false, 400, 599, 100, mResources::notEnoughCoinsToUpgrade},
        {"gold bars but too few coins", sword, true, 0, 999, 100, mResources::notEnoughCoinsToUpgrade},
        {"coins but too few gold bars", sword, true, 1000, 0, 9, mResources::notEnoughGoldToUpgrade},
        {"both in the careful method", sword, true, 1000, 0, 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        capture->sent.clear();
        InfoMe::queue.clear();
        openUpgrade(c.careful);
        // Locked, so a case that passes the money check sends without a question in between.
        GameScr::upgradeSlotItem = item(c.kind, 1, true);
        GameScr::materialSlots[0] = stone(1, 5);
        me->xu = c.xu;
        me->yen = c.yen;
        me->luong = c.luong;
        screen->startUpgrade();
        EXPECT_EQ(ticker(), c.message);
        // A refusal on the ticker and a request exclude each other.
        EXPECT_EQ(capture->sent.size(), c.message.empty() ? 1u : 0u);
        screen->closePanels();
    }
}

TEST_F(UpgradePanelTest, ALockedEquipmentSendsAtOnceAnUnlockedOneAsksFirst) {
    openUpgrade(true);
    // Cell 1 is left empty between the two stones, to show that gaps are skipped: the request
    // lists bag indexes 5 and 6 one after the other.
    GameScr::materialSlots[0] = stone(1, 5);
    GameScr::materialSlots[2] = stone(1, 6);
    GameScr::upgradeSlotItem = item(hat, 1, true);
    // Called directly, past the checks of startUpgrade, so nothing but the lock question can hold
    // it back.
    GameScr::requestUpgrade();
    EXPECT_EQ(sent(), "21: 01 01 05 06");
    GameCanvas::closeDialog();

    capture->sent.clear();
    GameScr::upgradeSlotItem = item(hat, 1, false);
    GameScr::requestUpgrade();
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(dialogText(), mResources::askUpgradeLocks);
    pressYes();
    // The question is gone, and the wait box that may have replaced it counts as "".
    EXPECT_EQ(dialogText(), "");
    EXPECT_EQ(sent(), "21: 01 01 05 06");
}

TEST_F(UpgradePanelTest, TheGemInlaySendsItsCellsInOrderAfterItsQuestions) {
    // The waste question's Yes sends without the lock question; the lock question's Yes sends.
    screen->openPanel(47);
    GameScr::mainSlotItem = item(gem, 2);
    // The hat is not locked, so it could raise the lock question too. The first Yes must send
    // without it.
    GameScr::upgradeSlotItem = item(hat, 1);
    GameScr::materialSlots[0] = stone(2, 8);
    // Stones in cells 0, 4 and 5 with bag indexes 8, 9 and 7: the request must follow the cells
    // and not the size of the index.
    GameScr::materialSlots[4] = stone(2, 9);
    GameScr::materialSlots[5] = stone(2, 7);
    screen->upgradeItem();  // 300 points of a need of 100
    EXPECT_EQ(dialogText(), mResources::askTooManyStones);
    pressYes();
    // After the leading 00 come the equipment at 1 and the gem at 2, then the stones.
    EXPECT_EQ(sent(), "124: 00 01 02 08 09 07");

    capture->sent.clear();
    // One stone of 100 points meets the need of 100 exactly, so nothing is wasted and the lock
    // question comes instead.
    GameScr::materialSlots[4] = GameScr::materialSlots[5] = nullptr;
    screen->upgradeItem();
    EXPECT_EQ(dialogText(), mResources::upgradeLockWarning);
    pressYes();
    EXPECT_EQ(sent(), "124: 00 01 02 08");

    capture->sent.clear();
    // One coin below the price of 1000, with no yen to make it up; the refusal comes before any
    // question.
    me->xu = 999;
    screen->upgradeItem();
    EXPECT_EQ(ticker(), mResources::notEnoughCoinsToUpgrade);
    EXPECT_EQ(sent(), "");
}

// ---- moving items

TEST_F(UpgradePanelTest, TheCellsTakeTheirItemsOrSayWhy) {
    struct Case {
        const char* name;
        std::shared_ptr<ItemTemplate> kind;
        int upgrade;
        bool fullStones;
        std::string message;
    };
    // The hat's tables end at +4, so +4 is refused as the maximum and +3 may still go in. A
    // refused item gives its reason in the dialog.
    const std::vector<Case> cases = {
        {"template level below 10", lowHat, 0, false, mResources::equipmentCannotUpgrade},
        {"at its maximum", hat, 4, false, mResources::upgradedMax},
        {"neither stone nor equipment", potion, 0, false, mResources::stoneEquipmentInsuranceOnly},
        {"a stone with every cell filled", stones[1], 0, true, mResources::amountFull},
        {"equipment", hat, 3, false, ""},
        {"a stone", stones[1], 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openUpgrade();
        if (c.fullStones)
            for (int i = 0; i < 18; ++i) GameScr::materialSlots[static_cast<size_t>(i)] = stone(0, 29);
        auto it = item(c.kind, 4, false, true);
        it->upgrade = c.upgrade;
        // The selected grid index is the bag slot that the move takes its item from.
        GameScr::selectedIndex = 4;
        screen->putInUpgradePanel();
        EXPECT_EQ(dialogText(), c.message);
        // An item leaves the bag just when it was accepted, so a refusal can't lose it.
        EXPECT_EQ(me->arrItemBag[4] == nullptr, c.message.empty());
        GameCanvas::closeDialog();
        // The cells and the bag are emptied by hand, so no stone of this case fills a cell in the
        // next.
        GameScr::materialSlots.assign(18, nullptr);
        screen->closePanels();
        me->arrItemBag.assign(30, nullptr);
    }
}

// There is room for one insurance. The second takes over the first one's cell, and the first goes
// back to its own bag slot, not to the slot the second came from.
TEST_F(UpgradePanelTest, ASecondInsuranceSwapsWithTheFirst) {
    openUpgrade();
    const auto first = item(insurance, 3, false, true), rock = item(stones[1], 4, false, true),
               second = item(insurance, 5, false, true);
    // The first insurance goes into cell 0 and the stone into cell 1.
    for (int slot : {3, 4}) {
        GameScr::selectedIndex = slot;
        screen->putInUpgradePanel();
    }
    // Remembered so that the swap can be shown not to set up the keys again.
    const int keys = watched->panelKeys;
    GameScr::selectedIndex = 5;
    screen->putInUpgradePanel();
    EXPECT_EQ(GameScr::materialSlots[0], second);
    EXPECT_EQ(GameScr::materialSlots[1], rock);
    // The second insurance did not spread into the next free cell.
    EXPECT_EQ(GameScr::materialSlots[2], nullptr);
    EXPECT_EQ(me->arrItemBag[3], first);
    EXPECT_EQ(me->arrItemBag[5], nullptr);
    EXPECT_EQ(watched->panelKeys, keys);  // the keys stay as they were
}

TEST_F(UpgradePanelTest, ATakenOutItemReturnsToExactlyItsBagSlot) {
    struct Case {
        const char* name;
        int panel;
        std::function<void()> putIn, takeOut;
    };
    // The lambdas capture the fixture, so they need std::function and not a plain function
    // pointer.
    const std::vector<Case> cases = {
        {"the equipment", 10, [&] { screen->putInUpgradePanel(); }, [&] { screen->takeBackUpgradeItem(); }},
        {"an upgrade stone", 10, [&] { screen->putInUpgradePanel(); }, [&] { screen->takeOutUpgradeStone(); }},
        {"the inlay gem", 47, [&] { screen->putInInlayPanel(); }, [&] { screen->takeOutInlayItem(0); }},
        {"the inlay equipment", 47, [&] { screen->putInInlayPanel(); }, [&] { screen->takeOutInlayItem(1); }},
        {"an inlay stone", 47, [&] { screen->putInInlayPanel(); }, [&] { screen->takeOutInlayItem(2); }},
    };
    // Matched with the cases by position: the item at an index is the one that case moves.
    const std::shared_ptr<ItemTemplate> kinds[] = {hat, stones[1], gem, sword, stones[1]};
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        screen->openPanel(c.panel);
        GameScr::materialSlots[0] = stone(0, 28);  // the first cell taken: the item lands in cell 1
        const auto it = item(kinds[i], 17, false, true);
        GameScr::selectedIndex = 17;
        c.putIn();
        ASSERT_EQ(me->arrItemBag[17], nullptr);
        // Cell 1 is where a stone landed, since cell 0 was already filled; an implementation that
        // took the first cell would give back the wrong one.
        GameScr::selectedIndex = 1;
        // Gives the screen some keys first, because keys that were never there could not be seen
        // to be cleared.
        watched->giveKeys();
        c.takeOut();
        // Compares pointers, so it must be the same item and not an equal copy, in slot 17 where
        // it came from.
        EXPECT_EQ(me->arrItemBag[17], it);
        EXPECT_TRUE(watched->keysCleared());
        GameScr::materialSlots[0] = nullptr;
        screen->closePanels();
        me->arrItemBag.assign(30, nullptr);
    }
}

// ---- the stone refine start

TEST_F(UpgradePanelTest, TheStoneRefineStartsOnlyWithTwoPricedStones) {
    struct Case {
        const char* name;
        std::vector<int> ids;  // stone template ids in cells 0, 1, ...; -1 an empty cell
        int xu;
        std::string message;
        std::string request;
        int yen = 0;
        int panel = 11;  // 11 pays in xu alone, 12 in xu and yen
    };
    // Two stones of id 10 give 1700 + 1700 = 3400 points, beyond the last value of 1800, so the
    // last price of 1200 applies. Panel 11 counts xu alone: 1199 fails even with 1 yen. Panel 12
    // adds them: 1199 + 1 pays and 1198 + 1 does not. Two stones of id 0 make 2 points, above 1
    // and up to 10, which costs the second price, 200.
    const std::vector<Case> cases = {
        {"a sum beyond every entry costs the last price", {10, 10}, 1200, "", "19: 00 01"},
        {"one coin short of it", {10, 10}, 1199, mResources::notEnoughCoinsToRefine, ""},
        {"yen does not make up the xu", {10, 10}, 1199, mResources::notEnoughCoinsToRefine, "", 1},
        {"in yen, xu and yen together", {10, 10}, 1199, mResources::askStoneLocked, "", 1, 12},
        {"in yen, one short of both together", {10, 10}, 1198, mResources::notEnoughCoinsToRefine, "", 1, 12},
        {"a top stone anywhere", {0, 0, -1, -1, -1, 11}, 100000, mResources::stoneMaxLevel, ""},
        {"one stone", {3}, 100000, mResources::needTwoStones, ""},
        {"two weak stones make the first level", {0, 0}, 200, "", "19: 00 01"},
        {"a stone outside the value table", {0, 12}, 100000, "", ""},
    };
    // The value table ends at index 11, so a stone with id 12 has no value. It brings neither a
    // message nor a request.
    const auto unknown = addTemplate(12, 26);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        capture->sent.clear();
        screen->openPanel(c.panel);
        // An empty cell is skipped, and a stone's bag index equals its cell, so cells 0 and 1 show
        // up in the request as "00 01".
        for (size_t i = 0; i < c.ids.size(); ++i)
            if (c.ids[i] >= 0)
                GameScr::refineSlots[i] = item(c.ids[i] == 12 ? unknown : stones[static_cast<size_t>(c.ids[i])],
                                               static_cast<int>(i));
        me->xu = c.xu;
        me->yen = c.yen;
        screen->refineStones();
        EXPECT_EQ(dialogText(), c.message);
        EXPECT_EQ(sent(), c.request);
        // The dialog, the wait box and the panel are closed after each case, or the next would
        // read a message that is not its own.
        GameCanvas::closeDialog();
        InfoDlg::hide();
        screen->closePanels();
    }
    // A value table too short to search sends nothing.
    GameScr::stoneLevelValues = {1};
    // Two stones that were accepted above, so the short table is the sole reason for sending
    // nothing.
    screen->openPanel(11);
    GameScr::refineSlots[0] = stone(0, 0);
    GameScr::refineSlots[1] = stone(0, 1);
    capture->sent.clear();
    screen->refineStones();
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(dialogText(), "");
}

TEST_F(UpgradePanelTest, EachRefineTypeAsksOnlyAboutTheStonesItWouldLock) {
    // Type 11 asks when a stone is locked, type 12 when one is not; the Yes, answered by the
    // canvas, sends the grid's bag indexes.
    struct Case {
        int panel;
        bool locked;
        bool asks;
        int command;
    };
    // The same question is put for opposite reasons: panel 11 asks about locked stones and panel
    // 12 about unlocked ones. The panel also decides the command, 19 or 20.
    const std::vector<Case> cases = {
        {11, false, false, 19}, {11, true, true, 19}, {12, true, false, 20}, {12, false, true, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel) + (c.locked ? " locked" : " unlocked"));
        capture->sent.clear();
        screen->openPanel(c.panel);
        // The stones lie in cells 2 and 7 with bag indexes 12 and 9. The request must be "0C 09":
        // in the order of the cells, without the empty ones.
        GameScr::refineSlots[2] = stone(1, 12, c.locked);
        GameScr::refineSlots[7] = stone(1, 9, c.locked);
        screen->refineStones();
        if (c.asks) {
            EXPECT_EQ(sent(), "");
            EXPECT_EQ(dialogText(), mResources::askStoneLocked);
            pressYes();
        }
        // One request whether or not there was a question, so Yes sends once.
        ASSERT_EQ(capture->sent.size(), 1u);
        EXPECT_EQ(capture->sent[0]->command, c.command);
        EXPECT_EQ(hex(capture->sent[0]->getData()), "0C 09");
        InfoDlg::hide();
        GameCanvas::closeDialog();
        screen->closePanels();
    }
}

TEST_F(UpgradePanelTest, StartIsOfferedOnceInTheUpgradeMenu) {
    openUpgrade();
    GameScr::upgradeSlotItem = item(hat, 1);
    // Five stones of 10 points make 50 of the 100 needed; a start is offered for a part of the
    // need too.
    for (int i = 0; i < 5; ++i) GameScr::materialSlots[static_cast<size_t>(i)] = stone(1, 10 + i);
    screen->openUpgradeMenu();
    // Two commands in all, taking the equipment out and starting, so the number of stones adds
    // none.
    ASSERT_EQ(GameCanvas::menu->commands.size(), 2);
    EXPECT_EQ(GameCanvas::menu->commands.get(0)->actionId, GameScr::kGetOutAction);
    EXPECT_EQ(menuCount(GameScr::kUpgradeStartAction), 1);
}

// The View keys show the cell's item: the equipment as it is or one upgrade higher, the focused
// stone, and the inlay panel's gem and equipment; an empty cell opens nothing.
TEST_F(UpgradePanelTest, TheViewKeysShowTheirCellsItem) {
    openUpgrade();
    const auto equipment = item(hat, 1), stoneInList = stone(1, 10), theGem = item(gem, 2);
    // Clears the open flag and the shown item before running the action, so a result left by the
    // view before can't pass for a new one. An unopened info panel comes back as null.
    const auto view = [&](int action) {
        GameScr::isItemInfoOpen = false;
        screen->infoItem = nullptr;
        screen->performAction(action, ActionObject());
        return GameScr::isItemInfoOpen ? screen->infoItem : nullptr;
    };
    EXPECT_EQ(view(GameScr::kUpgradeItemViewAction), nullptr);
    GameScr::upgradeSlotItem = equipment;
    // Both keys show the same item; the preview flag is what tells the equipment as it is from one
    // level higher.
    EXPECT_EQ(view(GameScr::kUpgradeItemViewAction), equipment);
    EXPECT_FALSE(GameScr::isUpgradePreview);
    EXPECT_EQ(view(GameScr::kUpgradePreviewAction), equipment);
    EXPECT_TRUE(GameScr::isUpgradePreview);
    GameScr::materialSlots[0] = stoneInList;
    GameScr::focusArea = 2;
    GameScr::selectedIndex = 0;
    // Compared with the item that the panel itself reports as focused, which is settled by the
    // focus area and index set above.
    EXPECT_EQ(view(GameScr::kViewListItemAction), GameScr::getItemFocus(10));
    GameScr::mainSlotItem = theGem;
    EXPECT_EQ(view(GameScr::kGemInlayGemViewAction), theGem);
    EXPECT_EQ(view(GameScr::kGemInlayEquipViewAction), equipment);
    GameScr::isItemInfoOpen = false;
    GameScr::isUpgradePreview = false;
}

// ---- what the upgrade panel shows

TEST_F(UpgradePanelTest, TheChanceIsCappedBeforeTheCarefulFactor) {
    struct Case {
        const char* name;
        std::vector<int> stoneIds;
        int upgrade;
        bool careful;
        int chance;
    };
    // The chance is points × 100 / need, held to the level's cap; the careful method then
    // multiplies by 1.5. At +1, 200 of 200 points is 100, capped to 80. Careful at +0, 200 of 100
    // points is 200, capped to 100 and raised to 150, where capping last would have given 100. An
    // insurance lies in a stone cell but brings no points.
    const std::vector<Case> cases = {
        {"no stones", {}, 0, false, 0},
        {"below the cap", {1, 1, 1}, 0, false, 30},
        {"above the cap", {2, 2}, 1, false, 80},
        {"careful below the cap", {1, 1, 1}, 0, true, 45},
        {"careful at the cap", {2, 2}, 0, true, 150},
        {"an insurance adds nothing", {-1, 1}, 0, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openUpgrade(c.careful);
        auto equipment = item(hat, 1);
        equipment->upgrade = c.upgrade;
        GameScr::upgradeSlotItem = equipment;
        // -1 stands for an insurance in that cell.
        for (size_t i = 0; i < c.stoneIds.size(); ++i)
            GameScr::materialSlots[i] = c.stoneIds[i] < 0 ? item(insurance, 3) : stone(c.stoneIds[i], 3);
        const auto quote = GameScr::upgradeQuote();
        ASSERT_TRUE(quote);
        EXPECT_EQ(quote->chance, c.chance);
        EXPECT_EQ(quote->yen, GameScr::upgradeCostArmour[static_cast<size_t>(c.upgrade)]);
        // The normal method quotes no gold bars even though the table has a price for the level.
        EXPECT_EQ(quote->luong, c.careful ? GameScr::upgradeGoldCost[static_cast<size_t>(c.upgrade)] : 0);
        screen->closePanels();
    }
}

TEST_F(UpgradePanelTest, ALevelOrStoneOutsideTheTablesGivesNoQuoteAndSendsNothing) {
    openUpgrade();
    auto equipment = item(hat, 1, true);
    GameScr::upgradeSlotItem = equipment;
    GameScr::materialSlots[0] = stone(1, 3);
    equipment->upgrade = 5;  // the tables end at +4
    EXPECT_FALSE(GameScr::upgradeQuote());
    screen->startUpgrade();
    // Back to a level inside the tables, so the second check fails because of the stone alone.
    equipment->upgrade = 0;
    GameScr::materialSlots[1] = item(addTemplate(40, 26), 4);  // no value for template 40
    EXPECT_FALSE(GameScr::upgradeQuote());
    screen->startUpgrade();
    EXPECT_EQ(sent(), "");
    GameScr::upgradeSlotItem = item(other, 1);
    // The stone without a value is taken out again, so the kind of equipment is now the sole
    // reason for having no quote. Such a kind can still be sent, as the money test shows.
    GameScr::materialSlots[1] = nullptr;
    EXPECT_FALSE(GameScr::upgradeQuote());  // a kind without tables shows no lines
}

// Adds a renderer and a fixed layout to the upgrade tests, so that the panel's texts and their
// colours can be read back.
class UpgradePanelPaintTest : public UpgradePanelTest {
protected:
    void SetUp() override {
        UpgradePanelTest::SetUp();
        // Has to follow the base SetUp and is undone before the base TearDown, since the renderer
        // is a member of this fixture.
        setUpDesktop(1, &renderer);
        GameScr::listRowHeight = 28;
        GameScr::gridColumns = 6;
        GameScr::viewWidth = 480;
        GameScr::serverPanelTitle.clear();
    }
    void TearDown() override {
        mGraphics::setRenderer(nullptr);
        UpgradePanelTest::TearDown();
    }
    std::vector<RecordingRenderer::Call> paintTexts() {
        // Each call records one painting, so texts of an earlier state can't satisfy a later
        // check.
        renderer.clear();
        mGraphics g;
        screen->paintUpgradePanel(g);
        return renderer.callsOf(Op::DrawText);
    }
    // Returns a pointer into the caller's list, so that list has to outlive it, or null when no
    // text is exactly equal.
    static const RecordingRenderer::Call* find(const std::vector<RecordingRenderer::Call>& calls,
                                               const std::string& text) {
        for (const auto& c : calls)
            if (c.text == text) return &c;
        return nullptr;
    }
    RecordingRenderer renderer{480, 320};
};

TEST_F(UpgradePanelPaintTest, TheYenLineTurnsRedOnlyBelowThePrice) {
    openUpgrade();
    GameScr::upgradeSlotItem = item(hat, 1);
    GameScr::materialSlots[0] = stone(1, 3);
    // The price of 1000 is shown with a dot between the thousands, so the expected line is built
    // from "1.000".
    const std::string yenLine = mResources::replace(mResources::needKin, "1.000");
    const std::string chanceLine = mResources::successRate + ": 10%";
    for (const int yen : {1000, 999}) {
        SCOPED_TRACE(yen);
        // No xu at all, so the yen alone decides whether the price is met: 1000 just pays and 999
        // does not.
        me->xu = 0;
        me->yen = yen;
        const auto calls = paintTexts();
        const auto* line = find(calls, yenLine);
        const auto* chance = find(calls, chanceLine);
        ASSERT_TRUE(line && chance);
        // The chance line keeps the ordinary colour and serves as the measure, so the test needs
        // no colour values of its own.
        const bool sameAsChance = line->color.r == chance->color.r && line->color.g == chance->color.g &&
                                  line->color.b == chance->color.b;
        EXPECT_EQ(sameAsChance, yen == 1000);
    }
}

TEST_F(UpgradePanelPaintTest, AnItemAtItsMaximumShowsOnlyTheMaximumLine) {
    openUpgrade();
    auto equipment = item(hat, 1);
    // +4 is the last level in the tables, so there is no next level to show or to price.
    equipment->upgrade = 4;
    GameScr::upgradeSlotItem = equipment;
    GameScr::materialSlots[0] = stone(1, 3);
    const auto calls = paintTexts();
    EXPECT_TRUE(find(calls, mResources::upgradeHints[3]));
    EXPECT_TRUE(find(calls, "(+4)"));
    EXPECT_FALSE(find(calls, "(+5)"));  // the preview is empty
    EXPECT_FALSE(find(calls, mResources::successRate + ": 10%"));

    // One level below, "(+4)" belongs to the preview and the chance is back: 10 × 100 / 400 is
    // 2.5, shown as 2.
    equipment->upgrade = 3;
    const auto below = paintTexts();
    EXPECT_TRUE(find(below, "(+4)"));
    EXPECT_TRUE(find(below, mResources::successRate + ": 2%"));  // 10 of the 400 points +3 needs
    EXPECT_FALSE(find(below, mResources::upgradeHints[3]));

    GameScr::upgradeSlotItem = nullptr;
    // The result is not needed, since the painting stays in the renderer and is asked there.
    paintTexts();
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(renderer.drewText(mResources::upgradeHints[i]));
}

// ---- golden pictures

class UpgradePanelGolden : public CraftPanelGolden {
protected:
    void SetUp() override {
        CraftPanelGolden::SetUp();
        // Four stone values and the armour tables are enough here, because the pictures use a hat
        // and stones of id 1 and 2.
        GameScr::stoneLevelValues = {1, 10, 100, 1000};
        GameScr::upgradePointsArmour = {100, 200, 300, 400, 500};
        GameScr::upgradeCostArmour = {10000, 25000, 60000, 120000, 250000};
        GameScr::upgradeGoldCost = {5, 10, 20, 40, 80};
        GameScr::upgradeChanceCap = {100, 90, 80, 60, 40};
        // Xu and yen make 50000 together, below the 120000 that a +3 hat costs, so the price line
        // shows its short-of-money state.
        me->xu = 20000;
        me->yen = 30000;
        me->luong = 12;
    }
    // A +3 hat with five stones, one of them locked: 250 of the 400 points +3 needs.
    void fill() {
        // The last argument is the upgrade level, which picks the entries at index 3 of the
        // tables.
        GameScr::upgradeSlotItem = item(800, 0, 628, 0, 3);
        const short icons[] = {301, 301, 302, 302, 303};
        // By the values above the five stones give 10 + 10 + 100 + 100 + 10 = 230 points against a
        // need of 400, which is 57% and still below the cap of 60.
        const short ids[] = {1, 1, 2, 2, 1};
        for (int i = 0; i < 5; ++i) {
            auto stone = item(ids[i], 26, icons[i], 10 + i);
            // The last stone is the locked one, so both looks of a stone appear in one picture.
            stone->locked = i == 4;
            GameScr::materialSlots[static_cast<size_t>(i)] = stone;
        }
    }
};

TEST_F(UpgradePanelGolden, EquipmentPreviewStonesAndTheThreeLines) {
    open(10);
    fill();
    // Puts the focus on the second stone cell, so the picture also holds the mark of the selected
    // cell.
    GameScr::focusArea = 2;
    GameScr::selectedIndex = 1;
    check("upgrade_panel", [&](mGraphics& g) { screen->paintUpgradePanel(g); });
}

TEST_F(UpgradePanelGolden, TheCarefulMethod) {
    open(31);
    fill();
    // 50 gold bars cover the 40 that +3 costs in the careful method; the 12 from SetUp would not.
    me->luong = 50;
    GameScr::focusArea = 1;
    GameScr::selectedIndex = 1;
    check("upgrade_panel_careful", [&](mGraphics& g) { screen->paintUpgradePanel(g); });
}

TEST_F(UpgradePanelGolden, TheEmptyPanelWithItsInstructionLines) {
    // Nothing is put into the cells, so the instruction lines appear in place of the preview and
    // the price.
    open(10);
    check("upgrade_panel_empty", [&](mGraphics& g) { screen->paintUpgradePanel(g); });
}

}  // namespace
