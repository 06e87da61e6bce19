// Cached game data: the data versions, the four blobs and the tables parsed from them.
#include "dispatch/Controller.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/Char.h"
#include "actors/CharPartInfo.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "net/Service.h"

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
