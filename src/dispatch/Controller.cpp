/*
 * Takes each network message from the session to the one handler for its command, and turns
 * picture bytes into images. handleMessage calls dispatch, which filters the command byte and
 * switches on it. Three commands lead to envelope methods that first read a sub-command byte: two
 * of these look the handler up in a table of function pointers, the third uses a small switch. All
 * handlers read from the message's own reader, so the sub-command has to be consumed before the
 * handler starts. An exception from any depth ends in handleMessage, which logs it and then cleans
 * the message up.
 */
#include "dispatch/Controller.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "actors/Mob.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "platform/Log.h"

namespace {

// The commands of the table: -30..126.
constexpr int kFirstCommand = -30, kLastCommand = 126;

// Codes of the table without a handler. -27 carries the stream key, which the session consumes
// before dispatch; the others only ever go from the client to the server.
constexpr std::array<sbyte, 22> kIgnoredCommands = {-27, -17, -9, 12, 24, 28, 29, 32, 35, 41, 44,
                                                    56, 73, 74, 80, 81, 105, 110, 111, 113, 115, 120};

// A plain linear search, so the order of the list has no meaning. A command stays unreachable in
// dispatch for as long as it is listed, even if a case exists for it.
bool isIgnored(sbyte command) {
    return std::find(kIgnoredCommands.begin(), kIgnoredCommands.end(), command) != kIgnoredCommands.end();
}

// Tells describe when the first payload byte is a sub-command and may be logged. dispatch names
// the same three commands in its own cases, so a new envelope has to be entered in both places or
// its log lines lack the sub-command.
bool isEnvelope(sbyte command) {
    return command == Cmd::CHAR_SUB || command == Cmd::ACCOUNT_SUB || command == Cmd::GENERAL_SUB;
}

// "command 118" or, for an envelope, "command -28/-123": never any payload beyond the
// sub-command (payloads carry passwords, protection codes and chat).
std::string describe(Message& m) {
    std::string out = "Controller.handleMessage: command " + std::to_string(m.command);
    if (isEnvelope(m.command)) {
        // Looks at the raw buffer instead of reading through the reader: by the time of a failure
        // the handler has moved the read position, while the sub-command still sits at index 0. It
        // also means that building the log line consumes nothing.
        const auto& payload = m.reader().buffer;
        // The conditional yields an int, so the byte is printed as a number such as -123 and not
        // as a character. A logged "/0" can stand for an empty payload as well as for a real
        // sub-command 0.
        out += "/" + std::to_string(payload.empty() ? 0 : payload[0]);  // a missing byte reads 0
    }
    return out;
}

}  // namespace

// The first call creates the controller and later calls hand out the same one. The result is a
// reference to the static pointer itself, so a caller that copies it shares ownership.
const std::shared_ptr<Controller>& Controller::getInstance() {
    if (!instance) instance = std::make_shared<Controller>();
    return instance;
}

// ---------------------------------------------------------------- the frame

void Controller::handleMessage(std::shared_ptr<Message> message) {
    if (!message) return;
    // The by-value shared pointer keeps the message alive until this method returns, so the plain
    // reference passed down to the handlers stays valid throughout.
    Message& m = *message;
    // The guard encloses the whole dispatch, including the envelopes and their sub-handlers, so a
    // payload that ends too early or a failing handler costs one message and does not unwind into
    // the session's loop.
    try {
        dispatch(m);
    } catch (const std::exception& e) {
        // describe needs the payload for the sub-command, which is why the logging comes before
        // the cleanup below. The exception's text follows the command, as in "command -28/-123:
        // ...".
        platform::logWarning(describe(m) + ": " + e.what());
    } catch (...) {
        // Reached by thrown values that do not derive from std::exception; they have no what() to
        // log.
        platform::logWarning(describe(m) + ": unknown failure");
    }
    // Runs on each path that got past the null check: handled, ignored, unknown and failed
    // messages alike. Handlers must not rely on the message's contents once they have returned.
    m.cleanup();
}

