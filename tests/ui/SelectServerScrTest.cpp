#include <sys/stat.h>

#include "LoginFlow.h"
#include "dispatch/Controller.h"
#include "net/Message.h"
#include "net/myWriter.h"
#include "platform/Files.h"
#include "platform/KeyValueStore.h"
#include "support/TempDir.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"

namespace {

class SelectServerScrTest : public LoginFlowTest {
protected:
    void TearDown() override {
        Config::reload();  // drops the guest password a test set
        platform::setFileCredentials(nullptr);
        platform::setStore(platform::makeMemoryStore());  // a test's store may be in its own folder
        LoginFlowTest::TearDown();
    }
    std::shared_ptr<SelectServerScr> show() {
        auto scr = GameCanvas::selectServerScr;
        scr->showScreen();
        return scr;
    }
    // The account record the server sends after a login.
    static void receiveAccount(const std::string& account, const std::string& password) {
        myWriter w;
        w.writeUTF(account);
        w.writeUTF(password);
        Controller::getInstance()->handleMessage(std::make_shared<Message>(static_cast<sbyte>(118), w.getData()));
    }
    static void run(int actionId) { GameCanvas::selectServerScr->perform(actionId, {}); }
};

TEST_F(SelectServerScrTest, WithoutAnAccountNewPlayIsAGuestLoginWithTheConfiguredPassword) {
    const auto scr = show();
    EXPECT_EQ(SelectServerScr::entries.size(), 4u);
    EXPECT_EQ(scr->layout().size(), 4u);
    EXPECT_EQ(RMS::loadString("random")->size(), 12u);
    run(1000);
    EXPECT_TRUE(GameCanvas::msgDlg->showSpinner);  // the wait box, no warning
    EXPECT_EQ(sentLogins(), (std::vector<std::pair<std::string, std::string>>{{"-1", "80617"}}));

    Config::set("guestPassword", "24680");
    run(1000);
    EXPECT_EQ(sentLogins().back().second, "24680");
}

TEST_F(SelectServerScrTest, AGuestAccountIsWarnedAboutBeforeItIsLeft) {
    receiveAccount("tmpusr4711", "pw");
    EXPECT_EQ(GameCanvas::currentScreen, nullptr);  // a guest account leaves the screen as it is
    const auto scr = show();
    EXPECT_EQ(SelectServerScr::entries.size(), 5u);
    EXPECT_TRUE(SelectServerScr::isTempAccount());

    run(1000);  // New Play
    EXPECT_EQ(dialogText(), mResources::unverifiedWarning);
    EXPECT_EQ(commandId(GameCanvas::msgDlg->left), 10001);
    EXPECT_EQ(commandId(GameCanvas::msgDlg->right), GameCanvas::kCloseAction);
    EXPECT_TRUE(capture->sent.empty());
    GameCanvas::msgDlg->left->execute();  // "Play" anyway: a new guest
    EXPECT_EQ(sentLogins().back().first, "-1");

    run(1001);  // Change Username
    EXPECT_EQ(commandId(GameCanvas::msgDlg->left), 10004);
    GameCanvas::msgDlg->left->execute();
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::loginScr));
}

// The remembered login survives a restart: the account as a record, the password only where a
// keyring answers.
TEST_F(SelectServerScrTest, PlayUsesTheRememberedLoginWithTheKeyringAndOnlyTheAccountWithout) {
    receiveAccount("hero77", "s3cret");
    EXPECT_EQ(RMS::loadString("acc"), "hero77");
    EXPECT_FALSE(RMS::loadString("pass")) << "no password in a record";
    show();
    run(SelectServerScr::kPlayAction);
    EXPECT_EQ(sentLogins().back(), (std::pair<std::string, std::string>{"hero77", "s3cret"}));

    platform::setCredentials(platform::makeUnavailableCredentialStore());
    receiveAccount("hero77", "s3cret");
    show();
    EXPECT_EQ(SelectServerScr::account, "hero77");
    EXPECT_EQ(SelectServerScr::password, "");
    EXPECT_FALSE(RMS::loadString("pass"));
}

