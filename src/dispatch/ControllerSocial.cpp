// Chat lines and server notices.
#include <string>
#include <string_view>
#include <vector>

#include "actors/Char.h"
#include "automation/Buff.h"
#include "dispatch/Controller.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "ui/ChatPopup.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"
#include "world/ItemMap.h"

namespace {

// The server's refusal of a pick-up: the item belongs to another player.
constexpr std::string_view kOthersItemNotice = "Vật phẩm của người khác";

constexpr int kServerNoticeTime = 150;
constexpr int kPersonalNoticeTime = 50;
constexpr int kWorldLineTime = 80;
constexpr int kBubbleDelay = 100;

// A channel's tab title, line 0 of its texts.
std::string channelName(const std::vector<std::string>& lines) { return lines.empty() ? std::string() : lines[0]; }

// The message list is open on a tab of that type.
bool listShowsType(int type) {
    // A closed list shows nothing, whatever tab is current in it, so a party or clan line that
    // arrives then is marked unread.
    if (!GameScr::isChatListOpen) return false;
    const auto tab = ChatManager::getInstance()->getCurrentTab();
    return tab && tab->type == type;
}

}  // namespace

void Controller::messageBox(Message& m) { GameCanvas::showOkDialog(m.reader().readUTF()); }

void Controller::serverNotice(Message& m) {
    const std::string text = m.reader().readUTF();
    Info::addInfo(text, kServerNoticeTime, mFont::font4);
    // The same text is also kept as a chat line under the world channel's title, with a fixed
    // sender name because the message carries none.
    ChatManager::getInstance()->addChat(channelName(mResources::worldChatLines), mResources::serverNoticeSender, text);
}

void Controller::personalNotice(Message& m) {
    const std::string text = m.reader().readUTF();
    InfoMe::addInfo(text, kPersonalNoticeTime, mFont::font11);
    // The phrase may stand anywhere in the text. Every other notice ends here, once it has been
    // shown.
    if (text.find(kOthersItemNotice) == std::string::npos) return;
    ItemMap::notifyPickUp();
    // The notice names no item, so the flag goes on whatever item is in focus when it arrives;
    // without a focus nothing is marked.
    if (const auto& item = Char::myChar()->itemFocus) item->othersFlag = true;
}

void Controller::chatPublic(Message& m) {
    auto& r = m.reader();
    const int charId = r.readInt();
    const std::string text = r.readUTF();
    const auto me = Char::myChar();
    const auto speaker = charId == me->charId ? me : GameScr::findCharById(charId);
    // Both the bubble and the chat line need the character, so a line from an unknown id is
    // dropped whole.
    if (!speaker) return;
    ChatPopup::addPopup(text, kBubbleDelay, speaker);
    ChatManager::getInstance()->addChat(channelName(mResources::publicChatLines), speaker->name, text);
}

void Controller::chatPrivate(Message& m) {
    auto& r = m.reader();
    const std::string sender = r.readUTF();
    const std::string text = r.readUTF();
    // Among the private tabs only: a sender named like a channel keeps a tab of its own, so a
    // reply typed there goes back to that player.
    const auto chat = ChatManager::getInstance();
    // The sender's name is given twice, once for the tab and once for the speaker of the line.
    chat->addPrivateChat(sender, sender, text);
    // Looked up after the line has been added, so that a tab made for this very line is compared
    // too.
    const bool seen = GameScr::isChatListOpen && chat->getCurrentTab() == chat->findPrivateTab(sender);
    // Blocking private chat holds back only the unread mark here; the line has already gone to the
    // chat manager.
    if (!seen && !ChatManager::blockPrivateChat) chat->addUnread(sender);
}

void Controller::chatWorld(Message& m) {
    auto& r = m.reader();
    const std::string sender = r.readUTF();
    const std::string text = r.readUTF();
    ChatManager::getInstance()->addChat(channelName(mResources::worldChatLines), sender, text);
    // Blocking world chat holds back only the passing line; the world tab has received the text by
    // then.
    if (!ChatManager::blockWorldChat) Info::addInfo(sender + ": " + text, kWorldLineTime, mFont::font4);
}

void Controller::chatParty(Message& m) {
    auto& r = m.reader();
    const std::string sender = r.readUTF();
    const std::string text = r.readUTF();
    const std::string third = r.readUTF();  // a map and zone code
    ChatManager::getInstance()->addChat(channelName(mResources::partyChatLines), sender, text);
    // The third string goes to Buff alone and is not part of the chat line.
    Buff::readPartyChat(third);
    if (!listShowsType(ChatTab::PARTY)) ChatManager::partyUnread = true;
}

void Controller::chatClan(Message& m) {
    auto& r = m.reader();
    const std::string sender = r.readUTF();
    const std::string text = r.readUTF();
    ChatManager::getInstance()->addChat(channelName(mResources::clanChatLines), sender, text);
    if (!listShowsType(ChatTab::CLAN)) ChatManager::clanUnread = true;
}
