/*
 * Runs the start menu: it shows the entries, turns keys and taps into their commands, and carries
 * these out in perform as logins, warnings or a server choice. The entry captions and the command
 * layouts are parallel lists, so both must keep the same order and be chosen by the same test on
 * the remembered and pending accounts. A pending login takes precedence and becomes the remembered
 * one when it is used. The chosen server lives on as a stored index, from which the address in
 * GameMidlet is set before connecting.
 */
#include "ui/SelectServerScr.h"

#include <exception>

#include "automation/Code.h"
#include "framework/Config.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Image.h"
#include "framework/MyVector.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "framework/Res.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "net/Service.h"
#include "net/Session_ME.h"
#include "ui/Command.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/Paint.h"
#include "ui/mResources.h"

namespace {
// Tap bands start 45 below the box top and are 35 high; a height of 170 gives rows 0 to 4, enough
// for the longer layout. The painted box of row i covers 50 + 35i to 77 + 35i, inside its band of
// 45 + 35i to 79 + 35i.
constexpr int kRowTop = 45, kRowStep = 35, kListHeight = 170;

bool pressed(int k) { return GameCanvas::keysPressed[static_cast<size_t>(k)]; }
}  // namespace

SelectServerScr::SelectServerScr() = default;

// The stored number is returned as it is. It may not fit the current server list, so callers check
// it before indexing.
int SelectServerScr::loadServerIndex() { return RMS::loadInt("indServer"); }

void SelectServerScr::saveServerIndex(int i) { RMS::saveInt("indServer", i); }

// Searching backwards from position 0 can match only at the start, which makes this a prefix test:
// "tmpusr42" passes, "xtmpusr" does not.
bool SelectServerScr::isGuestAccount(const std::string& name) { return name.rfind("tmpusr", 0) == 0; }

// Looks only at the remembered account, not at a pending one. An empty name counts as temporary
// too, so callers that mean a real guest account also test for empty.
bool SelectServerScr::isTempAccount() { return account.empty() || isGuestAccount(account); }

std::string SelectServerScr::makeRandomId() {
    std::string id;
    // Digits are joined as text, so leading zeros are kept.
    for (int i = 0; i < 12; ++i) id += std::to_string(Res::randomRange(0, 9));
    return id;
}

// The server data is spread over six parallel tables. An index is valid only when every one of
// them has it, so code that has passed this test may index them all.
bool SelectServerScr::hasServer(int i) {
    return i >= 0 && i < static_cast<int>(GameMidlet::serverHosts.size()) &&
           i < static_cast<int>(GameMidlet::serverPorts.size()) && i < static_cast<int>(GameMidlet::serverFlags.size()) &&
           i < static_cast<int>(GameMidlet::serverGroups.size()) &&
           i < static_cast<int>(GameMidlet::serverIndexInGroup.size()) &&
           i < static_cast<int>(GameMidlet::serverNames.size());
}

void SelectServerScr::selectServer(int i, bool storeLanguage) {
    // An invalid index changes nothing, and the current connection stays open.
    if (!hasServer(i)) return;
    const auto& session = Session_ME::instance();
    if (session->isConnected()) session->close();
    serverIndex = i;
    // Stored before connecting, so the choice is remembered even if the connection fails.
    saveServerIndex(i);
    const auto k = static_cast<size_t>(i);
    GameMidlet::host = GameMidlet::serverHosts[k];
    GameMidlet::port = GameMidlet::serverPorts[k];
    GameMidlet::loginFlag = GameMidlet::serverFlags[k];
    mResources::setLanguage(GameMidlet::serverGroups[k], storeLanguage);
    // The popup lists a single language group, so its highlight is a position within the group,
    // not the index into the server tables.
    if (GameCanvas::menu) GameCanvas::menu->selected = GameMidlet::serverIndexInGroup[k];
    GameCanvas::connect(0);
}

void SelectServerScr::restoreServer() {
    const int i = loadServerIndex();
    serverIndex = i;
    const int n = static_cast<int>(GameMidlet::serverHosts.size());
    // With 5 servers, a stored 4 is used, while -1 or 5 falls back to the first server of the
    // language. selectServer stores the fallback in turn, replacing the old record.
    selectServer(i < 0 || i >= n ? GameMidlet::firstServerOfLanguage() : i, false);
}

void SelectServerScr::prepareLogin() {
    if (!Session_ME::instance()->isConnected()) GameCanvas::connect(0);
    GameCanvas::showWaitDialog();
}

