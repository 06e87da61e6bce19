#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/MyVector.h"
#include "framework/Types.h"
#include "world/Item.h"

class ChatPopup;
class Clan;
class Mob;
class Npc;
class TaskOrder;
class Part;
class SkillPaint;
class EffectCharPaint;
class EffectPaint;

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

    // Skills
    // The skill animation playing (null none), its frame list (0 standing, 1 in the air) and frame.
    std::shared_ptr<SkillPaint> skillPaint;
    int skillPaintVariant = 0;
    int skillPaintFrame = 0;
    // The three effect sprites of the skill animation (null none), their frames and offsets.
    std::shared_ptr<EffectCharPaint> skillSprite0;
    std::shared_ptr<EffectCharPaint> skillSprite1;
    std::shared_ptr<EffectCharPaint> skillSprite2;
    int skillSprite0Frame = 0, skillSprite0Dx = 0, skillSprite0Dy = 0;
    int skillSprite1Frame = 0, skillSprite1Dx = 0, skillSprite1Dy = 0;
    int skillSprite2Frame = 0, skillSprite2Dx = 0, skillSprite2Dy = 0;
    // The hit effects of the skill shown, one per target; an ended entry is null.
    std::vector<std::shared_ptr<EffectPaint>> effectPaints;
    // Starts the paint from its first frame, dropping the sprites of the one before.
    void setSkillPaint(const std::shared_ptr<SkillPaint>& paint, int variant);
    // The colour of the character's class, 0xRRGGBB.
    int getClassColor() const;
};