void Controller::dispatch(Message& m) {
    // Three filters that end without a log line. With the bounds -30 and 126, command 127 is
    // dropped by the range test, while 12 lies inside the range and is dropped by the list. A new
    // command therefore needs more than a case below: it must also be within the bounds and off
    // the ignored list.
    if (m.command < kFirstCommand || m.command > kLastCommand || isIgnored(m.command)) return;
    // Two cases with the same value do not compile, so a command cannot get two handlers by
    // accident here. The sub-command tables below have no such protection: there a second entry
    // replaces the first.
    switch (m.command) {
        // The three envelopes do not touch the payload until their own method reads the
        // sub-command; the other cases pass on a message whose reader has not been moved by
        // dispatch.
        case Cmd::CHAR_SUB: messageCharSub(m); break;
        case Cmd::ACCOUNT_SUB: messageAccountSub(m); break;
        case Cmd::GENERAL_SUB: messageGeneralSub(m); break;
        case Cmd::In::MESSAGE_BOX: messageBox(m); break;
        case Cmd::In::MAP_DECORATIONS: mapDecorations(m); break;
        case Cmd::In::ACCOUNT_RECORD: accountRecord(m); break;
        case Cmd::In::REGISTER_AND_MARQUEE: registerAndMarquee(m); break;
        // chat lines and server notices
        case Cmd::In::SERVER_NOTICE: serverNotice(m); break;
        case Cmd::In::PERSONAL_NOTICE: personalNotice(m); break;
        case Cmd::CHAT_PUBLIC: chatPublic(m); break;
        case Cmd::CHAT_PRIVATE: chatPrivate(m); break;
        case Cmd::CHAT_GLOBAL: chatWorld(m); break;
        case Cmd::CHAT_PARTY: chatParty(m); break;
        case Cmd::CHAT_CLAN: chatClan(m); break;
        // ground items
        case Cmd::In::ITEM_REMOVED: itemRemoved(m); break;
        case Cmd::In::ITEM_PICKED_UP: itemPickedUp(m); break;
        case Cmd::In::ITEM_PICKED_BY_OTHER: itemPickedByOther(m); break;
        case Cmd::In::ITEM_DROPPED: itemDropped(m); break;
        case Cmd::In::ITEM_DROPPED_BY_OTHER: itemDroppedByOther(m); break;
        case Cmd::In::ITEM_WITH_PICTURE: itemWithPicture(m); break;
        // monster combat
        case Cmd::In::MOB_ATTACKS_ME: mobAttacksMe(m); break;
        case Cmd::In::MOB_ATTACKS_CHAR: mobAttacksChar(m); break;
        case Cmd::In::MOB_HIT: mobHit(m); break;
        case Cmd::In::MOB_DIES: mobDies(m); break;
        case Cmd::In::MOB_RESPAWN: mobRespawns(m); break;
        // ---- entering and leaving a map
        case Cmd::In::MAP_ENTRY: mapEntry(m); break;
        case Cmd::In::MAP_LEAVE: leaveMap(m); break;
        // the own bag, box and body
        case Cmd::In::BAG_ITEM_ADDED: bagItemAdded(m); break;
        case Cmd::In::BAG_STACK_GROWN: bagStackGrown(m); break;
        case Cmd::In::BAG_STACK_COUNT: bagStackCount(m); break;
        case Cmd::ITEM_SELL: bagStackSold(m); break;
        case Cmd::In::BAG_STACK_USED: bagStackUsed(m); break;
        case Cmd::In::BAG_ITEM_GONE: bagItemGone(m); break;
        case Cmd::ITEM_USE: bagItemUsed(m); break;
        case Cmd::ITEM_BODY_TO_BAG: bodyItemToBag(m); break;
        case Cmd::ITEM_BOX_TO_BAG: boxItemToBag(m); break;
        case Cmd::ITEM_BAG_TO_BOX: bagItemToBox(m); break;
        // crafting results
        case Cmd::REFINE_STONES:
        case Cmd::REFINE_STONES_ANY_COIN: refineResult(m); break;
        case Cmd::ITEM_UPGRADE: upgradeResult(m); break;
        case Cmd::ITEM_SPLIT: splitResult(m); break;
        case Cmd::GEM_OPERATION: upgradeItem(m); break;
        // combat, monster flags and character state
        case Cmd::In::MOB_HP: mobHp(m); break;
        case Cmd::In::OWN_POSITION: ownPosition(m); break;
        case Cmd::In::SKILL_ON_MOBS: skillOnMobs(m); break;
        case Cmd::In::SKILL_ON_CHARS: skillOnChars(m); break;
        case Cmd::In::HP_MP: hpMp(m); break;
        case Cmd::In::TELEPORT: teleport(m); break;
        case Cmd::In::EXP_EXTRA_SPENT: expExtraSpent(m); break;
        case Cmd::In::OWN_DEATH: ownDeath(m); break;
        case Cmd::In::DUMMY_PLACED: dummyPlaced(m); break;
        case Cmd::In::MOB_ATTACKS_DUMMY: mobAttacksDummy(m); break;
        case Cmd::In::DUMMY_REMOVED: dummyRemoved(m); break;
        case Cmd::In::MOB_DROP: mobDrop(m); break;
        // The five flag commands differ only in the bool they concern. The pointer to member names
        // that field, so mobFlag can reach it on whichever monster the message selects, and
        // another flag takes just one more case.
        case Cmd::In::MOB_DISABLE: mobFlag(m, &Mob::isDisable); break;
        case Cmd::In::MOB_DONT_MOVE: mobFlag(m, &Mob::isDontMove); break;
        case Cmd::In::MOB_FIRE: mobFlag(m, &Mob::isFire); break;
        case Cmd::In::MOB_ICE: mobFlag(m, &Mob::isIce); break;
        case Cmd::In::MOB_WIND: mobFlag(m, &Mob::isWind); break;
        case Cmd::In::PET_ATTACK: petAttack(m); break;
        case Cmd::In::CHAR_REVIVAL: charRevival(m); break;
        case Cmd::In::COINS: coins(m); break;
        case Cmd::In::MOUNT_TO_BAG: mountToBag(m); break;
        case Cmd::In::UNUSED_BYTE: unusedByte(m); break;
        case Cmd::In::JUMP_OR_ZONE: jumpOrZone(m); break;
        // character information, monsters and effects
        case Cmd::In::CHAR_INFO: charInformation(m); break;
        case Cmd::In::EXTRA_INFO: extraInformation(m); break;
        case Cmd::In::CHAR_REFRESH: charRefresh(m); break;
        // These two commands go on to read a kind byte, but isEnvelope does not count them, so
        // describe would show the command alone. Their readers are expected to log their own
        // failures together with the kind.
        case Cmd::In::MAP_OBJECTS: mapObjects(m); break;
        case Cmd::In::SKILL_EFFECTS: skillEffects(m); break;
        // ---- item lists and item details
        case Cmd::In::BOX_CONTENTS: boxContents(m); break;
        case Cmd::In::LIST_CONTENTS: listContents(m); break;
        // Despite the "request" in the names, this handler and the next run on incoming messages:
        // they take in the details that arrived.
        case Cmd::ITEM_INFO: requestItemInfo(m); break;
        case Cmd::PLAYER_ITEM_INFO: requestItemPlayer(m); break;
        case Cmd::SELL_AT_PRICE: standItemPlaced(m); break;
        case Cmd::In::STAND_LIST: standList(m); break;
        case Cmd::PRICE_ITEM_INFO: readStandItemDetail(m); break;
        case Cmd::In::BAG_ITEM_UPGRADED: bagItemUpgraded(m); break;
        // ---- server-opened panels, NPC talk, menus and dialogs
        case Cmd::PARTY_JOIN_REQUEST: joinPartyRequest(m); break;
        case Cmd::In::OPEN_PANEL: serverOpensPanel(m); break;
        case Cmd::SERVER_MENU: serverMenu(m); break;
        case Cmd::ZONE_LIST: zoneList(m); break;
        case Cmd::In::NPC_SAYS: npcSays(m); break;
        case Cmd::In::NPC_ASKS: npcAsks(m); break;
        case Cmd::OPEN_NPC_MENU: npcMenu(m); break;
        case Cmd::In::INFO_OR_INVITE: infoOrInvite(m); break;
        case Cmd::In::DOWNLOAD_OFFER: downloadOffer(m); break;
        case Cmd::In::SMS_OFFER: smsOffer(m); break;
        case Cmd::In::CLOSE_ALL: closeAll(m); break;
        case Cmd::In::SERVER_CHOICES: serverChoices(m); break;
        case Cmd::INPUT_TEXT: askForText(m); break;
        case Cmd::SERVER_QUESTION: serverQuestion(m); break;
        case Cmd::In::NPC_SUB_MENUS: npcSubMenus(m); break;
        case Cmd::In::CLOSE_DIALOG: closeDialogAndPanels(m); break;
        // ---- other characters in the map
        case Cmd::In::CHAR_ENTERS: charEnters(m); break;
        case Cmd::In::CHAR_MOVES: charMoves(m); break;
        case Cmd::In::CHAR_LEAVES: charLeaves(m); break;
        case Cmd::In::CHAR_DIES: charDies(m); break;
        case Cmd::In::CHAR_CASTS: charCasts(m); break;
        case Cmd::In::CHAR_POSITIONS: charPositions(m); break;
        case Cmd::In::CHAR_TELEPORTS_TO_MOB: charTeleportsToMob(m); break;
        // ---- own money, experience, death and revival
        case Cmd::In::ME_DIES: ownDies(m); break;
        case Cmd::In::ME_REVIVED: ownRevived(m); break;
        case Cmd::In::YEN_GAINED: yenGained(m); break;
        case Cmd::In::YEN_TO_XU: yenToXu(m); break;
        case Cmd::In::EXP_GAINED: expGained(m); break;
        case Cmd::In::MONEY_TOTALS: moneyTotals(m); break;
        case Cmd::In::UNUSED_SHORTS: unusedShorts(m); break;
        // trade, party, friends, duels and challenge lists
        case Cmd::In::TRADE_OPENED: tradeOpened(m); break;
        case Cmd::In::TRADE_INVITATION: tradeInvitation(m); break;
        case Cmd::In::TRADE_PARTNER_OFFER: tradePartnerOffer(m); break;
        case Cmd::In::TRADE_PARTNER_ACCEPTED: tradePartnerAccepted(m); break;
        case Cmd::In::TRADE_FINISHED: tradeFinished(m); break;
        case Cmd::In::FRIEND_REQUEST: friendRequest(m); break;
        case Cmd::In::FRIEND_RESULT: friendResult(m); break;
        case Cmd::In::DUEL_INVITATION: duelInvitation(m); break;
        case Cmd::In::DUEL_STARTS: duelStarts(m); break;
        case Cmd::In::DUEL_ENDS: duelEnds(m); break;
        case Cmd::In::ATTACKED: attacked(m); break;
        case Cmd::In::OWN_ATTACK_TARGET: ownAttackTarget(m); break;
        case Cmd::In::ATTACK_OVER: attackOver(m); break;
        case Cmd::In::PARTY_INVITATION: partyInvitation(m); break;
        case Cmd::In::PARTY_LIST: partyList(m); break;
        case Cmd::In::PARTY_CLEARED: partyCleared(m); break;
        case Cmd::In::ARENA_CHALLENGE: arenaChallenge(m); break;
        case Cmd::In::ARENA_LIST: arenaList(m); break;
        case Cmd::In::CLAN_CHALLENGE: clanChallenge(m); break;
        case Cmd::In::CHALLENGE_RANKING: challengeRanking(m); break;
        // quests
        case Cmd::In::MAIN_QUEST: mainQuest(m); break;
        case Cmd::In::QUEST_NEXT_STEP: questNextStep(m); break;
        case Cmd::In::QUEST_FINISHED: mainQuestFinished(m); break;
        case Cmd::In::QUEST_PROGRESS: questProgress(m); break;
        case Cmd::In::TASK_ORDER_ADDED: taskOrderAdded(m); break;
        case Cmd::In::TASK_ORDER_PROGRESS: taskOrderProgress(m); break;
        case Cmd::In::TASK_ORDER_REMOVED: taskOrderRemoved(m); break;
        // Arriving here takes a command inside the bounds, off the ignored list and without a
        // case. It ends as quietly as the filtered ones, with nothing read and nothing logged, and
        // the cleanup still follows.
        default: break;  // a handler that the client does not have yet
    }
}

