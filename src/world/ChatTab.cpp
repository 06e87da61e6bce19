#include "world/ChatTab.h"

#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "world/ChatManager.h"

namespace {
// The text in lines of at most width pixels of font10; one line as it stands without fonts.
MyVector<std::string> wrap(const std::string& text, int width) {
    if (!mFont::font10) return MyVector<std::string>({text});
    return mFont::font10->wrapToVector(text, width);
}
}  // namespace

bool ChatTab::viewFollows() const {
    return GameScr::isChatListOpen && ChatManager::getInstance()->getCurrentTab().get() == this &&
           lines.size() == GameScr::listSelected + 1;
}

void ChatTab::append(const MyVector<std::string>& pieces, const std::string& prefix, bool follow) {
    for (const auto& piece : pieces) lines.add(prefix + piece);
    // Trimmed first, so that the selected line is still the last one afterwards.
    clear();
    if (follow) GameScr::getInstance()->setupMessageScroll();
}

void ChatTab::addInfo(const std::string& text) {
    const bool follow = viewFollows();
    append(wrap(text, INFO_WIDTH), "", follow);
}

void ChatTab::addChat(const std::string& sender, const std::string& text) {
    const bool follow = viewFollows();
    lines.add("c3@" + sender);
    append(wrap(text, CHAT_WIDTH), "c0", follow);
}

void ChatTab::clear() {
    while (lines.size() > MAX_LINES) lines.removeAt(1);
}
