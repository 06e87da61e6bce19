#pragma once
#include <optional>
#include <string>

// The record store over the platform's key-value store.
class RMS {
public:
    // The text stored under name; nullopt when absent or unreadable.
    static std::optional<std::string> loadString(const std::string& name);
    static void saveString(const std::string& name, const std::string& text);
    // One byte: the low 8 bits; read back signed, -1 when absent.
    static int loadInt(const std::string& name);
    static void saveInt(const std::string& name, int value);
    // Deletes the cached game-data records.
    static void clearGameData();
    // Serves the main-thread mailbox once.
    static void update();
};
