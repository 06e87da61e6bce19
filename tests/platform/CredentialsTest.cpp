#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Credentials.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempDir.h"

using namespace platform;

TEST(Credentials, MemoryStoreKeepsSecretsPerAccount) {
    setCredentials(makeMemoryCredentialStore());
    CredentialStore& c = credentials();
    EXPECT_TRUE(c.available());
    EXPECT_FALSE(c.load("player").has_value());
    EXPECT_TRUE(c.save("player", "m\u1EADt kh\u1EA9u"));
    EXPECT_TRUE(c.save("other", "x"));
    EXPECT_TRUE(c.save("player", "new"));
    EXPECT_EQ(c.load("player"), "new");
    EXPECT_TRUE(c.erase("player"));
    EXPECT_FALSE(c.load("player").has_value());
    EXPECT_EQ(c.load("other"), "x");
}

TEST(Credentials, UnavailableStoreRemembersNothing) {
    auto c = makeUnavailableCredentialStore();
    EXPECT_FALSE(c->available());
    EXPECT_FALSE(c->save("player", "secret"));
    EXPECT_FALSE(c->load("player").has_value());
}

// With no session bus the keyring store answers at once instead of waiting for one.
TEST(Credentials, KeyringWithoutASessionBusIsUnavailable) {
    setLogThreshold(LogLevel::Error);
    TempDir runtime;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    unsetenv("DISPLAY");
    auto c = makeKeyringCredentialStore();
    EXPECT_FALSE(c->available());
    EXPECT_FALSE(c->save("player", "secret"));
    EXPECT_FALSE(c->load("player").has_value());
    EXPECT_FALSE(c->erase("player"));
}

// A bus address that leads nowhere is as good as none.
TEST(Credentials, KeyringWithADeadBusIsUnavailable) {
    setLogThreshold(LogLevel::Error);
    TempDir runtime;
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + runtime.file("no-bus")).c_str(), 1);
    auto c = makeKeyringCredentialStore();
    EXPECT_FALSE(c->available());
    EXPECT_FALSE(c->load("player").has_value());
}

namespace {
mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}
}  // namespace

// Each secret is a file of the folder that only the user can read or write, whatever the umask
// and whatever file stood there before; a replacement leaves nothing else behind.
TEST(Credentials, FileStoreKeepsEachSecretInAFileOnlyTheUserCanRead) {
    TempDir dir;
    const std::string folder = dir.file("data");  // made on the first save
    const std::string file = folder + "/pass.secret";
    auto c = makeFileCredentialStore(folder);
    EXPECT_TRUE(c->available());
    EXPECT_FALSE(c->load("pass"));
    const mode_t old = ::umask(0);
    EXPECT_TRUE(c->save("pass", "first"));
    EXPECT_EQ(modeOf(file), S_IFREG | 0600);
    ASSERT_TRUE(writeFileText(file, "planted"));
    ::chmod(file.c_str(), 0666);
    EXPECT_TRUE(c->save("pass", "m\u1EADt kh\u1EA9u"));
    ::umask(old);
    EXPECT_EQ(modeOf(file), S_IFREG | 0600);
    EXPECT_EQ(c->load("pass"), "m\u1EADt kh\u1EA9u");
    EXPECT_EQ(makeFileCredentialStore(folder)->load("pass"), "m\u1EADt kh\u1EA9u");  // another run
    size_t files = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left";
    EXPECT_TRUE(c->erase("pass"));
    EXPECT_FALSE(fileExists(file));
    EXPECT_TRUE(c->erase("pass"));  // nothing left to remove
}

// Names that are no plain file name, links, other kinds of file and oversized files are refused.
TEST(Credentials, FileStoreRefusesWhatIsNotItsOwnPlainFile) {
    setLogThreshold(LogLevel::Error);
    TempDir dir;
    auto c = makeFileCredentialStore(dir.path());
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(c->save(name, "x"));
        EXPECT_FALSE(c->load(name));
    }
    ASSERT_TRUE(writeFileText(dir.file("elsewhere"), "not a secret"));
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file("link.secret").c_str()), 0);
    EXPECT_FALSE(c->load("link"));
    ASSERT_TRUE(createDirectories(dir.file("folder.secret")));
    EXPECT_FALSE(c->load("folder"));
    ASSERT_TRUE(writeFileText(dir.file("big.secret"), std::string(5000, 'x')));
    EXPECT_FALSE(c->load("big"));
    EXPECT_FALSE(makeFileCredentialStore("")->available());
}
