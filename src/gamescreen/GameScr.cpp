// The game screen's class and lifecycle: construction, its Commands, being shown, the cached
// game data it loads.
#include "gamescreen/GameScr.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/Part.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/MyKeyMap.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "net/myReader.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/GamePad.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/TileMap.h"

// The Commands must exist before the soft keys are set: left and right share the pointers made by
// buildCommands and would be null in the other order. The hook set on Npc captures nothing, so it
// stays valid after clearInstance, and a later construction simply sets it again.
GameScr::GameScr() {
    // gamePad is static and outlives the instance, so a second game screen keeps using the first
    // one's pad.
    if (!gamePad) gamePad = std::make_shared<GamePad>();
    buildCommands();
    left = cmdMenu;
    right = cmdBlank;
    // The NPCs mark the one the current quest step points to.
    Npc::taskNpcIdSource = [] { return static_cast<int>(getTaskNpcId()); };
}

// GameCanvas::isTouch is read once here, so a later change of it does not reach these keys.
// Another call makes new Command objects, while left and right go on holding the old ones until
// they are assigned again.
void GameScr::buildCommands() {
    const auto make = [](const std::string& caption, int id) { return std::make_shared<Command>(caption, id); };
    // View keys show their caption only where the player taps them.
    const std::string view = GameCanvas::isTouch ? mResources::view : "";
    cmdMenu = make(mResources::menu, kMenuAction);
    cmdBlank = make("", kFocusAction);
    cmdEquipment2 = make(mResources::equipmentSet2, kEquipmentPageAction);
    // Element 0 is read only when the list has one; an empty list gives an empty caption instead
    // of an out-of-range read.
    cmdDead = make(mResources::deathChoiceNames.empty() ? "" : mResources::deathChoiceNames[0], kDeadAction);
    cmdAddPotentialPoints = make(mResources::plusPoint, kAddPotentialPointsAction);
    cmdAddSkillPoints = make(mResources::plusPoint, kAddSkillPointsAction);
    cmdAddSkillPointsInput = make(mResources::plusPoint, kAddSkillPointsInputAction);
    cmdAddPotentialPointsInput = make(mResources::plusPoint, kAddPotentialPointsInputAction);
    cmdAccept = make(mResources::accept, kAcceptAction);
    cmdTradeAccept = make(mResources::accept, kTradeAcceptAction);
    cmdViewGlove2 = make(view, kViewGlove2Action);
    cmdViewGlove = make(view, kViewGloveAction);
    cmdViewShirt2 = make(view, kViewShirt2Action);
    cmdViewShirt = make(view, kViewShirtAction);
    cmdViewHat2 = make(view, kViewHat2Action);
    cmdViewHat = make(view, kViewHatAction);
    cmdViewShopList32 = make(view, kViewShopList32Action);
    cmdViewShopList14 = make(view, kViewShopList14Action);
    cmdViewTreasure = make(view, kViewTreasureAction);
    cmdViewShopList34 = make(view, kViewShopList34Action);
    cmdViewTradeItem = make(view, kViewTradeItemAction);
    cmdViewBagItem = make(view, kViewBagItemAction);
    // Keys with the same caption differ only by id, which is how performAction knows the list
    // meant: 11005 and 11008 both read "Buy".
    cmdBuyGlove2 = make(mResources::buy, kBuyGlove2Action);
    cmdBuyGlove = make(mResources::buy, kBuyGloveAction);
    cmdBuyShirt2 = make(mResources::buy, kBuyShirt2Action);
    cmdBuyShirt = make(mResources::buy, kBuyShirtAction);
    cmdBuyHat2 = make(mResources::buy, kBuyHat2Action);
    cmdBuyHat = make(mResources::buy, kBuyHatAction);
    cmdBuyShopList15 = make(mResources::buy, kBuyShopList15Action);
    cmdBuyShopList32 = make(mResources::buy, kBuyShopList32Action);
    cmdBuyShopList14 = make(mResources::buy, kBuyShopList14Action);
    cmdBuyTreasure = make(mResources::buy, kBuyTreasureAction);
    cmdBuyShopList34 = make(mResources::buy, kBuyShopList34Action);
    cmdClose = make(mResources::close, kCloseAction);
    cmdCloseItemInfo = make(mResources::close, kCloseItemInfoAction);
    cmdSelect = make(mResources::select, kSelectAction);
    cmdTradeSelect = make(mResources::select, kTradeSelectAction);
    cmdTradeSelectCoins = make(mResources::select, kTradeSelectCoinsAction);
    cmdTradeMenuSelect = make(mResources::select, kTradeMenuSelectAction);
    cmdThrowAway = make(mResources::throwAway, kThrowAwayAction);
    cmdSplit = make(mResources::split, kSplitAction);
    cmdUse = make(mResources::use, kUseAction);
    cmdSort = make(mResources::sort, kSortAction);
    cmdTradeLock = make(mResources::tradeLock, kTradeLockAction);
    cmdTradeCoins = make(mResources::transferCoins, kTradeCoinsAction);
    cmdGetOut = make(mResources::putOut, kGetOutAction);
    cmdConvertGetOut = make(mResources::putOut, kConvertGetOutAction);
    cmdGetOut2 = make(mResources::putOut, kGetOut2Action);
    cmdTradeGetOut = make(mResources::putOut, kTradeGetOutAction);
    cmdDeliveryGetOut = make(mResources::putOut, kDeliveryGetOutAction);
}

