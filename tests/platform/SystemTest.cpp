/*
 * Checks the device id kept in the shared key-value store, the addresses openUrl refuses, and the
 * desktop's answers when asked for a location. Each new memory store starts without an id, so
 * deviceId has to make one.
 */
#include <gtest/gtest.h>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/System.h"

using namespace platform;

TEST(System, DeviceIdIsRandomHexMadeOnceAndKept) {
    setStore(makeMemoryStore());
    const std::string id = deviceId();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(deviceId(), id);
    EXPECT_EQ(store().get("platform.deviceId"), id);

    setStore(makeMemoryStore());  // another installation
    EXPECT_NE(deviceId(), id);

    // This text has 9 characters, so handing it back as it stands would fail the length check.
    store().set("platform.deviceId", "not an id");  // a damaged record is replaced
    EXPECT_EQ(deviceId().size(), 32u);
}

TEST(System, OpensOnlyWebAddresses) {
    setLogThreshold(LogLevel::Error);
    // Covers other schemes, web addresses without a host, and hosts with a space or line break in
    // them.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "sms://0123", "mailto:a@b", "http://",
                            "https:///path", "http://a b", "http://x\n--y", "ftp://host/file", "", "; rm -rf ~"})
        EXPECT_FALSE(openUrl(bad)) << bad;
}

TEST(System, DesktopHasNoLocation) {
    EXPECT_EQ(platformKind(), PlatformKind::Desktop);
    EXPECT_FALSE(LocationService::enabled());
    LocationService::start();
    EXPECT_EQ(LocationService::status(), LocationStatus::Stopped);
    EXPECT_EQ(LocationService::last().latitude, 0);
}
