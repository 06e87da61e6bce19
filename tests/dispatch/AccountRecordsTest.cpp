/*
 * Feeds account and registration-mode messages through the dispatcher and checks what ends up in
 * the record store, the credential store, the server-selection fields and the current screen. Each
 * test starts on an SQLite store in its own temporary folder, with known values in the static
 * fields. Tests about secrecy then close that store and search its raw files for the password,
 * both as plain text and in the record store's hex form. The restart test reopens the same file to
 * show which setting survives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "platform/Credentials.h"
#include "platform/KeyValueStore.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/TempDir.h"
#include "ui/SelectServerScr.h"
#include "ui/mScreen.h"

namespace {

class AccountRecordsTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        openStore();
        GameCanvas::showRegisterScr = GameCanvas::showMarquee = false;
        // These starting values differ from anything the messages carry, so a test can tell a
        // field that was replaced or cleared from one that was left alone.
        SelectServerScr::account = SelectServerScr::password = "old";
        SelectServerScr::pendingAccount = "typed";
        SelectServerScr::pendingPassword = "typed-pw";
    }
    void TearDown() override {
        // Replacing the store lets go of the SQLite file before the folder member is destroyed.
        // The static fields are reset too, since they would otherwise carry over into the next
        // test.
        platform::setStore(platform::makeMemoryStore());
        GameCanvas::showRegisterScr = GameCanvas::showMarquee = false;
        SelectServerScr::account.clear();
        SelectServerScr::password.clear();
        SelectServerScr::pendingAccount.clear();
        SelectServerScr::pendingPassword.clear();
        DispatchFixture::TearDown();
    }
    // The record store as the client keeps it between runs: an SQLite file of its own.
    void openStore() {
        auto s = platform::openSqliteStore(dir.file("records.db"));
        ASSERT_TRUE(s);
        platform::setStore(std::move(s));
    }
    // Every byte the store left in its folder, after it was closed.
    std::string filesOnDisk() {
        // The swap closes the SQLite store so that its files can be read as they were left. From
        // here on RMS works on an empty memory store, so a test must check its records before
        // calling this.
        platform::setStore(platform::makeMemoryStore());
        std::string all;
        // The whole folder is read, not just records.db, so a file SQLite may keep beside the
        // database is searched as well.
        for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
            std::ifstream in(f.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    }
    // A text's bytes as the record store writes a record.
    static std::string hex(const std::string& text) { return RMS::encodeHex(RMS::Bytes(text.begin(), text.end())); }
    static std::shared_ptr<Message> account(const std::string& name) {
        return MessageBuilder(Cmd::In::ACCOUNT_RECORD).utf(name).utf("Secret-Pw-77").message();
    }
    static std::shared_ptr<Message> mode(int m) { return MessageBuilder(Cmd::In::REGISTER_AND_MARQUEE).byte(m).message(); }

    TempDir dir;
};

TEST_F(AccountRecordsTest, AGuestAccountIsStoredWithItsPasswordProtectedAndTheScreenStays) {
    const auto screen = GameCanvas::currentScreen;
    receive(account("tmpusr40213"));
    EXPECT_EQ(RMS::loadString("acc"), "tmpusr40213");
    EXPECT_EQ(platform::credentials().load("pass"), "Secret-Pw-77");
    EXPECT_EQ(RMS::loadPassword("pass"), "Secret-Pw-77");
    EXPECT_EQ(SelectServerScr::account, "tmpusr40213");
    EXPECT_EQ(SelectServerScr::password, "Secret-Pw-77");
    EXPECT_EQ(SelectServerScr::pendingAccount, "");
    EXPECT_EQ(SelectServerScr::pendingPassword, "");
    EXPECT_EQ(GameCanvas::currentScreen, screen);
    // The file holds the account's record, and the password in no form.
    const std::string disk = filesOnDisk();
    // Finding the name in hex first shows that the search works on this file. Without it the two
    // password checks below would also pass on an empty folder.
    EXPECT_NE(disk.find(hex("tmpusr40213")), std::string::npos);
    EXPECT_EQ(disk.find("Secret-Pw-77"), std::string::npos);
    EXPECT_EQ(disk.find(hex("Secret-Pw-77")), std::string::npos);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(AccountRecordsTest, AnAccountOfItsOwnShowsTheGameScreen) {
    receive(account("hero"));
    EXPECT_EQ(RMS::loadString("acc"), "hero");
    EXPECT_EQ(SelectServerScr::account, "hero");
    EXPECT_EQ(SelectServerScr::pendingAccount, "");
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameScr::getInstance()));
    const std::string disk = filesOnDisk();
    EXPECT_EQ(disk.find("Secret-Pw-77"), std::string::npos);
    EXPECT_EQ(disk.find(hex("Secret-Pw-77")), std::string::npos);
}

// Without a keyring the password lives in the screen's field for this run only.
TEST_F(AccountRecordsTest, WithoutACredentialStoreThePasswordIsKeptForThisRunOnly) {
    // With no credential store to write to, the password reaches the screen's field but
    // loadPassword gives an empty string, and the record file must not be used as a fallback.
    platform::setCredentials(platform::makeUnavailableCredentialStore());
    receive(account("tmpusr7"));
    EXPECT_EQ(SelectServerScr::password, "Secret-Pw-77");
    EXPECT_EQ(RMS::loadPassword("pass"), "");
    const std::string disk = filesOnDisk();
    EXPECT_EQ(disk.find("Secret-Pw-77"), std::string::npos);
    EXPECT_EQ(disk.find(hex("Secret-Pw-77")), std::string::npos);
}

// "TmpUsr" is not a guest's name: the test is case-sensitive.
TEST_F(AccountRecordsTest, TheGuestPrefixIsCaseSensitive) {
    receive(account("TmpUsr1"));
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameScr::getInstance()));
}

TEST_F(AccountRecordsTest, AnAccountCutAfterTheNameKeepsTheOldPassword) {
    RMS::savePassword("pass", "earlier");
    const auto screen = GameCanvas::currentScreen;
    // The cut leaves 2 length bytes, the 4 letters of "hero" and 1 byte of the next length, 7 in
    // all, so reading the password fails. The name's record is written before that point, while
    // the password and the screen's fields change only after both strings are read.
    receive(MessageBuilder(Cmd::In::ACCOUNT_RECORD).utf("hero").utf("Secret-Pw-77").cutTo(2 + 4 + 1));
    EXPECT_EQ(RMS::loadString("acc"), "hero");
    EXPECT_EQ(RMS::loadPassword("pass"), "earlier");
    EXPECT_EQ(SelectServerScr::account, "old");
    EXPECT_EQ(SelectServerScr::pendingAccount, "typed");
    EXPECT_EQ(GameCanvas::currentScreen, screen);
    EXPECT_EQ(guardLines().size(), 1u);
}

TEST_F(AccountRecordsTest, TheModeSwitchesTheRegistrationRequestAndTheMarquee) {
    struct Case {
        std::vector<sbyte> payload;
        bool register_, marquee;
        std::optional<int> record;
    };
    // The rows run in order on one store, so a record carries over. Modes 0 and 1 write none: the
    // first three rows find no record, and the last still sees the 1 written by the row before it.
    // Mode 2 writes 0 and the higher modes write 1, so a stored 0 means that the marquee is shown.
    const std::vector<Case> cases = {
        {{0}, true, false, std::nullopt},
        {{1}, false, false, std::nullopt},
        {{}, true, false, std::nullopt},  // an empty payload reads as 0
        {{2}, true, true, 0},
        {{9}, true, false, 1},
        {{2}, true, true, 0},
        {{-128}, true, false, 1},  // 128 taken unsigned
        {{1}, false, false, 1},
    };
    for (const auto& c : cases) {
        // An empty payload has no first byte to print, so it is traced as -1.
        SCOPED_TRACE(c.payload.empty() ? -1 : c.payload[0]);
        receive(Cmd::In::REGISTER_AND_MARQUEE, c.payload);
        EXPECT_EQ(GameCanvas::showRegisterScr, c.register_);
        EXPECT_EQ(GameCanvas::showMarquee, c.marquee);
        if (c.record)
            EXPECT_EQ(RMS::loadInt("isKiemduyet"), *c.record);
        else
            EXPECT_FALSE(RMS::loadData("isKiemduyet"));
    }
    EXPECT_TRUE(guardLines().empty());
}

// The server-selection screen sets the marquee from the record each time it is shown.
TEST_F(AccountRecordsTest, TheMarqueeSwitchOutlivesARestart) {
    for (auto [m, shown] : {std::pair{2, true}, std::pair{9, false}}) {
        SCOPED_TRACE(m);
        receive(mode(m));
        EXPECT_EQ(GameCanvas::showMarquee, shown);
        platform::setStore(platform::makeMemoryStore());  // the run ends
        // The flag is set to the opposite value, so only the record read back from the reopened
        // file can make the last check pass.
        GameCanvas::showMarquee = !shown;
        openStore();
        GameCanvas::selectServerScr->showScreen();
        EXPECT_EQ(GameCanvas::showMarquee, shown);
    }
}

}  // namespace
