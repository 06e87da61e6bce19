#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/MyVector.h"
#include "framework/Types.h"
#include "platform/Threads.h"
#include "ui/IActionListener.h"
#include "ui/IChatable.h"
#include "ui/Scroll.h"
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
class Clan_ThanThu;
class Command;
class DunItem;
class Ranked;
class GamePad;
class ItemMap;
class Lanterns;
class Message;
class MobAttack;
class MobSoul;
class Set;
class Skill;
class Arrowpaint;
class MobSoul;
class ItemMap;
class SkillOptionTemplate;
class TField;
class mGraphics;
class mFont;
class ItemTree;
class ItemStands;

// The in-game screen. Its definitions are spread over GameScr*.cpp by concern: the class and its
// lifecycle in GameScr.cpp, the screen-size layout in GameScrLayout.cpp, the hooks of the
// dispatcher in GameScrHooks.cpp, flying texts, pointer arrows and lanterns in
// GameScrFlyingText.cpp, the panel model in GameScrPanels.cpp, the own character's hooks in
// GameScrOwnChar.cpp, the action dispatcher in GameScrActions.cpp, and chat, trade and effects in
// files of their own.
class GameScr : public mScreen, public IActionListener, public IChatable {
public:
    // A shop's goods list; none until the server has sent it.
    using ShopItems = std::optional<std::vector<std::shared_ptr<Item>>>;

    // ---- action ids of the screen's own Commands, answered by performAction
    static constexpr int kMenuAction = 11000;              // the left soft key "Menu"
    static constexpr int kFocusAction = 11001;             // the right soft key, empty caption
    static constexpr int kEquipmentPageAction = 2003;      // "Equipment 2": the second equipment page
    static constexpr int kAddPotentialPointsAction = 5043;       // OK of the points page's input
    static constexpr int kAddSkillPointsAction = 5053;           // OK of the skill page's input
    static constexpr int kAddSkillPointsInputAction = 11003;     // OK of the skill tab's input
    static constexpr int kAddPotentialPointsInputAction = 11006; // OK of the potential tab's input
    static constexpr int kAcceptAction = 11002;            // OK of the friend-name input
    static constexpr int kTradeAcceptAction = 11033;
    // View keys of the shop lists, the trade and the bag (captioned on touch layouts only).
    static constexpr int kViewGlove2Action = 11004, kViewGloveAction = 11007, kViewShirt2Action = 11009;
    static constexpr int kViewShirtAction = 11011, kViewHat2Action = 11013, kViewHatAction = 11015;
    static constexpr int kViewShopList32Action = 13001, kViewShopList14Action = 11019;
    static constexpr int kViewTreasureAction = 14023, kViewShopList34Action = 14018;
    static constexpr int kViewTradeItemAction = 11030, kViewBagItemAction = 11023;
    // Buy keys of the shop lists.
    static constexpr int kBuyGlove2Action = 11005, kBuyGloveAction = 11008, kBuyShirt2Action = 11010;
    static constexpr int kBuyShirtAction = 11012, kBuyHat2Action = 11014, kBuyHatAction = 11016;
    static constexpr int kBuyShopList15Action = 11018, kBuyShopList32Action = 13002;
    static constexpr int kBuyShopList14Action = 11020, kBuyTreasureAction = 14022, kBuyShopList34Action = 14019;
    static constexpr int kCloseAction = 11021;             // closes the open panel or popup
    static constexpr int kCloseItemInfoAction = 11025;
    static constexpr int kSelectAction = 11022;
    static constexpr int kTradeSelectAction = 11027, kTradeSelectCoinsAction = 11028, kTradeMenuSelectAction = 11029;
    static constexpr int kThrowAwayAction = 11024;
    static constexpr int kSplitAction = 110244;
    static constexpr int kUseAction = 11026;
    static constexpr int kSortAction = 110221;
    static constexpr int kTradeLockAction = 11032;
    static constexpr int kTradeCoinsAction = 11036;
    // "Get out" of a work slot: the upgrade, conversion, enhance panels, the trade and delivery.
    static constexpr int kGetOutAction = 11034, kConvertGetOutAction = 14014, kGetOut2Action = 11035;
    static constexpr int kTradeGetOutAction = 11037, kDeliveryGetOutAction = 402;
    static constexpr int kDeadAction = 11038;              // centre key while the own character is dead
    static constexpr int kItemInfoLeftAction = 11040, kItemInfoRightAction = 11041;
    static constexpr int kPartyMenuAction = 11047;
    static constexpr int kChoiceMenuAction = 11057;        // an entry of a server choice menu
    static constexpr int kZoneSelectAction = 11067;
    static constexpr int kPartyLeaderAction = 11070, kLeavePartyAction = 11071;
    static constexpr int kUpgradeConfirmAction = 342;      // "Yes" of the upgrade lock warning
    static constexpr int kCloseDialogAction = 1;           // closes the dialog, nothing more
    static constexpr int kUpgradeCancelAction = kCloseDialogAction;  // "No" of it
    static constexpr int kDisconnectAction = 9999;         // the only id perform answers

    static inline std::shared_ptr<GameScr> instance;

    static inline int cameraX = 0, cameraY = 0;      // camera's left and top edge, world pixels
    static inline int viewWidth = 0, viewHeight = 0;  // size of the world view
    // The visible cells: columns viewTileX0 up to viewTileX1, rows viewTileY0 up to viewTileY1
    // (the ends excluded).
    static inline int viewTileX0 = 0, viewTileY0 = 0, viewTileX1 = 0, viewTileY1 = 0;
    static inline int maxSide = 0;

    // ---- the world and social lists: made once, only ever cleared
    static inline MyVector<std::shared_ptr<Party>> partyMembers;  // leader first
    static inline MyVector<std::shared_ptr<Member>> clanMembers;
    static inline MyVector<std::shared_ptr<Friend>> friends;
    static inline MyVector<std::shared_ptr<Friend>> enemies;
    static inline MyVector<std::shared_ptr<Friend>> friendRequests;
    static inline MyVector<std::shared_ptr<Party>> partyFinderList;
    static inline MyVector<std::shared_ptr<DunItem>> arenaList;    // arena matches, challenge ranking
    static inline MyVector<std::shared_ptr<Char>> charsInMap;  // the other players of the map
    static inline MyVector<std::shared_ptr<Mob>> mobs;         // the monsters of the map
    static inline MyVector<std::shared_ptr<Npc>> npcs;         // the NPCs of the map
    static inline MyVector<std::shared_ptr<ItemMap>> itemsOnGround;
    static inline MyVector<std::shared_ptr<MobAttack>> mobAttacks;  // monster projectiles in flight
    static inline MyVector<std::shared_ptr<Set>> bolts;             // bolts between a monster and a character
    static inline MyVector<std::shared_ptr<Lanterns>> lanterns;
    static inline std::shared_ptr<Char> viewedChar;  // the character of the open status panel
    static inline int autoFireState = 0;                       // 0: auto-fire off
    static inline MyVector<std::shared_ptr<ItemOptionTemplate>> itemOptionTemplates;
    // Skill animations by skill template id, and the effect animations the skills and server
    // effects play; an empty slot is null.
    static inline MyVector<std::shared_ptr<SkillPaint>> skillPaints;
    static inline MyVector<std::shared_ptr<EffectCharPaint>> effectTable;
    // The selected cell of the open item grid (also the nine-cell board and the clan warehouse).
    static inline int selectedIndex = 0;

    // ---- instance state of the screen (first values set by the constructor)
    std::shared_ptr<Command> cmdMenu, cmdBlank, cmdEquipment2, cmdDead;
    std::shared_ptr<Command> cmdAddPotentialPoints, cmdAddSkillPoints, cmdAddSkillPointsInput,
        cmdAddPotentialPointsInput;
    std::shared_ptr<Command> cmdAccept, cmdTradeAccept;
    std::shared_ptr<Command> cmdViewGlove2, cmdViewGlove, cmdViewShirt2, cmdViewShirt, cmdViewHat2, cmdViewHat,
        cmdViewShopList32, cmdViewShopList14, cmdViewTreasure, cmdViewShopList34, cmdViewTradeItem, cmdViewBagItem;
    std::shared_ptr<Command> cmdBuyGlove2, cmdBuyGlove, cmdBuyShirt2, cmdBuyShirt, cmdBuyHat2, cmdBuyHat,
        cmdBuyShopList15, cmdBuyShopList32, cmdBuyShopList14, cmdBuyTreasure, cmdBuyShopList34;
    std::shared_ptr<Command> cmdClose, cmdCloseItemInfo;
    std::shared_ptr<Command> cmdSelect, cmdTradeSelect, cmdTradeSelectCoins, cmdTradeMenuSelect;
    std::shared_ptr<Command> cmdThrowAway, cmdSplit, cmdUse, cmdSort, cmdTradeLock, cmdTradeCoins;
    std::shared_ptr<Command> cmdGetOut, cmdConvertGetOut, cmdGetOut2, cmdTradeGetOut, cmdDeliveryGetOut;
    std::shared_ptr<TField> inputField;  // the stall panel's field; takes keys while focused
    int pendingFocusCharId = -1;          // focused as soon as that character is visible
    int64_t lastIdListTime = 0;           // ms: last request for characters back in view
    int64_t lastReviveTime = 0;           // ms: throttle of the revive request
    bool hideInterface = false;           // paint stops after the world layers
    int killMeInterval = 1000;            // ms between two self-attacks
    std::array<sbyte, 6> charMarks{-1, -1, -1, -1, -1, -1};  // marks over the own character
    MyVector<std::shared_ptr<Clan_ThanThu>> clanBeasts;      // guardian beasts of the clan window
    std::vector<int> zoneCounts, zoneMarks;                  // the two values of each zone
    // The bag index of the teleport item that asked for the zone list, sent with the zone
    // chosen; -1 none. Dropped once sent and whenever the zone list is asked for another way.
    static inline int zoneItemIndex = -1;
    int zoneGridColumns = 6;
    bool isPopupShown = false;  // a popup that takes the keys is open; cleared by closePanels
    int itemInfoIndex = -1, tradeSelected = -1, ownRowIndex = -1;
    std::string panelTitle, panelText, panelSubText;
    std::array<int, 2> spareA{}, spareB{};

    static inline const std::array<std::string, 9> topUpValues = {
        "10000", "20000", "30000", "50000", "100000", "200000", "500000", "1000000", "5000000"};
    // By gem level (Item.upgrade) 0 to 10: the experience the next level needs, and what a gem of
    // that level gives as material.
    static inline const std::array<std::array<int, 2>, 11> gemExpTable = {{{0, 0},
                                                                            {200, 10},
                                                                            {500, 20},
                                                                            {1000, 50},
                                                                            {2000, 100},
                                                                            {5000, 200},
                                                                            {10000, 500},
                                                                            {20000, 1000},
                                                                            {50000, 2000},
                                                                            {100000, 5000},
                                                                            {100000, 10000}}};
    static inline const std::array<int, 18> levelColors = {
        0x000000, 0x000000, 0x000000, 0x000000, 0x092B09, 0x092B09, 0x0A300A, 0x0A300A, 0x331200,
        0x331100, 0x401500, 0x4D1A00, 0x320033, 0x3C0033, 0x460033, 0x4D0008, 0x66000A, 0x334400};
    // Five colour ramps, each from light to dark, with the step widths that go with them.
    static inline const std::array<std::array<int, 6>, 5> gradientColors = {{
        {0x0048FF, 0x0041E5, 0x003ACC, 0x0033B3, 0x002B99, 0x002480},
        {0x00B300, 0x009900, 0x008000, 0x006600, 0x004D00, 0x003300},
        {0xFF7F00, 0xE57300, 0xCC6600, 0xB35900, 0x994C00, 0x804000},
        {0xCE00FF, 0xB800E5, 0xA300CC, 0x8F00B3, 0x7A0099, 0x660080},
        {0xFF0019, 0xE50017, 0xCC0014, 0xB30012, 0x99000F, 0x80000D},
    }};
    static inline const std::array<int, 6> gradientSteps = {2, 1, 1, 1, 1, 1};
    // The xu to cut a gem, by its level 0 to 10: 5000 x level cubed.
    static inline const std::array<int, 11> gemCutCost = {0,       5000,    40000,   135000,  320000, 625000,
                                                           1080000, 1715000, 2560000, 3645000, 5000000};
    static inline std::string shopTitle = "Shop Online";
    static inline int pageSize = 6;
    static inline std::shared_ptr<GamePad> gamePad;  // the on-screen joystick

