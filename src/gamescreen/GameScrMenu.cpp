// The game menu behind the "Menu" key, its sub-menus, the death menu and the list popups they
// open.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/Timer.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "ui/Command.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"

namespace {

using gamescr::CommandPtr;

constexpr short kLuckyDrawInput = 102;  // the input kind of the lucky-draw request

using gamescr::command;
using gamescr::openMenu;

// The text of a caption list, empty past its end.
std::string textAt(const std::vector<std::string>& list, size_t i) { return i < list.size() ? list[i] : ""; }

// Shared by openHandList and openClanWindow, which both pair it with a width of 175, so the two
// kinds of popup keep one size.
int handListHeight() { return Main::isPC ? 200 : 200 - GameScr::listRowHeight; }

// Runs a handler; a failure is logged and leaves the screen as it is.
template <class F>
void guarded(const char* what, F&& f) {
    // Nothing is rolled back: what the handler changed before it threw stays changed. An exception
    // that does not derive from std::exception passes through to the caller.
    try {
        f();
    } catch (const std::exception& e) {
        // The name given by the handler leads the entry, as in "GameScr.openQuestList: " followed
        // by the exception's text.
        Out::logError(std::string("GameScr.") + what + ": " + e.what());
    }
}

// Every panel closed, then the list popup with its flag set that takes the keys: 175 x 200 on
// the desktop, one row lower elsewhere, with "Close" on the right.
void openHandList(GameScr& screen, bool& flag) {
    // Closing comes before the flag is raised; the other way round, the list being opened would be
    // closed along with the rest.
    screen.closePanels();
    flag = true;
    screen.isPopupShown = true;
    GameScr::centerPopup(175, handListHeight());
    // Left and center are the caller's to set afterwards.
    screen.right = screen.cmdClose;
}

}  // namespace

// Builds the entries as caption and action id. The caption numbers are places in menuNames and not
// positions in the menu, so entries can be reordered without touching the text list. If the list
// is too short the entry still appears, with an empty caption.
void GameScr::openGameMenu() {
    guarded("openGameMenu", [] {
        const auto& names = mResources::menuNames;
        MyVector<CommandPtr> list;
        // Offered from level 3 on, and just to a temporary account. As the first entry it moves
        // the others down by one.
        if (Char::myChar()->level > 2 && SelectServerScr::isTempAccount())
            list.add(command("Xác thực tài khoản", kRegisterAccountAction));
        list.add(command(textAt(names, 1), kMyselfMenuAction));
        list.add(command("MenuAuto", kMenuAutoAction));
        list.add(command(textAt(names, 3), kGeneralMenuAction));
        list.add(command(textAt(names, 6), kFeatureMenuAction));
        list.add(command(textAt(names, 18), kMessageMenuAction));
        list.add(command(textAt(names, 4), kExitAction));
        openMenu(list);
    });
}

void GameScr::openMyselfMenu() {
    guarded("openMyselfMenu", [] {
        // Scroll positions and the upgrade preview are reset as the menu opens, whether or not an
        // entry is then chosen.
        listScroll.clear();
        infoScroll.clear();
        isUpgradePreview = false;
        // Runs parallel to statusTabNames: caption i belongs to id i, so index 4 pairs the fifth
        // caption with kEquipmentTabAction. A tab added or moved in one list must be changed in
        // the other too.
        static constexpr int ids[] = {kInventoryTabAction, kSkillTabAction,     kPotentialTabAction, kInfoTabAction,
                                      kEquipmentTabAction, kMountsTabAction, kSpiritTabAction};
        MyVector<CommandPtr> list;
        for (size_t i = 0; i < std::size(ids); ++i) list.add(command(textAt(mResources::statusTabNames, i), ids[i]));
        openMenu(list);
    });
}

// Shows tab n of the own character. viewedChar is set again because the panel can also show
// another player, and that one might still be stored.
void GameScr::openStatusTab(int n) {
    guarded("openStatusTab", [&] {
        viewedChar = Char::myChar();
        panelTab = n;
        // Tab 6 is split into pages; it starts on the first one instead of the page last looked
        // at.
        if (n == 6) statusPointsPage = 0;
        openStatusPanel();
    });
}

