/*
 * Runs the memory and SQLite key-value stores through the same operations, then checks what the
 * SQLite one leaves on disk after a reopen, a removal, damage to the file and a killed writer.
 * Some tests hold a store they opened themselves; others use the shared store(), which
 * openDefaultStore sets up from the data folder and setStore replaces. The shared store, data
 * folder, clock and log threshold are set through free functions and are not part of the fixture.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

using namespace platform;

namespace {
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { setLogThreshold(LogLevel::Error); }
    TempDir dir;
    std::string dbPath() const { return dir.file("store.db"); }
};

// Expects an empty store and leaves two records in it, the hostile key and KVlink. The reopen test
// relies on KVlink ending as "00" and on "empty" being gone.
void expectRoundTrip(KeyValueStore& s) {
    // This text would end a quoted SQL literal and drop the table if it were pasted into a
    // statement; as key and as value it must come back unchanged.
    const std::string hostile = "'); DROP TABLE kv; --";
    EXPECT_FALSE(s.get("missing").has_value());
    EXPECT_TRUE(s.set("KVlink", "0A0BFF"));
    EXPECT_TRUE(s.set(hostile, hostile));
    EXPECT_TRUE(s.set("empty", ""));
    EXPECT_TRUE(s.set("KVlink", "00"));  // replaces
    EXPECT_EQ(s.get("KVlink"), "00");
    EXPECT_EQ(s.get(hostile), hostile);
    // An empty value is still a record: get gives an empty string here, but no value for a missing
    // key.
    EXPECT_EQ(s.get("empty"), "");
    EXPECT_TRUE(s.contains("empty"));
    // The order is by byte value, not by insertion: the quote (0x27) comes before K (0x4B), and K
    // before e (0x65).
    EXPECT_EQ(s.keys(), (std::vector<std::string>{hostile, "KVlink", "empty"}));
    EXPECT_TRUE(s.remove("empty"));
    // Removing a key that was never set counts as success.
    EXPECT_TRUE(s.remove("never there"));
    EXPECT_FALSE(s.contains("empty"));
}
// The store.db* files in the folder, by name.
std::vector<std::string> storeFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(StoreTest, MemoryStoreRoundTrip) {
    auto s = makeMemoryStore();
    expectRoundTrip(*s);
}

TEST_F(StoreTest, SqliteStoreRoundTripAndReopen) {
    {
        std::string error;
        auto s = openSqliteStore(dbPath(), &error);
        ASSERT_TRUE(s) << error;
        expectRoundTrip(*s);
        EXPECT_TRUE(s->set("ti\u1EBFng", "Vi\u1EC7t"));
    }
    auto again = openSqliteStore(dbPath());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->get("KVlink"), "00");
    EXPECT_EQ(again->get("ti\u1EBFng"), "Vi\u1EC7t");
    EXPECT_FALSE(again->contains("empty"));
}

// A removed value (an old password record moved to the keyring) leaves no copy in the files.
TEST_F(StoreTest, RemovedValuesLeaveNoTraceInTheFile) {
    const std::string secret = "50617373776F72642D3432";
    {
        auto s = openSqliteStore(dbPath());
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->set("kept", "visible-value"));
        ASSERT_TRUE(s->set("pass", secret));
    }
    {
        // The store that wrote the record was closed first, so the removal has to clear a value
        // that is already on disk.
        auto s = openSqliteStore(dbPath());
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->remove("pass"));
    }
    std::string all;
    // The log and journal files are searched too, as they can hold older copies of database pages;
    // a file that cannot be read is passed over.
    for (const char* suffix : {"", "-wal", "-journal"})
        if (auto bytes = readFileBytes(dbPath() + suffix)) all.append(bytes->begin(), bytes->end());
    // Finding the kept value shows that values can be seen as plain text in these bytes, which
    // gives the failed search for the secret its meaning.
    EXPECT_NE(all.find("visible-value"), std::string::npos);
    EXPECT_EQ(all.find(secret), std::string::npos);
}

// One way to spoil a store: damage receives the path where the store is expected and leaves a
// broken file there.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
};

// A damaged store is moved aside with its -wal and -shm files, a fresh store takes its place and
// one log line names the moved file.
TEST_F(StoreTest, ADamagedStoreIsMovedAsideAndAFreshOneStarted) {
    const DamageCase cases[] = {
        {"random bytes",
         [](const std::string& path) {
             std::vector<uint8_t> bytes(8192);
             // The pattern is the same on every run: indexes 0, 1 and 2 give 0, 131 and 262 - 256
             // = 6, so the file does not start with SQLite's header text.
             for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + i / 7);
             ASSERT_TRUE(writeFileBytes(path, bytes));
             ASSERT_TRUE(writeFileText(path + "-wal", "wal"));
             ASSERT_TRUE(writeFileText(path + "-shm", "shm"));
         }},
        {"a file cut in half",
         [](const std::string& path) {
             {
                 // The inner scope closes the store before its file is read and cut. The 400
                 // values of 100 characters come to 40,000 bytes, so there is much more than a
                 // header to cut.
                 auto s = openSqliteStore(path);
                 ASSERT_TRUE(s);
                 for (int i = 0; i < 400; ++i) ASSERT_TRUE(s->set("rec" + std::to_string(i), std::string(100, 'v')));
             }
             auto bytes = *readFileBytes(path);
             bytes.resize(bytes.size() / 2);
             ASSERT_TRUE(writeFileBytes(path, bytes));
         }},
        {"a foreign table",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
             // This is a valid SQLite file, so only the columns of kv can show that it is not a
             // usable store.
             ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (id INTEGER, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
         }},
    };
    ManualClock clock;  // the moved file's date: 2026-01-01 00:00:00 UTC
    // Must come before openDefaultStore, because the moved file's name takes its date from this
    // clock.
    setClock(&clock);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const std::string path = folder.file("store.db");
        c.damage(path);
        // Read after the damage and before the opening, to show later that the moved file is the
        // damaged one byte for byte.
        const auto before = readFileBytes(path);

        // c refers to an element of the array itself, so &c - cases is its index, 0 to 2, and
        // gives each capture its own name.
        LogCapture log(std::string("store-") + std::to_string(&c - cases));
        setDataDir(folder.path());
        openDefaultStore();
        EXPECT_TRUE(store().set("isSound", "01"));
        EXPECT_EQ(store().get("isSound"), "01");
        // The shared store is let go first, so the value below is read back through a new store on
        // the same path.
        setStore(nullptr);
        auto fresh = openSqliteStore(path);
        ASSERT_TRUE(fresh);  // a file store, not the memory fallback
        EXPECT_EQ(fresh->get("isSound"), "01");
        fresh.reset();

        const std::string moved = "store.db.damaged-20260101-000000";
        const auto files = storeFiles(folder.path());
        EXPECT_NE(std::find(files.begin(), files.end(), moved), files.end()) << ::testing::PrintToString(files);
        EXPECT_EQ(readFileBytes(folder.file(moved)), before);
        // The damaged file's -wal and -shm never stay beside the fresh store: those the library
        // keeps are moved with it (it removes those it cannot use itself).
        EXPECT_NE(readFileText(path + "-wal"), "wal");
        EXPECT_NE(readFileText(path + "-shm"), "shm");
        const std::string text = log.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find(folder.file(moved)), std::string::npos) << text;
    }
    setClock(nullptr);
}

TEST_F(StoreTest, UncreatableDataFolderFallsBackToMemory) {
    // "plain" is a file, so no folder can be made below it, and the default store cannot have its
    // file there.
    ASSERT_TRUE(writeFileText(dir.file("plain"), "a file, not a folder"));
    setDataDir(dir.file("plain/sub"));
    openDefaultStore();
    EXPECT_TRUE(store().set("k", "v"));
    EXPECT_EQ(store().get("k"), "v");
}

TEST_F(StoreTest, DefaultStoreLivesInTheDataFolder) {
    // This folder does not exist yet and has to be created on the way to store.db.
    setDataDir(dir.file("data"));
    openDefaultStore();
    EXPECT_TRUE(store().set("indLanguage", "01"));
    setStore(nullptr);  // back to memory: the file is closed
    EXPECT_FALSE(store().contains("indLanguage"));
    auto reopened = openSqliteStore(dir.file("data/store.db"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->get("indLanguage"), "01");
}

// A process killed between writes loses nothing that a write had reported done.
TEST_F(StoreTest, KilledWriterLosesNoCommittedRecord) {
    // The child sends a record's number only after set has returned true, so each number read from
    // the pipe stands for a write reported done.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        auto s = openSqliteStore(dbPath());
        // _exit skips the exit handlers and buffered output the child copied from the test
        // process; the codes 2, 3 and 4 tell which step failed.
        if (!s) _exit(2);
        for (int i = 0;; ++i) {
            if (!s->set("rec" + std::to_string(i), std::to_string(i * 7))) _exit(3);
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(4);
        }
    }
    // A pipe reports its end only when every write end is closed, so with this copy open the read
    // below would block for good if the child ended early.
    close(acks[1]);
    int last = -1, i;
    while (last < 200 && read(acks[0], &i, sizeof i) == sizeof i) last = i;
    // The child loops without end, so it is killed at whatever point of a write it has reached.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself with " << WEXITSTATUS(status);
    ASSERT_GE(last, 200);

    auto s = openSqliteStore(dbPath());
    ASSERT_TRUE(s);
    // The child may have got past last before it died; only the acknowledged records are demanded.
    // Record 200, for example, must hold "1400".
    for (int k = 0; k <= last; ++k) ASSERT_EQ(s->get("rec" + std::to_string(k)), std::to_string(k * 7)) << k;
    s.reset();

    // Such a store is healthy: it is opened in place, never moved aside.
    setDataDir(dir.path());
    openDefaultStore();
    EXPECT_EQ(store().get("rec0"), "0");
    setStore(nullptr);
    for (const auto& f : storeFiles(dir.path())) EXPECT_EQ(f.find("damaged"), std::string::npos) << f;
}

TEST_F(StoreTest, SqliteStoreServesSeveralThreads) {
    setStore(openSqliteStore(dbPath()));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 25; ++i) {
                const std::string key = std::to_string(t) + "-" + std::to_string(i);
                store().set(key, key);
                // The store may be replaced between set and get; the key is still found because
                // both stores use the same file.
                EXPECT_EQ(store().get(key), key);
            }
        });
    }
    // Replacing the store while the others write must not pull it from under them.
    setStore(openSqliteStore(dbPath()));
    for (auto& th : threads) th.join();
    // Four threads with 25 keys each, "0-0" to "3-24", make 100, whichever of the two stores took
    // each write.
    EXPECT_EQ(store().keys().size(), 100u);
}
