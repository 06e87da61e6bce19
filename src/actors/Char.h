#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "actors/MainObject.h"
#include "framework/MyVector.h"
#include "framework/Types.h"
#include "framework/mHashtable.h"
#include "world/Item.h"

class Arrow;
class ChatPopup;
class Clan;
class DataSkillEff;
class Domsang;
class Effect;
class EffectCharPaint;
class EffectPaint;
class ItemMap;
class Message;
class Mob;
class MovePoint;
class NClass;
class Npc;
class Part;
class Skill;
class SkillPaint;
class SkillInfoPaint;
class SkillTemplate;
class Task;
class TaskOrder;
class mFont;
class mGraphics;

// A player character: the own one (Char::myChar()) or another player in the map. The
// definitions are spread over Char*.cpp by concern: the model here in Char.cpp, the per-tick
// update and the status steps in CharUpdate.cpp, walking and queued steps in CharMove.cpp, hits,
// death and revival in CharDamage.cpp, focus in CharFocus.cpp, attack in CharAttack.cpp, skills
// in CharSkills.cpp, the effect layers in CharLayers.cpp, items in CharItems.cpp, the riders of
// the special mounts and their trails in CharMounts.cpp, the riding images in CharRiding.cpp,
// drawing and the body paint in CharPaint.cpp.
class Char : public MainObject, public std::enable_shared_from_this<Char> {
public:
    Char();

    // ---- status codes (the values of status)
    static constexpr sbyte STATUS_STAND = 1;
    static constexpr sbyte STATUS_RUN = 2;
    static constexpr sbyte STATUS_JUMP = 3;
    static constexpr sbyte STATUS_FALL = 4;
    static constexpr sbyte STATUS_DYING = 5;  // flying toward the death point
    static constexpr sbyte STATUS_IDLE = 6;   // waiting for the next queued step; after construction
    static constexpr sbyte STATUS_7 = 7;      // tested by the game screen only
    static constexpr sbyte STATUS_8 = 8;      // tested by the game screen only
    static constexpr sbyte STATUS_ARC = 9;
    static constexpr sbyte STATUS_SWIM = 10;
    static constexpr sbyte STATUS_SINK = 11;
    static constexpr sbyte STATUS_GLIDE = 12;
    static constexpr sbyte STATUS_INERT = 13;
    static constexpr sbyte STATUS_DEAD = 14;
    static constexpr sbyte STATUS_HIDDEN = 15;  // neither drawn nor focusable

    // ---- the own character
    // The own character, created on first use (with isMe and camFollow set).
    static std::shared_ptr<Char> myChar();
    // Forgets the own character and turns the automation switches off; the next myChar()
    // creates a new one.
    static void clearMyChar();
    // Builds the statics that need the fonts; called at start once the fonts exist.
    static void init();

    // ---- default parts
    void setDefaultBody() { body = static_cast<short>(gender == 1 ? 1 : 10); }
    void setDefaultLeg() { leg = static_cast<short>(gender == 1 ? 0 : 9); }
    void setDefaultWeapon() { weapon = 15; }
    void setDefaultParts();

    // ---- class, rank, map and mounts
    // The class id, 0 for a character without class.
    int classId() const;
    int getClassColor() const;
    int getClassGroup() const;
    bool isEvenClass() const;
    // 0 to 4 by pointTotal.
    static int getPointRankLevel();
    // The current map is a village.
    static bool isVillageMap();
    // The automation's fixed speed while its switch is on; else speed, 2 more while riding A or B.
    int getSpeed() const;
    // The mount item (slot 4 of arrItemMounts) by kind; all false while the form layer is on.
    bool hasPlainMount() const;
    bool hasMountKindA() const;
    bool hasMountKindB() const;
    // The template id of the item in mount slot 4 (-1 none) and its mount level (extraLevel, 0 none).
    int getMountTemplateId() const;
    int getMountLevel() const;
    // speed, maxHp and maxMp, big-endian; a failed read keeps what was read before it.
    void readSpeedHpMp(Message& msg, const std::string& unused);

