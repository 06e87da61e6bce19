// The deployment settings file (res/config): parsing never crashes, and every setting read is a
// trimmed, non-empty key without '=' or a line break, with a trimmed value on one line; a value
// set by a later line replaces an earlier one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/Config.h"
#include "platform/Log.h"

namespace {
bool trimmed(const std::string& s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    return s.empty() || (!blank(s.front()) && !blank(s.back()));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogThreshold(platform::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto values = Config::parse(text);
    for (const auto& [key, value] : values) {
        if (key.empty() || key.find('=') != std::string::npos || key.find('\n') != std::string::npos) std::abort();
        if (value.find('\n') != std::string::npos || !trimmed(key) || !trimmed(value)) std::abort();
        if (key[0] == '#') std::abort();
    }
    // The same settings once more at the end: each takes its last value.
    std::string twice = text + "\n";
    for (const auto& [key, value] : values) twice += key + " = " + value + "x\n";
    const auto again = Config::parse(twice);
    for (const auto& [key, value] : values) {
        const auto it = again.find(key);
        if (it == again.end() || it->second != value + "x") std::abort();
    }
    return 0;
}
