// The own party, the party finder, the friend and enemy lists, and the two clan questions: an
// invitation into another player's clan and another player's request to join the own clan.
#include "dispatch/Controller.h"

#include <memory>
#include <optional>
#include <string>

#include "actors/Char.h"
#include "actors/Party.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Friend.h"

namespace {

constexpr int kTickerTicks = 20;
constexpr int kFriendOrder = 0, kEnemyOrder = 1;


// The next name of a list that runs to the end of the payload; none once it has ended, also
// inside the name.
std::optional<std::string> nextName(myReader& r) {
    try {
        return ReadCheck::text(r, "name");
    } catch (const ReadFailure&) {
        return std::nullopt;
    }
}

// Entries of name and kind up to the end of the payload, appended to the list.
void readFriends(myReader& r, MyVector<std::shared_ptr<Friend>>& list) {
    while (auto name = nextName(r)) list.add(std::make_shared<Friend>(std::move(*name), r.readByte()));
}

}  // namespace

void Controller::ticker(const std::string& text) { InfoMe::addInfo(text, kTickerTicks, mFont::font11); }

void Controller::partyLeader(Message& m) {
    const int i = m.reader().readByte();
    auto& members = GameScr::partyMembers;
    const auto p = members.get(i);
    members.set(members.get(0), i);  // an index outside the list moves nothing
    if (p) members.set(p, 0);
    GameScr::getInstance()->setPartySoftKeys();
    if (p) Controller::ticker(p->name + mResources::promotedLeader);
}

void Controller::partyKicked(Message&) {
    GameScr::partyMembers.clear();
    GameScr::getInstance()->setPartySoftKeys();
    Controller::ticker(mResources::kickedFromTeam);
}

void Controller::friendList(Message& m) {
    GameScr::friends.clear();
    readFriends(m.reader(), GameScr::friends);
    for (const auto& f : GameScr::friendRequests) GameScr::friends.add(f);
    GameScr::sortSocialList(kFriendOrder);
}

void Controller::enemyList(Message& m) {
    GameScr::enemies.clear();
    readFriends(m.reader(), GameScr::enemies);
    GameScr::sortSocialList(kEnemyOrder);
}

void Controller::friendRemoved(Message& m) {
    const std::string name = m.reader().readUTF();
    if (GameScr::removeNamed(GameScr::friends, name)) {
        GameScr::listSelected = 0;
        GameScr::removeFriend(name);
    }
    if (GameScr::isFriendListOpen) GameScr::showFriendListFromTop();
}

void Controller::enemyRemoved(Message& m) {
    if (GameScr::removeNamed(GameScr::enemies, m.reader().readUTF())) GameScr::listSelected = 0;
    GameScr::sortSocialList(kFriendOrder);
}

void Controller::partyFinder(Message& m) {
    myReader& r = m.reader();
    GameScr::partyFinderList.clear();
    while (true) {
        const sbyte classId = r.readByte();
        const int level = r.readUnsignedByte();
        auto name = nextName(r);
        if (!name) break;
        const sbyte memberCount = r.readByte();
        GameScr::partyFinderList.add(std::make_shared<Party>(classId, level, std::move(*name), memberCount));
    }
    GameScr::getInstance()->setFindPartySoftKeys();
}

void Controller::partyLock(Message& m) {
    const bool locked = m.reader().readBoolean();
    if (const auto leader = GameScr::partyMembers.get(0)) leader->flag = locked;
}

void Controller::clanInvitation(Message& m) {
    myReader& r = m.reader();
    const auto c = GameScr::findCharById(r.readInt());
    if (!c) return;
    const std::string clanName = r.readUTF();
    askAbout(*c, mResources::replace(mResources::askJoinClanNamed, clanName), GameCanvas::kAcceptClanInviteAction,
             c->charId, GameCanvas::kRefuseAction);
}

void Controller::clanJoinRequest(Message& m) {
    const int id = m.reader().readInt();
    // Set while join requests are accepted.
    if (!GameScr::blockClanRequests) return;
    if (const auto c = GameScr::findCharById(id))
        askAbout(*c, mResources::askJoinThisClan, GameCanvas::kAcceptJoinClanAction, c->charId,
                 GameCanvas::kRefuseAction);
}
