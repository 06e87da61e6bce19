#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The persistent store of text keys and text values.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    virtual bool set(const std::string& key, const std::string& value) = 0;  // false on failure
    virtual bool remove(const std::string& key) = 0;
    virtual bool contains(const std::string& key) = 0;
    virtual std::vector<std::string> keys() = 0;
};

// SQLite file store (one table, bound parameters, one transaction per write). On failure to
// open or a damaged file: nullptr and *error set; *damaged tells a file that opens but is not a
// sound store (not a database, corrupt, or tables of another shape) from one that cannot be used
// at all (no access, locked).
std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path, std::string* error = nullptr,
                                               bool* damaged = nullptr);
std::unique_ptr<KeyValueStore> makeMemoryStore();

// The process's store. Before setStore it is an in-memory store.
KeyValueStore& store();
void setStore(std::unique_ptr<KeyValueStore> s);
// Opens "<dataDir>/store.db" as the process store. A damaged file is moved aside with its -wal
// and -shm files ("store.db.damaged-<date>") and a fresh store started, with one log line;
// when no store can be opened, falls back to memory and logs once.
void openDefaultStore();

}  // namespace platform
