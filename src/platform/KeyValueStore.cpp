#include "platform/KeyValueStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace platform {

namespace {

class MemoryStore final : public KeyValueStore {
public:
    std::optional<std::string> get(const std::string& key) override {
        std::lock_guard lock(m_);
        auto it = map_.find(key);
        if (it == map_.end()) return std::nullopt;
        return it->second;
    }
    bool set(const std::string& key, const std::string& value) override {
        std::lock_guard lock(m_);
        map_[key] = value;
        return true;
    }
    bool remove(const std::string& key) override {
        std::lock_guard lock(m_);
        map_.erase(key);
        return true;
    }
    bool contains(const std::string& key) override {
        std::lock_guard lock(m_);
        return map_.count(key) > 0;
    }
    std::vector<std::string> keys() override {
        std::lock_guard lock(m_);
        std::vector<std::string> out;
        out.reserve(map_.size());
        for (const auto& [k, v] : map_) out.push_back(k);
        return out;
    }

private:
    std::mutex m_;
    std::map<std::string, std::string> map_;
};

// One table of text keys and values. Every statement is prepared once with bound parameters;
// each write runs in autocommit mode and so is a transaction of its own. WAL with
// synchronous=FULL: a committed write survives a crash of the process and of the machine.
class SqliteStore final : public KeyValueStore {
public:
    ~SqliteStore() override {
        for (sqlite3_stmt* s : {get_, set_, remove_, keys_}) sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    static std::unique_ptr<SqliteStore> open(const std::string& path, std::string* error, bool* damaged) {
        std::unique_ptr<SqliteStore> s(new SqliteStore);
        if (damaged) *damaged = false;
        auto fail = [&](const std::string& what) -> std::unique_ptr<SqliteStore> {
            if (error) *error = what + (s->db_ ? std::string(": ") + sqlite3_errmsg(s->db_) : std::string());
            if (damaged && s->db_) {
                const int code = sqlite3_errcode(s->db_) & 0xFF;
                if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) *damaged = true;
            }
            return nullptr;
        };
        // The file opens but is damaged or is not a store of this program's shape.
        auto foreign = [&](const std::string& what) -> std::unique_ptr<SqliteStore> {
            if (damaged) *damaged = true;
            if (error) *error = what;
            return nullptr;
        };
        if (sqlite3_open_v2(path.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK)
            return fail("cannot open " + path);
        sqlite3_busy_timeout(s->db_, 2000);
        // Checked before anything is written, so that a file moved aside is as it was found.
        const std::optional<bool> intact = s->integrityOk();
        if (!intact) return fail("cannot check " + path);
        if (!*intact) return foreign(path + " is damaged");
        const std::optional<bool> ours = s->shapeOk();
        if (!ours) return fail("cannot read the tables of " + path);
        if (!*ours) return foreign(path + " holds tables of another program");
        // secure_delete overwrites what is removed, so that a record moved out of the store (an
        // old password) leaves no copy in the file, whatever the library's build default.
        if (!s->exec("PRAGMA journal_mode=WAL") || !s->exec("PRAGMA synchronous=FULL") ||
            !s->exec("PRAGMA secure_delete=ON"))
            return fail("cannot set up " + path);
        if (!s->exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"))
            return fail("cannot create the table in " + path);
        if (!s->prepare("SELECT value FROM kv WHERE key = ?1", &s->get_) ||
            !s->prepare("INSERT INTO kv (key, value) VALUES (?1, ?2) "
                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                        &s->set_) ||
            !s->prepare("DELETE FROM kv WHERE key = ?1", &s->remove_) ||
            !s->prepare("SELECT key FROM kv ORDER BY key", &s->keys_))
            return fail("cannot prepare the statements of " + path);
        return s;
    }

    std::optional<std::string> get(const std::string& key) override {
        std::lock_guard lock(m_);
        Reset r{get_};
        bindText(get_, 1, key);
        if (sqlite3_step(get_) != SQLITE_ROW) return std::nullopt;
        return columnText(get_, 0);
    }

    bool set(const std::string& key, const std::string& value) override {
        std::lock_guard lock(m_);
        Reset r{set_};
        bindText(set_, 1, key);
        bindText(set_, 2, value);
        return stepDone(set_, "write");
    }

    bool remove(const std::string& key) override {
        std::lock_guard lock(m_);
        Reset r{remove_};
        bindText(remove_, 1, key);
        return stepDone(remove_, "delete");
    }

    bool contains(const std::string& key) override { return get(key).has_value(); }

    std::vector<std::string> keys() override {
        std::lock_guard lock(m_);
        Reset r{keys_};
        std::vector<std::string> out;
        while (sqlite3_step(keys_) == SQLITE_ROW) out.push_back(columnText(keys_, 0));
        return out;
    }

private:
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    };

    SqliteStore() = default;

    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool prepare(const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    }

    // No table but kv, and kv (when present) of exactly the columns key and value; nullopt when
    // the tables could not be read.
    std::optional<bool> shapeOk() {
        std::vector<std::string> tables, columns;
        if (!collect("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", &tables) ||
            !collect("SELECT name FROM pragma_table_info('kv') ORDER BY cid", &columns))
            return std::nullopt;
        return (tables.empty() && columns.empty()) ||
               (tables == std::vector<std::string>{"kv"} && columns == std::vector<std::string>{"key", "value"});
    }

    bool collect(const char* sql, std::vector<std::string>* out) {
        sqlite3_stmt* s = nullptr;
        if (!prepare(sql, &s)) return false;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) out->push_back(columnText(s, 0));
        sqlite3_finalize(s);
        return rc == SQLITE_DONE;
    }