void GameScr::openGeneralMenu() {
    guarded("openGeneralMenu", [] {
        MyVector<CommandPtr> list;
        list.add(command(textAt(mResources::menuNames, 2), kWorldMapAction));
        list.add(command(mResources::questWord, kQuestListAction));
        list.add(command(textAt(mResources::guideTabNames, 2), kClanTabMenuAction));
        list.add(command(mResources::luckyDraw, kLuckyDrawMenuAction));
        // Built by hand because this entry names another receiver, the login screen, together with
        // an action id from LoginScr.
        list.add(std::make_shared<Command>(mResources::config, GameCanvas::loginScr, LoginScr::kOptionsMenuAction,
                                           ActionObject{}));
        openMenu(list);
    });
}

void GameScr::openLuckyDraw() {
    guarded("openLuckyDraw", [] { Service::getInstance().sendLuckyDrawInput(kLuckyDrawInput, "", luckyDrawByte); });
}

void GameScr::openQuestList() {
    guarded("openQuestList", [this] {
        // Sets the right key and the popup's size; the two keys below complete the set.
        openHandList(*this, isQuestListOpen);
        left = command(textAt(mResources::menuNames, 2), kWorldMapAction);
        center = command(mResources::change, kQuestTabAction);
    });
}

void GameScr::toggleQuestTab() {
    // A value other than 0 goes back to 0, so a tab number left by another panel, say 4, also
    // lands on the first tab. The key handler of the quest list calls this for left and right.
    panelTab = panelTab == 0 ? 1 : 0;
    listSelected = 0;
    isQuestTabSecond = panelTab != 0;
}

void GameScr::openClanTabMenu() {
    guarded("openClanTabMenu", [] {
        // Same pairing as in openMyselfMenu: the order must match clanTabNames.
        static constexpr int ids[] = {kClanInfoTabAction, kClanMemberTabAction, kClanWarehouseTabAction,
                                      kClanStatisticTabAction, kClanGuardianTabAction};
        MyVector<CommandPtr> list;
        for (size_t i = 0; i < std::size(ids); ++i) list.add(command(textAt(mResources::clanTabNames, i), ids[i]));
        openMenu(list);
    });
}

// Asks for the data of tab n, then opens the window, which asks for the clan's general information
// itself. For n = 2 that makes two requests, warehouse and information; for n = 0 it is the
// information alone.
void GameScr::openClanTab(int n) {
    guarded("openClanTab", [&] {
        // openClanWindow does not choose a tab, so the number has to be in place before it runs.
        panelTab = n;
        Service& service = Service::getInstance();
        if (n == 1) service.requestClanMembers();
        if (n == 2 || n == 4) service.requestClanWarehouse();  // the warehouse and the guardians
        if (n == 3) service.requestClanStatistic();
        openClanWindow();
    });
}

void GameScr::openClanWindow() {
    // Emptied before the new information is requested, so lines from an earlier opening do not
    // stay on show.
    clanNoticeLines.clear();
    clanLogLines.clear();
    isClanWindowOpen = true;
    isClanInfoFresh = true;
    clanByWeek = false;
    centerPopup(175, handListHeight());
    setPanelSoftKeys();
    right = cmdClose;
    // Sent last, when the flags and the size of the window are already set.
    Service::getInstance().requestClanInfo();
}

void GameScr::confirmExit() {
    guarded("confirmExit", [] {
        // Nothing is closed yet: the session ends in logOut, which the first answer leads to.
        GameCanvas::showChoiceDialog(mResources::askExit, command(mResources::yes, kLogOutAction),
                                     command(mResources::no, kCloseDialogAction));
    });
}

void GameScr::logOut() {
    guarded("logOut", [] {
        GameCanvas::showWaitDialog();
        ChatManager::clear();
        // The session can be null, and then there is nothing to close; the timer below still
        // starts. The local copy makes the test and the call use the same pointer.
        if (const auto session = Service::getInstance().session) session->close();
        // The rest of the disconnect is left to a timed action, so this handler returns while the
        // wait dialog is up.
        Timer::schedule(nullptr, kDisconnectAction, 1000);
    });
}

void GameScr::openFeatureMenu() {
    guarded("openFeatureMenu", [] {
        const auto& names = mResources::socialTabNames;
        MyVector<CommandPtr> list;
        // Captions are picked by place in socialTabNames; places 4 and 5 have no entry in this
        // menu.
        list.add(command(textAt(names, 6), kAccountProtectionMenuAction));
        list.add(command(textAt(names, 3), kPartyPanelAction));
        list.add(command(textAt(names, 1), kFriendListAction));
        list.add(command(textAt(names, 2), kEnemyListAction));
        list.add(command(textAt(names, 0), kPkMenuAction));
        list.add(command(textAt(names, 7), kAutoSettingsAction));
        openMenu(list);
    });
}

