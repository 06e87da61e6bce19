/*
 * Turns the client's requests into messages and hands them to the session. Each request method
 * supplies a command or sub-command and a function that writes the fields; the post overloads
 * build the message, let that function fill it and pass it on. The order of the writes is the wire
 * format, so fields must not be reordered. A standard exception during building is logged and the
 * message is not sent, with nothing reported to the caller.
 */
#include "net/Service.h"

#include <exception>

#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "framework/mGraphics.h"
#include "net/Session_ME.h"
#include "ui/TField.h"
#include "ui/mResources.h"

Service& Service::getInstance() {
    static Service instance;
    return instance;
}

// The session is looked up once, when the singleton is first used, and kept from then on.
Service::Service() : session(Session_ME::instance()) {}

namespace {
// Puts the sub-command in as the first payload byte, so whatever the caller writes afterwards
// follows it. The enum type is a template parameter because the three sub-command families are
// separate types.
template <typename Sub>
std::shared_ptr<Message> envelope(sbyte command, Sub sub) {
    auto m = std::make_shared<Message>(command);
    m->writer().writeByte(static_cast<sbyte>(sub));
    return m;
}
}  // namespace

std::shared_ptr<Message> Service::messageGeneralSub(Cmd::GeneralSub sub) { return envelope(Cmd::GENERAL_SUB, sub); }
std::shared_ptr<Message> Service::messageAccountSub(Cmd::AccountSub sub) { return envelope(Cmd::ACCOUNT_SUB, sub); }
std::shared_ptr<Message> Service::messageCharSub(Cmd::CharSub sub) { return envelope(Cmd::CHAR_SUB, sub); }

// The builder runs before this returns, which is why callers can capture their parameters by
// reference. The other overloads all end here, so error handling and sending exist in one place.
void Service::post(const std::function<std::shared_ptr<Message>()>& build) {
    try {
        auto m = build();
        // A builder may return null to send nothing.
        if (!m) return;
        if (session) session->sendMessage(m);
        // The session's queue may still hold this message, as sending does not wait for the write.
        // Message::cleanup is empty, so the payload survives; a version that cleared the writer
        // would empty a message still waiting to go out.
        m->cleanup();
    } catch (const std::exception& e) {
        Out::logError(e.what());
    }
}

// For commands without a sub-command: the payload starts directly with the first field that write
// puts in.
void Service::post(sbyte command, const std::function<void(myWriter&)>& write) {
    post([&] {
        auto m = std::make_shared<Message>(command);
        write(m->writer());
        return m;
    });
}

// The sub-command byte is already in the writer when write runs, so write adds only the fields
// after it.
void Service::post(Cmd::GeneralSub sub, const std::function<void(myWriter&)>& write) {
    post([&] {
        auto m = messageGeneralSub(sub);
        write(m->writer());
        return m;
    });
}

void Service::post(Cmd::AccountSub sub, const std::function<void(myWriter&)>& write) {
    post([&] {
        auto m = messageAccountSub(sub);
        write(m->writer());
        return m;
    });
}

void Service::post(Cmd::CharSub sub, const std::function<void(myWriter&)>& write) {
    post([&] {
        auto m = messageCharSub(sub);
        write(m->writer());
        return m;
    });
}

namespace {
// For requests whose sub-command byte is the whole payload.
void nothing(myWriter&) {}
}  // namespace

void Service::sendClientInfo() {
    post(Cmd::AccountSub::CLIENT_INFO, [](myWriter& w) {
        // The type is stored in GameMidlet as well as sent, and is worked out anew on each call.
        // On a PC the zoom level decides: 1 gives 0, any other gives 4. Elsewhere the next line
        // replaces that value, testing isWp first: 6 if set, else 5 for IphoneVersionApp, else 3.
        GameMidlet::clientType = mGraphics::zoomLevel == 1 ? 0 : 4;
        if (!Main::isPC) GameMidlet::clientType = Main::isWp ? 6 : Main::IphoneVersionApp ? 5 : 3;
        w.writeByte(GameMidlet::clientType);
        w.writeByte(mGraphics::zoomLevel);
        w.writeBoolean(GameCanvas::isGPRS);
        w.writeInt(GameCanvas::w);
        w.writeInt(GameCanvas::h);
        w.writeBoolean(TField::isDirectTyping);
        w.writeBoolean(GameCanvas::isTouch);
        w.writeUTF("iphone platform xxx");
        // A PC reports 0 here in place of versionIp; the field is written either way, so the ones
        // after it keep their positions.
        w.writeInt(Main::isPC ? 0 : Main::versionIp);
        w.writeByte(0);
        w.writeByte(mResources::language);
        w.writeInt(GameMidlet::provider);
        w.writeUTF(GameMidlet::agent);
    });
}

void Service::requestLogin(const std::string& account, const std::string& password, const std::string& version) {
    // Posted as a message of its own ahead of the login; the send queue is first in, first out, so
    // the client details leave first.
    sendClientInfo();
    post(Cmd::AccountSub::LOGIN, [&](myWriter& w) {
        w.writeUTF(account);
        w.writeUTF(password);
        w.writeUTF(version);
        w.writeUTF("");
        w.writeUTF("");
        const auto random = RMS::loadString("random");
        // The throw ends up in post, which logs it and drops the half-written login. The client
        // info has been handed to the session by then, so it can go out without a login after it.
        if (!random) throw std::runtime_error("no record random");
        w.writeUTF(*random);
        w.writeByte(GameMidlet::loginFlag);
        w.writeUTF("LOCK");
    });
}

