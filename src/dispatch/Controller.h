#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/Types.h"
#include "net/Cmd.h"
#include "net/IMessageHandler.h"

class ActionObject;
class Char;
class Image;
class Item;
class Message;
class Mob;
class myReader;

// The message dispatcher: the session's one handler. Every incoming command goes to the
// handler written for it, which reads the payload field by field and updates the model, the
// screens and the record store; commands -30, -29 and -28 carry a sub-command first. One guard
// around every handler logs a failure and drops the rest of that message, keeping what was
// already applied. The handlers are grouped by concern in the Controller<Concern>.cpp files.
class Controller : public IMessageHandler {
public:
    static inline std::shared_ptr<Controller> instance;
    // The map-entry message kept while the map's tiles are fetched from the server.
    std::shared_ptr<Message> pendingMapMessage;
    static inline int lastMapId = 0;

    static const std::shared_ptr<Controller>& getInstance();

    void handleMessage(std::shared_ptr<Message> message) override;
    // From the connect or collector thread: only flags that the canvas acts on at its next update.
    void connectionFailed() override;
    void connectionLost() override;
    void connectionOpened() override {}

    // The picture of PNG or JPEG bytes; none when they are empty or do not decode.
    static std::shared_ptr<Image> createImage(const std::vector<sbyte>& bytes);

    // The envelopes: each reads its sub-command and runs that sub-command's handler. They run
    // inside handleMessage's guard.
    void messageCharSub(Message& m);     // -30
    void messageAccountSub(Message& m);  // -29
    void messageGeneralSub(Message& m);  // -28

    // Parsers of the four cached blobs, each over a reader at the blob's first byte (its version).
    static void loadGameData(myReader& r);
    static void loadMapTemplates(myReader& r);
    static void loadSkillTemplates(myReader& r);
    static void loadItemTemplates(myReader& r);

    // The frame readers of -28/-108: the short layout of templates up to 235, the long one of
    // later templates. Each keeps what it read when it fails.
    static void readMobTemplateFramesShort(Message& m, int templateId);
    static void readMobTemplateFrames(Message& m, int templateId);

    // A -28 sub-command's handler.
    using SubHandler = void (*)(Message&);
    // The -28 handlers by sub-command + 126 (-126..-59); an empty entry reads nothing more.
    static constexpr int kFirstGeneralSub = -126, kLastGeneralSub = -59;
    static const std::array<SubHandler, kLastGeneralSub - kFirstGeneralSub + 1>& generalSubHandlers();

    // ---- the own character, character records and the map
    // The -30 handlers by sub-command + 128 (-128..-54); an empty entry reads nothing more. 115
    // is handled beside the table.
    static constexpr int kFirstCharSub = -128, kLastCharSub = -54;
    static const std::array<SubHandler, kLastCharSub - kFirstCharSub + 1>& charSubHandlers();
    // A character's appearance record into c (the caller sets the id of a new one): true when it
    // was read through the look overrides; false when it failed earlier, keeping what was read.
    static bool readCharInfo(const std::shared_ptr<Char>& c, Message& m);
    // The map contents from the message's read position; the end wakes the map-change waiters
    // whether or not the contents were read whole.
    void readMapInfo(Message& m);

    // 124: an upgrade or gem operation of the one-item panels; it catches and logs its own
    // failures.
    void upgradeItem(Message& m);

    // ---- monsters and effect data from the server (ControllerEffects.cpp): 122 kinds 0 to 3
    // and 125 kinds 0 to 2. Each reads the rest of the message and catches and logs its own
    // failures, naming the command and kind as the guard does.
    // 122 and 125: the kind byte picks the reader; other kinds are ignored.
    void mapObjects(Message& m);
    void skillEffects(Message& m);
    void addMob(Message& m);              // 122/0: monsters join the map, removed once dead
    void readAddEffAuto(Message& m);      // 122/1: a map effect placed
    void getImgEffAuto(Message& m);       // 122/2: a map effect's image
    void readEffAutoTemplate(Message& m); // 122/3: a map effect's template
    void readObjectEffect(Message& m);    // 125/0: a skill-effect animation on a monster or character
    void readEffectImage(Message& m);     // 125/1: a skill effect's image
    void readEffectData(Message& m);      // 125/2: a skill effect's frame data
    // The monster record of the map contents (everything after the id, given here) for entry
    // index of its list; a group template spreads its monsters round the point. The template id
    // is checked against the table; its entry may be empty.
    static std::shared_ptr<Mob> readMob(myReader& r, short mobId, int index, bool removeWhenDead);
    // The own character for its own id, else the character of the map with that id, or none.
    static std::shared_ptr<Char> ownOrMapChar(int charId);
    // ---- item lists and item details (ControllerItemLists.cpp)
    // 42: the details of the entry that a list kind and an index name; a kind-3 entry moved into
    // a work slot gets them there.
    static void requestItemInfo(Message& m);
    // 94: the details of an item worn by the character whose information is on screen.
    static void requestItemPlayer(Message& m);
    // 104: the details of a market stand entry, named by its item id.
    static void readStandItemDetail(Message& m);

private:
    // Picks the handler of the message's command.
    void dispatch(Message& m);
    // A short line of the own ticker.
    static void ticker(const std::string& text);
    // The yes/no question "c's name, a space, the question", with a Yes that carries yesP.
    static void askAbout(const Char& c, const std::string& question, int yesId, const ActionObject& yesP, int noId);

