#pragma once
#include <string>

#include "framework/MyVector.h"

// One chat tab: a channel or a private conversation, with its lines.
class ChatTab {
public:
    static constexpr int PUBLIC = 0, PARTY = 1, PRIVATE = 2, WORLD = 3, CLAN = 4;

    ChatTab(std::string name, int type) : type(type), name(std::move(name)) {}

    int type;
    std::string name;
    MyVector<std::string> lines;

    // A line of information, as it stands.
    void addInfo(const std::string& text);
    // A chat line: the sender's head line, then the text.
    void addChat(const std::string& sender, const std::string& text);
};