    // ---- per-tick update (CharUpdate.cpp)
    // The per-tick step: layers, pets, the own automation, regeneration, the camera target, the
    // own walk or the queued steps of another character, then the step of the status.
    virtual void update();
    // The status steps, run by update.
    void stepStand();   // 1
    void stepRun();     // 2
    void stepJump();    // 3
    void stepFall();    // 4
    void stepDying();   // 5: the flight to the death point
    void stepArc();     // 9
    void stepSwim();    // 10
    void stepSink();    // 11
    void stepGlide();   // 12
    // The pets follow the character.
    void updatePet();      // mobMe
    void updatePetNear();  // mobMe of a template above 235
    void updatePet2();     // mobMe2
    // Presses the grass under the feet and lets the neighbouring columns spring back.
    void markGrass();
    // The sparkle behind a fine kind-B mount, every 8th tick.
    void spawnRideSparkle(int x, int y);
    // Another character stuck in the air or in a wall settles on the ground below.
    void snapToGround();
    // The frame of the plain mount by status.
    void stepMountFrames();
    // The position lies in an exit rectangle of the map (edges included).
    bool isInWaypoint() const;
    // The x range the own character keeps to at the height y (see CharUpdate.cpp).
    std::pair<int, int> ownXRange(int y) const;

    // ---- walking and queued steps (CharMove.cpp)
    // Walks the own character to (x, y) by move requests; -1 keeps the own coordinate. False
    // when the target is the own position. A target outside the map throws std::out_of_range.
    static bool moveTo(int x, int y);
    // moveTo a standing point near (x, y); false when there is none.
    static bool moveToNearestGround(int x, int y);
    // Queues a step of another character toward (x, y).
    void goTo(int x, int y);
    // Walks to the nearest NPC of the template, focuses it and asks for its menu entry.
    static void talkToNpc(int templateId, int menu, int option);

    // ---- hits, death and revival (CharDamage.cpp)
    // The next update starts the dying flight to (x, y).
    void queueDie(short x, short y);
    void startDie(short x, short y);
    void revive();
    // A hit: hp and mp lowered (another character takes the server's hp), the damage text or
    // the dodge text, and the hit effect (the kind's own with useKindEffect). Virtual so that
    // tests can watch the blows monsters and their darts deal.
    virtual void takeDamage(int damage, int mpLoss, bool useKindEffect, int kind);

    // ---- focus
    // The NPC of the template nearest to the own character (the first of equals); null when
    // the map has none.
    static std::shared_ptr<Npc> findNearestNpcByTemplate(int templateId);
    // The own character's automatic focus step, once per update: keeps a focus still in range,
    // else takes the nearest eligible ground item, monster, NPC or character.
    void updateOwnChar();
    // The change-target step: lists what lies in view and focuses the entry after the current
    // one, wrapping to the first.
    void buildFocusList();
    // The character lies in the camera view, counting 30 px more below it.
    bool isInCamera() const;
    // The character lies in the camera view and is neither hidden nor invisible.
    static bool isCharInCamera(const Char& c);
    // Index of the first character of the map with that id, else -1.
    static int findCharIndexById(int charId);
    // Own character: drops the NPC focus and the NPC's link back to this character.
    void clearNpcFocus();
    // Keeps the focus of one kind (0 monster, 1 NPC, 2 character, 3 ground item) and drops the
    // others; any other kind changes nothing.
    void clearOtherFocus(int kind);
    // The own character's side quest of that id, or null.
    static std::shared_ptr<TaskOrder> findTaskOrder(int id);

    // ---- skills and attack
    // Starts the paint from its first frame, dropping the sprites of the one before.
    void setSkillPaint(const std::shared_ptr<SkillPaint>& paint, int variant);
    // Starts a skill paint (variant 0 on ground, 1 in the air), nothing while an automation task
    // runs. The own character's current skill must be out of its cool-down (else it is marked
    // refused and nothing is shown) and pays its mana; the class sound plays for the own
    // character and for another one in the camera.
    void useSkillPaint(const std::shared_ptr<SkillPaint>& paint, int variant);
    // The attack step of the skill paint playing, once per update.
    void updateSkillPaint();
    // The own character's position report, once per update.
    void sendPosition();
    // Switches the current skill back to the remembered attack skill, at most once per 500 ms.
    // Virtual, as setAttack, so that tests can watch what an arrival runs.
    virtual void restoreAttackSkill();
    // The hit entries of the current skill use; the own character also picks its targets
    // around the focus and sends the attack. Does nothing while an automation task runs.
    virtual void setAttack();
    // The own character may hit the target with its current skill (judged for the own
    // character whatever this is).
    bool canAttack(const std::shared_ptr<Char>& target) const;
    // The target is in the own party.
    static bool isPartyMember(const Char& target);
    // Reach of the current skill around its target; 0 without a skill.
    int getSkillRangeX() const;
    int getSkillRangeY() const;
    // The first learnt skill of that template, or null.
    std::shared_ptr<Skill> getSkillByTemplate(const std::shared_ptr<SkillTemplate>& skillTemplate) const;
    // The attack sound of the class, louder for the own character; the paint's id chooses
    // among the sounds of class 5.
    void playSkillSound(const SkillPaint& sp);