// instance is assigned only after the constructor has returned, so nothing the constructor runs
// may call getInstance: it would still find null and start another construction, without end.
std::shared_ptr<GameScr> GameScr::getInstance() {
    if (!instance) instance = std::make_shared<GameScr>();
    return instance;
}

// The right key is kept. Without a screen this creates one, so the result is never null.
std::shared_ptr<GameScr> GameScr::clearLeftAndCenter() {
    auto screen = getInstance();
    screen->left.reset();
    screen->center.reset();
    return screen;
}

// The item lists are static and would outlive the instance, so they are emptied by hand. They end
// with size 0, not with empty slots, so check the size before indexing. A shared_ptr held
// elsewhere keeps the old screen alive, while getInstance then makes a new one.
void GameScr::clearInstance() {
    stopKillMe();  // the return to the login flow ends the self-attack loop
    instance = nullptr;
    tradePartnerItems.clear();
    tradeOwnItems.clear();
    workSlots.clear();
    materialSlots.clear();
    refineSlots.clear();
    mainSlotItem = nullptr;
    upgradeSlotItem = nullptr;
}

void GameScr::showScreen() {
    TileMap::playMapMusic();
    // The qualified name picks the base version; a plain showScreen() would call this override
    // again.
    mScreen::showScreen();
    Code::startAuto();
}

// Panels come before the chat bar: with both open, the first press closes the panel and a later
// one the bar. With neither open nothing happens.
void GameScr::escape() {
    if (isPopupShown || isAnyPanelOpen()) {
        // One level a press: an item's information shown over its panel, else the popup or panel
        // as its Close key does.
        const auto closeKey = [](const std::shared_ptr<Command>& c) {
            // A null key counts as no close key.
            return c && (c->actionId == kCloseAction || c->actionId == kTextInfoCloseAction ||
                         c->actionId == kCloseViewedStatusAction || c->actionId == kCloseStatusPanelAction);
        };
        // The right key is copied into key because closing can replace right while key->p is still
        // being passed. If right is no close key, say cmdBlank (11001), isTextInfoOpen chooses
        // between ids 3 and 11021.
        if (isItemInfoOpen && center && center->actionId == kCloseItemInfoAction)
            performAction(kCloseItemInfoAction, {});
        else if (const auto key = right; closeKey(key))
            performAction(key->actionId, key->p);
        else
            performAction(isTextInfoOpen ? kTextInfoCloseAction : kCloseAction, {});
        // The press is used up here; left set, it could act again on what lies under the closed
        // panel.
        GameCanvas::clearKeyPressed();
        GameCanvas::clearKeyHeld();
    } else if (const auto& bar = ChatTextField::instance; bar && bar->isShow) {
        bar->keyPressed(MyKeyMap::kEscapeCode);  // closed unsent
    }
}

void GameScr::handleKeyPressed(int keyCode) {
    // The open chat bar, else a focused field, takes the key as it is pressed, as every form's
    // field does: the key's text event then goes to the same field.
    if (const auto& bar = ChatTextField::instance; bar && bar->isShow)
        bar->keyPressed(keyCode);
    else if (inputField && inputField->isFocus)
        inputField->keyPressed(keyCode);
    // This runs even when the bar or field took the key, so the base class sees every key press.
    mScreen::handleKeyPressed(keyCode);
}

// A null result means an id outside the table or an empty entry, so callers must check it. With
// three parts, ids 0 to 2 are looked up, while -1 and 3 give null. The negative test must precede
// the cast to size_t, which would turn -1 into a huge index.
std::shared_ptr<Part> GameScr::getPart(int id) {
    if (id < 0 || id >= static_cast<int>(partTable.size())) return nullptr;
    return partTable[static_cast<size_t>(id)];
}


// The Commands from buildCommands are made without a listener and go to performAction instead, so
// handling one of their ids here would have no effect on them.
void GameScr::perform(int actionId, const ActionObject&) {
    if (actionId == kDisconnectAction) GameCanvas::handleDisconnect();
}
