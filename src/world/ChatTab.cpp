#include "world/ChatTab.h"

void ChatTab::addInfo(const std::string& text) { lines.add(text); }

void ChatTab::addChat(const std::string& sender, const std::string& text) {
    lines.add("c3@" + sender);
    lines.add("c0" + text);
}
