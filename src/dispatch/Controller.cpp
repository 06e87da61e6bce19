#include "dispatch/Controller.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/Char.h"
#include "actors/CharPartInfo.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "net/Readmsg.h"
#include "net/Service.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"

namespace {

// One of the four cached blobs: its sub-command, its records, its versions, parser and request.
struct Blob {
    Cmd::GeneralSub sub;
    const char* record;
    const char* versionRecord;
    sbyte* version;
    sbyte* serverVersion;
    void (*parse)(myReader&);
    void (Service::*request)();
};

const Blob kBlobs[] = {
    {Cmd::GeneralSub::UPDATE_DATA, "data", "dataVersion", &GameScr::dataVersion, &GameScr::serverDataVersion,
     &Controller::loadGameData, &Service::requestUpdateData},
    {Cmd::GeneralSub::UPDATE_MAP, "map", "mapVersion", &GameScr::mapVersion, &GameScr::serverMapVersion,
     &Controller::loadMapTemplates, &Service::requestUpdateMap},
    {Cmd::GeneralSub::UPDATE_SKILL, "skill", "skillVersion", &GameScr::skillVersion, &GameScr::serverSkillVersion,
     &Controller::loadSkillTemplates, &Service::requestUpdateSkill},
    {Cmd::GeneralSub::UPDATE_ITEM, "item", "itemVersion", &GameScr::itemVersion, &GameScr::serverItemVersion,
     &Controller::loadItemTemplates, &Service::requestUpdateItem},
};

const Blob* blobOf(int sub) {
    for (const Blob& b : kBlobs)
        if (static_cast<int>(b.sub) == sub) return &b;
    return nullptr;
}

}  // namespace

const std::shared_ptr<Controller>& Controller::getInstance() {
    if (!instance) instance = std::make_shared<Controller>();
    return instance;
}

// ---------------------------------------------------------------- frame and connection callbacks

void Controller::handleMessage(std::shared_ptr<Message> message) {
    if (!message) return;
    Message& m = *message;
    try {
        switch (m.command) {
            case Cmd::GENERAL_SUB: messageGeneralSub(m); break;
            case -26: messageBox(m); break;
            case Cmd::REGISTER: accountRecord(m); break;
            case 117:
                // The character extras come with a first byte of -1.
                if (m.reader().readByte() == -1 && GameCanvas::msgReader) GameCanvas::msgReader->readCharExtra(m);
                break;
            default: break;  // the other commands' handlers are not part of the client yet
        }
    } catch (const std::exception& e) {
        Out::log("loi tai Controller.handleMessage " + std::to_string(m.command) + ": " + e.what());
    }
    m.cleanup();
}

void Controller::connectionFailed() { GameCanvas::connectionFailed = true; }

void Controller::connectionLost() { GameCanvas::handleDisconnect(); }

