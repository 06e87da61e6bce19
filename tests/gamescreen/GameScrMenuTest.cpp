// The game menu and its sub-menus: what each menu holds in each state, the list popups they open
// with their keys and requests, the PK modes, log-out on the manual clock and the world map.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Timer.h"
#include "gamescreen/GameScr.h"
#include "support/PanelFixture.h"
#include "support/RequestCapture.h"
#include "ui/Command.h"
#include "ui/LoginScr.h"
#include "ui/MapScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/SelectServerScr.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"
#include "world/TileMap.h"

namespace {

using S = GameScr;

// "id caption" of each entry of the open menu, with " #n" for an int object.
std::vector<std::string> menuEntries() {
    std::vector<std::string> out;
    // A closed menu reads as empty even if its command list still holds the entries of an earlier
    // opening.
    if (!GameCanvas::menu || !GameCanvas::menu->isShowing) return out;
    for (const auto& c : GameCanvas::menu->commands.raw()) {
        std::string e = std::to_string(c->actionId) + " " + c->caption;
        // The object tells apart entries that share an action id: each chat tab has 12001, and its
        // index shows as #0, #1 and so on.
        if (c->p.isInt()) e += " #" + std::to_string(c->p.intOr(-1));
        out.push_back(e);
    }
    return out;
}

// Runs menu actions on the fixture's screen and compares the static game state, the open menu and
// the captured requests. That state outlives a test, so SetUp fixes a known start after the base
// has built its objects, and TearDown clears it before the base takes them down.
class GameScrMenuTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        ChatManager::clear();
        SelectServerScr::account = "lan";  // a registered account
        S::accountProtectionState = 0;
        S::luckyDrawByte = 0;
        S::autoFireState = 0;
        S::isMessageMenuOpen = false;
        TileMap::mapType = TileMap::MAP_TYPE0;
        // Level 10 with a registered name gives the plain game menu; the account entry needs both
        // a temporary name and a level above 2.
        me->level = 10;
    }
    void TearDown() override {
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        ChatManager::clear();
        SelectServerScr::account.clear();
        S::accountProtectionState = 0;
        S::isMessageMenuOpen = false;
        TileMap::mapType = TileMap::MAP_TYPE0;
        // A log-out leaves a delayed action waiting, which must not fire during a later test.
        Timer::pending = false;
        PanelFixture::TearDown();
    }
    // The menu an action opens, from a closed menu.
    std::vector<std::string> menuOf(int actionId) {
        // Closing first means that an action which opens no menu returns an empty list, not the
        // entries of the menu before it.
        GameCanvas::menu->isShowing = false;
        screen->performAction(actionId, {});
        return menuEntries();
    }
};

// One row of the menu table: setup changes the state, action opens the menu, and entries lists the
// expected result in order. An empty entries list stands for an action that shows nothing to
// choose.
struct MenuCase {
    const char* name;
    std::function<void(std::shared_ptr<Char>&)> setup;
    int action;
    std::vector<std::string> entries;
};