    static inline std::vector<int64_t> expTable;  // experience to pass each level
    static inline std::array<std::shared_ptr<Skill>, 3> keySkills{};   // the three skill keys
    static inline std::array<std::shared_ptr<Skill>, 5> skillSlots{};  // the five on-screen slots

    // ---- automation switches. The automation worker writes them while the main thread reads
    // them every tick, so each is an atomic.
    static inline std::atomic<bool> autoAttack{false};
    static inline std::atomic<bool> keepLevel{false};
    static inline std::atomic<bool> farPickup{false};
    static inline std::atomic<bool> showCharHpList{false};
    static inline std::atomic<bool> autoReviveMode{false};  // revive in place with premium money
    static inline std::atomic<bool> nightMode{false};  // read by nothing but the automation menu
    static inline int64_t lastAutoAttackTime = 0, lastFarPickupTime = 0;

    // ---- layout (setupLayout, layoutHudBars)
    static inline int hudHeight = 0;  // the HUD strip at the bottom of the screen
    static inline int halfViewWidth = 0, halfViewHeight = 0;
    static inline int cameraAnchorY = 0;  // the own character's y sits this far below the camera's top
    static inline int cameraLeadX = 0;    // how far the camera looks ahead of the own character
    static inline int visibleTileCols = 0, visibleTileRows = 0;
    static inline int cameraMaxX = 0, cameraMaxY = 0;
    // The camera's least x: it never shows the map's first column (nor, by cameraMaxX, its last).
    static constexpr int kCameraMinX = 24;
    // cameraMaxX for the current map and view width.
    static int cameraMaxXOfMap();
    // The point the camera heads for, set by the update of the character it follows: x -
    // halfViewWidth + dir * cameraLeadX, y - cameraAnchorY.
    static inline int cameraTargetX = 0, cameraTargetY = 0;
    // The cells the minimap is made of round the own character.
    static inline int miniMapCols = 0, miniMapRows = 0;
    static inline int miniMapX0 = 0, miniMapX1 = 0, miniMapY0 = 0, miniMapY1 = 0;
    static inline int hudBaseY = 0;
    // Top-left corners of the touch keys by key index (only 3, 4, 5, 6, 10, 11 and 13 are used).
    static inline std::array<int, 14> touchKeyX{}, touchKeyY{};
    static inline int hudButtonX = 0, hudButtonY = 0;  // the extra HUD button
    // On-screen skill slot i sits at (skillSlotBaseX + skillSlotX[i], skillSlotY[i]).
    static inline std::array<int, 5> skillSlotX{}, skillSlotY{};
    static inline int skillSlotBaseX = 0, skillSlotBaseY = 0, skillSlotGap = 0;
    static inline int hudX = 0, hudY = 0, hpBarWidth = 0, expBarWidth = 0;
    // Non-zero while the camera shakes; shakeTicks counts the shake's updates.
    static inline int shakeOn = 0, shakeTicks = 0;
    // Row height of the panel lists: 40 while the challenge ranking is open, else 28.
    static inline int listRowHeight = 28;

    // ---- flying texts: five slots; a state of -1 is a free slot
    static constexpr int kFlyTextSlots = 5;
    static inline std::array<std::string, kFlyTextSlots> flyTextStrings{};
    static inline std::array<int, kFlyTextSlots> flyTextX{}, flyTextY{}, flyTextDx{}, flyTextDy{};
    static inline std::array<int, kFlyTextSlots> flyTextState{-1, -1, -1, -1, -1};
    static inline std::array<int, 8> flyTextStyle{};  // font of each slot
    // ---- pointer arrows: two slots; a kind of -1 is a free slot, else the ticks since it started
    static constexpr int kPointerArrowSlots = 2;
    static inline std::array<int, kPointerArrowSlots> pointerArrowX{}, pointerArrowY{}, pointerArrowFrame{},
        pointerArrowDir{};
    static inline std::array<int, kPointerArrowSlots> pointerArrowKind{-1, -1};
    static inline std::array<std::shared_ptr<Image>, 3> pointerArrowImages{};  // "/e/sp0" .. "/e/sp2"

    // Puts the text into the first free slot; dropped when all five are busy. An empty text is
    // shown as the dodge word.
    static void addFlyingText(const std::string& text, int x, int y, int dx, int dy, int font);
    // Starts a pointer arrow; false when the slot it tries is busy.
    static bool addPointerArrow(int x, int y, int dir);
    static void addLantern(int x, int y);
    // Frees the arrow slots, loads their images once, lays out the HUD bars and the trigonometry.
    static void setupHud();
    // One tick of the flying texts, the pointer arrows and the lanterns.
    static void updateFlyingTexts();
    static void updatePointerArrows();
    static void updateLanterns();

    // Trade: the own and the partner's offers (kTradeSlots each, empty slots null).
    static constexpr int kTradeSlots = 12;
    static inline bool isTradeOpen = false;
    static inline std::vector<std::shared_ptr<Item>> tradeOwnItems;
    static inline std::vector<std::shared_ptr<Item>> tradePartnerItems;
    // Own and partner side: 0 choosing, 1 locked, 2 accepted.
    int tradeState = 0;
    int tradePartnerState = 0;
    int tradeCoins = 0;
    int tradePartnerCoins = 0;
    int tradeAcceptTime = 0;  // whole seconds since 1970 from which "Accept" is offered
    std::string tradeReceivedNames;  // names of the items received during the trade

    GameScr();
    // Makes the screen's Commands; the view keys are captioned only on touch layouts.
    void buildCommands();

    // The one game screen, created on first use.
    static std::shared_ptr<GameScr> getInstance();
    // Drops the instance and its cached item lists.
    static void clearInstance();
    // Recomputes the size-dependent layout; fullHeight gives the world view the whole height.
    static void setupLayout(bool fullHeight);
    // The HUD bars' position and widths.
    static void layoutHudBars();
    // Plays the map's music, makes the screen current and starts the automation.
    void showScreen() override;
    // The open chat bar, else a focused input field, takes the key first.
    void handleKeyPressed(int keyCode) override;
    // Escape: the item information over a panel, else the open popup or panel as its Close key
    // does, else the chat bar, unsent.
    void escape() override;
    // The chat bar was closed without sending.
    void cancelChat() override;

    // ---- hooks of the dispatcher
    // {level, remainder} of a total experience over expTable.
    static std::array<int64_t, 2> splitExp(int64_t total);
    static void setOwnExp(int64_t total, bool setLevel);
    // The experience of levels 0 to level, both included.
    static int64_t getTotalExp(int level);
    // The character of the map with that id, or null.
    static std::shared_ptr<Char> findCharById(int charId);
    // Empties every per-map list and the own character's queued moves.
    static void clearMapObjects();
    // The revive request at most every 500 ms; the revive animation every time.
    void requestReviveThrottled(int charId);
    void initCharIcons();
    void addClanBeast(const std::shared_ptr<Clan_ThanThu>& beast);
    static std::shared_ptr<BuNhin> getDummyAt(int index);
    bool isNotInFriendList(const std::string& name) const;
    // Every bag slot holds an item (a bag of no slots is full).
    bool isBagFull() const;
    static void refreshTileMap();
    // The zone list of the server's message; a read failure shows nothing.
    void openZoneList(Message& msg);
    // A popup menu of the captions, each naming the NPC.
    void showChoiceMenu(const std::vector<std::string>& captions, const std::shared_ptr<Npc>& npc);
    void openArenaList();
    void openChallengeRanking();
    // Closes the panels and opens a list popup with only the close key.
    void openListPopup(bool& flag);
    void showItemInfoWithCommands(int panelType, const std::shared_ptr<Item>& item, const std::shared_ptr<Command>& a,
                                  const std::shared_ptr<Command>& b);
    void setPartySoftKeys();
    // The gem inlay request, after the lock warning when the equipment is not locked yet.
    void sendSlotPanelRequest();
    // The HUD images and the data-version bytes (called by the canvas constructor).
    static void loadImages();
    // Whether any panel or popup of the game screen is open.
    static bool isAnyPanelOpen();
    // Whether a panel that shows items is open.
    static bool isItemPanelOpen();

    // The map of the own character's current quest step: -3 past the quest table, -2 for class 0
    // at quest 9, -1 none.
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

    // ---- the panel model: a panel is open while its flag is set
    static inline bool isChallengeRankingOpen = false, isStallOpen = false, isTextInfoOpen = false;
    static inline bool isQuestListOpen = false, partyPanelOpen = false, isFindPartyOpen = false;
    static inline bool isFriendListOpen = false, isArenaListOpen = false, isEnemyListOpen = false;
    static inline bool isItemInfoOpen = false, isTouchPainted = false, charPanelOpen = false;
    static inline bool isInfoSecondView = false;  // the status panel's Info tab shows its second view
    static inline bool isShopOpen = false, isTreasureShopOpen = false;
    static inline bool isHatShopOpen = false, isHatShop2Open = false, isShirtShopOpen = false, isShirtShop2Open = false;
    static inline bool isGloveShopOpen = false, isGloveShop2Open = false, isTrouserShopOpen = false;
    static inline bool isTrouserShop2Open = false, isShoeShopOpen = false, isShoeShop2Open = false;
    static inline bool isNecklaceShopOpen = false, isRingShopOpen = false, isPendantShopOpen = false;
    static inline bool isAmuletShopOpen = false, isWeaponShopOpen = false;
    static inline bool isMedicineShop2Open = false, isMedicineShopOpen = false, isFoodShopOpen = false;
    static inline bool isFoodShop2Open = false, isUpgradeOpen = false, isConvertOpen = false;
    static inline bool isUpgradeGoldMode = false, isStoneRefineOpen = false, isBoxOpen = false;
    static inline bool isStoneSplitOpen = false, isPlayerListOpen = false, isZoneListOpen = false;
    static inline bool isAutoSettingsOpen = false, isClanWindowOpen = false, isClanInfoFresh = false;
    static inline bool isCardFlipOpen = false, isMarketOpen = false, isCrystalRefineOpen = false;
    static inline bool isEnhanceOpen = false, isTransferOpen = false, isGemRefineOpen = false;
    static inline bool isGemInlayOpen = false, isGemCutOpen = false, isGemRemoveOpen = false;
    static inline bool isInvitePopupOpen = false, isDeliveryOpen = false;
    static inline bool isStoneRefineUp = false, isUpgradePreview = false;
    // Focus and selection: 0 the tab strip, 1 the first area, 2 the second.
    static inline int focusArea = 0;
    static inline int panelTab = 0;
    static inline int flippedIndex = 0;
    static inline std::vector<short> cardItems;
    static inline Scroll listScroll, detailScroll;
    static inline int gridX = 0, gridY = 0, gridColumns = 6, gridRows = 0, lineCount = 0;
    static inline int equipPageOffset = 0;
    // Crafting work slots; each item keeps its bag slot in Item.listIndex to go back there.
    static inline std::vector<std::shared_ptr<Item>> refineSlots, materialSlots, convertSlots;
    static inline std::shared_ptr<Item> upgradeSlotItem, mainSlotItem, stallItem;
    static inline std::string serverPanelTitle, serverTakeOutCaption;

