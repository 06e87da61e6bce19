// Trade, party, friends, duels and challenge lists: the invitations that end in a yes/no
// question, the partner's side of a trade, friend links, duels and attacks between characters,
// the party list, and the arena and ranking lists.
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/Party.h"
#include "actors/Ranked.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/DunItem.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

// Given to each received item together with its slot index, so an offered item carries both its
// list and its place in it.
constexpr int kTradeList = 3;          // the list kind of the partner's offered items
constexpr int kUpgradableType = 34;    // carries an upgrade byte like equipment
// Added to the wall clock in whole seconds: offers that are both locked at second 1000 give an
// accept time of 1005.
constexpr int kAcceptDelaySeconds = 5;  // after both offers are locked
constexpr int kCoinsFlyStyle = 6;
constexpr int kNoticeTime = 20;
// Stored in testCharId when a duel ends and in testCharId2 when an attack ends, in place of a
// character id.
constexpr int kNoPartner = -9999;
constexpr int kPartySize = 6;
// Friend kinds.
constexpr sbyte kFriendWaiting = 4, kFriendConfirmed = 3, kFriendAdded = 0, kFriendLinked = 1;
// The marks of a finished duel.
constexpr sbyte kLoserMark = 29, kWinnerMark = 89, kDrawMark = 59;

// The own character keeps only the character focus, on c (none when c is null), and keeps it
// against the automatic focus.
void focusCharacter(Char& me, const std::shared_ptr<Char>& c) {
    me.clearOtherFocus(2);
    me.charFocus = c;
    Char::isListFocus = true;
}

// Reads count entries, each inside its own guard: an entry cut short is skipped and logged, and
// the count still goes down by one.
template <typename ReadEntry>
void readEntries(Message& m, int count, ReadEntry readEntry) {
    int skipped = 0;
    for (int i = 0; i < count; ++i) {
        try {
            readEntry(m.reader());
        } catch (const std::exception&) {
            ++skipped;
        }
    }
    if (skipped > 0)
        platform::logWarning("Controller.handleMessage: command " + std::to_string(m.command) + ": " +
                             std::to_string(skipped) + " entries cut short");
}

}  // namespace

// Builds the question as name, space, text. The yes answer carries yesP, while the no answer
// carries an empty ActionObject, so this suits questions whose refusal needs no data.
void Controller::askAbout(const Char& c, const std::string& question, int yesId, const ActionObject& yesP, int noId) {
    GameCanvas::showYesNoDialog(c.name + " " + question, yesId, yesP, noId, ActionObject());
}

// ---------------------------------------------------------------- trade

void Controller::tradeOpened(Message& m) {
    const auto screen = GameScr::getInstance();
    // The name is stored before the trade window opens, so it is already in place when openUITrade
    // runs.
    screen->tradePartnerName = m.reader().readUTF();
    screen->openUITrade();
}

// An id that finds no character asks nothing. The yes action gets the id itself, whereas the duel
// and challenge questions pass the character found.
void Controller::tradeInvitation(Message& m) {
    const int charId = m.reader().readInt();
    if (const auto c = GameScr::findCharById(charId))
        askAbout(*c, mResources::askTrade, GameCanvas::kAcceptTradeAction, ActionObject(charId),
                 GameCanvas::kRefuseAction);
}

