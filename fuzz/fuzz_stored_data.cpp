// What is read back from the record store: the four cached blobs through their parsers, the
// game screen's four client tables through their loaders, and the small-image table of
// "kv_image". Nothing crashes; a parser fails only with an exception, which the version check
// turns into a new request.
//
// Input: byte 0 chooses the reader (0 game data, 1 maps, 2 skills, 3 items, 4 "kv_effect",
// 5 "kv_arrow", 6 "kv_part", 7 "kv_skill", 8 "kv_image"); the rest is the stored bytes.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "dispatch/Controller.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "gamescreen/GameScr.h"
#include "net/myReader.h"
#include "platform/Credentials.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Threads.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::markMainThread();
    platform::setLogThreshold(platform::LogLevel::Error);
    platform::setStore(platform::makeMemoryStore());
    platform::setCredentials(platform::makeMemoryCredentialStore());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const RMS::Bytes bytes(data + 1, data + size);
    void (*const parsers[])(myReader&) = {&Controller::loadGameData, &Controller::loadMapTemplates,
                                          &Controller::loadSkillTemplates, &Controller::loadItemTemplates};
    const auto gs = GameScr::getInstance();
    switch (data[0] % 9) {
        case 0: case 1: case 2: case 3:
            try {
                myReader r(bytes);
                parsers[data[0] % 9](r);
            } catch (const std::exception&) {
                // A damaged blob: asked for again.
            }
            break;
        case 4: RMS::saveData("kv_effect", bytes); gs->loadEffectData(); break;
        case 5: RMS::saveData("kv_arrow", bytes); gs->loadArrowData(); break;
        case 6: RMS::saveData("kv_part", bytes); GameScr::loadPartData(); break;
        case 7: RMS::saveData("kv_skill", bytes); gs->loadSkillData(); break;
        default: SmallImage::parseTable(bytes); break;
    }
    return 0;
}
