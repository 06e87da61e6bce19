/*
 * Writes each log entry as one finished line to standard error and, when one is set, to a log
 * file. One mutex guards the file and the threshold; the line is put together between two short
 * locks, so formatting does not hold up other threads.
 */
#include "platform/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/Clock.h"

namespace platform {

namespace {
std::mutex logMutex;
// Owned here and closed when replaced; null means standard error only.
std::FILE* logFile = nullptr;
LogLevel threshold = LogLevel::Info;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "DEBUG";
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

// "2026-01-01 12:00:00.000" in local time.
std::string timeText(int64_t wallMs) {
    std::time_t secs = static_cast<std::time_t>(wallMs / 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(wallMs % 1000));
    return buf;
}
}  // namespace

void log(LogLevel level, std::string_view text) {
    std::string line;
    {
        std::lock_guard lock(logMutex);
        // Relies on the LogLevel enumerators standing in rising order of severity.
        if (level < threshold) return;
    }
    line.reserve(text.size() + 40);
    line += levelName(level);
    line += ' ';
    // The real time, also in headless runs: one clock for every line, the manual one or not.
    static SystemClock realClock;
    line += timeText(realClock.wallMs());
    line += ' ';
    // One entry per line: texts from outside must not forge further entries.
    for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    line += '\n';

    std::lock_guard lock(logMutex);
    // Written whole under the lock, so lines from different threads do not mix.
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (logFile) {
        std::fwrite(line.data(), 1, line.size(), logFile);
        std::fflush(logFile);
    }
}

bool setLogFile(const std::string& path) {
    std::FILE* f = nullptr;
    if (!path.empty()) {
        // Opened before the old file is touched: if this fails, logging goes on to the current
        // one.
        f = std::fopen(path.c_str(), "ae");
        if (!f) return false;
    }
    std::lock_guard lock(logMutex);
    if (logFile) std::fclose(logFile);
    logFile = f;
    return true;
}

void setLogThreshold(LogLevel level) {
    std::lock_guard lock(logMutex);
    threshold = level;
}

}  // namespace platform