void Controller::tradePartnerOffer(Message& m) {
    // The whole offer is read before any of it is shown, so a malformed one changes nothing.
    auto& r = m.reader();
    const auto screen = GameScr::getInstance();
    const int coins = r.readInt();
    // A signed count: zero or a negative number skips the loop and gives an offer whose slots are
    // all null.
    const int n = r.readByte();
    // Sized to the full number of slots at once, so the list shown keeps its length and slots
    // beyond n stay null.
    std::vector<std::shared_ptr<Item>> items(GameScr::kTradeSlots);
    for (int i = 0; i < n; ++i) {
        // A thirteenth entry has no slot: the message is dropped.
        auto& slot = ReadCheck::at(items, i, "trade slot");
        auto item = std::make_shared<Item>();
        item->listKind = kTradeList;
        item->listIndex = i;
        item->template_ = ReadCheck::found(ItemTemplates::get(r.readShort()), "item template");
        item->locked = false;
        // The upgrade byte is in the message only for these items. Reading it for another item, or
        // omitting it here, would shift every field that follows. The template must therefore be
        // set before this test.
        if (item->isEquipment() || item->template_->type == kUpgradableType) item->upgrade = r.readByte();
        item->expires = r.readBoolean();
        item->quantity = r.readShort();
        slot = std::move(item);
    }
    // From here on nothing more is read. State 1 means the partner's offer is locked;
    // tradePartnerAccepted raises it to 2.
    screen->tradePartnerState = 1;
    screen->tradePartnerCoins = coins;
    GameScr::tradePartnerItems = std::move(items);
    // The waiting time starts here only if the own offer was locked first; otherwise
    // tradeAcceptTime is left as it was.
    if (screen->tradeState == 1 && screen->tradePartnerState == 1)
        screen->tradeAcceptTime = static_cast<int>(platform::wallClockMs() / 1000) + kAcceptDelaySeconds;
}

void Controller::tradePartnerAccepted(Message&) {
    const auto screen = GameScr::getInstance();
    screen->tradePartnerState = 2;
    // The wait notice appears only when the own side has reached state 2 as well; tradeFinished
    // hides it.
    if (screen->tradeState >= 2) InfoDlg::showWait();
}

// The coin text is built from tradePartnerCoins before that field is zeroed. With "Sword" already
// received and 500 coins, the names become "Sword, 500" plus the coin word, and "+500" flies over
// the character.
void Controller::tradeFinished(Message& m) {
    const auto screen = GameScr::getInstance();
    const auto me = Char::myChar();
    GameScr::tradeOwnItems.clear();
    GameScr::tradePartnerItems.clear();
    if (screen->tradePartnerCoins > 0) {
        const std::string coins = std::to_string(screen->tradePartnerCoins);
        // Joined to the item names received, if any.
        if (!screen->tradeReceivedNames.empty()) screen->tradeReceivedNames += ", ";
        screen->tradeReceivedNames += coins + " " + mResources::coinWord;
        flyOverMe("+" + coins, kCoinsFlyStyle);
    }
    screen->tradePartnerCoins = 0;
    screen->tradeCoins = 0;
    screen->closePanels();
    // The server sends the new total, which replaces the old one; the traded coins are not added
    // or subtracted here.
    me->xu = m.reader().readInt();
    InfoDlg::hide();
    if (!screen->tradeReceivedNames.empty()) InfoMe::addInfo(mResources::youGot + " " + screen->tradeReceivedNames);
}

// ---------------------------------------------------------------- friends

void Controller::friendRequest(Message& m) {
    const std::string name = m.reader().readUTF();
    const auto request = std::make_shared<Friend>(name, kFriendWaiting);
    GameScr::friendRequests.add(request);
    InfoMe::addInfo(name + " " + mResources::addedYouToFriends, kNoticeTime, mFont::font10);
    // The request is already stored and announced at this point. The visible list is touched only
    // while it is open, and only if the name is not in it yet; both lists then share the same
    // Friend object.
    if (!GameScr::isFriendListOpen) return;
    if (GameScr::getInstance()->isNotInFriendList(name)) {
        GameScr::friends.add(request);
        GameScr::showFriendListFromTop();
    }
}

void Controller::friendResult(Message& m) {
    auto& r = m.reader();
    const std::string name = r.readUTF();
    const sbyte kind = r.readByte();
    const auto entry = std::make_shared<Friend>(name, kind);
    // The old entry goes first, whatever the kind, so the name is not listed twice. A kind other
    // than the two below adds nothing back.
    GameScr::removeFriend(name);
    if (kind == kFriendAdded) {
        InfoMe::addInfo(mResources::youAdded + " " + name + " " + mResources::toTheList);
        GameScr::friends.add(entry);
    } else if (kind == kFriendLinked) {
        GameScr::removeNamed(GameScr::friends, name);
        InfoMe::addInfo(mResources::youAnd + " " + name + " " + mResources::friendAdded);
        // The entry was built with kind 1 from the message but is kept as kind 3, and goes to the
        // front of the list.
        entry->type = kFriendConfirmed;
        GameScr::friends.insertAt(entry, 0);
    }
    if (GameScr::isFriendListOpen) GameScr::showFriendListFromTop();
}

