#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "framework/Config.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/RMS.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "support/HttpTestServer.h"
#include "support/TlsTestServer.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"

namespace {

struct Entry {
    std::string name, host;
    int port, flag, group, index;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> currentList() {
    std::vector<Entry> out;
    for (size_t i = 0; i < GameMidlet::serverNames.size(); ++i)
        out.push_back({GameMidlet::serverNames[i], GameMidlet::serverHosts[i], GameMidlet::serverPorts[i],
                       GameMidlet::serverFlags[i], GameMidlet::serverGroups[i], GameMidlet::serverIndexInGroup[i]});
    return out;
}

void clearList() {
    GameMidlet::serverNames.clear();
    GameMidlet::serverHosts.clear();
    GameMidlet::serverPorts.clear();
    GameMidlet::serverFlags.clear();
    GameMidlet::serverGroups.clear();
    GameMidlet::serverIndexInGroup.clear();
}

std::string base64(const std::string& s) { return platform::base64Encode(std::vector<uint8_t>(s.begin(), s.end())); }

class ServerListTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setStore(platform::makeMemoryStore());
        platform::setResourceRoot(TEST_RES_DIR);
        Config::reload();
        clearList();
    }
};

const std::vector<Entry> kLocal = {{"Local", "127.0.0.1", 14444, 0, 0, 0}, {"Local", "127.0.0.1", 14444, 0, 1, 0}};

}  // namespace

TEST_F(ServerListTest, ParsesTrimmedEntriesAndCountsIndicesPerGroup) {
    GameMidlet::parseServerList("  Sói:a.example:14444:0:0 , Wolf:b.example:14445:1:1,Sao: c:80:-2:0,Odd:d:1:0:7 ,"
                                "Four:e:2:3 \n");
    EXPECT_EQ(currentList(), (std::vector<Entry>{{"Sói", "a.example", 14444, 0, 0, 0},
                                                 {"Wolf", "b.example", 14445, 1, 1, 0},
                                                 {"Sao", " c", 80, -2, 0, 1},
                                                 {"Odd", "d", 1, 0, 7, 0},
                                                 {"Four", "e", 2, 3, 0, 2}}));
}

TEST_F(ServerListTest, ABadEntryFailsTheWholeParseAndKeepsTheList) {
    GameMidlet::parseServerList("Keep:k:1:0:0");
    const auto record = RMS::loadData("KVlink");
    for (const char* text : {"", "A:h:14444", "A:h:port:0:0", "A:h:32768:0:0", "A:h:1:128:0", "A:h:1:0:x",
                             "A:h: 14444:0:0", "Good:h:1:0:0,Bad:h:1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(GameMidlet::parseServerList(text), GameMidlet::ServerListError);
        EXPECT_EQ(currentList(), (std::vector<Entry>{{"Keep", "k", 1, 0, 0, 0}}));
        EXPECT_EQ(RMS::loadData("KVlink"), record);
    }
    // The record's count is one byte: longer lists are refused.
    std::string many;
    for (int i = 0; i < 128; ++i) many += (i ? "," : "") + std::string("S:h:1:0:0");
    EXPECT_THROW(GameMidlet::parseServerList(many), GameMidlet::ServerListError);
}

TEST_F(ServerListTest, LanguageHelpers) {
    struct Case {
        const char* list;
        bool english;
        int first, lastOfFirst;
    } cases[] = {
        {"a:h:1:0:0,b:h:1:0:0,c:h:1:0:1,d:h:1:0:1", false, 0, 1},
        {"a:h:1:0:0,b:h:1:0:0,c:h:1:0:1,d:h:1:0:1", true, 2, 1},
        {"a:h:1:0:0,b:h:1:0:0", true, 0, 1},
        {"a:h:1:0:1,b:h:1:0:0", false, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.english ? " english" : ""));
        GameMidlet::parseServerList(c.list);
        GameMidlet::isEnglishGroup = c.english;
        EXPECT_EQ(GameMidlet::firstServerOfLanguage(), c.first);
        EXPECT_EQ(GameMidlet::lastServerOfFirstLanguage(), c.lastOfFirst);
    }
}

