// Clan requests: the clan window's data, notice and treasury, upgrade and unlock, roles,
// expulsion and leaving, the warehouse items, the territory and clan-war invitations, and the
// invitation and join requests between a clan and a player outside it.
#include "gamescreen/GameScr.h"
#include "net/Service.h"

namespace {
void nothing(myWriter&) {}
}  // namespace

// ---- Clan window data ----

void Service::requestClanInfo() { post(Cmd::GeneralSub::REQUEST_CLAN_INFO, nothing); }

void Service::requestClanMembers() { post(Cmd::GeneralSub::CLAN_MEMBERS, nothing); }

void Service::requestClanWarehouse() { post(Cmd::GeneralSub::CLAN_WAREHOUSE, nothing); }

void Service::requestClanStatistic() { post(Cmd::GeneralSub::CLAN_STATISTIC, nothing); }

// ---- Clan management ----

void Service::requestClanNotice(const std::string& text) {
    post(Cmd::GeneralSub::CLAN_NOTICE, [&](myWriter& w) { w.writeUTF(text); });
}

void Service::requestClanContribute(int amount) {
    post(Cmd::GeneralSub::CLAN_CONTRIBUTE, [&](myWriter& w) { w.writeInt(amount); });
}

void Service::requestClanWithdraw(int amount) {
    post(Cmd::GeneralSub::CLAN_WITHDRAW, [&](myWriter& w) { w.writeInt(amount); });
}

void Service::requestClanUpgrade() { post(Cmd::GeneralSub::CLAN_UPGRADE, nothing); }

void Service::requestClanUnlock() { post(Cmd::GeneralSub::CLAN_UNLOCK, nothing); }

void Service::requestClanSetRole(const std::string& name, int role) {
    post(Cmd::GeneralSub::CLAN_SET_ROLE, [&](myWriter& w) {
        w.writeUTF(name);
        w.writeByte(role);
    });
}

void Service::requestClanExpel(const std::string& name) {
    post(Cmd::GeneralSub::CLAN_EXPEL, [&](myWriter& w) { w.writeUTF(name); });
}

void Service::requestLeaveClan() { post(Cmd::GeneralSub::CLAN_LEAVE, nothing); }

void Service::requestClanTerritoryInvite(const std::string& name) {
    post(Cmd::GeneralSub::CLAN_TERRITORY_INVITE, [&](myWriter& w) { w.writeUTF(name); });
}

void Service::requestClanWarInvite(const std::string& name) {
    post(Cmd::GeneralSub::CLAN_WAR_INVITE, [&](myWriter& w) { w.writeUTF(name); });
}

void Service::requestClanWarInviteAll() { post(Cmd::GeneralSub::CLAN_WAR_INVITE_ALL, nothing); }

void Service::acceptClanWarInvite() { post(Cmd::GeneralSub::CLAN_WAR_ACCEPT, nothing); }

// ---- Clan warehouse items: the cell selected when the message is built ----

void Service::requestUseClanItem() {
    post(Cmd::GeneralSub::CLAN_ITEM_USE, [](myWriter& w) { w.writeByte(GameScr::selectedIndex); });
}

void Service::requestGiveClanItem(const std::string& name) {
    post(Cmd::GeneralSub::CLAN_ITEM_GIVE, [&](myWriter& w) {
        w.writeByte(GameScr::selectedIndex);
        w.writeUTF(name);
    });
}

// ---- Between a clan and a player ----

void Service::requestClanInvite(int charId) {
    post(Cmd::CharSub::CLAN_INVITE, [&](myWriter& w) { w.writeInt(charId); });
}

void Service::acceptClanInvite(int charId) {
    post(Cmd::CharSub::CLAN_INVITE_ACCEPT, [&](myWriter& w) { w.writeInt(charId); });
}

void Service::requestJoinClan(int charId) {
    post(Cmd::CharSub::CLAN_JOIN_REQUEST, [&](myWriter& w) { w.writeInt(charId); });
}

void Service::acceptJoinClan(int charId) {
    post(Cmd::CharSub::CLAN_JOIN_ACCEPT, [&](myWriter& w) { w.writeInt(charId); });
}
