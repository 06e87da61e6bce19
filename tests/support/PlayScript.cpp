#include "support/PlayScript.h"

#include "net/Cmd.h"
#include "support/MessageBuilder.h"

namespace {
constexpr int kBodyEntries = 16;
constexpr int kBagSlots = 12;
}  // namespace

void PlayScript::install(LoginScript& login) {
    login.onSelect = [this, &login](TestServer& s, const std::string& name) {
        LoginScript::Character chosen;
        chosen.name = name;
        for (const auto& c : login.currentCharacters())
            if (c.name == name) chosen = c;
        {
            std::lock_guard lock(mutex_);
            entered_.push_back(name);
        }
        s.send(Cmd::CHAR_SUB, ownInfoPayload(chosen));
        s.send(Cmd::In::MAP_ENTRY, mapEntryPayload());
    };
}

std::vector<sbyte> PlayScript::ownInfoPayload(const LoginScript::Character& c) const {
    MessageBuilder b(Cmd::CHAR_SUB, Cmd::CharSub::ME_LOAD_INFO);
    b.i32(kOwnId).utf("");  // no clan: no role byte
    b.byte(0).byte(c.gender).i16(c.head >= 0 ? c.head : 23).byte(4).utf(c.name);
    b.byte(0).byte(0);                                 // PK points and type
    b.i32(1000).i32(900).i32(500).i32(450);            // max hp, hp, max mp, mp
    b.i64(1500).i64(0);                                // experience
    b.i16(5).i16(3).byte(1);                           // regeneration, class 1
    b.i16(0).i16(10).i16(10).i32(20).i32(20).i16(1);   // potentials, skill points
    b.byte(2).i16(0).i16(2);                           // the first level of skills 0 and 1
    b.i32(5000).i32(100).i32(10);                      // xu, yen, luong
    b.byte(kBagSlots);
    b.i16(1).boolean(false).byte(2).boolean(false).i16(1);  // a weapon of upgrade 2
    b.i16(2).boolean(true).byte(0).boolean(false).i16(1);   // an armour, locked
    for (int i = 2; i < kBagSlots; ++i) b.i16(-1);
    b.i16(1).byte(1).byte(0);  // the weapon worn
    for (int i = 1; i < kBodyEntries; ++i) b.i16(-1);
    b.boolean(false).boolean(false);
    for (int i = 0; i < 4; ++i) b.i16(-1);   // no costume parts
    for (int i = 0; i < 10; ++i) b.i16(-1);  // no costume effects
    for (int i = 0; i < kBodyEntries; ++i) b.i16(-1);
    b.i16(-1);
    return b.payload();
}

std::vector<sbyte> PlayScript::mapEntryPayload() const {
    MessageBuilder b(Cmd::In::MAP_ENTRY);
    b.byte(kMapId).byte(kTileSet).byte(0).byte(0).utf(kMapName).byte(kZone);
    b.i16(84).i16(kFloorY);  // the own position
    b.byte(kExits);
    b.i16(0).i16(kFloorY - 72).i16(24).i16(kFloorY);
    b.i16(696).i16(kFloorY - 72).i16(720).i16(kFloorY);
    b.byte(kMobs);
    for (int i = 0; i < kMobs; ++i) {
        b.boolean(false).boolean(false).boolean(false).boolean(false).boolean(false);
        b.i16(i == 2 ? 1 : 0).byte(1).i32(100).byte(3 + i).i32(100);
        b.i16(300 + 60 * i).i16(kFloorY).byte(5).byte(0).boolean(false);
    }
    b.byte(1).utf("Dummy").i16(560).i16(kFloorY);
    b.byte(1).byte(1).i16(200).i16(kFloorY).byte(0);
    b.byte(kGroundItems);
    b.i16(41).i16(0).i16(400).i16(kFloorY);
    b.i16(42).i16(2).i16(430).i16(kFloorY);
    b.utf(kMapName);
    b.byte(1).byte(9).byte(7);  // the empty cell of the test map that is meant to be locked
    return b.payload();
}

std::vector<std::string> PlayScript::entered() const {
    std::lock_guard lock(mutex_);
    return entered_;
}
