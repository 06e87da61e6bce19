/*
 * Keeps passwords by account in one of several stores: the desktop keyring, a map in memory,
 * private files, or none at all. Callers reach them through two process-wide forwarders, one that
 * defaults to the keyring and one that defaults to the unavailable store. A forwarder makes its
 * default on first use and can have its store exchanged while calls are running. The keyring is
 * probed once over the session bus before its first use, and its calls run under a time limit.
 * Failures come back as false or an empty result; a missing password is not logged as a failure.
 */
#include "platform/Credentials.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "platform/Files.h"
#include "platform/Log.h"

namespace platform {

namespace {
constexpr int kProbeTimeoutMs = 2000;
constexpr int kCallTimeoutMs = 5000;

const SecretSchema* schema() {
    static const SecretSchema s = [] {
        SecretSchema v{};
        // Passwords are found by this name together with the account attribute, so changing either
        // would leave those already stored unfound.
        v.name = "client.game.Password";
        v.flags = SECRET_SCHEMA_NONE;
        v.attributes[0] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return v;  // the zeroed entry after the last attribute ends the list
    }();
    return &s;
}

// Runs f(cancellable); cancels it when it has not returned within ms, so that a keyring that
// does not answer cannot hold the caller for long.
template <class F>
auto withTimeout(int ms, F f) {
    GCancellable* cancellable = g_cancellable_new();
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    // The timer cancels f unless finished is set in time. A call that returns after 20 ms wakes it
    // early, so the caller does not sit out the full limit.
    std::thread timer([&] {
        std::unique_lock lock(m);
        if (!cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return finished; }))
            g_cancellable_cancel(cancellable);
    });
    // f runs on the caller's thread and is waited for, never abandoned, so the limit works only if
    // f passes the cancellable on to its blocking call.
    auto result = f(cancellable);
    {
        // Set under the mutex so that the notification cannot fall between the timer's check and
        // its wait, which would make the join last the whole limit.
        std::lock_guard lock(m);
        finished = true;
    }
    cv.notify_one();
    // The timer uses this function's locals and the cancellable, so it must have ended before they
    // go.
    timer.join();
    g_object_unref(cancellable);
    return result;
}

// Takes ownership of error and frees it; the callers must not use it afterwards. A null error just
// shortens the message.
void logFailure(const char* what, GError* error) {
    logWarning(std::string("keyring: cannot ") + what + (error ? std::string(": ") + error->message : std::string()));
    if (error) g_error_free(error);
}

// Whether a session bus can be reached at all, looked up as GLib would but without its X11
// auto-launch, which would start a bus of its own on a headless machine.
bool sessionBusConfigured() {
    // A variable that is set but empty counts as not set, here and below.
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    // The path must be a socket; a plain file left under that name does not count as a bus.
    return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Asks the bus daemon about name in one of two ways. With args the reply is a single boolean; with
// null args it is a list of strings that is searched for name. A failed call or a reply of another
// type counts as false.
bool callReturnsTrue(GDBusConnection* bus, const char* method, GVariant* args, const char* name) {
    GError* error = nullptr;
    const bool list = args == nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method, args,
        G_VARIANT_TYPE(list ? "(as)" : "(b)"), G_DBUS_CALL_FLAGS_NONE, kProbeTimeoutMs, nullptr, &error);
    if (!reply) {
        if (error) g_error_free(error);
        return false;
    }
    bool found = false;
    if (list) {
        GVariantIter* it = nullptr;
        const gchar* s = nullptr;
        g_variant_get(reply, "(as)", &it);
        // "&s" lends a pointer into reply instead of a copy, so s is not freed and must not be
        // used after reply is released.
        while (g_variant_iter_next(it, "&s", &s))
            if (g_strcmp0(s, name) == 0) found = true;
        g_variant_iter_free(it);
    } else {
        gboolean b = FALSE;
        g_variant_get(reply, "(b)", &b);
        found = b;
    }
    g_variant_unref(reply);
    return found;
}

// A Secret Service runs, or the bus can start one.
bool probeSecretService() {
    if (!sessionBusConfigured()) return false;
    // The connection and the two queries below each have their own 2000 ms limit, so a bus that
    // hangs at each step can hold the probe for about 6 seconds.
    GDBusConnection* bus = withTimeout(kProbeTimeoutMs, [](GCancellable* c) {
        GError* error = nullptr;
        GDBusConnection* b = g_bus_get_sync(G_BUS_TYPE_SESSION, c, &error);
        if (error) g_error_free(error);
        return b;
    });
    if (!bus) return false;
    const char* name = "org.freedesktop.secrets";
    // The second query runs only when the first says no: a keyring that is installed but not yet
    // started has no owner, yet is listed as activatable.
    const bool found = callReturnsTrue(bus, "NameHasOwner", g_variant_new("(s)", name), name) ||
                       callReturnsTrue(bus, "ListActivatableNames", nullptr, name);
    g_object_unref(bus);
    return found;
}

