// Monsters that join the map after it was entered, the map effects the server places, and the
// skill-effect animations with the images and frame data the client asked for.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameMidlet.h"
#include "framework/ImageIcon.h"
#include "framework/RMS.h"
#include "framework/VardoUtil.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "platform/Log.h"
#include "world/EffectAuto.h"
#include "world/GameData.h"

namespace {

// Kinds of 122.
constexpr int kAddMobs = 0, kAddEffect = 1, kEffectImage = 2, kEffectTemplate = 3;
// Kinds of 125.
constexpr int kObjectEffect = 0, kSkillEffectImage = 1, kSkillEffectData = 2;
constexpr int kTargetMob = 1;  // 125/0: a monster; any other value a character
constexpr int kUnmirrored = 1;
constexpr int kMsPerSecond = 1000;
constexpr sbyte kNoRecordClient = 1;  // a client type that keeps the images in memory only

// Runs one reader of a kind; a failure is logged as the guard logs one, naming the command and
// the kind, and ends the message there.
template <typename Read>
void guarded(Message& m, int kind, const char* reader, Read read) {
    try {
        read();
    } catch (const std::exception& e) {
        platform::logWarning("Controller.handleMessage: command " + std::to_string(m.command) + "/" +
                             std::to_string(kind) + ": Controller." + reader + ": " + e.what());
    }
}

// A short length and that many bytes (bytes past the end stay 0); none for a length below 1.
std::optional<std::vector<sbyte>> readShortData(myReader& r, const char* field) {
    const short n = r.readShort();
    if (n < 1) return std::nullopt;
    std::vector<sbyte> bytes(static_cast<size_t>(ReadCheck::padded(n, field)));
    r.read(bytes);
    return bytes;
}

}  // namespace

void Controller::mapObjects(Message& m) {
    switch (m.reader().readUnsignedByte()) {
        case kAddMobs: addMob(m); break;
        case kAddEffect: readAddEffAuto(m); break;
        case kEffectImage: getImgEffAuto(m); break;
        case kEffectTemplate: readEffAutoTemplate(m); break;
        default: break;
    }
}

void Controller::skillEffects(Message& m) {
    switch (m.reader().readUnsignedByte()) {
        case kObjectEffect: readObjectEffect(m); break;
        case kSkillEffectImage: readEffectImage(m); break;
        case kSkillEffectData: readEffectData(m); break;
        default: break;
    }
}

void Controller::addMob(Message& m) {
    guarded(m, kAddMobs, "addMob", [&] {
        auto& r = m.reader();
        const int n = r.readByte();
        for (int i = 0; i < n; ++i) {
            const short id = r.readUnsignedByte();
            auto mob = readMob(r, id, i, true);
            ReadCheck::found(mob->getTemplate(), "monster template");
            // Nothing is replaced: look-ups by id find the newer one first.
            GameScr::mobs.add(std::move(mob));
        }
    });
}

void Controller::readAddEffAuto(Message& m) {
    guarded(m, kAddEffect, "readAddEffAuto", [&] {
        auto& r = m.reader();
        const int templateId = r.readUnsignedByte();
        const short x = r.readShort();
        const short y = r.readShort();
        const sbyte repeat = r.readByte();
        const short seconds = r.readShort();
        EffectAuto::addEffect(templateId, x, y, repeat, seconds, kUnmirrored);
    });
}

void Controller::getImgEffAuto(Message& m) {
    guarded(m, kEffectImage, "getImgEffAuto", [&] {
        const int id = m.reader().readUnsignedByte();
        // Missing bytes leave the entry without a picture.
        EffectAuto::storeImage(id, VardoUtil::getByteArray(m).value_or(std::vector<sbyte>{}));
    });
}

void Controller::readEffAutoTemplate(Message& m) {
    guarded(m, kEffectTemplate, "readEffAutoTemplate", [&] {
        auto& r = m.reader();
        const int id = r.readUnsignedByte();
        EffectAuto::storeTemplate(id, readShortData(r, "auto effect template").value_or(std::vector<sbyte>{}));
    });
}

void Controller::readObjectEffect(Message& m) {
    guarded(m, kObjectEffect, "readObjectEffect", [&] {
        auto& r = m.reader();
        std::shared_ptr<MainObject> target;
        if (r.readByte() == kTargetMob)
            target = Mob::findMobById(r.readUnsignedByte());
        else
            target = ownOrMapChar(r.readInt());
        if (!target) return;
        const short effectId = r.readShort();
        const int playTime = r.readInt();
        const sbyte pause = r.readByte();
        const bool flag = r.readByte() != 0;
        target->addEffect(effectId, playTime, pause * kMsPerSecond, flag);
    });
}

void Controller::readEffectImage(Message& m) {
    guarded(m, kSkillEffectImage, "readEffectImage", [&] {
        const int id = m.reader().readUnsignedByte();
        const std::vector<sbyte> bytes = VardoUtil::getByteArray(m).value_or(std::vector<sbyte>{});
        GameData::setImage(id, bytes);  // decodes the picture into the entry
        const auto entry = GameData::images.get(std::to_string(id));
        entry->isWaiting = false;
        if (bytes.empty()) entry->img = nullptr;  // an answer without a picture drops an earlier one
        // Under the name the image cache looks for.
        if (GameMidlet::clientType != kNoRecordClient && !bytes.empty())
            RMS::saveData(GameData::kImageRecordPrefix + std::to_string(id), bytes);
    });
}

void Controller::readEffectData(Message& m) {
    guarded(m, kSkillEffectData, "readEffectData", [&] {
        auto& r = m.reader();
        const int id = r.readUnsignedByte();
        auto data = readShortData(r, "skill effect data");
        // Only an animation that asked has an entry; it picks the data up at its next use.
        if (const auto entry = GameData::effectData.get(std::to_string(id))) entry->setData(std::move(data));
    });
}