TEST_F(GameScrMenuTest, MenusHoldTheirEntriesInOrderPerState) {
    const std::vector<std::string> gameMenu = {"110001 Myself",  "110021 MenuAuto", "110003 General",
                                               "110006 Feature", "110018 Message",  "110004 Exit"};
    // The account entry goes in front and leaves the order of the other six unchanged.
    std::vector<std::string> withAccount = gameMenu;
    withAccount.insert(withAccount.begin(), "1100181 Xác thực tài khoản");
    // Replaces the default tabs with three known ones, so the entries carry the indexes 0 to 2
    // ahead of the two fixed entries.
    const auto tabs = [](std::shared_ptr<Char>&) {
        auto& list = ChatManager::getInstance()->tabs;
        list.clear();
        for (const char* n : {"Chung", "Nhóm", "Bạn A"}) list.add(std::make_shared<ChatTab>(n, 0));
    };
    const auto none = [](std::shared_ptr<Char>&) {};
    const std::vector<MenuCase> cases = {
        {"temporary account at level 2", [](auto& c) { SelectServerScr::account = "tmpusr42"; c->level = 2; },
         S::kMenuAction, gameMenu},
        {"registered account above level 2", none, S::kMenuAction, gameMenu},
        {"temporary account above level 2", [](auto&) { SelectServerScr::account = "tmpusr42"; }, S::kMenuAction,
         withAccount},
        {"myself", none, S::kMyselfMenuAction,
         {"1100011 Inventory", "1100012 Skill", "1100013 Potential", "1100014 Info", "1100015 Equipment",
          "1100016 Mounts", "1100017 Spirit"}},
        {"general", none, S::kGeneralMenuAction,
         {"110002 Map", "1100032 Quest", "1100033 Clan", "1100034 Lucky draw", "1006 Config"}},
        {"clan tabs", none, S::kClanTabMenuAction,
         {"11000661 Info", "11000662 Member", "11000663 Warehouse", "11000664 Statistic", "11000666 Guardian"}},
        {"feature", none, S::kFeatureMenuAction,
         {"1100067 Protect account", "1100062 Party", "1100063 Friend", "1100064 Enemy", "1100065 PK status",
          "1100068 Auto"}},
        {"pk modes without the clan mode", none, S::kPkMenuAction,
         {"11000651 PK normal", "11000652 PK team", "11000653 PK Berserker"}},
        {"protection not active", none, S::kAccountProtectionMenuAction, {"11000671 Active"}},
        {"protection locked", [](auto&) { S::accountProtectionState = 1; }, S::kAccountProtectionMenuAction,
         {"11000672 Unlock", "11000674 Cancel protection", "11000673 Change pass"}},
        {"protection unlocked", [](auto&) { S::accountProtectionState = 2; }, S::kAccountProtectionMenuAction,
         {"11000674 Cancel protection", "11000673 Change pass"}},
        {"protection in an unknown state", [](auto&) { S::accountProtectionState = 3; },
         S::kAccountProtectionMenuAction, {}},
        {"message with three chat tabs", tabs, S::kMessageMenuAction,
         {"12001 Chung #0", "12001 Nhóm #1", "12001 Bạn A #2", "12006 Block message",
          "12008 Submit this bug to Admin."}},
        {"death", none, S::kDeadAction,
         {"110381 Starring", "110382 Come back", "110383 Revive now (1 Gold bar)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from the same account, level and protection state, since a setup changes
        // globals. Without the level reset, the level 2 of the first row would reach the third,
        // whose temporary account would then get no account entry.
        SelectServerScr::account = "lan";
        me->level = 10;
        S::accountProtectionState = 0;
        c.setup(me);
        EXPECT_EQ(menuOf(c.action), c.entries);
    }
}

TEST_F(GameScrMenuTest, MyselfMenuResetsBothScrollViewsAndThePreviewWithNoPanelOpen) {
    // Both fields of each view start off zero, and the two views hold different values, so
    // resetting only one field or one view fails.
    S::listScroll.cmy = S::listScroll.cmtoY = 40;
    S::infoScroll.cmy = S::infoScroll.cmtoY = 24;
    S::isUpgradePreview = true;
    screen->performAction(S::kMyselfMenuAction, {});
    EXPECT_EQ(S::listScroll.cmy, 0);
    EXPECT_EQ(S::listScroll.cmtoY, 0);
    EXPECT_EQ(S::infoScroll.cmy, 0);
    EXPECT_EQ(S::infoScroll.cmtoY, 0);
    EXPECT_FALSE(S::isUpgradePreview);
}

TEST_F(GameScrMenuTest, StatusTabsOpenTheOwnStatusPanelAtTheirTab) {
    const std::vector<std::pair<int, int>> cases = {
        {S::kInventoryTabAction, 0}, {S::kMountsTabAction, 5}, {S::kSpiritTabAction, 6}, {S::kSpiritPageAction, 6}};
    for (const auto& [action, tab] : cases) {
        SCOPED_TRACE(action);
        screen->closePanels();
        S::viewedChar = nullptr;
        // Page 2 is a marker: the two spirit actions, which open tab 6, must put it back to 0,
        // while the inventory and mounts tabs must leave it alone.
        S::statusPointsPage = 2;
        screen->performAction(action, {});
        EXPECT_TRUE(S::charPanelOpen);
        EXPECT_EQ(S::panelTab, tab);
        EXPECT_EQ(S::viewedChar, me);
        EXPECT_EQ(S::statusPointsPage, tab == 6 ? 0 : 2);
    }
}

TEST_F(GameScrMenuTest, QuestTabTogglesBetweenItsTwoTabsWithTheRowBackAtTheTop) {
    // Tab 0 goes to 1 and anything else here goes to 0. The 4 stands for a value left by another
    // window, as panelTab is shared with the status panel and the clan window.
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {0, 1}, {4, 0}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(from);
        S::panelTab = from;
        S::listSelected = 5;
        screen->performAction(S::kQuestTabAction, {});
        EXPECT_EQ(S::panelTab, to);
        EXPECT_EQ(S::listSelected, 0);
        EXPECT_EQ(screen->isQuestTabSecond, to == 1);
    }
}

// One list opener with what it must leave behind. The flag points at the static that marks its
// popup open, and an empty request means that nothing may be sent.
struct ListCase {
    const char* name;
    int action;
    bool* flag;
    const char* leftCaption;
    int leftAction;
    const char* request;
};

TEST_F(GameScrMenuTest, ListOpenersCloseTheRestAndOpenAKeyTakingPopupWithTheirKeysAndRequest) {
    const std::vector<ListCase> cases = {
        {"quest list", S::kQuestListAction, &S::isQuestListOpen, "Map", S::kWorldMapAction, ""},
        {"party finder", S::kPartyFinderAction, &S::isFindPartyOpen, "Menu", S::kFindPartyMenuAction, "-30: B3"},
        {"party", S::kPartyPanelAction, &S::partyPanelOpen, "Menu", S::kPartyMenuAction, ""},
        {"friends", S::kFriendListAction, &S::isFriendListOpen, "List", S::kFriendListMenuAction, "-30: AB"},
        {"friends from the chat", S::kFriendListKeyAction, &S::isFriendListOpen, "List", S::kFriendListMenuAction,
         "-30: AB"},
        {"enemies", S::kEnemyListAction, &S::isEnemyListOpen, "List", S::kOnlineOnlyMenuAction, "-30: AC"},
    };
    // Both platforms run the whole table because the popup height differs: 200 on the desktop, one
    // list row less on a phone.
    for (const bool desktop : {true, false}) {
        Main::isPC = desktop;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (desktop ? " on the desktop" : " on a phone"));
            screen->closePanels();
            S::isBoxOpen = true;  // another panel, closed by the opener
            // A stale row, a stray center command and old requests are planted or cleared before
            // each action, so the checks below see only what the opener itself did.
            S::listSelected = 3;
            screen->center = std::make_shared<Command>("x", S::kSortAction);
            capture->sent.clear();
            screen->performAction(c.action, {});
            EXPECT_TRUE(*c.flag);
            EXPECT_FALSE(S::isBoxOpen);
            EXPECT_TRUE(screen->isPopupShown);
            EXPECT_EQ(S::popupWidth, 175);
            EXPECT_EQ(S::popupHeight, desktop ? 200 : 200 - S::listRowHeight);
            EXPECT_EQ(screen->right, screen->cmdClose);
            ASSERT_TRUE(screen->left);
            EXPECT_EQ(screen->left->caption, c.leftCaption);
            EXPECT_EQ(screen->left->actionId, c.leftAction);
            EXPECT_EQ(requests(*capture), c.request);
            // The caption is wrapped in a string to compare text, not pointers. It picks out the
            // friend and enemy lists, which must start at the first row.
            if (std::string(c.leftCaption) == "List") {
                EXPECT_EQ(S::listSelected, 0);
            }
            // The quest list alone puts a command in the center, the one that switches its two
            // tabs; the other openers must remove the stray one.
            if (c.action != S::kQuestListAction) {
                EXPECT_FALSE(screen->center);
            } else {
                ASSERT_TRUE(screen->center);
                EXPECT_EQ(screen->center->actionId, S::kQuestTabAction);
            }
        }
    }
}