// ---------------------------------------------------------------- the envelopes

const std::array<Controller::SubHandler, Controller::kLastCharSub - Controller::kFirstCharSub + 1>&
Controller::charSubHandlers() {
    // The lambda runs once, on the first call, and the language makes that initialization
    // thread-safe. Later calls return the same constant table. Because the lambda sits inside a
    // member function, it may name the private handlers.
    static const auto table = [] {
        // The empty braces set each of the 75 slots (-128 to -54) to null. messageCharSub depends
        // on this: a slot that no put fills must test false there, and without the braces it would
        // hold an indeterminate pointer.
        std::array<SubHandler, kLastCharSub - kFirstCharSub + 1> t{};
        const auto put = [&t](Cmd::CharSub sub, SubHandler h) {
            // Shifts the sub-command to a zero-based index: -128 gives 0, -127 gives 1 and -54
            // gives 74. The array's operator[] does not check bounds, so put may only be used for
            // values in that range. A repeated sub-command silently overwrites the earlier
            // handler.
            t[static_cast<size_t>(static_cast<int>(sub) - kFirstCharSub)] = h;
        };
        // ---- own numbers, own skills and other characters' looks
        put(Cmd::CharSub::ME_CLASS_RESET, &ownClassReset);
        put(Cmd::CharSub::ME_EXP_POINTS, &ownExpAndPoints);
        put(Cmd::CharSub::ME_MONEY_HP_MP, &ownMoneyHpMp);
        put(Cmd::CharSub::ME_HP, &ownHp);
        put(Cmd::CharSub::ME_MP, &ownMp);
        put(Cmd::CharSub::ADD_POINT, &ownPointsAdded);
        put(Cmd::CharSub::BAG_SORT, &ownBagSorted);
        put(Cmd::CharSub::BOX_SORT, &ownBoxSorted);
        put(Cmd::CharSub::STORE_COINS, &ownCoinsStored);
        put(Cmd::CharSub::WITHDRAW_COINS, &ownCoinsWithdrawn);
        put(Cmd::CharSub::BAG_EXPANDED, &ownBagExpanded);
        put(Cmd::CharSub::ME_PK_POINT, &ownPkPoint);
        put(Cmd::CharSub::BODY_SLOT_EMPTIED, &ownBodySlotEmptied);
        put(Cmd::CharSub::BOX_SLOT_EMPTIED, &ownBoxSlotEmptied);
        put(Cmd::CharSub::ME_LUONG, &ownLuong);
        put(Cmd::CharSub::LUONG_RECEIVED, &ownLuongReceived);
        put(Cmd::CharSub::ME_LOAD_SKILL, &ownSkillList);
        put(Cmd::CharSub::SKILL_LEARNT, &ownSkillLearnt);
        put(Cmd::CharSub::LOAD_RECORD, &shortcutRecord);
        put(Cmd::CharSub::CHAR_HP_LEVEL, &charHpLevel);
        put(Cmd::CharSub::CHAR_INFO, &charAppearance);
        put(Cmd::CharSub::CHAR_HP, &charHp);
        put(Cmd::CharSub::CHAR_WEAPON, &charWeapon);
        put(Cmd::CharSub::CHAR_BODY, &charBody);
        put(Cmd::CharSub::CHAR_LEG, &charLeg);
        put(Cmd::CharSub::CHAR_REGEN, &charRegen);
        put(Cmd::CharSub::CHAR_HP_ONLY, &charHpOnly);
        put(Cmd::CharSub::CHAR_REVIVE, &charRevive);
        put(Cmd::CharSub::CHAR_PK_TYPE, &charPkType);
        put(Cmd::CharSub::CHAR_HEAD, &charHead);
        put(Cmd::CharSub::CLAN_INVITE_ACCEPT, &charClan);
        put(Cmd::CharSub::CHAR_HP_MAX, &charHpOwnOrOther);
        put(Cmd::CharSub::CHAR_HP_EXTRA, &charHpExtra);
        put(Cmd::CharSub::CHAR_ACCESSORY, &charAccessory);
        put(Cmd::CharSub::CHAR_MOUNTS, &charMounts);
        put(Cmd::CharSub::ME_PET, &ownPet);
        put(Cmd::CharSub::CHAR_PET, &charPet);
        // ---- timed effects, server effects, social lists and NPC status
        put(Cmd::CharSub::ME_EFFECT_ADD, &ownEffectAdded);
        put(Cmd::CharSub::ME_EFFECT_RENEW, &ownEffectRenewed);
        put(Cmd::CharSub::ME_EFFECT_REMOVE, &ownEffectRemoved);
        put(Cmd::CharSub::CHAR_EFFECT_ADD, &charEffectAdded);
        put(Cmd::CharSub::CHAR_EFFECT_RENEW, &charEffectRenewed);
        put(Cmd::CharSub::CHAR_EFFECT_REMOVE, &charEffectRemoved);
        put(Cmd::CharSub::ME_SERVER_EFFECT, &ownServerEffect);
        put(Cmd::CharSub::MOB_SERVER_EFFECT, &mobServerEffect);
        put(Cmd::CharSub::FLASH_WITH_EFFECT, &flashWithEffect);
        put(Cmd::CharSub::FLASH, &flash);
        put(Cmd::CharSub::PARTY_LEADER, &partyLeader);
        put(Cmd::CharSub::PARTY_KICK, &partyKicked);
        put(Cmd::CharSub::FRIEND_LIST, &friendList);
        put(Cmd::CharSub::ENEMY_LIST, &enemyList);
        put(Cmd::CharSub::FRIEND_REMOVE, &friendRemoved);
        put(Cmd::CharSub::ENEMY_REMOVE, &enemyRemoved);
        put(Cmd::CharSub::PARTY_FINDER, &partyFinder);
        put(Cmd::CharSub::PARTY_LOCK, &partyLock);
        put(Cmd::CharSub::CLAN_INVITE, &clanInvitation);
        put(Cmd::CharSub::CLAN_JOIN_REQUEST, &clanJoinRequest);
        put(Cmd::CharSub::NPC_STATUS, &npcStatus);
        put(Cmd::CharSub::ESCORT_FAILED, &escortFailed);
        put(Cmd::CharSub::LOADING_NOTICE, &loadingNotice);
        put(Cmd::CharSub::WAIT_TEXT, &waitText);
        put(Cmd::CharSub::COUNTDOWN, &countdown);
        // ---- the own character's information
        put(Cmd::CharSub::ME_LOAD_INFO, [](Message& m) { ownCharInfo(m, false); });
        return t;
    }();
    return table;
}