void SelectServerScr::guestLogin() {
    // The account field carries "-1" instead of a name, so this request reads neither the
    // remembered nor the pending login.
    Service::getInstance().requestLogin("-1", Config::get("guestPassword", "80617"), kVersion);
}

void SelectServerScr::takePendingLogin() {
    // Without a pending login the remembered one is left alone, so callers need not test first.
    if (pendingAccount.empty()) return;
    account = pendingAccount;
    password = pendingPassword;
    // Clearing the pending pair makes the takeover happen once. The account is no longer empty by
    // now, so layout() still returns the list with the play entry.
    pendingAccount.clear();
    pendingPassword.clear();
    RMS::saveString("acc", account);
    RMS::savePassword("pass", password, isGuestAccount(account));
}

const std::vector<std::shared_ptr<Command>>& SelectServerScr::layout() const {
    // showScreen repeats this test for the captions and paint for the server row; all three must
    // change together, or a row would run another row's command.
    return layouts[account.empty() && pendingAccount.empty() ? 0 : 1];
}

void SelectServerScr::showScreen() {
    Code::stopAuto();
    GameCanvas::showMarquee = RMS::loadInt("isKiemduyet") == 0;
    showWithBackdrop();
    const int W = GameCanvas::w, H = GameCanvas::h;
    const bool small = W == 128 || H <= 208;
    w = small ? 126 : 170;
    h = small ? 160 : 175;
    x = W / 2 - w / 2;
    // On a 240 x 320 screen the box is 170 x 175 at x = 120 - 85 = 35, y = 160 - 87 = 73. Heights
    // up to 250 move it up by 10 more.
    y = H / 2 - h / 2 - (H <= 250 ? 10 : 0);
    left = std::make_shared<Command>(mResources::areaWord, GameCanvas::instance, GameCanvas::kWarnUnverifiedAction,
                                     ActionObject{});
    // Touch starts with no highlight; with keys the first entry is ready to be confirmed.
    selected = GameCanvas::isTouch ? -1 : 0;
    // Made once; again only when the screen was rebuilt since (the commands answer this one).
    if (!cmdNewPlay || cmdNewPlay->listener.get() != this) {
        const std::string caption = GameCanvas::isTouch ? "" : mResources::ok;
        auto make = [&](int id) { return std::make_shared<Command>(caption, this, id, ActionObject{}); };
        cmdNewPlay = make(kNewPlayAction);
        cmdChangeAccount = make(kChangeAccountAction);
        cmdServer = make(kServerListAction);
        cmdPlay = make(kPlayAction);
        cmdUpdateServers = make(kUpdateServers);
        layouts[0] = {cmdNewPlay, cmdChangeAccount, cmdServer, cmdUpdateServers};
        layouts[1] = {cmdPlay, cmdNewPlay, cmdChangeAccount, cmdServer, cmdUpdateServers};
    }
    // Read again on each show, so the records win over values left in memory. The pending login is
    // not touched here.
    account = RMS::loadString("acc").value_or("");
    password = RMS::loadPassword("pass");
    if (account.empty() && pendingAccount.empty())
        entries = {mResources::newPlay, mResources::changeAccount, mResources::serverLabel, mResources::updateServer};
    else
        entries = {mResources::playOn, mResources::newPlay, mResources::changeAccount, mResources::serverLabel,
                   mResources::updateServer};
    // The first server of the language serves as the default; a stored index within the list then
    // overrides it.
    const int first = GameMidlet::firstServerOfLanguage();
    if (GameCanvas::menu) GameCanvas::menu->selected = first;
    if (hasServer(first)) GameMidlet::host = GameMidlet::serverHosts[static_cast<size_t>(first)];
    const int stored = loadServerIndex();
    if (stored >= 0 && stored < static_cast<int>(GameMidlet::serverHosts.size())) {
        if (GameCanvas::menu) GameCanvas::menu->selected = stored;
        GameMidlet::host = GameMidlet::serverHosts[static_cast<size_t>(stored)];
    }
    // Created only when the record is missing, so the id stays the same over later shows.
    if (!RMS::loadString("random")) RMS::saveString("random", makeRandomId());
    if (!LoginScr::logo) LoginScr::logo = GameCanvas::loadImage("/tt");
}

