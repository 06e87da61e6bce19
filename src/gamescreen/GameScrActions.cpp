// The action dispatcher of the game screen: every command without a listener of its own ends
// here. Family ids go to their handler operations; the rest are answered inline.
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Skill.h"
#include "automation/Code.h"
#include "automation/MenuAuto.h"
#include "framework/GameCanvas.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "framework/Res.h"
#include "framework/VardoUtil.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "platform/Text.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"
#include "world/Member.h"
#include "world/TileMap.h"

namespace {

using gamescr::CommandPtr;
using gamescr::canvasCommand;
using gamescr::command;
using gamescr::openMenu;

// Reads the highlighted row at the moment an action runs, so a menu command learns the player's
// choice from the shared menu and not from its own payload. Without a menu object the answer is 0,
// the same as the first row. The travel and NPC menu cases below depend on it.
int menuSelected() { return GameCanvas::menu ? GameCanvas::menu->selected : 0; }

// A yes/no question whose "Yes" comes back to the dispatcher; "No" only closes it.
void askYesNo(const std::string& text, int yesId, const ActionObject& p = {}) {
    // The payload goes with "Yes" alone. "No" carries just the close id, which comes back to
    // performAction and closes the dialog, so declining needs no case of its own for each
    // question.
    GameCanvas::showChoiceDialog(text, command(mResources::yes, yesId, p),
                                 command(mResources::no, GameScr::kCloseDialogAction));
}

// Hands out a reference to the live text of the shared input dialog, or to a static empty string
// when there is no dialog, so the reference never points at a dead local. A caller that still
// needs the text after the dialog changes has to parse or copy it first, as setAutoPercent and
// sendRegisteredPhone do. The field itself is not tested, so tfInput must exist whenever the
// dialog does.
const std::string& inputText() {
    static const std::string none;
    return GameCanvas::inputDlg ? GameCanvas::inputDlg->tfInput->text : none;
}

// Opens the one-line prompt with the given key as its "OK". The key decides who gets the answer:
// one built with command() returns to performAction, one built with canvasCommand() goes to
// GameCanvas. Without an input dialog the call does nothing.
void showInput(const std::string& title, const CommandPtr& ok, int inputType, int maxLength = 500) {
    if (!GameCanvas::inputDlg) return;
    // The field is shared by the prompts, so the limit is set again at each opening. Otherwise the
    // 6 characters of a password prompt would still apply to the next message prompt, which
    // expects 500.
    GameCanvas::inputDlg->tfInput->maxLength = maxLength;
    GameCanvas::inputDlg->show(title, ok, inputType);
}

// Bounds-checked access to the bag. An index of -1, or one equal to the bag size, yields null,
// just as a cell holding no item does, so callers test the result once and cover both situations.
std::shared_ptr<Item> bagItemAt(int index) {
    const auto& bag = Char::myChar()->arrItemBag;
    return index >= 0 && index < static_cast<int>(bag.size()) ? bag[static_cast<size_t>(index)] : nullptr;
}

// Turns the selected row into a member name, with an empty string for a row that has no member.
// The clan cases check for that empty string before they send anything, so a stale or missing
// selection produces no request.
std::string selectedMemberName() {
    const auto m = GameScr::clanMembers.get(GameScr::listSelected);
    return m ? m->name : "";
}

// Null covers three situations: no price list received, a row outside it, or an empty entry. The
// buy question and the confirmed purchase each call this, so both work from listSelected as it
// stands at that moment and from the list then loaded.
std::shared_ptr<ItemStands> selectedStand() {
    if (!GameScr::priceStands) return nullptr;
    const auto& stands = *GameScr::priceStands;
    const int i = GameScr::listSelected;
    return i >= 0 && i < static_cast<int>(stands.size()) ? stands[static_cast<size_t>(i)] : nullptr;
}

// The HP or MP percent typed into the input: 10 to 90, else the refusal.
void setAutoPercent(int& value) {
    // The text is parsed while the input is still open. The close comes before the range test
    // because the refusal is itself a dialog, and closing after it would take the refusal away
    // too.
    const auto typed = Res::parseInt(platform::trim(inputText()));
    GameCanvas::closeDialog();
    // Both ends are allowed: 10 and 90 pass, while 9, 91, an empty field and text that is no
    // number are refused. A refusal returns before the assignment, so the earlier percent stays in
    // force.
    if (!typed || *typed < 10 || *typed > 90) {
        GameCanvas::showOkDialog(mResources::inputInvalid);
        return;
    }
    // value is a reference to Char::aHpValue or Char::aMpValue, so this assignment changes the
    // auto-use threshold itself, with no further step in the caller.
    value = *typed;
}

// The stall's typed price; none unless it is a number of at least 1.
std::optional<int> stallPrice(const GameScr& screen) {
    // A missing field, unreadable text and a price of 0 all give the same empty result, so callers
    // need one test. Trimming lets " 500 " count as 500.
    if (!screen.inputField) return std::nullopt;
    const auto price = Res::parseInt(platform::trim(screen.inputField->text));
    if (!price || *price < 1) return std::nullopt;
    return price;
}

// The flag is flipped through the reference before the message is built, so the dialog reports the
// new state: a flag that was false becomes true and the text ends in the "on" word.
void toggleChatBlock(bool& flag, const std::string& caption) {
    flag = !flag;
    GameCanvas::showOkDialog(caption + (flag ? mResources::on : mResources::off));
}

// The private tab of the name, made current (a new one when missing), and its message list.
void openPrivateChat(GameScr& screen, const std::string& name) {
    if (name.empty()) return;
    const auto chats = ChatManager::getInstance();
    // An existing tab is reused, so asking twice for the same name does not add a second tab. The
    // tab is made current before openChatList runs, because the list is opened for whichever tab
    // is current and no tab is passed to it.
    auto tab = chats->findPrivateTab(name);
    if (!tab) tab = chats->addPrivateTab(name);
    chats->setCurrentTab(tab);
    screen.openChatList();
    // The lists and panels from which a private chat can be started are marked closed by hand,
    // since closePanels is not called on this path. The chat list flag is left alone because that
    // list has just been opened.
    GameScr::isClanWindowOpen = GameScr::isFriendListOpen = GameScr::partyPanelOpen = false;
    GameScr::isFindPartyOpen = GameScr::isEnemyListOpen = false;
    // Detaches whoever was listening to the shared chat field, so text typed from now on is not
    // delivered to the earlier listener.
    ChatTextField::getInstance()->listener.reset();
}

// The private tab shown goes; the list stays open while a tab remains current.
void hideChatTab(GameScr& screen) {
    const auto chats = ChatManager::getInstance();
    const auto tab = chats->getCurrentTab();
    // Tabs of another type are left in place, so the hide command has no effect while such a tab
    // is current.
    if (!tab || tab->type != ChatTab::PRIVATE) return;
    chats->tabs.remove(tab);
    // Removing the last tab in the row leaves the index one past the end. With four tabs and index
    // 3, the size drops to 3 and the index becomes 2, the new last tab. When a tab in the middle
    // goes, the index stays and now names the tab that moved up.
    if (chats->currentIndex >= chats->tabs.size()) chats->currentIndex = chats->tabs.size() - 1;
    if (chats->getCurrentTab()) {
        screen.openChatList();
        return;
    }
    // Reached when no tab is current any more. The text field is closed along with the panels, as
    // there is no conversation left to type into.
    ChatTextField::getInstance()->close();
    screen.closePanels();
}

// The second page of the top-up form: both fields filled, then the collected text goes out.
void sendCardForm(GameScr& screen) {
    const auto dlg = GameCanvas::input2Dlg;
    if (!dlg) return;
    // Both fields are copied before the checks, so the values sent are those seen at the press.
    // Either one being empty ends the call with its own message, and cardText is touched after
    // both have passed, so a refusal leaves the first page's text unchanged.
    const std::string serial = dlg->tf1->text, period = dlg->tf2->text;
    if (serial.empty()) return GameCanvas::showOkDialog(mResources::serialMissing);
    if (period.empty()) return GameCanvas::showOkDialog(mResources::topUpTimeMissing);
    // Appends to what is already in cardText, so the first page must have filled it beforehand. A
    // serial of 12 and a period of 3 add ", Số seri: 12, Khoảng thời gian nạp: 3". These labels
    // are part of the text sent to the server, not screen captions, which is why they do not come
    // from mResources.
    screen.cardText += ", Số seri: " + serial + ", Khoảng thời gian nạp: " + period;
    Service::getInstance().sendCardCode(screen.cardText);
    GameCanvas::closeDialog();
}

void sendRegisteredPhone() {
    // A copy, not the reference inputText returns, so the number does not depend on the dialog's
    // field. It goes out through the same sendCardCode request as the top-up form, told apart
    // there by the label in front of it.
    const std::string number = inputText();
    if (number.empty()) return GameCanvas::showOkDialog(mResources::phoneMissing);
    Service::getInstance().sendCardCode("Số điện thoại đăng ký: " + number);
    GameCanvas::closeDialog();
}

// The skill of the menu entry into slot `index` of the slots, which are then saved.
template <size_t N>
bool putSkillInSlot(std::array<std::shared_ptr<Skill>, N>& slots, const ActionObject& p) {
    // The payload must be a SkillSlotChoice holding a skill. Anything else gives null here and
    // ends the call without touching the slots.
    const auto choice = p.object<GameScr::SkillSlotChoice>();
    if (!choice || !choice->skill) return false;
    const auto index = Res::parseInt(choice->index);
    // N comes from the array type, so the same check fits both the on-screen slots and the key
    // slots whatever their sizes. For an array of five, the text "4" is accepted, while "5", "-1"
    // and unreadable text are refused. The result is true just when a slot was written, and the
    // callers save on that answer.
    if (!index || *index < 0 || *index >= static_cast<int>(N)) return false;
    slots[static_cast<size_t>(*index)] = choice->skill;
    return true;
}

// The menu of a player named in a chat or party line.
void openPlayerMenu(const std::string& name) {
    if (name.empty()) return;
    // The private chat and friend entries are offered for any named player, and both carry the
    // name as payload. The captions are picked by position from tables shared with other menus, so
    // reordering those tables changes the words here. A table that is too short makes at() throw,
    // which performAction logs.
    std::vector<CommandPtr> entries = {
        command(mResources::playerActionNames.at(7), GameScr::kChatPrivateEntryAction, name),
        command(mResources::memberActionNames.at(2), GameScr::kMakeFriendAction, name)};
    // The two tests are independent, so an open party panel and an open chat list both add their
    // entries. The party entry carries no name because showPartyMemberInfo takes none, while the
    // chat entry sends the name to kChatCheckInfoAction, although both use the same caption.
    if (GameScr::partyPanelOpen)
        entries.push_back(command(mResources::playerActionNames.at(6), GameScr::kPartyMemberInfoAction));
    if (GameScr::isChatListOpen) {
        entries.push_back(command(mResources::moveTo, GameScr::kMoveToAction, name));
        entries.push_back(command(mResources::playerActionNames.at(6), GameScr::kChatCheckInfoAction, name));
    }
    openMenu(entries);
}

void openClanStorageMenu() {
    const auto& clan = Char::clan;
    if (!clan) return;
    const int i = GameScr::selectedIndex;
    // selectedIndex is shared by many panels and may hold a value from another one, so it is
    // checked against the warehouse size before use.
    if (i < 0 || i >= static_cast<int>(clan->warehouse.size())) return;
    const auto item = clan->warehouse[static_cast<size_t>(i)];
    if (!item || !item->template_) return;
    // Template 281 is the one item here that can be used directly, and its request names no slot.
    // Other items can only be given to a member, and that action reads selectedIndex again to say
    // which slot is meant.
    if (item->template_->id == 281)
        openMenu({command(mResources::use, GameScr::kClanItemUseAction)});
    else
        openMenu({command(mResources::giveToMembers, GameScr::kClanItemGiveAction)});
}

void askStallSale(const GameScr& screen) {
    // The price is checked here so that the question is never asked for an invalid one. The number
    // is formatted for display only and does not travel with the "Yes" command: sellAtStall reads
    // the field again, so the field has to keep its text while the question is up.
    const auto price = stallPrice(screen);
    if (!price) return GameCanvas::showOkDialog(mResources::inputInvalid);
    askYesNo(mResources::replace(mResources::askSellFor, VardoUtil::formatNumber(std::to_string(*price))),
             GameScr::kStallSellConfirmedAction);
}

void sellAtStall(const GameScr& screen) {
    const auto price = stallPrice(screen);
    // Checked a second time because the field is read afresh. A missing stall item gets the same
    // refusal as a bad price, and in both situations no request is sent.
    if (!price || !GameScr::stallItem) return GameCanvas::showOkDialog(mResources::inputInvalid);
    // The wait dialog goes up before the request, so the player sees a pending state from the
    // moment the sale is sent.
    GameCanvas::showWaitDialog();
    Service::getInstance().requestSellAtPrice(GameScr::stallItem, *price);
}

// The one-item panels' "Start": the request of the panel that is open.
void startOneItemPanel() {
    // The panels share one main slot, so the item alone does not say what to do with it; the open
    // flags do. They are tested in a fixed order and the first one set wins. With an empty slot or
    // no such panel open, nothing is sent.
    const auto item = GameScr::mainSlotItem;
    if (!item) return;
    Service& service = Service::getInstance();
    // Enhance, transfer and gem refining also send the materials in workSlots. Gem cutting and gem
    // removal use the same gem request with operation 2 or 3 and an empty material list, so
    // leftovers in the work slots do not go along.
    if (GameScr::isEnhanceOpen) service.requestEnhanceEquipment(item, GameScr::workSlots);
    else if (GameScr::isTransferOpen) service.requestTransferEquipment(item, GameScr::workSlots);
    else if (GameScr::isGemRefineOpen) service.requestGemOperation(1, nullptr, item, GameScr::workSlots);
    else if (GameScr::isGemCutOpen) service.requestGemOperation(2, nullptr, item, {});
    else if (GameScr::isGemRemoveOpen) service.requestGemOperation(3, nullptr, item, {});
}

// The NPC of the zone list: walked up to unless within 22 px on both axes.
void walkToZoneNpc() {
    const auto me = Char::myChar();
    const auto npc = Char::findNearestNpcByTemplate(13);
    // Near means inside a square, not a circle: offsets of 20 and 22 count as close enough, while
    // 23 and 0 start a walk. When no such NPC is found the character stays where it is.
    if (npc && (std::abs(npc->x - me->x) > 22 || std::abs(npc->y - me->y) > 22)) Char::moveTo(npc->x, npc->y);
}

void requestZoneList() {
    // A value of -1 means no item is tied to the zone change. kZoneSelectAction later passes this
    // index to the server, so without the reset an index left from an earlier request would be
    // sent with the next zone choice.
    GameScr::zoneItemIndex = -1;
    Service::getInstance().requestZoneList();
}

void flipCard(GameScr& screen) {
    // One key serves two steps, told apart by cardItems. When it has entries, a flip has already
    // been answered, so this press clears the result and the flipped cell and puts "select" back
    // on the left key. That key leads here again, and the next press finds the list empty and
    // flips a new card.
    if (!GameScr::cardItems.empty()) {
        GameScr::isItemInfoOpen = false;
        GameScr::flippedIndex = -1;
        GameScr::cardItems.clear();
        screen.left = command(mResources::select, GameScr::kCardContinueAction);
        return;
    }
    // The cell is recorded before the request because sendCellChoice is given no index. The
    // loading dialog then covers the wait for the answer.
    GameScr::flippedIndex = GameScr::selectedIndex;
    Service::getInstance().sendCellChoice();
    GameCanvas::showLoadingDialog();
}

void toggleEquipmentPage(GameScr& screen) {
    auto& button = screen.cmdEquipment2;
    // The offset has two values, 0 for the first page and kEquipmentCells for the second, and is
    // added to a cell's index wherever the real slot is needed. The button's caption names the
    // page it would switch to, not the one shown, so the first page carries the caption of set
    // two.
    if (GameScr::equipPageOffset != 0) {
        GameScr::equipPageOffset = 0;
        if (button) button->caption = mResources::equipmentSet2;
        // Touch screens have no left soft key to restore, so the key is set for key-driven devices
        // alone, and just on the way back to the first page.
        if (!GameCanvas::isTouch) screen.left = command(mResources::select, GameScr::kEquipSelectAction);
    } else {
        GameScr::equipPageOffset = GameScr::kEquipmentCells;
        if (button) button->caption = mResources::equipmentSet1;
    }
}

void toggleClanListOption(bool& option) {
    // Sorting or filtering moves members to other rows, so an old index would name a different
    // person in the clan commands, which look members up by row. Selection and scroll therefore go
    // back to the top.
    GameScr::selectedIndex = GameScr::listSelected = 0;
    GameScr::listScroll.clear();
    // The flag must change before the sort, as sortClanMembers takes no argument and works from
    // the stored flags.
    option = !option;
    GameScr::sortClanMembers();
}

void showItemType() {
    // Kind 3 is the list kind kViewBagCellAction also uses, so this shows the raw template type
    // and id of the focused bag cell. An empty cell shows nothing.
    const auto item = GameScr::getItemFocus(3);
    if (!item || !item->template_) return;
    GameCanvas::showOkDialog("type: " + std::to_string(item->template_->type) +
                             " id: " + std::to_string(item->template_->id));
}

void askChangeProtectCode() {
    const auto dlg = GameCanvas::input2Dlg;
    if (!dlg) return;
    // The first field takes the old password and the second the new one, so the labels must stay
    // in this order. The answer goes to GameCanvas under kChangeProtectCodeAction, not back to
    // this dispatcher.
    dlg->setLabels(mResources::oldPassword, mResources::newPassword);
    dlg->show(mResources::enterProtectPassword, canvasCommand(mResources::close, GameCanvas::kCloseAction),
              canvasCommand(mResources::accept, GameCanvas::kChangeProtectCodeAction), TField::INPUT_TYPE_PASSWORD,
              TField::INPUT_TYPE_PASSWORD);
    // Both fields take at most 6 characters, the same limit as the password prompt used to unlock
    // or cancel the protection.
    dlg->tf1->maxLength = dlg->tf2->maxLength = 6;
}

}  // namespace