    // ---- layers (CharLayers.cpp)
    // A layer animation is drawn in two passes with one frame and place: the under pass
    // (DataSkillEff::paintFrameFront, the frame's second piece list) before the body and the
    // over pass (DataSkillEff::paintFrameBack, the first list) after it.
    // The ten costume values; fewer than ten are ignored. Value 5 above 3000 is a title style.
    void setCostumeEffects(const std::vector<short>& values) override;
    // The cached animation of a layer id (null for a negative id), made and loaded on first use
    // and stamped with the current second on every use. isForm reads the sequence as a form's
    // action table; the cache is keyed by the id alone.
    static std::shared_ptr<DataSkillEff> getEffData(short id, bool isForm);
    // Drops the cache entries unused for more than 60 s.
    static void clearOldEffData();
    // Per-update steps: the sequence layers 5, 7 and the extra layer, the form preview's stand
    // sequence, and the form (its offsets and Char::pose).
    void stepCostumeEff5();
    void stepCostumeEff7();
    void stepExtraLayer();
    void stepFormPreview();
    void stepForm();
    // Run by paintBody at its start, once a paint: the blocks of the block layers (every 3
    // ticks for layer 3, every 6 for the others) and the form's block (every 10 ticks).
    void advanceLayerBlocks();
    void advanceFormBlock();
    // The frames of the block layers: 30 x block + the ride pose of the layer's ride step
    // while riding (layers 2, 4 and 9 also in form) outside statuses 1 and 6, else + pose.
    int getCostumeFrame0() const;
    int getCostumeFrame1() const;
    int getCostumeFrame2() const;
    int getCostumeFrame3() const;
    int getCostumeFrame4() const;
    int getCostumeFrame8() const;
    int getCostumeFrame9() const;
    // The form's frame: its action sequence by status at formActionIndex plus the form block;
    // 0 without loaded form data or with an empty sequence. Keeps the sequence in formActionTable.
    sbyte getFormFrame();
    // Offsets of the lifted layers: the form's lift, or 12 while riding; the shift by mount and
    // facing; the lift by riding mode.
    int getLayerLift();
    int getLayerShiftX() const;
    int getLayerLiftRide() const;
    // 2 x pose for pose 0 or 1 in statuses 1 and 6, else 0.
    int getPoseBob() const;
    // Both passes of layers 0, 1 and 8 over a ridden mount, about the point (x, y) given.
    void paintCostumeEff0World(mGraphics& g, int x, int y);
    void paintCostumeEff1World(mGraphics& g, int x, int y);
    void paintCostumeEff8World(mGraphics& g, int x, int y);
    // Layer 3: paintCostumeEff3Back is its under pass, paintCostumeEff3Front its over pass,
    // about the character's position (x, y).
    void paintCostumeEff3Back(mGraphics& g, int x, int y, const std::shared_ptr<DataSkillEff>& data);
    void paintCostumeEff3Front(mGraphics& g, int x, int y, const std::shared_ptr<DataSkillEff>& data);
    // Equipment-tab previews at (x, y) with pose 0 or 1: layers 0, 1, 2 both passes; layers 3
    // and 4 the under pass (First, before the parts) and the over pass (Second, after them).
    void paintCostumeEff0(mGraphics& g, int x, int y, int previewPose);
    void paintCostumeEff1(mGraphics& g, int x, int y, int previewPose);
    void paintCostumeEff2(mGraphics& g, int x, int y, int previewPose);
    void paintCostumeEff3First(mGraphics& g, int x, int y, int previewPose);
    void paintCostumeEff3Second(mGraphics& g, int x, int y, int previewPose);
    void paintCostumeEff4First(mGraphics& g, int x, int y, int previewPose);
    void paintCostumeEff4Second(mGraphics& g, int x, int y, int previewPose);
    // The mount tab's form preview at (x, y), mirrored.
    void paintCostumeEff6(mGraphics& g, int x, int y);
    // Slot 1 (2) plays entry n of GameScr::effectTable from frame 0; an entry missing leaves
    // the slot empty.
    void setEffectPaint(int n);
    void setEffectPaint2(int n);
    // Marks the options of a worn item that count: of option type 2 the first setCount, of
    // types 3 to 7 those the upgrade reaches (4, 8, 12, 14, 16); every other one inactive.
    static void activateItemOptions(const ItemPtr& item, int setCount);

