// Cached game data: the data versions, the four blobs and the tables parsed from them.
#include "dispatch/Controller.h"

#include <exception>
#include <string>
#include <vector>

#include "actors/CharPartInfo.h"
#include "dispatch/ReadCheck.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "net/Service.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"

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

const Blob& blobOf(Cmd::GeneralSub sub) {
    for (const Blob& b : kBlobs)
        if (b.sub == sub) return b;
    throw ReadFailure("no blob of that sub-command");
}

int nonNegative(int count, const char* field) {
    if (count < 0) throw ReadFailure(std::string(field) + ": negative count " + std::to_string(count));
    return count;
}

// A byte count, then that many ints; the count sizes the table before its entries are read.
void readIntTable(myReader& r, std::vector<int>& table, const char* field) {
    table.assign(static_cast<size_t>(nonNegative(r.readByte(), field)), 0);
    for (int& v : table) v = r.readInt();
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
    checkStoredBlobs();
    if (isDataCurrent()) dataReady();
    CharPartInfo::readData(m);
}

void Controller::checkStoredBlobs() {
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
            continue;
        }
        // A stored blob older than its version record (a store that has the skill version
        // without the skill blob) is asked for too.
        if (*b.version != *b.serverVersion) (service.*b.request)();
    }
}

void Controller::blobReceived(Message& m, Cmd::GeneralSub sub) {
    const Blob& b = blobOf(sub);
    myReader& r = m.reader();
    r.mark(0);
    b.parse(r);
    r.reset();
    RMS::Bytes bytes(static_cast<size_t>(r.available()));
    r.read(bytes);
    // Stored where the next check reads it back. The skill blob arrives before the own
    // character's information, so no flag of that character can decide where it goes.
    RMS::saveData(b.record, bytes);
    RMS::saveData(b.versionRecord, RMS::Bytes{*b.version});
    if (isDataCurrent()) dataReady();
}

void Controller::loadGameData(myReader& r) {
    GameScr::dataVersion = r.readByte();
    for (const char* key : {"kv_arrow", "kv_effect", "kv_image", "kv_part", "kv_skill"}) {
        // A length past the end of the blob makes it malformed.
        RMS::Bytes table(static_cast<size_t>(ReadCheck::length(r, r.readInt(), key)));
        r.read(table);
        RMS::saveData(key, table);
    }
    // The tables drawn before the data is current (the character cards, every icon) are taken
    // up now; the other three are loaded once all four blobs are in.
    GameScr::loadPartData();
    SmallImage::init();

    const int quests = nonNegative(r.readByte(), "quests");
    GameScr::taskNpcTable.assign(static_cast<size_t>(quests), {});
    GameScr::taskMapTable.assign(static_cast<size_t>(quests), {});
    for (size_t i = 0; i < static_cast<size_t>(quests); ++i) {
        const auto steps = static_cast<size_t>(nonNegative(r.readByte(), "quest steps"));
        GameScr::taskNpcTable[i].assign(steps, 0);
        GameScr::taskMapTable[i].assign(steps, 0);
        for (size_t j = 0; j < steps; ++j) {
            GameScr::taskNpcTable[i][j] = r.readByte();
            GameScr::taskMapTable[i][j] = r.readByte();
        }
    }

    GameScr::expTable.assign(r.readUnsignedByte(), 0);
    for (auto& exp : GameScr::expTable) exp = r.readLong();

    readIntTable(r, GameScr::stoneLevelValues, "stone values");
    readIntTable(r, GameScr::upgradePointsArmour, "armour upgrade points");
    readIntTable(r, GameScr::upgradePointsJewellery, "jewellery upgrade points");
    readIntTable(r, GameScr::upgradePointsWeapon, "weapon upgrade points");
    readIntTable(r, GameScr::stoneRefineCosts, "stone refining costs");
    readIntTable(r, GameScr::upgradeCostArmour, "armour upgrade costs");
    readIntTable(r, GameScr::upgradeCostJewellery, "jewellery upgrade costs");
    readIntTable(r, GameScr::upgradeCostWeapon, "weapon upgrade costs");
    readIntTable(r, GameScr::upgradeGoldCost, "upgrade gold costs");
    readIntTable(r, GameScr::upgradeChanceCap, "upgrade chance caps");

    const int effects = nonNegative(r.readByte(), "effect templates");
    Effect::templates.assign(static_cast<size_t>(effects), nullptr);
    for (auto& slot : Effect::templates) {
        auto t = std::make_shared<EffectTemplate>();
        t->id = r.readByte();
        t->type = r.readByte();
        t->name = r.readUTF();
        t->iconId = r.readShort();
        slot = t;
    }
}
