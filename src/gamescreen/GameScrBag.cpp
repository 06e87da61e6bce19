// The bag item actions (use, throw away, split, sort), the item-information keys, selling to a
// shop and the teleport items' destination menus.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Out.h"
#include "framework/Res.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "platform/Text.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

using gamescr::CommandPtr;
using ItemPtr = std::shared_ptr<Item>;

constexpr int kTeleportItem = 35, kTeleportItem2 = 37;
constexpr int kGreetingItem = 514, kGreetingItem2 = 515;
constexpr int kAnyGender = 2;

using gamescr::canvasCommand;
using gamescr::command;
using gamescr::openMenu;

// A message with one "Close" key.
void showMessage(const std::string& text) {
    GameCanvas::getInstance();
    // One dialog object is created on first need and then reused, so a new message replaces the
    // text of the one before.
    if (!GameCanvas::msgDlg) GameCanvas::msgDlg = std::make_shared<MsgDlg>();
    GameCanvas::msgDlg->setup(text, nullptr, command(mResources::close, GameScr::kCloseDialogAction), nullptr);
    GameCanvas::msgDlg->show();
}

// Only the "yes" command carries p; "no" just closes the dialog.
void askYesNo(const std::string& text, int yesId, const ActionObject& p) {
    GameCanvas::showChoiceDialog(text, command(mResources::yes, yesId, p),
                                 command(mResources::no, GameScr::kCloseDialogAction));
}

std::string inputText() { return GameCanvas::inputDlg ? platform::trim(GameCanvas::inputDlg->tfInput->text) : ""; }

void showNumberInput(const std::string& title, const CommandPtr& ok) {
    if (GameCanvas::inputDlg) GameCanvas::inputDlg->show(title, ok, TField::INPUT_TYPE_NUMERIC);
}

// Returns a reference, so the fallback is a static empty string that outlives the call. A missing
// list or entry becomes a blank menu label.
const std::string& place(size_t list, size_t entry) {
    static const std::string none;
    const auto& table = mResources::placeTable;
    return list < table.size() && entry < table[list].size() ? table[list][entry] : none;
}

}  // namespace

void GameScr::showFocusedItemInfo(int kind) {
    if (const auto item = getItemFocus(kind))
        showItemInfo(item->listKind, item);
    else
        Out::logDebug("nullll");
}

// Acts only on the first tab with the focus in its body. Large screens get the variant that also
// offers cmdUse beside the information.
void GameScr::showBagItemInfo() {
    if (panelTab != 0 || focusArea != 1) return;
    const auto item = getItemFocus(3);
    if (!item) return;
    if (GameCanvas::isLargeScreen)
        showItemInfoWithCommands(3, item, cmdUse, nullptr);
    else
        showItemInfo(3, item);
}

void GameScr::openBagItemMenu() {
    const auto item = getItemFocus(3);
    // The menu opens even with no item in focus, so the commands have to cope with that
    // themselves. Split appears only for a stack: quantity 1 gives three entries, quantity 2 gives
    // four.
    std::vector<CommandPtr> entries{cmdUse, cmdThrowAway};
    if (item && item->quantity > 1) entries.push_back(cmdSplit);
    entries.push_back(cmdSort);
    openMenu(entries);
}

void GameScr::sortBag() { Service::getInstance().requestBagSort(); }

// Nothing is dropped here: a locked item ends in a notice, any other in a question whose "yes"
// command carries the request on.
void GameScr::confirmThrowItem() {
    const auto item = getItemFocus(3);
    if (!item) return;
    if (item->locked) {
        InfoMe::addInfo(mResources::itemLocked);
        return;
    }
    GameCanvas::showChoiceDialog(mResources::askDropItem, command(mResources::yes, kDropConfirmedAction),
                                 command(mResources::no, kDropRefusedAction));
}

void GameScr::askSplitQuantity() {
    const auto item = getItemFocus(3);
    if (!item || item->quantity <= 1) return;
    // The slot index is written into the command when the question opens, so a later change of
    // selection does not redirect the split.
    showNumberInput(mResources::enterSplitCount,
                    canvasCommand("OK", GameCanvas::kSplitStackAction, std::to_string(selectedIndex)));
}

void GameScr::useBagItem() {
    try {
        const auto item = getItemFocus(3);
        // Thrown to the catch below, so a missing item or template leaves a log line and shows the
        // player nothing.
        if (!item || !item->template_) throw std::runtime_error("no bag item");
        const auto& t = *item->template_;
        const auto me = Char::myChar();
        if (t.gender != kAnyGender && t.gender != me->gender) return showMessage(mResources::genderMismatch);
        if (me->level < t.level) return showMessage(mResources::levelTooLow);
        // Gear that is not yet locked asks first and returns, so it never reaches the switch;
        // useBagItemConfirmed sends its request.
        if ((item->isEquipment() || item->isType29To33()) && !item->locked)
            return askYesNo(mResources::askUseLocking, kUseConfirmedAction, {});
        switch (t.id) {
            case kTeleportItem:
            case kTeleportItem2:
                // The first three destinations share one action and carry the item. The last
                // carries none, since requestZoneTeleport works from selectedIndex.
                openMenu({command(place(0, 0), kServerItemMenuAction, item),
                          command(place(1, 0), kServerItemMenuAction, item),
                          command(place(2, 0), kServerItemMenuAction, item),
                          command(place(3, 0), kVillageMenuAction, item), command(place(4, 0), kZoneTeleportAction)});
                return;
            case kGreetingItem:
            case kGreetingItem2: {
                GameCanvas::closeDialog();
                const auto dlg = GameCanvas::input2Dlg;
                if (!dlg) return;
                dlg->setLabels("Đến: ", "Lời chúc: ");
                // Both greeting items use the same two-field dialog and differ only in the action
                // behind the send key.
                dlg->show("Chúc tết", canvasCommand(mResources::close, GameCanvas::kCloseAction),
                          canvasCommand("Gửi", t.id == kGreetingItem ? GameCanvas::kGreetingAction
                                                                     : GameCanvas::kGreetingKind1Action),
                          TField::INPUT_TYPE_ANY, TField::INPUT_TYPE_ANY);
                return;
            }
            default: Service::getInstance().requestUseItem(selectedIndex); return;
        }
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai useBagItem ") + e.what());
    }
}

