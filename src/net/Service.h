#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/Cmd.h"
#include "net/ISession.h"
#include "net/Message.h"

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
    int lastMoveX = 0;
    int lastMoveY = 0;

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
    // ---- end of ServiceCombat.cpp ----

    // ---- Items and crafting (ServiceItems.cpp) ----
    // ---- end of ServiceItems.cpp ----

    // ---- Chat, trade, party, friends and duels (ServiceSocial.cpp) ----
    // ---- end of ServiceSocial.cpp ----

    // ---- Clan (ServiceClan.cpp) ----
    // ---- end of ServiceClan.cpp ----
};
