/*
 * Runs the clan requests of Service and compares each sent command and its payload, in hex, with
 * the expected row. The first payload byte selects the request within a command, so it has meaning
 * only together with the command: C2 is unlock under -28 and accepting a clan invite under -30.
 */
#include "support/RequestCapture.h"
#include "gamescreen/GameScr.h"

class ServiceClanTest : public RequestTest {};

TEST_F(ServiceClanTest, EveryRequestWritesItsPayload) {
    // Names go out as a 16-bit byte length and the text, so "Hi" is 00 02 48 69. Amounts and the
    // ids under -30 take four bytes, a role one byte after the name.
    run({
        {"clan info", [&] { service.requestClanInfo(); }, -28, "8F"},
        {"members", [&] { service.requestClanMembers(); }, -28, "90"},
        {"warehouse", [&] { service.requestClanWarehouse(); }, -28, "91"},
        {"statistic", [&] { service.requestClanStatistic(); }, -28, "8E"},
        {"notice", [&] { service.requestClanNotice("Hi"); }, -28, "A1 00 02 48 69"},
        {"contribute 0", [&] { service.requestClanContribute(0); }, -28, "A6 00 00 00 00"},
        {"withdraw", [&] { service.requestClanWithdraw(5); }, -28, "A7 00 00 00 05"},
        {"upgrade", [&] { service.requestClanUpgrade(); }, -28, "A5"},
        {"unlock", [&] { service.requestClanUnlock(); }, -28, "C2"},
        {"appoint chief elder", [&] { service.requestClanSetRole("An", 3); }, -28, "A2 00 02 41 6E 03"},
        {"dismiss", [&] { service.requestClanSetRole("An", 0); }, -28, "A2 00 02 41 6E 00"},
        {"expel", [&] { service.requestClanExpel("An"); }, -28, "A3 00 02 41 6E"},
        {"leave", [&] { service.requestLeaveClan(); }, -28, "A4"},
        {"territory invite", [&] { service.requestClanTerritoryInvite("An"); }, -28, "A9 00 02 41 6E"},
        {"clan-war invite", [&] { service.requestClanWarInvite("An"); }, -28, "BA 00 02 41 6E"},
        {"clan-war invite all", [&] { service.requestClanWarInviteAll(); }, -28, "BB"},
        {"accept clan war: nothing more", [&] { service.acceptClanWarInvite(); }, -28, "BC"},
        {"clan invite", [&] { service.requestClanInvite(7); }, -30, "C1 00 00 00 07"},
        {"accept clan invite", [&] { service.acceptClanInvite(7); }, -30, "C2 00 00 00 07"},
        {"join clan shares -61 with the gift", [&] { service.requestJoinClan(7); }, -30, "C3 00 00 00 07"},
        {"accept join", [&] { service.acceptJoinClan(7); }, -30, "C4 00 00 00 07"},
    });
}

TEST_F(ServiceClanTest, WarehouseItemsSendTheCellSelectedWhenBuilt) {
    // The index has to be set before the request is built, because the cell is taken from this
    // shared field and not from an argument. It goes out as one byte ahead of the name: 05 here.
    GameScr::selectedIndex = 5;
    run({{"give to Lan", [&] { service.requestGiveClanItem("Lan"); }, -28, "C3 05 00 03 4C 61 6E"}});
    // A second value shows that the cell is read afresh for each request: 29 is 1D.
    GameScr::selectedIndex = 29;
    run({{"use", [&] { service.requestUseClanItem(); }, -28, "C4 1D"}});
}