// Sends whatever selectedIndex holds at this moment, so the selection must still be on the item
// the question was about.
void GameScr::useBagItemConfirmed() {
    GameCanvas::closeDialog();
    Service::getInstance().requestUseItem(selectedIndex);
}

void GameScr::openVillageMenu(const std::shared_ptr<Item>& item) {
    if (!item) return;
    std::vector<CommandPtr> entries;
    // Starts at 1 because entry 0 of this list is the label useBagItem gives to the village entry
    // itself.
    for (size_t i = 1; i <= 7; ++i) entries.push_back(command(place(3, i), kVillageEntryAction, item));
    openMenu(entries);
}

void GameScr::requestZoneTeleport() {
    // Stored before the panels close, so nothing closing them does to the selection can change
    // which item the teleport belongs to.
    zoneItemIndex = selectedIndex;
    closePanels();
    Service::getInstance().requestZoneList();
}

void GameScr::closeItemInfo() {
    // On a touch screen at least 320 wide the information stays open beside its list. It closes
    // there only for the character panel off its first tab or the clan window on its first tab. A
    // touch screen 480 wide showing the bag tab keeps it.
    if (!GameCanvas::isTouch || GameCanvas::w < 320 || (charPanelOpen && panelTab != 0) ||
        (isClanWindowOpen && panelTab == 0))
        isItemInfoOpen = false;
    isUpgradePreview = false;
    if (!isShopPanelOpen()) {
        setStatusPanelSoftKeys();
    } else {
        setPanelSoftKeys();
        right = cmdClose;
    }
}

// The two extra keys run the Commands they were made from: the screen's keys after the refresh
// may be other ones, or these keys themselves.
void GameScr::closeItemInfoAndRunLeft() {
    // Taken out and cleared before the refresh, so a command that closeItemInfo or the run itself
    // stores here is not wiped afterwards.
    const auto run = std::move(infoLeftCommand);
    infoLeftCommand = nullptr;
    closeItemInfo();
    // The two id checks stop the key from running itself, or its twin, over and over.
    if (run && run->actionId != kItemInfoLeftAction && run->actionId != kItemInfoRightAction) run->execute();
}

void GameScr::closeItemInfoAndRunRight() {
    const auto run = std::move(infoRightCommand);
    infoRightCommand = nullptr;
    closeItemInfo();
    if (run && run->actionId != kItemInfoLeftAction && run->actionId != kItemInfoRightAction) run->execute();
}

void GameScr::openSellMenu() {
    openMenu({command(mResources::sell, kSellOneEntryAction), command(mResources::sellMany, kSellMoreAction),
              command(mResources::sellAll, kSellAllAction)});
}

// A stack asks for a number first and goes on through confirmSellQuantity; a single item goes
// straight to the final question.
void GameScr::askSellQuantity(const std::shared_ptr<Item>& item) {
    if (!item) return;
    if (item->quantity > 1)
        showNumberInput(mResources::enterAmount, command(mResources::accept, kSellQuantityInputAction, item));
    else
        askYesNo(mResources::askSellForever, kSellOneConfirmedAction, item);
}

// Empty text leaves the input open for another try, while text that is no number, zero or a
// negative hides it. With 5 in the stack, "5" goes on to the question and "6" gets the refusal
// message.
void GameScr::confirmSellQuantity(const std::shared_ptr<Item>& item) {
    if (!item) return;
    const std::string text = inputText();
    if (text.empty()) return;
    const auto quantity = Res::parseInt(text);
    if (!quantity || *quantity <= 0) {
        if (GameCanvas::inputDlg) GameCanvas::inputDlg->hide();
        return;
    }
    if (*quantity > item->quantity) {
        GameCanvas::showOkDialog(mResources::notEnoughGoldToSell);
        return;
    }
    if (GameCanvas::inputDlg) GameCanvas::inputDlg->hide();
    // The command carries the item, not the number parsed above.
    askYesNo(mResources::askSellForever, kSellQuantityConfirmedAction, item);
}

void GameScr::sellOneConfirmed(const std::shared_ptr<Item>& item) {
    GameCanvas::closeDialog();
    // Uses the item's own listIndex rather than selectedIndex, so moving the selection while the
    // question is open does not change what is sold.
    if (item) Service::getInstance().requestSellItem(item->listIndex, 1);
}
