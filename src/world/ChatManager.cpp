/*
 * Keeps the chat tabs in one list in which position matters: the four channels take indexes 0 to 3
 * and private tabs are appended behind them. Incoming lines are routed by name, and a private tab
 * is opened when no match exists. The current tab is held as an index, and partners with unread
 * lines are kept as names apart from the tabs. The single instance is built on first request and
 * lives until clear.
 */
#include "world/ChatManager.h"

#include <vector>

#include "framework/GameCanvas.h"
#include "ui/mResources.h"
#include "world/ChatTab.h"

namespace {
constexpr int kFirstUnreadSearch = 3;  // the search for unread tabs starts at the clan tab

// A text table with no lines gives an empty title instead of a read past its end.
std::string line(const std::vector<std::string>& lines, size_t i) { return i < lines.size() ? lines[i] : std::string(); }

// Lines 1 on of a channel's texts, each tagged "c8"; line 0 is the title.
void introduce(ChatTab& tab, const std::vector<std::string>& lines) {
    for (size_t i = 1; i < lines.size(); ++i) tab.addInfo("c8" + lines[i]);
}
}  // namespace

ChatManager::ChatManager() {
    // addIntroductions relies on this order. The index is not the tab type: the world tab sits at
    // index 2 with type 3, the clan tab at index 3 with type 4.
    tabs.add(std::make_shared<ChatTab>(line(mResources::publicChatLines, 0), ChatTab::PUBLIC));
    tabs.add(std::make_shared<ChatTab>(line(mResources::partyChatLines, 0), ChatTab::PARTY));
    tabs.add(std::make_shared<ChatTab>(line(mResources::worldChatLines, 0), ChatTab::WORLD));
    tabs.add(std::make_shared<ChatTab>(line(mResources::clanChatLines, 0), ChatTab::CLAN));
}

void ChatManager::addIntroductions() {
    introduce(*tabs.get(2), mResources::worldChatLines);
    introduce(*tabs.get(1), mResources::partyChatLines);
    introduce(*tabs.get(3), mResources::clanChatLines);
    introduce(*tabs.get(0), mResources::publicChatLines);
}

std::shared_ptr<ChatManager> ChatManager::getInstance() {
    if (!instance) {
        // Set before the lines go in: a line asks the manager for the current tab.
        instance = std::shared_ptr<ChatManager>(new ChatManager());
        instance->addIntroductions();
    }
    return instance;
}

// The static block and unread flags live outside the instance and keep their values.
void ChatManager::clear() { instance.reset(); }

std::shared_ptr<ChatTab> ChatManager::getCurrentTab() const { return tabs.get(currentIndex); }

void ChatManager::setCurrentTab(const std::shared_ptr<ChatTab>& tab) {
    const int i = tabs.indexOf(tab);
    if (i >= 0) currentIndex = i;
}

// Right after addPrivateTab this selects the new tab, as it is appended at the end.
void ChatManager::selectLastTab() { currentIndex = tabs.size() - 1; }

void ChatManager::prevTab() {
    --currentIndex;
    if (currentIndex < 0) currentIndex = tabs.size() - 1;
}

void ChatManager::nextTab() {
    ++currentIndex;
    if (currentIndex >= tabs.size()) currentIndex = 0;
}

// Channels come first in the list, so a partner named like a channel title finds the channel here;
// findPrivateTab checks the type for that reason.
std::shared_ptr<ChatTab> ChatManager::findTab(const std::string& name) const {
    for (const auto& t : tabs)
        if (t && t->name == name) return t;
    return nullptr;
}

std::shared_ptr<ChatTab> ChatManager::findPrivateTab(const std::string& name) const {
    for (const auto& t : tabs)
        if (t && t->type == ChatTab::PRIVATE && t->name == name) return t;
    return nullptr;
}

// Does not look for an existing tab, so callers search first. The current tab stays as it is.
std::shared_ptr<ChatTab> ChatManager::addPrivateTab(const std::string& name) {
    auto tab = std::make_shared<ChatTab>(name, ChatTab::PRIVATE);
    if (!GameCanvas::isTouch) tab->addInfo("c2" + mResources::closeCurrentTab);
    tabs.add(tab);
    return tab;
}

void ChatManager::addChat(const std::string& tabName, const std::string& sender, const std::string& text) {
    auto tab = findTab(tabName);
    if (!tab) tab = addPrivateTab(tabName);
    tab->addChat(sender, text);
}

void ChatManager::addPrivateChat(const std::string& partner, const std::string& sender, const std::string& text) {
    auto tab = findPrivateTab(partner);
    if (!tab) tab = addPrivateTab(partner);
    tab->addChat(sender, text);
}

void ChatManager::addUnread(const std::string& name) {
    // Holding each name once lets a single removeUnread clear the mark.
    if (!unreadNames.contains(name)) unreadNames.add(name);
}

int ChatManager::findUnreadTab() const {
    for (int i = kFirstUnreadSearch; i < tabs.size(); ++i) {
        const auto t = tabs.get(i);
        // The type test passes over the clan tab, where the search begins.
        if (t && t->type == ChatTab::PRIVATE && unreadNames.contains(t->name)) return i;
    }
    return -1;
}