    // ---- items and mounts
    // The trail particles of riding B and riding A.
    void addTrailKindB();
    void addTrailKindA();

    // The integer distance between two points.
    static int distance(int x1, int y1, int x2, int y2);

    // ---- inventory (CharInventory.cpp): the server's answers to item moves. A slot outside
    // its array ends a handler where it stands; an empty source slot moves nothing.
    // Wears, rides or leaves bag item n; throws std::out_of_range for a slot outside the arrays.
    void useItem(int n);
    void itemBodyToBag(Message& msg);
    void itemBoxToBag(Message& msg);
    void itemBagToBox(Message& msg);
    // The stone-refining result of commands 19 (paidInOneCoin) and 20.
    void combineItems(Message& msg, bool paidInOneCoin);
    // A malformed message throws, its error tagged with this method's name.
    void itemMonToBag(Message& msg);
    // Merge the stackable stacks that do not expire, then close the gaps.
    void bagSort();
    void boxSort();
    // The own task is finished: the mark, the quest items and the NPC marks go.
    void finishTask();
    // Asks to use the first bag item of that template type the level allows; true when asked.
    bool useItemOfType(int type);
    // Which options of the worn items count: the three sets and the weapon's class options.
    void updateEquipSetOptions();

    // ---- body-part table
    // Where each part of a pose goes: [pose][row][image index, dx, dy], rows head, leg, body,
    // weapon. A row's image is drawn at (x + dir * (image dx + dx), y + image dy - dy).
    using PoseRow = std::array<int, 3>;
    static const std::array<std::array<PoseRow, 4>, 30> partFrames;
    // The head drawn in place of a missing one: part 27 of the part table for gender 0, else
    // part 2; none when the table lacks it.
    static std::shared_ptr<Part> getDefaultPart(int gender);

    // ---- riding images and mount frames (CharRiding.cpp)
    // The rider's head, body and leg images: the server's tables first, the built-in ones
    // otherwise. The head and body lookups set headDx, headDy and bodyDx, bodyDy.
    int getHeadImageRiding();
    int getBodyImageRiding();
    int getLegImageRiding() const;
    // mountFrames = the server's frame rows of the mount item's template; none when it sent none.
    void loadMountFrames();

    // ---- drawing (CharPaint.cpp)
    // The per-frame paint: attached animations, name lines, skill step or body, arrow, hit
    // effects, effect slots, pets, trail particles.
    virtual void paint(mGraphics& g);
    // One frame of the skill animation, then the body.
    void paintSkillStep(mGraphics& g);
    // The layered body: the layers' blocks, the parts (the slot-11 head, the default head for a
    // missing or unloaded one), the accessory frame, then the grave of a dead character, the
    // own invisible character's marker, or the under passes, the body by riding mode and the
    // over passes; the held mark. A failure ends this character's body paint for the frame.
    void paintBody(mGraphics& g);
    // The body on foot: the parked mount, the accessory, weapon, leg or layer 2, head and body
    // or layers 0 and 1 (moved by the form), layer 8 and the cape. layers: 0, 1, 2 and 8.
    void paintPlainBody(mGraphics& g, const Part* headPart, const Part* bodyPart, const Part* legPart,
                        const Part* weaponPart, const std::optional<std::array<int, 4>>& accessory,
                        const std::array<std::shared_ptr<DataSkillEff>, 4>& layers, bool formOn);
    // The kind-A rider: mount image by template, level and bob, the dash images or wings, the
    // rider's body and head images or layers 1 and 0, then layer 8. No weapon.
    void paintRiderKindA(mGraphics& g, const Part* headPart);
    // The kind-B rider: the mount frame and bob, the weapon, the mount image, the eye of a fine
    // mount 443, the rider's body and head images or layers 1 and 0, then layer 8.
    void paintRiderKindB(mGraphics& g, const Part* weaponPart, const Part* headPart);
    // The name, escort, clan and mark lines, and the own character's focused character's hp bar.
    void paintName(mGraphics& g);
    // The name alone (party members).
    void paintNameOnly(mGraphics& g);
    // A 26 x 4 bar, its top-left corner at (x, y).
    void paintHpBar(mGraphics& g, int x, int y) const;
    // The accessory of body slot 12 by game tick; paintAccessoryStill draws its fifth image.
    void paintAccessory(mGraphics& g, int x, int y) const;
    void paintAccessoryStill(mGraphics& g, int x, int y) const;
    void paintCapeRunning(mGraphics& g, int x, int y) const;
    // The current kind-C mount frame at (x, y), mirrored by facing; nothing outside the rows.
    void paintPlainMount(mGraphics& g) const;
    // A rider on a kind-C mount: weapon (when given), accessory, mount, body, head.
    void paintRiderKindC(mGraphics& g, const Part* weaponPart, const Part* headPart,
                         const std::optional<std::array<int, 4>>& accessoryFrames,
                         const std::shared_ptr<DataSkillEff>& layer8);
    // Costume layer 4 at its place by riding mode: paintLayer4Front is its under pass (drawn
    // before the body), paintLayer4Back its over pass (after it).
    void paintLayer4Front(mGraphics& g);
    void paintLayer4Back(mGraphics& g);
    // The image lists of the accessory (slot 12), the cape (slot 13) and the two mount-A trails.
    std::optional<std::array<int, 4>> getAccessoryFrames() const;
    std::optional<std::array<int, 5>> getCapeFrames() const;
    std::optional<std::array<int, 3>> getTrailFramesA() const;
    std::optional<std::array<int, 12>> getTrailFramesA2() const;
    static int absDiff(int a, int b) { return a > b ? a - b : b - a; }