class KeyringStore final : public CredentialStore {
public:
    bool available() override {
        // Threads that arrive during the probe wait for its result. The answer then stays for the
        // life of this store; a keyring that starts later is noticed only by a new store.
        std::call_once(probed_, [this] {
            available_ = probeSecretService();
            if (!available_) logInfo("keyring: no Secret Service answers; passwords will not be remembered");
        });
        return available_;
    }

    bool save(const std::string& account, const std::string& secret) override {
        if (!available()) return false;
        // Keyring calls of this store run one at a time. A caller may wait here for another's call
        // before its own time limit begins.
        std::lock_guard lock(m_);
        const std::string label = "Game password for " + account;
        return withTimeout(kCallTimeoutMs, [&](GCancellable* c) {
            GError* error = nullptr;
            // Replaces a password already stored for the account. The closing nullptr ends the
            // variable list of attribute names and values and must stay.
            const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                           secret.c_str(), c, &error, "account", account.c_str(),
                                                           nullptr);
            if (!ok) logFailure("store a password", error);
            return ok == TRUE;
        });
    }

    std::optional<std::string> load(const std::string& account) override {
        if (!available()) return std::nullopt;
        std::lock_guard lock(m_);
        return withTimeout(kCallTimeoutMs, [&](GCancellable* c) -> std::optional<std::string> {
            GError* error = nullptr;
            gchar* found = secret_password_lookup_sync(schema(), c, &error, "account", account.c_str(), nullptr);
            // A null result has two meanings: with an error the lookup failed and is logged;
            // without one there is simply no password for the account.
            if (error) {
                logFailure("look up a password", error);
                return std::nullopt;
            }
            if (!found) return std::nullopt;
            // Copied first, because libsecret's own string must go back through its matching free
            // function.
            std::string out(found);
            secret_password_free(found);
            return out;
        });
    }

    bool erase(const std::string& account) override {
        if (!available()) return false;
        std::lock_guard lock(m_);
        return withTimeout(kCallTimeoutMs, [&](GCancellable* c) {
            GError* error = nullptr;
            secret_password_clear_sync(schema(), c, &error, "account", account.c_str(), nullptr);
            // The call's return value is also false when nothing matched, so the error alone tells
            // a failure.
            if (error) {
                logFailure("remove a password", error);
                return false;
            }
            return true;  // also when there was nothing to remove
        });
    }

private:
    std::once_flag probed_;
    bool available_ = false;
    std::mutex m_;
};

// Holds passwords only as long as the object lives; nothing reaches the disk.
class MemoryCredentialStore final : public CredentialStore {
public:
    bool available() override { return true; }
    bool save(const std::string& account, const std::string& secret) override {
        std::lock_guard lock(m_);
        map_[account] = secret;
        return true;
    }
    std::optional<std::string> load(const std::string& account) override {
        std::lock_guard lock(m_);
        auto it = map_.find(account);
        if (it == map_.end()) return std::nullopt;
        return it->second;
    }
    bool erase(const std::string& account) override {
        std::lock_guard lock(m_);
        map_.erase(account);
        return true;
    }

private:
    std::mutex m_;
    std::map<std::string, std::string> map_;
};

class FileCredentialStore final : public CredentialStore {
public:
    explicit FileCredentialStore(std::string folder) : folder_(std::move(folder)) {}

    bool available() override { return !folder_.empty(); }

    bool save(const std::string& account, const std::string& secret) override {
        const auto path = pathOf(account);
        // load applies the same limit, so whatever is accepted here can be read back: 4096 bytes
        // pass, 4097 do not.
        if (!path || secret.size() > kMaxSecret) return false;
        std::lock_guard lock(m_);
        if (!createDirectories(folder_)) return fail("create the folder " + folder_);
        // Shared by all file stores of the process. With the process id it gives each write a
        // temporary name of its own, such as "anna.secret.tmp.4711.0", even when two stores use
        // one folder.
        static std::atomic<unsigned> counter{0};
        const std::string tmp = *path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
        // Made new (never an old file's mode) with no bits for others, whatever the umask.
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) return fail("write " + tmp);
        // The data is flushed to disk before the rename, so that after a crash the final name does
        // not stand for a file whose content was never written.
        bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAllFd(fd, secret.data(), secret.size()) && ::fsync(fd) == 0;
        // close can be the first to report a write error, so its result counts as well.
        if (::close(fd) != 0) ok = false;
        // The temporary file lies in the same folder, so the rename stays within one file system
        // and a reader finds either the old secret or the new one.
        if (ok && ::rename(tmp.c_str(), path->c_str()) != 0) ok = false;
        if (!ok) {
            // unlink may overwrite errno, which fail puts into the log message.
            const int e = errno;
            ::unlink(tmp.c_str());
            errno = e;
            return fail("write " + *path);
        }
        return true;
    }

    std::optional<std::string> load(const std::string& account) override {
        const auto path = pathOf(account);
        if (!path) return std::nullopt;
        std::lock_guard lock(m_);
        // A symbolic link as the last part of the path is refused. That and a missing file both
        // give an empty result without a log line.
        const int fd = ::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        std::optional<std::string> out;
        struct stat st {};
        // Checks the open descriptor, not the path, so the file examined is the very one that is
        // read.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
            st.st_size <= static_cast<off_t>(kMaxSecret)) {
            std::string text;
            char block[256];
            ssize_t n = 0;
            // A read interrupted by a signal is tried again. The loop ends with n at 0 at the end
            // of the file, or at -1 on a real error.
            while ((n = ::read(fd, block, sizeof block)) > 0 || (n < 0 && errno == EINTR))
                if (n > 0) text.append(block, static_cast<size_t>(n));
            // A read that broke off gives no result instead of part of a secret. The size is
            // checked again because the file may have grown since fstat.
            if (n == 0 && text.size() <= kMaxSecret) out = std::move(text);
            // A file left readable by others is closed to them from now on.
            if (out && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
        } else {
            logWarning("secret file: " + *path + " is not a plain file of this user; not read");
        }
        ::close(fd);
        return out;
    }

    bool erase(const std::string& account) override {
        const auto path = pathOf(account);
        if (!path) return false;
        std::lock_guard lock(m_);
        // A file that does not exist counts as erased, as in the other stores that can hold
        // secrets.
        return ::unlink(path->c_str()) == 0 || errno == ENOENT;
    }