// Counts what lies in the refine slots and refuses combinations the rules below exclude before the
// slots are sent. The order of the checks decides which message the player sees when several rules
// are broken at once.
void GameScr::startCrystalRefine() {
    // A stoneId of -1 stands for no stone. It is below every stone limit tested further down, so a
    // mix without a stone passes those tests and is judged by its crystal counts alone.
    int rare = 0, common = 0, stones = 0, stoneId = -1;
    for (const auto& it : refineSlots) {
        if (!it || !it->template_) continue;
        if (it->template_->id == 456) ++rare;
        if (it->template_->id == 455) ++common;
        if (it->template_->type == 26) {
            ++stones;
            // Holds the last stone met. That is enough because more than one stone is refused
            // right after the loop, before this id is used in a comparison.
            stoneId = it->template_->id;
        }
    }
    if (stones > 1) return GameCanvas::showOkDialog(mResources::oneStoneOnly);
    // Up to 9 crystals of each sort are allowed, but a stone with an id above 9 lowers that to 3
    // of each. Four of template 456 pass with stone 9 and are refused with stone 10. The sorts are
    // limited separately, so without such a stone 9 and 9 together pass.
    if (rare > 9 || common > 9 || (stoneId > 9 && (rare > 3 || common > 3)))
        return GameCanvas::showOkDialog(mResources::tooManyCrystals);
    // The minimum counts both sorts together: two of one and one of the other are enough, one of
    // each is not. A stone does not count towards the three.
    if (rare + common < 3) return GameCanvas::showOkDialog(mResources::threeCrystalsNeeded);
    // Each of these two stones excludes one full set of three. Stone 10 is refused with three of
    // template 456 but passes with three of 455, and stone 11 the other way round. Testing for
    // exactly 3 is enough because the limit above has already ruled out larger counts.
    if ((stoneId == 10 && rare == 3) || (stoneId == 11 && common == 3))
        return GameCanvas::showOkDialog(mResources::crystalRecipe);
    Service::getInstance().requestUpgradeEssence(refineSlots);
}