    // Opens the panel of a panel type; other panels stay as they are.
    void openPanel(int type);
    // Closes every panel and popup: work-slot items go back to the bag, an open trade is
    // cancelled, the standard soft keys come back.
    void closePanels();
    // The panel painters: each paints only while its panel is open.
    void paintInventoryTab(mGraphics& g);
    void paintSkillTab(mGraphics& g);
    void paintPotentialTab(mGraphics& g);
    void paintInfoTab(mGraphics& g);
    void paintEquipmentTab(mGraphics& g);
    void paintMountTab(mGraphics& g);
    void paintBeastTab(mGraphics& g);
    // The shops and the storage box (GameScrShop.cpp): tab 0 the goods, tab 1 the own bag.
    void paintShop(mGraphics& g);
    void paintWeaponShop(mGraphics& g);
    void paintMedicineShop(mGraphics& g);
    void paintMedicineShop2(mGraphics& g);
    void paintFoodShop(mGraphics& g);
    void paintFoodShop2(mGraphics& g);
    void paintNecklaceShop(mGraphics& g);
    void paintRingShop(mGraphics& g);
    void paintPendantShop(mGraphics& g);
    void paintAmuletShop(mGraphics& g);
    void paintHatShop(mGraphics& g);
    void paintHatShop2(mGraphics& g);
    void paintShirtShop(mGraphics& g);
    void paintShirtShop2(mGraphics& g);
    void paintGloveShop(mGraphics& g);
    void paintGloveShop2(mGraphics& g);
    void paintTrouserShop(mGraphics& g);
    void paintTrouserShop2(mGraphics& g);
    void paintShoeShop(mGraphics& g);
    void paintShoeShop2(mGraphics& g);
    void paintTreasureShop(mGraphics& g);
    void paintBoxPanel(mGraphics& g);
    // The frame with money and titles[panelTab], then the goods at their listIndex; the spinner
    // while the list has not arrived.
    void paintShopGrid(mGraphics& g, const std::vector<std::string>& titles, const ShopItems& goods);
    // The same grid under one title, with plain icons.
    void paintFashionShop(mGraphics& g, const ShopItems& goods);
    // The bag frame under one title, with arrows when it is longer than one character.
    void paintShopFrame(mGraphics& g, const std::string& title, bool withMoney);
    // The box's frame, its coins and grid; the spinner while the box has not arrived.
    void paintBoxGrid(mGraphics& g, const std::vector<std::string>& titles);
    void paintZoneList(mGraphics& g);
    void paintQuestList(mGraphics& g);
    void paintPlayerList(mGraphics& g);
    void paintPartyPanel(mGraphics& g);
    void paintFindPartyList(mGraphics& g);
    void paintFriendList(mGraphics& g);
    void paintArenaList(mGraphics& g);
    void paintClanWindow(mGraphics& g);
    void paintItemInfo(mGraphics& g);
    void paintChallengeRanking(mGraphics& g);
    // The text popup (and the message list): its frame, title and colour-coded lines, the
    // selected line marked; the frame shows even before any line arrived.
    void paintColorLines(mGraphics& g);
    // The timed invitation: countdown, win rate and its bar, then the centred coded lines.
    void paintColorLinesPercent(mGraphics& g);
    // A bar of width x height centred on centerX: black, its left percent red (at least 1 px),
    // the text centred on its top edge.
    void paintRateBar(mGraphics& g, int percent, int centerX, int y, int width, int height, const std::string& text);
    // The clan tab's coded lines from font: line 0 at (x, y), the others 12 px apart while they
    // lie in the list scroll's window; each line after the first counts into paintY and lineCount.
    void drawCodedLines(mGraphics& g, const std::shared_ptr<mFont>& font, const std::vector<std::string>& lines, int x,
                        int y, int align);
    // The frame of the popup rectangle with its title tab, after resetting the clip.
    void paintPanelFrame(mGraphics& g, const std::string& title, bool arrows);
    // Translates back to 0, 0 and clips to the screen with 200 px spare above.
    static void resetClip(mGraphics& g);
    // Opens the item-information popup of the item.
    void showItemInfo(int panelType, const std::shared_ptr<Item>& item);
    // A line entered on the chat tab named to: sent on that tab's channel.
    void handleOwnChat(const std::string& text, const std::string& to) override;
    // Offers the own items and coins and locks the offer.
    virtual void lockTrade();
    // Accepts the locked trade.
    virtual void acceptTrade();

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
    static inline sbyte luckyDrawByte = 0;

    // Sends the equipment upgrade once the lock warning was accepted.
    static void requestUpgrade();
    // Closes the text-information popup and then every open panel.
    static void closeTextInfo();

    // ---- the server's timed invitation (command 53)
    // Opens the invitation popup with the Join and Close keys: the text, player line, stake
    // line and description wrapped into textLines, the countdown started. The arguments are
    // those the server sends, the kind byte moved to the end.
    void openInvitePopup(const std::string& title, short seconds, const std::string& text, short rate,
                         const std::string& rateFraction, short players, const std::string& description,
                         const std::string& joinedCoins, int kind);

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

    // Set when fire is pressed while auto-fire runs; the own name line then reads "stand".
    bool isHoldPosition = false;

    // ---- the own character's hooks
    // The highlighted on-screen skill slot, -1 none.
    int selectedSkillSlot = -1;
    // Makes the skill the own current skill (send: tells the server), closing the panels for
    // any but a buff, and fires it unless an NPC is in focus or it is a revive skill.
    void selectSkill(const std::shared_ptr<Skill>& skill, bool fromKey, bool send);
    // Fires the current skill at the focus once the focus action lets the attack go.
    void fireCurrentSkill(bool fromKey);
    // Asks the server to revive the character, at most once every 500 ms.
    static void requestCharThrottled(int charId);
    static inline int64_t lastCharRequestTime = 0;
    // The HP-potion action: nothing while a potion (effect template 21) has more than 1 s left;
    // else an HP potion, or the notice why none was used.
    static void checkType16ItemNotice();
    // The MP-potion action: an MP potion, or the notice why none was used.
    static void useMpPotion();
    // Waits ms on the screen's lock, which nothing pulses, letting go of the world lock; throws
    // platform::Stopped when the thread is asked to stop.
    static void sleepOnLock(int ms);
    static inline platform::Monitor lockObject;
    static inline std::atomic<bool> isWaitingOnLock{false};

    // ---- the own character's information
    // Clan join requests reach the player while set (stored as 1 under the own name + "vci").
    static inline bool blockClanRequests = false;
    // The own learnt skills in ascending template id.
    static void sortOwnSkills();
    // Each asks for the stored skill shortcut records "KSkill", "OSkill" and "CSkill".
    static void requestSkillShortcuts();
    static void fetchSkillShortcuts();

    // ---- the social lists (GameScrSocialLists.cpp)
    // Orders friends (0) or enemies (1) by exchanges: kind descending, then names by
    // platform::compareNames.
    static void sortSocialList(int which);
    // The pending entry (kind 4) of that name leaves the friend list, and the first entry of
    // that name leaves the friend requests.
    static void removeFriend(const std::string& name);
    // The first entry of the list with that name leaves it; false when there is none.
    static bool removeNamed(MyVector<std::shared_ptr<Friend>>& list, const std::string& name);
    // The friend list sorted again, shown from its first row.
    static void showFriendListFromTop();
    // The finder list's menu and select keys while it is open.
    void setFindPartySoftKeys();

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
    // The ten int tables of the game data, in the order sent: stone values by stone template id;
    // the points of a sure upgrade, refining costs, upgrade costs, gold costs and chance caps by
    // upgrade level.
    static inline std::vector<int> stoneLevelValues, upgradePointsArmour, upgradePointsJewellery, upgradePointsWeapon,
        stoneRefineCosts, upgradeCostArmour, upgradeCostJewellery, upgradeCostWeapon, upgradeGoldCost,
        upgradeChanceCap;
    // HUD pictures loaded with the others by loadImages.
    static inline std::shared_ptr<Image> imgSelect, imgButton, imgButton2, imgHpp, imgMpp, imgRight, imgRight2,
        imgSkill, imgArrow, imgArrow2, imgChat, imgMenu, imgFocus, imgTopBar;

    // Only kDisconnectAction does something: the connection is dropped.
    void perform(int actionId, const ActionObject& p) override;
    // The action dispatcher of every command without a listener; unknown ids do nothing.
    // Virtual so that tests can watch what reaches it.
    virtual void performAction(int actionId, const ActionObject& p);