void GameScr::openPartyFinder() {
    guarded("openPartyFinder", [this] {
        openHandList(*this, isFindPartyOpen);
        // The popup's flag is already up when the list is requested.
        Service::getInstance().requestPartyFinderList();
        setFindPartySoftKeys();
    });
}

void GameScr::openPartyPanel() {
    guarded("openPartyPanel", [this] {
        openHandList(*this, partyPanelOpen);
        setPartySoftKeys();
    });
}

void GameScr::openFriendList() {
    guarded("openFriendList", [this] {
        openHandList(*this, isFriendListOpen);
        left = command(mResources::list, kFriendListMenuAction);
        // Cleared so that a center command from the screen before cannot act on this list.
        center = nullptr;
        listSelected = 0;
        Service::getInstance().requestFriendList();
    });
}

void GameScr::openEnemyList() {
    guarded("openEnemyList", [this] {
        openHandList(*this, isEnemyListOpen);
        left = command(mResources::list, kOnlineOnlyMenuAction);
        center = nullptr;
        listSelected = 0;
        Service::getInstance().requestEnemyList();
    });
}

void GameScr::openPkMenu() {
    guarded("openPkMenu", [] {
        // The caption list's third text, the clan mode, has no entry.
        const auto& names = mResources::pkModeNames;
        MyVector<CommandPtr> list;
        list.add(command(textAt(names, 0), kPkNormalAction));
        list.add(command(textAt(names, 1), kPkTeamAction));
        list.add(command(textAt(names, 3), kPkBerserkAction));
        openMenu(list);
    });
}

void GameScr::setPkMode(int n) {
    guarded("setPkMode", [n] {
        // Translates the menu's number into the mode sent: 1 gives 0, 2 gives Char::pkTypeA, and 3
        // or another number gives 3.
        const int mode = n == 1 ? 0 : n == 2 ? Char::pkTypeA : 3;
        Service::getInstance().requestSetPkMode(mode);
    });
}

void GameScr::openAccountProtectionMenu() {
    guarded("openAccountProtectionMenu", [] {
        MyVector<CommandPtr> list;
        // State 0 offers activation alone, state 1 unlocking, cancelling and changing the
        // password, state 2 the last two. Another state leaves the list empty, and it is passed to
        // openMenu like that.
        switch (accountProtectionState) {
            case 0: list.add(command(mResources::activate, kProtectActivateAction)); break;
            case 1: list.add(command(mResources::unlock, kProtectUnlockAction)); [[fallthrough]];
            case 2:
                list.add(command(mResources::cancelProtection, kProtectCancelAction));
                list.add(command(mResources::changePass, kProtectChangeAction));
                break;
            default: break;
        }
        openMenu(list);
    });
}

void GameScr::openMessageMenu() {
    guarded("openMessageMenu", [this] {
        const auto chats = ChatManager::getInstance();
        // Without a chat manager the menu does not open, and the flags below keep their values.
        if (!chats) return;
        savedAutoFireState = autoFireState;
        MyVector<CommandPtr> list;
        for (int i = 0; i < chats->tabs.size(); ++i) {
            const auto tab = chats->tabs.get(i);
            // The tab entries share one action id, so the index carried along tells them apart. A
            // null tab still gets an entry, with an empty caption.
            list.add(command(tab ? tab->name : "", kChatTabAction, ActionObject(i)));
        }
        list.add(command(mResources::blockMessages, kChatBlockMenuAction));
        list.add(command(mResources::reportBug, kTopUpMenuAction));
        openMenu(list);
        // Raised after openMenu, so an exception while the menu is built leaves it as it was.
        isMessageMenuOpen = true;
    });
}

void GameScr::openDeathMenu() {
    guarded("openDeathMenu", [] {
        const auto& names = mResources::deathChoiceNames;
        MyVector<CommandPtr> list;
        // Captions start at place 1; the text at place 0 is not used here.
        list.add(command(textAt(names, 1), kStarringAction));
        list.add(command(textAt(names, 2), kReturnHomeAction));
        list.add(command(textAt(names, 3), kReviveHereAction));
        openMenu(list);
    });
}
