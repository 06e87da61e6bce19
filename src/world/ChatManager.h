#pragma once
#include <memory>
#include <string>

#include "framework/MyVector.h"

class ChatTab;

// The chat tabs: the four channels (public, party, world, clan), then the private tabs in the
// order they were opened; the current tab and the partners with unread private lines.
class ChatManager {
public:
    // World lines are not shown in the information ticker.
    static inline bool blockWorldChat = false;
    // Private senders are not marked unread.
    static inline bool blockPrivateChat = false;
    // A clan or party line arrived while that tab was not shown.
    static inline bool clanUnread = false;
    static inline bool partyUnread = false;

    static std::shared_ptr<ChatManager> getInstance();
    // Forgets the manager; the next getInstance builds a fresh one with the four channels.
    static void clear();

    MyVector<std::shared_ptr<ChatTab>> tabs;
    int currentIndex = 0;
    MyVector<std::string> unreadNames;  // partners whose private tab has unread lines

    std::shared_ptr<ChatTab> getCurrentTab() const;
    // Makes the tab current; a tab that is not in the list changes nothing.
    void setCurrentTab(const std::shared_ptr<ChatTab>& tab);
    void selectLastTab();
    // The previous and the next tab, wrapping round at either end.
    void prevTab();
    void nextTab();

    // The first tab of that name, or null.
    std::shared_ptr<ChatTab> findTab(const std::string& name) const;
    // The private tab of that partner, or null; a channel of the same name is not one.
    std::shared_ptr<ChatTab> findPrivateTab(const std::string& name) const;
    // A new private tab at the end; without touch input it starts with the close hint.
    std::shared_ptr<ChatTab> addPrivateTab(const std::string& name);
    // Adds a line to the tab of that name, opening a private tab when there is none.
    void addChat(const std::string& tabName, const std::string& sender, const std::string& text);
    // Adds a line to the partner's private tab, opening it when missing.
    void addPrivateChat(const std::string& partner, const std::string& sender, const std::string& text);

    void addUnread(const std::string& name);
    void removeUnread(const std::string& name) { unreadNames.remove(name); }
    bool hasUnread(const std::string& name) const { return unreadNames.contains(name); }
    // The index of the first private tab, from index 3 on, of an unread partner; -1 when none.
    int findUnreadTab() const;

private:
    static inline std::shared_ptr<ChatManager> instance;
    ChatManager();
    // The channels' introduction lines in the current language.
    void addIntroductions();
};