    // ---- action ids answered by performAction (GameScrActions.cpp), by the concern of their handler
    // The game menu, its sub-menus and the death menu.
    static constexpr int kMyselfMenuAction = 110001, kWorldMapAction = 110002, kGeneralMenuAction = 110003;
    static constexpr int kExitAction = 110004, kFeatureMenuAction = 110006, kMessageMenuAction = 110018;
    static constexpr int kQuestTabAction = 110019, kInventoryTabAction = 1100011, kSkillTabAction = 1100012;
    static constexpr int kPotentialTabAction = 1100013, kInfoTabAction = 1100014, kEquipmentTabAction = 1100015;
    static constexpr int kMountsTabAction = 1100016, kSpiritTabAction = 1100017, kSpiritPageAction = 502;
    static constexpr int kQuestListAction = 1100032, kClanTabMenuAction = 1100033, kLuckyDrawMenuAction = 1100034;
    static constexpr int kLogOutAction = 1100041, kPartyFinderAction = 1100061, kPartyPanelAction = 1100062;
    static constexpr int kFriendListAction = 1100063, kEnemyListAction = 1100064, kPkMenuAction = 1100065;
    static constexpr int kAccountProtectionMenuAction = 1100067, kPkNormalAction = 11000651;
    static constexpr int kPkTeamAction = 11000652, kPkBerserkAction = 11000653, kClanInfoTabAction = 11000661;
    static constexpr int kClanMemberTabAction = 11000662, kClanWarehouseTabAction = 11000663;
    static constexpr int kClanStatisticTabAction = 11000664, kClanGuardianTabAction = 11000666;
    // The View keys of the shop and list panels: the item in focus of one list kind.
    static constexpr int kViewShopList15Action = 11017, kViewEquipmentAction = 11083, kViewTrouserAction = 11088;
    static constexpr int kViewTrouser2Action = 11089, kViewShoeAction = 11090, kViewShoe2Action = 11091;
    static constexpr int kViewWeaponAction = 11093, kViewMedicine2Action = 11094, kViewMedicineAction = 11095;
    static constexpr int kViewFoodAction = 11096, kViewFood2Action = 11097, kViewBagCellAction = 11108;
    static constexpr int kViewNecklaceAction = 110923, kViewRingAction = 110924, kViewPendantAction = 110925;
    static constexpr int kViewAmuletAction = 110926;
    // Item focus, bag, equipment and sell actions.
    static constexpr int kUseConfirmedAction = 11051, kVillageMenuAction = 11053, kZoneTeleportAction = 11054;
    static constexpr int kSellOneConfirmedAction = 11061, kSellQuantityInputAction = 110562, kSellMoreAction = 110722;
    // Shops: buy one or many.
    static constexpr int kBuyOneGlove2Action = 110051, kBuyMoreGlove2Action = 110052, kBuyOneGloveAction = 110081;
    static constexpr int kBuyMoreGloveAction = 110082, kBuyOneShirt2Action = 110101, kBuyMoreShirt2Action = 110102;
    static constexpr int kBuyOneShirtAction = 110121, kBuyMoreShirtAction = 110122, kBuyOneHat2Action = 110141;
    static constexpr int kBuyMoreHat2Action = 110142, kBuyOneHatAction = 110161, kBuyMoreHatAction = 110162;
    static constexpr int kBuyOneShopList15Action = 110181, kBuyMoreShopList15Action = 110182;
    static constexpr int kBuyOneShopList14Action = 110201, kBuyMoreShopList14Action = 110202;
    static constexpr int kBuyOneShopList32Action = 130021, kBuyMoreShopList32Action = 130022;
    static constexpr int kBuyOneShopList34Action = 140191, kBuyMoreShopList34Action = 140192;
    static constexpr int kBuyOneTreasureAction = 140221, kBuyMoreTreasureAction = 140222, kItemBuyMenuAction = 11092;
    static constexpr int kItemBuyMoreAction = 110922, kListBuyMoreAction = 110852, kBuyQuantityInputAction = 11055;
    static constexpr int kListBuyMenuAction = 11085;
    // Trade.
    static constexpr int kTradeAction = 110017, kTradeCoinsInputAction = 110361;
    // Storage box sort and coins.
    static constexpr int kBoxSortAction = 11048, kWithdrawCoinsAction = 11049, kStoreCoinsAction = 11050;
    static constexpr int kWithdrawCoinsInputAction = 11042, kStoreCoinsInputAction = 11043;
    // Other players, friends, enemies and the party.
    static constexpr int kFriendListMenuAction = 11044, kAskFriendNameAction = 110441, kRemoveFriendAction = 110792;
    static constexpr int kRemoveEnemyAction = 11077, kCreatePartyAction = 110471, kPartyMemberInfoAction = 110804;
    static constexpr int kClanMemberInfoAction = 110805, kRefreshPartyFinderAction = 110452;
    static constexpr int kJoinPartyAction = 110451;
    // Status panel keys, skill and potential points.
    static constexpr int kCloseViewedStatusAction = 11086, kCloseStatusPanelAction = 11060;
    static constexpr int kPotentialPlusAction = 11084, kPotentialPlusOneAction = 110841;
    static constexpr int kPotentialPlusManyAction = 110842, kSkillPagePlusOneAction = 5051;
    static constexpr int kSkillPlusOneAction = 140011, kAssignSkillAction = 11081, kAssignKeyAction = 110811;
    static constexpr int kAssignSlotAction = 110812, kEquipSelectAction = 11082, kInfoViewAction = 110854;
    // Crafting panels: start and take back.
    static constexpr int kUpgradeConfirmedAction = 11063, kUpgradeMenuAction = 11098;
    // Server text panels: link and SMS keys.
    static constexpr int kOpenLinkKeyAction = 11068, kCloseLinkAction = 11069, kSendSmsAction = 11074;
    static constexpr int kCloseSmsAction = 11075;
    // Equipment upgrade and gem inlay.
    static constexpr int kUpgradeBagAction = 334, kUpgradeBagSelectAction = 11102, kUpgradeItemViewAction = 11099;
    static constexpr int kUpgradePreviewAction = 110991, kUpgradeStoneSelectAction = 11100;
    static constexpr int kUpgradeStoneGetOutAction = 111001, kGemInlayGemGetOutAction = 339;
    static constexpr int kGemInlayEquipGetOutAction = 340, kGemInlayMaterialGetOutAction = 343;
    // Work slots of the crafting panels.
    static constexpr int kStoneRefineBagAction = 11109, kStoneRefineSelectAction = 11107;
    static constexpr int kRefineStoneGetOutAction = 111071, kCrystalRefineBagAction = 1603;
    static constexpr int kCrystalRefineSelectAction = 1601, kConvertBagAction = 14012, kConvertSelectAction = 14013;
    static constexpr int kConvertConfirmedAction = 140132, kConvertGetOut2Action = 14015;
    static constexpr int kConvertResultGetOutAction = 140151, kStallBagAction = 1503, kStallGetOutAction = 15001;
    static constexpr int kCrystalRefineViewAction = 1602, kConvertViewAction = 14016;
    // Item information of a panel's focused item, the market list and the settings list.
    static constexpr int kSpiritViewAction = 503, kStallViewAction = 1501, kMountViewAction = 1515;
    static constexpr int kViewPartnerItemAction = 11110, kViewBoxItemAction = 11111, kViewBoxBagItemAction = 11114;
    static constexpr int kClanStageViewAction = 140101, kConvertResultViewAction = 140161, kCardInfoAction = 1507;
    static constexpr int kMarketSelectAction = 1504, kMarketViewAction = 1505, kMarketSortMenuAction = 15041;
    static constexpr int kSortByPriceAction = 150411, kSortByNameAction = 150412, kSortByLevelAction = 150413;
    static constexpr int kAutoSettingSelectAction = 1510;
    // Chat list, chat tabs and chat input.
    static constexpr int kFriendListKeyAction = 12003, kStartChatAction = 12005, kChatBlockMenuAction = 12006;
    static constexpr int kCardFormAction = 12007, kTopUpMenuAction = 12008, kCardFormNextAction = 120071;
    // Potential and skill points, shortcut saving.
    static constexpr int kPotentialMenuAction = 14001, kPotentialMoreAction = 140012, kStatusPageMenuAction = 500;
    static constexpr int kPotentialPageAction = 5021, kSkillPointPageAction = 5022, kAddPointMenuAction = 504;
    static constexpr int kAddPointsMoreAction = 5042, kSkillPointMenuAction = 505, kSkillPointsMoreAction = 5052;
    static constexpr int kAddPointPlusOneAction = 5041;
    // The page of the status panel's beast tab: 0 its slots, 1 the potential points (rows), 2 the
    // skill points (the skill strip).
    static inline int statusPointsPage = 0;
    // The status tab whose body the panel paints: the beast tab's point pages show the
    // potential rows and the skill strip.
    static int shownStatusTab();
    // Social, clan, dungeon and ranking lists; small menus.
    static constexpr int kClanMenuAction = 14004, kClanMemberMenuAction = 14005, kNameMenuAction = 14006;
    static constexpr int kClanConfigMenuAction = 14007, kAppointMenuAction = 14009, kOnlineOnlyMenuAction = 14017;
    static constexpr int kMoveToAction = 14020, kLuckyDrawJoinAction = 1701, kCloseInviteAction = 1702;
    // Cases the dispatcher answers itself.
    static constexpr int kDialogDoneAction = 2, kOpenGemInlayAction = 333;
    static constexpr int kMountTakeOffAction = 501, kSpiritGetOutAction = 508, kOpenTreasureShopAction = 999;
    static constexpr int kStallSelectAction = 1500, kStallPriceFocusAction = 1502, kClanStorageMenuAction = 1508;
    static constexpr int kMountGetOutAction = 1516, kInviteRefreshAction = 1700, kDropConfirmedAction = 2001;
    static constexpr int kDropRefusedAction = 2002, kServerItemMenuAction = 11052;
    static constexpr int kSellQuantityConfirmedAction = 11058, kChatTextInfoCloseAction = 11066;
    static constexpr int kPartyInviteNameAction = 11076, kSplitConfirmedAction = 11087, kBoxSortKeyAction = 11112;
    static constexpr int kBoxStoreAction = 11113, kOnScreenSlotAction = 11120, kKeySlotAction = 11121;
    static constexpr int kChatTabAction = 12001, kChatPrivateEntryAction = 12002, kLeaveClanAction = 14008;
    static constexpr int kClanContributeMenuAction = 14010, kMessageMenuClosedAction = 14011;
    static constexpr int kMarketBuyAction = 15042, kClanItemUseAction = 15081, kClanItemGiveAction = 15082;
    static constexpr int kAutoFood10Action = 15131, kAutoFood20Action = 15132, kAutoFood30Action = 15133;
    static constexpr int kAutoFood40Action = 15134, kAutoFood50Action = 15135, kAutoFood60Action = 15136;
    static constexpr int kAutoFood70Action = 15137, kOpenGeneralShopAction = 110005;
    static constexpr int kOpenMedicineShopAction = 110007, kOpenMedicineShop2Action = 110008;
    static constexpr int kOpenFoodShop2Action = 110009, kOpenFoodShopAction = 110010, kOpenUpgradeAction = 110011;
    static constexpr int kOpenStoneRefineUpAction = 110012, kOpenStoneRefineDownAction = 110013;
    static constexpr int kOpenBoxAction = 110014, kOpenStoneSplitAction = 110015, kZoneListAction = 110016;
    static constexpr int kItemTypeInfoAction = 110020, kMenuAutoAction = 110021, kStorageBoxAction = 110022;
    static constexpr int kKillSelfAction = 110023, kZoneNpcAction = 110024, kReturnHomeAction = 110382;
    static constexpr int kReviveHereAction = 110383, kVillageEntryAction = 110531, kDialogDoneRefreshAction = 110561;
    static constexpr int kLeavePartyEntryAction = 110701, kPartyLockOnAction = 110702, kPartyLockOffAction = 110703;
    static constexpr int kSellOneEntryAction = 110721, kSellAllAction = 110723, kRemoveEnemyConfirmedAction = 110771;
    static constexpr int kPartyInviteEntryAction = 110791, kPartyKickAction = 110801, kMakeLeaderAction = 110802;
    static constexpr int kMakeFriendAction = 110803, kTakeOffAction = 110821, kListBuyOneAction = 110851;
    static constexpr int kItemBuyOneAction = 110921, kBoxGetOutAction = 111101, kBlockWorldChatAction = 120061;
    static constexpr int kBlockPrivateChatAction = 120062, kCardFormSendAction = 120072;
    static constexpr int kInventoryCodeAction = 120081, kInventoryCodeSendAction = 120082;
    static constexpr int kNpcBubbleOkAction = 130011, kNpcBubbleCloseAction = 130012, kClanNoticeMenuAction = 140041;
    static constexpr int kClanUpgradeAction = 140042, kClanWithdrawMenuAction = 140043, kClanUnlockAction = 140044;
    static constexpr int kClanOnlineOnlyAction = 140071, kClanByWeekAction = 140072;
    static constexpr int kLeaveClanConfirmedAction = 140081, kAppointChiefElderAction = 140091;
    static constexpr int kAppointElderAction = 140092, kDismissAction = 140093, kExpelAction = 140094;
    static constexpr int kClanMemberRequestAction = 140095, kClanWarInviteMenuAction = 140096;
    static constexpr int kStallSellConfirmedAction = 150021, kMarketBuyConfirmedAction = 150421;
    static constexpr int kOpenCardFlipAction = 909090, kAutoSettingsAction = 1100068;
    static constexpr int kRegisterAccountAction = 1100181, kRegisterContinueAction = 1100182;
    static constexpr int kRemoveFriendConfirmedAction = 1107921, kAcceptFriendAction = 1107931;
    static constexpr int kCancelFriendAction = 1107932, kChatCheckInfoAction = 1108041;
    static constexpr int kDismissConfirmedAction = 1400931, kExpelConfirmedAction = 1400941;
    static constexpr int kClanWarInviteOneAction = 1400961, kClanWarInviteAllAction = 1400962;
    static constexpr int kBlockClanRequestsAction = 11000665, kProtectActivateAction = 11000671;
    static constexpr int kProtectUnlockAction = 11000672, kProtectChangeAction = 11000673;
    static constexpr int kProtectCancelAction = 11000674;