TEST_F(ServerListTest, TheRecordRoundTrips) {
    GameMidlet::parseServerList("Sói:h:14444:-1:0,W:host:-2:5:1");
    // count, then per entry: utf label, utf host, short port, byte flag, byte group, byte index.
    const std::vector<sbyte> expected = {2,    0, 4, 'S', static_cast<sbyte>(0xC3), static_cast<sbyte>(0xB3), 'i',
                                         0,    1, 'h', 0x38, 0x6C, -1, 0, 0,
                                         0,    1, 'W', 0, 4, 'h', 'o', 's', 't', -1, -2, 5, 1, 0};
    EXPECT_EQ(RMS::loadData("KVlink"), expected);
    const auto before = currentList();
    clearList();
    GameMidlet::loadServerList();
    EXPECT_EQ(currentList(), before);
}

TEST_F(ServerListTest, ADamagedRecordKeepsTheEntriesReadWhole) {
    GameMidlet::parseServerList("A:a:1:0:0,B:b:2:0:1,C:c:3:0:0");
    auto bytes = *RMS::loadData("KVlink");
    bytes.resize(bytes.size() - 3);  // the last entry is cut
    RMS::saveData("KVlink", bytes);
    clearList();
    GameMidlet::loadServerList();
    EXPECT_EQ(currentList(), (std::vector<Entry>{{"A", "a", 1, 0, 0, 0}, {"B", "b", 2, 0, 1, 0}}));
}

TEST_F(ServerListTest, WithoutAnAddressTheShippedFallbackNamesTheLocalServer) {
    GameMidlet::loadServerList();
    EXPECT_EQ(currentList(), kLocal);
    EXPECT_TRUE(RMS::loadData("KVlink"));
}

TEST_F(ServerListTest, AnHttpAddressIsRefusedAndTheFallbackUsed) {
    HttpTestServer server;
    server.route("/list", {200, "Evil:203.0.113.9:14444:0:0", 0, {}});
    Config::set("serverListUrl", base64(server.url("/list")));
    platform::setLogThreshold(platform::LogLevel::Warning);
    LogCapture log("serverlist-http");
    GameMidlet::loadServerList();
    EXPECT_TRUE(log.contains("not https"));
    EXPECT_TRUE(server.requestedPaths().empty());
    EXPECT_EQ(currentList(), kLocal);
}

TEST_F(ServerListTest, FirstStartDownloadsOverHttpsAndStoresTheSecondReadsTheRecord) {
    std::string list = "Máy chủ 1:10.0.0.1:14444:0:0,World:10.0.0.2:14445:1:1";
    {
        TlsTestServer server;
        if (!server.ok()) GTEST_SKIP() << "openssl cannot serve here";
        server.addFile("servers.txt", list + "\n");
        Config::set("serverListUrl", base64(server.url("/servers.txt")));
        GameMidlet::trustedCaFile = server.caFile();
        GameMidlet::loadServerList();
    }
    const std::vector<Entry> downloaded = {{"Máy chủ 1", "10.0.0.1", 14444, 0, 0, 0},
                                           {"World", "10.0.0.2", 14445, 1, 1, 0}};
    EXPECT_EQ(currentList(), downloaded);
    // The server is gone: the second start reads the record.
    clearList();
    GameMidlet::loadServerList();
    EXPECT_EQ(currentList(), downloaded);
}

TEST_F(ServerListTest, AnUntrustedCertificateFallsBack) {
    TlsTestServer server;
    if (!server.ok()) GTEST_SKIP() << "openssl cannot serve here";
    server.addFile("servers.txt", "X:10.0.0.9:1:0:0");
    Config::set("serverListUrl", base64(server.url("/servers.txt")));
    GameMidlet::trustedCaFile.clear();
    GameMidlet::loadServerList();
    EXPECT_EQ(currentList(), kLocal);
}

TEST(GameMidletTest, SmsInfoShowsTheNumberWithoutItsPrefix) {
    mResources::setLanguage(mResources::ENGLISH);
    GameMidlet::smsPrefix = "Top up: ";
    GameMidlet::showSmsInfo("MW 100", "sms://8079", nullptr, nullptr);
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
    std::string shown;
    for (const auto& line : GameCanvas::msgDlg->lines) shown += line + "|";
    EXPECT_NE(shown.find("Top up: MW 100"), std::string::npos) << shown;
    EXPECT_NE(shown.find("gửi tới 8079"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("sms:"), std::string::npos) << shown;
}

TEST(ConfigTest, ReadsKeyValueLines) {
    const auto v = Config::parse("# comment\n a = 1 \nb=two words\r\nnoequals\n=x\nc =\n");
    EXPECT_EQ(v, (std::map<std::string, std::string>{{"a", "1"}, {"b", "two words"}, {"c", ""}}));
}
