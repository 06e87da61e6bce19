/*
 * Drives the login screen through its fields, taps and numbered actions, and judges it by its
 * effects: messages caught by the capturing session, values stored in RMS, and the dialog text. A
 * restart is acted out by fresh(), since a new screen fills its fields from the stored records.
 * Main::isPC is static, so a test that switches to phone mode also switches back.
 */
#include "LoginFlow.h"
#include "framework/Main.h"
#include "framework/Sound.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/LanguageScr.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"

namespace {

class LoginScrTest : public LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        login = GameCanvas::loginScr;
    }
    // Replaces only the canvas's screen; the fixture's login still points at the old one until a
    // test assigns the result to it.
    std::shared_ptr<LoginScr> fresh() {
        GameCanvas::loginScr = std::make_shared<LoginScr>();
        return GameCanvas::loginScr;
    }
    void form(const std::string& user, const std::string& pass) {
        login->tfUser->setText(user);
        login->tfPass->setText(pass);
    }
    std::shared_ptr<LoginScr> login;
};

TEST_F(LoginScrTest, TheLoginIsLowerCasedAndTrimmed) {
    login->showScreen();  // stores the random id the login carries
    form("  Player1 ", "SeCret1");
    login->doLogin();
    // Both -29/-125 messages come before the login itself, -29/-127, which is the only kind
    // sentLogins unpacks.
    EXPECT_EQ(sentKinds(), (std::vector<std::string>{"-29/-125", "-29/-125", "-29/-127"}));
    EXPECT_EQ(sentLogins(), (std::vector<std::pair<std::string, std::string>>{{"player1", "secret1"}}));
    EXPECT_TRUE(LoginScr::loginStarted);
    EXPECT_EQ(dialogText(), mResources::loggingIn);
}

TEST_F(LoginScrTest, TheDeviceIdWordShowsTheIdentifierAndAnEmptyPasswordMovesTheFocus) {
    Main::IMEI = "dev-42";
    form("QarnVelt", "x");
    login->doLogin();
    EXPECT_EQ(dialogText(), "IMEI : dev-42");
    EXPECT_TRUE(capture->sent.empty());

    GameCanvas::closeDialog();
    // Two blanks count as no password: nothing is sent, the focus index moves to 1, and the right
    // soft key becomes that field's clear command.
    form("player1", "  ");
    login->doLogin();
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_EQ(login->focus, 1);
    EXPECT_TRUE(login->tfPass->isFocus);
    EXPECT_FALSE(login->tfUser->isFocus);
    EXPECT_EQ(login->right, login->tfPass->clearCommand);
}

// The remembered login: with a keyring both fields come back, without one only the account.
TEST_F(LoginScrTest, TheRememberedLoginKeepsThePasswordOnlyInTheKeyring) {
    login->showScreen();
    form("player1", "secret1");
    login->doLogin();
    EXPECT_EQ(RMS::loadInt("check"), 1);
    auto again = fresh();
    EXPECT_EQ(again->tfUser->text, "player1");
    EXPECT_EQ(again->tfPass->text, "secret1");

    platform::setCredentials(platform::makeUnavailableCredentialStore());
    login = again;
    // The form still holds the account and password read back from the keyring, so this login
    // saves the account again but has nowhere to keep the password.
    login->doLogin();
    again = fresh();
    EXPECT_EQ(again->tfUser->text, "player1");
    EXPECT_EQ(again->tfPass->text, "");

    login = again;
    // The record "check" holds 1 for a remembered login and 2 for one that is not; with 2 the
    // saved account is empty as well.
    login->perform(2001, {});  // remember off: an empty record
    form("player1", "secret1");
    login->doLogin();
    EXPECT_EQ(RMS::loadInt("check"), 2);
    EXPECT_FALSE(fresh()->remember);
    EXPECT_EQ(RMS::loadLogin()->first, "");
}

TEST_F(LoginScrTest, OnAPhoneARememberedLoginStartsByItself) {
    RMS::saveInt("check", 1);
    Main::isPC = false;
    auto phone = fresh();
    phone->tfUser->setText("player1");
    phone->tfPass->setText("secret1");
    phone->showScreen();
    // Set back before the check, since the flag would otherwise carry phone mode into later tests.
    Main::isPC = true;
    EXPECT_EQ(sentLogins().size(), 1u);
}

TEST_F(LoginScrTest, ATapOnTheRememberAreaTogglesOnlyInLoginMode) {
    login->showScreen();
    // The spot is 25 px left of the account field's x, at y 160 + 45 = 205. The first tap clears
    // remember; in registration mode the same tap must leave it cleared, where another toggle
    // would set it again.
    const int x = login->tfUser->x - 30 + 5, y = GameCanvas::h / 2 + 45;
    tap(x, y);
    canvas->update();
    EXPECT_FALSE(login->remember);
    login->perform(LoginScr::kRegisterModeAction, {});  // registration mode
    tap(x, y);
    canvas->update();
    EXPECT_FALSE(login->remember);
}