    // Whether the file passes the quick check; nullopt when the check could not run.
    std::optional<bool> integrityOk() {
        sqlite3_stmt* s = nullptr;
        if (!prepare("PRAGMA quick_check", &s)) return std::nullopt;
        std::optional<bool> ok;
        if (sqlite3_step(s) == SQLITE_ROW) ok = columnText(s, 0) == "ok";
        sqlite3_finalize(s);
        return ok;
    }

    static void bindText(sqlite3_stmt* s, int index, const std::string& text) {
        sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    static std::string columnText(sqlite3_stmt* s, int col) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
    }

    bool stepDone(sqlite3_stmt* s, const char* what) {
        if (sqlite3_step(s) == SQLITE_DONE) return true;
        logError(std::string("store: cannot ") + what + ": " + sqlite3_errmsg(db_));
        return false;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    std::mutex m_;
};

// The process store forwards to the installed store, which may be replaced while other
// threads use it: each call keeps the store it started with alive until it returns.
class ProcessStore final : public KeyValueStore {
public:
    std::optional<std::string> get(const std::string& key) override { return current()->get(key); }
    bool set(const std::string& key, const std::string& value) override { return current()->set(key, value); }
    bool remove(const std::string& key) override { return current()->remove(key); }
    bool contains(const std::string& key) override { return current()->contains(key); }
    std::vector<std::string> keys() override { return current()->keys(); }

    void replace(std::unique_ptr<KeyValueStore> s) {
        std::shared_ptr<KeyValueStore> next = s ? std::shared_ptr<KeyValueStore>(std::move(s)) : makeMemoryStore();
        std::lock_guard lock(m_);
        inner_.swap(next);
    }

private:
    std::shared_ptr<KeyValueStore> current() {
        std::lock_guard lock(m_);
        return inner_;
    }
    std::mutex m_;
    std::shared_ptr<KeyValueStore> inner_ = makeMemoryStore();
};

ProcessStore& processStore() {
    static ProcessStore s;
    return s;
}

}  // namespace

std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path, std::string* error, bool* damaged) {
    return SqliteStore::open(path, error, damaged);
}

std::unique_ptr<KeyValueStore> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

KeyValueStore& store() { return processStore(); }

void setStore(std::unique_ptr<KeyValueStore> s) { processStore().replace(std::move(s)); }

// Moves a damaged store and its -wal and -shm files aside under one free name
// "<path>.damaged-<UTC date and time>"; the name used, or nullopt when the file could not be moved.
std::optional<std::string> moveDamagedStore(const std::string& path) {
    const std::time_t t = static_cast<std::time_t>(wallClockMs() / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string target = path + ".damaged-" + stamp;
    for (int n = 2; fileExists(target) && n < 1000; ++n) target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) return std::nullopt;
    for (const char* suffix : {"-wal", "-shm"})
        if (fileExists(path + suffix)) std::filesystem::rename(path + suffix, target + suffix, ec);
    return target;
}

void openDefaultStore() {
    const std::string dir = dataDir();
    if (!createDirectories(dir)) {
        logError("cannot create the data folder " + dir + "; settings and cached data will not be kept");
        setStore(makeMemoryStore());
        return;
    }
    const std::string path = combinePath(dir, "store.db");
    std::string error;
    bool damaged = false;
    auto s = openSqliteStore(path, &error, &damaged);
    if (!s && damaged) {
        if (const auto moved = moveDamagedStore(path)) {
            s = openSqliteStore(path, &error);
            if (s) logError("the store was damaged (" + error + "): moved to " + *moved + "; a fresh store is in use");
        }
    }
    if (!s) {
        logError("cannot use the store (" + error + "); settings and cached data will not be kept");
        setStore(makeMemoryStore());
        return;
    }
    setStore(std::move(s));
}

}  // namespace platform