    // ---- the handlers of the action families. Each is filled in by the work on its concern;
    // until then it does nothing. Virtual so that tests can watch the routing.
    // The game menu, its sub-menus and the death menu (GameScrMenu.cpp).
    virtual void openGameMenu();
    virtual void openMyselfMenu();
    virtual void openGeneralMenu();
    virtual void confirmExit();
    virtual void openFeatureMenu();
    virtual void openMessageMenu();
    virtual void toggleQuestTab();
    virtual void openStatusTab(int n);
    virtual void openQuestList();
    virtual void openClanTabMenu();
    virtual void openLuckyDraw();
    virtual void logOut();
    virtual void openPartyFinder();
    virtual void openPartyPanel();
    virtual void openFriendList();
    virtual void openEnemyList();
    virtual void openPkMenu();
    virtual void openAccountProtectionMenu();
    virtual void setPkMode(int n);
    virtual void openClanTab(int n);
    virtual void openDeathMenu();
    // Item focus, bag, equipment and sell actions.
    // (GameScrBag.cpp)
    virtual void openBagItemMenu();
    virtual void confirmThrowItem();
    virtual void closeItemInfo();
    virtual void useBagItem();
    virtual void closeItemInfoAndRunLeft();
    virtual void closeItemInfoAndRunRight();
    virtual void useBagItemConfirmed();
    virtual void openVillageMenu(const std::shared_ptr<Item>& item);
    virtual void requestZoneTeleport();
    virtual void sellOneConfirmed(const std::shared_ptr<Item>& item);
    virtual void openSellMenu();
    virtual void askSellQuantity(const std::shared_ptr<Item>& item);
    virtual void sortBag();
    virtual void askSplitQuantity();
    virtual void confirmSellQuantity(const std::shared_ptr<Item>& item);
    // Shops: buy one or many.
    // (GameScrShop.cpp)
    virtual void openBuyMenu(int kind);
    virtual void buyOne(int kind);
    virtual void askBuyQuantity(int kind);
    virtual void openItemBuyMenu(const std::shared_ptr<Item>& item);
    virtual void askBuyQuantityFor(const std::shared_ptr<Item>& item);
    virtual void buyQuantityFromInput(const std::shared_ptr<Item>& item);
    virtual void openBuyMenuNoItem();
    // Trade (GameScrTrade.cpp).
    virtual void openTradeMenu();
    virtual void openTradeBagMenu();
    virtual void offerTradeItem();
    virtual void showTradeItemInfo();
    virtual void askTradeCoins();
    virtual void addTradeCoinsFromInput();
    virtual void takeBackTradeItem();
    // Storage box sort and coins.
    // (GameScrShop.cpp)
    virtual void sortBox();
    virtual void askWithdrawCoins();
    virtual void askStoreCoins();
    virtual void withdrawCoinsFromInput();
    virtual void storeCoinsFromInput();
    // Other players, friends, enemies and the party.
    // (GameScrSocial.cpp) The player menu's action n (1 to 10) on the focused character; nothing
    // without one or while it is action-locked.
    virtual void doCharFocusAction(int n);
    virtual void openFriendListMenu();
    virtual void askFriendName();
    virtual void addFriendFromInput();
    virtual void openFriendEntryMenu();
    virtual void confirmRemoveFriend(const std::string& name);
    virtual void openEnemyEntryMenu();
    virtual void confirmRemoveEnemy(const std::string& name);
    virtual void openPartyMenu();
    virtual void createParty();
    virtual void openPartyMemberMenu();
    // The leader's menu for the member at listSelected; kick and leader send that row.
    virtual void openPartyLeaderMenu();
    virtual void showPartyMemberInfo();
    virtual void showClanMemberInfo();
    virtual void openPartyFinderMenu();
    virtual void refreshPartyFinder();
    virtual void askJoinParty();
    virtual void openPartyFinderEntryMenu();
    // Both social lists show only entries of kind 3 while set; nothing sets it yet.
    static inline bool showKind3Only = false;
    // Status panel keys, skill and potential points.
    virtual void closeViewedStatusPanel();
    virtual void closeStatusPanel();
    virtual void openAddPotentialMenu();
    virtual void addOnePotentialPoint();
    virtual void askAddPoints();
    virtual void addPotentialPointsFromInput();
    virtual void addOneSkillPoint();
    virtual void addSkillPointsFromInput();
    // The typed skill points for the selected skill: 1 to 127 (one signed byte) and no more than
    // are free, else the refusal text.
    void spendTypedSkillPoints(const std::string& refusal);
    virtual void openSkillAssignMenu();
    virtual void openKeySlotMenu();
    virtual void openTouchSlotMenu();
    virtual void openEquipSlotMenu();
    virtual void toggleInfoView();
    virtual void useSkillSlot();
    // Crafting panels: start and take back.
    virtual void refineStones();
    virtual void upgradeItemConfirmed();
    virtual void openUpgradeMenu();
    virtual void takeBackUpgradeItem();
    virtual void takeBackMainSlotItem();
    // Server text panels: link and SMS keys.
    // The link opens in the browser, then the panel closes; the SMS key sends and closes, a
    // number that does not parse leaves the panel open.
    virtual void openLinkAndClose(const std::string& address);
    virtual void closeTextPanel();
    virtual void sendSmsAndClose(const std::vector<std::string>& texts);
    virtual void closeSmsPanel();
    // Equipment upgrade and gem inlay.
    virtual void putInUpgradePanel();
    // The "View" keys of the upgrade and gem inlay cells (GameScrUpgrade.cpp): the slot item, one
    // upgrade higher with preview, the focused stone, the gem (0) or the equipment (1).
    virtual void showUpgradeItemInfo(bool preview);
    virtual void openUpgradeStoneMenu();
    virtual void showUpgradeStoneInfo();
    virtual void takeOutUpgradeStone();
    virtual void startUpgrade();
    virtual void putInInlayPanel();
    virtual void openInlaySlotMenu(int n);
    virtual void showInlayItemInfo(int n);
    virtual void takeOutInlayItem(int n);
    virtual void upgradeItem();
    virtual void confirmInlay();
    // Work slots of the crafting panels.
    virtual void openWorkItemMenu();
    virtual void putInSplitOrEnhance();
    virtual void startWorkPanel();
    virtual void takeOutWorkMaterial();
    virtual void putInTransferPanel();
    virtual void putInGemRefine();
    virtual void putInGemSlot();
    virtual void putInStoneRefine();
    virtual void openStoneRefineMenu();
    virtual void takeOutRefineStone();
    virtual void putInCrystalRefine();
    virtual void openCrystalRefineMenu();
    virtual void putInConvertPanel();
    // The bag item at selectedIndex goes into conversion cell n; an item already there goes back
    // to its own bag cell. The soft keys are then set again.
    void putInConvertSlot(int n);
    virtual void openConvertMenu();
    virtual void confirmConvert();
    virtual void takeOutConvertItem();
    virtual void takeOutConvertItemAlt();
    virtual void takeOutConvertMaterial();
    virtual void putInStallPanel();
    virtual void takeBackStallItem();
    virtual void putInDeliveryPanel();
    virtual void openDeliveryMenu();
    virtual void takeOutDeliveryItem();
    virtual void sendDelivery();
    // The "View" keys of the work, stall, box and trade panels: the item in their focus, as the
    // large screens show it at once (GameScrItemInfo.cpp).
    virtual void showPanelItemInfo(int actionId);
    // Item information of a panel's focused item, the market list and the settings list.
    virtual void openPriceListMenu();
    virtual void showMarketItemInfo();
    virtual void openPriceSortMenu();
    virtual void stepPriceSort(int n);
    virtual void toggleAutoSetting();
    // Chat list, chat tabs and chat input.
    // The message list's "Open link": the address goes to the platform log only.
    virtual void logPlatformText(const std::string& text);
    // The chat bar for the current tab, labelled by its kind.
    virtual void startChatInTab();
    virtual void openChatBlockMenu();
    // The top-up form's first page, nothing collected yet.
    virtual void showCardForm();
    virtual void openTopUpMenu();
    // The first page's fields checked, then the second page.
    virtual void nextCardFormPage();
    // A tap on a chat notice button opens the tab it announces (touch layouts, no panel open).
    void selectChatTab();
    // The notice button under the released pointer: 0, 1, or -1 for none.
    int findTouchedChatButton() const;
    // Potential and skill points, shortcut saving.
    virtual void openPotentialMenu();
    virtual void askPotentialPoints();
    virtual void openStatusPageMenu();
    virtual void showPotentialPage();
    virtual void showSkillPointPage();
    virtual void openAddPointMenu();
    virtual void askAddPoints2();
    virtual void addPotentialPoints();
    virtual void openSkillPointMenu();
    virtual void askSkillPoints();
    virtual void addSkillPoints();
    // Social, clan, dungeon and ranking lists; small menus.
    // (GameScrClan.cpp) The players list: the chosen player dropped, or the selected one chosen
    // and focused unless untouchable; the panels close either way.
    virtual void clearChosenPlayer();
    virtual void choosePlayer();
    virtual void openClanMenu2();
    // The member menu for the highlighted member, by the own clan role.
    virtual void openClanMemberMenu();
    virtual void openNameMenu(const std::string& name);
    virtual void openClanConfigMenu();
    virtual void openAppointMenu();
    virtual void openOnlineOnlyMenu();
    // Command 92 with the name when a teleport card of a reachable level is in the bag, else
    // the notice.
    virtual void moveToPlayer(const std::string& name);
    virtual void enterDungeon();
    virtual void sendRankAction(int n);
    virtual void askLuckyDrawJoin();
    virtual void closeInvitePopup();
    virtual void openBoxMenu();
    virtual void openBagMenu();
    virtual void openBuyMenu13();
    virtual void openBuyMenu14019();
    virtual void openBuyMenu14022();
    // A bag item of the teleport card's template whose level the own character has reached.
    static bool hasTeleportCard();

    // The object of the skill-slot menu entries: the skill and the slot number as text.
    struct SkillSlotChoice {
        std::shared_ptr<Skill> skill;
        std::string index;
    };
    // The text the top-up form collects for its request, and the page it shows (1 or 2).
    std::string cardText;
    int cardFormStep = 1;
    // The item-information popup of the item in focus of a list kind.
    virtual void showFocusedItemInfo(int kind);
    // Asks the server for the timed invitation's state again.
    virtual void requestInviteRefresh();
    // Checks the crystal-refine grid: one stone at most, three to nine essences of one grade that
    // suit the stone's level; then the refine request, else the reason in an OK dialog.
    void startCrystalRefine();

    // ---- what the own character's focus reads
    static inline bool zoneOn = false;        // the auto-fight zone is on
    // ---- the auto-fight zone as the server sets it (command 119)
    static inline bool zoneWholeMap = false;  // distances from the own character, not the anchor
    static inline int zoneAnchorX = 0, zoneAnchorY = 0;  // where the zone was switched on
    static inline int zoneRange = 0;  // half side of the square zone, px
    static inline bool autoFirePaused = false;  // the fire key holds the own character during auto-fire
    // The auto-fight zone step (GameScrZone.cpp).
    static void computeZoneDistances();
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
    // Set the soft keys and the selection of the open panels again after an item moved: the
    // status panel, the other panels, the information window. Virtual so that tests can watch.
    virtual void setStatusPanelSoftKeys();
    virtual void setPanelSoftKeys();
    virtual void handleInfoWindowKeys();
    // The game screen with its left and centre soft keys dropped, for one of the refreshes above
    // to set them again.
    static std::shared_ptr<GameScr> clearLeftAndCenter();

    // ---- the clan window's lists and the card flip (GameScrClan.cpp)
    static constexpr int kCardContinueAction = 1506;  // "Continue" after a card-flip deal
    static constexpr int kGetRewardAction = 2000;     // "Get reward" under a result text
    static constexpr int kCaveRewardAction = 1000;    // "Get reward" under a cave evaluation
    // Order of the member list: online members first; by the week's contribution.
    static inline bool clanOnlineOnly = false, clanByWeek = false;
    // Sorts clanMembers in place by the options above.
    static void sortClanMembers();
    // Empties the guardian-beast list.
    void clearClanBeasts() { clanBeasts.clear(); }
    // The amount shown on each cell of the card flip, one of the table's first six entries.
    static inline std::vector<std::string> cardAmounts;
    static inline const std::array<std::string, 9> cardAmountTable = {
        "10000", "20000", "30000", "50000", "100000", "200000", "500000", "1000000", "5000000"};
    int64_t flipTime = 0;  // wall-clock ms of the last deal
    int flipsLeft = 0;
    int cardAmount = 0;  // the amount won by the last flip; 0 none known
    // The card grid (GameScrCardFlip.cpp): the backs, the flipped prize alone for a second after
    // a deal, then all nine, the focus outlines and the flips left.
    void paintCardFlip(mGraphics& g);