void Controller::messageCharSub(Message& m) {
    // Consumes one byte, so the handler starts at the first field after the sub-command. An empty
    // payload fails inside the guard of handleMessage, if the reader throws for it.
    const sbyte sub = m.reader().readByte();
    // This test has to precede the range check. The refresh sub-command is 115, far above the
    // table's last value of -54, and would otherwise be dropped as unknown.
    if (sub == static_cast<sbyte>(Cmd::CharSub::ME_REFRESH_INFO)) {
        ownCharInfo(m, true);
        return;
    }
    // Protects the unchecked array access below: -53 stops here, while -54 passes and reaches the
    // last slot.
    if (sub < kFirstCharSub || sub > kLastCharSub) return;
    // The subtraction is done in int, so even -128 - (-128) gives a clean 0 before the cast to
    // size_t. A null slot makes the condition false, and the rest of the message is left unread.
    if (const SubHandler h = charSubHandlers()[static_cast<size_t>(sub - kFirstCharSub)]) h(m);
}

void Controller::messageAccountSub(Message& m) {
    // Nothing is indexed with this byte, so no range check is needed: a value that matches neither
    // case falls to default and is ignored.
    switch (static_cast<Cmd::AccountSub>(m.reader().readByte())) {
        case Cmd::AccountSub::CLEAR_GAME_DATA: clearGameData(m); break;
        case Cmd::AccountSub::SMS_INFO: smsInfo(m); break;
        default: break;
    }
}

