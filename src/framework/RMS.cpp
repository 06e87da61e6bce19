/*
 * Keeps named byte records as hex text in the platform's key-value store, with numbers, flags and
 * texts encoded on top, and hands passwords to the credential stores. The main thread reads and
 * writes the records directly. Another thread posts its request in a one-slot mailbox and waits
 * until update(), run by the main thread's fixed step, has served it. The slot goes from Idle to
 * the request, then to Serving and back to Idle, with m_ guarding its fields.
 */
#include "framework/RMS.h"

#include <exception>

#include "framework/Main.h"
#include "framework/Out.h"
#include "net/myReader.h"
#include "net/myWriter.h"
#include "platform/Credentials.h"
#include "platform/Files.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Threads.h"

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The password of a plain record that holds exactly one text (as an old "pass" record does).
std::optional<std::string> plainPassword(const std::string& name) {
    auto bytes = RMS::loadData(name);
    if (!bytes) return std::nullopt;
    try {
        myReader r(std::move(*bytes));
        std::string text = r.readUTF();
        // Bytes left over mean another layout, such as the two texts of loginRecord, so the record
        // is not taken for a password.
        if (r.available() != 0) return std::nullopt;
        return text;
    } catch (const ReadFailure&) {
        return std::nullopt;
    }
}

std::string storedPassword(const std::string& name) {
    auto& keyring = platform::credentials();
    auto& file = platform::fileCredentials();
    if (!keyring.available()) return file.available() ? file.load(name).value_or("") : "";
    // A file written while no keyring answered moves into the keyring once one does.
    if (file.available())
        if (auto kept = file.load(name)) {
            // The file copy goes only after the keyring has taken the password; a refused save
            // leaves it there for the next load.
            if (keyring.save(name, *kept)) file.erase(name);
            return *kept;
        }
    return keyring.load(name).value_or("");
}

void rememberPassword(const std::string& name, const std::string& password, bool guest = false) {
    auto& keyring = platform::credentials();
    auto& file = platform::fileCredentials();
    if (keyring.available()) {
        // An empty password means forget it: the keyring entry goes here and the file entry just
        // below.
        if (password.empty()) keyring.erase(name);
        if (password.empty() || keyring.save(name, password)) {
            if (file.available()) file.erase(name);
            return;
        }
        Out::log("password not remembered: the keyring refused it");
    }
    // Without the keyring only a guest's password is kept, in the file.
    if (guest && !password.empty() && file.available() && file.save(name, password)) return;
    if (file.available()) file.erase(name);  // never an older account's password beside this one
    if (!password.empty() && !keyring.available()) Out::log("password not remembered: no credential store");
}

RMS::Bytes loginRecord(const std::string& account) {
    myWriter w;
    w.writeUTF(account);
    // The empty second text keeps the two-text layout that loadLogin reads, with no password in
    // it.
    w.writeUTF("");
    return w.getData();
}

}  // namespace

std::string RMS::encodeHex(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out(bytes.size() * 2, '0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Unsigned, so that the shift gives 0 to 15: -1 becomes 255 and is written as FF.
        const auto b = static_cast<byte>(bytes[i]);
        out[2 * i] = digits[b >> 4];
        out[2 * i + 1] = digits[b & 15];
    }
    return out;
}

std::optional<RMS::Bytes> RMS::decodeHex(const std::string& text) {
    // A record of no bytes encodes to an empty text, so it loads as if it were absent.
    if (text.empty()) return std::nullopt;
    if (text.size() % 2 != 0) {
        platform::logError("PARSE RMS STRING FAIL odd length " + std::to_string(text.size()));
        return std::nullopt;
    }
    Bytes out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            platform::logError("PARSE RMS STRING FAIL bad digit at " + std::to_string(i));
            return std::nullopt;
        }
        // 7F gives 7 * 16 + 15 = 127; 80 gives 128, which wraps to -128 as a signed byte.
        out.push_back(static_cast<sbyte>(hi * 16 + lo));
    }
    return out;
}

RMS::Bytes RMS::encodeText(const std::string& text) {
    myWriter w;
    w.writeUTF(text);
    return w.getData();
}

std::optional<std::string> RMS::decodeText(const Bytes& bytes) {
    try {
        myReader r(bytes);
        return r.readUTF();
    } catch (const ReadFailure&) {
        return std::nullopt;
    }
}