    // ---- world and HUD paint (GameScrPaint.cpp, GameScrHud.cpp)
    // The frame: the loading page during a map change; else the world under the camera, then
    // (unless the interface is hidden) the HUD, the panels, the soft keys, the on-screen buttons,
    // the text popups, tickers and chat field.
    void paint(mGraphics& g) override;
    // The world's overlays painted by the screen, in world coordinates.
    static void paintFlyingTexts(mGraphics& g);
    static void paintLanterns(mGraphics& g);
    static void paintPointerArrows(mGraphics& g);
    // The direction marks over the own character while its mark mode is on.
    void paintCharMarks(mGraphics& g);
    // The blinking arrow at the view's edge towards the current quest's NPC out of view.
    void paintTaskNpcArrow(mGraphics& g);
    // The same towards the nearest NPC of that template (-1: none).
    void paintArrowToNpc(mGraphics& g, int npcTemplateId);
    // The touch HUD's geometry, the chat button, the menu command and the minimap rectangle.
    void layoutTouchHud();
    // On wide touch layouts the soft keys other than "Menu" and the blank one go to the bottom row.
    void placeSoftKeys(mGraphics& g);
    void paintTouchHud(mGraphics& g);
    // The info column at the left: buffs, countdown, points, unread chat, quest, focus, scores.
    void paintDebugInfo(mGraphics& g);
    // The party column at the right.
    void paintPartyHud(mGraphics& g);
    // The five on-screen skill slots with their key digits on the desktop.
    void paintSkillSlots(mGraphics& g);
    // The buttons over the world on touch layouts (GameScrButtons.cpp): chat, the arrows or the
    // pad, task, attack and the potions with their counts, and the desktop's key hints; nothing
    // while a menu, dialog, speech bubble or panel is open.
    void paintTouchButtons(mGraphics& g);
    // "1.20%" of value against the level's need, "-" in front for a debt; a need of 0 or
    // below reads "100.00%".
    static std::string expPercentText(int64_t value, int64_t need, bool debt);
    // width * value / max in 64 bits; 0 for a max of 0 or below.
    static int64_t barFill(int64_t value, int64_t max, int width);
    // A shop, crafting, box or trade panel is open (the panels' branch of the frame).
    static bool isShopFamilyOpen();
    // The map's decorations: painted before the tiles, right after them, and after the effects.
    static inline MyVector<std::shared_ptr<ItemTree>> treesBehind, treesOverTiles, treesInFront;
    static inline int mpBarWidth = 0;
    int hudBackWidth = 85, hudBackHeight = 11;  // the dark boxes behind the hp and mp bars
    bool textFramePainted = false;               // cleared by every paint; set by the text-frame painters
    // The server countdown: its length and the local second it arrived; 0 none.
    int countdownSeconds = 0, countdownStart = 0;
    // The two chat notice buttons of the info column (100 x 12 each): 0 the unread private
    // lines, 1 the party and clan lines; -1 hides one until the column lays it out again.
    std::array<int, 2> infoTapX{-1, -1}, infoTapY{-1, -1};
    // The own score of the score maps (nothing sends it yet).
    int scoreAchieved = 0, scoreBest = 0;

private:
    void paintLoadingPage(mGraphics& g);
    static int worldOffsetX();
    void paintWorld(mGraphics& g);
    static void paintCharsInMap(mGraphics& g);
    static void paintForeground(mGraphics& g);
    static void paintClouds(mGraphics& g);
    void paintScreenLayers(mGraphics& g);
    void paintPanels(mGraphics& g);
    void paintTickers(mGraphics& g);

    void paintItemInfoBox(mGraphics& g);
    void drawInfoLines(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y);
    std::shared_ptr<Item> shownInfoItem() const;
    void paintClanStageInfo(mGraphics& g);

public:
    // ---- end of world and HUD paint

    // ---- item and list panels: openers, keys, touch and soft keys (GameScrItemPanels.cpp)
    static constexpr int kTextInfoCloseAction = 3;  // "Close" of the text-information popup
    static constexpr int kFindPartyMenuAction = 11045, kFindPartySelectAction = 11046;
    static constexpr int kBoxMenuAction = 11115, kBoxMenuBagAction = 11116;
    static constexpr int kSlotSelectAction = 11103, kSlotViewAction = 11104;
    static constexpr int kWorkSlotSelectAction = 1604, kWorkSlotGetOutAction = 1605;
    // "Select" on a bag cell: the stone split and enhance put-in, the transfer put-in.
    static constexpr int kSplitEnhanceBagSelectAction = 11106, kTransferBagSelectAction = 1606;
    static constexpr int kCrystalRefineStartAction = 1600, kStoneRefineStartAction = 11062;
    static constexpr int kUpgradeStartAction = 110981, kGemInlayStartAction = 341;
    static constexpr int kStallSellAction = 15002, kGemCutStartAction = 111031;
    static constexpr int kConvertStartAction = 140131, kStoneSplitStartAction = 11105;
    static constexpr int kAutoHpInputAction = 1511, kAutoMpInputAction = 1512;
    static constexpr int kAutoFoodChoiceAction = 15130;  // + the choice, 0 to 7
    static constexpr int kSellManyAction = 11072, kSellOneAction = 11073;
    static constexpr int kPartyLeaderSelectAction = 11080;  // a member, chosen by the party's leader
    static constexpr int kPlayerSelectAction = 12009;       // a player named in the command
    static constexpr int kEnemySelectAction = 11078, kFriendSelectAction = 11079, kArenaSelectAction = 14021;
    static constexpr int kCharsInMapUncheckAction = 14002, kCharsInMapSelectAction = 14003;
    static constexpr int kChallengeAction = 14024, kChallengeInfoAction = 14025;
    static constexpr int kGemRefineBagAction = 222;
    static constexpr int kGemInlayBagAction = 337, kGemInlayGemSelectAction = 338, kGemInlayGemViewAction = 335;
    static constexpr int kGemInlayEquipSelectAction = 344, kGemInlayEquipViewAction = 336;
    static constexpr int kGemInlayMaterialSelectAction = 345, kViewListItemAction = 11101;
    static constexpr int kDeliveryBagAction = 400, kDeliverySelectAction = 401, kDeliverAction = 403;
    static constexpr int kSlotPanelBagAction = 405;
    static constexpr int kPlusOneAction = 11064, kPlusManyAction = 11065;
    static constexpr int kStoneCategoryCount = 12;  // the stone-price list's category tabs
    static constexpr int kGeneralShopTabs = 4;

    // The goods lists of the shops, by list kind: none until the server has sent one (an empty
    // answer is an arrived list).
    static inline ShopItems weaponShopItems, medicineShop2Items, medicineShopItems,
        foodShopItems, foodShop2Items, shopItems14, shopItems15, shopItems32, clanShopItems, necklaceShopItems,
        ringShopItems, pendantShopItems, amuletShopItems, hatShopItems, hatShop2Items, shirtShopItems,
        shirtShop2Items, gloveShopItems, gloveShop2Items, trouserShopItems, trouserShop2Items, shoeShopItems,
        shoeShop2Items, treasureShopItems;
    // The goods list of a list kind (32 and 52 share one); none for a kind without one.
    static ShopItems* shopList(int kind);
    // The market's offers of the chosen stone-price category; none until the server sends them.
    static inline std::optional<std::vector<std::shared_ptr<ItemStands>>> priceStands;
    // 0 off, 1 locked (the automation's potions stay off), 2 unlocked.
    static inline int accountProtectionState = 0;
    static inline std::string boxText;           // empty: the box offers its "Menu" key
    // Top left of the open popup's content; each panel painter sets it before drawing.
    static inline int contentX = 0, contentY = 0;
    int tabBarHeight = 30;
    std::string tradePartnerName;
    int textLineY = 0;  // y of the last text line of the skill details and item information
    std::string textTitle;
    MyVector<std::string> textLines;

    // Opens the text popup: the notice box hidden, 200 wide, the text wrapped to it; shorter
    // takes 60 px off its height.
    void openTextInfo(const std::string& title, const std::string& text, bool shorter);
    void openPlayerList();
    void openStallPanel();
    void openGemCutPanel();
    void openGemRemovePanel();
    // The requirement line and, for an active skill, its four numbers, below textLineY.
    void paintSkillDetails(mGraphics& g, const std::shared_ptr<Skill>& skill);
    // The skill's option texts below textLineY, each wrapped at 145 px; one lineCount a line.
    void paintSkillOptions(mGraphics& g, const std::shared_ptr<Skill>& skill);
    // The trade panel's first tab: both offers with their names, steps and coins, and the
    // countdown to the final accept.
    void paintTradeBody(mGraphics& g, const std::vector<std::string>& tabNames);
    // One item of a trade offer in the cell of side listRowHeight at (x, y), without glow.
    void paintTradeItemCell(mGraphics& g, const std::shared_ptr<Item>& item, int x, int y);
    // The title tab of the popup, with the tab arrows when asked.
    void paintPopupTitle(mGraphics& g, const std::string& title, bool arrows);

    // Whether a shop, bag, crafting or trade panel (and the card flip and settings) is open.
    static bool isShopPanelOpen();
    // The item at the selected cell of a list kind's list; none outside it.
    static std::shared_ptr<Item> getItemFocus(int kind);
    // Cells of the open grid: whole rows, at least 30; the crafting grids have their own size.
    static int getMaxIndex();
    void setItemPanelSoftKeys();
    void handleItemPanelPointer();
    // The one-item panels (stone split, enhance, transfer, gem refine): their item slot and the
    // origin of their 6 x 4 work grid, where the painters draw them and the taps find them.
    static int slotPanelItemX() { return popupX + 74; }
    static int slotPanelItemY() { return popupY + 31; }
    static int slotPanelGridX() { return popupX + 3; }
    static int slotPanelGridY() { return popupY + listRowHeight + 34; }
    // The card-flip grid, for its painter and its taps: the pitch of the cells, the origin of
    // cell i's card and the cell under a point (-1 none).
    static int cardFlipPitch();
    static int cardCellX(int i);
    static int cardCellY(int i);
    static int cardCellAt(int x, int y);
    bool settingsTap();
    // Taps on the cells of a grid of cols x rows cells of side listRowHeight at (x, y).
    void handleGridTaps();
    void handleGridCellTap(int x, int y, int cols, int rows, int area);
    virtual void showCardItemInfo();  // the information of the selected card-flip cell

    // The list popups: keys and taps move the selection, the soft keys follow it every tick.
    void handleListPanelKeys();
    void setPartyMemberSoftKey();
    void setEnemyListSoftKeys();
    void setCharsInMapSoftKeys();
    void setArenaListSoftKeys();
    void setFriendListSoftKeys();
    void setRankingSoftKeys();
    // The item panels' own soft keys, called by setPanelSoftKeys.
    void setSellSoftKey();
    void setWorkSlotSoftKeys();
    void setEquipSoftKeys();
    void setDeliverySoftKeys();
    void setSlotPanelSoftKeys();
    void openPotentialPlusMenu();
    // Asks the server for the general shop's list of the current tab.
    static void requestPanelList();

