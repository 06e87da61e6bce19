#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path);
std::optional<std::string> readFileText(const std::string& path);
// Via a new temp file beside it and rename; durable also forces the bytes to the disk before
// the rename (files that cannot be made again). On failure *error (when given) is the
// operating system's reason.
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                    bool durable = true);
bool writeFileText(const std::string& path, const std::string& text);
// Writes all n bytes to an open descriptor, going on after interrupted writes.
bool writeAllFd(int fd, const void* data, size_t n);
bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);
// Why a file cannot be written at path (it names a folder, or its folder is missing or not
// writable), or nullopt when it looks writable.
std::optional<std::string> fileWriteProblem(const std::string& path);
bool removeFile(const std::string& path);  // a file or link, never a folder
bool createDirectories(const std::string& path);
// a and b joined by one separator; b counts as relative to a even when it starts with "/".
std::string combinePath(const std::string& a, const std::string& b);

// The user data folder: --data-dir, else $XDG_DATA_HOME/<program>, else ~/.local/share/<program>.
std::string dataDir();
void setDataDir(const std::string& dir);
// A path inside the data folder for a plain file name; nullopt when the name is empty,
// "." or "..", or holds a path separator.
std::optional<std::string> dataFilePath(const std::string& name);

}  // namespace platform