    // ==== statics
    static inline std::shared_ptr<Char> myCharInstance;
    static inline std::shared_ptr<Clan> clan;  // the own clan's information
    // While set on the game screen, the canvas swallows direction, fire and letter keys; the
    // own character neither moves nor acts.
    static inline bool isKeyLocked = false;

    // Automation switches and values, stored per character by the automation's settings.
    static inline bool isAHP = false;  // use HP potions below aHpValue percent
    static inline int aHpValue = 20;
    static inline bool isAMP = false;  // use MP potions below aMpValue percent
    static inline int aMpValue = 20;
    static inline bool isAFood = false;  // eat food of level aFoodValue
    static inline int aFoodValue = 70;
    static inline bool isABuff = false;         // cast the buff skills
    static inline bool isAReviveParty = false;  // revive the party member reviveCharId
    static inline int reviveCharId = 0;
    // Pick-up filters of the automatic focus; at most one is on, none: every item type.
    static inline bool isAPickYen = false;               // type 19
    static inline bool isAPickYenHpMp = false;           // types 16, 17, 19
    static inline bool isAPickYenHpMpMaterial = false;   // types 16, 17, 19, 26
    static inline bool isAPickNone = false;              // none
    // The focus was chosen from the focus list; the automatic focus keeps it while in view.
    static inline bool isListFocus = false;

    // PK type values, compared with typePk.
    static inline sbyte pkTypeA = 1;  // mutual PK (also what the PK-mode menu sends for "PK team")
    static inline sbyte pkTypeB = 4;  // team 1
    static inline sbyte pkTypeC = 5;  // team 2
    static inline sbyte pkTypeD = 6;  // team 3
    static inline sbyte pkTypeE = 7;  // team 4

    static inline int pointTotal = 0;  // ranked by getPointRankLevel
    static inline bool isChangingMap = false;   // a map-change request was sent for this map
    static inline bool isWaitMapChange = false;  // input waits for the next map information
    static inline bool sendPosNeeded = true;     // the own position is to be sent again
    // ms after lastWarpTime before the end of a swim asks for a position resend.
    static constexpr short STAND_SEND_DELAY = 250;
    // Vertical bob of a monster's stand frames (read by the monster painter).
    static constexpr std::array<sbyte, 12> mobFrameOffsets = {0, 0, 0, -1, -1, -1, -2, -2, -2, -1, -1, -1};
    // Effect data of the costume layers by the decimal text of the layer id.
    static inline mHashtable<std::string, std::shared_ptr<DataSkillEff>> effDataCache;
    // The name fonts by title style; built by init.
    static inline std::array<std::shared_ptr<mFont>, 4> titleFonts{};
    // The poses of the costume layers' ride steps, the same for every character.
    static constexpr std::array<short, 10> rideStepPoses = {2, 2, 3, 3, 4, 4, 5, 5, 6, 6};

