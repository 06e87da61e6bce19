// The chat router: three words are handled here, any other line goes out on its tab's channel.
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "actors/Char.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Res.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Clock.h"
#include "ui/ChatTextField.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"

namespace {
bool isTab(const std::string& to, const std::vector<std::string>& lines) { return !lines.empty() && to == lines[0]; }

void noteInCurrentTab(const std::string& text) {
    if (auto tab = ChatManager::getInstance()->getCurrentTab()) tab->addInfo(text);
}

constexpr int kGotoReach = 22;  // within this on both axes the walk is not needed

// "gt <n>": the bubble, and the walk to the n-th character of the map with its focus. A rest that
// is no decimal number or no index of the list throws, and nothing is shown.
void gotoChar(const std::string& text) {
    // Every "gt " goes in one pass from the left, as a text replacement does.
    std::string rest;
    for (size_t from = 0, at; from <= text.size(); from = at + 3) {
        at = text.find("gt ", from);
        rest.append(text, from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos) break;
    }
    const auto n = Res::parseInt(rest);
    if (!n) throw std::invalid_argument("gt: not a number: " + rest);
    if (*n < 0 || *n >= GameScr::charsInMap.size()) throw std::out_of_range("gt: no character " + rest);
    const auto c = GameScr::charsInMap.get(*n);
    if (!c) throw std::out_of_range("gt: no character " + rest);
    Code::show("Goto: " + c->name);
    const auto me = Char::myChar();
    if (std::abs(me->x - c->x) <= kGotoReach && std::abs(me->y - c->y) <= kGotoReach) return;
    Char::moveTo(c->x, c->y);
    me->charFocus = c;
}
}  // namespace

void GameScr::handleOwnChat(const std::string& line, const std::string& to) {
    std::string text = line;
    if (text.find("killme") != std::string::npos) {
        Code::show("Đánh bản thân");
        startKillMe();
        text.clear();
    }
    if (text.find("gt ") != std::string::npos) {
        gotoChar(text);
        text.clear();
    }
    if (text == "angiaodien") hideInterface = !hideInterface;
    if (!Main::isPC && !(isChatListOpen && !GameCanvas::isTouch)) ChatTextField::getInstance()->isShow = false;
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
    // The message list shows the current tab's lines.
    if (isChatListOpen)
        if (const auto tab = ChatManager::getInstance()->getCurrentTab()) textLines = tab->lines;
    lineCount = textLines.size();
    const int height = popupHeight - 52 + (textTitle.empty() ? 10 : 0);
    listScroll.configure(lineCount, 12, popupX, gridY + 12, popupWidth, height, true, 1);
    listSelected = lineCount - 1;
    listScroll.goTo((lineCount - 1) * 12);
}

void GameScr::startKillMe() {
    if (killMeRunning.exchange(true)) return;
    // A loop that ended by itself is joined here; it takes the world lock no more.
    killMeThread = platform::Thread("KillMe", runKillMe);
}

void GameScr::runKillMe(std::stop_token st) {
    constexpr int kAttackMode = -1;
    while (!st.stop_requested()) {
        int64_t wakeAt = 0;
        {
            platform::WorldGuard world;
            const auto me = Char::myChar();
            if (st.stop_requested() || me->hp <= 0) break;
            MyVector<std::shared_ptr<Char>> self;
            self.add(me);
            Service::getInstance().sendAttack({}, self, kAttackMode);
            // The pause counts from the attack, whenever the sleep begins.
            wakeAt = platform::nowMs() + (instance ? instance->killMeInterval : 1000);
        }
        if (!platform::clock().sleepUntil(wakeAt, st)) break;
    }
    killMeRunning = false;
}

void GameScr::stopKillMe() {
    killMeThread.requestStop();
    if (!platform::holdsWorldLock()) killMeThread.join();
}
