/*
 * Checks the bytes of chat, trade, party, friend and duel requests. Players are addressed in two
 * ways, by name as a length-prefixed string or by id as four bytes, and each row fixes which one
 * its request uses. The trade offer has its own test because its payload depends on which slots
 * are filled.
 */
#include <memory>

#include "support/RequestCapture.h"
#include "world/Item.h"

class ServiceSocialTest : public RequestTest {};

TEST_F(ServiceSocialTest, EveryRequestWritesItsPayload) {
    // A string is two length bytes and then its characters, with blanks kept, so " An " has length
    // 4. A greeting shares command -21 with global chat: it joins name, blank and text into one
    // string and adds the kind as a last byte. "An" with "vui" gives length 6 and then 00. The
    // rows for -30 start with a byte that selects the request.
    run({
        {"public chat", [&] { service.sendChatPublic("hi"); }, -23, "00 02 68 69"},
        {"party chat", [&] { service.sendChatParty("hi"); }, -20, "00 02 68 69"},
        {"global chat", [&] { service.sendChatGlobal("An "); }, -21, "00 03 41 6E 20"},
        {"clan chat", [&] { service.sendChatClan("hi"); }, -19, "00 02 68 69"},
        {"private: recipient, then text", [&] { service.sendChatPrivate("Binh", "hi"); }, -22,
         "00 04 42 69 6E 68 00 02 68 69"},
        {"greeting: one blank and the kind", [&] { service.sendGreeting("An", "", 1); }, -21, "00 03 41 6E 20 01"},
        {"greeting of card 514", [&] { service.sendGreeting("An", "vui", 0); }, -21, "00 06 41 6E 20 76 75 69 00"},
        {"trade invite", [&] { service.requestTrade(1000); }, 43, "00 00 03 E8"},
        {"trade accept", [&] { service.acceptTrade(1000); }, 44, "00 00 03 E8"},
        {"refuse", [&] { service.sendRefuse(); }, 56, ""},
        {"trade done", [&] { service.sendTradeAccept(); }, 46, ""},
        {"trade cancel", [&] { service.sendTradeCancel(); }, 57, ""},
        {"party invite", [&] { service.requestPartyInvite("An"); }, 79, "00 02 41 6E"},
        {"party accept", [&] { service.acceptPartyInvite(9); }, 80, "00 00 00 09"},
        {"party refuse", [&] { service.refusePartyInvite(9); }, 81, "00 00 00 09"},
        {"join party", [&] { service.requestJoinParty("An"); }, 23, "00 02 41 6E"},
        {"accept join", [&] { service.acceptJoinParty("An"); }, 24, "00 02 41 6E"},
        {"party leader", [&] { service.requestPartyLeader(1); }, -30, "A9 01"},
        {"party kick", [&] { service.requestPartyKick(2); }, -30, "AA 02"},
        {"leave party", [&] { service.requestLeaveParty(); }, 83, ""},
        {"lock party", [&] { service.requestPartyLock(true); }, -30, "B4 01"},
        {"unlock party", [&] { service.requestPartyLock(false); }, -30, "B4 00"},
        {"party finder", [&] { service.requestPartyFinderList(); }, -30, "B3"},
        {"friend list", [&] { service.requestFriendList(); }, -30, "AB"},
        {"enemy list", [&] { service.requestEnemyList(); }, -30, "AC"},
        {"add friend keeps blanks", [&] { service.requestAddFriend(" An "); }, 59, "00 04 20 41 6E 20"},
        {"remove friend", [&] { service.requestRemoveFriend("An"); }, -30, "AD 00 02 41 6E"},
        {"player info", [&] { service.requestPlayerInfo("An"); }, 93, "00 02 41 6E"},
        {"duel", [&] { service.requestDuel(5); }, 65, "00 00 00 05"},
        {"accept duel", [&] { service.acceptDuel(5); }, 66, "00 00 00 05"},
        {"vendetta", [&] { service.requestVendetta(5); }, 68, "00 00 00 05"},
        {"accept arena challenge", [&] { service.acceptArenaChallenge(5); }, 99, "00 00 00 05"},
        {"accept clan challenge", [&] { service.acceptClanChallenge(5); }, 106, "00 00 00 05"},
    });
}

TEST_F(ServiceSocialTest, TradeOfferCountsOnlyOfferedSlots) {
    // Twelve slots, all null until filled.
    ItemArray offer(12);
    offer[0] = bagItem(7);
    offer[2] = bagItem(11);
    // The coins take four bytes, 150 as 00 00 00 96, then come a count and the bag indexes. Slots
    // 0 and 2 are filled, yet the bytes are 07 and 0B: the position in the offer is not sent. An
    // empty offer still sends its coins and a count of 00.
    run({
        {"two items among nulls", [&] { service.sendTradeOffer(150, offer); }, 45, "00 00 00 96 02 07 0B"},
        {"nothing offered", [&] { service.sendTradeOffer(0, ItemArray(12)); }, 45, "00 00 00 00 00"},
    });
}