    // ---- notices (ControllerSocial.cpp)
    // -26: a message box with one OK command.
    static void messageBox(Message& m);

    // ---- chat lines and server notices (ControllerSocial.cpp)
    // -25: the top ticker and the world tab.
    static void serverNotice(Message& m);
    // -24: the own ticker; a refused pick-up wakes its waiters and marks the focused item.
    static void personalNotice(Message& m);
    // -23 .. -19: a line of the public, private, world, party or clan channel.
    static void chatPublic(Message& m);
    static void chatPrivate(Message& m);
    static void chatWorld(Message& m);
    static void chatParty(Message& m);
    static void chatClan(Message& m);

    // ---- ground items (ControllerItems.cpp)
    // -15: an item leaves the ground.
    static void itemRemoved(Message& m);
    // -14: the own character picks an item up.
    static void itemPickedUp(Message& m);
    // -13: another character picks an item up.
    static void itemPickedByOther(Message& m);
    // -12: the own character drops a bag item.
    static void itemDropped(Message& m);
    // -6: another character drops an item.
    static void itemDroppedByOther(Message& m);
    // 6: an item with a picture of its own is placed.
    static void itemWithPicture(Message& m);

    // ---- monster combat (ControllerCombat.cpp)
    // -3, -2: a monster attacks the own or another character.
    static void mobAttacksMe(Message& m);
    static void mobAttacksChar(Message& m);
    // -1: a monster takes a hit.
    static void mobHit(Message& m);
    // -4: a monster dies and drops an item.
    static void mobDies(Message& m);
    // -5: a monster respawns.
    static void mobRespawns(Message& m);

    // ---- the own bag, box and body (ControllerInventory.cpp)
    static void bagItemAdded(Message& m);   // 8: an item arrives in a bag slot
    static void bagStackGrown(Message& m);  // 9
    static void bagStackCount(Message& m);  // 7
    static void bagStackSold(Message& m);   // 14: sold or given, with the own yen
    static void bagStackUsed(Message& m);   // 18
    static void bagItemGone(Message& m);    // 10
    static void bagItemUsed(Message& m);    // 11: used or worn, with the own speed, hp and mp
    static void bodyItemToBag(Message& m);  // 15
    static void boxItemToBag(Message& m);   // 16
    static void bagItemToBox(Message& m);   // 17
    // The potion and card-ticket counters counted again from the whole bag, when it arrives.
    static void countBag();
    // The potion counters after a bag stack of the item's template is gone.
    static void uncountPotions(const Item& item);

    // ---- crafting results (ControllerCrafting.cpp)
    // 19, 20: a refined stone, paid in xu or in yen and xu.
    static void refineResult(Message& m);
    // 21: an upgrade or gem inlay.
    static void upgradeResult(Message& m);
    // 22: an item split into the bag.
    static void splitResult(Message& m);

    // ---- map and characters (ControllerMap.cpp)
    // -18: the map entered; its tiles from the resources, else asked for with the message parked.
    void mapEntry(Message& m);
    // -16: the own character leaves the map; the next map's contents end the change.
    static void leaveMap(Message& m);

    // ---- other characters in the map (ControllerOthers.cpp)
    static void charEnters(Message& m);          // 3: through the appearance record
    static void charMoves(Message& m);           // 1
    static void charLeaves(Message& m);          // 2
    static void charDies(Message& m);            // 0: and the party revive trigger
    static void charCasts(Message& m);           // 4: a skill at monsters and characters
    static void charPositions(Message& m);       // 25
    static void charTeleportsToMob(Message& m);  // 27: also the own character

