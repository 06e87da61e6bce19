#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/MyVector.h"
#include "framework/Types.h"
#include "ui/IActionListener.h"
#include "ui/mScreen.h"

class Char;
class Mob;
class Npc;
class Item;
class ItemOptionTemplate;
class Party;
class Member;
class Friend;
class Image;
class Part;
class SkillPaint;
class EffectCharPaint;
class NClass;
class BuNhin;
class mGraphics;
class Skill;
class Arrowpaint;
class MobSoul;
class ItemMap;
class SkillOptionTemplate;

// The in-game screen.
class GameScr : public mScreen, public IActionListener {
public:
    static inline std::shared_ptr<GameScr> instance;

    static inline int cameraX = 0, cameraY = 0;      // camera's left and top edge, world pixels
    static inline int viewWidth = 0, viewHeight = 0;  // size of the world view
    // The visible cells: columns viewTileX0 up to viewTileX1, rows viewTileY0 up to viewTileY1
    // (the ends excluded).
    static inline int viewTileX0 = 0, viewTileY0 = 0, viewTileX1 = 0, viewTileY1 = 0;
    static inline int maxSide = 0;

    static inline MyVector<std::shared_ptr<Party>> partyMembers;  // leader first
    static inline MyVector<std::shared_ptr<Member>> clanMembers;
    static inline MyVector<std::shared_ptr<Friend>> friends;
    static inline MyVector<std::shared_ptr<Friend>> enemies;
    static inline MyVector<std::shared_ptr<Char>> charsInMap;  // the other players of the map
    static inline MyVector<std::shared_ptr<Mob>> mobs;         // the monsters of the map
    static inline MyVector<std::shared_ptr<Npc>> npcs;         // the NPCs of the map
    static inline int autoFireState = 0;                       // 0: auto-fire off
    static inline MyVector<std::shared_ptr<ItemOptionTemplate>> itemOptionTemplates;
    // Skill animations by skill template id, and the effect animations the skills and server
    // effects play; an empty slot is null.
    static inline MyVector<std::shared_ptr<SkillPaint>> skillPaints;
    static inline MyVector<std::shared_ptr<EffectCharPaint>> effectTable;
    // The selected cell of the open item grid (also the nine-cell board and the clan warehouse).
    static inline int selectedIndex = 0;

    // Trade: the own and the partner's offers (12 slots each, empty slots null).
    static inline bool isTradeOpen = false;
    static inline std::vector<std::shared_ptr<Item>> tradeOwnItems;
    static inline std::vector<std::shared_ptr<Item>> tradePartnerItems;
    // Own and partner side: 0 choosing, 1 locked, 2 accepted.
    int tradeState = 0;
    int tradePartnerState = 0;
    int tradeCoins = 0;
    int tradePartnerCoins = 0;
    int tradeAcceptTime = 0;  // whole seconds since 1970 from which "Accept" is offered

    // The character of the map with that id, or null.
    static std::shared_ptr<Char> findCharById(int charId);

    // The one game screen, created on first use.
    static std::shared_ptr<GameScr> getInstance();
    // Drops the instance and its cached item lists.
    static void clearInstance();
    // Empties every per-map list.
    static void clearMapObjects();
    // Recomputes the size-dependent layout.
    static void setupLayout(int mode);
    // The HUD images and the data-version bytes (called by the canvas constructor).
    static void loadImages();
    // Whether any panel or popup of the game screen is open.
    static bool isAnyPanelOpen() { return false; }

    // The map of the own character's current quest step; negative: no quest map.
    static sbyte getTaskMapId();

    // ---- cached game data
    // The versions of the copies the client holds, and the ones the server announced.
    static inline sbyte dataVersion = 0, mapVersion = 0, skillVersion = 0, itemVersion = 0;
    static inline sbyte serverDataVersion = 0, serverMapVersion = 0, serverSkillVersion = 0, serverItemVersion = 0;
    // The character classes by class id, from the skill data; get() of an id outside is null.
    static inline MyVector<std::shared_ptr<NClass>> classes;
    // The body parts by part id, from the record "kv_part"; entries past a failed read are none.
    static inline std::vector<std::shared_ptr<Part>> partTable;
    // Replaces the part table from "kv_part"; a missing or damaged record keeps what was read.
    static void loadPartData();
    // The part of that id, or none.
    static std::shared_ptr<Part> getPart(int id);
    // The stored effect, arrow and skill-animation tables.
    void loadEffectData();
    void loadArrowData();
    void loadSkillData();

    // ---- touch controls
    static inline bool useTouchButtons = true;  // touch keys (true) or the analog pad
    static inline bool isOnScreenPad = false;   // the on-screen pad is shown (phones)

    // ---- the popup rectangle of panels and the character-creation form
    static inline int popupX = 0, popupY = 0, popupWidth = 0, popupHeight = 0;
    static void centerPopup(int w, int h);