    // ==== identity and class
    int charId = 0;
    std::string name;
    int gender = 0;  // 0 or 1: chooses the default body and leg
    std::shared_ptr<NClass> nClass;
    int level = 0;
    std::string clanName;
    sbyte clanRole = 0;
    sbyte typePk = 0;
    sbyte pkPoint = 0;
    bool isMe = false;
    bool camFollow = false;  // the camera follows this character
    bool isInvisible = false;
    bool isUntouchable = false;  // cannot be attacked or focused
    // The flag of the character information read just before isUntouchable; chooses the title
    // font for the name and where the skill blob is kept.
    bool infoFlag1 = false;
    int infoStat = 0;  // a number of the viewed character's information
    bool moveLocked = false;    // the keys do not move the character
    bool actionLocked = false;  // no action on the focus; an overlay is painted
    bool markMode = false;      // own character: the game screen shows the direction marks
    int savedSkillTemplateId = 0;  // compared by the skill lists; nothing sets it
    int64_t lastUpdateTime = 0;    // last moved by the server or last seen out of view, ms
    bool wasOutOfView = false;

    // ==== stats and money
    int hp = 0;
    int maxHp = 0;
    int mp = 0;
    int maxMp = 0;
    int hpFromServer = 0;  // another character's hit points as last sent
    int hpRegen = 0;
    int mpRegen = 0;
    int speed = 0;  // pixels per frame
    int64_t exp = 0;
    int64_t expExtra = 0;
    int potentialPoints = 0;
    int skillPoints = 0;
    std::array<int, 4> potentials{};
    int xu = 0;
    int yen = 0;
    int luong = 0;
    int moneyExtra = 0;
    int xuInBox = 0;  // coins kept in the storage box
    // Status-panel stats and records.
    int attack = 0;
    int damageReduction = 0;
    int resistFire = 0;
    int resistIce = 0;
    int resistWind = 0;
    int accuracy = 0;
    int dodge = 0;
    int critical = 0;
    int counterMelee = 0;
    int antiAether = 0;
    int antiAetherBack = 0;
    int actionPoints = 0;
    std::array<int, 10> fameByType{};  // by item template type 0 to 9
    int starFame = 0;
    int dailyQuestsDone = 0;
    int beastHuntsLeft = 0;
    int caveEntriesLeft = 0;
    int potentialBooksRead = 0;
    int skillBooksRead = 0;
    int windThunderCakes = 0;
    int iceFireCakes = 0;

    // ==== position and movement
    int x = 24;
    int y = 24;  // the feet
    int vx = 0;
    int vy = 0;
    int dir = 1;  // 1 right, -1 left
    int status = STATUS_IDLE;
    int frameCount = 0;
    int dieTargetX = 0;  // also the roll flag of a fall
    int dieTargetY = 0;
    short dieX = 0;  // a queued death point
    short dieY = 0;
    int pose = 0;  // index into partFrames
    int lastStandX = 0;
    int lastStandY = 0;
    int startX = 0;  // the position when the update began
    int startY = 0;
    int jumpTopY = 0;
    int arcDy = 0;
    bool useRollFrames = true;
    int groundSnapCount = 0;
    int serverX = 0;
    int serverY = 0;
    int cxSend = 0;  // the own position last sent
    int cySend = 0;
    MyVector<std::shared_ptr<MovePoint>> vMovePoints;
    std::shared_ptr<MovePoint> currentMovePoint;
    std::optional<std::array<short, 3>> teleport;  // a pending teleport {counter, x, y}
    int64_t lastStandTime = 0;
    int64_t moveStopTime = 0;
    bool movedSinceStop = false;
    int64_t lastWarpTime = 0;
    bool isHeld = false;
    bool showHeldMark = false;
    sbyte hurtTicks = 0;
    int eyeFrame = 0;  // 0..5
    int rideRunTicks = 0;
    int cw = 22;  // body width, height and their halves
    int ch = 32;
    int chw = 11;
    int chh = 16;

    // ==== riding
    bool isRidingA = false;  // mounts 485 and 524
    bool isRidingB = false;  // mounts 443 and 523
    bool isRidingC = false;  // any other mount
    bool isRidingAOff = false;  // riding A dropped, the mount parked at lastStandX, lastStandY
    bool isMountDash = false;
    int mountOption66 = 0;
    int trailPoint1X = 0;
    int trailPoint1Y = 0;
    int trailPoint2X = 0;
    int trailPoint2Y = 0;
    MyVector<std::shared_ptr<Domsang>> vDomsang;  // trail particles
    // The kind-C mount frames by row: stand, run, jump, fall, dead, after dismount.
    std::vector<std::vector<int>> mountFrames;
    std::array<int, 4> mountRunFrames{};

