// The operations through which the dispatcher and a few other parts reach into the game screen:
// the experience table, character lookup, the map lists, the revive request, server-opened
// lists and menus, and small queries.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/Party.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "net/Service.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/BuNhin.h"
#include "world/Effect2.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/TileMap.h"

namespace {
constexpr int kReviveGapMs = 500;
}  // namespace

// Pays off the table level by level and returns the level reached with what is left. With entries
// 100, 200, 400 a total of 250 gives level 1 and rest 150, and exactly 100 gives level 1 and rest
// 0. Past the last entry the level stays at the table size and the rest keeps growing.
std::array<int64_t, 2> GameScr::splitExp(int64_t total) {
    int64_t level = 0;
    for (const int64_t need : expTable) {
        if (total < need) break;
        total -= need;
        ++level;
    }
    return {level, total};
}

void GameScr::setOwnExp(int64_t total, bool setLevel) {
    const auto [level, rest] = splitExp(total);
    const auto me = Char::myChar();
    // Without setLevel the level stays as it was, yet exp still becomes the rest within the level
    // computed from the total.
    if (setLevel) me->level = static_cast<int>(level);
    me->exp = rest;
}

// The entry of the given level is included: with 100, 200, 400, level 1 gives 300, the total at
// which splitExp reaches level 2. A negative level gives 0, and one past the table gives the full
// sum.
int64_t GameScr::getTotalExp(int level) {
    int64_t sum = 0;
    for (int i = 0; i <= level && i < static_cast<int>(expTable.size()); ++i) sum += expTable[static_cast<size_t>(i)];
    return sum;
}

std::shared_ptr<Char> GameScr::findCharById(int charId) {
    for (const auto& c : charsInMap)
        if (c && c->charId == charId) return c;
    return nullptr;
}

void GameScr::clearMapObjects() {
    charsInMap.clear();
    itemsOnGround.clear();
    mobSouls.clear();
    Effect2::effectList.clear();
    Effect2::ambientEffectList.clear();
    Effect2::screenEffectList.clear();
    mobAttacks.clear();
    bolts.clear();
    mobs.clear();
    zoneLastIndex = -1;  // an index into the monsters just dropped: none of the next map's is skipped
    npcs.clear();
    dummies.clear();
    // Reads the instance directly and tests it, so the lists can be cleared while no own character
    // exists.
    if (const auto& me = Char::myCharInstance) {
        me->vMovePoints.clear();
        me->focusList.clear();  // it holds the map's objects
    }
}

void GameScr::requestReviveThrottled(int charId) {
    const int64_t now = mSystem::currentTimeMs();
    // The time moves only when a request is sent, so calls in between do not extend the gap: after
    // one at 1000, a call at 1500 is dropped and one at 1501 goes out. The animation plays on each
    // call, sent or not.
    if (now - lastReviveTime > kReviveGapMs) {
        Service::getInstance().requestReviveChar(charId);
        lastReviveTime = now;
    }
    showReviveAnimation();
}

void GameScr::initCharIcons() { charMarks.fill(-1); }

void GameScr::addClanBeast(const std::shared_ptr<Clan_ThanThu>& beast) { clanBeasts.add(beast); }

std::shared_ptr<BuNhin> GameScr::getDummyAt(int index) { return dummies.get(index); }

// True means the name was not found, so an empty list gives true.
bool GameScr::isNotInFriendList(const std::string& name) const {
    for (const auto& f : friends)
        if (f && f->name == name) return false;
    return true;
}

// The bag has a fixed set of slots where null means free; one free slot is enough for false, and a
// bag with no slots counts as full.
bool GameScr::isBagFull() const {
    for (const auto& it : Char::myChar()->arrItemBag)
        if (!it) return false;
    return true;
}

void GameScr::refreshTileMap() { TileMap::loadWaterImages(); }

