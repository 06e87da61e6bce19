/*
 * Checks how GameMidlet turns a text of comma-separated, colon-split entries into six parallel
 * static vectors, saves them as the byte record KVlink and fills them again from it.
 * loadServerList reads that record if there is one; otherwise it downloads over https from the
 * base64 address in serverListUrl, and failing that takes the fallback list from the
 * configuration. The vectors, Config and the store outlive a single test, so the fixture resets
 * them first, and tests that must prove a reload clear the vectors before it. Two plain tests at
 * the end cover the SMS dialog and Config's line parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "framework/Config.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/RMS.h"
#include "net/Session_ME.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "support/HttpTestServer.h"
#include "support/TlsTestServer.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"

namespace {

// One server gathered from the six parallel vectors. The defaulted comparison lets EXPECT_EQ
// compare whole lists, so a single wrong field in an entry fails the test.
struct Entry {
    std::string name, host;
    int port, flag, group, index;
    bool operator==(const Entry&) const = default;
};

// Takes the length from serverNames and indexes the other five without a check, so the vectors
// must have equal lengths when this is called.
std::vector<Entry> currentList() {
    std::vector<Entry> out;
    for (size_t i = 0; i < GameMidlet::serverNames.size(); ++i)
        out.push_back({GameMidlet::serverNames[i], GameMidlet::serverHosts[i], GameMidlet::serverPorts[i],
                       GameMidlet::serverFlags[i], GameMidlet::serverGroups[i], GameMidlet::serverIndexInGroup[i]});
    return out;
}

// Empties only the lists in memory. The KVlink record stays in the store, so a loadServerList that
// follows has to bring the entries back from there.
void clearList() {
    GameMidlet::serverNames.clear();
    GameMidlet::serverHosts.clear();
    GameMidlet::serverPorts.clear();
    GameMidlet::serverFlags.clear();
    GameMidlet::serverGroups.clear();
    GameMidlet::serverIndexInGroup.clear();
}

// serverListUrl holds its address in base64, so tests must encode a test server's address before
// they set it.
std::string base64(const std::string& s) { return platform::base64Encode(std::vector<uint8_t>(s.begin(), s.end())); }

class ServerListTest : public ::testing::Test {
protected:
    // A new memory store for each test means that no KVlink record is left from the one before,
    // which loadServerList would otherwise read instead of downloading. The configuration is
    // reloaded because several tests change it with Config::set.
    void SetUp() override {
        platform::setLogThreshold(platform::LogLevel::Error);
        platform::setStore(platform::makeMemoryStore());
        platform::setResourceRoot(TEST_RES_DIR);
        Config::reload();
        clearList();
    }
    // Restoring a list selects a server and connects to it: end that connection with the test.
    void TearDown() override { Session_ME::instance()->closeAndJoin(); }
};

// What the packaged fallback list yields: the same host and port once in group 0 and once in group
// 1. Both have index 0 because the index is counted within each group.
const std::vector<Entry> kLocal = {{"Local", "127.0.0.1", 14444, 0, 0, 0}, {"Local", "127.0.0.1", 14444, 0, 1, 0}};

}  // namespace

TEST_F(ServerListTest, ParsesTrimmedEntriesAndCountsIndicesPerGroup) {
    // Blanks and the line end around entries are dropped. Group 0 holds Sói, Sao and Four, which
    // get the indices 0, 1 and 2 although entries of other groups stand between them. Four has
    // only four fields, so its group defaults to 0.
    GameMidlet::parseServerList("  Sói:127.0.0.2:14444:0:0 , Wolf:127.0.0.3:14445:1:1,Sao:127.0.0.4:80:-2:0,Odd:127.0.0.5:1:0:7 ,"
                                "Four:127.0.0.6:2:3 \n");
    EXPECT_EQ(currentList(), (std::vector<Entry>{{"Sói", "127.0.0.2", 14444, 0, 0, 0},
                                                 {"Wolf", "127.0.0.3", 14445, 1, 1, 0},
                                                 {"Sao", "127.0.0.4", 80, -2, 0, 1},
                                                 {"Odd", "127.0.0.5", 1, 0, 7, 0},
                                                 {"Four", "127.0.0.6", 2, 3, 0, 2}}));
}

TEST_F(ServerListTest, ABadEntryFailsTheWholeParseAndKeepsTheList) {
    GameMidlet::parseServerList("Keep:127.0.0.1:1:0:0");
    // The record is kept along with the list, because a failed parse must change neither of them.
    const auto record = RMS::loadData("KVlink");
    // In order: empty text, too few fields, a port that is no number, a negative port, a flag just
    // above the signed byte's 127, a group that is no number, a blank inside an entry (only its
    // ends are trimmed), and a good entry before a bad one, which must not be added on its own.
    for (const char* text : {"", "A:127.0.0.1:14444", "A:127.0.0.1:port:0:0", "A:127.0.0.1:-2:0:0", "A:127.0.0.1:1:128:0", "A:127.0.0.1:1:0:x",
                             "A:127.0.0.1: 14444:0:0", "Good:127.0.0.1:1:0:0,Bad:127.0.0.1:1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(GameMidlet::parseServerList(text), GameMidlet::ServerListError);
        EXPECT_EQ(currentList(), (std::vector<Entry>{{"Keep", "127.0.0.1", 1, 0, 0, 0}}));
        EXPECT_EQ(RMS::loadData("KVlink"), record);
    }
    // The record's count is one byte: longer lists are refused.
    std::string many;
    // A signed byte ends at 127, so 128 entries are the first count that does not fit. The comma
    // goes only between entries, so no empty entry can be the cause of the refusal.
    for (int i = 0; i < 128; ++i) many += (i ? "," : "") + std::string("S:127.0.0.1:1:0:0");
    EXPECT_THROW(GameMidlet::parseServerList(many), GameMidlet::ServerListError);
}

TEST_F(ServerListTest, LanguageHelpers) {
    struct Case {
        const char* list;
        bool english;
        // Expected positions in the list. With two entries of group 0 and then two of group 1, the
        // first server is 0, or 2 in English, and the first language ends at 1. English without
        // any group 1 entry falls back to 0. When group 1 comes first, lastOfFirst is -1, even
        // though an entry of group 0 follows at position 1.
        int first, lastOfFirst;
    } cases[] = {
        {"a:127.0.0.1:1:0:0,b:127.0.0.1:1:0:0,c:127.0.0.1:1:0:1,d:127.0.0.1:1:0:1", false, 0, 1},
        {"a:127.0.0.1:1:0:0,b:127.0.0.1:1:0:0,c:127.0.0.1:1:0:1,d:127.0.0.1:1:0:1", true, 2, 1},
        {"a:127.0.0.1:1:0:0,b:127.0.0.1:1:0:0", true, 0, 1},
        {"a:127.0.0.1:1:0:1,b:127.0.0.1:1:0:0", false, 1, -1},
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
    GameMidlet::parseServerList("Sói:127.0.0.1:14444:-1:0,W:127.0.0.2:65534:5:1");
    // count, then per entry: utf label, utf host, short port, byte flag, byte group, byte index.
    auto utf = [](std::vector<sbyte>& out, const std::string& s) {
        // Two length bytes, high byte first, then the text. The high byte is fixed at 0, so this
        // helper serves only texts under 256 bytes. The length counts UTF-8 bytes and not letters:
        // "Sói" has 4.
        out.push_back(0);
        out.push_back(static_cast<sbyte>(s.size()));
        for (char c : s) out.push_back(static_cast<sbyte>(c));
    };
    std::vector<sbyte> expected = {2};
    utf(expected, "Sói");
    utf(expected, "127.0.0.1");
    // 14444 is 0x386C, high byte first, followed by flag -1, group 0 and index 0.
    expected.insert(expected.end(), {0x38, 0x6C, -1, 0, 0});
    utf(expected, "W");
    utf(expected, "127.0.0.2");
    expected.insert(expected.end(), {-1, -2, 5, 1, 0});  // 65534 as 16 bits
    EXPECT_EQ(RMS::loadData("KVlink"), expected);
    const auto before = currentList();
    // Without this the comparison below would pass even if loadServerList did nothing.
    clearList();
    GameMidlet::loadServerList();
    EXPECT_EQ(currentList(), before);
}

// A port is 1..65535: the ports of the upper half are read from the text and come back from the
// record (16 bits, unsigned); 0 and 65536 are refused with a line naming the entry and the port.
TEST_F(ServerListTest, PortsFromOneTo65535SurviveTheRecord) {
    // 32767 and 32768 lie on either side of the signed 16-bit limit. Read back as signed, 40000
    // would come out as -25536.
    for (int port : {1, 32767, 32768, 40000, 65535}) {
        SCOPED_TRACE(port);
        const std::string p = std::to_string(port);
        GameMidlet::parseServerList("A:127.0.0.1:14444:0:0,B:127.0.0.2:" + p + ":0:1");
        clearList();
        GameMidlet::loadServerList();
        EXPECT_EQ(currentList(), (std::vector<Entry>{{"A", "127.0.0.1", 14444, 0, 0, 0}, {"B", "127.0.0.2", port, 0, 1, 0}}));
    }
    for (const char* port : {"0", "65536"}) {
        SCOPED_TRACE(port);
        const std::string bad = std::string("B:127.0.0.2:") + port + ":0:1";
        try {
            GameMidlet::parseServerList("A:127.0.0.1:14444:0:0," + bad);
            // Reached only if the parse did not throw. It marks the test as failed but lets the
            // loop go on to the next port.
            ADD_FAILURE() << "accepted";
        } catch (const GameMidlet::ServerListError& e) {
            // Entries are numbered from 1 in the message, so the bad one after "A" is entry 2.
            EXPECT_EQ(std::string(e.what()), "entry 2 '" + bad + "': the port '" + port + "' is not a number from 1 to 65535");
        }
        // The fallback list (no download address here) is read the same way; its refusal is one
        // log line.
        Config::set("fallbackServers", "A:127.0.0.1:14444:0:0," + bad);
        LogCapture log(std::string("port") + port);
        // Here the ServerListError must not leave the call: an exception that escaped would fail
        // the test, and the refusal is to be found in the log instead.
        GameMidlet::downloadServerList();
        EXPECT_TRUE(log.contains("server list: the fallback list cannot be read: entry 2 '" + bad + "': the port '" +
                                 port + "'"));
    }
}

TEST_F(ServerListTest, AnUnreadableFieldIsNamed) {
    const struct {
        // Each message gives the entry's number, the entry as written and, when a single field is
        // at fault, that field with its range.
        const char* text;
        const char* message;
    } cases[] = {
        {"A:127.0.0.1:1:0:0,B:h", "entry 2 'B:h': fewer than four fields"},
        {"A:127.0.0.1:1:x:0", "entry 1 'A:127.0.0.1:1:x:0': the flag 'x' is not a number from -128 to 127"},
        {"A:127.0.0.1:1:0:200", "entry 1 'A:127.0.0.1:1:0:200': the group '200' is not a number from -128 to 127"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            GameMidlet::parseServerList(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const GameMidlet::ServerListError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(ServerListTest, ADamagedRecordKeepsTheEntriesReadWhole) {
    GameMidlet::parseServerList("A:127.0.0.1:1:0:0,B:127.0.0.2:2:0:1,C:127.0.0.3:3:0:0");
    auto bytes = *RMS::loadData("KVlink");
    // An entry ends with two port bytes and one byte each for flag, group and index, so C loses
    // its last three fields while the count byte still says 3. The loader has to notice the early
    // end by itself and drop C as a whole.
    bytes.resize(bytes.size() - 3);  // the last entry is cut
    RMS::saveData("KVlink", bytes);
    clearList();
    GameMidlet::loadServerList();
    EXPECT_EQ(currentList(), (std::vector<Entry>{{"A", "127.0.0.1", 1, 0, 0, 0}, {"B", "127.0.0.2", 2, 0, 1, 0}}));
}

TEST_F(ServerListTest, WithoutAnAddressTheShippedFallbackNamesTheLocalServer) {
    GameMidlet::loadServerList();
    EXPECT_EQ(currentList(), kLocal);
    // The fallback list is stored too, so the next start finds a record.
    EXPECT_TRUE(RMS::loadData("KVlink"));
}

TEST_F(ServerListTest, AnHttpAddressIsRefusedAndTheFallbackUsed) {
    HttpTestServer server;
    // The answer is a valid list with status 200, so that only the scheme of the address can be
    // the reason for refusing it.
    server.route("/list", {200, "Other:127.0.0.9:14444:0:0", 0, {}});
    Config::set("serverListUrl", base64(server.url("/list")));
    // SetUp lets only errors through, which would hide the line about the refused address.
    platform::setLogThreshold(platform::LogLevel::Warning);
    LogCapture log("serverlist-http");
    GameMidlet::loadServerList();
    EXPECT_TRUE(log.contains("not https"));
    // The address is turned down before any request goes out, not after the answer arrives.
    EXPECT_TRUE(server.requestedPaths().empty());
    EXPECT_EQ(currentList(), kLocal);
}

TEST_F(ServerListTest, FirstStartDownloadsOverHttpsAndStoresTheSecondReadsTheRecord) {
    std::string list = "Máy chủ 1:127.0.0.7:14444:0:0,World:127.0.0.8:14445:1:1";
    {
        // The inner block ends the server's life before the second load, which therefore cannot
        // succeed by downloading again.
        TlsTestServer server;
        if (!server.ok()) GTEST_SKIP() << "openssl cannot serve here";
        server.addFile("servers.txt", list + "\n");
        Config::set("serverListUrl", base64(server.url("/servers.txt")));
        // The test server's certificate is accepted only because its own authority file is named
        // here.
        GameMidlet::trustedCaFile = server.caFile();
        GameMidlet::loadServerList();
    }
    const std::vector<Entry> downloaded = {{"Máy chủ 1", "127.0.0.7", 14444, 0, 0, 0},
                                           {"World", "127.0.0.8", 14445, 1, 1, 0}};
    EXPECT_EQ(currentList(), downloaded);
    // The server is gone: the second start reads the record.
    clearList();
    GameMidlet::loadServerList();
    EXPECT_EQ(currentList(), downloaded);
}

TEST_F(ServerListTest, AnUntrustedCertificateFallsBack) {
    TlsTestServer server;
    if (!server.ok()) GTEST_SKIP() << "openssl cannot serve here";
    server.addFile("servers.txt", "X:127.0.0.9:1:0:0");
    Config::set("serverListUrl", base64(server.url("/servers.txt")));
    // The path is static and may still be set from an earlier test, in which case this server's
    // certificate would be accepted.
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
    // The separator means that a phrase searched for below must stand within one line of the
    // dialog, since a match cannot run across a line break.
    for (const auto& line : GameCanvas::msgDlg->lines) shown += line + "|";
    EXPECT_NE(shown.find("Top up: MW 100"), std::string::npos) << shown;
    EXPECT_NE(shown.find("gửi tới 8079"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("sms:"), std::string::npos) << shown;
}

TEST(ConfigTest, ReadsKeyValueLines) {
    // Blanks around key and value and the carriage return go, while the blank inside "two words"
    // stays. Comments, lines without "=" and lines with an empty key are skipped, but an empty
    // value is kept, as for c.
    const auto v = Config::parse("# comment\n a = 1 \nb=two words\r\nnoequals\n=x\nc =\n");
    EXPECT_EQ(v, (std::map<std::string, std::string>{{"a", "1"}, {"b", "two words"}, {"c", ""}}));
}