    // ==== look
    short head = 0;
    short leg = 0;
    short body = 0;
    short weapon = 0;
    std::array<short, 4> extraParts{};
    short accessoryTemplateId = -1;   // another character's accessory of body slot 12
    short accessory2TemplateId = -1;  // and of body slot 13

    // ==== items (empty slots null; an array not yet sent is empty)
    ItemArray arrItemBag;
    ItemArray arrItemBox;
    ItemArray arrItemBody;  // by item template type
    ItemArray arrItemMounts = ItemArray(5);  // slot 4 is the mount
    ItemArray arrItemOther = ItemArray(5);

    // ==== skills, effects and marks
    MyVector<std::shared_ptr<Skill>> vSkill;       // learnt
    MyVector<std::shared_ptr<Skill>> vSkillFight;  // castable
    std::shared_ptr<Skill> mySkill;
    std::shared_ptr<Skill> lastAttackSkill;
    bool isSkillSwitchBack = false;
    MyVector<std::shared_ptr<Effect>> vEff;  // active buffs and debuffs
    bool effect7Active = false;
    int effect7Ticks = 0;
    sbyte duelResultMark = 0;
    std::shared_ptr<ChatPopup> chatPopup;  // the current speech bubble

    // ==== focus, attack and pets
    using FocusEntry =
        std::variant<std::shared_ptr<Mob>, std::shared_ptr<Npc>, std::shared_ptr<Char>, std::shared_ptr<ItemMap>>;
    std::shared_ptr<Mob> mobFocus;
    std::shared_ptr<Npc> npcFocus;
    // Characters focus and target each other: those links are back-references, so that two
    // that target each other are freed with the map.
    std::weak_ptr<Char> charFocus;
    std::shared_ptr<ItemMap> itemFocus;
    MyVector<FocusEntry> focusList;
    std::vector<std::shared_ptr<Mob>> attackMobs;
    std::vector<std::weak_ptr<Char>> attackChars;
    int testCharId = -9999;  // duel partners, -9999 none
    int testCharId2 = -9999;
    bool isAttacking = false;
    int64_t lastAttackTime = 0;
    int64_t lastRestoreTime = 0;  // last switch back to the attack skill
    int64_t lastPosSendTime = 0;  // last position report
    std::shared_ptr<Mob> mobMe;
    std::shared_ptr<Mob> mobMe2;

    // ==== tasks
    std::shared_ptr<Task> taskMaint;
    int taskId = 0;
    MyVector<std::shared_ptr<TaskOrder>> vTaskOrder;  // the own side quests

    // ==== costume and effect layers (-1: no layer)
    short costumeEff0 = -1;  // replaces the head
    short costumeEff1 = -1;  // replaces the body
    short costumeEff2 = -1;  // replaces the leg
    short costumeEff3 = -1;  // hides the weapon
    short costumeEff4 = -1;  // around the body; hides the accessory image
    short costumeEff5 = -1;
    short costumeEff6 = -1;  // the form: replaces the pose animation
    short costumeEff7 = -1;
    short costumeEff8 = -1;
    short costumeEff9 = -1;
    short infoShort = -1;  // the extra layer
    sbyte titleStyle = 0;
    int costumeBlock0 = 0, costumeBlock1 = 0, costumeBlock2 = 0, costumeBlock3 = 0, costumeBlock4 = 0,
        costumeBlock8 = 0, costumeBlock9 = 0;
    int costumeStep0 = 0, costumeStep1 = 0, costumeStep2 = 0, costumeStep3 = 0, costumeStep4 = 0,
        costumeStep8 = 0, costumeStep9 = 0;
    int costumeSeqIndex5 = 0, costumeSeqIndex7 = 0, extraLayerSeqIndex = 0;
    int costumeFrame5 = 0, costumeFrame7 = 0, extraLayerFrame = 0;
    sbyte formBlock = 0;
    int formActionIndex = 0;
    std::vector<sbyte> formActionTable;  // empty: none
    int formPose = 0;
    int formShiftX = 0;
    int formLiftY = 0;
    sbyte formPreviewBlock = 0;
    int formPreviewIndex = 0;
    int previewBlock0 = 0, previewBlock1 = 0, previewBlock2 = 0;
    sbyte previewBlock3 = 0;
    int previewBlock4 = 0;
    int rideCLift = 0;  // the rider's lift on a plain mount, 0..2
    std::shared_ptr<EffectCharPaint> effectPaint1;
    std::shared_ptr<EffectCharPaint> effectPaint2;
    int effectPaint1Frame = 0;
    int effectPaint2Frame = 0;

