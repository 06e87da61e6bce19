#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Credentials.h"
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