void Service::requestRegister(const std::string& account, const std::string& password, const std::string& contact) {
    post(Cmd::REGISTER, [&](myWriter& w) {
        w.writeUTF(account);
        w.writeUTF(password);
        w.writeUTF(contact);
    });
}

void Service::requestForgotPassword(const std::string& account) {
    post(Cmd::AccountSub::FORGOT_PASSWORD, [&](myWriter& w) { w.writeUTF(account); });
}

void Service::requestRecoverAccount(const std::string& account, const std::string& text) {
    post(Cmd::AccountSub::RECOVER_ACCOUNT, [&](myWriter& w) {
        w.writeUTF(account);
        w.writeUTF(Main::IMEI);
        w.writeUTF(text);
    });
}

void Service::requestSetProtectCode(int code) {
    post(Cmd::GeneralSub::PROTECT_CODE_SET, [&](myWriter& w) { w.writeInt(code); });
}

void Service::requestEnterProtectCode(int code) {
    post(Cmd::GeneralSub::PROTECT_CODE_ENTER, [&](myWriter& w) { w.writeInt(code); });
}

void Service::requestChangeProtectCode(int oldCode, int newCode) {
    post(Cmd::GeneralSub::PROTECT_CODE_CHANGE, [&](myWriter& w) {
        // Old code first, then the new one; both are plain ints, so a swap would compile
        // unnoticed.
        w.writeInt(oldCode);
        w.writeInt(newCode);
    });
}

void Service::requestCancelProtect(int code) {
    post(Cmd::GeneralSub::PROTECT_CANCEL, [&](myWriter& w) { w.writeInt(code); });
}

void Service::requestSelectChar(const std::string& name) {
    post(Cmd::GeneralSub::SELECT_CHAR, [&](myWriter& w) { w.writeUTF(name); });
}

void Service::requestCreateChar(const std::string& name, int firstChoice, int secondChoice) {
    post(Cmd::GeneralSub::CREATE_CHAR, [&](myWriter& w) {
        w.writeUTF(name);
        w.writeByte(firstChoice);
        w.writeByte(secondChoice);
    });
}

void Service::requestUpdateData() { post(Cmd::GeneralSub::UPDATE_DATA, nothing); }
void Service::requestUpdateMap() { post(Cmd::GeneralSub::UPDATE_MAP, nothing); }
void Service::requestUpdateSkill() { post(Cmd::GeneralSub::UPDATE_SKILL, nothing); }
void Service::requestUpdateItem() { post(Cmd::GeneralSub::UPDATE_ITEM, nothing); }
void Service::sendDataLoaded() { post(Cmd::GeneralSub::DATA_LOADED, nothing); }

void Service::requestMapFromServer(int mapId) {
    post(Cmd::GeneralSub::MAP_FROM_SERVER, [&](myWriter& w) { w.writeByte(mapId); });
}

void Service::requestSmallImage(int imageId) {
    post(Cmd::GeneralSub::REQUEST_ICON, [&](myWriter& w) { w.writeInt(imageId); });
}

void Service::requestMobImage(int mobTemplateId) {
    post(Cmd::GeneralSub::REQUEST_MOB_IMAGE, [&](myWriter& w) { w.writeShort(mobTemplateId); });
}

void Service::requestAutoEffect(int kind, int id) {
    // Both values go out as single bytes, kind before id.
    post(Cmd::GeneralSub::AUTO_EFFECT, [&](myWriter& w) {
        w.writeByte(kind);
        w.writeByte(id);
    });
}

void Service::requestAutoEffectKind4(int id) { requestAutoEffect(4, id); }

void Service::sendLocation() {
    post(Cmd::GeneralSub::LOCATION, [](myWriter& w) {
        w.writeUTF(GameMidlet::longitude);
        w.writeUTF(GameMidlet::latitude);
    });
}

void Service::sendCardCode(const std::string& text) {
    post(Cmd::GeneralSub::CARD_CODE, [&](myWriter& w) { w.writeUTF(text); });
}

void Service::saveStoredRecord(const std::string& key, const std::vector<sbyte>& data, int flag) {
    post(Cmd::CharSub::SAVE_RECORD, [&](myWriter& w) {
        w.writeUTF(key);
        // The byte count precedes the data, so the end of the data, and with it the flag, can be
        // located: three bytes go out as the count 3, the three bytes, then the flag.
        w.writeInt(static_cast<int>(data.size()));
        w.write(data);
        w.writeByte(flag);
    });
}

void Service::requestStoredRecord(const std::string& key) {
    post(Cmd::CharSub::LOAD_RECORD, [&](myWriter& w) { w.writeUTF(key); });
}

void Service::requestEffectImage(int effectId) {
    post(Cmd::EFFECT_DATA, [&](myWriter& w) {
        // This leading byte tells the two requests under EFFECT_DATA apart: 1 here, 2 in
        // requestSkillEffectData. The rest of their layout is the same.
        w.writeByte(1);
        w.writeShort(effectId);
    });
}

void Service::requestSkillEffectData(int effectId) {
    post(Cmd::EFFECT_DATA, [&](myWriter& w) {
        w.writeByte(2);
        w.writeShort(effectId);
    });
}

void Service::requestImagePart(int index) {
    post(Cmd::PART_IMAGE, [&](myWriter& w) {
        w.writeByte(0);
        w.writeByte(index);
    });
}

void Service::sendIdentityForm(const std::array<std::string, 7>& fields) {
    post(Cmd::IDENTITY_FORM, [&](myWriter& w) {
        // The strings go out in array order with no count in front; the fixed array size keeps the
        // number at seven, and a blank field must still be passed as an empty string to hold its
        // place.
        for (const auto& f : fields) w.writeUTF(f);
    });
}
