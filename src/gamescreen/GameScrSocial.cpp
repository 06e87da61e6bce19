// What the player does to other players: the player menu's actions on the focused character,
// the friend and enemy list menus, the party and party-finder menus, and the friend list itself.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Party.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "platform/Text.h"
#include "ui/InputDlg.h"
#include "ui/Paint.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Friend.h"
#include "world/Member.h"

namespace {

using gamescr::CommandPtr;
using gamescr::command;
using gamescr::openMenu;

// Values compared with Friend::type. Kind 4 gets the accept and cancel entries and the awaiting
// text in the list; kind 3 is the one kind that stays visible while showKind3Only is set.
constexpr sbyte kWaitingKind = 4, kFilterKind = 3;
constexpr int kRowBackground = 0x001919, kRowOutline = 0xD49960;

// Runs a handler; a failure (a stale selection) is logged and changes nothing more.
template <class F>
void guarded(const char* what, F&& f) {
    // A return inside the handler leaves only the lambda, so early exits end here quietly. Steps
    // done before a throw are not undone: a request already sent stays sent.
    try {
        f();
    } catch (const std::exception& e) {
        Out::logError(std::string("GameScr.") + what + ": " + e.what());
    }
}

const std::string& caption(const std::vector<std::string>& list, size_t i) {
    // The fallback is static because the caller receives a reference, which must outlive this
    // call. An index past the end, such as 4 in a list of four captions, gives this empty text
    // instead of reading out of range.
    static const std::string none;
    return i < list.size() ? list[i] : none;
}

std::string switchText(const std::string& name, bool on) {
    return name + ": " + (on ? mResources::on : mResources::off);
}

// The entry at the selected row, or null.
template <class T>
std::shared_ptr<T> selectedOf(const MyVector<std::shared_ptr<T>>& list) {
    // The friend, enemy, party and party-finder lists share this one cursor, so the row means
    // something only for the list on show. A row left over from a longer list, say 7 when three
    // entries remain, gives null, and callers must test for that.
    const int i = GameScr::listSelected;
    return i >= 0 && i < list.size() ? list.get(i) : nullptr;
}

}  // namespace

// ---- the player menu

void GameScr::doCharFocusAction(int n) {
    guarded("doCharFocusAction", [&] {
        const auto me = Char::myChar();
        // charFocus does not own the character. Locking it once gives a pointer that keeps the
        // character alive for the whole switch, or null when it is already gone.
        const auto c = me->charFocus.lock();
        if (!c || c->actionLocked) return;
        auto& service = Service::getInstance();
        switch (n) {
            case 1: service.requestPartyInvite(c->name); break;
            case 2: service.requestTrade(c->charId); break;
            case 3: service.requestDuel(c->charId); break;
            case 4: service.requestVendetta(c->charId); break;
            case 5: requestCharThrottled(c->charId); break;
            case 6: service.requestAddFriend(c->name); break;
            case 7:
                service.requestPlayerInfo(c->name);
                closePanels();
                break;
            case 8: service.requestClanInvite(c->charId); break;
            case 9: service.requestJoinClan(c->charId); break;
            case 10:
                // This choice sends no request. It flips a flag shared by the whole Char class, so
                // choosing it twice restores the flag, while the id is overwritten both times.
                Char::isAReviveParty = !Char::isAReviveParty;
                Char::reviveCharId = c->charId;
                break;
            default: break;
        }
    });
}

// ---- the friend and enemy lists

void GameScr::openFriendListMenu() {
    // The entry names the switch's next state: "On" while the filter is off.
    openMenu(std::vector<CommandPtr>{
        command(mResources::addWord, kAskFriendNameAction),
        command(switchText(caption(mResources::clanMenuNames, 0), !clanOnlineOnly), kClanOnlineOnlyAction)});
}

void GameScr::askFriendName() {
    // The dialog is shared through GameCanvas and may not exist yet. addFriendFromInput later
    // reads the typed name from the same dialog.
    if (!isFriendListOpen || !GameCanvas::inputDlg) return;
    GameCanvas::inputDlg->show(mResources::friendNameInput, cmdAccept, TField::INPUT_TYPE_ANY);
}

void GameScr::addFriendFromInput() {
    if (!GameCanvas::inputDlg) return;
    const std::string typed = GameCanvas::inputDlg->tfInput->text;
    // A name of blanks only counts as missing. The input dialog is not hidden on this path, so the
    // player can correct the name and try again.
    if (platform::trim(typed).empty()) return GameCanvas::showOkDialog(mResources::nameMissing);
    Service::getInstance().requestAddFriend(typed);
    GameCanvas::inputDlg->hide();
}

