// The clan window's member order, its menus, the players list's choice, the dungeon and
// ranking keys, the lucky-draw popup keys and the small box, bag and buy menus.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/Ranked.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "platform/Text.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/DunItem.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Member.h"
#include "world/TileMap.h"

namespace {

bool nameAfter(const Member& a, const Member& b) { return platform::compareNames(a.name, b.name) > 0; }

// a (earlier) and b (later) are out of order in the default order: role, contribution, the
// week's contribution and level descending, then names ascending.
bool outOfDefaultOrder(const Member& a, const Member& b) {
    if (a.role != b.role) return b.role > a.role;
    if (a.contribution != b.contribution) return b.contribution > a.contribution;
    if (a.weekContribution != b.weekContribution) return b.weekContribution > a.weekContribution;
    if (a.level != b.level) return b.level > a.level;
    return nameAfter(a, b);
}

// By the week: the week's contribution, contribution and role descending; equal in those, two
// members of one level swap when their names are out of order.
bool outOfWeekOrder(const Member& a, const Member& b) {
    if (a.weekContribution != b.weekContribution) return b.weekContribution > a.weekContribution;
    if (a.contribution != b.contribution) return b.contribution > a.contribution;
    if (a.role != b.role) return b.role > a.role;
    return a.level == b.level && nameAfter(a, b);
}

bool outOfOrder(const Member& a, const Member& b) {
    const auto active = [&] { return GameScr::clanByWeek ? outOfWeekOrder(a, b) : outOfDefaultOrder(a, b); };
    if (!GameScr::clanOnlineOnly) return active();
    if (a.online != b.online) return b.online;
    // Two offline members keep their order unless the list is by the week.
    if (!a.online && !GameScr::clanByWeek) return false;
    return active();
}

}  // namespace

void GameScr::sortClanMembers() {
    // An exchange sort over every pair of positions, as the order above is not always a strict
    // weak ordering (offline members keep their places).
    const int n = clanMembers.size();
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            auto a = clanMembers.get(i), b = clanMembers.get(j);
            if (a && b && outOfOrder(*a, *b)) {
                clanMembers.set(b, i);
                clanMembers.set(a, j);
            }
        }
}

// ---- the players list, the clan window's menus and the small menus

namespace {

using gamescr::CommandPtr;
using gamescr::command;
using gamescr::openMenu;

constexpr short kTeleportCardTemplate = 279;
constexpr short kMoveToInput = 1;
constexpr int kClanWarMapA = 98, kClanWarMapB = 104;
constexpr int kMasterRole = 4, kChiefElderRole = 3, kElderRole = 2;

const std::string& menuName(size_t i) {
    static const std::string none;
    const auto& names = mResources::clanMenuNames;
    return i < names.size() ? names[i] : none;
}

std::string switchText(const std::string& name, bool on) { return name + ": " + (on ? mResources::on : mResources::off); }

CommandPtr onlineOnlyEntry() {
    // The entry names the switch's next state: "On" while the filter is off.
    return command(switchText(menuName(0), !GameScr::clanOnlineOnly), GameScr::kClanOnlineOnlyAction);
}

// "Invite to clan war" on the clan-war maps, else "Invite to territory".
CommandPtr invitationEntry(const std::string& name) {
    const bool war = TileMap::mapID == kClanWarMapA || TileMap::mapID == kClanWarMapB;
    return war ? command(menuName(7), GameScr::kClanWarInviteMenuAction, name)
               : command(menuName(6), GameScr::kClanMemberRequestAction, name);
}

}  // namespace

void GameScr::clearChosenPlayer() {
    const auto me = Char::myChar();
    me->charFocus.reset();
    Char::isListFocus = false;
    pendingFocusCharId = -1;
    isPlayerListOpen = false;
    closePanels();
}

void GameScr::choosePlayer() {
    const int i = listSelected;
    const auto c = i >= 0 && i < charsInMap.size() ? charsInMap.get(i) : nullptr;
    if (c && !c->isUntouchable) {
        const auto me = Char::myChar();
        pendingFocusCharId = c->charId;
        me->clearNpcFocus();
        Char::isListFocus = true;
        isPlayerListOpen = false;
        me->charFocus = c;
    }
    closePanels();
}

void GameScr::openClanMenu2() {
    const int role = Char::myChar()->clanRole;
    std::vector<CommandPtr> entries;
    if (role == kChiefElderRole || role == kMasterRole) {
        if (focusArea == 1) entries.push_back(command(menuName(8), kClanUnlockAction));
        entries.push_back(command(menuName(2), kClanNoticeMenuAction));
        entries.push_back(command(menuName(5), kClanUpgradeAction));
        if (role == kMasterRole) entries.push_back(command(menuName(4), kClanWithdrawMenuAction));
        const auto& names = mResources::playerActionNames;
        entries.push_back(command(switchText(names.size() > 10 ? names[10] : "", !blockClanRequests),
                                  kBlockClanRequestsAction));
    }
    openMenu(entries);
}