TEST_F(LoginScrTest, RegistrationReportsTheFirstBrokenRule) {
    struct Case {
        std::string account, pass, pass2;
        const std::string* message;
    };
    // Five characters are enough for a name: "abcd" is too short even with equal passwords, while
    // "abcde" goes on to the comparison. An empty second password gives passwordsDiffer, but two
    // unequal filled ones give wrongPassword.
    const Case cases[] = {
        {"", "a", "a", &mResources::accountNameMissing},
        {"ab_cd", "", "", &mResources::accountNoSpecialChars},  // before the password checks
        {"a b", "x", "x", &mResources::accountNoSpecialChars},
        {"abcde", "", "x", &mResources::passwordMissing},
        {"abcde", "x", "", &mResources::passwordsDiffer},
        {"abcd", "same", "same", &mResources::accountNameTooShort},
        {"abcde", "one", "two", &mResources::wrongPassword},
    };
    login->perform(LoginScr::kRegisterModeAction, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account + "/" + c.pass + "/" + c.pass2);
        form(c.account, c.pass);
        login->tfPass2->setText(c.pass2);
        login->perform(2002, {});
        EXPECT_EQ(dialogText(), *c.message);
        // Two neighbouring rows expect the same message, so a dialog left open would let the
        // second pass without a new report.
        GameCanvas::closeDialog();
    }
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(LoginScrTest, ACompleteRegistrationAsksForTheRulesThenRegisters) {
    login->perform(LoginScr::kRegisterModeAction, {});
    form("abcde", "pw1");
    login->tfPass2->setText("pw1");
    login->perform(2002, {});
    EXPECT_EQ(commandId(GameCanvas::msgDlg->left), 4000);  // no e-mail: "Continue" anyway

    login->tfEmail->setText("me@x.org");
    login->perform(2002, {});
    EXPECT_EQ(dialogText(), "To register with nameabcdeyou have to follow the game rule.");
    GameCanvas::msgDlg->left->execute();
    EXPECT_EQ(sentKinds(), (std::vector<std::string>{"-29/-125", "118/0"}));
    // Message 118 has no sub-command: the 0 in "118/0" is already the first byte of the account
    // string, so reading starts at byte 0, unlike in sentLogins.
    myReader r(capture->sent[1]->getData());
    EXPECT_EQ(r.readUTF(), "abcde");
    EXPECT_EQ(r.readUTF(), "pw1");
    EXPECT_EQ(r.readUTF(), "me@x.org");
}

std::vector<int> menuIds() {
    std::vector<int> ids;
    for (int i = 0; i < GameCanvas::menu->commands.size(); ++i) ids.push_back(GameCanvas::menu->commands.get(i)->actionId);
    return ids;
}

TEST_F(LoginScrTest, TheOptionsMenuAndItsActions) {
    login->showScreen();
    login->perform(1004, {});
    EXPECT_EQ(menuIds(), (std::vector<int>{1006190, 1006291, 10071, 1007, 1008, 1009}));
    EXPECT_EQ(GameCanvas::menu->commands.get(3)->caption, "Sound Off");
    // A new Menu, so that the ids read next come only from the second opening, made through action
    // 1006 instead of 1004.
    GameCanvas::menu = std::make_shared<Menu>();
    GameCanvas::selectServerScr->showScreen();  // over another screen: no "Clear cache"
    login->perform(1006, {});
    EXPECT_EQ(menuIds(), (std::vector<int>{1006190, 1006291, 10071, 1007, 1008}));

    // The action is a toggle, and RMS keeps 1 for sound on and 2 for off.
    login->perform(1007, {});
    EXPECT_FALSE(Sound::isEnabled);
    EXPECT_EQ(RMS::loadInt("isSound"), 2);
    login->perform(1007, {});
    EXPECT_TRUE(Sound::isEnabled);
    EXPECT_EQ(RMS::loadInt("isSound"), 1);

    login->perform(1006291, {});
    EXPECT_EQ(RMS::loadInt("mapKey"), 2);
    EXPECT_TRUE(GameCanvas::isAltKeyLayout);
    login->perform(10062, {});
    EXPECT_EQ(RMS::loadInt("isSoftKey"), 2);
    login->perform(3001, {});
    EXPECT_TRUE(GameCanvas::isGPRS);
    EXPECT_EQ(RMS::loadInt("isGPRS"), 1);
    RMS::saveData("kv_part", {0});
    login->perform(1009, {});
    EXPECT_FALSE(RMS::loadData("kv_part"));

    // "Area": leaving to change it asks for the language again on the next start.
    LanguageScr::saveLanguage(1);
    login->perform(1008, {});
    EXPECT_EQ(dialogText(), mResources::askExitToChangeArea);
    ASSERT_EQ(commandId(GameCanvas::msgDlg->left), 10081);
    GameCanvas::msgDlg->left->execute();
    EXPECT_EQ(LanguageScr::loadLanguage(), -1);
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
}

TEST_F(LoginScrTest, PasswordRetrievalAsksForTheAccount) {
    login->perform(2004, {});
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::inputDlg));
    // Action 20041 submits the dialog: with no account typed it reports the missing name, with
    // "bob" it sends -29/-122.
    login->perform(20041, {});
    EXPECT_EQ(dialogText(), mResources::accountNameMissing);

    login->perform(2004, {});
    GameCanvas::inputDlg->tfInput->setText("bob");
    login->perform(20041, {});
    EXPECT_EQ(sentKinds(), std::vector<std::string>{"-29/-122"});
    EXPECT_EQ(GameMidlet::smsPrefix, mResources::smsRetrievePrefix);

    // On a phone the two-field form takes a new password, typed masked.
    Main::isPC = false;
    login->perform(2004, {});
    Main::isPC = true;
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::input2Dlg));
    EXPECT_EQ(GameCanvas::input2Dlg->tf2->inputType, TField::INPUT_TYPE_PASSWORD);
}

}  // namespace
