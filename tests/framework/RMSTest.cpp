/*
 * Checks RMS, which keeps small records as hex text in a key-value store, from the byte codec up
 * to login records. The fixture's thread counts as the main one and reaches the store directly;
 * requests from other threads wait in a mailbox until the main thread runs RMS::update(), so the
 * threaded tests must keep calling it or stall on purpose. Passwords take another way, into a
 * credential store, and the last tests check that they leave the ordinary records. Each test
 * starts with empty in-memory stores, and some replace them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "support/LogCapture.h"
#include "framework/RMS.h"
#include "platform/Clock.h"
#include "platform/Credentials.h"
#include "platform/Files.h"
#include "platform/KeyValueStore.h"
#include "platform/Threads.h"

namespace fs = std::filesystem;
using Bytes = RMS::Bytes;

namespace {

// Marks the test's thread as the main one before any RMS call, since that decides whether a
// request is served directly or has to go through the mailbox.
class RMSTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::markMainThread();
        platform::setStore(platform::makeMemoryStore());
        platform::setCredentials(platform::makeMemoryCredentialStore());
    }
    // Reads the text beneath RMS, so a test can check the stored form and not just that saving and
    // loading agree with each other.
    static std::optional<std::string> stored(const std::string& key) {
        return platform::store().get(key);
    }
};

// A store that records removals and refuses one key.
class RecordingStore : public platform::KeyValueStore {
public:
    std::vector<std::string> removed;
    std::string refuse;
    std::map<std::string, std::string> values;
    std::optional<std::string> get(const std::string& k) override {
        auto it = values.find(k);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    bool set(const std::string& k, const std::string& v) override {
        values[k] = v;
        return true;
    }
    bool remove(const std::string& k) override {
        // Recorded before the refusal, so the list shows attempts and not successes; the refused
        // key appears in it and also stays in values.
        removed.push_back(k);
        if (k == refuse) return false;
        values.erase(k);
        return true;
    }
    bool contains(const std::string& k) override { return values.count(k) > 0; }
    std::vector<std::string> keys() override {
        std::vector<std::string> out;
        // The map hands out its keys in sorted order, and the comparison in the clearing test
        // relies on that.
        for (auto& [k, v] : values) out.push_back(k);
        return out;
    }
};

// Runs fixed steps on this (main) thread until done is set.
void pumpUntil(const std::atomic<bool>& done) {
    while (!done.load()) {
        // Serves what the workers have posted. Joining a worker without this loop would leave it
        // waiting for a request that nobody handles.
        RMS::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Opened in binary mode so that the bytes of a database file arrive unchanged.
std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(RMSTest, HexCodecReadsEitherCaseAndWritesUpperCase) {
    // Bytes are signed, so -1 is written as FF; 10 becomes 0A with its leading zero, which keeps
    // two digits for each byte.
    EXPECT_EQ(RMS::encodeHex({10, -1, 0, 0x5c}), "0AFF005C");
    EXPECT_EQ(RMS::decodeHex("0aff005c"), (Bytes{10, -1, 0, 0x5c}));
    EXPECT_EQ(RMS::decodeHex("0AfF"), (Bytes{10, -1}));
    EXPECT_EQ(RMS::decodeHex(""), std::nullopt);

    RMS::saveData("r", {10, -1});
    EXPECT_EQ(stored("r"), "0AFF");
    EXPECT_EQ(RMS::loadData("r"), (Bytes{10, -1}));
}

// The samples cover an odd number of digits, a letter beyond F, bad digits ahead of good ones, and
// a space in place of a digit.
TEST_F(RMSTest, MalformedStoredTextReadsNullAndLogs) {
    for (const char* bad : {"0AF", "0G", "zz00", " 1"}) {
        // Adding the second character's code gives each sample a log name of its own: 65, 71, 122
        // and 49. A line from an earlier sample therefore cannot satisfy the check.
        LogCapture log(std::string("bad") + std::to_string(bad[1]));
        platform::store().set("r", bad);
        EXPECT_EQ(RMS::loadData("r"), std::nullopt) << bad;
        EXPECT_TRUE(log.contains("PARSE RMS STRING FAIL")) << bad;
    }
}

TEST_F(RMSTest, IntRecordsKeepTheLowByteSigned) {
    EXPECT_EQ(RMS::loadInt("n"), -1);
    // One byte is kept and read back signed. 200 is C8, which reads as 200 - 256 = -56; 1000 is
    // 3E8, its low byte E8 is 232, and that reads as -24.
    const std::pair<int, int> cases[] = {{200, -56}, {256, 0}, {255, -1}, {5, 5}, {-128, -128}, {1000, -24}};
    for (auto [in, out] : cases) {
        RMS::saveInt("n", in);
        EXPECT_EQ(RMS::loadInt("n"), out) << in;
    }
    RMS::saveInt("n", 200);
    EXPECT_EQ(stored("n"), "C8");
}

// One stored text and what each of the four readers must make of it, since the same bytes can be
// good for one reader and too short for another.
struct StoredCase {
    const char* text;  // as kept in the store; nullptr: no record
    int asInt;
    bool asBool;
    std::optional<std::string> asString;
    bool asLogin;
};

// Every record reader on absent, empty, short and malformed records: an empty record reads as
// absent, and nothing reads past the end.
TEST_F(RMSTest, RecordReadersTakeEmptyShortAndMalformedRecordsAsAbsent) {
    // In "000141" the first byte 0 reads as int 0 and as true, and as a text it is the length 1
    // followed by 41, the letter A. "00034142" promises three bytes and holds two, so the text
    // reader gives null while the int and bool readers still succeed.
    const StoredCase cases[] = {
        {nullptr, -1, false, std::nullopt, false},
        {"", -1, false, std::nullopt, false},
        {"0", -1, false, std::nullopt, false},
        {"ZZ", -1, false, std::nullopt, false},
        {"00", 0, true, std::nullopt, false},  // too short for a text length
        {"0000", 0, true, "", false},
        {"00000000", 0, true, "", true},
        // A text cut inside its bytes is unreadable, as a reader finds it.
        {"0005", 0, true, std::nullopt, false},
        {"00034142", 0, true, std::nullopt, false},
        {"000141", 0, true, "A", false},
        {"FF", -1, false, std::nullopt, false},  // a negative text length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? std::string("\"") + c.text + "\"" : "absent");
        // The text is stored twice because loadLogin() takes no name and reads the record
        // "kvlogin".
        for (const char* name : {"r", "kvlogin"}) {
            // Removed first, or the row without a record would find the text of an earlier row.
            platform::store().remove(name);
            if (c.text) platform::store().set(name, c.text);
        }
        EXPECT_EQ(RMS::loadInt("r"), c.asInt);
        EXPECT_EQ(RMS::loadBool("r"), c.asBool);
        EXPECT_EQ(RMS::loadString("r"), c.asString);
        EXPECT_EQ(RMS::loadLogin().has_value(), c.asLogin);
    }
}

// Byte 0 means true and other values mean false, so 7 reads as false, just like a missing record.
// Code that saves a flag with saveInt must allow for the inversion.
TEST_F(RMSTest, BoolsAreStoredInverted) {
    EXPECT_FALSE(RMS::loadBool("b"));
    RMS::saveBool("b", true);
    EXPECT_EQ(stored("b"), "00");
    EXPECT_TRUE(RMS::loadBool("b"));
    RMS::saveBool("b", false);
    EXPECT_EQ(stored("b"), "01");
    EXPECT_FALSE(RMS::loadBool("b"));
    RMS::saveInt("b", 7);
    EXPECT_FALSE(RMS::loadBool("b"));
}

TEST_F(RMSTest, TextRoundTripAndAbsentValues) {
    RMS::saveString("s", "Xin chào 𝄞");
    EXPECT_EQ(RMS::loadString("s"), "Xin chào 𝄞");
    RMS::saveString("s", "ab");
    // The text is preceded by its length in two bytes, high byte first: 0002, then 61 and 62 for
    // "ab".
    EXPECT_EQ(stored("s"), "00026162");
    RMS::saveString("s", "");
    EXPECT_EQ(RMS::loadString("s"), "");

    EXPECT_EQ(RMS::loadString("none"), std::nullopt);
    EXPECT_EQ(RMS::loadData("none"), std::nullopt);
    RMS::saveData("empty", {});
    // A record saved without bytes cannot be told from one that was never saved.
    EXPECT_EQ(RMS::loadData("empty"), std::nullopt);
    EXPECT_EQ(RMS::loadInt("empty"), -1);

    platform::store().set("s", "8001");  // a count with the high bit set
    EXPECT_EQ(RMS::loadString("s"), std::nullopt);
    platform::store().set("s", "00");  // too short for a count
    EXPECT_EQ(RMS::loadString("s"), std::nullopt);
    platform::store().set("s", "000361");  // cut inside the text
    EXPECT_EQ(RMS::loadString("s"), std::nullopt);
}

TEST_F(RMSTest, SaveDataAsCurrentStoresUnderTheGivenName) {
    RMS::saveData("other", {1});
    RMS::saveDataAsCurrent("icon 12", {7, 8});
    EXPECT_EQ(RMS::loadData("icon 12"), (Bytes{7, 8}));
    EXPECT_EQ(RMS::loadData("other"), (Bytes{1}));
}

TEST_F(RMSTest, DeleteDataRemovesTheRecordAndOnlyAPlainDataFile) {
    // The process id keeps runs that go on at the same time out of each other's directories.
    fs::path dir = fs::temp_directory_path() / ("rmsdel-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    platform::setDataDir((dir / "data").string());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before deleteData() looks for it.
    std::ofstream(dir / "data" / "kv_image") << "x";
    std::ofstream(dir / "outside") << "x";

    RMS::saveInt("kv_image", 1);
    RMS::deleteData("kv_image");
    EXPECT_FALSE(fs::exists(dir / "data" / "kv_image"));
    EXPECT_EQ(RMS::loadInt("kv_image"), -1);

    // This name would lead out of the data directory if joined to it. The record goes, but the
    // file next to the directory must stay.
    RMS::saveInt("../outside", 1);
    RMS::deleteData("../outside");
    EXPECT_TRUE(fs::exists(dir / "outside"));
    EXPECT_EQ(RMS::loadInt("../outside"), -1);
    fs::remove_all(dir);
}

TEST_F(RMSTest, ClearGameDataDeletesInOrderAndCarriesOnAfterAFailure) {
    auto owned = std::make_unique<RecordingStore>();
    // Ownership moves to the platform on the next line; the plain pointer stays usable for as long
    // as this store remains installed.
    RecordingStore* rec = owned.get();
    platform::setStore(std::move(owned));
    for (const auto& n : RMS::gameDataRecords()) RMS::saveInt(n, 1);
    // Not one of the game data records, so clearing must leave it alone.
    RMS::saveInt("indLanguage", 1);
    // "map" stands in the middle of the list, so the names after it show that one failed removal
    // does not stop the others.
    rec->refuse = "map";

    LogCapture log("clear");
    RMS::clearGameData();
    const std::vector<std::string> expected = {
        "kv_arrow", "kv_effect", "kv_image", "kv_part", "kv_skill", "data", "dataVersion", "map",
        "mapVersion", "skill", "skillVersion", "item", "itemVersion", "skillnhanban"};
    EXPECT_EQ(rec->removed, expected);
    EXPECT_TRUE(log.contains("Xoa RMS Error"));
    EXPECT_EQ(rec->keys(), (std::vector<std::string>{"indLanguage", "map"}));
}

TEST_F(RMSTest, OtherThreadsGoThroughTheMailbox) {
    RMS::saveString("shared", "before");
    // Plain variables are enough here: the worker writes them and this thread reads them after
    // join().
    std::optional<std::string> seen;
    int readInt = 0;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        seen = RMS::loadString("shared");
        RMS::saveInt("fromWorker", 200);
        readInt = RMS::loadInt("fromWorker");
        done = true;
    });
    // The pumping must come before join(), because the worker cannot finish until its three
    // requests have been served.
    pumpUntil(done);
    worker.join();
    EXPECT_EQ(seen, "before");
    EXPECT_EQ(readInt, -56);
    EXPECT_EQ(RMS::loadInt("fromWorker"), -56);
    EXPECT_EQ(RMS::mailboxStatus(), 0);
}

// Both threads post to the one mailbox at the same time. With different prefixes, a save lost or
// overwritten in the mailbox shows as a wrong value under its own name.
TEST_F(RMSTest, ConcurrentSavesFromTwoThreadsBothLand) {
    std::atomic<int> finished{0};
    std::atomic<bool> done{false};
    auto body = [&](std::string prefix) {
        for (int i = 0; i < 5; ++i) RMS::saveInt(prefix + std::to_string(i), i + 1);
        // The increment is atomic and returns the new count, so just the thread that finishes
        // second sets done, and pumping does not stop while the other still waits.
        if (++finished == 2) done = true;
    };
    std::thread a(body, "a"), b(body, "b");
    pumpUntil(done);
    a.join();
    b.join();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RMS::loadInt("a" + std::to_string(i)), i + 1);
        EXPECT_EQ(RMS::loadInt("b" + std::to_string(i)), i + 1);
    }
}

TEST_F(RMSTest, LoadWhileAnotherThreadsSaveIsPendingIsRefusedAtOnce) {
    LogCapture log("refuse");
    std::atomic<bool> saved{false};
    // Nothing runs update() yet, so this save stays posted and keeps the mailbox busy while the
    // load is tried.
    std::thread saver([&] {
        RMS::saveInt("a", 3);
        saved = true;
    });
    while (RMS::mailboxStatus() != 2) std::this_thread::yield();

    // Starts with a value, so that finding null afterwards proves the load returned it.
    std::optional<Bytes> loaded = Bytes{1};
    std::thread loader([&] { loaded = RMS::loadData("b"); });
    loader.join();  // refused without waiting for the main thread
    EXPECT_EQ(loaded, std::nullopt);
    EXPECT_TRUE(log.contains("Cannot load RMS b because current is loading a"));

    // The refused load must not have disturbed the pending save, which is served now.
    pumpUntil(saved);
    saver.join();
    EXPECT_EQ(RMS::loadInt("a"), 3);
}

TEST_F(RMSTest, TimedOutRequestIsServedLaterAndFreesTheSlot) {
    // The wait is measured on this clock, so the time-out is reached by advancing it, without real
    // waiting.
    platform::ManualClock clock;
    platform::setClock(&clock);
    LogCapture log("late");
    std::atomic<bool> gaveUp{false};
    std::thread saver([&] {
        RMS::saveInt("late", 9);
        gaveUp = true;
    });
    // Each round moves the clock by one poll interval and gives the saver a turn, until it gives
    // up.
    while (!gaveUp) {  // time passes, but no fixed step runs
        clock.advance(RMS::pollMs);
        std::this_thread::yield();
    }
    saver.join();
    EXPECT_TRUE(log.contains("TOO LONG TO SAVE RMS late"));
    EXPECT_EQ(platform::store().get("late"), std::nullopt);

    // Giving up ends the caller's wait but does not withdraw the request, so a save reported as
    // too slow can still be written later.
    RMS::update();  // the request is still posted
    EXPECT_EQ(RMS::loadInt("late"), 9);
    EXPECT_EQ(RMS::mailboxStatus(), 0);
    // The clock is a local variable, so the platform has to let go of it before this function
    // returns.
    platform::setClock(nullptr);
}

// The worker holds the world lock while it waits for the mailbox, and the serving thread needs
// that lock first. Unless the wait gives the lock up, neither side can go on and the request runs
// into its time-out.
TEST_F(RMSTest, AThreadHoldingTheWorldLetsTheFixedStepServeItsRequests) {
    LogCapture log("world");
    std::atomic<bool> done{false};
    int seen = 0;
    std::thread worker([&] {
        platform::WorldGuard world;  // as an automation thread does while it reads the world
        RMS::saveInt("w", 4);
        seen = RMS::loadInt("w");
        done = true;
    });
    while (!done) {  // the fixed step takes the world lock before it serves the mailbox
        {
            platform::WorldGuard world;
            RMS::update();
        }
        // The guard's block has ended, so the lock is free during the sleep and the worker can
        // take it back.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    EXPECT_EQ(seen, 4);
    EXPECT_FALSE(log.contains("TOO LONG"));
}

// ---- remembered passwords ----

TEST_F(RMSTest, PasswordsNeverReachTheStoreFile) {
    fs::path dir = fs::temp_directory_path() / ("rmspw-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    // A store on disk is needed here, because the test searches the bytes that are really written.
    auto sqlite = platform::openSqliteStore((dir / "store.db").string(), &error);
    ASSERT_TRUE(sqlite) << error;
    platform::setStore(std::move(sqlite));

    const std::string secret = "Pa55-w0rd!";
    RMS::saveString("acc", "player1");
    RMS::savePassword("pass", secret);
    RMS::saveLogin("player1", secret);
    EXPECT_EQ(RMS::loadPassword("pass"), secret);
    EXPECT_EQ(RMS::loadLogin(), std::make_pair(std::string("player1"), secret));
    platform::setStore(platform::makeMemoryStore());  // closes the file

    // Records are kept as hex, so a leaked password would most likely appear in that form; the
    // search covers both the plain and the hex text.
    auto hex = [](const std::string& t) { return RMS::encodeHex(Bytes(t.begin(), t.end())); };
    std::string all;
    // Reads each file in the directory, so that files SQLite may put beside the database are
    // searched as well.
    for (const auto& e : fs::directory_iterator(dir)) all += fileBytes(e.path());
    EXPECT_NE(all.find(hex("player1")), std::string::npos);  // the records are there...
    EXPECT_EQ(all.find(secret), std::string::npos);          // ...the password is not
    EXPECT_EQ(all.find(hex(secret)), std::string::npos);
    fs::remove_all(dir);
}

TEST_F(RMSTest, PlainPasswordRecordsAreMovedOnce) {
    RMS::saveString("pass", "old");
    // Loading is what moves the password: it returns the plain record's text, removes that record
    // and puts the text into the credential store.
    EXPECT_EQ(RMS::loadPassword("pass"), "old");
    EXPECT_EQ(platform::store().get("pass"), std::nullopt);
    EXPECT_EQ(platform::credentials().load("pass"), "old");

    // The older login record is two texts back to back, name and password, each with its own
    // length in front.
    Bytes legacy = RMS::encodeText("me");
    Bytes pw = RMS::encodeText("hidden");
    legacy.insert(legacy.end(), pw.begin(), pw.end());
    RMS::saveData("kvlogin", legacy);
    EXPECT_EQ(RMS::loadLogin(), std::make_pair(std::string("me"), std::string("hidden")));
    Bytes rewritten = RMS::encodeText("me");
    Bytes none = RMS::encodeText("");
    rewritten.insert(rewritten.end(), none.begin(), none.end());
    // The record keeps its two-text layout and its name, but the password's place now holds an
    // empty text.
    EXPECT_EQ(RMS::loadData("kvlogin"), rewritten);
    // A second load no longer finds the password in the record, so it must come from the
    // credential store.
    EXPECT_EQ(RMS::loadLogin(), std::make_pair(std::string("me"), std::string("hidden")));
}

TEST_F(RMSTest, WithoutAKeyringPasswordsAreNotRemembered) {
    platform::setCredentials(platform::makeUnavailableCredentialStore());
    RMS::savePassword("pass", "secret");
    EXPECT_EQ(RMS::loadPassword("pass"), "");
    // Losing the password must not cost the name, which is still saved and loaded.
    RMS::saveLogin("me", "secret");
    EXPECT_EQ(RMS::loadLogin(), std::make_pair(std::string("me"), std::string("")));

    RMS::saveString("pass", "legacy");  // an old clear record is still dropped
    // The old text is handed out this once. With nowhere to move it, the next load finds nothing,
    // so the user would have to type it again.
    EXPECT_EQ(RMS::loadPassword("pass"), "legacy");
    EXPECT_EQ(platform::store().get("pass"), std::nullopt);
    EXPECT_EQ(RMS::loadPassword("pass"), "");
}

TEST_F(RMSTest, EmptyPasswordForgetsIt) {
    RMS::savePassword("pass", "x");
    RMS::savePassword("pass", "");
    EXPECT_EQ(RMS::loadPassword("pass"), "");
    RMS::saveLogin("me", "y");
    RMS::saveLogin("", "");
    // The result is still a pair and not null, since a login record exists; callers cannot take a
    // value here as proof of a remembered name.
    EXPECT_EQ(RMS::loadLogin(), std::make_pair(std::string(""), std::string("")));
}