    // ---- status panel, clan window and panel key navigation (GameScrPanelKeys.cpp)
    static constexpr int kClanStorageItemAction = 1509;  // the tapped clan storage item's information
    static constexpr int kOpenLinkAction = 12000;
    static constexpr int kHideChatTabAction = 120051;
    static constexpr int kStatusTabCount = 7, kClanTabCount = 5, kEquipmentCells = 16;
    static constexpr int kInfoTab = 3;  // the status panel's Info tab
    static inline bool clanMembersStale = true;  // the members tab asks for the list when shown
    // The five slots of the mount and beast tabs, as their painter lays them out (4 the picture).
    static inline std::array<int, 5> mountSlotX{}, mountSlotY{};
    sbyte selectedBeast = 0;
    int beastCellSize = 18, beastRowX = 0, beastRowY = 0;
    int potentialRow = -1;  // the potential row tapped last; a second tap confirms it
    std::string linkUrl, linkName;  // of the selected message line

    void handleStatusPanelPointer();
    void handleClanWindowPointer();
    void tapClanBeast();
    void handleClanBeastKeys();
    void setupBeastLayout();
    void handleCharPanelKeys();
    // The bag cell at selectedIndex, reached by a key or a click: on a large screen its
    // information at once (an empty cell offers Sort), on a small one the soft keys.
    void focusBagCell();
    // The mount or spirit slot at selectedIndex, its keys set: its information through the view
    // key, or none for an empty slot.
    void showSlotCell(const std::vector<std::shared_ptr<Item>>& slots);
    // Whether the item information takes the direction keys: on a small screen, where it is
    // shown instead of the panel. On a large one the keys go on moving over the cells, as
    // clicks do, and each cell shows its information.
    static bool infoTakesKeys();
    void handleClanWindowKeys();
    void handleQuestListKeys();
    void handleZoneListKeys();
    void handleMessageListKeys();
    void handleChatTabKeys();
    // The panels' own openers (the status panel for viewedChar, the message list, the clan
    // window's soft keys, the focused bag item's information).
    void openStatusPanel();
    // The status panel at its Info tab for viewedChar as it is; no request is sent.
    void openOwnInfoPanel();
    void openChatList();
    void openClanMenu();
    virtual void showBagItemInfo();

    // ---- panel soft keys, item focus and the bag and sell actions (GameScrSoftKeys.cpp,
    // GameScrBag.cpp)
    // The crystal-refine grid counted in order: essences of templates 456 (rare) and 455
    // (common), and stones (template type 26, the last one's template id kept); the walk stops
    // once a count is decisive.
    struct CrystalRefineCounts {
        int rare = 0, common = 0, stones = 0, stoneId = -1;
        bool complete() const;      // a recipe is whole: "Select" takes no more
        bool readyToStart() const;  // enough to offer "Start"
    };
    static CrystalRefineCounts countCrystalRefine();
    // The item's information beside the panel on large screens (as list kind `kind`), else the
    // centre view key with that action, carrying the item when withItem.
    void offerViewKey(const std::shared_ptr<Item>& item, int action, bool withItem, int kind);
    // The item the information popup shows; set by showItemInfo.
    std::shared_ptr<Item> infoItem;

    // ---- the item-information popup and the market list's sort (GameScrItemInfo.cpp)
    // The popup's box; on large screens the side box beside the open panel.
    static inline int infoX = 0, infoY = 0, infoWidth = 120, infoHeight = 120;
    // Flips on every painted frame whose tick is a multiple of 5: the blinking marks and names.
    static inline bool blinkPhase = false;
    // The market list's sorts: 0 off, else the direction (1 highest or A first, 2 the other);
    // at most one is on after a sort action.
    int priceSortState = 0, nameSortState = 0, levelSortState = 0;
    // The text wrapped to infoWidth (less a margin): line 0 at (x, y), each further line 12 px
    // lower and drawn only inside the list scroll's window; every further line counts in
    // lineCount, and each drawn one moves textLineY down 12 px. The quest panel uses it too.
    void drawWrappedText(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y,
                         int align);
    // The popup's black, outlined box.
    void paintInfoFrame(mGraphics& g);
    // On large screens the box sits beside the open panel.
    static void layoutInfoSideBox();
    // Orders priceStands by the sort that is on.
    void sortPriceList();
    // Flips row `row` of the automatic-use settings: the potions and food (kept off while the
    // account protection is locked), the buffs, and the four pick-up modes, one at a time.
    static void toggleSettingsRow(int row);
    // The keys given to showItemInfoWithCommands, run by its two extra keys.
    std::shared_ptr<Command> infoLeftCommand, infoRightCommand;

    // ---- the per-frame update, the camera, the focus action and the chat words
    // The interaction menu's action ids, answered by performAction.
    static constexpr int kCharInfoAction = 110397;        // "Check info"
    static constexpr int kPartyInviteAction = 110391;     // "Invite to Party"
    static constexpr int kClanInviteAction = 110398;      // "Invite to clan"
    static constexpr int kClanJoinRequestAction = 110399;  // "Request to join clan"
    static constexpr int kPrivateChatAction = 12004;      // "Private chat", the name as object
    static constexpr int kAutoReviveToggleAction = 1103991;  // "Auto recover: On/Off"
    static constexpr int kTradeRequestAction = 110392;    // "Trade"
    static constexpr int kDuelAction = 110393;            // "Fight"
    static constexpr int kBerserkAction = 110394;         // "Berserker"
    static constexpr int kReviveCharAction = 110395;      // "Recover"
    static constexpr int kAddFriendAction = 110396;       // "Add friend"

    // The camera's last step per axis and the sixteenths of a pixel it carries.
    static inline int cameraVelX = 0, cameraVelY = 0, cameraFracX = 0, cameraFracY = 0;
    // Tenths of a second at which the minimap was last moved by hand; it follows the own
    // character again 2 s later.
    static inline int64_t lastMiniMapTime = 0;
    // Set by the key handling: the next focus action on a character in reach opens no menu.
    bool suppressCharMenu = false;

    // One tick of the world: automation steps, camera, characters, monsters, effects, tickers.
    void update() override;
    // The camera step: smoothing toward the target or the shake, the visible cells, the minimap
    // window and the two panel scroll lists.
    static void updateCamera();
    // What the fire key does with the focus: true when the current skill may attack it now;
    // false when it talked, picked up, opened the menu, walked or refused.
    bool doFocusAction();
    // One-target attacks on the focused monster (mode 1) or character (mode 2).
    static void attackFocusMob();
    static void attackFocusChar();
    // The NPC template the current quest step points to; -1 none, -2 and -3 special.
    static sbyte getTaskNpcId();
    // The entry of the own quest step in a quest table: -3 past the table, -1 before it or past its row, else
    // the row's value unless -1, then the class's: {class 0 at quest 9, class 0, classes 1 and 2,
    // 3 and 4, 5 and 6}; -1 for any other class.
    static sbyte questTableEntry(const std::vector<std::vector<sbyte>>& table, const std::array<sbyte, 5>& byClass);
    // The interaction menu of another character.
    void openCharMenu(const std::shared_ptr<Char>& target);
    // Whether the own current skill may be used now: enough mana (else the ticker says so), then
    // learnt and a weapon worn (else a dialog says which is missing).
    bool checkSkillUse();
    // The self-attack loop of the chat word "killme": one attack on the own character every
    // killMeInterval ms while its hit points are above 0. At most one runs.
    static void startKillMe();
    static void runKillMe(std::stop_token st);
    // Asks the loop to end; waits for it unless the caller holds the world lock (which the loop
    // takes).
    static void stopKillMe();
    static inline platform::Thread killMeThread;
    static inline std::atomic<bool> killMeRunning{false};

    // ---- skill shortcuts, input checks, tap-to-focus and skill firing (GameScrSkills.cpp)
    static constexpr int kCandyMenuAction = 151301;  // the one entry of the event monsters' menu
    static constexpr int kReviveSkillPaint = 49;     // the entry of skillPaints shown by a revive
    // The revive animation on the own character: standing on a surface, else in the air.
    static void showReviveAnimation();
    // The shortcut records of the server: one skill template id a slot, -1 for an empty one.
    static inline const std::string KEY_SKILLS_RECORD = "KSkill";
    static inline const std::string ON_SCREEN_SKILLS_RECORD = "OSkill";
    // Rebuild the five on-screen slots or the three skill keys from a record: slot i takes the
    // first learnt skill of template ids[i] (none: empty). No record: the defaults, saved.
    static void setOnScreenSkills(const std::optional<std::vector<sbyte>>& ids);
    static void setKeySkills(const std::optional<std::vector<sbyte>>& ids);
    // The current skill from the record's first byte (an unknown id keeps it); without one the
    // first learnt skill. A current skill is then told to the server.
    static void setCurrentSkillFromBytes(const std::optional<std::vector<sbyte>>& ids);
    // A newly learnt skill takes the first free on-screen slot and skill key, and becomes the
    // current skill when there is none; both sets are then saved. Passive skills get nothing.
    static void addSkillShortcut(const std::shared_ptr<Skill>& skill);
    // The slots take the first learnt skills in list order, then are saved.
    static void loadDefaultKeySkills();
    static void loadDefaultOnScreenSkills();
    static void saveKeySkills();
    static void saveOnScreenSkills();
    // The current skill can be used now: mana enough, learnt, and a weapon worn.
    static bool canUseCurrentSkill();

    // Touch input on the world is to be ignored: no touch, a map change, a dialog, menu, chat bar,
    // speech bubble or panel in the way.
    bool isInputBlocked() const;
    // A tap focuses the monster, NPC, character or ground item under it, in that order.
    void tapToFocus();
    // In the mark mode: a released touch on touch key 4, 3 or 6 pushes mark 0, 1 or 2.
    void touchDirectionMarks();
    // The marks move up one place, the code goes last and is sent to the server.
    void pushCharMark(sbyte code);
    void stopAutoFire();
    // The open panel and tab use the wide popup layout.
    static bool isWidePanel();
    static bool isPastTutorial();
    // The own focus is a monster of the other side of the sides map (template 142 for side 4,
    // 143 for sides 5 and 6).
    static bool isSideMobFocused();
    // The work cells hold more essences than one refine takes.
    static bool checkWorkItemLimits();
    // Once per key tick, first: movement cancels auto-fire, a fire press pauses or ends it, a
    // second press within 800 ms arms it, and every 10th tick it fires at the focus.
    void updateAutoFire();
    int64_t lastFirePressTime = 0;  // ms

    // ---- key and touch handling (GameScrKeys.cpp)
    static constexpr int kSelectSkillSlotAction = 11059;  // the centre key: the highlighted slot's skill
    // One key tick: the touch HUD, auto-fire, the soft keys, the panels' keys, the potion keys,
    // the own character's movement, fire, the next-skill key and the typed keys; then the pressed
    // keys are cleared. A failing tick is logged and its pressed keys are cleared all the same.
    void handleKeys() override;
    // The touch controls of the HUD; with nothing hit a tap focuses what lies under it.
    void handleTouchHud();
    void startJump(int vx);
    // In the mark mode the direction keys push marks instead of moving.
    void handleMarkModeKeys();
    // Highlights the next filled on-screen slot; the centre key then selects its skill.
    void selectNextSkillSlot();
    // A long hold of the focus key (F2 on the desktop) opens the players-in-map list.
    void handlePlayerListHold();
    // The world map, except on score maps.
    virtual void openMapScreen();
    int savedAutoFireState = 0;  // auto-fire as it was when the chat key opened the chat bar
    int filledSkillSlots = 0;
    static inline bool nextSkillSlotLookedUp = false;  // set by the first next-skill key, never cleared

    // ---- the auto-fight zone (GameScrZone.cpp), switched by the server
    static constexpr int kZoneWholeMapRange = 700;
    // Per monster of mobs: the distance of its spawn point from the reference on each axis.
    static inline std::vector<int> zoneDistX, zoneDistY;
    static inline int zoneLastIndex = 0;     // the monster chosen last; skipped when choosing again
    static inline int64_t zoneLastTime = 0;  // ms of the last jump
    // One zone step: with auto-fire running and nothing in focus, jump onto the spawn point of
    // the first monster inside the zone, focus it and tell the server.
    static void doAutoZoneAttack();