TEST_F(GameScrMenuTest, PkEntriesLuckyDrawAndClanTabsSendTheirRequests) {
    // This value must come back as the last byte of the lucky draw request, 05.
    S::luckyDrawByte = 5;
    // The PK modes differ only in their last byte: 00, 01 and 03. Clan tabs other than Info send
    // their own request first and then 8F, which Info sends alone; the warehouse and guardian tabs
    // both ask with 91.
    const std::vector<std::pair<int, std::string>> cases = {
        {S::kPkNormalAction, "-30: A3 00"},
        {S::kPkTeamAction, "-30: A3 01"},
        {S::kPkBerserkAction, "-30: A3 03"},
        {S::kLuckyDrawMenuAction, "92: 00 66 00 00 05"},
        {S::kClanInfoTabAction, "-28: 8F"},
        {S::kClanMemberTabAction, "-28: 90 | -28: 8F"},
        {S::kClanWarehouseTabAction, "-28: 91 | -28: 8F"},
        {S::kClanStatisticTabAction, "-28: 8E | -28: 8F"},
        {S::kClanGuardianTabAction, "-28: 91 | -28: 8F"},
    };
    for (const auto& [action, sent] : cases) {
        SCOPED_TRACE(action);
        capture->sent.clear();
        screen->performAction(action, {});
        EXPECT_EQ(requests(*capture), sent);
    }
}

TEST_F(GameScrMenuTest, ClanWindowOpensFreshAtItsTabWithItsKeys) {
    // Old lines and the weekly view are planted so that the checks prove the window drops what an
    // earlier opening left.
    screen->clanNoticeLines = {"old notice"};
    screen->clanLogLines = {"old log"};
    S::clanByWeek = true;
    S::isBoxOpen = true;
    // The key count is compared with its value before the action, so earlier calls don't matter.
    const int keysBefore = watched->panelKeys;
    screen->performAction(S::kClanStatisticTabAction, {});
    // Tabs count from 0 in menu order, so Statistic, the fourth entry, is 3.
    EXPECT_EQ(S::panelTab, 3);
    EXPECT_TRUE(screen->clanNoticeLines.empty());
    EXPECT_TRUE(screen->clanLogLines.empty());
    EXPECT_TRUE(S::isClanWindowOpen);
    EXPECT_TRUE(S::isClanInfoFresh);
    EXPECT_FALSE(S::clanByWeek);
    EXPECT_EQ(S::popupWidth, 175);
    EXPECT_GT(watched->panelKeys, keysBefore);
    EXPECT_EQ(screen->right, screen->cmdClose);
}