    // ---- own money, experience, death and revival (ControllerProgress.cpp)
    static void ownDies(Message& m);       // -11: perhaps with the experience
    static void ownRevived(Message& m);    // -10
    static void yenGained(Message& m);     // -8
    static void yenToXu(Message& m);       // -7
    static void expGained(Message& m);     // 5: the level-up effect and the ticker line
    static void moneyTotals(Message& m);   // 13: and the dialog closed
    static void unusedShorts(Message& m);  // 26
    // A flying text rising over the own character's head.
    static void flyOverMe(const std::string& text, int style);
    // 95 and -8: amount added to the own coins or yen as the server's 32-bit sum, and flown over
    // the head with its sign.
    static void ownMoneyGained(int& money, int amount);

    // ---- the own character (ControllerChar.cpp)
    // -30/-127 and -30/115: the own character's information; the refresh leaves the map alone.
    static void ownCharInfo(Message& m, bool refresh);

    // ---- combat, monster flags and character state (ControllerState.cpp)
    static void mobHp(Message& m);             // 51
    static void ownPosition(Message& m);       // 52: also ends a map change
    static void skillOnMobs(Message& m);       // 60: another character's cast and its targets
    static void skillOnChars(Message& m);      // 61
    static void hpMp(Message& m);              // 62: with the damage text
    static void teleport(Message& m);          // 64
    static void expExtraSpent(Message& m);     // 71
    static void ownDeath(Message& m);          // 72
    static void dummyPlaced(Message& m);       // 75
    static void mobAttacksDummy(Message& m);   // 76
    static void dummyRemoved(Message& m);      // 77
    static void mobDrop(Message& m);           // 78: a monster dies and drops an item
    // 85, 86, 89, 90, 91: one flag of a monster.
    static void mobFlag(Message& m, bool Mob::*flag);
    static void petAttack(Message& m);         // 87
    static void charRevival(Message& m);       // 88
    static void coins(Message& m);             // 95
    static void mountToBag(Message& m);        // 108
    static void unusedByte(Message& m);        // 114
    static void jumpOrZone(Message& m);        // 119
    // What a cast does with a skill paint index outside the table: 60 and 61 are abandoned, 4
    // plays no paint.
    enum class UnknownPaint { Abandons, PlaysNone };
    // 4, 60 and 61: the caster in the map and its skill animation, on the ground when the cell
    // under it is one to stand on. Null when the caster is not in the map.
    static std::shared_ptr<Char> castSkill(myReader& r, UnknownPaint unknown);
    // A cast ends riding B (now standing) and riding A (the mount parked, with the riding effect
    // when parkEffect).
    static void leaveMount(const std::shared_ptr<Char>& c, bool parkEffect);
    // The item a dying monster drops (id, template, landing point): onto the ground, and the own
    // character's character focus dropped when it lands at its feet.
    static void dropFromMob(const Mob& mob, myReader& r);

    // ---- character information and map decorations (ControllerCharInfo.cpp)
    static void charInformation(Message& m);  // 93: the character panel's character
    static void extraInformation(Message& m); // 101
    static void charRefresh(Message& m);      // 116: the appearance record of a character in the map
    // 117: the map's decorations; with a first byte of -1 a character's extras instead.
    static void mapDecorations(Message& m);

    // ---- account (ControllerAccount.cpp)
    // 118: the credentials of the account logged in with.
    static void accountRecord(Message& m);
    // -28/-126: the characters of the account, for the selection screen.
    static void characterList(Message& m);
    // -29/2: the cached game data is dropped.
    static void clearGameData(Message& m);
    // -29/-124: the number and text of a short message that recovers the password.
    static void smsInfo(Message& m);
    // 123: asks for the registration screen, stops asking, or turns the marquee on or off.
    static void registerAndMarquee(Message& m);

    // ---- own numbers and storage slots (ControllerOwnChar.cpp), -30 sub-commands
    static void ownClassReset(Message& m);     // -126: numbers, class and points; skills cleared
    static void ownExpAndPoints(Message& m);   // -124
    static void ownMoneyHpMp(Message& m);      // -123: and the direction-mark mode
    static void ownHp(Message& m);             // -122
    static void ownMp(Message& m);             // -121
    static void ownPointsAdded(Message& m);    // -109: the answer to adding points
    static void ownBagSorted(Message& m);      // -107
    static void ownBoxSorted(Message& m);      // -106
    static void ownCoinsStored(Message& m);    // -105: xu into the box
    static void ownCoinsWithdrawn(Message& m); // -104: xu out of the box
    static void ownBagExpanded(Message& m);    // -91
    static void ownPkPoint(Message& m);        // -81: and the character focus dropped
    static void ownBodySlotEmptied(Message& m);  // -80
    static void ownBoxSlotEmptied(Message& m);   // -75
    static void ownLuong(Message& m);          // -72
    static void ownLuongReceived(Message& m);  // -71
    // ---- own skills and shortcut records (ControllerOwnChar.cpp), -30 sub-commands
    static void ownSkillList(Message& m);      // -125: the learnt skills replaced
    static void ownSkillLearnt(Message& m);    // -102: a skill book used
    static void shortcutRecord(Message& m);    // -65: a stored skill shortcut record

