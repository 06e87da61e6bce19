#include "platform/Resources.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace platform {

namespace {
std::mutex rootMutex;
std::string root;          // as given
fs::path canonicalRoot;    // symlinks resolved; what resolved paths must stay under
// Resolving walks the file system component by component; the packaged files do not move while
// the client runs, so each relative path is resolved once per root. Paths come from the server
// too, so the table is emptied when it grows large.
std::unordered_map<std::string, std::optional<std::string>> resolvedPaths;
constexpr size_t kMaxResolvedPaths = 4096;

fs::path canonicalOf(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::path() : c;
}

std::string defaultRoot() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "res";
    return (fs::path(std::string(buf, static_cast<size_t>(n))).parent_path() / "res").string();
}

void ensureRoot() {
    if (root.empty()) {
        root = defaultRoot();
        canonicalRoot = canonicalOf(root);
    }
}

// Whether p lies at or under base, compared component by component.
bool isUnder(const fs::path& p, const fs::path& base) {
    auto pi = p.begin();
    for (auto bi = base.begin(); bi != base.end(); ++bi, ++pi) {
        if (bi->empty()) continue;  // trailing separator
        if (pi == p.end() || *pi != *bi) return false;
    }
    return true;
}
}  // namespace

void setResourceRoot(const std::string& dir) {
    std::lock_guard lock(rootMutex);
    root = dir;
    canonicalRoot = canonicalOf(dir);
    resolvedPaths.clear();
}

std::string resourceRoot() {
    std::lock_guard lock(rootMutex);
    ensureRoot();
    return root;
}

namespace {
// The path below the root: leading "/" and "res/" dropped.
std::string_view relativePart(std::string_view rel) {
    auto dropSlashes = [&] {
        while (!rel.empty() && rel.front() == '/') rel.remove_prefix(1);
    };
    dropSlashes();
    if (rel.substr(0, 4) == "res/") {
        rel.remove_prefix(4);
        dropSlashes();
    }
    return rel;
}
}  // namespace

std::string resourcePathForMessage(const std::string& path) {
    if (auto p = resolveResource(path)) return *p;
    return combinePath(resourceRoot(), std::string(relativePart(path)));
}

std::optional<std::string> resolveResource(const std::string& path) {
    const std::string_view rel = relativePart(path);
    if (rel.empty() || rel.find('\0') != std::string_view::npos) return std::nullopt;

    std::string key(rel);
    fs::path base;
    {
        std::lock_guard lock(rootMutex);
        ensureRoot();
        if (auto it = resolvedPaths.find(key); it != resolvedPaths.end()) return it->second;
        base = canonicalRoot;
    }
    if (base.empty()) return std::nullopt;
    // weakly_canonical follows the symlinks that exist and folds ".." segments, so whatever the
    // path names ends up where the check sees it.
    const fs::path resolved = canonicalOf(base / fs::path(rel));
    std::optional<std::string> result;
    if (!resolved.empty() && isUnder(resolved, base)) result = resolved.string();
    std::lock_guard lock(rootMutex);
    if (base == canonicalRoot) {
        if (resolvedPaths.size() >= kMaxResolvedPaths) resolvedPaths.clear();
        resolvedPaths.emplace(std::move(key), result);
    }
    return result;
}

std::optional<std::vector<uint8_t>> readResourceBytes(const std::string& path) {
    auto p = resolveResource(path);
    if (!p) return std::nullopt;
    return readFileBytes(*p);
}

std::optional<std::string> readResourceText(const std::string& path) {
    auto p = resolveResource(path);
    if (!p) return std::nullopt;
    return readFileText(*p);
}

bool resourceExists(const std::string& path) {
    auto p = resolveResource(path);
    std::error_code ec;
    return p && fs::exists(*p, ec);
}

}  // namespace platform