private:
    static constexpr size_t kMaxSecret = 4096;

    // The account is a plain file name: no separator, not empty, "." or "..".
    std::optional<std::string> pathOf(const std::string& account) const {
        // The length 3 keeps the zero byte in the set of refused characters; without it the string
        // would end before that byte. "a/b" is refused, while "anna" becomes "anna.secret" in the
        // folder.
        if (folder_.empty() || account.empty() || account == "." || account == ".." ||
            account.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
            return std::nullopt;
        return combinePath(folder_, account + ".secret");
    }
    // Reads errno, so it has to run before another call changes it. It always gives false, which
    // lets save return its result directly.
    static bool fail(const std::string& what) {
        logWarning("secret file: cannot " + what + ": " + std::strerror(errno));
        return false;
    }

    std::string folder_;
    std::mutex m_;
};

class UnavailableCredentialStore final : public CredentialStore {
public:
    bool available() override { return false; }
    bool save(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> load(const std::string&) override { return std::nullopt; }
    bool erase(const std::string&) override { return false; }
};

// Forwards to the installed store, else to the default one; a replacement never pulls a store
// from under a caller.
class ProcessCredentials final : public CredentialStore {
public:
    using Make = std::unique_ptr<CredentialStore> (*)();
    explicit ProcessCredentials(Make makeDefault) : makeDefault_(makeDefault) {}

    bool available() override { return current()->available(); }
    bool save(const std::string& a, const std::string& s) override { return current()->save(a, s); }
    std::optional<std::string> load(const std::string& a) override { return current()->load(a); }
    bool erase(const std::string& a) override { return current()->erase(a); }

    void replace(std::unique_ptr<CredentialStore> c) {
        // Null makes a fresh default store, so going back to the keyring also probes it again.
        std::shared_ptr<CredentialStore> next = c ? std::shared_ptr<CredentialStore>(std::move(c))
                                                  : std::shared_ptr<CredentialStore>(makeDefault_());
        // next is declared before the lock and so outlives it: the old store, which next holds
        // after the swap, is released once the mutex is free.
        std::lock_guard lock(m_);
        inner_.swap(next);
    }

private:
    std::shared_ptr<CredentialStore> current() {
        // The lock covers only the choice of the store. The caller gets a shared reference, so a
        // slow keyring call does not block a replacement, and the store in use lives until that
        // call returns.
        std::lock_guard lock(m_);
        if (!inner_) inner_ = makeDefault_();
        return inner_;
    }
    Make makeDefault_;
    std::mutex m_;
    std::shared_ptr<CredentialStore> inner_;
};

ProcessCredentials& processCredentials() {
    // Only the inner store is ever exchanged, so a reference obtained from credentials() stays
    // valid across setCredentials.
    static ProcessCredentials c(makeKeyringCredentialStore);
    return c;
}

ProcessCredentials& processFileCredentials() {
    static ProcessCredentials c(makeUnavailableCredentialStore);
    return c;
}
}  // namespace

std::unique_ptr<CredentialStore> makeKeyringCredentialStore() { return std::make_unique<KeyringStore>(); }
std::unique_ptr<CredentialStore> makeMemoryCredentialStore() { return std::make_unique<MemoryCredentialStore>(); }
std::unique_ptr<CredentialStore> makeUnavailableCredentialStore() {
    return std::make_unique<UnavailableCredentialStore>();
}

std::unique_ptr<CredentialStore> makeFileCredentialStore(const std::string& folder) {
    return std::make_unique<FileCredentialStore>(folder);
}

CredentialStore& credentials() { return processCredentials(); }

void setCredentials(std::unique_ptr<CredentialStore> c) { processCredentials().replace(std::move(c)); }

CredentialStore& fileCredentials() { return processFileCredentials(); }

void setFileCredentials(std::unique_ptr<CredentialStore> c) { processFileCredentials().replace(std::move(c)); }

}  // namespace platform
