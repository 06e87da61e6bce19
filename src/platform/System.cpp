/*
 * Opens web addresses, keeps a device id and answers location queries for a desktop. openUrl
 * checks the address first, then passes it to the installed opener or, without one, to SDL.
 * deviceId reads the store and makes an id only when no well-formed one is kept. The location
 * calls forward to the source given to setSource and return fixed answers while there is none.
 */
#include "platform/System.h"

#include <SDL.h>
#include <sys/random.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace platform {

namespace {
constexpr const char* kDeviceIdKey = "platform.deviceId";

// An http(s) address with a host and no spaces or control characters.
bool isWebAddress(const std::string& url) {
    const std::string lower = toLowerAscii(url);
    size_t rest;
    if (lower.rfind("https://", 0) == 0) rest = 8;
    else if (lower.rfind("http://", 0) == 0) rest = 7;
    else return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    // Read as unsigned char, the bytes of UTF-8 letters stay at 0x80 and above; as negative values
    // they would be refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool isDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string randomHexId() {
    uint8_t bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n <= 0) continue;  // interrupted
        got += static_cast<size_t>(n);
    }
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}
}  // namespace

PlatformKind platformKind() { return PlatformKind::Desktop; }

namespace {
UrlOpener& urlOpener() {
    static UrlOpener opener;
    return opener;
}
}  // namespace

void setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }

bool openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        logWarning("refused to open an address that is not http or https");
        return false;
    }
    if (const auto& opener = urlOpener()) return opener(url);
    // SDL hands the address to the desktop's opener as one argument; no shell is involved.
    if (SDL_OpenURL(url.c_str()) != 0) {
        logWarning(std::string("cannot open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string deviceId() {
    static std::mutex m;
    std::lock_guard lock(m);
    // A kept value of another shape counts as absent and is overwritten below. The lock spans the
    // read and the write, so two first calls at once cannot make two ids.
    if (auto kept = store().get(kDeviceIdKey); kept && isDeviceId(*kept)) return *kept;
    std::string id = randomHexId();
    store().set(kDeviceIdKey, id);
    return id;
}

namespace {
std::atomic<LocationService::Source*> g_locationSource{nullptr};
}

void LocationService::setSource(Source* source) { g_locationSource = source; }

bool LocationService::enabled() {
    // One load into a local, so the null test and the call use the same pointer even if setSource
    // runs between them.
    Source* s = g_locationSource;
    return s ? s->enabled() : false;
}

void LocationService::start(float desiredAccuracyM, float updateDistanceM) {
    if (Source* s = g_locationSource) s->start(desiredAccuracyM, updateDistanceM);
}

LocationStatus LocationService::status() {
    Source* s = g_locationSource;
    return s ? s->status() : LocationStatus::Stopped;
}

LocationReading LocationService::last() {
    Source* s = g_locationSource;
    return s ? s->last() : LocationReading{};
}

}  // namespace platform
