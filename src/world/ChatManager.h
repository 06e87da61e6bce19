#pragma once
#include <memory>
#include <string>

#include "framework/MyVector.h"

class ChatTab;

// The chat tabs: the four channels (public, party, world, clan), then the private tabs.
class ChatManager {
public:
    static std::shared_ptr<ChatManager> getInstance();
    // Forgets the manager; the next getInstance builds a fresh one.
    static void clear();

    MyVector<std::shared_ptr<ChatTab>> tabs;
    int currentIndex = 0;
    MyVector<std::string> unreadNames;  // partners whose private tab has unread lines

    std::shared_ptr<ChatTab> getCurrentTab() const;
    // The first tab of that name, or null.
    std::shared_ptr<ChatTab> findTab(const std::string& name) const;
    std::shared_ptr<ChatTab> addPrivateTab(const std::string& name);
    bool hasUnread(const std::string& name) const { return unreadNames.contains(name); }
    // Adds a line to the tab of that name, opening a private tab when there is none.
    void addChat(const std::string& tabName, const std::string& sender, const std::string& text);

private:
    static inline std::shared_ptr<ChatManager> instance;
    ChatManager();
};
