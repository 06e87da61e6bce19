#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/IActionListener.h"
#include "ui/mScreen.h"

class Command;

// The start menu after the splash or the language choice: the logo over a list of "Play" with
// the remembered account (when there is one), "New Play", "Change Username", "Server: " and
// "Update Server", and an "Area" soft key. It keeps the remembered account, starts a login with
// it or a guest login, opens the server list as a popup menu, and owns the choice of a server
// and the connection to it.
class SelectServerScr : public mScreen, public IActionListener {
public:
    static constexpr const char* kVersion = "2.1.8";  // the client version sent with a login
    static constexpr int kMaxListed = 20;             // servers the popup can offer (ids 20000..20019)

    // Action ids answered by perform.
    static constexpr int kNewPlayAction = 1000;
    static constexpr int kChangeAccountAction = 1001;
    static constexpr int kServerListAction = 1002;
    static constexpr int kPlayAction = 1003;
    static constexpr int kNewPlayConfirmedAction = 10001;  // past the unverified-account warning
    static constexpr int kChangeAccountConfirmedAction = 10004;
    static constexpr int kServerBase = 20000;  // + the index of a server of the popup
    static constexpr int kUpdateServers = 20100;

    int w = 170, h = 175;  // the box
    int x = 0, y = 0;
    int selected = -1;  // highlighted entry, -1 none

    static inline std::vector<std::string> entries;  // captions of the entries shown
    // The remembered login, read from "acc" and "pass" when the screen is shown.
    static inline std::string account, password;
    // A login typed on the login screen (or sent by the server) and not used yet.
    static inline std::string pendingAccount, pendingPassword;
    static inline std::shared_ptr<Command> cmdNewPlay, cmdChangeAccount, cmdServer, cmdPlay, cmdUpdateServers;
    // 0: no remembered account {New Play, Change Username, Server, Update}; 1: with "Play" first.
    static inline std::array<std::vector<std::shared_ptr<Command>>, 2> layouts;
    static inline int serverIndex = -1;  // chosen last by selectServer

    SelectServerScr();

    static int loadServerIndex();
    static void saveServerIndex(int i);
    // A server-made guest account: its name starts with "tmpusr" (case-sensitive).
    static bool isGuestAccount(const std::string& name);
    // The remembered account is temporary: "" or a guest account.
    static bool isTempAccount();
    // Twelve random decimal digits.
    static std::string makeRandomId();
    // Chooses server i: stores it, takes its address and its language, and connects. With
    // storeLanguage false the language record is left alone (restoring at start-up).
    static void selectServer(int i, bool storeLanguage = true);
    // The stored server again, or the first of the language group; the language is not stored.
    static void restoreServer();
    // Connects when not connected, and shows the wait box.
    static void prepareLogin();
    // The popup of the servers of the current language group.
    void showServerList();

    // The entries in use: layout 1 while an account is remembered or pending.
    const std::vector<std::shared_ptr<Command>>& layout() const;

    void showScreen() override;
    void update() override;
    void handleKeys() override;
    void paint(mGraphics& g) override;
    void perform(int actionId, const ActionObject& p) override;

private:
    static bool hasServer(int i);
    // The guest login, with the password of the configuration.
    static void guestLogin();
    // A pending login replaces the remembered one, in memory and in the records.
    static void takePendingLogin();
    // The warning about an unverified account, with `confirm` as its left command.
    void warnUnverified(int confirmId, const std::string& confirmCaption);
    std::string serverCaption() const;
};
