/*
 * Reads, writes and checks files by path and picks the user data folder, using POSIX calls and
 * std::filesystem. The text functions convert to or from bytes and rely on the byte functions, and
 * a write goes to a temp file that is then renamed over the target. Failures come back as false or
 * an empty optional. The data folder override is shared state behind a mutex; dataFilePath asks
 * for the folder on each call, so a changed override applies to the paths built after it.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace platform {

namespace {
constexpr const char* kProgramName = "client";

std::mutex dataDirMutex;
std::string dataDirOverride;

// An empty HOME counts as unset, and the password entry of the real user id is tried next. Its
// strings live in buf, so they must be copied into the result before buf goes away. The result is
// empty when both sources fail.
std::string homeDir() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    struct passwd pw {};
    struct passwd* res = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &res) == 0 && res && res->pw_dir) return res->pw_dir;
    return {};
}

}  // namespace

bool writeAllFd(int fd, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (n > 0) {
        // The system may take fewer bytes than offered: if 4 of 10 are taken, p moves on by 4 and
        // the next round offers the other 6.
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read in blocks (a file may grow or shrink while it is read: what was there is returned).
    std::vector<uint8_t> out;
    if (const auto size = fs::file_size(path, ec); !ec) out.reserve(static_cast<size_t>(size));
    char block[64 * 1024];
    // The last short block sets the stream's fail state but still holds data, which gcount tells:
    // 70000 bytes arrive as 65536 and then 4464.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        out.insert(out.end(), block, block + in.gcount());
        if (!in) break;
    }
    if (in.bad()) return std::nullopt;
    return out;
}

std::optional<std::string> readFileText(const std::string& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error, bool durable) {
    // A reader (or a crash) sees the old file or the whole new one, never a part.
    static std::atomic<unsigned> counter{0};
    // The process id and counter keep concurrent writers apart, and staying in the target's folder
    // lets rename replace the target in one step.
    const std::string tmp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    auto failed = [&] {
        if (error) *error = std::strerror(errno);
        return false;
    };
    // A new file only: never one or a link that is already there under the temp name.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return failed();
    bool ok = writeAllFd(fd, bytes.data(), bytes.size()) && (!durable || ::fsync(fd) == 0);
    // The reason is taken here because close and unlink below may change errno.
    if (!ok) failed();
    if (::close(fd) != 0 && ok) ok = failed();
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = failed();
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

std::optional<std::string> fileWriteProblem(const std::string& path) {
    if (path.empty()) return "no file name";
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "this is a folder, not a file name";
    const fs::path p(path);
    // A bare name such as "a.txt" has no parent part, so the current folder is checked.
    const std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
    if (!fs::is_directory(dir, ec)) return "the folder " + dir + " does not exist";
    if (::access(dir.c_str(), W_OK) != 0) return "the folder " + dir + " is not writable (" + std::strerror(errno) + ")";
    return std::nullopt;
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool writeFileText(const std::string& path, const std::string& text) {
    return writeFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    // The status is that of the link itself, so a link to a folder can be removed while a real
    // folder is refused.
    if (path.empty() || fs::is_directory(fs::symlink_status(path, ec))) return false;
    return fs::remove(path, ec);
}

bool createDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that was already there, so the result is
    // judged by what exists afterwards.
    return fs::is_directory(path, ec);
}

// "a/" with "//b" gives "a/b", and an empty a with "/b" gives "b".
std::string combinePath(const std::string& a, const std::string& b) {
    size_t start = 0;
    while (start < b.size() && b[start] == '/') ++start;
    const std::string rest = b.substr(start);
    if (a.empty()) return rest;
    if (rest.empty()) return a;
    return a.back() == '/' ? a + rest : a + "/" + rest;
}

std::string dataDir() {
    {
        std::lock_guard lock(dataDirMutex);
        if (!dataDirOverride.empty()) return dataDirOverride;
    }
    // Only an absolute XDG_DATA_HOME counts; a relative one is ignored as the convention says.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') return combinePath(x, kProgramName);
    const std::string home = homeDir();
    if (!home.empty()) return combinePath(combinePath(home, ".local/share"), kProgramName);
    return combinePath(fs::temp_directory_path().string(), kProgramName);
}

// An empty dir drops the override and returns the choice to the environment.
void setDataDir(const std::string& dir) {
    std::lock_guard lock(dataDirMutex);
    dataDirOverride = dir;
}

std::optional<std::string> dataFilePath(const std::string& name) {
    // The explicit length 3 makes the NUL character part of the forbidden set; without it the set
    // would end before the NUL.
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return std::nullopt;
    return combinePath(dataDir(), name);
}

}  // namespace platform