const std::array<Controller::SubHandler, Controller::kLastGeneralSub - Controller::kFirstGeneralSub + 1>&
Controller::generalSubHandlers() {
    // Built once like the -30 table, but with its own offset of -126: sub-command -126 lands in
    // slot 0, -123 in slot 3 and -59 in slot 67, the last of 68. The two tables number the same
    // sub-command differently, so an index from one is meaningless in the other.
    static const auto table = [] {
        std::array<SubHandler, kLastGeneralSub - kFirstGeneralSub + 1> t{};
        const auto put = [&t](Cmd::GeneralSub sub, SubHandler h) {
            t[static_cast<size_t>(static_cast<int>(sub) - kFirstGeneralSub)] = h;
        };
        put(Cmd::GeneralSub::SELECT_CHAR, &characterList);
        put(Cmd::GeneralSub::DATA_VERSIONS, &dataVersions);
        // One function receives all four blobs and has to be told which one it got, since the
        // sub-command byte is already consumed. Each lambda spells its constant out again instead
        // of capturing it, because a lambda with captures does not convert to a function pointer.
        put(Cmd::GeneralSub::UPDATE_DATA, [](Message& m) { blobReceived(m, Cmd::GeneralSub::UPDATE_DATA); });
        put(Cmd::GeneralSub::UPDATE_MAP, [](Message& m) { blobReceived(m, Cmd::GeneralSub::UPDATE_MAP); });
        put(Cmd::GeneralSub::UPDATE_SKILL, [](Message& m) { blobReceived(m, Cmd::GeneralSub::UPDATE_SKILL); });
        put(Cmd::GeneralSub::UPDATE_ITEM, [](Message& m) { blobReceived(m, Cmd::GeneralSub::UPDATE_ITEM); });
        put(Cmd::GeneralSub::REQUEST_MOB_IMAGE, &mobTemplateImages);
        // the own clan
        put(Cmd::GeneralSub::REQUEST_CLAN_INFO, &clanInfo);
        put(Cmd::GeneralSub::CLAN_MEMBERS, &clanMembers);
        put(Cmd::GeneralSub::CLAN_WAREHOUSE, &clanWarehouse);
        put(Cmd::GeneralSub::CLAN_STATISTIC, &clanLog);
        put(Cmd::GeneralSub::CLAN_NOTICE, &clanNotice);
        put(Cmd::GeneralSub::CLAN_UNLOCK, &clanUnlock);
        put(Cmd::GeneralSub::CLAN_EXPEL, &clanMemberLeft);
        put(Cmd::GeneralSub::CLAN_FOUNDED, &clanFounded);
        put(Cmd::GeneralSub::CLAN_CONTRIBUTE, &clanContributed);
        put(Cmd::GeneralSub::XU_AND_CLAN_BUDGET, &clanBudget);
        put(Cmd::GeneralSub::CLAN_WAR_INVITE, &clanWarInvite);
        // the other small sub-commands
        put(Cmd::GeneralSub::MAP_FROM_SERVER, &mapTiles);
        put(Cmd::GeneralSub::BACKGROUND, &background);
        put(Cmd::GeneralSub::SOUL_FROM_MOB, &soulFromMob);
        put(Cmd::GeneralSub::SOUL_AT_CHAR, &soulAtChar);
        put(Cmd::GeneralSub::REQUEST_ICON, &iconImage);
        put(Cmd::GeneralSub::LOCATION, &locationRequest);
        put(Cmd::GeneralSub::PK_POINT, &pkPoint);
        put(Cmd::GeneralSub::QUEST_FINISHED, &questFinished);
        put(Cmd::GeneralSub::POINT_TOTAL, &pointTotal);
        put(Cmd::GeneralSub::UNUSED_SHORT, &unusedShort);
        put(Cmd::GeneralSub::CONVERT_EQUIPMENT, &equipmentConverted);
        put(Cmd::GeneralSub::TICKER_LINE, &tickerLine);
        put(Cmd::GeneralSub::TOP_UP_CARD, &topUpCardForm);
        put(Cmd::GeneralSub::RENAME_CHAR, &renameRequest);
        // Two slots may hold the same pointer. Entering these sub-commands gives them a handler of
        // their own, which sets them apart from the null slots of unknown ones.
        put(Cmd::GeneralSub::NOTHING_110, &nothingToRead);
        put(Cmd::GeneralSub::NOTHING_107, &nothingToRead);
        put(Cmd::GeneralSub::CELL_CHOICE, &cardFlipDeal);
        put(Cmd::GeneralSub::ACCOUNT_PROTECTION, &accountProtection);
        put(Cmd::GeneralSub::RESULT_TEXT, &resultText);
        put(Cmd::GeneralSub::EVALUATION, &evaluation);
        return t;
    }();
    return table;
}