    // ---- other characters' numbers and looks (ControllerLooks.cpp), -30 sub-commands
    static void charHpLevel(Message& m);       // -128
    static void charAppearance(Message& m);    // -120
    static void charHp(Message& m);            // -119
    static void charHpOwnOrOther(Message& m);  // -59: also the own character
    static void charWeapon(Message& m);        // -117
    static void charBody(Message& m);          // -116
    static void charLeg(Message& m);           // -113
    static void charRegen(Message& m);         // -112
    static void charHpOnly(Message& m);        // -111
    static void charRevive(Message& m);        // -110: standing at a position
    static void charPkType(Message& m);        // -92
    static void charHead(Message& m);          // -64
    static void charClan(Message& m);          // -62
    static void charHpExtra(Message& m);       // -56
    static void charAccessory(Message& m);     // -55: the slot-13 look
    static void charMounts(Message& m);        // -54
    static void ownPet(Message& m);            // -69
    static void charPet(Message& m);           // -68

    // ---- timed effects and server effects (ControllerTimedEffects.cpp), -30 sub-commands
    static void ownEffectAdded(Message& m);     // -101
    static void ownEffectRenewed(Message& m);   // -100: and the panels closed unless the character panel is open
    static void ownEffectRemoved(Message& m);   // -99
    static void charEffectAdded(Message& m);    // -98
    static void charEffectRenewed(Message& m);  // -97
    static void charEffectRemoved(Message& m);  // -96
    static void ownServerEffect(Message& m);    // -78: an animation at the own character
    static void mobServerEffect(Message& m);    // -73: an animation at a monster
    static void flashWithEffect(Message& m);    // -58: the panels closed
    static void flash(Message& m);              // -57
    // ---- party, friend and enemy lists, clan questions (ControllerSocialLists.cpp)
    static void partyLeader(Message& m);      // -87
    static void partyKicked(Message& m);      // -86
    static void friendList(Message& m);       // -85: with the pending requests
    static void enemyList(Message& m);        // -84
    static void friendRemoved(Message& m);    // -83
    static void enemyRemoved(Message& m);     // -82
    static void partyFinder(Message& m);      // -77
    static void partyLock(Message& m);        // -76
    static void clanInvitation(Message& m);   // -63
    static void clanJoinRequest(Message& m);  // -61
    // ---- NPC status, notices and countdown (ControllerNpcStatus.cpp)
    static void npcStatus(Message& m);      // -94
    static void escortFailed(Message& m);   // -90
    static void loadingNotice(Message& m);  // -89
    static void waitText(Message& m);       // -74
    static void countdown(Message& m);      // -95

    // ---- the own clan (ControllerClan.cpp), -28 sub-commands
    static void clanInfo(Message& m);        // -113: the clan's information
    static void clanMembers(Message& m);     // -112: the member list, sorted
    static void clanWarehouse(Message& m);   // -111: the warehouse and the guardian beasts
    static void clanLog(Message& m);         // -114
    static void clanNotice(Message& m);      // -95
    static void clanUnlock(Message& m);      // -62: the open warehouse slots
    static void clanMemberLeft(Message& m);  // -93
    static void clanFounded(Message& m);     // -96: the own character's new clan
    static void clanContributed(Message& m); // -90
    static void clanBudget(Message& m);      // -116: own xu and the clan's budget
    static void clanWarInvite(Message& m);   // -70

