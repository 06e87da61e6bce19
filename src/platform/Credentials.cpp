#include "platform/Credentials.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "platform/Log.h"

namespace platform {

namespace {
constexpr int kProbeTimeoutMs = 2000;
constexpr int kCallTimeoutMs = 5000;

const SecretSchema* schema() {
    static const SecretSchema s = [] {
        SecretSchema v{};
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
    std::thread timer([&] {
        std::unique_lock lock(m);
        if (!cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return finished; }))
            g_cancellable_cancel(cancellable);
    });
    auto result = f(cancellable);
    {
        std::lock_guard lock(m);
        finished = true;
    }
    cv.notify_one();
    timer.join();
    g_object_unref(cancellable);
    return result;
}

void logFailure(const char* what, GError* error) {
    logWarning(std::string("keyring: cannot ") + what + (error ? std::string(": ") + error->message : std::string()));
    if (error) g_error_free(error);
}

// Whether a session bus can be reached at all, looked up as GLib would but without its X11
// auto-launch, which would start a bus of its own on a headless machine.
bool sessionBusConfigured() {
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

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
    GDBusConnection* bus = withTimeout(kProbeTimeoutMs, [](GCancellable* c) {
        GError* error = nullptr;
        GDBusConnection* b = g_bus_get_sync(G_BUS_TYPE_SESSION, c, &error);
        if (error) g_error_free(error);
        return b;
    });
    if (!bus) return false;
    const char* name = "org.freedesktop.secrets";
    const bool found = callReturnsTrue(bus, "NameHasOwner", g_variant_new("(s)", name), name) ||
                       callReturnsTrue(bus, "ListActivatableNames", nullptr, name);
    g_object_unref(bus);
    return found;
}

class KeyringStore final : public CredentialStore {
public:
    bool available() override {
        std::call_once(probed_, [this] {
            available_ = probeSecretService();
            if (!available_) logInfo("keyring: no Secret Service answers; passwords will not be remembered");
        });
        return available_;
    }

    bool save(const std::string& account, const std::string& secret) override {
        if (!available()) return false;
        std::lock_guard lock(m_);
        const std::string label = "Game password for " + account;
        return withTimeout(kCallTimeoutMs, [&](GCancellable* c) {
            GError* error = nullptr;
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
            if (error) {
                logFailure("look up a password", error);
                return std::nullopt;
            }
            if (!found) return std::nullopt;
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

class UnavailableCredentialStore final : public CredentialStore {
public:
    bool available() override { return false; }
    bool save(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> load(const std::string&) override { return std::nullopt; }
    bool erase(const std::string&) override { return false; }
};

// Forwards to the installed store; a replacement never pulls a store from under a caller.
class ProcessCredentials final : public CredentialStore {
public:
    bool available() override { return current()->available(); }
    bool save(const std::string& a, const std::string& s) override { return current()->save(a, s); }
    std::optional<std::string> load(const std::string& a) override { return current()->load(a); }
    bool erase(const std::string& a) override { return current()->erase(a); }

    void replace(std::unique_ptr<CredentialStore> c) {
        std::shared_ptr<CredentialStore> next = c ? std::shared_ptr<CredentialStore>(std::move(c))
                                                  : std::shared_ptr<CredentialStore>(makeKeyringCredentialStore());
        std::lock_guard lock(m_);
        inner_.swap(next);
    }

private:
    std::shared_ptr<CredentialStore> current() {
        std::lock_guard lock(m_);
        if (!inner_) inner_ = makeKeyringCredentialStore();
        return inner_;
    }
    std::mutex m_;
    std::shared_ptr<CredentialStore> inner_;
};

ProcessCredentials& processCredentials() {
    static ProcessCredentials c;
    return c;
}
}  // namespace

std::unique_ptr<CredentialStore> makeKeyringCredentialStore() { return std::make_unique<KeyringStore>(); }
std::unique_ptr<CredentialStore> makeMemoryCredentialStore() { return std::make_unique<MemoryCredentialStore>(); }
std::unique_ptr<CredentialStore> makeUnavailableCredentialStore() {
    return std::make_unique<UnavailableCredentialStore>();
}

CredentialStore& credentials() { return processCredentials(); }

void setCredentials(std::unique_ptr<CredentialStore> c) { processCredentials().replace(std::move(c)); }

}  // namespace platform