void Controller::messageGeneralSub(Message& m) {
    const sbyte sub = m.reader().readByte();
    // Unlike the -30 envelope, this one has no special value outside the table, so the range check
    // can come first. It must stay ahead of the lookup, since a sub-command of -127 would turn
    // into index -1 before the cast.
    if (sub < kFirstGeneralSub || sub > kLastGeneralSub) return;
    // The handler's return ends the work on the message; bytes it left unread are not checked or
    // reported.
    if (const SubHandler h = generalSubHandlers()[static_cast<size_t>(sub - kFirstGeneralSub)]) h(m);
}

// ---------------------------------------------------------------- connection callbacks

void Controller::connectionFailed() { GameCanvas::connectionFailed = true; }

// Hands over to GameCanvas on the calling thread and touches no controller state, so it does not
// wait for a message that is being dispatched.
void Controller::connectionLost() { GameCanvas::handleDisconnect(); }

// ---------------------------------------------------------------- pictures

std::shared_ptr<Image> Controller::createImage(const std::vector<sbyte>& bytes) {
    // Null is the ordinary answer for "no picture", so callers have to test the result before
    // using it. Empty input is settled here without starting a decode.
    if (bytes.empty()) return nullptr;
    try {
        // Decodes the whole vector, from offset 0 over its full size; the cast is there because
        // the length is passed as an int.
        return Image::createImage(bytes, 0, static_cast<int>(bytes.size()));
    } catch (const std::exception&) {
        // A picture that cannot be decoded becomes null here instead of reaching the guard in
        // handleMessage, so a handler can go on reading the remaining fields of its message.
        // Thrown values outside std::exception still pass through to the caller.
        return nullptr;
    }
}
