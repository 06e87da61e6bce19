// The chat message list of the current tab, the chat bar started from it, the chat block and
// top-up menus with the scratch-card form, and the HUD's two chat notice buttons.
#include <memory>
#include <string>

#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "ui/ChatTextField.h"
#include "ui/Input2Dlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"

namespace {

using gamescr::canvasCommand;
using gamescr::command;

// Opens the current chat tab as a popup list and starts the chat bar for it, with the small menus
// and the two-page card form beside it. A tap on a notice button picks a tab in ChatManager, and
// openChatList then copies its lines to the popup and clears its unread marks. The card form runs
// both pages through one shared dialog, so the first page's input is saved in cardText before the
// second is shown.
constexpr int kChatListWidth = 190, kChatListHeight = 176;
constexpr int kNoticeWidth = 100, kNoticeHeight = 12;
// Positions in ChatManager's tab list, written to currentIndex by selectChatTab; they must follow
// the order of that list.
constexpr int kPartyTab = 1, kClanTab = 3;

// Returns a reference, so the empty case needs a string that outlives the call; a local one would
// dangle.
const std::string& firstOf(const std::vector<std::string>& lines) {
    static const std::string none;
    return lines.empty() ? none : lines.front();
}

std::string switchText(const std::string& caption, bool on) { return caption + (on ? mResources::on : mResources::off); }

// Fills the shared two-field dialog for either page. The action decides the caption: the sending
// one reads as ok, any other as next.
void showCardPage(const std::string& title, const std::string& label1, const std::string& label2, int nextAction) {
    const auto dlg = GameCanvas::input2Dlg;
    if (!dlg) return;
    dlg->setLabels(label1, label2);
    dlg->show(title, canvasCommand(mResources::close, GameCanvas::kCloseAction),
              command(nextAction == GameScr::kCardFormSendAction ? mResources::ok : mResources::next, nextAction),
              TField::INPUT_TYPE_ANY, TField::INPUT_TYPE_ANY);
}

}  // namespace

void GameScr::openChatList() {
    const auto chats = ChatManager::getInstance();
    const auto tab = chats->getCurrentTab();
    if (!tab) return;
    isTextInfoOpen = true;
    isChatListOpen = true;
    centerPopup(kChatListWidth, kChatListHeight);
    // On key phones a popup with less than 40 pixels to spare gives up 52. On a canvas 208 high, a
    // popup of 176 leaves 32 and shrinks to 124. This must come before setupMessageScroll, which
    // works out the list's height from popupHeight.
    if (GameCanvas::h - popupHeight < 40 && !GameCanvas::isTouch) popupHeight -= 52;
    right = command(mResources::close, kChatTextInfoCloseAction);
    center = nullptr;
    left = nullptr;
    if (GameCanvas::isTouch)
        left = command(mResources::chat, kStartChatAction);
    else
        startChatInTab();
    // Only a private tab can be hidden. The command carries the tab itself, so it acts on this one
    // even if the current tab changes later.
    if (tab->type == ChatTab::PRIVATE) center = command(mResources::hide, kHideChatTabAction, tab);
    textTitle = tab->name;
    textLines = tab->lines;
    chats->removeUnread(tab->name);
    // These flags are kept apart from the unread list. If they stayed set, the second notice
    // button would keep leading back to a tab already read.
    if (tab->type == ChatTab::CLAN) ChatManager::clanUnread = false;
    if (tab->type == ChatTab::PARTY) ChatManager::partyUnread = false;
    // Comes last because it reads the title, the popup's size and isChatListOpen, all set above,
    // and scrolls to the newest line.
    setupMessageScroll();
}

void GameScr::logPlatformText(const std::string& text) { GameMidlet::logPlatform(text); }

