#pragma once
#include <string>
#include <utility>

#include "framework/MyVector.h"

// One chat tab: a channel or a private conversation, with its lines. Every line starts with a
// colour tag "c0" to "c9".
class ChatTab {
public:
    static constexpr int PUBLIC = 0, PARTY = 1, PRIVATE = 2, WORLD = 3, CLAN = 4;
    static constexpr int MAX_LINES = 50;
    static constexpr int INFO_WIDTH = 170;  // pixels of font10
    static constexpr int CHAT_WIDTH = 160;

    ChatTab(std::string name, int type) : type(type), name(std::move(name)) {}

    int type;
    std::string name;  // the channel title, or the partner's name
    MyVector<std::string> lines;

    // A line of information (its tag included), word-wrapped.
    void addInfo(const std::string& text);
    // A chat line: the head "c3@" and the sender, then the text word-wrapped as "c0" lines.
    void addChat(const std::string& sender, const std::string& text);
    // Drops the oldest lines but the first while more than MAX_LINES are held.
    void clear();

private:
    // The chat window shows this tab with its last line selected: new lines stay in view.
    bool viewFollows() const;
    // Appends the new lines; a following view moves on to the last one.
    void append(const MyVector<std::string>& pieces, const std::string& prefix, bool follow);
};
