#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

// Standard error goes to /dev/null while it lives: the display and sound libraries write their own
// lines there when probing for a device ("cannot find card", "XDG_RUNTIME_DIR is invalid"); the
// caller reports the outcome once in the log.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace platform