    // ---- trade, friends, duels and challenge lists from the server
    // Opens the trade panel for tradePartnerName: both sides choosing, no coins, two empty
    // 12-slot offers, nothing received yet; every other panel closed.
    virtual void openUITrade();
    // The pending focus kept while a duel of the own character runs; -1 none.
    int savedFocusCharId = -1;
    // The rows of the challenge ranking.
    static inline MyVector<std::shared_ptr<Ranked>> rankingList;

    // ---- the game menu's list popups (GameScrMenu.cpp)
    static constexpr int kStarringAction = 110381;  // the death menu's "Starring": only closes the menu
    // The scroll view of the item-info popup.
    static inline Scroll infoScroll;
    bool isQuestTabSecond = false;  // the quest list shows its second tab
    // The clan window's wrapped notice and log texts, dropped whenever the window opens.
    std::vector<std::string> clanNoticeLines, clanLogLines;
    // ---- the clan window's painter (GameScrClanWindow.cpp)
    int clanRowCount = 0;         // member rows shown this frame
    int beastRetryCounter = 0;    // frames to the next guardian refresh once a beast has grown
    std::string beastTimeText;    // the selected growing beast's time left
    // The listSelected-th member the list shows (offline ones skipped by the online filter).
    static std::shared_ptr<Member> getSelectedClanMember();
    // Wrapped to width; line 0 at (x, y), the others 12 px apart while in the list scroll's
    // window, each drawn one adding 12 to paintY and every one adding 1 to lineCount.
    void drawWrappedTextTo(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y,
                           int align, int width);
    void paintClanInfoTab(mGraphics& g);
    void paintClanMembersTab(mGraphics& g);
    void paintClanLogTab(mGraphics& g);
    // The guardian tab: the selected beast, grown or growing, and the thumbnails.
    void paintClanBeasts(mGraphics& g);
    // Opens the clan window at panelTab and asks for the clan's information.
    void openClanWindow();

    // ---- popup chrome, item cells, the bag grid and the slot panels (GameScrPopup.cpp, GameScrCells.cpp)
    // "index/lineCount" of the open list under the popup; nothing while no row is selected.
    void paintIndexFooter(mGraphics& g);
    // A check box with its caption at (x, y), and a value box beside it when value is not empty.
    void paintCheckRow(mGraphics& g, const std::string& caption, bool ticked, const std::string& value, int x, int y);

    // ---- the crafting panels' shared rules (GameScrUpgrade.cpp)
    // The entry of a server table; none for an index outside it.
    static std::optional<int> tableEntry(const std::vector<int>& table, int index);
    // The points of the upgrade stones (template type 26) among the slots; none when a stone's
    // template id lies outside stoneLevelValues.
    static std::optional<int> stonePoints(const std::vector<std::shared_ptr<Item>>& slots);
    // The success chance in percent: points against the need of the level, capped, times 1.5 in
    // the careful method; none for a level outside either table.
    static std::optional<int> upgradeChance(int points, const std::vector<int>& need, int level, bool careful);
    // What the equipment in the upgrade panel costs and how likely it succeeds; none for an empty
    // slot, a kind without tables or a level or stone outside them.
    struct UpgradeQuote {
        int chance = 0, yen = 0, luong = 0;
    };
    static std::optional<UpgradeQuote> upgradeQuote();
    // The template id of the stone a refine of that many points makes minus one; none for a
    // value table shorter than two entries.
    static std::optional<int> stoneRefineResult(int points);
    // A work-slot item back into its own bag slot (else the first free one).
    static void returnToBag(const std::shared_ptr<Item>& item);
    // The left and centre keys dropped, then set again for the open panel.
    void rebuildPanelKeys();

    // The crafting and exchange panels: tab 0 their own body, tab 1 the bag.
    void paintUpgradePanel(mGraphics& g);
    void paintStallPanel(mGraphics& g);
    void paintConvertPanel(mGraphics& g);
    void paintStoneSplitPanel(mGraphics& g);
    void paintTransferPanel(mGraphics& g);
    void paintRefinePanel(mGraphics& g);
    void paintStoneRefinePanel(mGraphics& g);
    void paintCrystalRefinePanel(mGraphics& g);
    void paintTradePanel(mGraphics& g);
    void paintGemRefinePanel(mGraphics& g);
    void paintGemInlayPanel(mGraphics& g);
    void paintDeliveryPanel(mGraphics& g);
    void paintGemCutPanel(mGraphics& g);
    void paintGemRemovePanel(mGraphics& g);
    void paintAutoSettingsPanel(mGraphics& g);
    // The upgrade panel's tab 0: the equipment, its preview one level up, the stones, the price
    // and the chance (GameScrUpgrade.cpp).
    void paintUpgradeBody(mGraphics& g, const std::vector<std::string>& titles);
    // The refine and gem panels' tab 0 (GameScrRefine.cpp): the stone and crystal refine grids
    // with the level, price and chance or the recipe; the gem refine slot with its experience bar;
    // the gem inlay with its price and chance; the gem cut (mode 0) and removal (mode 1) slot.
    void paintStoneRefineBody(mGraphics& g, const std::vector<std::string>& titles);
    void paintGemRefineBody(mGraphics& g, const std::vector<std::string>& titles);
    void paintGemExpBar(mGraphics& g, int x, int y);
    void paintGemInlayBody(mGraphics& g, const std::vector<std::string>& titles);
    void paintGemServicePanel(mGraphics& g, const std::vector<std::string>& titles, int mode);
    // The frame of a one-slot panel (gem cut, gem removal, stall): the bag's frame of five rows
    // with the slot's brown box over its grid.
    void paintOneSlotFrame(mGraphics& g, const std::vector<std::string>& titles);
    // Asks the server for the details of an item whose options have not arrived: once, then again
    // only after 2 s on the monotonic clock while the same item still lacks them.
    static void askItemDetails(const std::shared_ptr<Item>& item);
    static inline std::weak_ptr<Item> detailsAskedItem;
    static inline int64_t detailsAskedAt = 0;
    // The stall, conversion and delivery panels' tab 0 and the market list (GameScrStall.cpp).
    void paintStallBody(mGraphics& g, const std::vector<std::string>& titles);
    void paintConvertBody(mGraphics& g, const std::vector<std::string>& titles);
    void paintDeliveryBody(mGraphics& g, const std::vector<std::string>& titles,
                           const std::vector<std::shared_ptr<Item>>* items);
    // Painted after the stall panel while the market is open; the seconds left of an offer count
    // from its arrival on the wall clock.
    void paintMarketList(mGraphics& g);
    // The stone split's preview: half the points the piece's upgrades took, split greedily into
    // the largest stones, at most WORK_SLOT_COUNT of them; none when a table or template is missing.
    static std::optional<std::vector<std::shared_ptr<Item>>> splitPreview(const Item& piece);

    // One item in the cell of side listRowHeight at (x, y): its ground and glow by the upgrade
    // level (plus extraLevel), the option-155 mark and its icon frame. inset shrinks the ground.
    void paintItemCell(mGraphics& g, const std::shared_ptr<Item>& item, int x, int y, int extraLevel, int inset);
    // The ground of a cell without glow: dark when the item is locked.
    static void paintPlainCell(mGraphics& g, const std::shared_ptr<Item>& item, int x, int y, int inset);
    // Comets running clockwise round the cell centred on (cx, cy), by upgrade level.
    static void paintUpgradeGlow(mGraphics& g, int cx, int cy, int level);
    // The band of an upgrade level: 0 below 4, 1 to 7, 2 to 11, 3 to 14, 4 from 15.
    static int upgradeBand(int level);
    // A grid of items placed by their listIndex, scrolled by listScroll.
    void paintBagGrid(mGraphics& g, const std::vector<std::shared_ptr<Item>>& items);
    // The frame of the bag tab and of the one-slot panels: money, the panel's hint, the title.
    void paintBagFrame(mGraphics& g, const std::vector<std::string>& titles, bool withMoney);
    // The frame under the title; withMoney adds the xu and yen line and the gold line (or the
    // panel's hint, which is shown either way).
    void paintMoneyFrame(mGraphics& g, const std::string& title, bool arrows, bool withMoney);
    // The frame, then the own bag.
    void paintBagTab(mGraphics& g, const std::vector<std::string>& titles);
    // The one-item slot over the 6 x 4 work grid, with the refine level lines while enhancing.
    void paintSlotPanel(mGraphics& g, const std::vector<std::string>& titles);
    // The cursor image round the cell at (x, y).
    static void paintSlotCursor(mGraphics& g, int x, int y);
    // The success animation over a body's anchor; it steps on even ticks and ends by itself.
    static void paintResultEffect(mGraphics& g, int x, int y);
    // The phone layouts' text box beside the panel (font11; the notes in font7).
    void paintSideText(mGraphics& g, const std::vector<std::string>& lines, int extraHeight);
    void paintSideNotes(mGraphics& g, const std::vector<std::string>& lines, int extraHeight);
    // A panel's hint lines in font10 from (x, y), 12 px apart, wrapped (or in a smaller face)
    // to stay inside the popup's inner edges.
    static void paintPopupHints(mGraphics& g, const std::vector<std::string>& lines, int x, int y);
    void drawSideTextLine(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y,
                          int boxWidth);
    // A point walking clockwise round the border of a cell, one pixel a step.
    static int borderOffsetX(int step);
    static int borderOffsetY(int step);

    // The refine level table, by enhance level 0 to 8.
    static inline const std::array<int, 9> refineSuccess = {60, 45, 34, 26, 20, 15, 11, 8, 6};
    static inline const std::array<int, 9> refineCost = {150000,  247500,  408375,  673819,  1111801,
                                                         2056832, 4010822, 7420021, 12243035};
    static inline const std::array<int, 9> refineEssences = {3, 5, 9, 4, 7, 10, 5, 7, 9};
    static constexpr int kRefineOptionId = 85;

    // The timed invitation's countdown: asked again every whole 5 s from 9 s on; the join key
    // goes from kInviteJoinLastMs left, and the warning font shows below kInviteWarnMs.
    static constexpr int kInviteJoinLastMs = 10999, kInviteWarnMs = 21000;
    static constexpr short kInviteRefreshInput = 101;
    static inline sbyte inviteKind = 0;
    int64_t inviteStartMs = 0;
    int inviteSeconds = 0, inviteRows = 0;
    short inviteRate = 0;            // whole per cent of the win rate
    std::string inviteRateFraction;  // its digits after the point
    std::string inviteCountdownText;
    bool isInviteRefreshAsked = false;
    std::shared_ptr<mFont> inviteCountdownFont;
    bool isSideTextShown = false;
    int paintY = 0;
    // One frame: the countdown text, its font, the refresh and the join key.
    void updateInviteCountdown();
    // "mm:ss" from a minute on, "ss" + "s" below, "" under a second.
    static std::string formatCountdown(int64_t startMs, int durationS);

    // ---- the quest panel (GameScrQuest.cpp)
    // The hidden quest's goal, 1..8; 0 none.
    int hiddenQuest = 0;
    // The two tabs; false when the main tab has nothing to show.
    bool paintMainQuest(mGraphics& g, const Char& me);
    bool paintQuestGuide(mGraphics& g, const Char& me);
    void paintSideQuests(mGraphics& g, const Char& me);

    // ---- the automation settings panel and the exit arrows (GameScrAutoPanel.cpp)
    // The arrows at the current map's exits, in world coordinates.
    void paintExitArrows(mGraphics& g);
    // Once per update: arrowBounce goes 0 to 5 and back, one pixel every 2 ticks.
    void updateArrowBounce();
    int arrowBounce = 0;  // px the exit arrows stand off their exits
    int arrowBounceStep = 1, arrowBounceTicks = 0;
};