void SelectServerScr::update() {
    const auto& entriesInUse = layout();
    // With nothing selected the center command stays as it was.
    if (selected >= 0 && selected < static_cast<int>(entriesInUse.size()))
        center = entriesInUse[static_cast<size_t>(selected)];
    updateBackdrop();
    mScreen::update();
}

void SelectServerScr::handleKeys() {
    const auto self = weak_from_this().lock();  // an entry may replace this screen
    // A copy, not a reference: running an entry may show a screen and rebuild the shared layouts,
    // and the copy also keeps the running command alive.
    const auto entriesInUse = layout();
    const int n = static_cast<int>(entriesInUse.size());
    // The phone keys 2/4 and 8/6, and on a desktop the arrows (key indices 24/23, 25/22).
    if (pressed(2) || pressed(4) || pressed(24) || pressed(23)) {
        // Moving up from no selection (-1) lands on the last entry, and moving down from it lands
        // on the first.
        if (--selected < 0) selected = n - 1;
    } else if (pressed(8) || pressed(6) || pressed(25) || pressed(22)) {
        if (++selected >= n) selected = 0;
    }
    if (GameCanvas::isPointerJustReleased && GameCanvas::isPointerInRect(x + 10, y + kRowTop, w - 10, kListHeight)) {
        // With y = 73 a click at 160 gives (160 - 73 - 45) / 35 = 1, the second entry. In the
        // four-entry layout the fifth band gives 4, which the range test below keeps from running.
        if (GameCanvas::isPointerClick) selected = (GameCanvas::pointerY - y - kRowTop) / kRowStep;
        if (selected >= 0 && selected < n) entriesInUse[static_cast<size_t>(selected)]->execute();
    }
    mScreen::handleKeys();
    GameCanvas::clearKeyPressed();
}

std::string SelectServerScr::serverCaption() const {
    // Read from the record on each call, so a server picked in the popup appears at the next
    // paint. An index outside the list leaves the label alone.
    const int stored = loadServerIndex();
    const auto& names = GameMidlet::serverNames;
    const std::string name = stored >= 0 && stored < static_cast<int>(names.size()) ? names[static_cast<size_t>(stored)] : "";
    return mResources::serverLabel + name;
}

void SelectServerScr::paint(mGraphics& g) {
    paintBackdrop(g);
    const int W = GameCanvas::w;
    // The logo is centred across the screen, with its middle 10 pixels below the top of the box.
    if (const auto& logo = LoginScr::logo)
        g.drawImage(logo, W / 2 - logo->getWidth() / 2, y - logo->getHeight() / 2 + 10, 0);
    if (!GameCanvas::isTouch && GameCanvas::menu && GameCanvas::menu->selected == -1) GameCanvas::menu->selected = 0;
    const bool withAccount = !(account.empty() && pendingAccount.empty());
    // The play entry at the top moves the server row from 2 to 3.
    const int serverRow = withAccount ? 3 : 2;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const int r = y + 58 + kRowStep * i;
        g.setColor(Paint::COLOR_3);
        g.fillRect(x + 10, r - 8, w - 20, 28);
        if (GameCanvas::painter) GameCanvas::painter->paintFrameBorder(x + 10, r - 8, w - 20, 28, g);
        if (i == selected) {
            g.setColor(Paint::COLOR_2);
            g.fillRect(x + 10, r - 8, w - 20, 28);
            if (GameCanvas::painter) GameCanvas::painter->paintFrameBorder(x + 10, r - 8, w - 20, 28, g);
        }
        if (!mFont::font7) continue;
        std::string caption = entries[static_cast<size_t>(i)];
        int ty = r - 2;
        if (i == serverRow) {
            caption = serverCaption();
            ty = r;
        } else if (withAccount && i == 0) {
            // The pending name comes first because the play entry will log in with it. A guest
            // account's generated name is not displayed.
            if (!pendingAccount.empty())
                caption += ": " + pendingAccount;
            else if (!isTempAccount())
                caption += ": " + account;
        }
        mFont::font7->drawString(g, caption, x + w / 2, ty, mFont::CENTER);
    }
    // The command bar is left out while a dialog is open.
    if (!GameCanvas::currentDialog && GameCanvas::painter) GameCanvas::painter->paintCmdBar(g, left, center, right);
    mScreen::paint(g);
}