void GameScr::openFriendEntryMenu() {
    guarded("openFriendEntryMenu", [] {
        const auto f = selectedOf(friends);
        if (!f) return;
        // Each command carries the name of the entry, so it stays tied to that person even if the
        // rows are reordered while the menu is open.
        std::vector<CommandPtr> entries = {command(caption(mResources::playerActionNames, 6), kChatCheckInfoAction, f->name),
                                           command(mResources::chat, kChatPrivateEntryAction, f->name)};
        // A waiting person can only be accepted or cancelled on top of the two common entries,
        // four in all. The other kinds get invite, move and delete instead, five in all.
        if (f->type == kWaitingKind) {
            entries.push_back(command(mResources::accept, kAcceptFriendAction, f->name));
            entries.push_back(command(mResources::cancel, kCancelFriendAction, f->name));
        } else {
            entries.push_back(command(mResources::inviteToTeam, kPartyInviteEntryAction, f->name));
            entries.push_back(command(mResources::moveTo, kMoveToAction, f->name));
            entries.push_back(command(mResources::deleteWord, kRemoveFriendAction, f->name));
        }
        openMenu(entries);
    });
}

// Removal takes two steps: this method only asks, and the name travels with the "yes" command. An
// empty name opens no dialog.
void GameScr::confirmRemoveFriend(const std::string& name) {
    if (name.empty()) return;
    GameCanvas::showChoiceDialog(mResources::askRemoveFriend, command(mResources::yes, kRemoveFriendConfirmedAction, name),
                                 command(mResources::no, kCloseDialogAction));
}

void GameScr::openEnemyEntryMenu() {
    guarded("openEnemyEntryMenu", [] {
        // Unlike friends, enemies get the same four entries whatever their kind.
        const auto f = selectedOf(enemies);
        if (!f) return;
        openMenu(std::vector<CommandPtr>{command(mResources::chat, kChatPrivateEntryAction, f->name),
                                         command(mResources::inviteToTeam, kPartyInviteNameAction, f->name),
                                         command(mResources::moveTo, kMoveToAction, f->name),
                                         command(mResources::deleteWord, kRemoveEnemyAction, f->name)});
    });
}

void GameScr::confirmRemoveEnemy(const std::string& name) {
    if (name.empty()) return;
    GameCanvas::showChoiceDialog(mResources::askRemoveFriend, command(mResources::yes, kRemoveEnemyConfirmedAction, name),
                                 command(mResources::no, kCloseDialogAction));
}

// ---- the party and the party finder

void GameScr::openPartyMenu() {
    openMenu(std::vector<CommandPtr>{command(mResources::createTeam, kCreatePartyAction),
                                     command(caption(mResources::socialTabNames, 4), kPartyFinderAction)});
}

void GameScr::createParty() { Service::getInstance().requestCreateParty(); }

void GameScr::openPartyMemberMenu() {
    // The first member's flag stands for the lock of the whole party, and the menu offers the
    // opposite state. When that entry is null the party counts as unlocked, so locking is offered.
    const auto leader = partyMembers.get(0);
    const bool locked = leader && leader->flag;
    openMenu(std::vector<CommandPtr>{command(mResources::leaveTeam, kLeavePartyEntryAction),
                                     locked ? command(mResources::unlockTeam, kPartyLockOffAction)
                                            : command(mResources::lockTeam, kPartyLockOnAction)});
}

void GameScr::openPartyLeaderMenu() {
    guarded("openPartyLeaderMenu", [] {
        const auto m = selectedOf(partyMembers);
        if (!m) return;
        const auto& names = mResources::memberActionNames;
        // Kick, make leader and information carry no name, so they depend on the selected row when
        // they run; the friend and chat entries are bound to the name. showPartyMemberInfo looks
        // the row up again for the same reason.
        openMenu(std::vector<CommandPtr>{command(caption(names, 0), kPartyKickAction),
                                         command(caption(names, 1), kMakeLeaderAction),
                                         command(caption(names, 2), kMakeFriendAction, m->name),
                                         command(caption(mResources::playerActionNames, 7), kChatPrivateEntryAction, m->name),
                                         command(caption(mResources::playerActionNames, 6), kPartyMemberInfoAction)});
    });
}

void GameScr::showPartyMemberInfo() {
    const auto m = selectedOf(partyMembers);
    // A member may have no character attached, and the name for the request comes from that
    // character. The player's own row is ignored.
    if (!m || !m->c || m->c == Char::myChar()) return;
    Service::getInstance().requestPlayerInfo(m->c->name);
    partyPanelOpen = false;
    closePanels();
}

void GameScr::showClanMemberInfo() {
    const auto m = getSelectedClanMember();
    // The clan member's name comes from the member record itself, so no character is needed, but
    // an empty name sends nothing.
    if (!m || m->name.empty()) return;
    Service::getInstance().requestPlayerInfo(m->name);
    isClanWindowOpen = false;
    closePanels();
}