// Cases end in one of two ways. Those that return are finished; those that break have set kind and
// continue to the item information after the switch. A new case must therefore return unless it
// sets a kind, or it would ask for the information of kind -1. The payload is read by type in each
// case, and most cases ignore it.
void GameScr::performAction(int actionId, const ActionObject& p) {
    try {
        Service& service = Service::getInstance();
        // Several cases use this character without testing it, so the dispatcher expects the
        // player's own character to exist by the time a command arrives.
        const auto me = Char::myChar();
        int kind = -1;  // the list kind of a View key
        switch (actionId) {
            // The game menu, its sub-menus and the death menu.
            case kMenuAction: openGameMenu(); return;
            case kMyselfMenuAction: openMyselfMenu(); return;
            case kWorldMapAction: openMapScreen(); return;
            case kGeneralMenuAction: openGeneralMenu(); return;
            case kExitAction: confirmExit(); return;
            case kFeatureMenuAction: openFeatureMenu(); return;
            case kMessageMenuAction: openMessageMenu(); return;
            case kQuestTabAction: toggleQuestTab(); return;
            // The status tabs are numbered 0 to 6 and the clan tabs further down 0 to 4, each
            // group opened by one operation that takes the number. Both spirit ids lead to tab 6.
            case kInventoryTabAction: openStatusTab(0); return;
            case kSkillTabAction: openStatusTab(1); return;
            case kPotentialTabAction: openStatusTab(2); return;
            case kInfoTabAction: openStatusTab(3); return;
            case kEquipmentTabAction: openStatusTab(4); return;
            case kMountsTabAction: openStatusTab(5); return;
            case kSpiritTabAction: openStatusTab(6); return;
            case kSpiritPageAction: openStatusTab(6); return;
            case kQuestListAction: openQuestList(); return;
            case kClanTabMenuAction: openClanTabMenu(); return;
            case kLuckyDrawMenuAction: openLuckyDraw(); return;
            case kLogOutAction: logOut(); return;
            case kPartyFinderAction: openPartyFinder(); return;
            case kPartyPanelAction: openPartyPanel(); return;
            case kFriendListAction: openFriendList(); return;
            case kEnemyListAction: openEnemyList(); return;
            case kPkMenuAction: openPkMenu(); return;
            case kAccountProtectionMenuAction: openAccountProtectionMenu(); return;
            case kPkNormalAction: setPkMode(1); return;
            case kPkTeamAction: setPkMode(2); return;
            case kPkBerserkAction: setPkMode(3); return;
            case kClanInfoTabAction: openClanTab(0); return;
            case kClanMemberTabAction: openClanTab(1); return;
            case kClanWarehouseTabAction: openClanTab(2); return;
            case kClanStatisticTabAction: openClanTab(3); return;
            case kClanGuardianTabAction: openClanTab(4); return;
            case kDeadAction: openDeathMenu(); return;
            // The View keys of the shop and list panels: the item in focus of one list kind.
            case kViewGlove2Action: kind = 25; break;
            case kViewGloveAction: kind = 24; break;
            case kViewShirt2Action: kind = 23; break;
            case kViewShirtAction: kind = 22; break;
            case kViewHat2Action: kind = 21; break;
            case kViewHatAction: kind = 20; break;
            case kViewShopList15Action: kind = 15; break;
            case kViewShopList14Action: kind = 14; break;
            case kViewEquipmentAction: kind = 5; break;
            case kViewTrouserAction: kind = 26; break;
            case kViewTrouser2Action: kind = 27; break;
            case kViewShoeAction: kind = 28; break;
            case kViewShoe2Action: kind = 29; break;
            case kViewWeaponAction: kind = 2; break;
            case kViewMedicine2Action: kind = 6; break;
            case kViewMedicineAction: kind = 7; break;
            case kViewFoodAction: kind = 8; break;
            case kViewFood2Action: kind = 9; break;
            case kViewBagCellAction: kind = 3; break;
            case kViewShopList32Action: kind = 32; break;
            case kViewShopList34Action: kind = 34; break;
            case kViewTreasureAction: kind = 35; break;
            case kViewNecklaceAction: kind = 16; break;
            case kViewRingAction: kind = 17; break;
            case kViewPendantAction: kind = 18; break;
            case kViewAmuletAction: kind = 19; break;
            // Item focus, bag, equipment and sell actions.
            case kSelectAction: openBagItemMenu(); return;
            case kViewBagItemAction: showBagItemInfo(); return;
            case kThrowAwayAction: confirmThrowItem(); return;
            case kCloseItemInfoAction: closeItemInfo(); return;
            case kUseAction: useBagItem(); return;
            case kItemInfoLeftAction: closeItemInfoAndRunLeft(); return;
            case kItemInfoRightAction: closeItemInfoAndRunRight(); return;
            case kUseConfirmedAction: useBagItemConfirmed(); return;
            case kVillageMenuAction: openVillageMenu(p.object<Item>()); return;
            case kZoneTeleportAction: requestZoneTeleport(); return;
            case kSellOneConfirmedAction: sellOneConfirmed(p.object<Item>()); return;
            case kSellManyAction: openSellMenu(); return;
            // The item is taken from the bag focus at the press, while the quantity confirmation
            // works on the item carried by its command. Moving the focus while the input is open
            // therefore does not change what is being sold.
            case kSellOneAction: askSellQuantity(getItemFocus(3)); return;
            case kSortAction: sortBag(); return;
            case kSplitAction: askSplitQuantity(); return;
            case kSellQuantityInputAction: confirmSellQuantity(p.object<Item>()); return;
            case kSellMoreAction: askSellQuantity(getItemFocus(3)); return;
            // Shops: buy one or many.
            case kBuyGlove2Action: openBuyMenu(25); return;
            // These kinds are the numbers the View keys use for the same lists, so 24 means the
            // same list in both places. A list's menu, buy-one and buy-many commands have to agree
            // on the number, or the menu would lead to another list's item.
            case kBuyGloveAction: openBuyMenu(24); return;
            case kBuyShirt2Action: openBuyMenu(23); return;
            case kBuyShirtAction: openBuyMenu(22); return;
            case kBuyHat2Action: openBuyMenu(21); return;
            case kBuyHatAction: openBuyMenu(20); return;
            case kBuyShopList15Action: openBuyMenu(15); return;
            case kBuyShopList14Action: openBuyMenu(14); return;
            case kBuyOneGlove2Action: buyOne(25); return;
            case kBuyMoreGlove2Action: askBuyQuantity(25); return;
            case kBuyOneGloveAction: buyOne(24); return;
            case kBuyMoreGloveAction: askBuyQuantity(24); return;
            case kBuyOneShirt2Action: buyOne(23); return;
            case kBuyMoreShirt2Action: askBuyQuantity(23); return;
            case kBuyOneShirtAction: buyOne(22); return;
            case kBuyMoreShirtAction: askBuyQuantity(22); return;
            case kBuyOneHat2Action: buyOne(21); return;
            case kBuyMoreHat2Action: askBuyQuantity(21); return;
            case kBuyOneHatAction: buyOne(20); return;
            case kBuyMoreHatAction: askBuyQuantity(20); return;
            case kBuyOneShopList15Action: buyOne(15); return;
            case kBuyMoreShopList15Action: askBuyQuantity(15); return;
            case kBuyOneShopList14Action: buyOne(14); return;
            case kBuyMoreShopList14Action: askBuyQuantity(14); return;
            case kBuyOneShopList32Action: buyOne(32); return;
            case kBuyMoreShopList32Action: askBuyQuantity(32); return;
            case kBuyOneShopList34Action: buyOne(34); return;
            case kBuyMoreShopList34Action: askBuyQuantity(34); return;
            case kBuyOneTreasureAction: buyOne(35); return;
            case kBuyMoreTreasureAction: askBuyQuantity(35); return;
            case kItemBuyMenuAction: openItemBuyMenu(p.object<Item>()); return;
            case kItemBuyMoreAction: askBuyQuantityFor(p.object<Item>()); return;
            case kListBuyMoreAction: askBuyQuantityFor(p.object<Item>()); return;
            case kBuyQuantityInputAction: buyQuantityFromInput(p.object<Item>()); return;
            case kListBuyMenuAction: openBuyMenuNoItem(); return;
            // Trade.
            case kTradeAction: openUITrade(); return;
            case kTradeSelectAction: openTradeMenu(); return;
            case kTradeSelectCoinsAction: openTradeBagMenu(); return;
            case kTradeMenuSelectAction: offerTradeItem(); return;
            case kViewTradeItemAction: showTradeItemInfo(); return;
            case kTradeLockAction: lockTrade(); return;
            case kTradeAcceptAction: acceptTrade(); return;
            case kTradeCoinsAction: askTradeCoins(); return;
            case kTradeCoinsInputAction: addTradeCoinsFromInput(); return;
            case kTradeGetOutAction: takeBackTradeItem(); return;
            // Storage box sort and coins.
            case kBoxSortAction: sortBox(); return;
            case kWithdrawCoinsAction: askWithdrawCoins(); return;
            case kStoreCoinsAction: askStoreCoins(); return;
            case kWithdrawCoinsInputAction: withdrawCoinsFromInput(); return;
            case kStoreCoinsInputAction: storeCoinsFromInput(); return;
            // Other players, friends, enemies and the party.
            case kPartyInviteAction: doCharFocusAction(1); return;
            // The character commands share one operation and differ by a number from 1 to 10. The
            // number has to match the branch inside doCharFocusAction, so it cannot be renumbered
            // here alone.
            case kTradeRequestAction: doCharFocusAction(2); return;
            case kDuelAction: doCharFocusAction(3); return;
            case kBerserkAction: doCharFocusAction(4); return;
            case kReviveCharAction: doCharFocusAction(5); return;
            case kAddFriendAction: doCharFocusAction(6); return;
            case kCharInfoAction: doCharFocusAction(7); return;
            case kClanInviteAction: doCharFocusAction(8); return;
            case kClanJoinRequestAction: doCharFocusAction(9); return;
            case kAutoReviveToggleAction: doCharFocusAction(10); return;
            case kFriendListMenuAction: openFriendListMenu(); return;
            case kAskFriendNameAction: askFriendName(); return;
            case kAcceptAction: addFriendFromInput(); return;
            case kFriendSelectAction: openFriendEntryMenu(); return;
            case kRemoveFriendAction: confirmRemoveFriend(p.text()); return;
            case kEnemySelectAction: openEnemyEntryMenu(); return;
            case kRemoveEnemyAction: confirmRemoveEnemy(p.text()); return;
            case kPartyMenuAction: openPartyMenu(); return;
            case kCreatePartyAction: createParty(); return;
            case kPartyLeaderAction: openPartyMemberMenu(); return;
            case kPartyLeaderSelectAction: openPartyLeaderMenu(); return;
            case kPartyMemberInfoAction: showPartyMemberInfo(); return;
            case kClanMemberInfoAction: showClanMemberInfo(); return;
            case kFindPartyMenuAction: openPartyFinderMenu(); return;
            case kRefreshPartyFinderAction: refreshPartyFinder(); return;
            case kJoinPartyAction: askJoinParty(); return;
            case kFindPartySelectAction: openPartyFinderEntryMenu(); return;
            // Status panel keys, skill and potential points.
            case kCloseViewedStatusAction: closeViewedStatusPanel(); return;
            case kCloseStatusPanelAction: closeStatusPanel(); return;
            case kPotentialPlusAction: openAddPotentialMenu(); return;
            case kPotentialPlusOneAction: addOnePotentialPoint(); return;
            case kPlusOneAction: addOnePotentialPoint(); return;
            case kPotentialPlusManyAction: askAddPoints(); return;
            case kPlusManyAction: askAddPoints(); return;
            case kAddPotentialPointsInputAction: addPotentialPointsFromInput(); return;
            case kSkillPagePlusOneAction: addOneSkillPoint(); return;
            case kSkillPlusOneAction: addOneSkillPoint(); return;
            case kAddSkillPointsInputAction: addSkillPointsFromInput(); return;
            case kAssignSkillAction: openSkillAssignMenu(); return;
            case kAssignKeyAction: openKeySlotMenu(); return;
            case kAssignSlotAction: openTouchSlotMenu(); return;
            case kEquipSelectAction: openEquipSlotMenu(); return;
            case kInfoViewAction: toggleInfoView(); return;
            case kSelectSkillSlotAction: useSkillSlot(); return;
            // Crafting panels: start and take back.
            case kStoneRefineStartAction: refineStones(); return;
            case kUpgradeConfirmedAction: upgradeItemConfirmed(); return;
            case kUpgradeMenuAction: openUpgradeMenu(); return;
            case kGetOutAction: takeBackUpgradeItem(); return;
            case kGetOut2Action: takeBackMainSlotItem(); return;
            // Server text panels: link and SMS keys.
            case kOpenLinkKeyAction: openLinkAndClose(p.text()); return;
            case kCloseLinkAction: closeTextPanel(); return;
            case kSendSmsAction: sendSmsAndClose(p.texts()); return;
            case kCloseSmsAction: closeSmsPanel(); return;
            // Equipment upgrade and gem inlay.
            case kUpgradeBagAction: putInUpgradePanel(); return;
            case kUpgradeBagSelectAction: putInUpgradePanel(); return;
            // The flag separates the item as it is from the preview of the upgraded one; both keys
            // share the same operation.
            case kUpgradeItemViewAction: showUpgradeItemInfo(false); return;
            case kUpgradePreviewAction: showUpgradeItemInfo(true); return;
            case kUpgradeStoneSelectAction: openUpgradeStoneMenu(); return;
            case kViewListItemAction: showUpgradeStoneInfo(); return;
            case kUpgradeStoneGetOutAction: takeOutUpgradeStone(); return;
            case kUpgradeStartAction: startUpgrade(); return;
            case kGemInlayBagAction: putInInlayPanel(); return;
            // The inlay panel numbers its places 0 for the gem, 1 for the equipment and 2 for the
            // material. The menu, view and take-out cases use the same numbers, so they must be
            // changed together.
            case kGemInlayGemSelectAction: openInlaySlotMenu(0); return;
            case kGemInlayEquipSelectAction: openInlaySlotMenu(1); return;
            case kGemInlayMaterialSelectAction: openInlaySlotMenu(2); return;
            case kGemInlayGemViewAction: showInlayItemInfo(0); return;
            case kGemInlayEquipViewAction: showInlayItemInfo(1); return;
            case kGemInlayGemGetOutAction: takeOutInlayItem(0); return;
            case kGemInlayEquipGetOutAction: takeOutInlayItem(1); return;
            case kGemInlayMaterialGetOutAction: takeOutInlayItem(2); return;
            case kGemInlayStartAction: upgradeItem(); return;
            case kUpgradeConfirmAction: confirmInlay(); return;
            // Work slots of the crafting panels.
            case kSlotSelectAction: openWorkItemMenu(); return;
            case kSplitEnhanceBagSelectAction: putInSplitOrEnhance(); return;
            case kStoneSplitStartAction: startWorkPanel(); return;
            case kWorkSlotGetOutAction: takeOutWorkMaterial(); return;
            case kTransferBagSelectAction: putInTransferPanel(); return;
            case kGemRefineBagAction: putInGemRefine(); return;
            case kSlotPanelBagAction: putInGemSlot(); return;
            case kStoneRefineBagAction: putInStoneRefine(); return;
            case kStoneRefineSelectAction: openStoneRefineMenu(); return;
            case kRefineStoneGetOutAction: takeOutRefineStone(); return;
            case kCrystalRefineBagAction: putInCrystalRefine(); return;
            case kCrystalRefineSelectAction: openCrystalRefineMenu(); return;
            case kConvertBagAction: putInConvertPanel(); return;
            case kConvertSelectAction: openConvertMenu(); return;
            case kConvertConfirmedAction: confirmConvert(); return;
            case kConvertGetOutAction: takeOutConvertItem(); return;
            case kConvertGetOut2Action: takeOutConvertItemAlt(); return;
            case kConvertResultGetOutAction: takeOutConvertMaterial(); return;
            case kStallBagAction: putInStallPanel(); return;
            case kStallGetOutAction: takeBackStallItem(); return;
            case kDeliveryBagAction: putInDeliveryPanel(); return;
            case kDeliverySelectAction: openDeliveryMenu(); return;
            case kDeliveryGetOutAction: takeOutDeliveryItem(); return;
            case kDeliverAction: sendDelivery(); return;
            // The action id itself is handed on, which lets one operation tell the panels apart
            // and find the focused item of the right one. A new view key of this sort needs an
            // entry both here and in showPanelItemInfo.
            case kSlotViewAction: showPanelItemInfo(kSlotViewAction); return;
            case kCrystalRefineViewAction: showPanelItemInfo(kCrystalRefineViewAction); return;
            case kConvertViewAction: showPanelItemInfo(kConvertViewAction); return;
            // Item information of a panel's focused item, the market list and the settings list.
            case kSpiritViewAction: showPanelItemInfo(kSpiritViewAction); return;
            case kStallViewAction: showPanelItemInfo(kStallViewAction); return;
            case kClanStorageItemAction: showPanelItemInfo(kClanStorageItemAction); return;
            case kMountViewAction: showPanelItemInfo(kMountViewAction); return;
            case kViewPartnerItemAction: showPanelItemInfo(kViewPartnerItemAction); return;
            case kViewBoxItemAction: showPanelItemInfo(kViewBoxItemAction); return;
            case kViewBoxBagItemAction: showPanelItemInfo(kViewBoxBagItemAction); return;
            case kClanStageViewAction: showPanelItemInfo(kClanStageViewAction); return;
            case kConvertResultViewAction: showPanelItemInfo(kConvertResultViewAction); return;
            case kCardInfoAction: showCardItemInfo(); return;
            case kMarketSelectAction: openPriceListMenu(); return;
            case kMarketViewAction: showMarketItemInfo(); return;
            case kMarketSortMenuAction: openPriceSortMenu(); return;
            // The three sort keys pass a column number: 0 for price, 1 for name and 2 for level.
            case kSortByPriceAction: stepPriceSort(0); return;
            case kSortByNameAction: stepPriceSort(1); return;
            case kSortByLevelAction: stepPriceSort(2); return;
            case kAutoSettingSelectAction: toggleAutoSetting(); return;
            // Chat list, chat tabs and chat input.
            case kOpenLinkAction: logPlatformText(p.text()); return;
            case kFriendListKeyAction: openFriendList(); return;
            case kStartChatAction: startChatInTab(); return;
            case kChatBlockMenuAction: openChatBlockMenu(); return;
            case kCardFormAction: showCardForm(); return;
            case kTopUpMenuAction: openTopUpMenu(); return;
            case kCardFormNextAction: nextCardFormPage(); return;
            // Potential and skill points, shortcut saving.
            case kPotentialMenuAction: openPotentialMenu(); return;
            case kPotentialMoreAction: askPotentialPoints(); return;
            case kStatusPageMenuAction: openStatusPageMenu(); return;
            case kPotentialPageAction: showPotentialPage(); return;
            case kSkillPointPageAction: showSkillPointPage(); return;
            case kAddPointMenuAction: openAddPointMenu(); return;
            case kAddPointPlusOneAction: addOnePotentialPoint(); return;
            case kAddPointsMoreAction: askAddPoints2(); return;
            case kAddPotentialPointsAction: addPotentialPoints(); return;
            case kSkillPointMenuAction: openSkillPointMenu(); return;
            case kSkillPointsMoreAction: askSkillPoints(); return;
            case kAddSkillPointsAction: addSkillPoints(); return;
            // Social, clan, dungeon and ranking lists; small menus.
            case kCharsInMapUncheckAction: clearChosenPlayer(); return;
            case kCharsInMapSelectAction: choosePlayer(); return;
            case kClanMenuAction: openClanMenu2(); return;
            case kClanMemberMenuAction: openClanMemberMenu(); return;
            case kNameMenuAction: openNameMenu(p.text()); return;
            case kClanConfigMenuAction: openClanConfigMenu(); return;
            case kAppointMenuAction: openAppointMenu(); return;
            case kOnlineOnlyMenuAction: openOnlineOnlyMenu(); return;
            case kMoveToAction: moveToPlayer(p.text()); return;
            case kArenaSelectAction: enterDungeon(); return;
            case kChallengeAction: sendRankAction(1); return;
            case kChallengeInfoAction: sendRankAction(0); return;
            case kLuckyDrawJoinAction: askLuckyDrawJoin(); return;
            case kCloseInviteAction: closeInvitePopup(); return;
            case kBoxMenuAction: openBoxMenu(); return;
            case kBoxMenuBagAction: openBagMenu(); return;
            // The menus of lists 32, 34 and 35 have operations of their own and do not go through
            // openBuyMenu with a kind. Their buy-one and buy-many commands do use the kinds, in
            // the shop group above.
            case kBuyShopList32Action: openBuyMenu13(); return;
            case kBuyShopList34Action: openBuyMenu14019(); return;
            case kBuyTreasureAction: openBuyMenu14022(); return;
            // Cases the dispatcher answers itself.
            case kCloseDialogAction:
            case kDropRefusedAction: GameCanvas::closeDialog(); return;
            case kDialogDoneAction:
                GameCanvas::closeDialog();
                // The centre and left keys are emptied first so that setPanelSoftKeys starts
                // without the dialog's leftovers. In the other order the keys it had just set
                // would be wiped. The refresh variant below keeps both keys and only sets the
                // panel's own again.
                center = nullptr;
                left = nullptr;
                setPanelSoftKeys();
                return;
            case kDialogDoneRefreshAction:
                GameCanvas::closeDialog();
                setPanelSoftKeys();
                return;
            case kTextInfoCloseAction: closeTextInfo(); return;
            case kOpenGemInlayAction: openPanel(47); return;
            case kOpenTreasureShopAction: openPanel(35); return;
            case kOpenCardFlipAction: openPanel(38); return;
            case kAutoSettingsAction: openPanel(40); return;
            case kOpenGeneralShopAction: openPanel(14); return;
            case kOpenMedicineShopAction: openPanel(7); return;
            case kOpenMedicineShop2Action: openPanel(6); return;
            case kOpenFoodShop2Action: openPanel(9); return;
            case kOpenFoodShopAction: openPanel(8); return;
            case kOpenUpgradeAction: openPanel(10); return;
            case kOpenStoneRefineUpAction: openPanel(11); return;
            case kOpenStoneRefineDownAction: openPanel(12); return;
            case kOpenBoxAction: openPanel(4); return;
            case kOpenStoneSplitAction: openPanel(13); return;
            case kStorageBoxAction: getInstance()->openPanel(4); return;
            case kCaveRewardAction: service.requestCaveReward(); closePanels(); return;
            case kGetRewardAction: service.requestGetReward(); closePanels(); return;
            case kDropConfirmedAction: service.requestDropItem(selectedIndex); return;
            case kMountTakeOffAction:
            case kMountGetOutAction: service.requestItemMonToBag(selectedIndex); return;
            case kSpiritGetOutAction: service.requestImagePart(selectedIndex); return;
            case kStallSelectAction:
                // Selling is offered from 1000 xu upwards. With 999 the menu holds just the entry
                // that takes the item back out.
                if (me->xu > 999)
                    openMenu({command(mResources::putOut, kStallGetOutAction),
                              command(mResources::sell, kStallSellAction)});
                else
                    openMenu({command(mResources::putOut, kStallGetOutAction)});
                return;
            case kStallPriceFocusAction:
                if (inputField) inputField->setFocus(true);
                return;
            case kCardContinueAction: flipCard(*this); return;
            case kClanStorageMenuAction: openClanStorageMenu(); return;
            case kClanItemUseAction: service.requestUseClanItem(); return;
            case kClanItemGiveAction:
                // The warehouse index is put into the key as the prompt opens, so GameCanvas
                // receives the slot chosen here together with the typed name.
                showInput(mResources::enterMemberName,
                          canvasCommand(mResources::ok, GameCanvas::kGiveClanItemAction, selectedIndex),
                          TField::INPUT_TYPE_ANY);
                return;
            case kAutoHpInputAction: setAutoPercent(Char::aHpValue); return;
            case kAutoMpInputAction: setAutoPercent(Char::aMpValue); return;
            // These choices are fixed values, so they are stored directly, without the input and
            // range check that the typed HP and MP percents go through.
            case kAutoFoodChoiceAction: Char::aFoodValue = 1; return;
            case kAutoFood10Action: Char::aFoodValue = 10; return;
            case kAutoFood20Action: Char::aFoodValue = 20; return;
            case kAutoFood30Action: Char::aFoodValue = 30; return;
            case kAutoFood40Action: Char::aFoodValue = 40; return;
            case kAutoFood50Action: Char::aFoodValue = 50; return;
            case kAutoFood60Action: Char::aFoodValue = 60; return;
            case kAutoFood70Action: Char::aFoodValue = 70; return;
            case kCrystalRefineStartAction: startCrystalRefine(); return;
            case kWorkSlotSelectAction: {
                const int i = selectedIndex;
                // The range is tested before the slot is read, so a selection outside the work
                // slots counts as empty. Taking out is offered for a filled slot, and starting is
                // offered either way.
                const bool filled =
                    i >= 0 && i < static_cast<int>(workSlots.size()) && workSlots[static_cast<size_t>(i)];
                if (filled)
                    openMenu({command(mResources::putOut, kWorkSlotGetOutAction),
                              command(mResources::start, kStoneSplitStartAction)});
                else
                    openMenu({command(mResources::start, kStoneSplitStartAction)});
                return;
            }
            case kInviteRefreshAction: requestInviteRefresh(); return;
            case kEquipmentPageAction: toggleEquipmentPage(*this); return;
            case kFocusAction: me->buildFocusList(); return;
            case kCloseAction:
                // The title and take-out caption came from the server for the panel now closing.
                // They are cleared here so that a panel opened later does not show them.
                serverPanelTitle.clear();
                serverTakeOutCaption.clear();
                closePanels();
                return;
            case kServerItemMenuAction:
            case kVillageEntryAction:
                // Both menus travel by the same item request and differ in where their rows begin.
                // Row 1 sends 1 from the server item menu and 4 from the village entries, because
                // the village choices are numbered from 3.
                if (const auto item = p.object<Item>())
                    service.requestTravelByItem(item->listIndex,
                                                menuSelected() + (actionId == kVillageEntryAction ? 3 : 0));
                return;
            case kChoiceMenuAction:
                // The row picked in the menu goes to the server as the answer, with -1 as the last
                // argument. An NPC without a template has no id to send, so nothing happens.
                if (const auto npc = p.object<Npc>(); npc && npc->template_)
                    service.requestNpcMenuConfirm(npc->template_->npcTemplateId, menuSelected(), -1);
                return;
            case kNpcBubbleOkAction:
            case kNpcBubbleCloseAction: {
                const auto npc = p.object<Npc>();
                if (!npc) return;
                // "OK" on a speech bubble confirms choice 0 and closing confirms nothing, but both
                // then remove the bubble and close the panels. The bubble goes even when the NPC
                // has no template and the request is skipped.
                if (actionId == kNpcBubbleOkAction && npc->template_)
                    service.requestNpcMenuConfirm(npc->template_->npcTemplateId, 0, -1);
                npc->chatPopup = nullptr;
                closePanels();
                return;
            }
            case kSellQuantityConfirmedAction: {
                const auto item = p.object<Item>();
                if (!item) return;
                // Read before the dialog closes. Text that is no number still closes the dialog
                // but sells nothing, and the item comes from the command, so a changed selection
                // has no effect.
                const auto quantity = Res::parseInt(platform::trim(inputText()));
                GameCanvas::closeDialog();
                if (quantity) service.requestSellItem(item->listIndex, *quantity);
                return;
            }
            case kSellOneEntryAction: service.requestSellItem(selectedIndex, 1); return;
            case kSellAllAction:
                // The whole stack is sold, so the cell has to be looked up for its quantity. An
                // empty cell sends nothing.
                if (const auto item = bagItemAt(selectedIndex)) service.requestSellItem(selectedIndex, item->quantity);
                return;
            case kChatTextInfoCloseAction:
                closeTextInfo();
                isChatListOpen = isMessageMenuOpen = false;
                ChatTextField::getInstance()->listener.reset();
                return;
            case kZoneSelectAction:
                // Choosing the zone the player is already in is answered on the spot, without a
                // request. The item index is kept, so another zone can still be picked with the
                // same item.
                if (selectedIndex == TileMap::zoneID) {
                    InfoMe::addInfo(mResources::youAreIn);
                    return;
                }
                service.requestChangeZone(selectedIndex, zoneItemIndex);
                // The item index serves one change and is then forgotten, so the next zone choice
                // does not refer to the same item again.
                zoneItemIndex = -1;
                return;
            case kLeavePartyAction:
            case kLeavePartyEntryAction: service.requestLeaveParty(); return;
            case kPartyLockOnAction: service.requestPartyLock(true); return;
            case kPartyLockOffAction: service.requestPartyLock(false); return;
            case kPartyInviteNameAction:
            case kPartyInviteEntryAction:
                if (!p.text().empty()) service.requestPartyInvite(p.text());
                return;
            case kSplitConfirmedAction:
                // The dialog closes only when the command carries an item; without one it stays
                // open and nothing is split.
                if (const auto item = p.object<Item>()) {
                    GameCanvas::closeDialog();
                    service.requestSplitItem(item);
                }
                return;
            case kBoxSortKeyAction: service.requestBoxSort(); return;
            case kBoxStoreAction:
                if (const auto item = bagItemAt(selectedIndex)) service.requestItemBagToBox(item->listIndex);
                return;
            case kReturnHomeAction: service.requestReturnHome(); return;
            case kReviveHereAction: service.requestReviveHere(); return;
            case kZoneNpcAction:
                // Continues into the plain list request on purpose: the list is asked for whether
                // the NPC was far, near or not found.
                walkToZoneNpc();
                [[fallthrough]];
            case kZoneListAction: requestZoneList(); return;
            case kMenuAutoAction: MenuAuto::showMainMenu(); return;
            case kKillSelfAction:
                Code::show("Tự sát");
                Code::killSelf();
                return;
            case kItemTypeInfoAction: showItemType(); return;
            case kRemoveEnemyConfirmedAction:
            case kRemoveFriendConfirmedAction:
                if (p.text().empty()) return;
                GameCanvas::closeDialog();
                // Friends and enemies are removed through the same server request. For an enemy
                // the work ends there. For a friend it goes on to removeFriend with the same name,
                // the step that kCancelFriendAction performs alone, without a request.
                service.requestRemoveFriend(p.text());
                if (actionId == kRemoveEnemyConfirmedAction) return;
                [[fallthrough]];
            case kCancelFriendAction:
                if (!p.text().empty()) removeFriend(p.text());
                return;
            case kMakeFriendAction:
            case kAcceptFriendAction:
                if (!p.text().empty()) service.requestAddFriend(p.text());
                return;
            case kChatCheckInfoAction:
                if (p.text().empty()) return;
                service.requestPlayerInfo(p.text());
                closePanels();
                return;
            // Party commands name a member by row, unlike the clan commands, which send a name.
            // The row must still match the server's order of the party when this is sent.
            case kPartyKickAction: service.requestPartyKick(listSelected); return;
            case kMakeLeaderAction: service.requestPartyLeader(listSelected); return;
            // The page offset turns the cell on screen into the real slot. On the first page cell
            // 3 is slot 3; on the second it is kEquipmentCells + 3.
            case kTakeOffAction: service.requestItemBodyToBag(equipPageOffset + selectedIndex); return;
            case kListBuyOneAction:
            case kItemBuyOneAction:
                // The item brings its own list kind and index, so this works for whichever shop
                // list it came from and does not depend on the current selection.
                if (const auto item = p.object<Item>()) service.requestBuyItem(item->listKind, item->listIndex, 1);
                return;
            case kGemCutStartAction: startOneItemPanel(); return;
            case kBoxGetOutAction:
                if (const auto item = getItemFocus(4)) service.requestItemBoxToBag(item->listIndex);
                return;
            case kPlayerSelectAction: openPlayerMenu(p.text()); return;
            case kLeaveClanAction: askYesNo(mResources::askLeaveClan, kLeaveClanConfirmedAction); return;
            case kLeaveClanConfirmedAction:
                service.requestLeaveClan();
                GameCanvas::closeDialog();
                return;
            case kClanContributeMenuAction:
                // The coins typed here go to GameCanvas through the canvas key and not to a case
                // below. The notice and withdrawal prompts work the same way, the notice with a
                // limit of 180 characters.
                showInput(mResources::enterDonateCoins,
                          canvasCommand(mResources::accept, GameCanvas::kClanContributeAction),
                          TField::INPUT_TYPE_NUMERIC);
                return;
            case kMessageMenuClosedAction: isMessageMenuOpen = false; return;
            case kClanNoticeMenuAction:
                showInput(mResources::enterMessage, canvasCommand(mResources::accept, GameCanvas::kClanNoticeAction),
                          TField::INPUT_TYPE_ANY, 180);
                return;
            case kClanUpgradeAction: service.requestClanUpgrade(); return;
            case kClanWithdrawMenuAction:
                showInput(mResources::enterWithdrawCoins,
                          canvasCommand(mResources::accept, GameCanvas::kClanWithdrawAction),
                          TField::INPUT_TYPE_NUMERIC);
                return;
            case kClanUnlockAction: service.requestClanUnlock(); return;
            case kClanOnlineOnlyAction: toggleClanListOption(clanOnlineOnly); return;
            case kClanByWeekAction: toggleClanListOption(clanByWeek); return;
            case kAppointChiefElderAction:
            case kAppointElderAction:
                // The roles are numbers: 3 for chief elder, 2 for elder, and 0 when a member is
                // dismissed further down. Both appointments share this request and differ by the
                // action id.
                if (const auto name = selectedMemberName(); !name.empty())
                    service.requestClanSetRole(name, actionId == kAppointChiefElderAction ? 3 : 2);
                return;
            case kDismissAction: askYesNo(mResources::askDismissMember, kDismissConfirmedAction); return;
            case kDismissConfirmedAction:
                // The member is looked up again after the question, from the row selected now. The
                // dialog closes even when no member is found, so "Yes" never leaves the question
                // standing.
                if (const auto name = selectedMemberName(); !name.empty()) service.requestClanSetRole(name, 0);
                GameCanvas::closeDialog();
                return;
            case kExpelAction: askYesNo(mResources::askExpelMember, kExpelConfirmedAction); return;
            case kExpelConfirmedAction:
                if (const auto name = selectedMemberName(); !name.empty()) service.requestClanExpel(name);
                GameCanvas::closeDialog();
                return;
            case kClanMemberRequestAction:
                if (const auto name = selectedMemberName(); !name.empty()) service.requestClanTerritoryInvite(name);
                return;
            case kClanWarInviteMenuAction:
                openMenu({command(mResources::invitePerson, kClanWarInviteOneAction),
                          command(mResources::inviteAll, kClanWarInviteAllAction)});
                return;
            case kClanWarInviteOneAction:
                if (const auto name = selectedMemberName(); !name.empty()) service.requestClanWarInvite(name);
                return;
            case kClanWarInviteAllAction: service.requestClanWarInviteAll(); return;
            case kConvertStartAction: askYesNo(mResources::askConvert, kConvertConfirmedAction); return;
            case kStallSellAction: askStallSale(*this); return;
            case kStallSellConfirmedAction: sellAtStall(*this); return;
            case kMarketBuyAction:
                if (const auto stand = selectedStand())
                    askYesNo(
                        mResources::replace(mResources::askBuyFor,
                                            VardoUtil::formatNumber(std::to_string(stand->price))),
                        kMarketBuyConfirmedAction);
                return;
            case kMarketBuyConfirmedAction:
                // The question is closed first, whatever the lookup finds. The purchase names the
                // item by its itemId and not by its row, so the row only matters up to this point.
                GameCanvas::closeDialog();
                if (const auto stand = selectedStand(); stand && stand->item)
                    service.requestBuyFromStall(stand->item->itemId);
                return;
            case kCandyMenuAction:
                // The target is the creature in focus, sent by template id. With nothing in focus
                // the command is ignored.
                if (const auto mob = me->mobFocus) service.requestCandyAction(mob->templateId);
                return;
            case kBlockWorldChatAction:
                toggleChatBlock(ChatManager::blockWorldChat, mResources::blockWorldChat);
                return;
            case kBlockPrivateChatAction:
                toggleChatBlock(ChatManager::blockPrivateChat, mResources::blockPrivateChat);
                return;
            case kCardFormSendAction: sendCardForm(*this); return;
            case kInventoryCodeAction:
                // This key is built with command(), so the typed number returns to this dispatcher
                // as kInventoryCodeSendAction and is sent by sendRegisteredPhone. The field takes
                // at most 11 characters.
                showInput(mResources::enterRegisteredPhone, command(mResources::ok, kInventoryCodeSendAction),
                          TField::INPUT_TYPE_NUMERIC, 11);
                return;
            case kInventoryCodeSendAction: sendRegisteredPhone(); return;
            case kRegisterAccountAction:
                GameCanvas::showChoiceDialog(mResources::askRegisterToKeep,
                                             command(mResources::continueWord, kRegisterContinueAction),
                                             canvasCommand(mResources::no, GameCanvas::kCloseAction));
                return;
            case kRegisterContinueAction: {
                // The login screen lets go of the game screen; this one stays alive until the case ends.
                const auto keep = instance;
                GameCanvas::closeDialog();
                if (GameCanvas::loginScr) GameCanvas::loginScr->showScreen(true);
                return;
            }
            case kBlockClanRequestsAction:
                blockClanRequests = !blockClanRequests;
                // The character's name is part of the key, so each character keeps a setting of
                // its own on the same device. The flag is flipped beforehand, so the stored 1 or 0
                // is the new state.
                RMS::saveInt(me->name + "vci", blockClanRequests ? 1 : 0);
                return;
            case kProtectActivateAction:
                GameCanvas::showYesNoDialog(mResources::askActivateFee, GameCanvas::kAskProtectCodeAction, {},
                                            GameCanvas::kCloseAction, {});
                return;
            case kProtectUnlockAction:
            case kProtectCancelAction:
                // Unlocking and cancelling ask for the same password and differ in the canvas
                // action that receives it, chosen here by the id.
                showInput(mResources::enterProtectPassword,
                          canvasCommand(mResources::accept, actionId == kProtectUnlockAction
                                                                ? GameCanvas::kEnterProtectCodeAction
                                                                : GameCanvas::kAskCancelProtectAction),
                          TField::INPUT_TYPE_PASSWORD, 6);
                return;
            case kProtectChangeAction: askChangeProtectCode(); return;
            case kOnScreenSlotAction:
                // Saved just when a slot really changed, so a bad payload does not cause a write.
                // The on-screen and key slots are separate sets, each with its own save.
                if (putSkillInSlot(skillSlots, p)) saveOnScreenSkills();
                return;
            case kKeySlotAction:
                if (putSkillInSlot(keySkills, p)) saveKeySkills();
                return;
            case kChatTabAction: {
                const auto chats = ChatManager::getInstance();
                // A payload without a number reads as -1 and is refused by the range test, like a
                // tab that has since been removed. The index is set before the list opens, so the
                // list shows the chosen tab.
                const int index = p.intOr(-1);
                if (index < 0 || index >= chats->tabs.size()) return;
                chats->currentIndex = index;
                openChatList();
                return;
            }
            case kChatPrivateEntryAction:
            case kPrivateChatAction: openPrivateChat(*this, p.text()); return;
            case kHideChatTabAction: hideChatTab(*this); return;
            // Unknown ids are dropped without a message or a log entry, so a command missing from
            // the switch shows up only as a key that does nothing.
            default: return;
        }
        // Reached from the View keys alone, since they are the cases that break out of the switch.
        // The number tells which list's focused item to show.
        showFocusedItemInfo(kind);
    } catch (const std::exception& e) {
        // An exception from an action ends that action and goes to the log with its id, so the
        // game screen keeps running. Steps taken before the throw are not undone, which is one
        // more reason for cases to check their input before changing state.
        Out::logError("GameScr.performAction " + std::to_string(actionId) + ": " + e.what());
    }
}
