/*
 * Plays the world's server side for a client under test, building each message byte by byte with
 * MessageBuilder. Choosing a character sends its information, the near map and Lan; after that,
 * the registered handlers react to the client's commands. A handler that keeps state records the
 * request and updates the map, blow and pick-up fields under mutex_, then lets go of the lock and
 * hands a payload to answer(), which sends or queues it. That order matters, because answer()
 * takes the same non-recursive mutex. The observers copy the recorded lists under that lock.
 */
#include "support/PlayScript.h"

#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>

#include "net/Cmd.h"
#include "net/myReader.h"
#include "support/AppearanceRecord.h"
#include "support/MessageBuilder.h"

namespace {
// Both equipment lists of ownInfoPayload hold this many entries, with -1 for an empty one.
constexpr int kBodyEntries = 16;
constexpr int kBagSlots = 12;
// The versions of the game data and item templates served: other than a stock login script's.
constexpr int kDataVersion = 2, kItemVersion = 2;
constexpr int kEffects = 6;
constexpr int kMobFrames = 4;  // stand, step, hurt, attack
constexpr int kOtherItemId = 41, kNpcX = 640, kDummyX = 560, kOtherItemX = 460;

// The far map in tile set 2's numbers: '#' ground, 'd' dirt, '-' a platform, 'p' parallax, ','
// grass to press.
int farTileOf(char c) {
    // '.' and any character not listed become tile 0.
    switch (c) {
        case '#': return 2;
        case 'd': return 40;
        case '-': return 1;
        case 'p': return 8;
        case ',': return 7;
        default: return 0;
    }
}
// Must stay kFarHeight rows of kFarWidth characters, since farMapTilesPayload sends those sizes
// ahead of the tiles. Row 17, counted from 0, is the ground and has to agree with kFarFloorRow.
const std::vector<std::string> kFarRows = {
    "........................................",
    "........................................",
    "....pppp.................pppp...........",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "..............------....................",
    "........................................",
    "........................................",
    "......------................------......",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "##########,,,,##########################",
    "dddddddddddddddddddddddddddddddddddddddd",
    "dddddddddddddddddddddddddddddddddddddddd",
};

// A file that can't be opened gives an empty vector, so callers test the size instead of catching
// an error.
std::vector<uint8_t> readResource(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

// The hook stored in login captures this script and login itself by address, so both must outlive
// its last call.
void PlayScript::install(LoginScript& login) {
    // The skill animations' frames name effect sprites up to 6: the effect table has them all,
    // and no arrow flies (the blow lands as the animation plays).
    login.data.effects = kEffects;
    login.data.arrows = 0;
    login.data.items = kItemTemplates;
    login.data.itemTypes = {{kHpPotion, 16}, {kMpPotion, 17}, {kYenTemplate, 19}, {kAutoHpPotion, 16}};
    login.data.itemLevels = {{kAutoHpPotion, 1}};  // the automation drinks only what the level allows
    login.versions[0] = kDataVersion;
    login.versions[3] = kItemVersion;
    login.onSelect = [this, &login](TestServer& s, const std::string& name) {
        // A name that matches no character still enters, with the defaults of Character and the
        // name asked for.
        LoginScript::Character chosen;
        chosen.name = name;
        for (const auto& c : login.currentCharacters())
            if (c.name == name) chosen = c;
        int map = kMapId;
        {
            // autoScene_ has to be set before nearMapId() is called, because that reads it: "Ren"
            // gets map 2, another name map 251. The copy in map is used once the lock is gone.
            std::lock_guard lock(mutex_);
            entered_.push_back(name);
            autoScene_ = name == kAutoName;
            map = mapId_ = nearMapId();
        }
        answer(s, Cmd::CHAR_SUB, ownInfoPayload(chosen, name == kAutoName ? kAutoHpPotion : kHpPotion));
        answer(s, Cmd::In::MAP_ENTRY, mapEntryPayload(map));
        answer(s, Cmd::In::CHAR_ENTERS, lanEntersPayload());
    };
}

// Two handlers take GENERAL_SUB, this one for map tiles and a later one for pictures; each returns
// early on a subcommand that isn't its own.
void PlayScript::install(LoginScript& login, TestServer& server) {
    install(login);
    // Monster pictures are answered by the handler below, from mobImagePayload.
    login.answersMobImages = false;
    server.on(Cmd::ACCOUNT_SUB, [this](TestServer&, const TestServer::Frame& f) {
        // Byte 0 is the subcommand and byte 2 the zoom, hence the minimum of three bytes. Until
        // this message arrives zoom_ stays 1.
        if (f.payload.size() < 3 || f.payload[0] != static_cast<sbyte>(Cmd::AccountSub::CLIENT_INFO)) return;
        std::lock_guard lock(mutex_);
        zoom_ = f.payload[2];
    });
    server.on(Cmd::GENERAL_SUB, [this](TestServer& s, const TestServer::Frame& f) { onMapRequest(s, f); });
    server.on(Cmd::MAP_CHANGE, [this](TestServer& s, const TestServer::Frame&) { onMapChange(s); });
    // The icon table of the packaged atlases goes out in the game data, as a server's does.
    if (!resDir.empty())
        if (auto table = readResource(resDir + "/img/kv_image"); table.size() >= 2) login.imageTable = table;
    server.on(Cmd::GENERAL_SUB, [this](TestServer& s, const TestServer::Frame& f) {
        if (f.payload.empty()) return;
        const sbyte sub = f.payload[0];
        if (sub != static_cast<sbyte>(Cmd::GeneralSub::REQUEST_MOB_IMAGE) &&
            sub != static_cast<sbyte>(Cmd::GeneralSub::REQUEST_ICON))
            return;
        int zoom = 1;
        {
            // Only the zoom is copied under the lock; reading the files and answering happen
            // without it.
            std::lock_guard lock(mutex_);
            zoom = zoom_;
        }
        // An exception while reading drops the request without an answer and keeps it from leaving
        // the handler.
        try {
            myReader r(f.payload);
            // Skips the subcommand, so the next read starts at the id: an int for an icon, a short
            // for a monster template.
            r.readByte();
            if (sub == static_cast<sbyte>(Cmd::GeneralSub::REQUEST_ICON)) {
                // An icon without a picture gets no answer at all, while a monster request is
                // answered even when there are no pictures.
                if (auto payload = iconPayload(r.readInt(), zoom); !payload.empty())
                    answer(s, Cmd::GENERAL_SUB, std::move(payload));
            } else {
                answer(s, Cmd::GENERAL_SUB, mobImagePayload(r.readShort(), zoom));
            }
        } catch (const std::exception&) {
        }
    });
    server.on(Cmd::PLAYER_MOVE, [this](TestServer&, const TestServer::Frame& f) {
        try {
            // Both coordinates are read before anything is stored, so a move is recorded whole or
            // not at all.
            myReader r(f.payload);
            const int x = r.readShort();
            const int y = r.readShort();
            std::lock_guard lock(mutex_);
            moves_.push_back({x, y});
        } catch (const std::exception&) {
        }
    });
    server.on(Cmd::ATTACK_MOB, [this](TestServer& s, const TestServer::Frame& f) { onAttack(s, f); });
    server.on(Cmd::ITEM_PICK, [this](TestServer& s, const TestServer::Frame& f) { onPickUp(s, f); });
    server.on(Cmd::CHAT_PUBLIC, [this](TestServer& s, const TestServer::Frame& f) { onChat(s, f); });
    server.on(Cmd::ITEM_USE, [this](TestServer& s, const TestServer::Frame& f) { onItemUse(s, f); });
}

// Each non-empty use is recorded, but only the automation's scene answers. The index isn't checked
// there: any bag slot sets the HP to kAutoHealedHp.
void PlayScript::onItemUse(TestServer& s, const TestServer::Frame& f) {
    if (f.payload.empty()) return;
    {
        std::lock_guard lock(mutex_);
        itemUses_.push_back(f.payload[0]);
        if (!autoScene_) return;
    }
    answer(s, Cmd::CHAR_SUB, MessageBuilder(Cmd::CHAR_SUB, Cmd::CharSub::ME_HP).i32(kAutoHealedHp).payload());
}

// Plays the whole fight for one blow. onAttack calls it with the lock released and hits_ already
// at kHits, which is what lets onPickUp accept the drop afterwards.
void PlayScript::onAutoAttack(TestServer& s) {
    // Has to match the current HP written by ownInfoPayload. The blow sent is the difference, 900
    // - 300 = 600, which leaves kAutoLowHp.
    constexpr int kOwnHp = 900;  // ownInfoPayload's
    answer(s, Cmd::In::MOB_ATTACKS_ME, MessageBuilder(Cmd::In::MOB_ATTACKS_ME).byte(kMobId).i32(kOwnHp - kAutoLowHp).payload());
    answer(s, Cmd::In::MOB_HIT, mobHitPayload(1));
    answer(s, Cmd::In::MOB_DIES,
           MessageBuilder(Cmd::In::MOB_DIES)
               .byte(kMobId)
               .i32(kDamage)
               .boolean(false)
               .i16(kAutoDropId)
               .i16(kAutoDropTemplate)
               .i16(kMobX)
               .i16(kFloorY)
               .payload());
}

// The request's content is ignored: each map change leads to the other map of the scene, 251 to
// 150 and back, or 2 to 1 and back for the automation.
void PlayScript::onMapChange(TestServer& s) {
    int to = kMapId;
    bool far = false;
    {
        std::lock_guard lock(mutex_);
        // Stored before mapId_ is overwritten, so the list holds the map being left.
        mapChanges_.push_back(mapId_);
        // Here far describes the destination; in onAttack and onPickUp it describes the map the
        // character is on.
        far = mapId_ != farMapId();
        to = far ? farMapId() : nearMapId();
        mapId_ = to;
        // The map entered starts with a living monster and its item not yet picked up, also on a
        // return to it.
        hits_ = 0;
        picked_ = false;
    }
    answer(s, Cmd::In::MAP_LEAVE, {});
    // Lan stands only on the near map, so the far map's entry isn't followed by CHAR_ENTERS.
    if (far) {
        answer(s, Cmd::In::MAP_ENTRY, farMapEntryPayload(to));
    } else {
        answer(s, Cmd::In::MAP_ENTRY, mapEntryPayload(to));
        answer(s, Cmd::In::CHAR_ENTERS, lanEntersPayload());
    }
}

// The tiles of a map the client lacks: the far map's own, a packaged one's from the resources.
void PlayScript::onMapRequest(TestServer& s, const TestServer::Frame& f) {
    if (f.payload.size() < 2 || f.payload[0] != static_cast<sbyte>(Cmd::GeneralSub::MAP_FROM_SERVER)) return;
    // Payload bytes are signed: map 150 arrives as -106 and would not equal farMapId() without the
    // conversion.
    const int id = static_cast<uint8_t>(f.payload[1]);
    int packaged = id;  // the packaged map whose tiles answer
    {
        std::lock_guard lock(mutex_);
        mapsRequested_.push_back(id);
        // In the automation's scene id 1 is answered with the far map's tiles and id 2 with the
        // file of map 251. An id that is neither the near nor the far map keeps its own number.
        if (id == farMapId()) packaged = kFarMapId;
        else if (id == nearMapId()) packaged = kMapId;
    }
    // The far map's tiles are built in code, so this answer comes before the check of resDir and
    // works without resources.
    if (packaged == kFarMapId) {
        answer(s, Cmd::GENERAL_SUB, farMapTilesPayload());
        return;
    }
    if (resDir.empty()) return;
    std::ifstream in(resDir + "/map/" + std::to_string(packaged), std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    if (file.size() < 2) return;  // a map this server does not have
    MessageBuilder b(Cmd::GENERAL_SUB, Cmd::GeneralSub::MAP_FROM_SERVER);
    // The file goes out unchanged, in the place where farMapTilesPayload writes width, height and
    // tiles.
    b.bytes(std::vector<sbyte>(file.begin(), file.end()));
    answer(s, Cmd::GENERAL_SUB, b.payload());
}

// Each payload byte names a monster, but only the first decides whether the blow counts. The
// attack is recorded before that check, so attacks() also lists the ones left unanswered.
void PlayScript::onAttack(TestServer& s, const TestServer::Frame& f) {
    std::vector<int> ids;
    for (sbyte b : f.payload) ids.push_back(static_cast<uint8_t>(b));
    int hits = 0;
    bool far = false, once = false;
    {
        std::lock_guard lock(mutex_);
        attacks_.push_back(ids);
        // Once hits_ reaches kHits the monster is dead, and further attacks get no answer until a
        // map change resets the count.
        if (ids.empty() || ids[0] != kMobId || hits_ >= kHits) return;
        far = mapId_ == farMapId();
        once = autoScene_ && !far;  // one blow kills there
        // With kHits at 3, the first two blows give 1 and 2 and are answered as hits, the third as
        // the death. The automation's near map jumps straight to 3.
        hits = once ? (hits_ = kHits) : ++hits_;
    }
    if (once) {
        onAutoAttack(s);
        return;
    }
    if (hits < kHits) {
        answer(s, Cmd::In::MOB_HIT, mobHitPayload(hits));
        return;
    }
    // The drop lies on the floor of the current map, so the height is chosen here; its x is the
    // same on both.
    answer(s, Cmd::In::MOB_DIES, mobDiesPayload(far ? kFarFloorY : kFloorY));
    answer(s, Cmd::In::EXP_GAINED, expPayload());
}

// The id is recorded even when the pick-up is refused, and a refusal sends nothing.
void PlayScript::onPickUp(TestServer& s, const TestServer::Frame& f) {
    int id = 0;
    try {
        myReader r(f.payload);
        id = r.readShort();
    } catch (const std::exception&) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pickUps_.push_back(id);
        // The test map's drop once its monster is dead; the far map's item at any time.
        const bool far = mapId_ == farMapId();
        // The one id accepted: 70 on the far map of either scene, 60 on the automation's near map,
        // 50 on the test map. Another ground item, such as kOtherItemId, is recorded only.
        const int drop = far ? kFarItemId : autoScene_ ? kAutoDropId : kDropId;
        // picked_ makes a second request for the same item go unanswered until the next map
        // change.
        if (id != drop || (!far && hits_ < kHits) || picked_) return;
        picked_ = true;
    }
    // The automation's drop is an item and not yen, so its message ends after the id, without the
    // amount pickUpPayload adds.
    if (id == kAutoDropId)
        answer(s, Cmd::In::ITEM_PICKED_UP, MessageBuilder(Cmd::In::ITEM_PICKED_UP).i16(id).payload());
    else if (id == kFarItemId)
        answer(s, Cmd::In::ITEM_PICKED_UP, pickUpPayload(kFarItemId, kFarYen));
    else
        answer(s, Cmd::In::ITEM_PICKED_UP, pickUpPayload());
}

void PlayScript::onChat(TestServer& s, const TestServer::Frame& f) {
    std::string text;
    try {
        myReader r(f.payload);
        text = r.readUTF();
    } catch (const std::exception&) {
        return;
    }
    {
        // Recorded before the echo is sent, so a test that has seen the echo finds the text in
        // chats().
        std::lock_guard lock(mutex_);
        chats_.push_back(text);
    }
    answer(s, Cmd::CHAT_PUBLIC, chatPayload(kOwnId, text));
    answer(s, Cmd::CHAT_PUBLIC, chatPayload(kLanId, kLanReply));
}

// Must be called without mutex_ held, as it locks it itself. The send happens after the lock is
// released.
void PlayScript::answer(TestServer& s, sbyte command, std::vector<sbyte> payload) {
    {
        std::lock_guard lock(mutex_);
        if (holding_) {
            // Only the server's address is kept, so the server must still exist when the queue is
            // released.
            held_.emplace_back(&s, TestServer::Frame{command, std::move(payload)});
            return;
        }
    }
    s.send(command, std::move(payload));
}

// Switching off also sends what has queued up. releaseAnswers() alone lets the queue out but
// leaves holding_ on, so later answers wait again.
void PlayScript::holdAnswers(bool on) {
    {
        std::lock_guard lock(mutex_);
        holding_ = on;
    }
    if (!on) releaseAnswers();
}

void PlayScript::releaseAnswers() {
    std::vector<std::pair<TestServer*, TestServer::Frame>> out;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the queue under the lock, so no frame is sent twice; the frames then go
        // out in the order they were queued.
        out.swap(held_);
    }
    for (const auto& [server, frame] : out) server->send(frame);
}

// The message has no field names, so order and width of each value are the contract: one value too
// many or too few shifts everything after it.
std::vector<sbyte> PlayScript::ownInfoPayload(const LoginScript::Character& c, int hpPotion) const {
    MessageBuilder b(Cmd::CHAR_SUB, Cmd::CharSub::ME_LOAD_INFO);
    b.i32(kOwnId).utf("");  // no clan: no role byte
    b.byte(0).byte(c.gender).i16(c.head >= 0 ? c.head : 23).byte(4).utf(c.name);
    b.byte(0).byte(0);                                 // PK points and type
    // The 900 is repeated as kOwnHp in onAutoAttack; change both together.
    b.i32(1000).i32(900).i32(500).i32(450);            // max hp, hp, max mp, mp
    b.i64(1500).i64(0);                                // experience
    b.i16(5).i16(3).byte(1);                           // regeneration, class 1
    b.i16(0).i16(10).i16(10).i32(20).i32(20).i16(1);   // potentials, skill points
    b.byte(2).i16(0).i16(2);                           // the first level of the attack skills 0 and 1
    b.i32(5000).i32(100).i32(10);                      // xu, yen, luong
    // Twelve slots follow: 0 weapon, 1 armour, 2 HP potions, 3 MP potions, 4 to 11 empty. The
    // loop's start has to follow the number of slots written out, and kHpPotionSlot the position
    // of the potions.
    b.byte(kBagSlots);
    b.i16(1).boolean(false).byte(2).boolean(false).i16(1);  // a weapon of upgrade 2
    b.i16(2).boolean(true).byte(0).boolean(false).i16(1);   // an armour, locked
    // Potions have no upgrade byte between the two flags, unlike the weapon and the armour above.
    b.i16(hpPotion).boolean(false).boolean(false).i16(kPotions);  // kHpPotionSlot
    b.i16(kMpPotion).boolean(false).boolean(false).i16(kPotions);
    for (int i = 4; i < kBagSlots; ++i) b.i16(-1);
    b.i16(1).byte(1).byte(0);  // the weapon worn
    // Starts at 1 because the weapon has filled entry 0.
    for (int i = 1; i < kBodyEntries; ++i) b.i16(-1);
    b.boolean(false).boolean(false);
    for (int i = 0; i < 4; ++i) b.i16(-1);   // no costume parts
    for (int i = 0; i < 10; ++i) b.i16(-1);  // no costume effects
    for (int i = 0; i < kBodyEntries; ++i) b.i16(-1);
    b.i16(-1);
    return b.payload();
}

// Only the id varies: the test map and the automation's near map share tile set, name and
// contents. Each count goes before its records, so raising kExits, kMobs or kGroundItems needs
// another record written here.
std::vector<sbyte> PlayScript::mapEntryPayload(int mapId) const {
    MessageBuilder b(Cmd::In::MAP_ENTRY);
    b.byte(mapId).byte(kTileSet).byte(0).byte(0).utf(kMapName).byte(kZone);
    b.i16(kOwnX).i16(kFloorY);
    b.byte(kExits);
    // An exit is two corners. The left one spans x 0 to 60 and y 192 to 264, the right one ends at
    // 720, the map's width of 30 cells of 24.
    b.i16(0).i16(kFloorY - 72).i16(kLeftExitMaxX).i16(kFloorY);
    b.i16(696).i16(kFloorY - 72).i16(720).i16(kFloorY);
    b.byte(kMobs);
    b.boolean(false).boolean(false).boolean(false).boolean(false).boolean(false);
    b.i16(0).byte(1).i32(kMobHp).byte(3).i32(kMobHp);  // template 0, which stays where it is
    b.i16(kMobX).i16(kFloorY).byte(5).byte(0).boolean(false);
    b.byte(1).utf("Dummy").i16(kDummyX).i16(kFloorY);
    b.byte(1).byte(1).i16(kNpcX).i16(kFloorY).byte(0);
    b.byte(kGroundItems);
    b.i16(kOtherItemId).i16(0).i16(kOtherItemX).i16(kFloorY);
    b.utf(kMapName);
    b.byte(1).byte(9).byte(7);  // the empty cell of the test map that is meant to be locked
    return b.payload();
}

std::vector<sbyte> PlayScript::farMapEntryPayload(int mapId) {
    MessageBuilder b(Cmd::In::MAP_ENTRY);
    b.byte(mapId).byte(kFarTileSet).byte(0).byte(0).utf(kFarMapName).byte(kZone);
    b.i16(kFarOwnX).i16(kFarFloorY);
    b.byte(1);  // the exit back, at the right end
    // Spans x 936 to 960 and y 336 to 408, the last cell of the map's width.
    b.i16(kFarExitX).i16(kFarFloorY - 72).i16(kFarWidth * 24).i16(kFarFloorY);
    b.byte(1);
    b.boolean(false).boolean(false).boolean(false).boolean(false).boolean(false);
    b.i16(0).byte(1).i32(kMobHp).byte(3).i32(kMobHp);
    b.i16(kFarMobX).i16(kFarFloorY).byte(5).byte(0).boolean(false);
    b.byte(0);  // no dummy
    b.byte(0);  // no NPC
    b.byte(1);
    // Lies there from the start, which is why onPickUp asks for no dead monster on this map.
    b.i16(kFarItemId).i16(kYenTemplate).i16(kFarItemX).i16(kFarFloorY);
    b.utf(kFarMapName);
    b.byte(0);  // no locked cell
    return b.payload();
}

// Tile (x, y) is at y * 40 + x: the first grass cell, (10, 17), is number 690 and holds 7.
std::vector<uint8_t> PlayScript::farMapTiles() {
    std::vector<uint8_t> tiles;
    for (const auto& row : kFarRows)
        for (char c : row) tiles.push_back(static_cast<uint8_t>(farTileOf(c)));
    return tiles;
}

std::vector<sbyte> PlayScript::farMapTilesPayload() {
    MessageBuilder b(Cmd::GENERAL_SUB, Cmd::GeneralSub::MAP_FROM_SERVER);
    // Each size is sent as one byte, followed by the 800 tiles.
    b.byte(kFarWidth).byte(kFarHeight);
    const auto tiles = farMapTiles();
    b.bytes(std::vector<sbyte>(tiles.begin(), tiles.end()));
    return b.payload();
}

std::vector<sbyte> PlayScript::lanEntersPayload() {
    MessageBuilder b(Cmd::In::CHAR_ENTERS);
    b.i32(kLanId);
    AppearanceRecord lan;
    lan.name = kLanName;
    lan.x = kLanX;
    lan.y = kFloorY;
    lan.gender = 0;
    lan.head = 27;
    lan.appendTo(b);
    return b.payload();
}

// Sends the HP left, then the damage: 60 after one blow, 20 after two. A third would give -20, so
// onAttack sends mobDiesPayload instead.
std::vector<sbyte> PlayScript::mobHitPayload(int hits) {
    return MessageBuilder(Cmd::In::MOB_HIT)
        .byte(kMobId)
        .i32(kMobHp - hits * kDamage)
        .i32(kDamage)
        .boolean(false)
        .payload();
}

std::vector<sbyte> PlayScript::mobDiesPayload(int floorY) {
    return MessageBuilder(Cmd::In::MOB_DIES)
        .byte(kMobId)
        .i32(kDamage)
        .boolean(false)
        .i16(kDropId)
        .i16(kYenTemplate)
        .i16(kDropX)
        .i16(floorY)
        .payload();
}

std::vector<sbyte> PlayScript::expPayload() { return MessageBuilder(Cmd::In::EXP_GAINED).i64(kExp).payload(); }

std::vector<sbyte> PlayScript::pickUpPayload(int itemId, int yen) {
    return MessageBuilder(Cmd::In::ITEM_PICKED_UP).i16(itemId).i16(yen).payload();
}

// The same command carries the own line and Lan's reply; charId alone tells who speaks.
std::vector<sbyte> PlayScript::chatPayload(int charId, const std::string& text) {
    return MessageBuilder(Cmd::CHAT_PUBLIC).i32(charId).utf(text).payload();
}

std::vector<sbyte> PlayScript::iconPayload(int id, int zoom) const {
    if (resDir.empty() || id < 0) return {};
    // Per-id pictures lie one zoom folder deeper than the others: "x<z>/x<z>/Small<id>.png".
    const std::string folder = "/x" + std::to_string(zoom);
    // Icon 5 at zoom 2 is read from "/x2/x2/Small5.png" under resDir.
    const auto bytes = readResource(resDir + folder + folder + "/Small" + std::to_string(id) + ".png");
    if (bytes.empty()) return {};
    MessageBuilder b(Cmd::GENERAL_SUB, Cmd::GeneralSub::REQUEST_ICON);
    b.i32(id).i32(static_cast<int>(bytes.size()));
    b.bytes(std::vector<sbyte>(bytes.begin(), bytes.end()));
    return b.payload();
}

// templateId is only echoed in the answer; every template gets the same pictures.
std::vector<sbyte> PlayScript::mobImagePayload(short templateId, int zoom) const {
    std::vector<std::vector<uint8_t>> pictures;
    for (int f = 0; f < kMobFrames && !resDir.empty(); ++f) {
        auto bytes = readResource(resDir + "/x" + std::to_string(zoom) + "/mob/plain" + std::to_string(f) + ".png");
        if (bytes.empty()) break;
        pictures.push_back(std::move(bytes));
    }
    // All four frames or none: if one is missing, those already read are dropped and the count
    // sent is 0.
    if (pictures.size() != static_cast<size_t>(kMobFrames)) pictures.clear();
    MessageBuilder b(Cmd::GENERAL_SUB, Cmd::GeneralSub::REQUEST_MOB_IMAGE);
    b.i16(templateId).byte(0).byte(static_cast<int>(pictures.size()));
    for (const auto& p : pictures) {
        // The length goes first, as it tells where one picture ends and the next begins.
        b.i32(static_cast<int>(p.size()));
        b.bytes(std::vector<sbyte>(p.begin(), p.end()));
    }
    b.boolean(false).i32(0);  // no sequences, no frames
    return b.payload();
}

// This and the following observers return copies, so the result doesn't change while the server
// goes on recording.
std::vector<std::string> PlayScript::entered() const {
    std::lock_guard lock(mutex_);
    return entered_;
}

std::vector<std::array<int, 2>> PlayScript::moves() const {
    std::lock_guard lock(mutex_);
    return moves_;
}

std::vector<std::vector<int>> PlayScript::attacks() const {
    std::lock_guard lock(mutex_);
    return attacks_;
}

std::vector<int> PlayScript::pickUps() const {
    std::lock_guard lock(mutex_);
    return pickUps_;
}

std::vector<std::string> PlayScript::chats() const {
    std::lock_guard lock(mutex_);
    return chats_;
}

std::vector<int> PlayScript::mapChanges() const {
    std::lock_guard lock(mutex_);
    return mapChanges_;
}

std::vector<int> PlayScript::mapsRequested() const {
    std::lock_guard lock(mutex_);
    return mapsRequested_;
}

std::vector<int> PlayScript::itemUses() const {
    std::lock_guard lock(mutex_);
    return itemUses_;
}

// Falls back to 0 on a map change, unlike the size of attacks(). In the automation's scene one
// blow on the near map already makes it kHits.
int PlayScript::answeredAttacks() const {
    std::lock_guard lock(mutex_);
    return hits_;
}
