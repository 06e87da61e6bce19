// The chat router: a line entered on a chat tab goes out on that tab's channel.
#include "actors/Char.h"
#include "automation/Code.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"

namespace {
bool isTab(const std::string& to, const std::vector<std::string>& lines) { return !lines.empty() && to == lines[0]; }

void noteInCurrentTab(const std::string& text) {
    if (auto tab = ChatManager::getInstance()->getCurrentTab()) tab->addInfo(text);
}
}  // namespace

void GameScr::handleOwnChat(const std::string& text, const std::string& to) {
    if (text.empty()) return;
    Service& service = Service::getInstance();
    if (isTab(to, mResources::publicChatLines)) {
        if (!Code::parseChatCommand(text)) service.sendChatPublic(text);
    } else if (isTab(to, mResources::partyChatLines)) {
        if (partyMembers.empty())
            noteInCurrentTab(mResources::noPartyYet);
        else
            service.sendChatParty(text);
    } else if (isTab(to, mResources::worldChatLines)) {
        service.sendChatGlobal(text);
    } else if (isTab(to, mResources::clanChatLines)) {
        if (Char::myChar()->clanName.empty())
            noteInCurrentTab(mResources::noClanYet);
        else
            service.sendChatClan(text);
    } else {
        // A private tab: the own line shows before any answer.
        ChatManager::getInstance()->addPrivateChat(to, Char::myChar()->name, text);
        service.sendChatPrivate(to, text);
    }
}

void GameScr::setupMessageScroll() {
    // The message list is the current tab's lines.
    const auto tab = ChatManager::getInstance()->getCurrentTab();
    listSelected = (tab ? tab->lines.size() : 0) - 1;
}