// ---------------------------------------------------------------- duels and attacks

void Controller::duelInvitation(Message& m) {
    if (const auto c = GameScr::findCharById(m.reader().readInt()))
        askAbout(*c, mResources::askDuel, GameCanvas::kAcceptDuelAction, ActionObject(c), GameCanvas::kCloseAction);
}

// Each duelist's testCharId holds the id of the other. A duel between two other characters sets
// just that pair; one with the own character also moves the focus to the opponent.
void Controller::duelStarts(Message& m) {
    auto& r = m.reader();
    const int a = r.readInt();
    const int b = r.readInt();
    const auto me = Char::myChar();
    if (a != me->charId && b != me->charId) {
        ReadCheck::found(GameScr::findCharById(a), "duelist")->testCharId = b;
        ReadCheck::found(GameScr::findCharById(b), "duelist")->testCharId = a;
        return;
    }
    const int other = a == me->charId ? b : a;
    const auto screen = GameScr::getInstance();
    me->testCharId = other;
    me->clearOtherFocus(2);
    const auto duelist = GameScr::findCharById(other);
    me->charFocus = duelist;
    ReadCheck::found(duelist, "duelist")->testCharId = me->charId;
    // The earlier pending id is saved before it is overwritten, and duelEnds puts it back. With 7
    // pending and opponent 12, saved becomes 7 and pending 12; at the end pending is 7 again and
    // saved is -1.
    screen->savedFocusCharId = screen->pendingFocusCharId;
    screen->pendingFocusCharId = other;
    Char::isListFocus = true;
}

void Controller::duelEnds(Message& m) {
    auto& r = m.reader();
    const int loserId = r.readInt();
    const int winnerId = r.readInt();
    const int hp = r.readInt();
    const auto me = Char::myChar();
    // The hp sent is the loser's. Below 1 it means a draw: both get mark 59 and neither hp
    // changes. With 35, the loser gets 35 hp and mark 29, the winner mark 89.
    const bool draw = hp < 1;
    if (loserId == me->charId || winnerId == me->charId) {
        // In a draw this tells only which of the two ids is the own one, and so which is the
        // opponent's.
        const bool lost = loserId == me->charId;
        const auto opponent = ReadCheck::found(GameScr::findCharById(lost ? winnerId : loserId), "duel opponent");
        if (draw) {
            me->duelResultMark = opponent->duelResultMark = kDrawMark;
            InfoMe::addInfo(mResources::replace(mResources::duelEndedWith, opponent->name));
        } else if (lost) {
            InfoMe::addInfo(mResources::replace(mResources::youLostTo, opponent->name));
            me->hp = hp;
            me->duelResultMark = kLoserMark;
            opponent->duelResultMark = kWinnerMark;
        } else {
            opponent->hp = hp;
            opponent->duelResultMark = kLoserMark;
            me->duelResultMark = kWinnerMark;
            InfoMe::addInfo(mResources::replace(mResources::youWonOver, opponent->name));
        }
        if (!lost) opponent->testCharId = kNoPartner;
        const auto screen = GameScr::getInstance();
        me->testCharId = kNoPartner;
        me->charFocus.reset();
        screen->pendingFocusCharId = screen->savedFocusCharId;
        screen->savedFocusCharId = -1;
        return;
    }
    // Two other characters; one not in the map is skipped.
    const auto loser = GameScr::findCharById(loserId);
    const auto winner = GameScr::findCharById(winnerId);
    if (loser) {
        if (!draw) loser->hp = hp;
        loser->duelResultMark = draw ? kDrawMark : kLoserMark;
        loser->testCharId = kNoPartner;
    }
    if (winner) {
        winner->duelResultMark = draw ? kDrawMark : kWinnerMark;
        winner->testCharId = kNoPartner;
    }
}