    // ---- the other small -28 sub-commands (ControllerGeneral.cpp)
    static void mapTiles(Message& m);            // -109: a held map entry's tiles
    static void background(Message& m);          // -77
    static void soulFromMob(Message& m);         // -67
    static void soulAtChar(Message& m);          // -66
    static void iconImage(Message& m);           // -115
    static void locationRequest(Message& m);     // -59
    static void pkPoint(Message& m);             // -117
    static void questFinished(Message& m);       // -98
    static void pointTotal(Message& m);          // -81
    static void unusedShort(Message& m);         // -84: a short kept nowhere
    static void equipmentConverted(Message& m);  // -88
    static void tickerLine(Message& m);          // -86
    static void topUpCardForm(Message& m);       // -99
    static void renameRequest(Message& m);       // -97
    static void nothingToRead(Message& m);       // -110, -107
    static void accountProtection(Message& m);   // -106
    static void resultText(Message& m);          // -80
    static void evaluation(Message& m);          // -83: a cave's evaluation
    static void cardFlipDeal(Message& m);        // -72

    // ---- item lists (ControllerItemLists.cpp)
    static void boxContents(Message& m);      // 31: the own box and its coins
    static void listContents(Message& m);     // 33: a shop's list by its kind
    static void standItemPlaced(Message& m);  // 102: a bag item put on the market stand
    static void standList(Message& m);        // 103: the market stand's entries
    static void bagItemUpgraded(Message& m);  // 112

    // ---- server-opened panels, NPC talk, menus and dialogs (ControllerNpcTalk.cpp)
    static void joinPartyRequest(Message& m);  // 23: a player asks to join the own party
    static void serverOpensPanel(Message& m);  // 30: a panel by its type, with its two texts
    static void serverMenu(Message& m);        // 34: a menu of the server's choices under a text
    static void zoneList(Message& m);          // 36
    static void npcSays(Message& m);           // 38: the focused NPC speaks
    static void npcAsks(Message& m);           // 39: the focused NPC asks, with choices
    static void npcMenu(Message& m);           // 40: the server's captions and the NPC's own menu
    static void infoOrInvite(Message& m);      // 53: a text popup or a timed invitation
    static void downloadOffer(Message& m);     // 54
    static void smsOffer(Message& m);          // 55
    static void closeAll(Message& m);          // 57: the dialog and the panels
    static void serverChoices(Message& m);     // 63
    static void askForText(Message& m);        // 92
    static void serverQuestion(Message& m);    // 107
    static void npcSubMenus(Message& m);       // 109: NPC menu entries with their sub-menus
    static void closeDialogAndPanels(Message& m);  // 126: the dialog, and with flag 0 the panels
    // ---- trade, party, friends, duels and challenge lists (ControllerTrade.cpp)
    static void tradeOpened(Message& m);           // 37
    static void tradeInvitation(Message& m);       // 43: a yes/no question
    static void tradePartnerOffer(Message& m);     // 45
    static void tradePartnerAccepted(Message& m);  // 46
    static void tradeFinished(Message& m);         // 58: with the own coins
    static void friendRequest(Message& m);         // 59
    static void friendResult(Message& m);          // 84: the answer to a friend request
    static void duelInvitation(Message& m);        // 65
    static void duelStarts(Message& m);            // 66
    static void duelEnds(Message& m);              // 67
    static void attacked(Message& m);              // 68
    static void ownAttackTarget(Message& m);       // 69
    static void attackOver(Message& m);            // 70
    static void partyInvitation(Message& m);       // 79
    static void partyList(Message& m);             // 82
    static void partyCleared(Message& m);          // 83
    static void arenaChallenge(Message& m);        // 99
    static void arenaList(Message& m);             // 100
    static void clanChallenge(Message& m);         // 106
    static void challengeRanking(Message& m);      // 121

    // ---- quests (ControllerQuests.cpp)
    static void mainQuest(Message& m);          // 47: the main quest, whole
    static void questNextStep(Message& m);      // 48
    static void mainQuestFinished(Message& m);  // 49
    static void questProgress(Message& m);      // 50
    static void taskOrderAdded(Message& m);     // 96: a side quest
    static void taskOrderProgress(Message& m);  // 97
    static void taskOrderRemoved(Message& m);   // 98

    // ---- templates (ControllerTemplates.cpp)
    // -28/-108: a monster template's images, sequences and frames.
    static void mobTemplateImages(Message& m);

    // ---- cached game data (ControllerData.cpp)
    // -28/-123: the server's data versions.
    static void dataVersions(Message& m);
    // -28/-122, -121, -120, -119: one blob of game data, parsed and stored with its version.
    static void blobReceived(Message& m, Cmd::GeneralSub sub);
    // All four cached blobs match the server's versions.
    static bool isDataCurrent();
    // The stored record of each current blob is parsed; an outdated, missing or damaged one is
    // asked for.
    static void checkStoredBlobs();
    // The stored tables are loaded and the server hears that the data is in.
    static void dataReady();
};