std::shared_ptr<Image> Controller::createImage(const std::vector<sbyte>& bytes) {
    if (bytes.empty()) return nullptr;
    try {
        return Image::createImage(bytes, 0, static_cast<int>(bytes.size()));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// ---------------------------------------------------------------- -26 and 118

void Controller::messageBox(Message& m) { GameCanvas::showOkDialog(m.reader().readUTF()); }

void Controller::accountRecord(Message& m) {
    const std::string account = m.reader().readUTF();
    RMS::saveString("acc", account);
    const std::string password = m.reader().readUTF();
    RMS::savePassword("pass", password);
    SelectServerScr::account = account;
    SelectServerScr::password = password;
    SelectServerScr::pendingAccount.clear();
    SelectServerScr::pendingPassword.clear();
    if (account.rfind("tmpusr", 0) == 0) return;  // a guest account: the current screen stays
    GameScr::getInstance()->showScreen();
}

// ---------------------------------------------------------------- -28

void Controller::messageGeneralSub(Message& m) {
    try {
        const int sub = m.reader().readByte();
        if (sub < -126 || sub > -59) return;
        switch (sub) {
            case static_cast<int>(Cmd::GeneralSub::SELECT_CHAR): characterList(m); break;
            case -123: dataVersions(m); break;
            case static_cast<int>(Cmd::GeneralSub::UPDATE_DATA):
            case static_cast<int>(Cmd::GeneralSub::UPDATE_MAP):
            case static_cast<int>(Cmd::GeneralSub::UPDATE_SKILL):
            case static_cast<int>(Cmd::GeneralSub::UPDATE_ITEM): blobReceived(m, sub); break;
            default: break;
        }
    } catch (const std::exception& e) {
        Out::log(std::string("Controller.messageGeneralSub: ") + e.what());
    }
    m.cleanup();
}

void Controller::characterList(Message& m) {
    const auto scr = SelectCharScr::getInstance();
    scr->resetSlots();
    myReader& r = m.reader();
    const int n = r.readByte();
    for (int i = 0; i < n; ++i) {
        // Three slots: a fourth character ends the message before the screen is shown.
        if (i >= SelectCharScr::kSlots) throw ReadFailure("more than three characters");
        const auto k = static_cast<size_t>(i);
        const sbyte gender = r.readByte();
        scr->genders[k] = gender;
        scr->names[k] = r.readUTF();
        scr->infoLines[k] = r.readUTF();
        scr->levels[k] = r.readUnsignedByte();
        scr->fourthParts[k] = r.readShort();
        int head = r.readShort(), body = r.readShort(), leg = r.readShort();
        if (head == -1) head = 15;
        if (body == -1) body = gender == 0 ? 10 : 1;
        if (leg == -1) leg = gender == 0 ? 9 : 0;
        scr->headParts[k] = head;
        scr->bodyParts[k] = body;
        scr->legParts[k] = leg;
    }
    scr->showScreen();
    GameCanvas::closeDialog();
}

// ---------------------------------------------------------------- cached game data

bool Controller::isDataCurrent() {
    for (const Blob& b : kBlobs)
        if (*b.version != *b.serverVersion) return false;
    return true;
}

void Controller::dataReady() {
    const auto gs = GameScr::getInstance();
    gs->loadEffectData();
    gs->loadArrowData();
    gs->loadSkillData();
    Service::getInstance().sendDataLoaded();
}

void Controller::dataVersions(Message& m) {
    myReader& r = m.reader();
    for (const Blob& b : kBlobs) *b.serverVersion = r.readByte();
    Service& service = Service::getInstance();
    for (const Blob& b : kBlobs) {
        if (*b.serverVersion != *b.version) {
            (service.*b.request)();
            continue;
        }
        try {
            const auto stored = RMS::loadData(b.record);
            if (!stored) throw ReadFailure(std::string("no record ") + b.record);
            myReader blob(*stored);
            b.parse(blob);
        } catch (const std::exception& e) {
            Out::log(std::string("stored ") + b.record + ": " + e.what());
            *b.version = -1;
            (service.*b.request)();
        }
    }
    if (isDataCurrent()) dataReady();
    CharPartInfo::readData(m);
}

void Controller::blobReceived(Message& m, int sub) {
    const Blob* b = blobOf(sub);
    if (!b) return;
    myReader& r = m.reader();
    r.mark(0);
    b->parse(r);
    r.reset();
    RMS::Bytes bytes(static_cast<size_t>(r.available()));
    r.read(bytes);
    const bool isSkill = b->sub == Cmd::GeneralSub::UPDATE_SKILL;
    RMS::saveData(isSkill && !Char::myChar()->infoFlag1 ? "skillnhanban" : b->record, bytes);
    RMS::saveData(b->versionRecord, RMS::Bytes{*b->version});
    if (isDataCurrent()) dataReady();
}

void Controller::loadGameData(myReader& r) {
    GameScr::dataVersion = r.readByte();
    for (const char* key : {"kv_arrow", "kv_effect", "kv_image", "kv_part", "kv_skill"}) {
        const int length = r.readInt();
        if (length < 0) throw ReadFailure(std::string("negative length of ") + key);
        // A length past the end of the blob keeps only the bytes that are there.
        RMS::Bytes table(static_cast<size_t>(std::min(length, r.available())));
        r.read(table);
        RMS::saveData(key, table);
    }
    // The quest guidance, experience, price tables and effect templates that follow are read by
    // the game screen's data, not needed before a character is chosen.
}

// The template tables of these blobs belong to the game screen; the login path only needs the
// version each blob starts with.
void Controller::loadMapTemplates(myReader& r) { GameScr::mapVersion = r.readByte(); }
void Controller::loadSkillTemplates(myReader& r) { GameScr::skillVersion = r.readByte(); }
void Controller::loadItemTemplates(myReader& r) { GameScr::itemVersion = r.readByte(); }
