#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/MyVector.h"
#include "net/Cmd.h"
#include "net/ISession.h"
#include "net/Message.h"

class Char;
class Item;
class Mob;

// The request sender: one operation per outgoing request. Each builds a Message, writes the
// request's fields and queues it on `session`; a failure while building or queueing drops the
// request silently. The requests are spread over Service.cpp (account, login, character and
// data requests) and the ServiceCombat/ServiceItems/ServiceSocial/ServiceClan sources.
class Service {
public:
    static Service& getInstance();
    Service();  // takes Session_ME::instance()

    // Where requests go; a test may put a capturing session here.
    std::shared_ptr<ISession> session;
    // The point of the last move request; reset on the connect thread, so atomic.
    std::atomic<int> lastMoveX = 0;
    std::atomic<int> lastMoveY = 0;

    // New outgoing messages of an envelope with its sub-command written first.
    std::shared_ptr<Message> messageGeneralSub(Cmd::GeneralSub sub);
    std::shared_ptr<Message> messageAccountSub(Cmd::AccountSub sub);
    static std::shared_ptr<Message> messageCharSub(Cmd::CharSub sub);

    // Runs build and queues the message it returns (nothing when it returns null); every
    // failure in between is caught and the request dropped.
    void post(const std::function<std::shared_ptr<Message>()>& build);
    // post for a request whose payload is written by write into a message of command.
    void post(sbyte command, const std::function<void(myWriter&)>& write);
    void post(Cmd::GeneralSub sub, const std::function<void(myWriter&)>& write);
    void post(Cmd::AccountSub sub, const std::function<void(myWriter&)>& write);
    void post(Cmd::CharSub sub, const std::function<void(myWriter&)>& write);

    // ---- Account, login, character and data requests (Service.cpp) ----
    void sendClientInfo();
    void requestLogin(const std::string& account, const std::string& password, const std::string& version);
    void requestRegister(const std::string& account, const std::string& password, const std::string& contact);
    void requestForgotPassword(const std::string& account);
    void requestRecoverAccount(const std::string& account, const std::string& text);
    void requestSetProtectCode(int code);
    void requestEnterProtectCode(int code);
    void requestChangeProtectCode(int oldCode, int newCode);
    void requestCancelProtect(int code);
    void requestSelectChar(const std::string& name);
    void requestCreateChar(const std::string& name, int firstChoice, int secondChoice);
    void requestUpdateData();
    void requestUpdateMap();
    void requestUpdateSkill();
    void requestUpdateItem();
    void sendDataLoaded();
    void requestMapFromServer(int mapId);
    void requestSmallImage(int imageId);
    void requestMobImage(int mobTemplateId);
    void requestAutoEffect(int kind, int id);
    void requestAutoEffectKind4(int id);
    void sendLocation();
    void sendCardCode(const std::string& text);
    void saveStoredRecord(const std::string& key, const std::vector<sbyte>& data, int flag);
    void requestStoredRecord(const std::string& key);
    void requestEffectImage(int effectId);
    void requestSkillEffectData(int effectId);
    void requestImagePart(int index);
    void sendIdentityForm(const std::array<std::string, 7>& fields);

    // ---- Movement, combat, skills, NPCs and server dialogs (ServiceCombat.cpp) ----
    // The payload writer of a request that has none.
    static void noPayload(myWriter&) {}
    // Forgets the last move point: called when a connection opens, so that the first move of a
    // new connection always goes out.
    void onConnectionOpened();
    // Nothing is sent for the point sent last; the text is never written.
    void requestMove(const std::string& text, int x, int y);
    void requestChangeMap();
    void requestZoneList();
    void requestChangeZone(int zone, int itemIndex);
    void requestWorldMapTarget(int index);
    // 4 or 73 (mode 1 or 2) with both lists, 60 with monsters only, 61 with characters only.
    void sendAttack(const MyVector<std::shared_ptr<Mob>>& mobs, const MyVector<std::shared_ptr<Char>>& chars,
                    int mode);
    void requestSelectMob(short mobId);
    void requestSelectSkill(int skillTemplateId);
    void sendSelfSkill();
    void requestAddPoint(int stat, int points);
    void requestAddSkillPoint(int skillTemplateId, int points);
    void requestSetPkMode(int mode);
    void requestReviveChar(int charId);
    void requestReviveHere();
    void requestReturnHome();
    void requestCandyAction(int mobTemplateId);
    void requestNpcMenu(int npcTemplateId);
    void requestNpcMenuAction(sbyte kind, int npcTemplateId, int menuIndex, int subIndex);
    // The option byte goes out only when option >= 0.
    void requestNpcMenuConfirm(int npcTemplateId, int menuIndex, int option);
    void sendServerMenuChoice(short value);
    void requestDunEntry(int id);
    void requestPanel(int kind);
    void answerServerQuestion(int answer);
    void sendInputText(short inputId, const std::string& text);
    void sendLuckyDrawInput(short inputId, const std::string& text, sbyte kind);
    void sendRenameCharacter(const std::string& name, int id);
    void sendTopUpCard(const std::string& serial, const std::string& code);
    void sendInputTextWithId(short id, const std::string& text);
    // The cell selected on the game screen's nine-cell board.
    void sendCellChoice();
    void requestGetReward();
    void requestCaveReward();
    void requestCreateParty();
    void requestRankAction(sbyte kind, const std::string& name);
    void requestCharsInView(const MyVector<std::shared_ptr<Char>>& chars);
    // ---- end of ServiceCombat.cpp ----

