#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Packaged resources under one root ("res" beside the executable, or --res DIR).
void setResourceRoot(const std::string& dir);
std::string resourceRoot();  // a copy: the root may be set from another thread
// Resource paths are relative to the root ("x2/u/f.png", "/music/3" and "res/x2/u/f.png" alike: a
// leading "res/" or "/" is dropped). A path that leaves the root (".." segments, symlinks out)
// gives nullopt.
std::optional<std::string> resolveResource(const std::string& path);
std::optional<std::vector<uint8_t>> readResourceBytes(const std::string& path);
std::optional<std::string> readResourceText(const std::string& path);
bool resourceExists(const std::string& path);
// The file a resource path names, for messages: the resolved path, else the root joined with it.
std::string resourcePathForMessage(const std::string& path);

}  // namespace platform
