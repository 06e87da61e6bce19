#pragma once
#include <array>
#include <memory>
#include <string>

#include "framework/MyVector.h"
#include "framework/Types.h"
#include "world/Item.h"

class ChatPopup;
class Clan;
class Mob;
class Npc;
class TaskOrder;
class Part;

// A player character: the own one (Char::myChar()) or another player in the map.
class Char {
public:
    virtual ~Char() = default;

    // The own character, created on first use.
    static std::shared_ptr<Char> myChar();
    // Forgets the own character; the next myChar() creates a new one.
    static void clearMyChar();

    static inline std::shared_ptr<Char> myCharInstance;
    static inline std::shared_ptr<Clan> clan;  // the own clan's information
    // While set on the game screen, the canvas swallows direction, fire and letter keys.
    static inline bool isKeyLocked = false;
    // The value the PK-mode menu sends for "PK team".
    static inline sbyte pkTypeA = 1;

    // Where each part of a pose goes: [pose][row][image index, dx, dy], rows head, leg, body,
    // weapon. A row's image is drawn at (x + dir * (image dx + dx), y + image dy - dy).
    using PoseRow = std::array<int, 3>;
    static const std::array<std::array<PoseRow, 4>, 30> partFrames;
    // The head drawn in place of a missing one: part 27 of the part table for gender 0, else
    // part 2; none when the table lacks it.
    static std::shared_ptr<Part> getDefaultPart(int gender);

    int charId = 0;
    std::string name;
    std::string clanName;
    sbyte clanRole = 0;
    bool isMe = false;
    // A flag of the character information (the own one decides where the skill blob is kept).
    bool infoFlag1 = false;
    int x = 24;
    int y = 24;
    int dir = 1;
    int status = 6;
    int hp = 0;
    int level = 0;
    int ch = 32;  // body height in pixels
    int xu = 0;
    int xuInBox = 0;
    int potentialPoints = 0;
    int skillPoints = 0;
    // The bag by slot; empty slots are null.
    ItemArray arrItemBag;
    // The five extra item slots.
    ItemArray arrItemOther = ItemArray(5);
    std::shared_ptr<Mob> mobMe2;
    std::shared_ptr<Npc> npcFocus;  // the NPC the own character has in focus
    std::shared_ptr<ChatPopup> chatPopup;  // the current speech bubble
    MyVector<std::shared_ptr<TaskOrder>> vTaskOrder;  // the own side quests
};
