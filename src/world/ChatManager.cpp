#include "world/ChatManager.h"

#include <vector>

#include "ui/mResources.h"
#include "world/ChatTab.h"

namespace {
std::string title(const std::vector<std::string>& lines) { return lines.empty() ? std::string() : lines[0]; }
}  // namespace

ChatManager::ChatManager() {
    tabs.add(std::make_shared<ChatTab>(title(mResources::publicChatLines), ChatTab::PUBLIC));
    tabs.add(std::make_shared<ChatTab>(title(mResources::partyChatLines), ChatTab::PARTY));
    tabs.add(std::make_shared<ChatTab>(title(mResources::worldChatLines), ChatTab::WORLD));
    tabs.add(std::make_shared<ChatTab>(title(mResources::clanChatLines), ChatTab::CLAN));
}

std::shared_ptr<ChatManager> ChatManager::getInstance() {
    if (!instance) instance = std::shared_ptr<ChatManager>(new ChatManager());
    return instance;
}

void ChatManager::clear() { instance.reset(); }

std::shared_ptr<ChatTab> ChatManager::getCurrentTab() const { return tabs.get(currentIndex); }

std::shared_ptr<ChatTab> ChatManager::findTab(const std::string& name) const {
    for (const auto& t : tabs)
        if (t && t->name == name) return t;
    return nullptr;
}

std::shared_ptr<ChatTab> ChatManager::addPrivateTab(const std::string& name) {
    auto tab = std::make_shared<ChatTab>(name, ChatTab::PRIVATE);
    tabs.add(tab);
    return tab;
}

void ChatManager::addChat(const std::string& tabName, const std::string& sender, const std::string& text) {
    auto tab = findTab(tabName);
    if (!tab) tab = addPrivateTab(tabName);
    tab->addChat(sender, text);
}