TEST_F(GameScrMenuTest, MessageMenuSavesAutoFireAndMarksItselfOpen) {
    // A value other than the 0 from SetUp shows that the state was really copied when the menu
    // opened.
    S::autoFireState = 2;
    screen->performAction(S::kMessageMenuAction, {});
    EXPECT_EQ(screen->savedAutoFireState, 2);
    EXPECT_TRUE(S::isMessageMenuOpen);
}

TEST_F(GameScrMenuTest, StarringDoesNothingButCloseTheMenu) {
    screen->performAction(S::kDeadAction, {});
    // Stops here if the death menu didn't open, since the first entry would then mean nothing.
    ASSERT_FALSE(menuEntries().empty());
    const auto starring = GameCanvas::menu->commands.get(0);
    ASSERT_TRUE(starring);
    GameCanvas::menu->isShowing = false;  // the menu closes before it runs the entry
    starring->execute();
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_FALSE(GameCanvas::menu->isShowing);
    EXPECT_FALSE(S::isAnyPanelOpen());
}

TEST_F(GameScrMenuTest, ExitAsksFirstAndLogOutReturnsToTheLoginFlowASecondLater) {
    screen->performAction(S::kExitAction, {});
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    // The command is kept in its own pointer because the log-out shows its spinner in the same
    // msgDlg, which may replace the dialog's buttons.
    const auto yes = GameCanvas::msgDlg->left;
    ASSERT_TRUE(yes);
    EXPECT_EQ(yes->actionId, S::kLogOutAction);
    ASSERT_TRUE(GameCanvas::msgDlg->right);
    EXPECT_EQ(GameCanvas::msgDlg->right->actionId, S::kCloseDialogAction);

    // An extra tab, so that the count of 4 after the log-out shows the list was reset.
    ChatManager::getInstance()->tabs.add(std::make_shared<ChatTab>("Bạn A", 0));
    // The dialog is closed before the command runs, so finding it open afterwards proves that the
    // log-out opened it again.
    GameCanvas::closeDialog();
    yes->execute();
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::msgDlg);
    EXPECT_TRUE(GameCanvas::msgDlg->showSpinner);
    EXPECT_EQ(capture->closes, 1);
    EXPECT_EQ(ChatManager::getInstance()->tabs.size(), 4);  // back to the four channels
    EXPECT_FALSE(canvas->resetRequested);
    // The delay must be exceeded, not just reached: at 1000 ms the reset is still not requested,
    // and at 1001 ms it is.
    clock.advance(1000);
    Timer::update();
    EXPECT_FALSE(canvas->resetRequested);
    clock.advance(1);
    Timer::update();
    EXPECT_TRUE(canvas->resetRequested);
    // Clears the request so that the canvas doesn't carry it beyond this test.
    canvas->resetRequested = false;
}

TEST_F(GameScrMenuTest, WorldMapStaysClosedWithoutAMessageOnAMapOfKindOne) {
    // Makes the game screen current first, so that staying on it can be told from a switch to the
    // map screen.
    GameCanvas::currentScreen = screen;
    TileMap::mapType = TileMap::MAP_TYPE1;
    screen->performAction(S::kWorldMapAction, {});
    EXPECT_EQ(GameCanvas::currentScreen, screen);
    EXPECT_FALSE(GameCanvas::currentDialog);
    TileMap::mapType = TileMap::MAP_TYPE2;
    screen->performAction(S::kWorldMapAction, {});
    EXPECT_EQ(GameCanvas::currentScreen, MapScr::getInstance());
}

TEST_F(GameScrMenuTest, ConfigReachesTheLoginScreensOptionsMenu) {
    // The login screen has to exist before the menu is built, as the Config entry leads to it; one
    // made by an earlier test is reused.
    if (!GameCanvas::loginScr) GameCanvas::loginScr = std::make_shared<LoginScr>();
    menuOf(S::kGeneralMenuAction);
    // Config is the fifth entry of the general menu, and its id is the login screen's own options
    // action.
    const auto config = GameCanvas::menu->commands.get(4);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->actionId, LoginScr::kOptionsMenuAction);
    // The general menu is hidden first, so the entries read afterwards can only come from a menu
    // that Config opened.
    GameCanvas::menu->isShowing = false;
    config->execute();
    const auto entries = menuEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0], std::to_string(LoginScr::kKeyLayout1Action) + " " + mResources::controlMethod1);
}

}  // namespace
