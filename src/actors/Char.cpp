/*
 * Holds the basic state of a character and the lookups derived from it, along with the fixed table
 * that places body parts for each pose. The own character is one shared static instance, created
 * when first asked for, and the side-quest search goes through it. Colour, group and even-class
 * answers start from one class id, where 0 stands for no class. The mount kind tests start from
 * the item in mount slot 4 and give way to the form layer. The title fonts must be filled in once
 * the fonts exist.
 */
#include "actors/Char.h"

#include <exception>

#include "actors/NClass.h"
#include "actors/Part.h"
#include "automation/Code.h"
#include "framework/Res.h"
#include "framework/mFont.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "world/ItemTemplate.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace {
// A mount id missing from these two pairs counts as a plain mount.
constexpr short kMountA1 = 485, kMountA2 = 524, kMountB1 = 443, kMountB2 = 523;

bool isVillage(int mapId) {
    constexpr int villages[] = {1, 10, 17, 22, 27, 32, 38, 43, 48, 72};
    for (int v : villages)
        if (v == mapId) return true;
    return false;
}
}  // namespace

// The rows of mountFrames are picked by position, so their order matters. A repeated number fills
// several indexes: the run row gives 3051 at indexes 0 and 1, then 3052 at 2 and 3.
Char::Char()
    : mountFrames{{3049, 3050},
                  {3051, 3051, 3052, 3052, 3053, 3053},
                  {3054},
                  {3055},
                  {3056},
                  {3049, 3049, 3049, 3050, 3050, 3050}},
      mountRunFrames{1715, 1737, 1714, 1738},
      extraParts{-1, -1, -1, -1},
      lastAutoHpTime(mSystem::currentTimeMs()) {}

std::shared_ptr<Char> Char::myChar() {
    if (!myCharInstance) {
        myCharInstance = std::make_shared<Char>();
        myCharInstance->isMe = true;
        myCharInstance->camFollow = true;
        myCharInstance->lastWarpTime = mSystem::currentTimeMs();
    }
    return myCharInstance;
}

// Only the static reference is dropped, so a holder of the old pointer keeps that object alive.
// The switches are static and would outlast the character, hence the explicit reset; the values
// beside them, such as aHpValue, stay.
void Char::clearMyChar() {
    myCharInstance.reset();
    isAHP = isAMP = isAFood = isABuff = isAReviveParty = false;
    isAPickYen = isAPickYenHpMp = isAPickYenHpMpMaterial = isAPickNone = false;
}

// The index is the title style. The pointers are taken as they stand at the call, and the entries
// are null before it.
void Char::init() { titleFonts = {mFont::font10, mFont::font9, mFont::font3, mFont::font4}; }

// Body and leg depend on gender, so set gender first: 1 gives body 1 and leg 0, any other value
// body 10 and leg 9.
void Char::setDefaultParts() {
    setDefaultBody();
    setDefaultLeg();
    setDefaultWeapon();
}

// The dispatcher takes nClass from the class table by the server's class id; a character
// without one counts as class 0.
int Char::classId() const { return nClass ? nClass->classId : 0; }

int Char::getClassColor() const {
    switch (classId()) {
        case 1:
        case 2:
            return 0xFF0000;
        case 3:
        case 4:
            return 0x0080FF;
        case 5:
        case 6:
            return 0x719563;
        default:
            return 0x8B8B8B;
    }
}

int Char::getClassGroup() const {
    const int id = classId();
    // Pairs the ids by integer division: 3 gives 4 / 2 = 2 and 4 gives 5 / 2 = 2. Ids outside 1 to
    // 6 give 0.
    return id >= 1 && id <= 6 ? (id + 1) / 2 : 0;
}

bool Char::isEvenClass() const {
    const int id = classId();
    return id == 2 || id == 4 || id == 6;
}

// Tests run from the highest threshold down, so the first match wins: 1500 gives 3, 1499 gives 2.
int Char::getPointRankLevel() {
    if (pointTotal >= 4000) return 4;
    if (pointTotal >= 1500) return 3;
    if (pointTotal >= 600) return 2;
    if (pointTotal >= 200) return 1;
    return 0;
}

bool Char::isVillageMap() { return isVillage(TileMap::mapID); }

int Char::getSpeed() const {
    // Returns before the riding bonus, so the fixed speed is used unchanged.
    if (Code::fakeSpeedOn) return Code::fakeSpeed;
    if (isRidingA || isRidingB) return speed + 2;
    return speed;
}

namespace {
// The template id of the mount a character rides on, or -1: none, or the form layer is on.
int mountTemplateId(const Char& c) { return c.costumeEff6 >= 0 ? -1 : c.getMountTemplateId(); }
}  // namespace

bool Char::hasPlainMount() const {
    const int id = mountTemplateId(*this);
    // The id >= 0 test is needed because -1, no mount, differs from all four special ids and would
    // otherwise pass as plain.
    return id >= 0 && id != kMountA1 && id != kMountA2 && id != kMountB1 && id != kMountB2;
}

