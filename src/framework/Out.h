#pragma once
#include <string_view>

// The client's general log sink: texts handed here are never shown or stored.
class Out {
public:
    static void log(std::string_view) {}
    static void logInfo(std::string_view) {}
    static void logError(std::string_view) {}
    static void logDebug(std::string_view) {}
};