// The attacker's testCharId2 takes the own id, and the focus moves to the attacker. An attacker
// who is not found changes nothing.
void Controller::attacked(Message& m) {
    const auto c = GameScr::findCharById(m.reader().readInt());
    if (!c) return;
    const auto me = Char::myChar();
    c->testCharId2 = me->charId;
    focusCharacter(*me, c);
    InfoMe::addInfo(c->name + mResources::startsKillingYou, kNoticeTime, mFont::font13);
}

void Controller::ownAttackTarget(Message& m) {
    const int charId = m.reader().readInt();
    const auto me = Char::myChar();
    // The id is kept even when no such character is found; the character focus is then empty.
    me->testCharId2 = charId;
    focusCharacter(*me, GameScr::findCharById(charId));
}

void Controller::attackOver(Message& m) {
    ReadCheck::found(GameScr::findCharById(m.reader().readInt()), "attacker")->testCharId2 = kNoPartner;
}

// ---------------------------------------------------------------- party

void Controller::partyInvitation(Message& m) {
    auto& r = m.reader();
    const int inviterId = r.readInt();
    const std::string name = r.readUTF();
    GameCanvas::showYesNoDialog(name + " " + mResources::askJoinParty, GameCanvas::kAcceptPartyAction,
                                ActionObject(inviterId), GameCanvas::kRefusePartyAction, ActionObject(inviterId));
}

void Controller::partyList(Message& m) {
    auto& r = m.reader();
    const bool flag = r.readBoolean();
    // The old list goes before the first member is read, so a payload that fails at once leaves an
    // empty party.
    GameScr::partyMembers.clear();
    // Always six, whatever the party's size; a payload cut short keeps the members read, and the
    // soft keys follow that shorter list before the failure goes on to the guard.
    try {
        for (int i = 0; i < kPartySize; ++i) {
            // Read into locals one by one, since C++ does not fix the order in which function
            // arguments are evaluated. A member joins the list only after all three fields have
            // arrived.
            const int charId = r.readInt();
            const sbyte classId = r.readByte();
            const std::string name = r.readUTF();
            GameScr::partyMembers.add(std::make_shared<Party>(charId, classId, name, flag));
        }
    } catch (...) {
        GameScr::getInstance()->setPartySoftKeys();
        throw;
    }
    GameScr::getInstance()->setPartySoftKeys();
}

void Controller::partyCleared(Message&) {
    GameScr::partyMembers.clear();
    GameScr::getInstance()->setPartySoftKeys();
}

// ---------------------------------------------------------------- arena and clan challenges

void Controller::arenaChallenge(Message& m) {
    if (const auto c = GameScr::findCharById(m.reader().readInt()))
        askAbout(*c, mResources::askArenaChallenge, GameCanvas::kAcceptArenaAction, ActionObject(c),
                 GameCanvas::kCloseAction);
}

void Controller::clanChallenge(Message& m) {
    if (const auto c = GameScr::findCharById(m.reader().readInt()))
        askAbout(*c, mResources::askClanChallenge, GameCanvas::kAcceptClanChallengeAction, ActionObject(c),
                 GameCanvas::kCloseAction);
}

void Controller::arenaList(Message& m) {
    // Signed, so at most 127 entries; a negative count leaves the list empty. The list is opened
    // even then.
    const int n = m.reader().readByte();
    GameScr::arenaList.clear();
    readEntries(m, n, [](myReader& r) {
        const int id = r.readByte();
        std::string first = r.readUTF();
        std::string second = r.readUTF();
        GameScr::arenaList.add(std::make_shared<DunItem>(id, std::move(first), std::move(second)));
    });
    GameScr::getInstance()->openArenaList();
}

void Controller::challengeRanking(Message& m) {
    // Unsigned, unlike the arena list's count: a byte of 200 means 200 entries here, where
    // readByte would give -56 and read none.
    const int n = m.reader().readUnsignedByte();
    GameScr::rankingList.clear();
    readEntries(m, n, [](myReader& r) {
        std::string name = r.readUTF();
        const int value = r.readInt();
        std::string text = r.readUTF();
        GameScr::rankingList.add(std::make_shared<Ranked>(0, std::move(name), value, std::move(text)));
    });
    GameScr::getInstance()->openChallengeRanking();
}