std::optional<RMS::Bytes> RMS::directLoad(const std::string& name) {
    auto text = platform::store().get(name);
    if (!text) return std::nullopt;
    return decodeHex(*text);
}

bool RMS::directSave(const std::string& name, const Bytes& bytes) {
    return platform::store().set(name, encodeHex(bytes));
}

// ---- the mailbox ----

bool RMS::tryPost(int request, const std::string& name, const Bytes& bytes) {
    std::lock_guard<std::mutex> lock(m_);
    // The slot stays taken until the waiter has collected its answer, or until update() has
    // finished a request whose waiter gave up.
    if (status != Idle) return false;
    currentName = name;
    if (request == SaveRequested)
        data = bytes;
    else
        data.reset();
    served = false;
    abandoned = false;
    status = request;
    return true;
}

// Polls for the answer, waiting pollMs up to maxPolls times. The wait lets go of the world lock,
// because the fixed step takes that lock before it reaches update(). The last round checks once
// more without waiting. Collecting the answer is what frees the slot.
bool RMS::awaitServed(std::optional<Bytes>* result) {
    for (int i = 0; i <= maxPolls; ++i) {
        if (i < maxPolls) platform::waitReleasingWorld(pollMs, platform::noStop());
        std::lock_guard<std::mutex> lock(m_);
        if (served) {
            if (result) *result = std::move(data);
            data.reset();
            served = false;
            status = Idle;
            return true;
        }
        if (i == maxPolls) abandoned = true;  // served later, then the slot frees itself
    }
    return false;
}

std::optional<RMS::Bytes> RMS::mailboxLoad(const std::string& name) {
    if (!tryPost(LoadRequested, name, {})) {
        std::string pending;
        {
            std::lock_guard<std::mutex> lock(m_);
            pending = currentName;
        }
        platform::logError("Cannot load RMS " + name + " because current is loading " + pending);
        return std::nullopt;
    }
    std::optional<Bytes> result;
    // After a timeout the result is still empty, so the caller sees the same as for a missing
    // record; only the log tells them apart.
    if (!awaitServed(&result)) platform::logError("TOO LONG TO LOAD RMS " + name);
    return result;
}

void RMS::mailboxSave(const std::string& name, const Bytes& bytes) {
    // A busy slot is waited for, within the same bound as the answer.
    bool posted = tryPost(SaveRequested, name, bytes);
    for (int i = 0; !posted && i < maxPolls; ++i) {
        platform::waitReleasingWorld(pollMs, platform::noStop());
        posted = tryPost(SaveRequested, name, bytes);
    }
    if (!posted) {
        std::string pending;
        {
            std::lock_guard<std::mutex> lock(m_);
            pending = currentName;
        }
        platform::logError("Cannot save RMS " + name + " because current is saving " + pending);
        return;
    }
    // A timeout does not cancel the save: the request stays in the slot and the next update()
    // still carries it out.
    if (!awaitServed(nullptr)) platform::logError("TOO LONG TO SAVE RMS " + name);
}

void RMS::update() {
    std::unique_lock<std::mutex> lock(m_);
    int request = status;
    if (request != LoadRequested && request != SaveRequested) return;
    // Serving keeps new posts out while the lock is released for the store access, and the copies
    // of name and bytes let that work run without the lock.
    status = Serving;
    std::string name = currentName;
    Bytes bytes = request == SaveRequested && data ? *data : Bytes{};
    lock.unlock();
    std::optional<Bytes> loaded;
    try {
        if (request == LoadRequested)
            loaded = directLoad(name);
        else
            directSave(name, bytes);
    } catch (const std::exception& e) {
        Out::logError(std::string("RMS.update ") + e.what());
    }
    // Reached after a caught exception too, so the waiter gets an empty answer instead of polling
    // to its limit.
    lock.lock();
    data = std::move(loaded);
    // Nobody will collect this answer, so it is dropped and the slot freed here.
    if (abandoned) {
        abandoned = false;
        data.reset();
        status = Idle;
    } else {
        served = true;
    }
}

int RMS::mailboxStatus() {
    std::lock_guard<std::mutex> lock(m_);
    return status;
}

// ---- records ----

void RMS::saveData(const std::string& name, const Bytes& bytes) {
    // The main thread must not go through the mailbox: it would wait for update(), which it runs
    // itself.
    if (Main::isMainThread())
        directSave(name, bytes);
    else
        mailboxSave(name, bytes);
}

