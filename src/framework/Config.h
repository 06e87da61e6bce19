#pragma once
#include <map>
#include <string>

// The deployment settings of res/config: one "key = value" a line, '#' starting a comment line,
// blanks around keys and values ignored. Read once, on first use.
class Config {
public:
    // The value of key, or fallback when the file does not set it.
    static std::string get(const std::string& key, const std::string& fallback = "");
    // Replaces a value for the rest of the run (tests and tools).
    static void set(const std::string& key, const std::string& value);
    // Reads res/config again, dropping values set by set().
    static void reload();
    static std::map<std::string, std::string> parse(const std::string& text);

private:
    static std::map<std::string, std::string>& values();
    static inline bool loaded_ = false;
};
