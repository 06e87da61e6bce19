/*
 * Parses the settings text into a map that is loaded on first access and shared by get, set and
 * reload.
 */
#include "framework/Config.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Text.h"

std::map<std::string, std::string> Config::parse(const std::string& text) {
    std::map<std::string, std::string> out;
    size_t start = 0;
    // The equal case gives one last empty line, which is skipped; npos becomes the text's size, so
    // start then passes it and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = platform::trim(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first '=', so "a = b=c" gives key "a" and value "b=c".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            platform::logWarning("config: a line without '=' is ignored");
            continue;
        }
        const std::string key = platform::trim(std::string_view(line).substr(0, eq));
        // A key given twice keeps its last value; an empty key is dropped.
        if (!key.empty()) out[key] = platform::trim(std::string_view(line).substr(eq + 1));
    }
    return out;
}

std::map<std::string, std::string>& Config::values() {
    static std::map<std::string, std::string> v;
    if (!loaded_) {
        // Set before reading, so a failed read leaves an empty map and is not retried until
        // reload.
        loaded_ = true;
        v.clear();
        if (const auto text = platform::readResourceText("config")) v = parse(*text);
        else
            platform::logWarning("config: " + platform::resourcePathForMessage("config") +
                                 " cannot be read; built-in settings in use");
    }
    return v;
}

std::string Config::get(const std::string& key, const std::string& fallback) {
    const auto& v = values();
    const auto it = v.find(key);
    return it == v.end() ? fallback : it->second;
}

// Going through values() loads the file first, so a later first read cannot overwrite this value.
void Config::set(const std::string& key, const std::string& value) { values()[key] = value; }

void Config::reload() {
    loaded_ = false;
    values();
}