    // Closes the panels; an open trade is cancelled.
    void closePanels();
    // A line entered on the chat tab named to: sent on that tab's channel.
    void handleOwnChat(const std::string& text, const std::string& to);
    // Offers the own items and coins and locks the offer.
    void lockTrade();
    // Accepts the locked trade.
    void acceptTrade();

    static inline std::shared_ptr<Image> imgSoftKey;         // the soft-key button
    static inline std::shared_ptr<Image> imgSoftKeyPressed;  // the same, pressed
    static inline std::shared_ptr<Image> imgTf;               // input-bar pieces, 29 x 27, stacked
    static inline std::shared_ptr<Image> imgBtnlBig0;         // a popup-menu box
    static inline std::shared_ptr<Image> imgBtnlBig1;         // the same, selected
    static inline std::shared_ptr<Image> imgAnalog1;          // the on-screen pad's base
    static inline std::shared_ptr<Image> imgAnalog2;          // its knob
    static inline std::shared_ptr<Image> imgMapBorder;        // the minimap's frame on touch layouts
    // The popup menu of chat tabs is open: entries naming a tab with unread lines blink.
    static inline bool isMessageMenuOpen = false;
    // The message list of the current chat tab is open.
    static inline bool isChatListOpen = false;
    // The selected row of the secondary lists (the message list's selected line among them).
    static inline int listSelected = 0;
    // Selects the message list's last line and scrolls to it.
    void setupMessageScroll();
    // The kind the server gave when it opened the lucky-draw popup.
    static inline sbyte luckyDrawKind = 0;

    // Sends the equipment upgrade once the lock warning was accepted.
    static void requestUpgrade();
    // Closes the text-information popup and then every open panel.
    static void closeTextInfo();

    // ---- effects, eggs and dummies of the map
    static inline MyVector<std::shared_ptr<BuNhin>> dummies;  // the training dummies of the map
    static inline std::shared_ptr<Image> imgTrung1;  // the egg, six 32 x 32 frames stacked
    static inline std::shared_ptr<Image> imgMat;     // mount trail kind 0 and the mount's eye
    static inline std::shared_ptr<Image> imgLua;     // mount trail kind 1
    static inline std::shared_ptr<Image> imgEff9, imgEff10, imgEff6, imgEff99;  // dart trails 2..5
    static inline std::shared_ptr<Image> imgEff132;  // monster darts
    // Whether a map point lies in the camera view, counting 30 px more below it.
    static bool isInView(int x, int y);
    // The effect step of the per-frame update: the removal list, the world, screen and ambient
    // effects by index, then the eggs, hatching those that reached their last frame.
    static void updateEffects();
    // In world coordinates: the eggs and the dummies after the monsters, the world effects after
    // the water, the weather after the foreground objects (only when the graphics settings
    // allow); in screen coordinates after the HUD, the screen effects.
    static void paintEggs(mGraphics& g);
    static void paintDummies(mGraphics& g);
    static void paintWorldEffects(mGraphics& g);
    static void paintAmbientEffects(mGraphics& g);
    static void paintScreenEffects(mGraphics& g);
    // The weather is made and drawn: not on low graphics, an iPod or at zoom level 1.
    static bool showsAmbientEffects();

    // ---- what the character painter needs: the pointer arrows, the hold flag
    // Pointer arrows: two slots; a kind of -1 is a free slot, else the ticks since it started.
    static constexpr int kPointerArrowSlots = 2;
    static inline std::array<int, kPointerArrowSlots> pointerArrowX{}, pointerArrowY{}, pointerArrowFrame{},
        pointerArrowDir{};
    static inline std::array<int, kPointerArrowSlots> pointerArrowKind{-1, -1};
    // Starts a pointer arrow; false when the slot it tries is busy.
    static bool addPointerArrow(int x, int y, int dir);
    // Set when fire is pressed while auto-fire runs; the own name line then reads "stand".
    bool isHoldPosition = false;