// A start of the client on the data folder: the record store and the secret files there, and
// none of the last run's statics.
void startOn(const TempDir& data) {
    SelectServerScr::account.clear();
    SelectServerScr::password.clear();
    SelectServerScr::pendingAccount.clear();
    SelectServerScr::pendingPassword.clear();
    auto store = platform::openSqliteStore(data.file("store.db"));
    ASSERT_TRUE(store);
    platform::setStore(std::move(store));
    platform::setFileCredentials(platform::makeFileCredentialStore(data.path()));
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// The server makes a guest's password and cannot give it again: without a keyring it is kept
// in a file of the data folder that only the user can read, and the next start plays on with
// it. A keyring that answers holds it alone.
TEST_F(SelectServerScrTest, AGuestsPasswordSurvivesARestart) {
    for (const bool keyring : {false, true}) {
        SCOPED_TRACE(keyring);
        TempDir data;
        platform::setCredentials(keyring ? platform::makeMemoryCredentialStore()
                                         : platform::makeUnavailableCredentialStore());
        startOn(data);
        show();
        run(SelectServerScr::kNewPlayAction);
        receiveAccount("tmpusr40213", "Guest-Pw-5");
        const std::string file = data.file("pass.secret");
        if (keyring)
            EXPECT_FALSE(platform::fileExists(file));
        else
            EXPECT_EQ(modeOf(file), S_IFREG | 0600);

        startOn(data);  // the keyring, if any, stays
        show();
        EXPECT_EQ(SelectServerScr::account, "tmpusr40213");
        run(SelectServerScr::kPlayAction);
        EXPECT_EQ(sentLogins().back(), (std::pair<std::string, std::string>{"tmpusr40213", "Guest-Pw-5"}));
    }
}

// Only a guest's password goes to the file: an account of one's own replaces it with nothing,
// and a keyring that answers later takes the file's password over.
TEST_F(SelectServerScrTest, OnlyTheGuestsPasswordIsKeptInAFile) {
    TempDir data;
    platform::setCredentials(platform::makeUnavailableCredentialStore());
    startOn(data);
    receiveAccount("tmpusr7", "Guest-Pw-5");
    ASSERT_TRUE(platform::fileExists(data.file("pass.secret")));
    receiveAccount("hero77", "s3cret");
    EXPECT_FALSE(platform::fileExists(data.file("pass.secret")));
    EXPECT_EQ(RMS::loadPassword("pass"), "");

    receiveAccount("tmpusr7", "Guest-Pw-5");
    platform::setCredentials(platform::makeMemoryCredentialStore());
    startOn(data);
    show();
    EXPECT_EQ(SelectServerScr::password, "Guest-Pw-5");
    EXPECT_FALSE(platform::fileExists(data.file("pass.secret")));
    EXPECT_EQ(platform::credentials().load("pass"), "Guest-Pw-5");

    // A keyring that answers but refuses to store leaves the guest's password in the file.
    struct RefusingKeyring : platform::CredentialStore {
        bool available() override { return true; }
        bool save(const std::string&, const std::string&) override { return false; }
        std::optional<std::string> load(const std::string&) override { return std::nullopt; }
        bool erase(const std::string&) override { return true; }
    };
    platform::setCredentials(std::make_unique<RefusingKeyring>());
    receiveAccount("tmpusr8", "Guest-Pw-6");
    EXPECT_EQ(RMS::loadPassword("pass"), "Guest-Pw-6");
    EXPECT_TRUE(platform::fileExists(data.file("pass.secret")));
}

TEST_F(SelectServerScrTest, TheLoginFormsOkBecomesThePendingLoginOfPlay) {
    receiveAccount("old1", "oldpw");
    const auto login = GameCanvas::loginScr;
    login->tfUser->setText("newbie");
    login->tfPass->setText("");
    login->perform(2000, {});  // an empty password: nothing pending
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::selectServerScr));
    run(SelectServerScr::kPlayAction);
    EXPECT_EQ(sentLogins().back().first, "old1");

    login->tfPass->setText("fresh");
    login->perform(2000, {});
    EXPECT_EQ(SelectServerScr::pendingAccount, "newbie");
    run(SelectServerScr::kPlayAction);
    EXPECT_EQ(sentLogins().back(), (std::pair<std::string, std::string>{"newbie", "fresh"}));
    EXPECT_EQ(RMS::loadString("acc"), "newbie");
    EXPECT_EQ(RMS::loadPassword("pass"), "fresh");
    EXPECT_TRUE(SelectServerScr::pendingAccount.empty());
}

TEST_F(SelectServerScrTest, APopupChoiceKeepsTheLanguageWhichSelectServerSwitches) {
    show();
    ASSERT_EQ(mResources::language, mResources::ENGLISH);
    GameMidlet::isEnglishGroup = false;  // the Vietnamese servers, English texts
    run(SelectServerScr::kServerListAction);
    ASSERT_TRUE(GameCanvas::menu->isShowing);
    EXPECT_EQ(GameCanvas::menu->commands.size(), 2);  // the Vietnamese group
    EXPECT_EQ(commandId(GameCanvas::menu->commands.get(1)), 20001);
    run(20001);
    EXPECT_EQ(SelectServerScr::loadServerIndex(), 1);
    EXPECT_EQ(GameMidlet::loginFlag, 4);
    EXPECT_EQ(mResources::language, mResources::ENGLISH);
    SelectServerScr::selectServer(1);
    EXPECT_EQ(mResources::language, mResources::VIETNAMESE);
    EXPECT_EQ(RMS::loadInt("indLanguage"), mResources::VIETNAMESE);
}

TEST_F(SelectServerScrTest, ATapOnARowRunsItsEntry) {
    const auto scr = show();
    tap(240, scr->y + 45 + 35 * 1 + 10);  // "Change Username"
    canvas->update();
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::loginScr));
}

}  // namespace