    // ==== drawing state
    int hpBarFocus = 0;  // height above the feet of the next name line
    int headDx = 0, headDy = 0, bodyDx = 0, bodyDy = 0;  // rider image offsets
    int mountFrameRow = 0;
    int mountFrameIndex = 0;
    int accessoryFrame = 0;
    int mountExtraFrame = 0;
    int mountBFrame = 0;
    int mountBBob = 0;
    int riderShiftX = 0;
    std::shared_ptr<SkillPaint> skillPaint;  // the skill animation playing, null none
    int skillPaintVariant = 0;  // its frame list: 0 on ground, 1 in the air
    int skillPaintFrame = 0;
    // The hit effects of the skill shown, one per target; an ended entry is null.
    std::vector<std::shared_ptr<EffectPaint>> effectPaints;
    // The three effect sprites of the skill animation (null none), their frames and offsets.
    std::shared_ptr<EffectCharPaint> skillSprite0, skillSprite1, skillSprite2;
    int skillSprite0Frame = 0, skillSprite0Dx = 0, skillSprite0Dy = 0;
    int skillSprite1Frame = 0, skillSprite1Dx = 0, skillSprite1Dy = 0;
    int skillSprite2Frame = 0, skillSprite2Dx = 0, skillSprite2Dy = 0;
    std::shared_ptr<Arrow> arrow;

    // ==== automation timers
    int64_t lastAutoHpTime = 0;
    int64_t lastAutoBuffTime = 0;
    int64_t lastAutoReviveTime = 0;  // the last automatic revive request
    // ms between two automatic revive requests while the own character stays dead.
    static constexpr int64_t AUTO_REVIVE_INTERVAL = 2000;

private:
    // The steps of update, in their order. The two that return false end the update.
    // The layers, the paid revive, the pets, the duel mark, the attack step and the mount trails.
    void updateLayersAndPets();
    // The own automatic HP and MP potions, food, buffs and party revive.
    void updateAutomation();
    // Effects on the hit points and mana, and the regeneration.
    void updateEffectsAndRegen();
    // The own character: bounds, exits, the walk to a point, the position resend.
    bool updateOwnWalk();
    // Another character standing or idle follows its queued steps.
    bool followQueuedSteps();
    // The step of the status; a hurt character holds its hurt pose instead.
    void runStatusStep();
    // A teleport shows its effect, waits ten updates and moves the character.
    void updateTeleport();
    // Clear motion: vx, vy, frameCount and dieTargetX to 0.
    void clearMotion();
    // Status 6 with the motion cleared.
    void idle();
    // Status 1 from now.
    void stand();
    // After 7000 ms standing: riding B starts, riding A parks the mount.
    void rideAfterStandStill();
    // The own character in an exit: asks for the map change once and clears the keys.
    bool leaveByWaypoint();
    // The wall ahead in the facing direction at height yy, the left side probed at x - chw -
    // leftInset; true when there is one.
    bool wallAhead(int yy, int leftInset) const;
    // The wall push-back of the jump and the fall: only within 12 px of the wall's column.
    void pushBackNearWall(int yy);
    // Another character keeps vx from carrying it past its current step's x.
    void keepVxToStep();
    // Two dust puffs at the feet.
    void dustAtFeet() const;
    // This character as a shared object; null for one not held by a shared pointer.
    std::shared_ptr<Char> self();
    // The frame list of the skill paint playing; null without one.
    const std::vector<SkillInfoPaint>* currentSkillFrames() const;
    // Steps 5 to 8 of the skill paint step: the buff request, or the attack at the trigger frame.
    void runSkillTrigger(int triggerFrame);
    // Ends the skill animation; another character stands or idles.
    void endSkillPaint();
    void setAttackOwn();
    void setAttackOther();
    // Hit entries for the targets, monsters first, with the current paint's hit effect.
    std::vector<std::shared_ptr<EffectPaint>> hitEntries(const std::vector<std::shared_ptr<Mob>>& mobs,
                                                         const std::vector<std::shared_ptr<Char>>& chars) const;
    // The chain lightning from the first hit entry's target to the next six.
    void addChainLightning() const;
};