void GameScr::openPartyFinderMenu() {
    std::vector<CommandPtr> entries = {command(mResources::searchAgain, kRefreshPartyFinderAction)};
    // Joining is offered only when there is a party to choose. The row itself is checked later, in
    // askJoinParty, which sends nothing if it no longer fits the list.
    if (!partyFinderList.empty()) entries.push_back(command(mResources::askToJoinParty, kJoinPartyAction));
    openMenu(entries);
}

void GameScr::refreshPartyFinder() { Service::getInstance().requestPartyFinderList(); }

void GameScr::askJoinParty() {
    if (const auto p = selectedOf(partyFinderList)) Service::getInstance().requestJoinParty(p->name);
}

void GameScr::openPartyFinderEntryMenu() {
    const auto p = selectedOf(partyFinderList);
    // The player's own party gets no menu, since each entry here is aimed at somebody else.
    if (!p || p->name == Char::myChar()->name) return;
    openMenu(std::vector<CommandPtr>{command(caption(mResources::playerActionNames, 6), kChatCheckInfoAction, p->name),
                                     command(mResources::chat, kChatPrivateEntryAction, p->name),
                                     command(caption(mResources::memberActionNames, 2), kMakeFriendAction, p->name)});
}

// ---- the friend list

void GameScr::paintFriendList(mGraphics& g) {
    if (!isFriendListOpen && !isEnemyListOpen) return;
    // If both flags are set, the friends win; title, rows and the empty text all follow this one
    // choice.
    const bool ofFriends = isFriendListOpen;
    const auto& list = ofFriends ? friends : enemies;
    paintPanelFrame(g, caption(mResources::friendEnemyNames, ofFriends ? 0 : 1), false);
    const int s = listRowHeight, w = popupWidth, rows = Main::isPC ? 5 : 4;
    if (list.empty()) {
        // The early exit must reset the count itself, because the loop that normally sets it is
        // never reached.
        lineCount = 0;
        if (mFont::font10)
            mFont::font10->drawString(g, ofFriends ? mResources::noFriendsYet : mResources::noKillerYet,
                                      popupX + w / 2, popupY + 40, mFont::CENTER);
        paintIndexFooter(g);
        return;
    }
    gridX = popupX + 5;
    gridY = popupY + 40;
    g.setColor(kRowBackground);
    g.fillRect(gridX - 2, gridY - 2, w - 6, s * rows + 8);
    resetClip(g);
    listScroll.configure(list.size(), s, gridX, gridY, w - 3, s * rows + 4, true, 1);
    listScroll.setClip(g, gridX, gridY, w - 3, s * rows + 6);
    int shown = 0;
    for (int i = 0; i < list.size(); ++i) {
        const auto f = list.get(i);
        if (!f || (showKind3Only && f->type != kFilterKind)) continue;
        // Counted before the visibility test below, so rows scrolled out of view are included.
        ++shown;
        const int top = s * i;
        // Rows outside the window are not drawn. With s = 30 and cmy = 60, tops from 30 up to but
        // not including 218 pass, which is rows 1 to 7; the partly hidden ones are cut by the
        // clip.
        if (top < listScroll.cmy - s || top >= listScroll.cmy + 5 * s + 8) continue;
        const bool selected = i == listSelected;
        g.setColor(selected ? Paint::COLOR_2 : Paint::COLOR_1);
        g.fillRect(gridX + 2, gridY + top + 2, w - 15, s - 4);
        g.setColor(selected ? Paint::COLOR_5 : kRowOutline);
        g.drawRect(gridX + 2, gridY + top + 2, w - 15, s - 4);
        const int y = gridY + top + s / 2 - 6;
        if (f->type == kWaitingKind) {
            // The name of a waiting person blinks: font11 for eight ticks out of ten, then font13
            // for two.
            const auto& font = GameCanvas::gameTick % 10 < 8 ? mFont::font11 : mFont::font13;
            if (font) font->drawString(g, f->name, gridX + 8, y, mFont::LEFT);
            if (mFont::font14)
                mFont::font14->drawString(g, mResources::awaitingConfirmation, gridX + w - 15, y, mFont::RIGHT);
        } else {
            const auto& font = f->type == 1 || f->type == 2 ? mFont::font15
                               : f->type == kFilterKind     ? mFont::font10
                                                            : mFont::font12;
            if (font) font->drawString(g, f->name, gridX + 8, y, mFont::LEFT);
        }
    }
    lineCount = shown;
    listScroll.configure(lineCount, s, gridX, gridY, w - 3, s * rows + 4, true, 1);
    // The footer lies outside the list, so the scroll clip has to be lifted before it is painted.
    resetClip(g);
    paintIndexFooter(g);
}
