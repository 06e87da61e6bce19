#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/IActionListener.h"
#include "ui/mScreen.h"

class Command;
class Image;
class TField;

// The account form: an account and a password field, and in registration mode a repeated
// password and an e-mail or phone field. It remembers the last login (the account in the record
// "kvlogin", the password in the protected credential store), starts logins and registrations,
// retrieves lost passwords and carries the client options menu.
class LoginScr : public mScreen, public IActionListener {
public:
    static constexpr const char* kVersion = "2.1.8";

    // Action ids answered by perform.
    static constexpr int kRegisterModeAction = 1002;  // the registration form
    static constexpr int kWebsiteAction = 1003;
    static constexpr int kOptionsAction = 1004;
    static constexpr int kConnectionTypeAction = 1005;
    static constexpr int kOptionsMenuAction = 1006;  // the same menu as kOptionsAction
    static constexpr int kSoundAction = 1007;
    static constexpr int kChangeAreaAction = 1008;
    static constexpr int kClearCacheAction = 1009;
    static constexpr int kLoginAction = 2000;
    static constexpr int kRememberAction = 2001;
    static constexpr int kRegisterAction = 2002;
    static constexpr int kPasswordResetPageAction = 2003;
    static constexpr int kRetrieveAction = 2004;
    static constexpr int kAskPasswordResetAction = 2005;
    static constexpr int kConnectionWifiAction = 3000;  // the connection type is the id less kConnectionWifiAction
    static constexpr int kConnectionGprsAction = 3001;
    static constexpr int kCreateAccountAction = 4000;
    static constexpr int kUserDoneAction = 4001;  // the keyboard is done with a field
    static constexpr int kPasswordDoneAction = 4002;
    static constexpr int kPassword2DoneAction = 4003;
    static constexpr int kLeaveRegisterAction = 10021;
    static constexpr int kGraphicsNormalAction = 10041;  // the "lowGraphic" record is the id less kGraphicsNormalAction
    static constexpr int kGraphicsLowAction = 10042;
    static constexpr int kTouchKeysAction = 10061;
    static constexpr int kAnalogKeysAction = 10062;
    static constexpr int kAskResizeAction = 10071;
    static constexpr int kResizeAction = 10072;
    static constexpr int kChangeAreaConfirmedAction = 10081;
    static constexpr int kClearLanguageAction = 10082;
    static constexpr int kRetrieveAccountAction = 20041;
    static constexpr int kBackToGameAction = 20051;
    static constexpr int kPasswordResetConfirmedAction = 20052;
    static constexpr int kRetrieveByNumberAction = 200411;
    static constexpr int kRecoverAccountAction = 200421;
    static constexpr int kRecoverNeedsPhoneAction = 200422;
    static constexpr int kChangePasswordAction = 200423;
    static constexpr int kKeyLayout1Action = 1006190;  // the "mapKey" record 1
    static constexpr int kKeyLayout2Action = 1006291;  // the "mapKey" record 2

    std::shared_ptr<TField> tfUser, tfPass, tfPass2, tfEmail;
    int focus = 0;  // the field keys move to: 0 account, 1 password, 2 repeat, 3 e-mail
    int fieldWidth = 135;
    bool remember = true;  // keep the login; false while the record "check" holds 2
    bool isRegister = false;
    std::shared_ptr<Command> cmdLogin, cmdRemember, cmdRegisterOk, cmdForgetPassword, cmdChangePassword, cmdLeft;
    // The keyboard's done key of the first three fields (phones): the focus moves on.
    std::shared_ptr<Command> cmdDoneUser, cmdDonePass, cmdDonePass2;
    int nextFieldY = 0;
    int fieldTop = 0;
    std::vector<std::string> tipLines;  // the current hint, wrapped
    int tipIndex = -1;                  // -1 until the first login
    std::string retrieveAccount, retrieveNumber, newPassword;

    static inline LoginScr* instance = nullptr;
    static inline std::shared_ptr<Image> logo;
    static inline bool rememberedOnce = false;  // "check" holds 1: a phone logs in by itself
    static inline bool loginStarted = false;    // a login request went out

    LoginScr();
    ~LoginScr() override;

    void showScreen() override;
    // The form in registration mode, shown from the game; "Cancel" goes back to it.
    void showScreen(bool registerMode);
    void handleKeys() override;
    void handleKeyPressed(int key) override;
    void update() override;
    void paint(mGraphics& g) override;
    void perform(int actionId, const ActionObject& p) override;

    // The login with the fields' texts, lower-cased and trimmed.
    void doLogin();
    void loadRememberedLogin();
    void saveRememberedLogin();

    void enterRegisterMode();
    void leaveRegisterMode();
    // The registration form's rules; the first one broken shows its message.
    void checkRegister();
    void registerAccount(const std::string& account);
    void showOptionsMenu();
    void askConnectionType();
    void askResize();
    void resize();
    static void setConnectionType(int n);
    void exitToChangeArea();
    void requestForgotPassword(const std::string& account);
    void requestRecoverAccount(const std::string& account, const std::string& newPassword);

private:
    // The fields that the form shows now: two, or four in registration mode.
    std::vector<TField*> shownFields() const;
    void focusField(int index);
    void pickTip(int index);
    // Connects to the first server of the language with the wait box's texts on the way.
    void connectForAccount(const std::string& waitText);
    static void loadBackdrop();
    void showRetrieveDialog();
};