    // ---- Items and crafting (ServiceItems.cpp) ----
    // A quantity goes out only when it is 2 or more. The requests marked "wait" put up the
    // canvas's wait dialog when they are sent (never when they cannot be).
    void requestBuyItem(int kind, int index, int quantity);  // wait
    void requestSellItem(int index, int quantity);           // wait
    void requestSellAtPrice(const std::shared_ptr<Item>& item, int price);
    void requestBuyFromStall(int itemId);
    void requestItemBagToBox(int index);
    void requestItemBoxToBag(int index);
    void requestItemBodyToBag(int slot);
    void requestItemMonToBag(int slot);
    void requestBagSort();
    void requestBoxSort();
    void requestStoreCoins(int amount);
    void requestWithdrawCoins(int amount);
    // Using an item of type 24 also closes the game screen's panels and shows the wait notice.
    void requestUseItem(int index);
    void requestDropItem(int index);
    void requestPickItem(int id);
    void requestTravelByItem(int index, int destination);
    // Item arrays: the slot of every item present, in array order, with no count.
    void requestRefineStones(const std::vector<std::shared_ptr<Item>>& stones);          // wait
    void requestRefineStonesAnyCoin(const std::vector<std::shared_ptr<Item>>& stones);   // wait
    void requestItemUpgrade(const std::shared_ptr<Item>& item, const std::vector<std::shared_ptr<Item>>& stones,
                            bool flag);                                                   // wait
    void requestSplitItem(const std::shared_ptr<Item>& item);                             // wait
    void requestSplitStack(int index, int amount);
    void requestConvertEquipment(int a, int b, int c);
    void requestUpgradeEssence(const std::vector<std::shared_ptr<Item>>& items);          // wait
    void requestEnhanceEquipment(const std::shared_ptr<Item>& item,
                                 const std::vector<std::shared_ptr<Item>>& materials);    // wait
    // Fewer than 20 transfer crystals: the OK dialog "Not enough material" and nothing sent.
    void requestTransferEquipment(const std::shared_ptr<Item>& item,
                                  const std::vector<std::shared_ptr<Item>>& materials);   // wait
    void requestGemOperation(sbyte mode, const std::shared_ptr<Item>& item, const std::shared_ptr<Item>& gem,
                             const std::vector<std::shared_ptr<Item>>& materials);        // wait
    void requestDeliverItems(const std::vector<std::shared_ptr<Item>>& items);            // wait
    void requestItemInfo(int kind, int index);
    void requestItemPlayer(int charId, int index);
    void requestPriceListItemInfo(int itemId);
    // post for a request that shows the wait dialog once its message is built.
    void postWithWait(sbyte command, const std::function<void(myWriter&)>& write);
    // ---- end of ServiceItems.cpp ----

    // ---- Chat, trade, party, friends and duels (ServiceSocial.cpp) ----
    void sendChatPublic(const std::string& text);
    void sendChatParty(const std::string& text);
    void sendChatGlobal(const std::string& text);
    void sendChatClan(const std::string& text);
    void sendChatPrivate(const std::string& to, const std::string& text);
    // Global chat of "to wish" with a kind byte after the text.
    void sendGreeting(const std::string& to, const std::string& wish, int kind);
    void requestTrade(int charId);
    void acceptTrade(int charId);
    void sendRefuse();
    // The coins, the count of offered items, then their bag slots.
    void sendTradeOffer(int coins, const std::vector<std::shared_ptr<Item>>& items);
    void sendTradeAccept();
    void sendTradeCancel();
    void requestPartyInvite(const std::string& name);
    void acceptPartyInvite(int charId);
    void refusePartyInvite(int charId);
    void requestJoinParty(const std::string& leaderName);
    void acceptJoinParty(const std::string& name);
    void requestPartyLeader(int index);
    void requestPartyKick(int index);
    void requestLeaveParty();
    void requestPartyLock(bool locked);
    void requestPartyFinderList();
    void requestFriendList();
    void requestEnemyList();
    void requestAddFriend(const std::string& name);
    void requestRemoveFriend(const std::string& name);
    void requestPlayerInfo(const std::string& name);
    void requestDuel(int charId);
    void acceptDuel(int charId);
    void requestVendetta(int charId);
    void acceptArenaChallenge(int charId);
    void acceptClanChallenge(int charId);
    // ---- end of ServiceSocial.cpp ----

    // ---- Clan (ServiceClan.cpp) ----
    void requestClanInfo();
    void requestClanMembers();
    void requestClanWarehouse();
    void requestClanStatistic();
    void requestClanNotice(const std::string& text);
    void requestClanContribute(int amount);
    void requestClanWithdraw(int amount);
    void requestClanUpgrade();
    void requestClanUnlock();
    void requestClanSetRole(const std::string& name, int role);
    void requestClanExpel(const std::string& name);
    void requestLeaveClan();
    void requestClanTerritoryInvite(const std::string& name);
    void requestClanWarInvite(const std::string& name);
    void requestClanWarInviteAll();
    void acceptClanWarInvite();
    // The warehouse cell selected on the game screen when the message is built.
    void requestUseClanItem();
    void requestGiveClanItem(const std::string& name);
    void requestClanInvite(int charId);
    void acceptClanInvite(int charId);
    void requestJoinClan(int charId);
    void acceptJoinClan(int charId);
    // ---- end of ServiceClan.cpp ----
};