void GameScr::openZoneList(Message& msg) {
    // Hidden before reading, so the wait box goes away even if the message is empty or broken.
    InfoDlg::hide();
    try {
        auto& r = msg.reader();
        const int count = r.readByte();
        if (count <= 0) return;
        // The values go into local lists first. If the message ends early and the read throws, the
        // previous zone lists and the soft keys stay untouched.
        std::vector<int> counts(static_cast<size_t>(count)), marks(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            counts[static_cast<size_t>(i)] = r.readByte();
            marks[static_cast<size_t>(i)] = r.readByte();
        }
        zoneCounts = std::move(counts);
        zoneMarks = std::move(marks);
        isZoneListOpen = true;
        // The selection starts on the zone the player is in.
        selectedIndex = TileMap::zoneID;
        centerPopup(175, Main::isPC ? 200 : 200 - listRowHeight);
        left = std::make_shared<Command>(mResources::select, kZoneSelectAction);
        center = std::make_shared<Command>("", kZoneSelectAction);
        right = cmdClose;
    } catch (const std::exception& e) {
        Out::logError(std::string("GameScr.openZoneList: ") + e.what());
    }
}

// The entries share one action id and the same NPC and differ only in their caption.
void GameScr::showChoiceMenu(const std::vector<std::string>& captions, const std::shared_ptr<Npc>& npc) {
    MyVector<std::shared_ptr<Command>> list;
    for (const auto& caption : captions) list.add(std::make_shared<Command>(caption, kChoiceMenuAction, ActionObject(npc)));
    GameCanvas::menu->open(list, 2);
}

void GameScr::openArenaList() { openListPopup(isArenaListOpen); }

void GameScr::openChallengeRanking() { openListPopup(isChallengeRankingOpen); }

// Takes the flag by reference so that the arena list and the challenge ranking share one setup.
// Panels are closed before the flag is raised, and the selection returns to the first row.
void GameScr::openListPopup(bool& flag) {
    closePanels();
    flag = true;
    isPopupShown = true;
    centerPopup(175, 200);
    right = cmdClose;
    left = nullptr;
    center = nullptr;
    listSelected = 0;
}

void GameScr::showItemInfoWithCommands(int panelType, const std::shared_ptr<Item>& item,
                                       const std::shared_ptr<Command>& a, const std::shared_ptr<Command>& b) {
    showItemInfo(panelType, item);
    // Both commands are stored even when null, which drops those of the item shown before. The
    // soft keys get wrapper commands with own ids, while a null command leaves its key as
    // showItemInfo set it.
    infoLeftCommand = a;
    infoRightCommand = b;
    if (a) left = std::make_shared<Command>(a->caption, kItemInfoLeftAction);
    if (b) right = std::make_shared<Command>(b->caption, kItemInfoRightAction);
}

// Does nothing while the party panel is closed. The first party member counts as the leader: the
// own character there gets the leader menu, anyone else the leave command, and an empty party the
// general menu.
void GameScr::setPartySoftKeys() {
    if (!partyPanelOpen) return;
    center = nullptr;
    left = nullptr;
    listSelected = 0;
    if (partyMembers.empty()) {
        left = std::make_shared<Command>(mResources::menu, kPartyMenuAction);
        return;
    }
    const auto leader = partyMembers.get(0);
    if (leader && leader->charId == Char::myChar()->charId)
        left = std::make_shared<Command>(mResources::teamLeader, kPartyLeaderAction, ActionObject(leader));
    else
        left = std::make_shared<Command>(mResources::leaveTeam, kLeavePartyAction);
}

void GameScr::sendSlotPanelRequest() {
    if (!upgradeSlotItem || !mainSlotItem || materialSlots.empty()) return;
    // An upgrade item that is already locked is sent at once as operation 0. Otherwise nothing is
    // sent here: the player first gets the lock warning, and the answer arrives as one of two
    // actions.
    if (upgradeSlotItem->locked) {
        Service::getInstance().requestGemOperation(0, upgradeSlotItem, mainSlotItem, materialSlots);
        return;
    }
    // Both keys are the game screen's own: its dispatcher answers them.
    GameCanvas::showChoiceDialog(mResources::upgradeLockWarning,
                                 std::make_shared<Command>(mResources::yes, kUpgradeConfirmAction),
                                 std::make_shared<Command>(mResources::no, kUpgradeCancelAction));
}
