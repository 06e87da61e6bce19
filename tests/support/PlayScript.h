#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/Types.h"
#include "support/LoginScript.h"
#include "support/TestServer.h"

// The server side of the world, played when a character is chosen: the own character's
// information (-30/-127: attack skills, potions and money), the entry into a packaged test map
// (-18) with two exits, one monster, a dummy, an NPC, one ground item, a title and one locked
// cell, and another character, "Lan", entering it (3). With the server it also plays the loop:
// attacks 1 to kHits - 1 on the monster (60) are answered with a hit of kDamage (-1), the
// kHits-th with its death, a yen drop (-4) and the experience kExp (5); picking the drop up
// (-14) gives kYen yen (-14); a public line (-23) comes back from the own character, then Lan's
// reply. A map change (-17) on the test map (its left exit) leaves it (-16) for the far map, which the packaged
// resources lack: its tiles answer the client's request for them (-28/-109), with a yen item
// (kFarItemId, kFarYen when picked up) and a monster (kHits blows kill it); a map change there
// leads back to the test map. Moves get no answer. What the client sends is recorded; the
// observations are safe to read from the test thread. The data the login script serves must carry the classes, skills,
// NPC and monster templates named here (GameDataBuilder's defaults do); install() adds the item
// templates of the potions and the yen.
class PlayScript {
public:
    // The test map of tile set 1 (30 x 14 cells): a floor along row 11, walls at both ends.
    static constexpr int kMapId = 251;
    static constexpr int kTileSet = 1;
    static constexpr int kZone = 2;
    static constexpr int kOwnId = 5001;
    static constexpr int kFloorY = 11 * 24;  // the feet on the floor
    static constexpr int kOwnX = 84;
    static inline const std::string kMapName = "Test Field";
    static constexpr int kMobs = 1, kExits = 2, kGroundItems = 1;
    // The left exit, to the far map: it ends past the wall at the map's start (x 0..24).
    static constexpr int kLeftExitMaxX = 60;
    // ---- the fight: the monster, its blows, its drop and the experience
    static constexpr int kMobId = 0, kMobX = 300, kMobHp = 100;
    static constexpr int kHits = 3;    // the kHits-th attack kills
    static constexpr int kDamage = 40;
    static constexpr int kDropId = 50, kDropX = 300;
    static constexpr int kYen = 25;
    static constexpr int64_t kExp = 600;
    // ---- the far map, of another tile set and size than any packaged map: its floor is row
    // kFarFloorRow, the arrival at its left end, the yen item, the monster, the exit at its right
    // end
    static constexpr int kFarMapId = 150;
    static constexpr int kFarTileSet = 2;
    static constexpr int kFarWidth = 40, kFarHeight = 20;
    static constexpr int kFarFloorRow = 17;
    static constexpr int kFarFloorY = kFarFloorRow * 24;
    static inline const std::string kFarMapName = "Far Meadow";
    static constexpr int kFarOwnX = 60;
    static constexpr int kFarItemId = 70, kFarItemX = 200, kFarYen = 40;
    static constexpr int kFarMobX = 480;
    static constexpr int kFarExitX = kFarWidth * 24 - 24;
    // ---- the other character
    static constexpr int kLanId = 5002, kLanX = 380;
    static inline const std::string kLanName = "Lan";
    static inline const std::string kLanReply = "Chào bạn!";
    // ---- item templates: weapon 1 and armour 2 (the builder's), the potions and the yen
    static constexpr int kItemTemplates = 20;
    static constexpr int kHpPotion = 16, kMpPotion = 17, kYenTemplate = 19;
    static constexpr int kPotions = 5;  // of each kind in the bag
    static constexpr int kHpPotionSlot = 2;
    // ---- the automation's scene, played for the character kAutoName: the test map's tiles and
    // contents under the id kAutoMapId, a map of the travel graph whose exit 1 (the right one)
    // leads to kAutoFarMapId, where the far map's tiles and contents lie. The first attack on the
    // monster is answered by its blow on the own character (down to kAutoLowHp, under half the
    // maximum), its hurt and its death with a drop of template kAutoDropTemplate beside it; a bag
    // item used (11) brings the HP to kAutoHealedHp (-30/-122), the drop picked up (-14) flies to
    // the character. A map change leads from one of the two maps to the other.
    static inline const std::string kAutoName = "Ren";
    static constexpr int kAutoMapId = 2, kAutoFarMapId = 1;
    static constexpr int kAutoDropId = 60, kAutoDropTemplate = 11;
    static constexpr int kAutoLowHp = 300, kAutoHealedHp = 800;
    static constexpr int kAutoHpPotion = 12;  // its bag's HP potion, of level 1