void GameScr::openClanMemberMenu() {
    const auto m = getSelectedClanMember();
    if (!m) return;
    const auto me = Char::myChar();
    std::vector<CommandPtr> entries;
    if (me->clanRole == kMasterRole) {
        if (m->role != kMasterRole) {
            entries.push_back(m->role == kElderRole || m->role == kChiefElderRole
                                  ? command(mResources::dismiss, kDismissAction, m->name)
                                  : command(mResources::appoint, kAppointMenuAction, m->name));
            entries.push_back(invitationEntry(m->name));
            entries.push_back(command(mResources::expel, kExpelAction, m->name));
        }
        entries.push_back(command(mResources::config, kClanConfigMenuAction));
    } else {
        if (me->clanRole == kChiefElderRole && m->role != kMasterRole && m->name != me->name) {
            entries.push_back(command(mResources::expel, kExpelAction, m->name));
            entries.push_back(invitationEntry(m->name));
        }
        entries.push_back(command(mResources::config, kClanConfigMenuAction));
        entries.push_back(command(menuName(1), kLeaveClanAction, m->name));
    }
    openMenu(entries);
}

void GameScr::openNameMenu(const std::string& name) {
    const auto& names = mResources::playerActionNames;
    openMenu(std::vector<CommandPtr>{command(names.size() > 6 ? names[6] : "", kClanMemberInfoAction),
                                     command(mResources::chat, kChatPrivateEntryAction, name),
                                     command(mResources::inviteToTeam, kPartyInviteEntryAction, name),
                                     command(mResources::moveTo, kMoveToAction, name),
                                     command(mResources::memberActionNames.size() > 2 ? mResources::memberActionNames[2] : "",
                                             kMakeFriendAction, name)});
}

void GameScr::openClanConfigMenu() {
    openMenu(std::vector<CommandPtr>{onlineOnlyEntry(), command(mResources::sortByWeekDonation, kClanByWeekAction)});
}

void GameScr::openAppointMenu() {
    const auto m = getSelectedClanMember();
    if (!m) return;
    const auto& roles = mResources::clanRoleNames;
    openMenu(std::vector<CommandPtr>{command(roles.size() > 1 ? roles[1] : "", kAppointChiefElderAction, m->name),
                                     command(roles.size() > 2 ? roles[2] : "", kAppointElderAction, m->name)});
}

void GameScr::openOnlineOnlyMenu() { openMenu(std::vector<CommandPtr>{onlineOnlyEntry()}); }

bool GameScr::hasTeleportCard() {
    const auto me = Char::myChar();
    for (const auto& item : me->arrItemBag)
        if (item && item->template_ && item->template_->id == kTeleportCardTemplate &&
            item->template_->level <= me->level)
            return true;
    return false;
}

void GameScr::moveToPlayer(const std::string& name) {
    if (name.empty()) return;
    if (!hasTeleportCard()) return GameCanvas::showOkDialog(mResources::needTeleportCard);
    Service::getInstance().sendInputText(kMoveToInput, name);
}

void GameScr::enterDungeon() {
    const int i = listSelected;
    if (i < 0 || i >= arenaList.size()) return;
    if (const auto d = arenaList.get(i)) Service::getInstance().requestDunEntry(d->id);
}

void GameScr::sendRankAction(int n) {
    const int i = listSelected;
    if (i < 0 || i >= rankingList.size()) return;
    const auto r = rankingList.get(i);
    if (!r) return;
    Service::getInstance().requestRankAction(static_cast<sbyte>(n), r->name);
    closePanels();
}

void GameScr::askLuckyDrawJoin() {
    if (!GameCanvas::inputDlg) return;
    GameCanvas::inputDlg->show(mResources::luckyDraw,
                               gamescr::canvasCommand(mResources::joinNow, GameCanvas::kLuckyDrawAction, ActionObject(1)),
                               TField::INPUT_TYPE_NUMERIC);
}

void GameScr::closeInvitePopup() {
    isInvitePopupOpen = false;
    textTitle.clear();
    textLines.clear();
    left = center = right = nullptr;
    closePanels();
}

void GameScr::openBoxMenu() {
    openMenu(std::vector<CommandPtr>{command(mResources::sort, kBoxSortAction),
                                     command(mResources::withdrawCoins, kWithdrawCoinsAction)});
}

void GameScr::openBagMenu() {
    openMenu(std::vector<CommandPtr>{command(mResources::sort, kSortAction), command(mResources::storeCoins, kStoreCoinsAction)});
}

void GameScr::openBuyMenu13() {
    openMenu(std::vector<CommandPtr>{command(mResources::buy, kBuyOneShopList32Action),
                                     command(mResources::buyMany, kBuyMoreShopList32Action)});
}

void GameScr::openBuyMenu14019() {
    openMenu(std::vector<CommandPtr>{command(mResources::buy, kBuyOneShopList34Action),
                                     command(mResources::buyMany, kBuyMoreShopList34Action)});
}

void GameScr::openBuyMenu14022() {
    openMenu(std::vector<CommandPtr>{command(mResources::buy, kBuyOneTreasureAction),
                                     command(mResources::buyMany, kBuyMoreTreasureAction)});
}
