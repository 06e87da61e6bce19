#pragma once
#include <string>
#include <string_view>

namespace platform {

// Debug lines are below the default threshold (Info): they show once it is lowered.
enum class LogLevel { Debug, Info, Warning, Error };

// Lines go to standard error, prefixed with level and the real local time (headless runs too);
// setLogFile adds a file.
void log(LogLevel level, std::string_view text);
inline void logInfo(std::string_view t) { log(LogLevel::Info, t); }
inline void logWarning(std::string_view t) { log(LogLevel::Warning, t); }
inline void logError(std::string_view t) { log(LogLevel::Error, t); }
bool setLogFile(const std::string& path);  // appends; an empty path closes the file
// Below this level nothing is written (tests quieten the log).
void setLogThreshold(LogLevel level);

}  // namespace platform
