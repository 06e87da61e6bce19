/*
 * Each capture points the platform log at its own temporary file, and every read opens that file
 * again, so text() reflects what has reached it by then.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/Log.h"

// Sends the platform log to a fresh file and reads it back.
class LogCapture {
public:
    explicit LogCapture(const std::string& name)
        : path_((std::filesystem::temp_directory_path() /
                 ("fwlog-" + name + "-" + std::to_string(::getpid()) + ".txt")).string()) {
        // A process id can come round again, so leftovers from an earlier run must not satisfy
        // contains().
        std::filesystem::remove(path_);
        platform::setLogFile(path_);
    }
    ~LogCapture() { std::filesystem::remove(path_); }
    std::string text() const {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
    std::string path_;
};
