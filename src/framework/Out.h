#pragma once
#include <string_view>

// The client's general log sink, over the platform log. A failure caught in a handler, a screen
// or an action goes to logError and shows as a warning line; the other texts are debug lines,
// written only when the log is verbose (--verbose, or "logLevel = debug" in res/config). Callers
// hand texts that name what failed and why, never the bytes of a message.
class Out {
public:
    static void log(std::string_view text);
    static void logInfo(std::string_view text);
    static void logDebug(std::string_view text);
    static void logError(std::string_view text);
    // Debug lines on or off for the rest of the run.
    static void setVerbose(bool on);
};