void GameScr::startChatInTab() {
    const auto tab = ChatManager::getInstance()->getCurrentTab();
    if (!tab) return;
    // handleOwnChat compares this string with the first entry of the same lists to pick the
    // channel, so both must use the same lists. For a private tab it is the name of the person
    // written to.
    std::string to;
    switch (tab->type) {
        case ChatTab::PUBLIC: to = firstOf(mResources::publicChatLines); break;
        case ChatTab::PARTY: to = firstOf(mResources::partyChatLines); break;
        case ChatTab::PRIVATE: to = tab->name; break;
        case ChatTab::WORLD: to = firstOf(mResources::worldChatLines); break;
        case ChatTab::CLAN: to = firstOf(mResources::clanChatLines); break;
        default: return;
    }
    // The screen must already be owned by a shared_ptr here, or shared_from_this fails.
    const auto self = std::static_pointer_cast<GameScr>(shared_from_this());
    ChatTextField::getInstance()->startChat(self, to);
}

void GameScr::openChatBlockMenu() {
    gamescr::openMenu(std::vector<gamescr::CommandPtr>{
        command(switchText(mResources::blockWorldChat, ChatManager::blockWorldChat), kBlockWorldChatAction),
        command(switchText(mResources::blockPrivateChat, ChatManager::blockPrivateChat), kBlockPrivateChatAction)});
}

void GameScr::openTopUpMenu() {
    gamescr::openMenu(std::vector<gamescr::CommandPtr>{command(mResources::chestCode, kInventoryCodeAction),
                                                       command(mResources::scratchCard, kCardFormAction)});
}

void GameScr::showCardForm() {
    cardFormStep = 1;
    cardText.clear();
    showCardPage(mResources::enterCardTypeValue, mResources::cardType, mResources::cardValue, kCardFormNextAction);
}

// Checks the first page and moves on to the second. With a field empty it only shows a message,
// leaving cardFormStep and cardText as they were.
void GameScr::nextCardFormPage() {
    const auto dlg = GameCanvas::input2Dlg;
    if (!dlg) return;
    // Copied out now, because the second page reuses the same dialog and its fields.
    const std::string type = dlg->tf1->text, value = dlg->tf2->text;
    if (type.empty()) return GameCanvas::showOkDialog(mResources::cardTypeMissing);
    if (value.empty()) return GameCanvas::showOkDialog(mResources::cardValueMissing);
    // The labels go to the operator in Vietnamese whatever the interface language.
    cardText = "Loại thẻ: " + type + ", Mệnh giá: " + value;
    // Closed before the next page is shown; the other way round, the close would fall on the page
    // just opened.
    GameCanvas::closeDialog();
    cardFormStep = 2;
    showCardPage(mResources::enterSerialTime, mResources::serialNumberLabel, mResources::topUpTime,
                 kCardFormSendAction);
}

// ---- the chat notice buttons

int GameScr::findTouchedChatButton() const {
    // Returns the index of the button under a finger just lifted, or -1.
    if (!GameCanvas::isPointerJustReleased) return -1;
    for (int i = 0; i < 2; ++i) {
        const auto at = static_cast<size_t>(i);
        // A negative coordinate means the button has no place to tap; selectChatTab sets both to
        // -1 once a tap is used.
        if (infoTapX[at] < 0 || infoTapY[at] < 0) continue;
        if (GameCanvas::isPointerInRect(infoTapX[at], infoTapY[at], kNoticeWidth, kNoticeHeight)) return i;
    }
    return -1;
}

void GameScr::selectChatTab() {
    const int button = findTouchedChatButton();
    if (button < 0 || isAnyPanelOpen() || isShopPanelOpen() || isItemPanelOpen()) return;
    const auto chats = ChatManager::getInstance();
    const auto at = static_cast<size_t>(button);
    // The second button looks at party messages before clan ones. With neither unread, the tab
    // that was current opens.
    if (button == 1) {
        if (ChatManager::partyUnread)
            chats->currentIndex = kPartyTab;
        else if (ChatManager::clanUnread)
            chats->currentIndex = kClanTab;
    } else {
        // No tab with unread lines: the button does nothing.
        const int unread = chats->findUnreadTab();
        if (unread < 0) return;
        chats->currentIndex = unread;
    }
    openChatList();
    // Cleared so that the same spot is not taken for the button again until new coordinates are
    // set.
    infoTapX[at] = infoTapY[at] = -1;
    // The tap was the button's: the HUD under it does not take it too.
    GameCanvas::isPointerClick = GameCanvas::isPointerJustReleased = false;
}
