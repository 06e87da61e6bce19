#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Types.h"

// The record store: named byte records kept in the platform's key-value store as upper-case
// hexadecimal text. The main thread works on the store directly; other threads hand each
// request to the main thread through a one-slot mailbox served by update() every fixed step.
class RMS {
public:
    using Bytes = std::vector<sbyte>;

    static void saveData(const std::string& name, const Bytes& bytes);
    // The bytes, or nullopt when absent, empty or unreadable.
    static std::optional<Bytes> loadData(const std::string& name);
    // Stores the bytes under the given name, exactly as saveData.
    static void saveDataAsCurrent(const std::string& name, const Bytes& bytes);
    // Removes the record, and a plain file of that name in the data folder if one exists.
    static void deleteData(const std::string& name);

    // One byte: the low 8 bits; read back signed, -1 when absent.
    static int loadInt(const std::string& name);
    static void saveInt(const std::string& name, int value);
    // Stored inverted: the byte 0 means true; an absent record reads false.
    static bool loadBool(const std::string& name);
    static void saveBool(const std::string& name, bool value);
    // A 16-bit big-endian byte length, then UTF-8; nullopt when absent or unreadable.
    static std::optional<std::string> loadString(const std::string& name);
    static void saveString(const std::string& name, const std::string& text);

    // Deletes the cached game data, so that the tables are fetched again.
    static void clearGameData();
    static const std::vector<std::string>& gameDataRecords();

    // Serves one mailbox request; the fixed step calls it on the main thread.
    static void update();
    // 0 idle, 1 being served (or answered, not yet collected), 2 save or 3 load requested.
    static int mailboxStatus();

    // Remembered passwords live in the platform's credential store under the record's name,
    // never in a record; without a keyring answering they are not remembered, except a guest's
    // (the password the server made for a guest account, which cannot be had again): that one
    // goes to the file credential store, and into the keyring once one answers. An empty
    // password forgets it. A password still found in a plain record (one text record, like
    // "pass") is moved there once and the record deleted.
    static void savePassword(const std::string& name, const std::string& password, bool guest = false);
    static std::string loadPassword(const std::string& name);
    // The login screen's remembered login "kvlogin": the record holds the account and an
    // empty second text, the password goes to the credential store. A record still holding a
    // password is rewritten without it once.
    static void saveLogin(const std::string& account, const std::string& password);
    static std::optional<std::pair<std::string, std::string>> loadLogin();

    // The stored text form: two upper-case hexadecimal digits per byte.
    static std::string encodeHex(const Bytes& bytes);
    // Either letter case; nullopt (and the parse-failure log line) on an odd length or a
    // digit that is not hexadecimal; nullopt for the empty text.
    static std::optional<Bytes> decodeHex(const std::string& text);
    static Bytes encodeText(const std::string& text);
    static std::optional<std::string> decodeText(const Bytes& bytes);

    static constexpr int pollMs = 5;
    static constexpr int maxPolls = 500;

private:
    enum Status { Idle = 0, Serving = 1, SaveRequested = 2, LoadRequested = 3 };
    static std::optional<Bytes> directLoad(const std::string& name);
    static bool directSave(const std::string& name, const Bytes& bytes);
    static bool deleteRecord(const std::string& name);
    static std::optional<Bytes> mailboxLoad(const std::string& name);
    static void mailboxSave(const std::string& name, const Bytes& bytes);
    static bool tryPost(int request, const std::string& name, const Bytes& bytes);
    // Polls until the posted request is served; false on time-out (the request stays posted).
    // A caller holding the world lock lets go of it while it waits, so that the fixed step
    // (which holds it) can serve the request.
    static bool awaitServed(std::optional<Bytes>* result);

    // The mailbox. `status` follows the request; once served the slot stays held (status 1)
    // until its poster collects the answer, or is freed at once when the poster gave up.
    static inline std::mutex m_;
    static inline int status = Idle;
    static inline std::optional<Bytes> data;
    static inline std::string currentName;
    static inline bool served = false;
    static inline bool abandoned = false;
};
