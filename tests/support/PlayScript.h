#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "framework/Types.h"
#include "support/LoginScript.h"
#include "support/TestServer.h"

// The server side of the way into the world, played when a character is chosen: the own
// character's information (-30/-127) and the entry into a packaged test map (-18) with two exits,
// monsters of both templates, a dummy, an NPC, two ground items, a title and one locked cell.
// install() makes it the login script's answer to the choice; the payloads serve tests that
// play them by hand. The data the login script serves must carry the classes, skills, items, NPC
// and monster templates named here (GameDataBuilder's defaults do).
class PlayScript {
public:
    // The test map of tile set 1 (30 x 14 cells): a floor along row 11, walls at both ends.
    static constexpr int kMapId = 251;
    static constexpr int kTileSet = 1;
    static constexpr int kZone = 2;
    static constexpr int kOwnId = 5001;
    static constexpr int kFloorY = 11 * 24;  // the feet on the floor
    static inline const std::string kMapName = "Test Field";
    static constexpr int kMobs = 3, kExits = 2, kGroundItems = 2;

    // The answer to the choice of a character: its information, then the map.
    void install(LoginScript& login);
    // The own character's information for the chosen character (gender and head from the list).
    std::vector<sbyte> ownInfoPayload(const LoginScript::Character& c) const;
    std::vector<sbyte> mapEntryPayload() const;

    // Characters the world was entered with, in order.
    std::vector<std::string> entered() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entered_;
};