void SelectServerScr::warnUnverified(int confirmId, const std::string& confirmCaption) {
    // The confirming command returns to perform with confirmId, whereas "no" goes to the canvas
    // and starts nothing in this class.
    GameCanvas::showChoiceDialog(
        mResources::unverifiedWarning, std::make_shared<Command>(confirmCaption, this, confirmId, ActionObject{}),
        std::make_shared<Command>(mResources::no, GameCanvas::instance, GameCanvas::kCloseAction, ActionObject{}));
}

void SelectServerScr::showServerList() {
    const auto& groups = GameMidlet::serverGroups;
    // One index splits the table into two groups: with last = 6 and 10 servers, the first group is
    // 0 to 6 and the English one 7 to 9.
    const int last = GameMidlet::lastServerOfFirstLanguage();
    const int from = GameMidlet::isEnglishGroup ? last + 1 : 0;
    const int to = GameMidlet::isEnglishGroup ? static_cast<int>(groups.size()) - 1 : last;
    MyVector<std::shared_ptr<Command>> list;
    // The limit applies to the table index, not to the number of rows, so each id stays in the
    // range perform accepts. Server 3 becomes 20003, and perform subtracts the base again.
    for (int i = std::max(from, 0); i <= to && i < kMaxListed; ++i)
        if (hasServer(i))
            list.add(std::make_shared<Command>(GameMidlet::serverNames[static_cast<size_t>(i)], this, kServerBase + i,
                                               ActionObject{}));
    if (!GameCanvas::menu) return;
    GameCanvas::menu->open(list, 0);
    const int stored = loadServerIndex();
    if (stored != -1 && hasServer(stored))
        GameCanvas::menu->selected = GameMidlet::serverIndexInGroup[static_cast<size_t>(stored)];
}

void SelectServerScr::perform(int actionId, const ActionObject&) {
    try {
        switch (actionId) {
            case kNewPlayAction:
                // Only a remembered guest account leads to the warning; with no account or a
                // registered one the guest login starts at once.
                if (!account.empty() && isTempAccount()) {
                    warnUnverified(kNewPlayConfirmedAction, mResources::playOn);
                } else {
                    prepareLogin();
                    guestLogin();
                }
                return;
            case kChangeAccountAction:
                // The warning is kept for a remembered guest account with no login pending. The
                // empty name needs its own test because isTempAccount counts it as temporary.
                if (!isTempAccount() || account.empty() || !pendingAccount.empty()) {
                    if (GameCanvas::loginScr) GameCanvas::loginScr->showScreen();
                } else {
                    warnUnverified(kChangeAccountConfirmedAction, mResources::continueWord);
                }
                return;
            case kServerListAction: showServerList(); return;
            case kPlayAction:
                prepareLogin();
                // Must come before the request, which sends account and password: this step moves
                // the pending login into them.
                takePendingLogin();
                Service::getInstance().requestLogin(account, password, kVersion);
                return;
            case kNewPlayConfirmedAction:
                prepareLogin();
                guestLogin();
                takePendingLogin();
                return;
            case kChangeAccountConfirmedAction:
                GameCanvas::closeDialog();
                if (GameCanvas::loginScr) GameCanvas::loginScr->showScreen();
                return;
            case kUpdateServers:
                GameCanvas::showWaitDialog();
                GameMidlet::downloadServerList();
                GameCanvas::closeDialog();
                return;
            default: break;
        }
        // Ids not handled above are read as popup servers. Smaller ids give a negative index, and
        // the update id, at base + 100, lies beyond the 20 that can be listed.
        const int i = actionId - kServerBase;
        if (i < 0 || i >= kMaxListed || !hasServer(i)) return;
        // A server of the popup: its address, but the language stays.
        const auto& session = Session_ME::instance();
        // Any open session is closed first, so that the connect below starts from the newly set
        // address. Unlike selectServer, this path leaves serverIndex as it was and changes only
        // the stored index.
        if (session->isConnected()) session->close();
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        const auto k = static_cast<size_t>(i);
        GameMidlet::host = GameMidlet::serverHosts[k];
        GameMidlet::port = GameMidlet::serverPorts[k];
        GameMidlet::loginFlag = GameMidlet::serverFlags[k];
        saveServerIndex(i);
        if (GameCanvas::menu) GameCanvas::menu->selected = GameMidlet::serverIndexInGroup[k];
        GameCanvas::connect(0);
    } catch (const std::exception& e) {
        // A standard exception from any action ends here as a log line and does not reach the
        // caller; steps already done are not undone.
        Out::logError(std::string("SelectServerScr.perform: ") + e.what());
    }
}