bool Char::hasMountKindA() const {
    const int id = mountTemplateId(*this);
    return id == kMountA1 || id == kMountA2;
}

bool Char::hasMountKindB() const {
    const int id = mountTemplateId(*this);
    return id == kMountB1 || id == kMountB2;
}

int Char::getMountTemplateId() const {
    // Slot 4 exists only from five entries up; a shorter array counts as no mount.
    if (arrItemMounts.size() <= 4) return -1;
    const auto& mount = arrItemMounts[4];
    return mount && mount->template_ ? mount->template_->id : -1;
}

// Unlike the kind tests, this ignores the form layer, so the level is still reported while that
// layer is on.
int Char::getMountLevel() const {
    if (arrItemMounts.size() <= 4 || !arrItemMounts[4]) return 0;
    return arrItemMounts[4]->extraLevel;
}

// The read order is the message layout. If maxHp fails, speed is already new while both maxima
// keep their old values, and the caller is not told.
void Char::readSpeedHpMp(Message& msg, const std::string&) {
    try {
        myReader& r = msg.reader();
        speed = r.readByte();
        maxHp = r.readInt();
        maxMp = r.readInt();
    } catch (const std::exception&) {
        // what was read stays
    }
}

std::shared_ptr<TaskOrder> Char::findTaskOrder(int id) {
    // The static instance keeps the list alive after the pointer returned here is gone, so the
    // loop must not clear the own character.
    for (const auto& order : myChar()->vTaskOrder)
        if (order && order->taskId == id) return order;
    return nullptr;
}

// Poses 8 to 11 fill only the head row, and poses 13 to 20 and 22 to 29 leave the weapon row at
// zeros. A zero row still reads as image 0 without offset, not as a marker for none.
const std::array<std::array<Char::PoseRow, 4>, 30> Char::partFrames = {{
    {{{0, -10, 32}, {1, -7, 7}, {1, -11, 15}, {1, -9, 45}}},
    {{{0, -10, 33}, {1, -7, 7}, {1, -11, 16}, {1, -9, 46}}},
    {{{1, -10, 33}, {2, -10, 11}, {2, -9, 16}, {1, -12, 49}}},
    {{{1, -10, 32}, {3, -11, 9}, {3, -11, 16}, {1, -13, 47}}},
    {{{1, -10, 34}, {4, -9, 9}, {4, -8, 16}, {1, -12, 47}}},
    {{{1, -10, 34}, {5, -11, 11}, {5, -10, 17}, {1, -13, 49}}},
    {{{1, -10, 33}, {6, -9, 9}, {6, -8, 16}, {1, -12, 47}}},
    {{{0, -9, 36}, {7, -5, 15}, {7, -10, 21}, {1, -8, 49}}},
    {{{4, -13, 26}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{5, -13, 25}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{6, -12, 26}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{7, -13, 25}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{0, -9, 35}, {8, -4, 13}, {8, -14, 27}, {1, -9, 49}}},
    {{{0, -9, 31}, {9, -11, 8}, {10, -10, 17}, {0, 0, 0}}},
    {{{2, -7, 33}, {9, -11, 8}, {11, -8, 15}, {0, 0, 0}}},
    {{{2, -8, 32}, {9, -11, 8}, {12, -8, 14}, {0, 0, 0}}},
    {{{2, -7, 32}, {9, -11, 8}, {13, -12, 15}, {0, 0, 0}}},
    {{{0, -11, 31}, {9, -11, 8}, {14, -15, 18}, {0, 0, 0}}},
    {{{2, -9, 32}, {9, -11, 8}, {15, -13, 19}, {0, 0, 0}}},
    {{{2, -9, 31}, {9, -11, 8}, {16, -7, 22}, {0, 0, 0}}},
    {{{2, -9, 32}, {9, -11, 8}, {17, -11, 18}, {0, 0, 0}}},
    {{{3, -12, 34}, {8, -4, 13}, {8, -15, 25}, {1, -10, 46}}},
    {{{0, -9, 32}, {8, -4, 9}, {10, -10, 18}, {0, 0, 0}}},
    {{{2, -7, 34}, {8, -4, 9}, {11, -8, 16}, {0, 0, 0}}},
    {{{2, -8, 33}, {8, -4, 9}, {12, -8, 15}, {0, 0, 0}}},
    {{{2, -7, 33}, {8, -4, 9}, {13, -12, 16}, {0, 0, 0}}},
    {{{0, -11, 32}, {7, -5, 9}, {14, -15, 19}, {0, 0, 0}}},
    {{{2, -9, 33}, {7, -5, 9}, {15, -13, 20}, {0, 0, 0}}},
    {{{2, -9, 32}, {7, -5, 9}, {16, -7, 23}, {0, 0, 0}}},
    {{{2, -9, 33}, {7, -5, 9}, {17, -11, 19}, {0, 0, 0}}},
}};

std::shared_ptr<Part> Char::getDefaultPart(int gender) { return GameScr::getPart(gender == 0 ? 27 : 2); }

int Char::distance(int x1, int y1, int x2, int y2) { return Res::distance(x1, y1, x2, y2); }