    // ---- camera target, shake and the own character's hooks
    // The point the camera heads for, set by the update of the character it follows: x -
    // halfViewWidth + dir * cameraLeadX, y - cameraAnchorY.
    static inline int cameraTargetX = 0, cameraTargetY = 0;
    static inline int halfViewWidth = 0, cameraLeadX = 0, cameraAnchorY = 0;
    // Non-zero while the camera shakes; shakeTicks counts the shake's updates.
    static inline int shakeOn = 0, shakeTicks = 0;
    // Automation switch: revive in place with premium money.
    static inline bool autoReviveMode = false;
    // The automation settings panel is open.
    static inline bool isAutoSettingsOpen = false;
    // Floating texts in five slots; a state of -1 marks a free slot.
    static inline std::array<std::string, 5> flyTextStrings{};
    static inline std::array<int, 5> flyTextX{}, flyTextY{}, flyTextDx{}, flyTextDy{};
    static inline std::array<int, 5> flyTextState{-1, -1, -1, -1, -1};
    static inline std::array<int, 8> flyTextStyle{};
    // Puts the text into the first free slot; dropped when all five are busy. An empty text is
    // shown as the dodge word.
    static void addFlyingText(const std::string& text, int x, int y, int dx, int dy, int style);
    // The highlighted on-screen skill slot, -1 none.
    int selectedSkillSlot = -1;
    // Makes the skill the own current skill (send: tells the server), closing the panels for
    // any but a buff, and fires it unless an NPC is in focus or it is a revive skill.
    void selectSkill(const std::shared_ptr<Skill>& skill, bool fromKey, bool send);
    // Fires the current skill at the focus.
    void fireCurrentSkill(bool fromKey);
    // Asks the server to revive the character, at most once every 500 ms.
    static void requestCharThrottled(int charId);
    static inline int64_t lastCharRequestTime = 0;
    // The HP-potion action: nothing while a potion (effect template 21) has more than 1 s left;
    // else an HP potion, or the notice why none was used.
    static void checkType16ItemNotice();
    // The MP-potion action: an MP potion, or the notice why none was used.
    static void useMpPotion();

    // ---- arrows and monster souls
    // The arrows' looks; skill frames name them from 1. An empty slot is null.
    static inline MyVector<std::shared_ptr<Arrowpaint>> arrowTable;
    // The souls and sparks of the map, run after the ground items by index (a soul that leaves
    // moves the next into its place, which then waits for the next frame) and drawn after them.
    static inline MyVector<std::shared_ptr<MobSoul>> mobSouls;
    static void updateMobSouls();
    static void paintMobSouls(mGraphics& g);

    // ---- game data: the template tables, the game-data tables and the stored client tables
    // Skill option texts by id, from the skill data.
    static inline MyVector<std::shared_ptr<SkillOptionTemplate>> skillOptionTemplates;
    // Per quest, per step: the NPC and the map the guidance points to.
    static inline std::vector<std::vector<sbyte>> taskNpcTable, taskMapTable;
    static inline std::vector<int64_t> expTable;  // experience to pass each level
    // The ten int tables of the game data, in the order sent: stone values by stone template id;
    // the points of a sure upgrade, refining costs, upgrade costs, gold costs and chance caps by
    // upgrade level.
    static inline std::vector<int> stoneLevelValues, upgradePointsArmour, upgradePointsJewellery, upgradePointsWeapon,
        stoneRefineCosts, upgradeCostArmour, upgradeCostJewellery, upgradeCostWeapon, upgradeGoldCost,
        upgradeChanceCap;
    // HUD pictures loaded with the others by loadImages.
    static inline std::shared_ptr<Image> imgSelect, imgButton, imgButton2, imgHpp, imgMpp, imgRight, imgRight2,
        imgSkill, imgArrow, imgArrow2, imgChat, imgMenu, imgFocus, imgTopBar;

    static constexpr int kDisconnectAction = 9999;
    // Only kDisconnectAction does something: the connection is dropped.
    void perform(int actionId, const ActionObject& p) override;
    // The action dispatcher of every command without a listener; unknown ids do nothing.
    // Virtual so that tests can watch what reaches it.
    virtual void performAction(int actionId, const ActionObject& p);

    // ---- what the own character's focus reads
    static inline MyVector<std::shared_ptr<ItemMap>> itemsOnGround;  // the ground items of the map
    static inline int hudHeight = 0;         // the HUD strip at the bottom of the screen
    static inline bool zoneOn = false;        // the auto-fight zone is on
    static inline bool autoFirePaused = false;  // the fire key holds the own character during auto-fire
    // The auto-fight zone step.
    static void computeZoneDistances() {}
    // The own character wears nothing.
    static bool isEquipmentEmpty();

    // ---- items: potion counters, crafting work slots and panel soft keys
    static inline int hpPotionCount = 0;  // bag items of template type 16
    static inline int mpPotionCount = 0;  // and of type 17
    // The work cells of the crafting panels (24 made where a handler finds none); empty slots null.
    static inline std::vector<std::shared_ptr<Item>> workSlots;
    static constexpr int WORK_SLOT_COUNT = 24;
    // The success animation the open work panel plays from resultEffectFrame; null none.
    static inline std::shared_ptr<EffectCharPaint> resultEffect;
    static inline int resultEffectFrame = 0;
    static constexpr int RESULT_EFFECT_ID = 53;  // its entry of effectTable
    static inline bool isItemInfoOpen = false;  // the item-information popup is open
    // Set the soft keys and the selection of the open panels again after an item moved: the
    // status panel, the other panels, the information window. Virtual so that tests can watch.
    virtual void setStatusPanelSoftKeys() {}
    virtual void setPanelSoftKeys() {}
    virtual void handleInfoWindowKeys() {}
};
