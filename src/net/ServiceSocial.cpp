// Social requests: the chat channels and the greeting card, trade, party, the friend and enemy
// lists, player information, duels and challenges.
#include <memory>

#include "net/Service.h"
#include "world/Item.h"

// ---- Chat ----

void Service::sendChatPublic(const std::string& text) {
    // The text goes out as given, with no trimming or test for emptiness. The party, global and
    // clan channels below differ only in their command.
    post(Cmd::CHAT_PUBLIC, [&](myWriter& w) { w.writeUTF(text); });
}

void Service::sendChatParty(const std::string& text) {
    post(Cmd::CHAT_PARTY, [&](myWriter& w) { w.writeUTF(text); });
}

void Service::sendChatGlobal(const std::string& text) {
    post(Cmd::CHAT_GLOBAL, [&](myWriter& w) { w.writeUTF(text); });
}

void Service::sendChatClan(const std::string& text) {
    post(Cmd::CHAT_CLAN, [&](myWriter& w) { w.writeUTF(text); });
}

void Service::sendChatPrivate(const std::string& to, const std::string& text) {
    // Name and text are separate strings, so a name containing a space stays intact; sendGreeting
    // joins the two into one.
    post(Cmd::CHAT_PRIVATE, [&](myWriter& w) {
        w.writeUTF(to);
        w.writeUTF(text);
    });
}

// Rides on the global-chat command; the kind byte after the text tells the two apart.
void Service::sendGreeting(const std::string& to, const std::string& wish, int kind) {
    post(Cmd::CHAT_GLOBAL, [&](myWriter& w) {
        // For "Ann", "good luck" and kind 2 the message holds the single string "Ann good luck"
        // and then the byte 2.
        w.writeUTF(to + " " + wish);
        w.writeByte(kind);
    });
}

// ---- Trade ----

void Service::requestTrade(int charId) {
    // The invitation and its acceptance have the same payload, a character id; only the command
    // tells them apart.
    post(Cmd::TRADE_INVITE, [&](myWriter& w) { w.writeInt(charId); });
}

void Service::acceptTrade(int charId) {
    post(Cmd::TRADE_ACCEPT, [&](myWriter& w) { w.writeInt(charId); });
}

// Carries no id, so the message does not say whose request is refused; refusePartyInvite does name
// the character.
void Service::sendRefuse() { post(Cmd::REFUSE_REQUEST, noPayload); }

void Service::sendTradeOffer(int coins, const ItemArray& items) {
    post(Cmd::TRADE_OFFER, [&](myWriter& w) {
        w.writeInt(coins);
        // Empty places are not counted. With 500 coins and items in slots 3 and 9 around a gap,
        // the payload is the int 500, the byte 2, then 3 and 9.
        int count = 0;
        for (const auto& it : items)
            if (it) ++count;
        w.writeByte(count);
        // Must skip exactly what the counting loop skipped, or the count would no longer match the
        // slots.
        for (const auto& it : items)
            if (it) w.writeByte(it->listIndex);
    });
}

// Closes the deal under its own command without a payload; acceptTrade is the earlier step that
// answers an invitation.
void Service::sendTradeAccept() { post(Cmd::TRADE_DONE, noPayload); }

void Service::sendTradeCancel() { post(Cmd::TRADE_CANCEL, noPayload); }

// ---- Party ----

void Service::requestPartyInvite(const std::string& name) {
    // The invitation goes out by name, while accepting or refusing one is done by character id.
    post(Cmd::PARTY_INVITE, [&](myWriter& w) { w.writeUTF(name); });
}

void Service::acceptPartyInvite(int charId) {
    post(Cmd::PARTY_ACCEPT, [&](myWriter& w) { w.writeInt(charId); });
}

void Service::refusePartyInvite(int charId) {
    post(Cmd::PARTY_REFUSE, [&](myWriter& w) { w.writeInt(charId); });
}

void Service::requestJoinParty(const std::string& leaderName) {
    // Joining uses names in both directions: the leader's name here, and a name again in
    // acceptJoinParty.
    post(Cmd::PARTY_JOIN_REQUEST, [&](myWriter& w) { w.writeUTF(leaderName); });
}

void Service::acceptJoinParty(const std::string& name) {
    post(Cmd::PARTY_JOIN_ACCEPT, [&](myWriter& w) { w.writeUTF(name); });
}

void Service::requestPartyLeader(int index) {
    // Only an index identifies the member, neither name nor id, so it has to be current when this
    // is called; the same holds for requestPartyKick.
    post(Cmd::CharSub::PARTY_LEADER, [&](myWriter& w) { w.writeByte(index); });
}

void Service::requestPartyKick(int index) {
    post(Cmd::CharSub::PARTY_KICK, [&](myWriter& w) { w.writeByte(index); });
}

void Service::requestLeaveParty() { post(Cmd::PARTY_LEAVE, noPayload); }

void Service::requestPartyLock(bool locked) {
    // The boolean is the wanted state, not a toggle, so sending the same value twice asks for the
    // same thing.
    post(Cmd::CharSub::PARTY_LOCK, [&](myWriter& w) { w.writeBoolean(locked); });
}

void Service::requestPartyFinderList() { post(Cmd::CharSub::PARTY_FINDER, noPayload); }

// ---- Friends, enemies and player information ----

void Service::requestFriendList() { post(Cmd::CharSub::FRIEND_LIST, noPayload); }

void Service::requestEnemyList() { post(Cmd::CharSub::ENEMY_LIST, noPayload); }

void Service::requestAddFriend(const std::string& name) {
    post(Cmd::FRIEND_ADD, [&](myWriter& w) { w.writeUTF(name); });
}

void Service::requestRemoveFriend(const std::string& name) {
    // Removal is a sub-command of the character envelope while adding is a command of its own, so
    // the two calls reach different post overloads.
    post(Cmd::CharSub::FRIEND_REMOVE, [&](myWriter& w) { w.writeUTF(name); });
}

void Service::requestPlayerInfo(const std::string& name) {
    post(Cmd::PLAYER_INFO, [&](myWriter& w) { w.writeUTF(name); });
}

// ---- Duels and challenges ----

void Service::requestDuel(int charId) {
    // The duel invitation and its acceptance both carry just the other character's id.
    post(Cmd::DUEL_INVITE, [&](myWriter& w) { w.writeInt(charId); });
}

void Service::acceptDuel(int charId) {
    post(Cmd::DUEL_ACCEPT, [&](myWriter& w) { w.writeInt(charId); });
}

void Service::requestVendetta(int charId) {
    post(Cmd::VENDETTA, [&](myWriter& w) { w.writeInt(charId); });
}

void Service::acceptArenaChallenge(int charId) {
    // Accepting writes the id under the challenge command itself; there is no separate accept
    // command as with duels. The clan challenge below works alike.
    post(Cmd::ARENA_CHALLENGE, [&](myWriter& w) { w.writeInt(charId); });
}

void Service::acceptClanChallenge(int charId) {
    post(Cmd::CLAN_CHALLENGE, [&](myWriter& w) { w.writeInt(charId); });
}