    // The client's resources (a res folder): the game data carries its icon table
    // ("img/kv_image"), the monster is answered (-28/-108) with the stand-in pictures
    // "mob/plain0" to "mob/plain3" of the client's zoom from there, and a small image asked for
    // (-28/-115) with its picture "x<zoom>/Small<id>" when there is one.
    std::string resDir;

    // The answer to the choice of a character: its information, the map and Lan.
    void install(LoginScript& login);
    // The same, and the answers of the loop on the server, the monster's pictures and the small
    // images among them; with resDir set, also the icon table of the game data.
    void install(LoginScript& login, TestServer& server);

    // The payloads, for tests that play them by hand.
    std::vector<sbyte> ownInfoPayload(const LoginScript::Character& c, int hpPotion = kHpPotion) const;
    std::vector<sbyte> mapEntryPayload(int mapId = kMapId) const;
    static std::vector<sbyte> farMapEntryPayload(int mapId = kFarMapId);
    // -28/-109: the far map's tiles, as the client's request for them is answered.
    static std::vector<sbyte> farMapTilesPayload();
    // The far map's tile numbers, row by row.
    static std::vector<uint8_t> farMapTiles();
    static std::vector<sbyte> lanEntersPayload();
    static std::vector<sbyte> mobHitPayload(int hits);  // after that many blows
    static std::vector<sbyte> mobDiesPayload(int floorY = kFloorY);
    static std::vector<sbyte> expPayload();
    static std::vector<sbyte> pickUpPayload(int itemId = kDropId, int yen = kYen);
    static std::vector<sbyte> chatPayload(int charId, const std::string& text);
    // -28/-108: the stand-in pictures of the zoom for a monster template, none when not found.
    std::vector<sbyte> mobImagePayload(short templateId, int zoom) const;
    // -28/-115: the packaged picture of a small image at the zoom; empty when there is none.
    std::vector<sbyte> iconPayload(int id, int zoom) const;

    // ---- holding the answers: while held, what the script would send waits until released, so
    // a test decides in which frame the client can first see it. Safe from any thread.
    void holdAnswers(bool on);
    void releaseAnswers();

    // ---- observations, in order of arrival
    std::vector<std::string> entered() const;  // characters the world was entered with
    std::vector<std::array<int, 2>> moves() const;     // 1: x, y
    std::vector<std::vector<int>> attacks() const;     // 60: the monster ids named
    std::vector<int> pickUps() const;                  // -14: the ground item ids
    std::vector<std::string> chats() const;            // -23: the texts
    int answeredAttacks() const;  // the attacks answered on the current map
    std::vector<int> mapChanges() const;    // -17: the map the character was on when it asked
    std::vector<int> mapsRequested() const;  // -28/-109: the map ids asked for
    std::vector<int> itemUses() const;       // 11: the bag indexes

private:
    void onAttack(TestServer& s, const TestServer::Frame& f);
    void onPickUp(TestServer& s, const TestServer::Frame& f);
    void onChat(TestServer& s, const TestServer::Frame& f);
    void onMapChange(TestServer& s);
    void onMapRequest(TestServer& s, const TestServer::Frame& f);
    void onItemUse(TestServer& s, const TestServer::Frame& f);
    void onAutoAttack(TestServer& s);
    // Sends, or queues while the answers are held.
    void answer(TestServer& s, sbyte command, std::vector<sbyte> payload);
    // The scene's near and far map ids; under mutex_.
    int nearMapId() const { return autoScene_ ? kAutoMapId : kMapId; }
    int farMapId() const { return autoScene_ ? kAutoFarMapId : kFarMapId; }

    mutable std::mutex mutex_;
    std::vector<std::string> entered_;
    std::vector<std::array<int, 2>> moves_;
    std::vector<std::vector<int>> attacks_;
    std::vector<int> pickUps_;
    std::vector<std::string> chats_;
    std::vector<int> mapChanges_;
    std::vector<int> mapsRequested_;
    std::vector<int> itemUses_;
    bool autoScene_ = false;  // the character chosen is kAutoName
    int hits_ = 0;  // blows answered on the current map
    int zoom_ = 1;  // the client's, from its description
    int mapId_ = kMapId;  // where the character is
    bool picked_ = false;     // the current map's item
    bool holding_ = false;
    std::vector<std::pair<TestServer*, TestServer::Frame>> held_;
};
