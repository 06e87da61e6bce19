// Clan requests: the clan window's data, notice and treasury, upgrade and unlock, roles,
// expulsion and leaving, the warehouse items, the territory and clan-war invitations, and the
// invitation and join requests between a clan and a player outside it.
#include "gamescreen/GameScr.h"
#include "net/Service.h"

// ---- Clan window data ----

void Service::requestClanInfo() { post(Cmd::GeneralSub::REQUEST_CLAN_INFO, noPayload); }

void Service::requestClanMembers() { post(Cmd::GeneralSub::CLAN_MEMBERS, noPayload); }

void Service::requestClanWarehouse() { post(Cmd::GeneralSub::CLAN_WAREHOUSE, noPayload); }

void Service::requestClanStatistic() { post(Cmd::GeneralSub::CLAN_STATISTIC, noPayload); }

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

void Service::requestClanUpgrade() { post(Cmd::GeneralSub::CLAN_UPGRADE, noPayload); }

void Service::requestClanUnlock() { post(Cmd::GeneralSub::CLAN_UNLOCK, noPayload); }

void Service::requestClanSetRole(const std::string& name, int role) {
    post(Cmd::GeneralSub::CLAN_SET_ROLE, [&](myWriter& w) {
        w.writeUTF(name);
        w.writeByte(role);
    });
}

void Service::requestClanExpel(const std::string& name) {
    post(Cmd::GeneralSub::CLAN_EXPEL, [&](myWriter& w) { w.writeUTF(name); });
}

void Service::requestLeaveClan() { post(Cmd::GeneralSub::CLAN_LEAVE, noPayload); }

void Service::requestClanTerritoryInvite(const std::string& name) {
    post(Cmd::GeneralSub::CLAN_TERRITORY_INVITE, [&](myWriter& w) { w.writeUTF(name); });
}

void Service::requestClanWarInvite(const std::string& name) {
    post(Cmd::GeneralSub::CLAN_WAR_INVITE, [&](myWriter& w) { w.writeUTF(name); });
}

void Service::requestClanWarInviteAll() { post(Cmd::GeneralSub::CLAN_WAR_INVITE_ALL, noPayload); }

void Service::acceptClanWarInvite() { post(Cmd::GeneralSub::CLAN_WAR_ACCEPT, noPayload); }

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