std::optional<RMS::Bytes> RMS::loadData(const std::string& name) {
    return Main::isMainThread() ? directLoad(name) : mailboxLoad(name);
}

void RMS::saveDataAsCurrent(const std::string& name, const Bytes& bytes) { saveData(name, bytes); }

bool RMS::deleteRecord(const std::string& name) {
    bool ok = true;
    if (auto path = platform::dataFilePath(name); path && platform::fileExists(*path))
        ok = platform::removeFile(*path);
    auto& s = platform::store();
    // A record that was not there counts as deleted; this fails only when the store still holds it
    // afterwards.
    if (!s.remove(name) && s.contains(name)) ok = false;
    return ok;
}

void RMS::deleteData(const std::string& name) { deleteRecord(name); }

int RMS::loadInt(const std::string& name) {
    auto bytes = loadData(name);
    return bytes && !bytes->empty() ? bytes->front() : -1;  // an empty record reads as absent
}

// Only the low byte is kept: -128 to 127 survive, while 200 reads back as -56. A stored -1 looks
// the same as an absent record.
void RMS::saveInt(const std::string& name, int value) { saveData(name, {static_cast<sbyte>(value)}); }

// 0 stands for true, so an absent record, read as -1, gives false.
bool RMS::loadBool(const std::string& name) { return loadInt(name) == 0; }

void RMS::saveBool(const std::string& name, bool value) { saveInt(name, value ? 0 : 1); }

std::optional<std::string> RMS::loadString(const std::string& name) {
    auto bytes = loadData(name);
    if (!bytes) return std::nullopt;
    return decodeText(*bytes);
}

void RMS::saveString(const std::string& name, const std::string& text) {
    try {
        saveData(name, encodeText(text));
    } catch (const std::exception& e) {  // a text too long for its 16-bit count
        Out::logError(std::string("RMS.saveString ") + e.what());
    }
}

// The login and zoom level records are not in this list, so clearGameData leaves them in place.
const std::vector<std::string>& RMS::gameDataRecords() {
    static const std::vector<std::string> names = {
        "kv_arrow", "kv_effect",    "kv_image", "kv_part", "kv_skill",    "data",
        "dataVersion", "map",       "mapVersion", "skill", "skillVersion", "item",
        "itemVersion", "skillnhanban"};
    return names;
}

void RMS::clearGameData() {
    // A failed deletion is logged and the remaining names are still tried.
    for (const auto& name : gameDataRecords())
        if (!deleteRecord(name)) platform::logInfo("Xoa RMS Error");
}

// ---- remembered passwords ----

void RMS::savePassword(const std::string& name, const std::string& password, bool guest) {
    if (plainPassword(name)) deleteData(name);  // never leave an old clear copy behind
    rememberPassword(name, password, guest);
}

std::string RMS::loadPassword(const std::string& name) {
    if (auto plain = plainPassword(name)) {
        // The clear record is dropped on its first load and the password passed to
        // rememberPassword; the caller gets the text already read, whatever the stores do with it.
        deleteData(name);
        rememberPassword(name, *plain);
        return *plain;
    }
    return storedPassword(name);
}

void RMS::saveLogin(const std::string& account, const std::string& password) {
    try {
        // The record holds the account alone; the password is remembered separately under the same
        // name.
        saveData("kvlogin", loginRecord(account));
    } catch (const std::exception& e) {
        Out::logError(std::string("RMS.saveLogin ") + e.what());
    }
    rememberPassword("kvlogin", password);
}

std::optional<std::pair<std::string, std::string>> RMS::loadLogin() {
    auto bytes = loadData("kvlogin");
    if (!bytes) return std::nullopt;
    std::string account, password;
    try {
        myReader r(std::move(*bytes));
        account = r.readUTF();
        password = r.readUTF();
    } catch (const ReadFailure&) {
        return std::nullopt;
    }
    if (!password.empty()) {  // written before passwords moved out of the record
        rememberPassword("kvlogin", password);
        // Rewritten with an empty second text, so the next load skips this branch and asks the
        // credential stores.
        saveData("kvlogin", loginRecord(account));
        return std::make_pair(account, password);
    }
    return std::make_pair(account, storedPassword("kvlogin"));
}
